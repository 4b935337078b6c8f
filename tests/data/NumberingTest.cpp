#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <thread>

#include "LockWait.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/Numbering.h"

using data::Counter;
using testing_support::Backend;
using testing_support::TestDb;

namespace {

class Numbering : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        // Numbers already stored by an existing database.
        db().execute("CREATE TABLE Davrelon.tbTestNumbers (N INTEGER)");
    }
    data::Db& db() { return tdb_->db(); }

    // A counter whose stored numbers are those of the test table; counts the readings.
    Counter counter(const QString& name,
                    Counter::Stored stored = Counter::Stored::ByThisCounterOnly,
                    const QString& key = QString()) {
        return {name, key, stored, [this](data::Db& d) {
                    ++readings_;
                    EXPECT_GT(d.transactionDepth(), 0) << "read outside the drawing's lock";
                    return d.scalar("SELECT COALESCE(MAX(N), 0) FROM Davrelon.tbTestNumbers")
                        .toLongLong();
                }};
    }
    qint64 draw(const Counter& c) {
        data::Transaction tx(db());
        const qint64 n = data::drawNumber(db(), c);
        tx.commit();
        return n;
    }
    void store(int n) { db().execute("INSERT INTO Davrelon.tbTestNumbers (N) VALUES (?)", {n}); }
    QVariant lastNumber(const QString& name, const QString& key = QString()) {
        return db().scalar(
            "SELECT LastNumber FROM Davrelon.tbMedCounter WHERE CounterName = ? AND "
            "CounterKey = ?",
            {name, key});
    }

    std::unique_ptr<TestDb> tdb_;
    int readings_ = 0;
};

