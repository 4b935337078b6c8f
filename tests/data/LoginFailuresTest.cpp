// Wrong passwords at the login, counted per account: the wait they cost grows after the first
// few, other accounts are not slowed, a login clears the count and an hour's quiet starts it
// again; tries at one moment from several workstations are each one try against the wait.
#include <gtest/gtest.h>

#include <QDateTime>
#include <atomic>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "InTimeZone.h"
#include "TestDb.h"
#include "WallTimes.h"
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
    // The table keeps each failure's UTC time.
    db().execute("UPDATE Davrelon.tbMedLoginFailure SET LastFailureAt = ? WHERE EmployeeID = ?",
                 {db().serverNow().addSecs(-2 * 3600).toUTC(), "1001"});
    failures::countFailure(db(), "1001");
    EXPECT_EQ(failures::read(db(), "1001").failures, 1);
    // A last failure more than an hour ahead (a clock set back by as much) starts it again too.
    for (int i = 0; i < 5; ++i) {
        failures::countFailure(db(), "1001");
    }
    db().execute("UPDATE Davrelon.tbMedLoginFailure SET LastFailureAt = ? WHERE EmployeeID = ?",
                 {db().serverNow().addSecs(2 * 3600).toUTC(), "1001"});
    EXPECT_EQ(failures::secondsLeft(failures::read(db(), "1001"), db().serverNow()), 0);
    failures::countFailure(db(), "1001");
    EXPECT_EQ(failures::read(db(), "1001").failures, 1);
}

// Failures in the hour a summer-time zone repeats on its fall-back night are counted between
// moments, not local times: each counts, and the wait grows as at any other hour, in either
// pass of the hour.
TEST_P(LoginFailuresTest, FailuresInTheRepeatedHourCountAndWait) {
    const struct {
        const char* zone;
        const char* firstFailureUtc;
    } cases[] = {
        {"Europe/London", "2027-10-31T00:30:00Z"},     // 01:30 summer time, the first pass
        {"Europe/London", "2027-10-31T01:30:00Z"},     // 01:30 again, the second pass
        {"Europe/Dublin", "2027-10-31T01:35:00Z"},     // 01:35, the second pass
        {"America/New_York", "2027-11-07T06:30:00Z"},  // 01:30, the second pass
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.firstFailureUtc);
        if (!testing_support::InTimeZone::known(c.zone)) {
            continue;
        }
        testing_support::InTimeZone zone(c.zone);
        db().execute("DELETE FROM Davrelon.tbMedLoginFailure");
        QDateTime clock = QDateTime::fromString(c.firstFailureUtc, Qt::ISODate).toLocalTime();
        const failures::Clock before = failures::setClock([&](data::Db&) { return clock; });
        for (int i = 1; i <= 6; ++i) {
            failures::countFailure(db(), "1001");
            EXPECT_EQ(failures::read(db(), "1001").failures, i);
            clock = clock.addSecs(1);
        }
        const failures::Count count = failures::read(db(), "1001");
        EXPECT_EQ(count.last, clock.addSecs(-1));
        EXPECT_EQ(failures::secondsLeft(count, clock), 7);
        failures::setClock(before);
    }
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

// The waits are measured to the millisecond on both engines, by the clock the tries read (a
// test's own here): a failure late in a second does not let a try early in the next one pass
// (as a time cut or rounded to whole seconds did), and each try of the account comes only once
// its whole wait is over.
TEST_P(LoginFailuresTest, NoWaitIsShortenedByAPartOfASecond) {
    db().execute(
        "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID) VALUES "
        "('1001', 'x', '8')");
    QDateTime clock(QDate(2024, 6, 15), QTime(10, 0, 0, 900));
    const failures::Clock before = failures::setClock([&](data::Db&) { return clock; });
    int checks = 0;
    const auto guess = [&] {
        return failures::tryPassword(db(), "1001 ", [&] {
            ++checks;
            return false;
        });
    };
    using Result = failures::PasswordTry::Result;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guess().result, Result::Refused);
    }
    const QDateTime third = clock;
    EXPECT_EQ(failures::read(db(), "1001").last, third) << "kept to the millisecond";
    // The wait after each failure: 1 s, then 2 s, then 4 s.
    for (const int wait : {1000, 2000, 4000}) {
        SCOPED_TRACE(wait);
        const QDateTime failed = clock;
        for (const int later : {0, 100, 200, 300, wait - 1}) {
            clock = failed.addMSecs(later);
            const failures::PasswordTry tried = guess();
            EXPECT_EQ(tried.result, Result::Wait) << later;
            EXPECT_EQ(tried.waitMilliseconds, wait - later);
            EXPECT_EQ(tried.waitSeconds(), (wait - later + 999) / 1000);
        }
        const int checked = checks;
        clock = failed.addMSecs(wait);
        EXPECT_EQ(guess().result, Result::Refused);
        EXPECT_EQ(checks, checked + 1);
    }
    EXPECT_EQ(failures::read(db(), "1001").failures, 6) << "waiting tries are not counted";
    EXPECT_EQ(checks, 6);
    // The right password after the wait: passed, and the count starts again.
    clock = clock.addSecs(8);
    EXPECT_EQ(failures::tryPassword(db(), "1001", [] { return true; }).result, Result::Passed);
    EXPECT_EQ(failures::read(db(), "1001").failures, 0);
    // A user ID that is no account is checked, never counted.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(failures::tryPassword(db(), "nobody", [] { return false; }).result,
                  Result::Refused);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLoginFailure").toInt(), 0);
    failures::setClock(before);
}

