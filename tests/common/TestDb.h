#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data/Db.h"

namespace testing_support {

enum class Backend { SQLite, PostgreSQL };

class PgTestPool;

// Where a PostgreSQL test database comes from: a copy of the template lent by the pool (reset
// to the template's state before the test) or one made for the test alone and dropped after it
// (a test that needs its own: one that changes the schema on purpose, an upgrade).
enum class PgDatabase { Pooled, Own };

// A fresh database with every table of the schema: SQLite in a temporary folder, or a database
// on the throw-away PostgreSQL cluster that scripts/test starts (DAVRELON_TEST_PG), lent by the
// pool of template copies (see PgTestPool.h) or, without the schema or when asked, made for the
// test. The database disappears with the object (a pooled one goes back to the pool).
class TestDb {
  public:
    explicit TestDb(Backend backend = Backend::SQLite, bool withSchema = true,
                    PgDatabase pg = PgDatabase::Pooled);
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    // False when PostgreSQL was asked for but the test cluster is not there.
    bool available() const { return db_ != nullptr; }
    data::Db& db() { return *db_; }
    std::shared_ptr<data::Db> shared() { return db_; }
    const QString& location() const { return location_; }

    static bool postgresAvailable();
    // The pool's slot this database came from; -1 when it is not a pooled one.
    int poolSlot() const;

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::shared_ptr<data::Db> db_;
    QString location_;
    QString pgDatabase_;
    std::unique_ptr<PgTestPool> pool_;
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
