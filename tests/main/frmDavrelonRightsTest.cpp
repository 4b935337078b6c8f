/*
 * Checks who may open the user settings and that the reports command opens its list. Accounts go
 * into the test database with encrypted passwords, then a menu command runs on the main window
 * while scripted dialogs and messages stand in for the user. With site code DAQ the way in is a
 * password dialog; without it the logged-in session's account decides. Expected dialogs are queued
 * before the command, because they are answered while it runs.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "Scripted.h"
#include "data/Db.h"
#include "data/modEncryption.h"
#include "main/frmDavrelon.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Hospital.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

class UserSettingAccessTest : public testing_support::MainWindowTest {
  protected:
    void addAccount(const QString& id, const QString& password, const QString& dept,
                    const QString& right1) {
        // Right_Code2 is the same for each account, so only the department and right1 can make the
        // outcomes differ.
        db().execute(
            "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID, "
            "Right_Code1, Right_Code2, FirstName, LastName) "
            "VALUES (?, ?, ?, ?, 'S', 'Ana', 'Reyes')",
            {id, modEncryption::EncryptString("E", modEncryption::CipherKey(), password), dept,
             right1});
    }
    void loginAs(const QString& id) {
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), id);
        outside::components().objUserSession = session;
    }
    ScriptedMessages messages_;
    ScriptedDialogs dialogs_;
};

int closeEditor(QDialog& d) {
    d.reject();
    return d.result();
}

TEST_F(UserSettingAccessTest, PasswordSitesOpenTheEditorOnlyAfterAnAcceptedPassword) {
    addAccount("CASH1", "secret", "46", "A");
    state::hospital().strSiteCode = "DAQ";
    dialogs_.expect("frmPassword", [](QDialog& d) {
        child<QLineEdit>(d, "txtUserID")->setText("CASH1");
        child<QLineEdit>(d, "txtPassword")->setText("secret");
        QTest::mouseClick(child<QPushButton>(d, "cmdEnter"), Qt::LeftButton);
        return d.result();
    });
    dialogs_.expect("frmUserSetting", closeEditor);
    window().runCommand("mnuUserSetting");
    EXPECT_EQ(messages_.count(), 0);

    // Leaving the password dialog must end in a refusal; no editor is queued for this second run.
    dialogs_.expect("frmPassword", [](QDialog& d) {
        d.reject();
        return d.result();
    });
    window().runCommand("mnuUserSetting");
    EXPECT_EQ(messages_.last().text, "Access Denied");
    EXPECT_EQ(messages_.last().title, "Message");
    // The mask 0x70 keeps the icon bits of the message style and drops the button bits.
    EXPECT_EQ(messages_.last().style & 0x70, int(ui::vbInformation));
}

TEST_F(UserSettingAccessTest, OtherSitesAskTheSessionForTheAccountAndItsRight) {
    addAccount("SUP1", "x", "00", "A");
    addAccount("CLK2", "x", "00", "");
    addAccount("OTHER", "x", "46", "A");
    struct Case {
        QString user;
        bool opens;
    };
    // Department 00 and right A are needed together: CLK2 lacks the right, OTHER has it in
    // department 46, and EMP1 gets no account here.
    for (const Case& c :
         {Case{"SUP1", true}, Case{"CLK2", false}, Case{"OTHER", false}, Case{"EMP1", false}}) {
        loginAs(c.user);
        messages_.clear();
        if (c.opens) {
            dialogs_.expect("frmUserSetting", closeEditor);
        }
        window().runCommand("mnuUserSetting");
        EXPECT_EQ(messages_.count(), c.opens ? 0 : 1) << c.user.toStdString();
        if (!c.opens) {
            EXPECT_EQ(messages_.last().text, "Access Denied!");
            EXPECT_EQ(messages_.last().style & 0x70, int(ui::vbExclamation));
        }
    }
}

TEST_F(UserSettingAccessTest, ReportsAndLogbooksOpensTheReportList) {
    dialogs_.expect("frmReportList", closeEditor);
    window().runCommand("mnuReportAndLogBooks");
    EXPECT_EQ(dialogs_.executed(), QStringList{"frmReportList"});
}

}  // namespace
