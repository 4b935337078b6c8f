#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace data {
class Db;
}

namespace testing_support {

// A database of the test cluster's pool, lent to one test.
//
// Making a database from the template and dropping it again costs more than most tests (a
// checkpoint each, and they queue behind one another when tests run side by side). The pool
// keeps a few copies of the template instead, made once per run and reused by every test
// program: a test takes a free slot (an advisory lock held by a connection of its own, which the
// server releases when the test's process ends, crash included), and the copy is brought back to
// the template's state before the next test uses it.
//
// Each copy says its state in its database comment: "clean" (reset when its last test ended),
// "taken" (in use, or its last test ended without resetting it: reset when taken next),
// "changed" (a test changed its tables or other objects, marked by an event trigger of the
// copy's own: made again from the template). The reset empties every table a test wrote to
// (their files are not empty any more), restores the rows of the tables the template fills (kept
// with the sequences and the planner's size figures in the comment of the copy's schema
// "public" when it is made), the sequences, and the planner's statistics.
class PgTestPool {
  public:
    // How many slots the pool has (DAVRELON_TEST_PG_POOL; 0 turns the pool off).
    static int slotCount();

    // Makes a database on the test cluster, as a copy of `templateName` when one is named.
    static void createDatabase(data::Db& admin, const QString& name, const QString& templateName);

    // Takes a free slot, making its database from the template when it has none or when a test
    // changed its schema (`templateOf` names the template, making it when needed). Null when the
    // pool is off or fails; the test then makes a database of its own. DAVRELON_TEST_PG_SLOT
    // takes that one slot, waiting for it (the pool's own tests).
    static std::unique_ptr<PgTestPool> take(const QString& adminLocation, const QString& schemaKey,
                                            const std::function<QString(data::Db&)>& templateOf);
    ~PgTestPool();  // gives the slot back
    PgTestPool(const PgTestPool&) = delete;
    PgTestPool& operator=(const PgTestPool&) = delete;

    const QString& database() const { return database_; }
    int slot() const { return slot_; }

    // On the test's connection before the test: readies a new copy, or resets one its last test
    // left unreset, and marks it taken.
    void prepare(data::Db& db);
    // On the test's connection after the test: resets the copy and marks it clean when no other
    // connection to it is open (else its next test resets it). Never throws.
    void release(data::Db& db) noexcept;

  private:
    PgTestPool() = default;

    std::unique_ptr<data::Db> admin_;
    QString database_;
    int slot_ = -1;
    bool fresh_ = false;    // made for this test: readied by prepare()
    bool unreset_ = false;  // its last test did not reset it
};

}  // namespace testing_support