// Tries of one account made at one moment from several workstations, each on its own
// connection and released together: each is one try against the wait. Of ten wrong passwords
// on an account with no failures the three free tries are checked and the others wait; once a
// wait is over, one of ten is checked and the others wait again; a moment before it is over,
// none is.
TEST_P(LoginFailuresTest, TriesAtOneMomentAreEachOneTryAgainstTheWait) {
    db().execute(
        "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID) VALUES "
        "('1001', 'x', '8')");
    // The clock the tries read; changed only while no try runs.
    QDateTime clock(QDate(2024, 6, 15), QTime(10, 0, 0, 250));
    const failures::Clock before = failures::setClock([&](data::Db&) { return clock; });
    constexpr int kTries = 10;
    struct Round {
        int checked = 0;
        int waited = 0;
        QList<qint64> waits;
    };
    const auto atOnce = [&] {
        std::atomic<int> checked{0};
        std::mutex lock;
        Round round;
        std::latch start(kTries);
        std::vector<std::exception_ptr> failed(kTries);
        std::vector<std::thread> workstations;
        for (int w = 0; w < kTries; ++w) {
            workstations.emplace_back([&, w] {
                bool started = false;
                try {
                    data::Db own(tdb_->location());
                    started = true;
                    start.arrive_and_wait();
                    const failures::PasswordTry tried = failures::tryPassword(own, "1001", [&] {
                        ++checked;
                        return false;
                    });
                    if (tried.result == failures::PasswordTry::Result::Wait) {
                        const std::lock_guard<std::mutex> hold(lock);
                        ++round.waited;
                        round.waits.append(tried.waitMilliseconds);
                    }
                } catch (...) {
                    failed[w] = std::current_exception();
                    if (!started) {
                        start.count_down();
                    }
                }
            });
        }
        for (std::thread& t : workstations) {
            t.join();
        }
        for (const std::exception_ptr& f : failed) {
            if (f) {
                std::rethrow_exception(f);
            }
        }
        round.checked = checked;
        return round;
    };
    // The free tries.
    Round round = atOnce();
    EXPECT_EQ(round.checked, 3);
    EXPECT_EQ(round.waited, kTries - 3);
    EXPECT_EQ(round.waits, QList<qint64>(kTries - 3, 1000));
    EXPECT_EQ(failures::read(db(), "1001").failures, 3);
    // Each wait after: 1 s, 2 s, 4 s.
    for (const int wait : {1000, 2000, 4000}) {
        SCOPED_TRACE(wait);
        const QDateTime failed = clock;
        clock = failed.addMSecs(wait - 1);
        round = atOnce();
        EXPECT_EQ(round.checked, 0);
        EXPECT_EQ(round.waits, QList<qint64>(kTries, 1));
        clock = failed.addMSecs(wait);
        round = atOnce();
        EXPECT_EQ(round.checked, 1);
        EXPECT_EQ(round.waits, QList<qint64>(kTries - 1, 2 * wait));
    }
    const failures::Count count = failures::read(db(), "1001");
    EXPECT_EQ(count.failures, 6);
    EXPECT_EQ(count.last, clock);
    failures::setClock(before);
}

TEST_P(LoginFailuresTest, TheServersClockIsReadToTheMillisecond) {
    // A clock of whole seconds reads 0 milliseconds every time; this one does not.
    bool partOfASecond = false;
    for (int i = 0; i < 5 && !partOfASecond; ++i) {
        const QDateTime now = failures::now(db());
        ASSERT_TRUE(now.isValid());
        EXPECT_TRUE(testing_support::wallTimeNear(now, db().serverNow(), 2))
            << now.toString(Qt::ISODateWithMs).toStdString();
        partOfASecond = now.time().msec() != 0;
    }
    EXPECT_TRUE(partOfASecond);
}

INSTANTIATE_TEST_SUITE_P(Backends, LoginFailuresTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