TEST_P(Numbering, EachCounterAndKeyNumbersOnItsOwn) {
    EXPECT_EQ(draw(counter("A")), 1);
    EXPECT_EQ(draw(counter("A")), 2);
    EXPECT_EQ(draw(counter("A", Counter::Stored::ByThisCounterOnly, "1001")), 1);
    EXPECT_EQ(draw(counter("B")), 1);
    EXPECT_EQ(draw(counter("A")), 3);
    EXPECT_EQ(draw(counter("A", Counter::Stored::ByThisCounterOnly, "1001")), 2);
    EXPECT_EQ(lastNumber("A").toLongLong(), 3);
    EXPECT_EQ(lastNumber("A", "1001").toLongLong(), 2);
    EXPECT_EQ(lastNumber("B").toLongLong(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedCounter").toInt(), 3);
}

TEST_P(Numbering, RolledBackTransactionGivesItsNumberBack) {
    EXPECT_EQ(draw(counter("A")), 1);
    {
        data::Transaction abandoned(db());
        EXPECT_EQ(data::drawNumber(db(), counter("A")), 2);
    }
    {
        // Drawn by an inner transaction that joined the caller's, which then fails.
        data::Transaction outer(db());
        {
            data::Transaction inner(db());
            EXPECT_EQ(data::drawNumber(db(), counter("A")), 2);
            inner.commit();
        }
    }
    EXPECT_EQ(draw(counter("A")), 2);
    EXPECT_EQ(draw(counter("A")), 3);

    // A counter first met in a transaction that is rolled back leaves no row behind.
    {
        data::Transaction abandoned(db());
        EXPECT_EQ(data::drawNumber(db(), counter("B")), 1);
    }
    EXPECT_FALSE(lastNumber("B").isValid());
    EXPECT_EQ(draw(counter("B")), 1);
}

TEST_P(Numbering, NothingIsDrawnOutsideATransaction) {
    EXPECT_THROW(data::drawNumber(db(), counter("A")), data::DbError);
    EXPECT_FALSE(lastNumber("A").isValid());
    EXPECT_EQ(readings_, 0);
}

// How a counter follows the numbers already stored: those stored before its first drawing, one
// stored between the first and second drawings, and the counter row set by hand before the
// third (0: none).
struct SeedCase {
    const char* name;
    Counter::Stored stored;
    int before;
    int between;
    int setByHand;
    qint64 first, second, third;
    int readings;
};

TEST_P(Numbering, CounterStartsAfterTheNumbersAlreadyStored) {
    const SeedCase cases[] = {
        // The counter row is the authority once it exists: what is stored later is not read,
        // and a row set forward by hand is followed.
        {"ThisCounterOnly", Counter::Stored::ByThisCounterOnly, 41, 100, 500, 42, 43, 501, 1},
        {"ThisCounterOnlyEmpty", Counter::Stored::ByThisCounterOnly, 0, 0, 0, 1, 2, 3, 1},
        // Numbers stored elsewhere are passed at every drawing.
        {"AlsoElsewhere", Counter::Stored::AlsoElsewhere, 41, 100, 500, 42, 101, 501, 3},
        {"AlsoElsewhereEmpty", Counter::Stored::AlsoElsewhere, 0, 0, 0, 1, 2, 3, 3},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM Davrelon.tbTestNumbers");
        readings_ = 0;
        const Counter counted = counter(c.name, c.stored);
        if (c.before != 0) {
            store(c.before - 7);
            store(c.before);
        }
        EXPECT_EQ(draw(counted), c.first);
        if (c.between != 0) {
            store(c.between);
        }
        EXPECT_EQ(draw(counted), c.second);
        if (c.setByHand != 0) {
            db().execute("UPDATE Davrelon.tbMedCounter SET LastNumber = ? WHERE CounterName = ?",
                         {c.setByHand, c.name});
        }
        EXPECT_EQ(draw(counted), c.third);
        EXPECT_EQ(lastNumber(c.name).toLongLong(), c.third);
        EXPECT_EQ(readings_, c.readings);
    }
}

// Draws on a second connection to the same database, in a thread of its own (a connection
// belongs to the thread that opened it); `lock` watches it wait for the first drawing.
class SecondWorkstation {
  public:
    SecondWorkstation(const QString& location, const Counter& counter,
                      testing_support::LockWait& lock)
        : thread_([this, location, counter, &lock] {
              try {
                  data::Db other(location);
                  lock.watch(other);
                  data::Transaction tx(other);
                  // As a save does, it reads before it draws.
                  other.scalar("SELECT COUNT(*) FROM Davrelon.tbMedCounter");
                  number_ = data::drawNumber(other, counter);
                  drawnAt_ = std::chrono::steady_clock::now();
                  tx.commit();
              } catch (...) {
                  failure_ = std::current_exception();
              }
              lock.finished();
          }) {}
    ~SecondWorkstation() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    qint64 finish() {
        thread_.join();
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        return number_;
    }
    std::chrono::steady_clock::time_point drawnAt() const { return drawnAt_; }

  private:
    qint64 number_ = 0;
    std::chrono::steady_clock::time_point drawnAt_;
    std::exception_ptr failure_;
    std::thread thread_;
};

TEST_P(Numbering, SecondConnectionWaitsUntilTheFirstDrawingEnds) {
    draw(counter("A"));  // the counter row exists: 1 given
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "rolled back");
        const qint64 last = lastNumber("A").toLongLong();
        std::chrono::steady_clock::time_point ended;
        qint64 mine = 0;
        std::unique_ptr<SecondWorkstation> other;
        testing_support::LockWait lock;
        {
            data::Transaction tx(db());
            mine = data::drawNumber(db(), counter("A"));
            other = std::make_unique<SecondWorkstation>(tdb_->location(), counter("A"), lock);
            // The other workstation is drawing now and waits for this transaction's lock.
            EXPECT_TRUE(lock.waitUntilBlocked(db())) << "the second drawing never waited";
            ended = std::chrono::steady_clock::now();
            if (committed) {
                tx.commit();
            }
        }
        const qint64 theirs = other->finish();
        EXPECT_EQ(mine, last + 1);
        EXPECT_EQ(theirs, committed ? last + 2 : last + 1);
        EXPECT_GE(other->drawnAt(), ended) << "the second drawing did not wait for the first";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Numbering,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
