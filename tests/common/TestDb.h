#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data/Db.h"

namespace testing_support {

enum class Backend { SQLite, PostgreSQL };

// A fresh database with every table of the schema: SQLite in a temporary folder, or a new
// database on the throw-away PostgreSQL cluster that scripts/test starts (DAVRELON_TEST_PG).
// The database disappears with the object.
class TestDb {
  public:
    explicit TestDb(Backend backend = Backend::SQLite, bool withSchema = true);
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    // False when PostgreSQL was asked for but the test cluster is not there.
    bool available() const { return db_ != nullptr; }
    data::Db& db() { return *db_; }
    std::shared_ptr<data::Db> shared() { return db_; }
    const QString& location() const { return location_; }

    static bool postgresAvailable();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::shared_ptr<data::Db> db_;
    QString location_;
    QString pgDatabase_;
};

// Names a backend for parameterised tests.
inline std::string backendName(Backend b) {
    return b == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace testing_support

// Skips the current test when its backend is not there.
#define REQUIRE_BACKEND(testDb)                                                               \
    do {                                                                                      \
        if (!(testDb).available()) {                                                          \
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)"; \
        }                                                                                     \
    } while (0)
