/*
 * Logs in through the frmLogin window with scripted typing and clicks, and in one test through
 * Login directly, against a test database that the session finds by the DAVRELON_DB environment
 * variable. The tests check who gets connected, which identity and rights the session then
 * reports, and what the user is told. The variable, the accounts and the dialog handlers have to
 * be in place before ShowMain, which opens both the database and the window. Waits after wrong
 * passwords are tested by editing the stored failure count and time, not by sleeping.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "Scripted.h"
#include "TestDb.h"
#include "data/modEncryption.h"
#include "outside/UserSession.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using testing_support::TestDb;

namespace {

// The database and the scripted messages and dialogs live for one test. Tests that log in several
// times clear the messages between rounds so that each count starts from zero.
class UserSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("DAVRELON_DB", tdb_.location().toUtf8());
        // The accounts differ by department: most tests log in for department 8, which is CLERK1's
        // own, while SUPER1 belongs to 00 and holds two right codes, and CASH46 belongs to 46.
        addAccount("CLERK1", "clerk pass", "8", "Maria", "Santos", "Cruz", "MSC", "", "");
        addAccount("SUPER1", "boss", "00", "Jose", "", "Reyes", "JR", "A", "S");
        addAccount("CASH46", "cash", "46", "Ana", "Luna", "Lim", "AL", "", "");
    }
    // The variable belongs to the whole process and would otherwise still name this database after
    // the test has ended.
    void TearDown() override { qunsetenv("DAVRELON_DB"); }

    void addAccount(const QString& id, const QString& password, const QString& dept,
                    const QString& first, const QString& middle, const QString& last,
                    const QString& initial, const QString& right1, const QString& right2) {
        // Encrypted with the key in force at this moment, so an account added before a change of
        // the key setting keeps the old form.
        const QString stored =
            modEncryption::EncryptString("E", modEncryption::CipherKey(), password);
        tdb_.db().execute(
            "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID, "
            "Right_Code1, Right_Code2, FirstName, MiddleName, LastName) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, stored, dept, right1, right2, first, middle, last});
        // The initials are kept in a second table under the same employee ID; the session has to
        // read both tables to fill in the identity.
        tdb_.db().execute(
            "INSERT INTO Password.tbPasswordMaster (EmployeeID, Initial) VALUES (?, ?)",
            {id, initial});
    }

    // A login window handler that types the user ID and password and presses OK.
    static ScriptedDialogs::Handler typeAndOk(const QString& user, const QString& password) {
        // Captured by value, because the handler runs later, inside ShowMain. The password is
        // typed after whatever the box already holds, so a second try in the same window works
        // only if the first one emptied the box.
        return [user, password](QDialog& d) {
            child<QLineEdit>(d, "txtUserID")->setText(user);
            QTest::keyClicks(child<QLineEdit>(d, "txtPassword"), password);
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
            // After a refused try the dialog is still open and has no final result, so callers
            // that expect a refusal go on to try again or cancel.
            return d.result();
        };
    }

    TestDb tdb_;
    ScriptedMessages messages_;
    ScriptedDialogs dialogs_;
};

TEST_F(UserSessionTest, ValidLoginTakesTheIdentityAndTheConnection) {
    dialogs_.expect("frmLogin", typeAndOk("CLERK1", "clerk pass"));
    outside::UserSession session;
    session.setPasswordDeptCode("8");
    session.ShowMain();
    ASSERT_TRUE(session.Connected());
    EXPECT_EQ(session.EmployeeCode(), "CLERK1");
    // The middle name is cut to its first letter and a dot: Maria, Santos, Cruz gives "Maria S.
    // Cruz".
    EXPECT_EQ(session.EmployeeName(), "Maria S. Cruz");
    EXPECT_EQ(session.Initial(), "MSC");
    EXPECT_EQ(session.SQLConnection().State(), 1);
    EXPECT_TRUE(session.CheckUserSettings());
    EXPECT_FALSE(session.Have_Rights("A"));
    EXPECT_EQ(session.ServerPassword(), "");
    EXPECT_EQ(session.Database(), "Davrelon");
    EXPECT_EQ(messages_.count(), 0);
}

TEST_F(UserSessionTest, WrongPasswordIsRefusedAndTheWindowStaysForAnotherTry) {
    dialogs_.expect("frmLogin", [](QDialog& d) {
        // The handler is called directly on the open dialog, so both tries happen in one window
        // and a single expected dialog covers them.
        typeAndOk("CLERK1", "guess")(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(child<QLineEdit>(d, "txtPassword")->text(), "");
        return typeAndOk("CLERK1", "clerk pass")(d);
    });
    outside::UserSession session;
    session.setPasswordDeptCode("8");
    session.ShowMain();
    EXPECT_TRUE(session.Connected());
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, "Invalid User ID or Password!");
    // The message is shown on screen, so it must not repeat what was typed as the password.
    EXPECT_FALSE(messages_.last().text.contains("guess"));
}

TEST_F(UserSessionTest, DepartmentDecidesWhoMayLogIn) {
    struct Case {
        QString user, password;
        bool connects;
    };
    // SUPER1 of department 00 may log in for department 8, while CASH46 of 46 is refused even with
    // the right password. Spaces after the user ID do not matter.
    for (const Case& c : {Case{"SUPER1", "boss", true}, Case{"CASH46", "cash", false},
                          Case{"NOBODY", "x", false}, Case{"CLERK1  ", "clerk pass", true}}) {
        dialogs_.expect("frmLogin", [&](QDialog& d) {
            typeAndOk(c.user, c.password)(d);
            // A refused try leaves the window open, and ShowMain returns only when it closes, so
            // the handler cancels it.
            if (d.isVisible()) {
                QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            }
            return d.result();
        });
        outside::UserSession session;
        session.setPasswordDeptCode("8");
        session.ShowMain();
        EXPECT_EQ(session.Connected(), c.connects) << c.user.toStdString();
    }
    messages_.clear();
}

TEST_F(UserSessionTest, SupervisorHoldsItsRightCodes) {
    dialogs_.expect("frmLogin", typeAndOk("SUPER1", "boss"));
    outside::UserSession session;
    session.setPasswordDeptCode("8");
    session.ShowMain();
    EXPECT_TRUE(session.Have_Rights("A"));
    EXPECT_TRUE(session.Have_Rights("S"));
    EXPECT_FALSE(session.Have_Rights("B"));
    // An empty code is never a right, whatever codes the account holds.
    EXPECT_FALSE(session.Have_Rights(""));
    EXPECT_EQ(session.EmployeeName(), "Jose . Reyes");
}

TEST_F(UserSessionTest, CancelLeavesTheSessionUnconnected) {
    dialogs_.expect("frmLogin", [](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        return d.result();
    });
    outside::UserSession session;
    session.ShowMain();
    EXPECT_FALSE(session.Connected());
    // Without a login there is no connection to hand out and the call throws, so callers have to
    // ask Connected first.
    EXPECT_THROW(session.SQLConnection(), std::exception);
    EXPECT_EQ(session.EmployeeCode(), "");
}

TEST_F(UserSessionTest, ADatabaseThatCannotOpenIsReportedAndNothingConnects) {
    // The socket directory does not exist, so opening fails without a server. No dialog is
    // expected: the login window must not appear when there is no database to check a password
    // against.
    qputenv("DAVRELON_DB", "postgresql://nobody@/nodb?host=/nonexistent-socket-dir");
    outside::UserSession session;
    session.ShowMain();
    EXPECT_FALSE(session.Connected());
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_TRUE(messages_.last().text.startsWith("Unable to connect to the database."));
}

// A key setting left empty does not lock everybody out: the deployment key stands in.
TEST_F(UserSessionTest, AnEmptyKeySettingLogsInWithTheDeploymentKey) {
    // Settings outlive the test, so the key is removed again at the end.
    QSettings settings;
    for (const char* configured : {"", "  "}) {
        SCOPED_TRACE(configured);
        // The account was encrypted in SetUp, before this setting was written, so the login
        // succeeds only if a blank value leads back to the same key.
        settings.setValue("Security/CipherKey", QString::fromLatin1(configured));
        dialogs_.expect("frmLogin", typeAndOk("CLERK1", "clerk pass"));
        outside::UserSession session;
        session.setPasswordDeptCode("8");
        session.ShowMain();
        EXPECT_TRUE(session.Connected());
        EXPECT_EQ(messages_.count(), 0);
        messages_.clear();
    }
    settings.remove("Security/CipherKey");
}

// After a login that did not happen, the session tells a database that failed from a user who
// cancelled or was refused.
TEST_F(UserSessionTest, ConnectionFailedTellsAFailingDatabaseFromACancel) {
    // CannotOpen fails before the login window appears. FailsAtTheAttempt opens normally but has
    // no password table, so the error comes only when a password is checked.
    enum class Db { Good, CannotOpen, FailsAtTheAttempt };
    struct Case {
        const char* name;
        Db db;
        QString password;  // typed before Cancel; empty: Cancel at once
        bool connected;
        bool failed;
        QString message;
    };
    const Case cases[] = {
        {"cancel", Db::Good, "", false, false, ""},
        {"refused, then cancel", Db::Good, "guess", false, false, "Invalid User ID or Password!"},
        {"login", Db::Good, "clerk pass", true, false, ""},
        {"database cannot open", Db::CannotOpen, "", false, true,
         "Unable to connect to the database."},
        {"database fails at the attempt, then cancel", Db::FailsAtTheAttempt, "clerk pass", false,
         true, "ERROR : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own database, so a dropped table cannot disturb the next case. It is
        // declared before the session and therefore outlives it.
        TestDb db;
        if (c.db == Db::FailsAtTheAttempt) {
            db.db().execute("DROP TABLE Password.tbPasswordMain");
        }
        qputenv("DAVRELON_DB", c.db == Db::CannotOpen
                                   ? QByteArray("postgresql://nobody@/nodb?host=/nonexistent-dir")
                                   : db.location().toUtf8());
        // With a database that cannot open no window appears, and a handler queued for it would be
        // left over for the next case.
        if (c.db != Db::CannotOpen) {
            const QString password = c.password;
            dialogs_.expect("frmLogin", [password](QDialog& d) {
                if (!password.isEmpty()) {
                    typeAndOk("CLERK1", password)(d);
                }
                // A successful login has already closed the window, so there is nothing left to
                // cancel.
                if (d.isVisible()) {
                    // Whatever ended the attempt, the typed password is not kept.
                    EXPECT_TRUE(child<QLineEdit>(d, "txtPassword")->text().isEmpty());
                    QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
                }
                return d.result();
            });
        }
        // Only the good database gets the account: in the failing one the table to insert into has
        // just been dropped.
        if (c.db == Db::Good) {
            db.db().execute(
                "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID) "
                "VALUES (?, ?, '8')",
                {"CLERK1",
                 modEncryption::EncryptString("E", modEncryption::CipherKey(), "clerk pass")});
        }
        outside::UserSession session;
        session.setPasswordDeptCode("8");
        session.ShowMain();
        EXPECT_EQ(session.Connected(), c.connected);
        // In the last case the user presses Cancel too, yet the failure is still reported:
        // cancelling afterwards must not hide that the database failed.
        EXPECT_EQ(session.ConnectionFailed(), c.failed);
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages_.count(), 0);
        } else {
            ASSERT_EQ(messages_.count(), 1);
            // Only the start is compared, because the text after it can depend on the database's
            // own error.
            EXPECT_TRUE(messages_.last().text.startsWith(c.message));
        }
        messages_.clear();
    }
}

// Types into a box of the login window as the user does: what was there is typed over.
void typeIntoLoginBox(QLineEdit* box, const QString& text) {
    // The old text is removed first, so several tries in one window do not add up to "guessguess".
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void tryLoginWith(QDialog& d, const QString& user, const QString& password) {
    typeIntoLoginBox(child<QLineEdit>(d, "txtUserID"), user);
    typeIntoLoginBox(child<QLineEdit>(d, "txtPassword"), password);
    // Return in the password box submits the try, where typeAndOk clicks the button.
    QTest::keyClick(child<QLineEdit>(d, "txtPassword"), Qt::Key_Return);
}

// After a few wrong passwords for an account its next try waits (the right password is checked
// only then); meanwhile another account logs in at once.
TEST_F(UserSessionTest, AfterAFewWrongPasswordsTheAccountsNextTryWaits) {
    // Both passes build up the same wait for CLERK1. In the first it runs out and the held try
    // logs in; in the second SUPER1 logs in from the same window while CLERK1 is still waiting.
    for (const bool anotherUserMeanwhile : {false, true}) {
        SCOPED_TRACE(anotherUserMeanwhile ? "another user meanwhile" : "waiting it out");
        // Both passes use the same database, so each has to begin without recorded failures.
        tdb_.db().execute("DELETE FROM Davrelon.tbMedLoginFailure");
        dialogs_.expect("frmLogin", [&](QDialog& d) {
            // Three wrong passwords are each answered at once with a message; the wait starts with
            // the fourth failure, which is written straight into the table below.
            for (int i = 0; i < 3; ++i) {
                tryLoginWith(d, "CLERK1", "guess");
            }
            EXPECT_EQ(messages_.count(), 3);
            EXPECT_EQ(tdb_.db()
                          .scalar("SELECT Failures FROM Davrelon.tbMedLoginFailure WHERE "
                                  "EmployeeID = 'CLERK1'")
                          .toInt(),
                      3);
            // One more wrong password, which the server's clock has not passed yet: the next
            // try waits its whole two seconds, however long this test takes to come to it.
            tdb_.db().execute(
                "UPDATE Davrelon.tbMedLoginFailure SET Failures = 4, "
                "LastFailureAt = ? WHERE EmployeeID = 'CLERK1'",
                {tdb_.db().serverNow().addSecs(600).toUTC()});
            auto* wait = child<QLabel>(d, "lblWait");
            EXPECT_FALSE(wait->isVisible());
            // The password is right, so only the wait can keep the window open here.
            tryLoginWith(d, "CLERK1", "clerk pass");
            // Not checked yet: the window waits, and says why.
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(wait->isVisible());
            EXPECT_TRUE(wait->text().startsWith(
                "Too many wrong passwords for this user ID: the password is checked in "))
                << wait->text().toStdString();
            EXPECT_TRUE(wait->text().endsWith("2 seconds.")) << wait->text().toStdString();
            if (anotherUserMeanwhile) {
                // Logged in at once: the window closed before any timer could run.
                tryLoginWith(d, "SUPER1", "boss");
                EXPECT_FALSE(d.isVisible());
            } else {
                // The wait passes: the failure is behind the server's clock, and the window's
                // pause ends now. The waiting try is checked then, by itself (the bound only
                // ends a hung run).
                tdb_.db().execute(
                    "UPDATE Davrelon.tbMedLoginFailure SET LastFailureAt = ? WHERE "
                    "EmployeeID = 'CLERK1'",
                    {tdb_.db().serverNow().addSecs(-60).toUTC()});
                EXPECT_TRUE(d.isVisible());
                // Both steps are needed: the timer only makes the window try again, and the
                // failure time, now 60 seconds back, is what shows the two-second wait to be over.
                // With the old time the try would be held again.
                child<QTimer>(d, "tmrWait")->start(0);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 60000));
            }
            // Still the three messages of the wrong passwords: the wait is told in the label, not
            // in a message box.
            EXPECT_EQ(messages_.count(), 3);
            return d.result();
        });
        outside::UserSession session;
        session.setPasswordDeptCode("8");
        session.ShowMain();
        ASSERT_TRUE(session.Connected());
        EXPECT_EQ(session.EmployeeCode(), anotherUserMeanwhile ? "SUPER1" : "CLERK1");
        // A login clears its own account's count only.
        EXPECT_EQ(tdb_.db()
                      .scalar("SELECT Failures FROM Davrelon.tbMedLoginFailure WHERE "
                              "EmployeeID = 'CLERK1'")
                      .toInt(),
                  anotherUserMeanwhile ? 4 : 0);
        messages_.clear();
    }
}

// While its wait lasts an account's password is not checked at all, right or wrong, nor are
// those tries counted; a user ID that is no account is never counted (nor stored: it may be a
// password typed in the wrong box).
TEST_F(UserSessionTest, DuringTheWaitNoPasswordIsChecked) {
    // The window is opened and cancelled only to give the session its database; the tries below
    // call Login without a window.
    dialogs_.expect("frmLogin", [](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        return d.result();
    });
    outside::UserSession session;
    session.setPasswordDeptCode("8");
    session.ShowMain();
    using Result = outside::UserSession::LoginTry::Result;
    for (int i = 0; i < 3; ++i) {
        // The first three failures are plain refusals, with no wait between them.
        EXPECT_EQ(session.Login("CLERK1", "guess").result, Result::Refused);
    }
    // As after eight wrong passwords, the last one not yet passed by the server's clock: 32
    // seconds to wait, however long the tries take.
    tdb_.db().execute(
        "UPDATE Davrelon.tbMedLoginFailure SET Failures = 8, LastFailureAt = ? WHERE "
        "EmployeeID = 'CLERK1'",
        {tdb_.db().serverNow().addSecs(600).toUTC()});
    // The right password is among these and gets the same answer as the wrong ones, so the answer
    // does not tell whether a guess was correct.
    for (const char* password : {"guess", "clerk pass", "other"}) {
        const outside::UserSession::LoginTry tried = session.Login("CLERK1", password);
        EXPECT_EQ(tried.result, Result::Wait) << password;
        // Four failures gave 2 seconds in the test before and eight give 32 here, which fits a
        // wait that doubles with each further failure: 2, 4, 8, 16, 32.
        EXPECT_EQ(tried.waitSeconds, 32) << password;
    }
    EXPECT_FALSE(session.Connected());
    // The user ID and password are swapped, as if typed in the wrong boxes. Six tries are more
    // than the four failures that make a real account wait, yet each is simply refused.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(session.Login("clerk pass", "CLERK1").result, Result::Refused);
    }
    // The one row is CLERK1's, so the mistyped user ID was not stored. Its count is still 8, so
    // the three tries made during the wait added nothing.
    EXPECT_EQ(tdb_.db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLoginFailure").toInt(), 1);
    EXPECT_EQ(tdb_.db().scalar("SELECT Failures FROM Davrelon.tbMedLoginFailure").toInt(), 8);
}

TEST_F(UserSessionTest, StoredPasswordsAreComparedWithTheConfiguredKey) {
    QSettings settings;
    // The accounts were encrypted in SetUp under the earlier key, so under this one even the right
    // password no longer matches what is stored.
    settings.setValue("Security/CipherKey", "ANOTHERKEY");
    dialogs_.expect("frmLogin", [](QDialog& d) {
        typeAndOk("CLERK1", "clerk pass")(d);
        // The refused login leaves the window open, and Cancel is needed for ShowMain to return.
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        return d.result();
    });
    outside::UserSession session;
    session.setPasswordDeptCode("8");
    session.ShowMain();
    // Removed as soon as the login is over: left in place, the key would also be used by later
    // tests.
    settings.remove("Security/CipherKey");
    EXPECT_FALSE(session.Connected());
    messages_.clear();
}

}  // namespace
