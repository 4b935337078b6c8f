// The notifier of saved changes: a change announced inside a save reaches the windows only
// once the save's outermost transaction commits, never when it rolls back.
#include <gtest/gtest.h>

#include <QObject>
#include <vector>

#include "TestDb.h"
#include "data/Changes.h"
#include "data/Db.h"

using testing_support::TestDb;

namespace {

// One signal as received, comparable as a whole so that a test can check kinds, numbers and order
// in one expectation.
struct HeardChange {
    data::Change kind;
    QString idNum;
    bool operator==(const HeardChange&) const = default;
};

class ChangesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With no receiver object given, the lambda runs directly inside the emit, so heard_ is up
        // to date as soon as announce() or commit() returns.
        connection_ = QObject::connect(&data::Changes::instance(), &data::Changes::changed,
                                       [this](data::Change kind, const QString& idNum) {
                                           heard_.push_back({kind, idNum});
                                       });
    }
    // The notifier is shared and outlives the fixture; a connection left behind would call into a
    // destroyed object.
    void TearDown() override { QObject::disconnect(connection_); }

    TestDb tdb_;
    std::vector<HeardChange> heard_;
    QMetaObject::Connection connection_;
};

TEST_F(ChangesTest, AChangeIsHeardWhenItsOutermostTransactionCommits) {
    data::Db& db = tdb_.db();
    data::Changes::announce(db, data::Change::Member);
    ASSERT_EQ(heard_.size(), 1u) << "outside a transaction a change is heard at once";
    heard_.clear();
    {
        data::Transaction outer(db);
        {
            data::Transaction inner(db);
            data::Changes::announce(db, data::Change::Payment, " 1001 ");
            // Committing the inner transaction stores nothing yet, so its change must go on
            // waiting for the outer one.
            inner.commit();
        }
        EXPECT_TRUE(heard_.empty()) << "heard before the save was stored";
        data::Changes::announce(db, data::Change::Claim, "1001");
        outer.commit();
    }
    // Both changes arrive in the order announced, and the blanks around " 1001 " are gone.
    EXPECT_EQ(heard_, (std::vector<HeardChange>{{data::Change::Payment, "1001"},
                                                {data::Change::Claim, "1001"}}));
}

TEST_F(ChangesTest, AChangeOfASaveRolledBackIsNeverHeard) {
    data::Db& db = tdb_.db();
    {
        data::Transaction tx(db);
        data::Changes::announce(db, data::Change::Payment, "1001");
    }
    {
        data::Transaction outer(db);
        {
            data::Transaction inner(db);
            data::Changes::announce(db, data::Change::Payment, "1002");
        }
        // The inner transaction ended without a commit, which dooms the outer one: its commit
        // throws instead of storing half a save.
        EXPECT_THROW(outer.commit(), data::DbError);
    }
    // An unrelated commit on the same connection must not release changes left over from the saves
    // rolled back above.
    data::Transaction next(db);
    next.commit();
    EXPECT_TRUE(heard_.empty());
}

}  // namespace
