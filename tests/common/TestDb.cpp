#include "TestDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>

#include "PgTestPool.h"
#include "data/DbError.h"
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
// than the test. SQLite: a folder of empty database files, in the run's folder that
// DAVRELON_TEST_CACHE names (scripts/test makes one and removes it), else in the temporary
// folder, kept for the next run; PostgreSQL: a template database.
QString sqliteTemplate() {
    static const QString folder = [] {
        const QString cache = qEnvironmentVariable("DAVRELON_TEST_CACHE", QDir::tempPath());
        const QString dir = QDir(cache).filePath(QStringLiteral("davrelon-testdb-") + schemaKey());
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
            // A template a crashed program left half-made is made again.
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1_new").arg(name));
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

namespace {

// The pool's lease of each pooled test database, while it lives.
std::mutex testDbLeasesGuard;
std::map<const TestDb*, std::unique_ptr<PgTestPool>>& testDbLeases() {
    static std::map<const TestDb*, std::unique_ptr<PgTestPool>> leases;
    return leases;
}

std::unique_ptr<PgTestPool> testDbTakeLease(const TestDb* testDb) {
    const std::lock_guard<std::mutex> hold(testDbLeasesGuard);
    auto found = testDbLeases().find(testDb);
    if (found == testDbLeases().end()) {
        return nullptr;
    }
    std::unique_ptr<PgTestPool> lease = std::move(found->second);
    testDbLeases().erase(found);
    return lease;
}

// DAVRELON_TEST_PG_TIMES=1: each PostgreSQL test database says on the error output what its
// set-up and tear-down cost (milliseconds), for measuring the tests' own cost.
class TestDbPgTimes {
  public:
    TestDbPgTimes() : on_(qEnvironmentVariableIsSet("DAVRELON_TEST_PG_TIMES")) { clock_.start(); }
    void lap(const char* what) {
        if (on_) {
            text_ += QStringLiteral(" %1 %2")
                         .arg(QLatin1String(what))
                         .arg(static_cast<double>(clock_.nsecsElapsed()) / 1e6, 0, 'f', 1);
            clock_.restart();
        }
    }
    void say(const char* when) const {
        if (on_) {
            std::fprintf(stderr, "test database %s:%s\n", when, qPrintable(text_));
        }
    }

  private:
    bool on_;
    QElapsedTimer clock_;
    QString text_;
};

}  // namespace

TestDb::TestDb(Backend backend, bool withSchema) {
    if (backend == Backend::SQLite) {
        dir_ = std::make_unique<QTemporaryDir>();
        location_ = dir_->path();
        if (withSchema) {
            copySqliteTemplate(location_);
        }
        db_ = std::make_shared<data::Db>(location_);
        return;
    }
    if (!postgresAvailable()) {
        return;
    }
    const QString admin = qEnvironmentVariable("DAVRELON_TEST_PG");
    TestDbPgTimes times;
    if (withSchema && !PgOwnDatabases::active()) {
        std::unique_ptr<PgTestPool> lease;
        try {
            lease = PgTestPool::take(admin, schemaKey(), &postgresTemplate);
            times.lap("take");
            if (lease) {
                location_ = withDatabase(admin, lease->database());
                bool ready = false;
                try {
                    db_ = std::make_shared<data::Db>(location_);
                    times.lap("connect");
                    ready = lease->prepare(*db_);
                } catch (const data::DbError&) {
                    ready = false;
                }
                if (!ready) {
                    // Not the template's copy any more (or gone): made again.
                    if (db_) {
                        db_->Close();
                        db_.reset();
                    }
                    lease->remake(admin, &postgresTemplate);
                    db_ = std::make_shared<data::Db>(location_);
                    lease->prepare(*db_);
                }
                times.lap("prepare");
                times.say("from the pool");
                const std::lock_guard<std::mutex> hold(testDbLeasesGuard);
                testDbLeases()[this] = std::move(lease);
                return;
            }
        } catch (const std::exception& e) {
            // The test goes on with a database of its own.
            std::fprintf(stderr, "The test database pool failed: %s\n", e.what());
            db_.reset();
            lease.reset();
        }
    }
    pgDatabase_ = QStringLiteral("t_%1_%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(counter.fetchAndAddRelaxed(1) + 1);
    {
        data::Db adminDb(admin);
        adminDb.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(pgDatabase_));
        PgTestPool::createDatabase(adminDb, pgDatabase_,
                                   withSchema ? postgresTemplate(adminDb) : QString());
    }
    times.lap("create");
    location_ = withDatabase(admin, pgDatabase_);
    db_ = std::make_shared<data::Db>(location_);
    times.lap("connect");
    times.say("of its own");
}

int pgPoolSlotOf(const TestDb& testDb) {
    const std::lock_guard<std::mutex> hold(testDbLeasesGuard);
    const auto found = testDbLeases().find(&testDb);
    return found == testDbLeases().end() ? -1 : found->second->slot();
}

TestDb::~TestDb() {
    TestDbPgTimes times;
    std::unique_ptr<PgTestPool> lease = testDbTakeLease(this);
    if (db_) {
        if (lease) {
            lease->release(*db_);
            times.lap("reset");
        }
        db_->Close();
        db_.reset();
    }
    if (lease) {
        lease.reset();
        times.lap("give-back");
        times.say("back to the pool");
    }
    if (!pgDatabase_.isEmpty()) {
        try {
            data::Db adminDb(qEnvironmentVariable("DAVRELON_TEST_PG"));
            adminDb.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(pgDatabase_));
        } catch (...) {
        }
        times.lap("drop");
        times.say("dropped");
    }
}

}  // namespace testing_support
