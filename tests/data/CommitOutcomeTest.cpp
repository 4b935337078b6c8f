// A disk that fails inside a save's commit on SQLite, at each of the save's file events in turn:
// the save is said to be stored only when it is, "nothing was saved" only when nothing is, and
// that it cannot be told, with where to look, when the disk answers no question afterwards. A
// commit that fails after the files hold the save (the super-journal deleted, the sync of its
// folder failing) is a save that is stored.
#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>
#include <string>

#include "SqliteCrashShim.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/DbError.h"

namespace {

namespace shim = testing_support::crash_shim;

// What the save was told.
enum class Told { Saved, NothingSaved, CannotTell, Other };

struct SaveRun {
    Told told = Told::Other;
    QString text;
    bool announced = false;
    std::string failed;  // the event the disk failed
};

class CommitOutcome : public ::testing::Test {
  protected:
    void SetUp() override {
        shim::install();
        tdb_ = std::make_unique<testing_support::TestDb>();
    }
    void TearDown() override {
        shim::disarm();
        tdb_.reset();
        shim::uninstall();
    }

    // The save: a row in each of two files, on a connection of its own opened for it.
    SaveRun save(int failAt, bool lasting) {
        SaveRun run;
        data::Db db(tdb_->location());
        if (failAt > 0) {
            shim::armFailure(failAt, lasting);
        } else {
            shim::arm(0);
        }
        try {
            data::Transaction tx(db);
            db.afterCommit([&run] { run.announced = true; });
            db.execute(
                "INSERT INTO Davrelon.tbMedLoginFailure (EmployeeID, Failures, LastFailureAt) "
                "VALUES (?, 1, ?)",
                {QStringLiteral("1001"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))});
            db.execute(
                "INSERT INTO Password.tbPasswordMain (EmployeeID, Password) VALUES ('1001', 'x')");
            tx.commit();
            run.told = Told::Saved;
        } catch (const data::StorageRefused& e) {
            run.told = Told::NothingSaved;
            run.text = e.description();
        } catch (const data::CommitNotKnown& e) {
            run.told = Told::CannotTell;
            run.text = e.description();
        } catch (const data::DbError& e) {
            run.text = e.description();
        }
        events_ = shim::disarm();
        run.failed = shim::failedEvent();
        return run;
    }

    // The rows of the save in its two files, read on a new connection with the disk answering
    // again (it recovers what the failure left); then removed for the next run.
    int storedAndCleared() {
        data::Db db(tdb_->location());
        const int rows =
            db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedLoginFailure").toInt() +
            db.scalar("SELECT COUNT(*) FROM Password.tbPasswordMain WHERE EmployeeID = '1001'")
                .toInt();
        data::Transaction tx(db);
        db.execute("DELETE FROM Davrelon.tbMedLoginFailure");
        db.execute("DELETE FROM Password.tbPasswordMain WHERE EmployeeID = '1001'");
        tx.commit();
        return rows;
    }

    // The save with the disk failing from event `at` on, and what it stored: what it was told
    // agrees with the rows.
    struct Checked {
        SaveRun run;
        int stored = 0;
    };
    Checked checkedSave(int at, bool lasting) {
        SCOPED_TRACE((lasting ? "events from " : "event ") + std::to_string(at));
        Checked c{save(at, lasting), 0};
        SCOPED_TRACE("failed: " + c.run.failed);
        c.stored = storedAndCleared();
        EXPECT_TRUE(c.stored == 0 || c.stored == 2) << c.stored;
        switch (c.run.told) {
            case Told::Saved:
                EXPECT_EQ(c.stored, 2);
                EXPECT_TRUE(c.run.announced);
                break;
            case Told::NothingSaved:
                EXPECT_EQ(c.stored, 0);
                EXPECT_FALSE(c.run.announced);
                EXPECT_EQ(c.run.text, data::StorageRefused::plainText(
                                          data::StorageRefused::Cause::WriteFailed));
                break;
            case Told::CannotTell:
                EXPECT_FALSE(c.run.announced);
                EXPECT_EQ(c.run.text, data::CommitNotKnown::plainText());
                break;
            case Told::Other:
                ADD_FAILURE() << c.run.text.toStdString();
                break;
        }
        return c;
    }

    std::unique_ptr<testing_support::TestDb> tdb_;
    int events_ = 0;
};

// The disk fails one event of the save and then answers again: what the save is told is always
// what became of it.
TEST_F(CommitOutcome, EachFailedEventOfTheSaveIsToldAsWhatBecameOfIt) {
    ASSERT_EQ(save(0, false).told, Told::Saved);
    ASSERT_EQ(storedAndCleared(), 2);
    const int events = events_;
    ASSERT_GT(events, 4);
    bool storedThoughTheCommitFailed = false;
    bool refusedAtTheCommit = false;
    for (int at = 1; at <= events; ++at) {
        const Checked c = checkedSave(at, false);
        SCOPED_TRACE("event " + std::to_string(at) + ": " + c.run.failed);
        EXPECT_NE(c.run.told, Told::CannotTell) << "the disk answers again";
        // The super-journal deleted is the commit: a failure there is of a stored save.
        if (c.run.failed.rfind("delete Commit.db-mj", 0) == 0) {
            storedThoughTheCommitFailed = true;
            EXPECT_EQ(c.run.told, Told::Saved);
            EXPECT_EQ(c.stored, 2);
        }
        // A write of a database file fails in the commit, before it is stored.
        if (c.run.failed == "write Davrelon.db" || c.run.failed == "write Password.db") {
            refusedAtTheCommit = true;
            EXPECT_EQ(c.run.told, Told::NothingSaved);
        }
    }
    EXPECT_TRUE(storedThoughTheCommitFailed) << "no event deleted the super-journal";
    EXPECT_TRUE(refusedAtTheCommit) << "no event wrote a database file";
}

// The disk fails from one event of the save on and stays failing (turned read-only): a save
// stored is never said to be "nothing saved"; one whose files cannot be read back is said to be
// unknown, with where to look; what is stored once the disk answers again agrees.
TEST_F(CommitOutcome, ADiskThatStaysFailingNeverHasAStoredSaveCalledNothingSaved) {
    ASSERT_EQ(save(0, false).told, Told::Saved);
    ASSERT_EQ(storedAndCleared(), 2);
    const int events = events_;
    bool cannotTell = false;
    for (int at = 1; at <= events; ++at) {
        const Checked c = checkedSave(at, true);
        SCOPED_TRACE("events from " + std::to_string(at) + ": " + c.run.failed);
        cannotTell = cannotTell || c.run.told == Told::CannotTell;
        if (c.run.failed.rfind("delete Commit.db-mj", 0) == 0) {
            EXPECT_NE(c.run.told, Told::NothingSaved);
            EXPECT_EQ(c.stored, 2);
        }
    }
    EXPECT_TRUE(cannotTell) << "no failure left the save unknown";
    const QString text = data::CommitNotKnown::plainText();
    EXPECT_TRUE(text.contains("cannot be told yet whether it was stored")) << text.toStdString();
    EXPECT_TRUE(text.contains("open the record again")) << text.toStdString();
    EXPECT_FALSE(text.contains("nothing was saved", Qt::CaseInsensitive));
}

}  // namespace
