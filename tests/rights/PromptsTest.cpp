/*
 * Drives the supervisor prompts with scripted input and checks whom they pass, what they report
 * and what they write to the log. A test queues a handler with expect, then ui::Dialogs::exec
 * shows the prompt and the handler types into it; the handler must therefore be queued first. The
 * outcome is read after the prompt has closed, from OKCharge and VerifyID for the password prompts
 * and from the shared flag blnUserValidated for the validation prompt. Because that flag and the
 * prompt instances outlive a showing, many tests first set them to the opposite of what they
 * expect.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "RightsFixture.h"
#include "Scripted.h"
#include "data/Db.h"
#include "data/LoginFailures.h"
#include "data/modEncryption.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "rights/frmDeletePassword.h"
#include "rights/frmPassword.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"

namespace {

using rights::PasswordPrompt;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

// Stores accounts that differ from one another in department or right codes, so that a refusal can
// be put down to one condition.
class PromptsTest : public testing_support::RightsTest {
  protected:
    void SetUp() override {
        // Must come first, because account() writes through the fixture's database.
        RightsTest::SetUp();
        // ID, department, right codes, password.
        account("SUP8", "8", "A", "S", "pw8");
        account("SUP00", "00", "A", "S", "pw00");
        account("W46", "46", "A", "S", "pw46");
        account("CLERK", "8", "", "", "pwc");
        // Differs from SUP8 in its rights by the second code alone, so its refusal shows that one
        // code is not enough.
        account("HALF", "8", "A", "", "pwh");
        // The tries of these tests come hours apart, so that no account waits: the rules of a
        // showing are tested here, the waits in PromptGuessTest.
        clockBefore_ = data::loginFailures::setClock(
            [at = QDateTime(QDate(2024, 1, 1), QTime(8, 0))](data::Db&) mutable {
                // The time moves on at every reading of the clock: the first gives 10:00, the next
                // 12:00. The lambda keeps its own copy of the time, hence mutable.
                at = at.addSecs(2 * 3600);
                return at;
            });
    }
    void TearDown() override {
        // The clock is shared beyond this fixture, so the previous one is put back or later tests
        // would run on this one.
        data::loginFailures::setClock(clockBefore_);
        RightsTest::TearDown();
    }
    data::loginFailures::Clock clockBefore_;
    void account(const QString& id, const QString& dept, const QString& r1, const QString& r2,
                 const QString& password) {
        // The password is stored encrypted under the current cipher key, as the prompts expect to
        // find it; the ID is bound a second time as the last name.
        db().execute(
            "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID, "
            "Right_Code1, Right_Code2, LastName) VALUES (?, ?, ?, ?, ?, ?)",
            {id, modEncryption::EncryptString("E", modEncryption::CipherKey(), password), dept, r1,
             r2, id});
    }
    int logRows() { return db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(); }

    // One attempt in a password prompt: the ID, the password, Enter.
    static void attempt(PasswordPrompt& p, const QString& id, const QString& password) {
        // setText replaces what a failed attempt left in the field, where simulated typing would
        // add to it.
        p.txtUserID()->setText(id);
        p.txtPassword()->setText(password);
        QTest::keyClick(p.txtPassword(), Qt::Key_Return);
    }
};

template <class Prompt>
Prompt& prompt() {
    // Callers rely on getting the same prompt again after it has closed, since they read VerifyID
    // through a second call.
    return ui::Instances::get<Prompt>();
}

// Shows a password prompt, makes the given attempts and, when it is still open, leaves with
// Esc. Returns OKCharge as the caller reads it.
template <class Prompt>
bool ask(ScriptedDialogs& dialogs, const QList<std::pair<QString, QString>>& attempts) {
    Prompt& p = prompt<Prompt>();
    dialogs.expect([&](QDialog& d) {
        for (const auto& [id, password] : attempts) {
            // Attempts left over once the prompt has closed are dropped, so a test can pass more
            // than the prompt accepts and see from the messages where it stopped.
            if (!d.isVisible()) {
                break;
            }
            p.txtUserID()->setText(id);
            p.txtPassword()->setText(password);
            QTest::keyClick(p.txtPassword(), Qt::Key_Return);
        }
        if (d.isVisible()) {
            QTest::keyClick(p.txtUserID(), Qt::Key_Escape);
        }
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ui::Dialogs::exec(p);
    // Read after exec has returned, so it shows what is left once the prompt is closed, whether by
    // a pass, by failures or by Esc.
    return p.OKCharge();
}

TEST_F(PromptsTest, EachPasswordPromptAcceptsOnlySupervisorsOfItsDepartments) {
    struct Case {
        bool deletion;  // frmDeletePassword, else frmPassword
        QString id;
        QString password;
        bool accepted;
    };
    // Besides department and rights, the rows cover another account's password (W46 with pw8),
    // letter case (PW8), blanks around both fields, which are trimmed, and quotes, which must stay
    // plain text in the query.
    const Case cases[] = {
        {false, "W46", "pw46", true},    {false, "SUP8", "pw8", false},
        {false, "W46", "pw8", false},    {false, "", "", false},
        {true, "SUP8", "pw8", true},     {true, "SUP00", "pw00", true},
        {true, "W46", "pw46", false},    {true, "CLERK", "pwc", false},
        {true, "HALF", "pwh", false},    {true, "SUP8", "PW8", false},
        {true, " SUP8 ", " pw8 ", true}, {true, "x' OR '1'='1", "' OR '1'='1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deletion << " " << c.id.toStdString());
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        const bool ok = c.deletion ? ask<rights::frmDeletePassword>(dialogs, {{c.id, c.password}})
                                   : ask<rights::frmPassword>(dialogs, {{c.id, c.password}});
        EXPECT_EQ(ok, c.accepted);
        // The cast gives both branches the common type PasswordPrompt, which the conditional needs
        // to yield a reference.
        const PasswordPrompt& p =
            c.deletion ? static_cast<PasswordPrompt&>(prompt<rights::frmDeletePassword>())
                       : prompt<rights::frmPassword>();
        EXPECT_EQ(p.VerifyID(), c.accepted ? c.id.trimmed() : QString());
        // The whole list is compared, so a refusal gives exactly one message and the Esc that
        // follows adds none.
        EXPECT_EQ(messages.texts(),
                  c.accepted ? QStringList() : QStringList{"Password not valid!"});
    }
    EXPECT_EQ(logRows(), 0);  // these prompts write no audit row
}

TEST_F(PromptsTest, FourthFailureClosesThreeFailuresThenAGoodPasswordPass) {
    ScriptedDialogs dialogs;
    {
        ScriptedMessages messages;
        // One attempt more than the prompt takes: if it stayed open after the fourth failure, five
        // messages would be counted.
        const QList<std::pair<QString, QString>> wrong(5, {"SUP8", "bad"});
        EXPECT_FALSE(ask<rights::frmDeletePassword>(dialogs, wrong));
        EXPECT_EQ(messages.count(), 4);  // the fifth attempt never came
    }
    {
        ScriptedMessages messages;
        // Three failures are one short of the limit, so the fourth attempt is still checked and
        // may pass.
        QList<std::pair<QString, QString>> tries(3, {"SUP8", "bad"});
        tries.append(std::pair<QString, QString>("SUP8", "pw8"));
        EXPECT_TRUE(ask<rights::frmDeletePassword>(dialogs, tries));
        EXPECT_EQ(messages.count(), 3);
        EXPECT_EQ(prompt<rights::frmDeletePassword>().VerifyID(), "SUP8");
    }
}

// Whatever the previous showing answered, a prompt closed with Esc, its close box or the
// fourth failure never counts as passed.
TEST_F(PromptsTest, AClosedPasswordPromptNeverPasses) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    // Starts with a pass, so that an answer left over from this showing would be noticed in the
    // next one.
    ASSERT_TRUE(ask<rights::frmPassword>(dialogs, {{"W46", "pw46"}}));
    EXPECT_FALSE(ask<rights::frmPassword>(dialogs, {}));  // Esc
    EXPECT_EQ(prompt<rights::frmPassword>().VerifyID(), "");

    // Passes again because the Esc showing has just cleared the answer; without this the close box
    // would have nothing to clear.
    ASSERT_TRUE(ask<rights::frmPassword>(dialogs, {{"W46", "pw46"}}));
    rights::frmPassword& p = prompt<rights::frmPassword>();
    dialogs.expect([&](QDialog& d) {
        d.close();
        return d.result();
    });
    ui::Dialogs::exec(p);
    EXPECT_FALSE(p.OKCharge());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(PromptsTest, EnterInTheUserIdOnlyMovesOnAndEachShowingStartsAfresh) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    rights::frmDeletePassword& p = prompt<rights::frmDeletePassword>();
    dialogs.expect([&](QDialog& d) {
        // A widget reports focus only in the active window, so the hasFocus check below depends on
        // this.
        QApplication::setActiveWindow(&d);
        p.txtUserID()->setText("SUP8");
        QTest::keyClick(p.txtUserID(), Qt::Key_Return);
        EXPECT_TRUE(p.txtPassword()->hasFocus());
        EXPECT_EQ(messages.count(), 0);
        for (int i = 0; i < 3; ++i) {
            attempt(p, "SUP8", "bad");
        }
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(p.txtUserID()->text(), "SUP8");  // kept as typed after a failure
        QTest::keyClick(p.txtPassword(), Qt::Key_Escape);
        return d.result();
    });
    ui::Dialogs::exec(p);
    // Three failures before: the new showing has all four attempts again.
    dialogs.expect([&](QDialog& d) {
        EXPECT_TRUE(p.txtUserID()->text().isEmpty());
        // If the earlier three failures still counted, the first of these would be the fourth and
        // close the prompt.
        for (int i = 0; i < 3; ++i) {
            attempt(p, "SUP8", "bad");
        }
        EXPECT_TRUE(d.isVisible());
        attempt(p, "SUP8", "pw8");
        return d.result();
    });
    ui::Dialogs::exec(p);
    EXPECT_TRUE(p.OKCharge());
}

TEST_F(PromptsTest, AFailedCheckIsReportedAndPassesNobody) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    // With the account table gone the query itself fails, which must be told apart from a wrong
    // password: the message starts with ERROR.
    db().execute("DROP TABLE Password.tbPasswordMain");
    EXPECT_FALSE(ask<rights::frmDeletePassword>(dialogs, {{"SUP8", "pw8"}}));
    ASSERT_GE(messages.count(), 1);
    EXPECT_TRUE(messages.shown().first().text.startsWith("ERROR : "));
}

// The three supervisor prompts, each with a supervisor it accepts. Returns whether the prompt
// passed the supervisor.
enum class Which { Password, DeletePassword, Validation };

bool passes(Which which, ScriptedDialogs& dialogs) {
    switch (which) {
        case Which::Password:
            return ask<rights::frmPassword>(dialogs, {{"W46", "pw46"}});
        case Which::DeletePassword:
            return ask<rights::frmDeletePassword>(dialogs, {{"SUP8", "pw8"}});
        case Which::Validation:
            // The validation prompt has other fields and answers through the shared flag instead
            // of OKCharge, so it cannot go through ask() and is driven below.
            break;
    }
    auto& v = ui::Instances::get<rights::frmTransaction_UserValidation>();
    // Cleared first, so that a true found afterwards can only come from this showing.
    state::hospital().blnUserValidated = false;
    v.setRemarks("Save CF2");
    dialogs.expect([&](QDialog& d) {
        v.txtUserID()->setText("SUP8");
        v.txtAccessCode()->setText("pw8");
        v.txtRemarks()->setPlainText("reason");
        QTest::mouseClick(v.cmdOK(), Qt::LeftButton);
        if (d.isVisible()) {
            QTest::keyClick(v.txtUserID(), Qt::Key_Escape);
        }
        return d.result();
    });
    ui::Dialogs::exec(v);
    return state::hospital().blnUserValidated;
}

constexpr Which kPrompts[] = {Which::Password, Which::DeletePassword, Which::Validation};

// An empty key setting does not stop supervisors: the prompts check with the deployment key.
TEST_F(PromptsTest, AnEmptyKeySettingChecksWithTheDeploymentKey) {
    QSettings settings;
    // Changed after SetUp has stored the passwords, so a pass shows that the prompts still arrive
    // at the key the accounts were encrypted with.
    settings.setValue("Security/CipherKey", QString());
    for (const Which which : kPrompts) {
        // A scoped enum cannot be streamed as it is; the trace shows 0, 1 or 2 in the order of
        // Which.
        SCOPED_TRACE(static_cast<int>(which));
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        EXPECT_TRUE(passes(which, dialogs));
        EXPECT_EQ(messages.count(), 0);
    }
    // QSettings outlives the test, so the entry is removed for those that follow; the loop uses
    // EXPECT, which does not return early and skip this.
    settings.remove("Security/CipherKey");
}

// A check that cannot be made for any reason (here a session that is not connected, as after
// an unlock that did not succeed) is reported in a message box and passes nobody.
TEST_F(PromptsTest, ACheckThatCannotBeMadeIsAMessageAndPassesNobody) {
    // Replaces the shared session with a new one on which no connect was called; the prompts make
    // their check through the shared one.
    outside::components().objUserSession = std::make_shared<outside::UserSession>();
    for (const Which which : kPrompts) {
        SCOPED_TRACE(static_cast<int>(which));
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        EXPECT_FALSE(passes(which, dialogs));
        ASSERT_GE(messages.count(), 1);
        EXPECT_EQ(messages.shown().first().text, "ERROR : The session is not connected.");
        // The passwords of the fixture begin with pw, so one search over the joined messages shows
        // that none of them was displayed.
        EXPECT_FALSE(messages.texts().join('\n').contains("pw"));
    }
}

// ---- the validation prompt ----

class ValidationTest : public PromptsTest {
  protected:
    rights::frmTransaction_UserValidation& v() {
        return ui::Instances::get<rights::frmTransaction_UserValidation>();
    }
    // Shows the prompt; the handler drives it.
    void show(const std::function<void(rights::frmTransaction_UserValidation&)>& drive) {
        // The handler runs while exec is showing the prompt. Esc closes a prompt that the drive
        // function left open, so a test that asks whether the prompt closed by itself must look
        // inside drive.
        dialogs_.expect([&](QDialog& d) {
            drive(v());
            if (d.isVisible()) {
                QTest::keyClick(v().txtRemarks(), Qt::Key_Escape);
            }
            return d.result();
        });
        ui::Dialogs::exec(v());
    }
    // Sets the fields directly and so bypasses key handling; KeysOfThePrompt simulates the
    // keystrokes instead.
    static void type(rights::frmTransaction_UserValidation& w, const QString& id,
                     const QString& code, const QString& reason) {
        w.txtUserID()->setText(id);
        w.txtAccessCode()->setText(code);
        w.txtRemarks()->setPlainText(reason);
    }
    ScriptedDialogs dialogs_;
};

TEST_F(ValidationTest, AValidSupervisorWithAReasonPassesAndIsLogged) {
    ScriptedMessages messages;
    for (const QString& id : {QStringLiteral("SUP8"), QStringLiteral("SUP00")}) {
        state::hospital().blnUserValidated = false;
        v().setRemarks("Save CF2");
        // Set again for each showing, because the prompt drops the caller's values when it is
        // done.
        v().setIdNum("12345");
        show([&](rights::frmTransaction_UserValidation& w) {
            type(w, id, id == "SUP8" ? "pw8" : "pw00", "wrong amount\nsecond line");
            QTest::keyClick(w.txtAccessCode(), Qt::Key_Return);
        });
        EXPECT_TRUE(state::hospital().blnUserValidated) << id.toStdString();
    }
    EXPECT_EQ(messages.count(), 0);
    // Descending order puts SUP8 before SUP00, as '8' sorts after '0', so the checks below read
    // the row of SUP8.
    const data::RecordSet rs = db().open(
        "SELECT UserID, Remarks, LoginPeriod, IDNum FROM Davrelon.tbMedLogs ORDER BY UserID "
        "DESC");
    ASSERT_EQ(rs.recordCount(), 2);  // two validations, two rows
    EXPECT_EQ(rs.text("UserID"), "SUP8");
    // The remark is joined from the caller's text, a blank, the ID number, a blank, the word
    // REASON: with two blanks, and the reason with its line break kept. The number goes into this
    // text while the IDNum column stays null.
    EXPECT_EQ(rs.text("Remarks"), "Save CF2 12345 REASON:  wrong amount\nsecond line");
    EXPECT_TRUE(rs.isNull("IDNum"));
    // Compared with the database's own time, allowing five seconds either way for the test to run.
    EXPECT_LE(qAbs(rs.toDateTime("LoginPeriod").secsTo(db().serverNow())), 5);
}

TEST_F(ValidationTest, OthersAreRefusedInOneAttemptWithoutARow) {
    struct Case {
        QString id;
        QString code;
    };
    // W46 has both right codes but the wrong department. The last row shows a difference from the
    // password prompts: a blank before the ID is not trimmed here, so the account is not accepted.
    const Case cases[] = {{"W46", "pw46"}, {"CLERK", "pwc"}, {"HALF", "pwh"},
                          {"SUP8", "bad"}, {"", ""},         {" SUP8", "pw8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        ScriptedMessages messages;
        // Starts as true, so the refusal itself has to clear it.
        state::hospital().blnUserValidated = true;
        v().setRemarks("Delete Signatory");
        bool closed = false;
        show([&](rights::frmTransaction_UserValidation& w) {
            type(w, c.id, c.code, "reason");
            QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
            // Noted before show() can send its Esc, so it proves that a single refusal closes the
            // prompt.
            closed = !w.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_FALSE(state::hospital().blnUserValidated);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, "Unauthorized User on this department");
        EXPECT_EQ(messages.last().title, "Message");
    }
    EXPECT_EQ(logRows(), 0);
}

TEST_F(ValidationTest, AMissingReasonKeepsThePromptOpenAndEscNeverValidates) {
    ScriptedMessages messages;
    state::hospital().blnUserValidated = true;  // whatever it held before
    v().setRemarks("Print CF2");
    show([&](rights::frmTransaction_UserValidation& w) {
        // ID and code are valid, so the empty reason is all that holds the prompt back.
        type(w, "SUP8", "pw8", "");
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages.last().text, "Please specify the reason.");
        EXPECT_TRUE(state::hospital().blnUserValidated);  // unchanged while it waits
        QTest::keyClick(w.txtUserID(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    // Leaving with Esc clears the flag, so a caller does not act on a true from before the
    // showing.
    EXPECT_FALSE(state::hospital().blnUserValidated);
    EXPECT_EQ(logRows(), 0);

    // A reason of blanks is a reason; without IdNum the remark has two blanks before REASON.
    v().setRemarks("Delete Signatory");
    show([&](rights::frmTransaction_UserValidation& w) {
        type(w, "SUP8", "pw8", "  ");
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
    });
    EXPECT_TRUE(state::hospital().blnUserValidated);
    // The first showing wrote no row, so this is the row of the second. With no ID number its two
    // separating blanks stand together, and the two blanks after REASON: are followed by the two
    // that were typed.
    EXPECT_EQ(db().scalar("SELECT Remarks FROM Davrelon.tbMedLogs").toString(),
              "Delete Signatory  REASON:    ");
}

TEST_F(ValidationTest, KeysOfThePrompt) {
    ScriptedMessages messages;
    v().setRemarks("Update Charges");
    show([&](rights::frmTransaction_UserValidation& w) {
        QApplication::setActiveWindow(&w);
        // Typed key by key, because the apostrophe is refused as it is entered.
        QTest::keyClicks(w.txtUserID(), "SU'P8");
        EXPECT_EQ(w.txtUserID()->text(), "SUP8");  // the apostrophe is refused
        QTest::keyClick(w.txtUserID(), Qt::Key_Return);
        EXPECT_TRUE(w.txtAccessCode()->hasFocus());
        QTest::keyClicks(w.txtAccessCode(), "pw8");
        QTest::keyClicks(w.txtRemarks(), "first");
        QTest::keyClick(w.txtRemarks(), Qt::Key_Return);  // a new line, no confirmation
        QTest::keyClicks(w.txtRemarks(), "second");
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.Command1(), Qt::LeftButton);  // no action
        EXPECT_TRUE(w.isVisible());
        // Enter confirms from the access code field, whereas in the user ID it moved the focus and
        // in the reason it started a new line.
        QTest::keyClick(w.txtAccessCode(), Qt::Key_Return);
    });
    EXPECT_TRUE(state::hospital().blnUserValidated);
    EXPECT_EQ(db().scalar("SELECT Remarks FROM Davrelon.tbMedLogs").toString(),
              "Update Charges  REASON:  first\nsecond");
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ValidationTest, WhatACallerSetsAppliesToOneShowingOnly) {
    // These are set before the prompt is shown and must still hold inside the showing, so the
    // reset may not take place on opening.
    v().fraRemarks()->setTitle("Reason for Deletion.");
    v().Command1()->hide();
    v().setRemarks("Delete Payment");
    v().setIdNum("777");
    show([&](rights::frmTransaction_UserValidation& w) {
        EXPECT_EQ(w.fraRemarks()->title(), "Reason for Deletion.");
        EXPECT_TRUE(w.Command1()->isHidden());
        w.txtUserID()->setText("SUP8");
    });
    EXPECT_EQ(v().fraRemarks()->title(), "Reason of Cancellation/Return");
    // isHidden tells whether the button itself was hidden; isVisible would be false here anyway,
    // because the prompt is closed.
    EXPECT_FALSE(v().Command1()->isHidden());
    EXPECT_EQ(v().IdNum(), "");
    EXPECT_EQ(v().Remarks(), "");
    EXPECT_TRUE(v().txtUserID()->text().isEmpty());
}

TEST_F(ValidationTest, AnAuditRowThatCannotBeWrittenValidatesNothing) {
    ScriptedMessages messages;
    // The account table is left intact, so the supervisor is accepted and the failure comes from
    // writing the log row.
    db().execute("DROP TABLE Davrelon.tbMedLogs");
    state::hospital().blnUserValidated = true;
    v().setRemarks("Save CF2");
    show([&](rights::frmTransaction_UserValidation& w) {
        type(w, "SUP8", "pw8", "reason");
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        // Unlike a refused supervisor, a failed write leaves the prompt open, but the flag is
        // already false, so no validation stands without its audit row.
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(state::hospital().blnUserValidated);
    });
    EXPECT_FALSE(state::hospital().blnUserValidated);
    // One message in all: the Esc sent by show() afterwards closes the prompt without another.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("ERROR : "));
}

}  // namespace
