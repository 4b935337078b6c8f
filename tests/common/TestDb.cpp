#include "TestDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUrl>
#include <QUrlQuery>

#include "server/Schema.h"

namespace testing_support {

namespace {
QAtomicInt counter;

QString withDatabase(const QString& uri, const QString& database) {
    QUrl url(uri);
    url.setPath(QStringLiteral("/") + database);
    return url.toString();
}

// The schema's fingerprint: a template made from another schema is never used.
QString schemaKey() {
    static const QString key = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QString& name : data::Db::databaseNames()) {
            for (bool postgres : {false, true}) {
                for (const QString& statement : server::schemaStatements(name, postgres)) {
                    hash.addData(statement.toUtf8());
                }
            }
        }
        return QString::fromLatin1(hash.result().toHex().left(16));
    }();
    return key;
}

// Every test database starts as a copy of one made from the schema once (per schema, for
// all test programs): creating the schema's tables and indexes for each test would cost more
// than the test. SQLite: a folder of empty database files; PostgreSQL: a template database.
QString sqliteTemplate() {
    static const QString folder = [] {
        const QString dir =
            QDir(QDir::tempPath()).filePath(QStringLiteral("davrelon-testdb-") + schemaKey());
        const QString ready = dir + QStringLiteral("/ready");
        if (!QFile::exists(ready)) {
            QLockFile lock(dir + QStringLiteral(".lock"));
            lock.setStaleLockTime(120000);
            lock.lock();
            if (!QFile::exists(ready)) {
                QDir(dir).removeRecursively();
                QDir().mkpath(dir);
                {
                    data::Db db(dir);
                    server::createSchema(db);
                    // Whole files without a write-ahead log, to be copied.
                    for (const QString& name : data::Db::databaseNames()) {
                        db.execute(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(name));
                    }
                }
                QFile marker(ready);
                marker.open(QIODevice::WriteOnly);
            }
        }
        return dir;
    }();
    return folder;
}

void copySqliteTemplate(const QString& to) {
    const QDir from(sqliteTemplate());
    for (const QString& name : data::Db::databaseNames()) {
        const QString file = name + QStringLiteral(".db");
        QFile::copy(from.filePath(file), QDir(to).filePath(file));
    }
}

QString postgresTemplate(data::Db& admin) {
    const QString name = QStringLiteral("tpl_") + schemaKey();
    // One test program makes it; the others wait for it.
    admin.execute(QStringLiteral("SELECT pg_advisory_lock(20240501)"));
    try {
        if (admin
                .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"),
                        {name})
                .toInt() == 0) {
            admin.execute(QStringLiteral("CREATE DATABASE %1_new").arg(name));
            {
                data::Db db(withDatabase(qEnvironmentVariable("DAVRELON_TEST_PG"),
                                         name + QStringLiteral("_new")));
                server::createSchema(db);
            }
            admin.execute(QStringLiteral("ALTER DATABASE %1_new RENAME TO %1").arg(name));
        }
    } catch (...) {
        admin.execute(QStringLiteral("SELECT pg_advisory_unlock(20240501)"));
        throw;
    }
    admin.execute(QStringLiteral("SELECT pg_advisory_unlock(20240501)"));
    return name;
}
}  // namespace

bool TestDb::postgresAvailable() {
    return !qEnvironmentVariable("DAVRELON_TEST_PG").isEmpty();
}

TestDb::TestDb(Backend backend, bool withSchema) {
    if (backend == Backend::SQLite) {
        dir_ = std::make_unique<QTemporaryDir>();
        location_ = dir_->path();
        if (withSchema) {
            copySqliteTemplate(location_);
        }
        db_ = std::make_shared<data::Db>(location_);
    } else {
        if (!postgresAvailable()) {
            return;
        }
        const QString admin = qEnvironmentVariable("DAVRELON_TEST_PG");
        pgDatabase_ = QStringLiteral("t_%1_%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(counter.fetchAndAddRelaxed(1) + 1);
        {
            data::Db adminDb(admin);
            adminDb.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(pgDatabase_));
            if (withSchema) {
                adminDb.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                                    .arg(pgDatabase_, postgresTemplate(adminDb)));
            } else {
                adminDb.execute(QStringLiteral("CREATE DATABASE %1").arg(pgDatabase_));
            }
        }
        location_ = withDatabase(admin, pgDatabase_);
        db_ = std::make_shared<data::Db>(location_);
    }
}

TestDb::~TestDb() {
    if (db_) {
        db_->Close();
        db_.reset();
    }
    if (!pgDatabase_.isEmpty()) {
        try {
            data::Db adminDb(qEnvironmentVariable("DAVRELON_TEST_PG"));
            adminDb.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(pgDatabase_));
        } catch (...) {
        }
    }
}

}  // namespace testing_support
