// Wrong passwords at the login, counted per account: the wait they cost grows after the first
// few, other accounts are not slowed, a login clears the count and an hour's quiet starts it
// again.
#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>

#include "TestDb.h"
#include "data/Db.h"
#include "data/LoginFailures.h"
#include "server/Schema.h"

using testing_support::Backend;
using testing_support::TestDb;
namespace failures = data::loginFailures;

namespace {

TEST(LoginFailureWaits, GrowAfterTheFreeTriesUpToTheLongest) {
    const struct {
        int failures;
        int wait;
    } cases[] = {{0, 0},    {1, 0},    {2, 0},  {3, 1},       {4, 2},    {5, 4},
                 {6, 8},    {7, 16},   {8, 32}, {9, 64},      {10, 128}, {11, 256},
                 {12, 300}, {50, 300}, {-1, 0}, {100000, 300}};
    for (const auto& c : cases) {
        EXPECT_EQ(failures::waitAfter(c.failures), c.wait) << c.failures;
    }
}

TEST(LoginFailureWaits, CountFromTheLastFailure) {
    const QDateTime last(QDate(2024, 6, 15), QTime(10, 0, 0));
    const struct {
        const char* name;
        int failures;
        int secondsLater;
        int left;
    } cases[] = {
        {"no failure", 0, 0, 0},
        {"free tries", 2, 0, 0},
        {"fourth try, at once", 3, 0, 1},
        {"fourth try, a second later", 3, 1, 0},
        {"sixth try, at once", 5, 0, 4},
        {"sixth try, 3 s later", 5, 3, 1},
        {"fiftieth try, at once", 50, 0, 300},
        {"fiftieth try, 299 s later", 50, 299, 1},
        {"fiftieth try, 300 s later", 50, 300, 0},
        {"a clock set back", 5, -100, 4},
        {"after an hour's quiet", 50, 3601, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failures::secondsLeft({c.failures, last}, last.addSecs(c.secondsLater)), c.left)
            << c.name;
    }
}

class LoginFailuresTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(LoginFailuresTest, EachAccountIsCountedOnItsOwnAndALoginClearsIt) {
    for (int i = 0; i < 5; ++i) {
        failures::countFailure(db(), "1001");
    }
    failures::countFailure(db(), "1002");
    const failures::Count clerk = failures::read(db(), "1001");
    EXPECT_EQ(clerk.failures, 5);
    const QDateTime now = db().serverNow();
    EXPECT_LE(qAbs(clerk.last.secsTo(now)), 2);
    EXPECT_GE(failures::secondsLeft(clerk, now), 2);
    // The other account is not slowed.
    EXPECT_EQ(failures::read(db(), "1002").failures, 1);
    EXPECT_EQ(failures::secondsLeft(failures::read(db(), "1002"), now), 0);
    EXPECT_EQ(failures::read(db(), "9999").failures, 0);

    failures::clear(db(), "1001");
    EXPECT_EQ(failures::read(db(), "1001").failures, 0);
    EXPECT_EQ(failures::read(db(), "1002").failures, 1);
}

TEST_P(LoginFailuresTest, AFailureAfterAnHoursQuietStartsTheCountAgain) {
    for (int i = 0; i < 8; ++i) {
        failures::countFailure(db(), "1001");
    }
    db().execute("UPDATE Davrelon.tbMedLoginFailure SET LastFailureAt = ? WHERE EmployeeID = ?",
                 {db().serverNow().addSecs(-2 * 3600), "1001"});
    failures::countFailure(db(), "1001");
    EXPECT_EQ(failures::read(db(), "1001").failures, 1);
}

// A database of an earlier version has no table until its upgrade (which runs after the first
// login): the login neither fails nor waits, and the upgrade makes the table.
TEST_P(LoginFailuresTest, ADatabaseWithoutTheTableCountsNothingUntilItsUpgrade) {
    db().execute("DROP TABLE Davrelon.tbMedLoginFailure");
    failures::countFailure(db(), "1001");
    EXPECT_EQ(failures::read(db(), "1001").failures, 0);
    failures::clear(db(), "1001");

    server::upgradeSchema(db());
    failures::countFailure(db(), "1001");
    EXPECT_EQ(failures::read(db(), "1001").failures, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, LoginFailuresTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
