#include "TestDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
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
}  // namespace

bool TestDb::postgresAvailable() {
    return !qEnvironmentVariable("DAVRELON_TEST_PG").isEmpty();
}

TestDb::TestDb(Backend backend, bool withSchema) {
    if (backend == Backend::SQLite) {
        dir_ = std::make_unique<QTemporaryDir>();
        location_ = dir_->path();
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
            adminDb.execute(QStringLiteral("CREATE DATABASE %1").arg(pgDatabase_));
        }
        location_ = withDatabase(admin, pgDatabase_);
        db_ = std::make_shared<data::Db>(location_);
    }
    if (withSchema) {
        server::createSchema(*db_);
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
