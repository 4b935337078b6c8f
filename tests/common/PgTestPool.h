#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace data {
class Db;
}

namespace testing_support {

class TestDb;

// A database of the test cluster's pool, lent to one test.
//
// Making a database from the template and dropping it again costs more than most tests (a
// checkpoint each, and they queue behind one another when tests run side by side). The pool
// keeps a few copies of the template instead, made once per run and reused by every test
// program: a test takes a free slot (a lock on the slot's file in the temporary folder, which
// the system releases when the test's process ends, crash included), and the copy is brought
// back to the template's state when the test ends, or when the next test takes it if its test
// could not (crashed, or left another connection open).
//
// The slot's file holds the copy's state: "clean", "taken" (in use, or not reset), "changed" (a
// test changed its tables or other objects, which an event trigger of the copy's own marks in
// the database's comment: the copy is made again from the template). The reset, a function of
// the copy's own, empties every table a test wrote to (their files are not empty any more),
// restores the rows of the tables the template fills, the sequences, the planner's size figures
// and statistics (what it restores is kept in the comment of the copy's schema "public" when the
// copy is made).
class PgTestPool {
  public:
    // How many slots the pool has (DAVRELON_TEST_PG_POOL; 0 turns the pool off).
    static int slotCount();

    // Makes a database on the test cluster, as a copy of `templateName` when one is named.
    static void createDatabase(data::Db& admin, const QString& name, const QString& templateName);

    // Takes a free slot, making its database from the template when it has none or when a test
    // changed it (`templateOf` names the template, making it when needed). Null when the pool is
    // off or every slot stays busy; the test then makes a database of its own.
    // DAVRELON_TEST_PG_SLOT takes that one slot, waiting for it (the pool's own tests).
    static std::unique_ptr<PgTestPool> take(const QString& adminLocation, const QString& schemaKey,
                                            const std::function<QString(data::Db&)>& templateOf);
    ~PgTestPool();  // gives the slot back
    PgTestPool(const PgTestPool&) = delete;
    PgTestPool& operator=(const PgTestPool&) = delete;

    const QString& database() const { return database_; }
    int slot() const { return slot_; }

    // On the test's connection before the test: readies a new copy, or resets one its last test
    // left unreset. False when the copy is not the template's any more: remake() it.
    bool prepare(data::Db& db);
    // Drops the slot's copy and makes it again from the template (connections to it closed).
    void remake(const QString& adminLocation, const std::function<QString(data::Db&)>& templateOf);
    // On the test's connection after the test: resets the copy when no other connection to it is
    // open (else the next test that takes it does). Never throws.
    void release(data::Db& db) noexcept;

  private:
    PgTestPool() = default;

    int lock_ = -1;  // the slot's file, locked
    QString database_;
    int slot_ = -1;
    bool fresh_ = false;    // made for this test: readied by prepare()
    bool unreset_ = false;  // its last test did not reset it
};

// While one lives, the PostgreSQL test databases made on its thread are databases of their own,
// made for the test and dropped after it, not copies lent by the pool: for a test that needs
// one (it makes its database old on purpose, say).
class PgOwnDatabases {
  public:
    PgOwnDatabases();
    ~PgOwnDatabases();
    PgOwnDatabases(const PgOwnDatabases&) = delete;
    PgOwnDatabases& operator=(const PgOwnDatabases&) = delete;

    static bool active();
};

// The pool's slot a test database came from; -1 when it is not a pooled one.
int pgPoolSlotOf(const TestDb& testDb);

}  // namespace testing_support
