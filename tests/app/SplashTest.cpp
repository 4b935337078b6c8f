/*
 * Tests the two faces of the splash window: the start-up face with its progress bar, and the lock
 * face, chosen with "StandBy", whose button leads to a new login. The simple tests look at widgets
 * only. The unlock tests run the login dialog with scripted input against a test database, which
 * the program finds through the DAVRELON_DB environment variable, and then check the session and
 * rights that result.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <QAction>
#include <QLineEdit>
#include "app/frmSplash.h"
#include "state/Globals.h"

#include "Scripted.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/modEncryption.h"
#include "main/frmDavrelon.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "rights/UserSetting.h"
#include "ui/Instances.h"

namespace {

class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override { state::resetGlobals(); }
    void TearDown() override {
        ui::Instances::unloadAll();
        // The logo test points the program folder at a temporary directory that is already deleted
        // by now, so the setting must not reach the next test.
        state::setProgramFolder(QString());
        state::resetGlobals();
    }
};

TEST_F(SplashTest, StartUpFaceShowsTheBarFrom0To12AndHidesExit) {
    // No form type is set here, so this is the face a new splash has by default.
    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    splash.show();
    EXPECT_EQ(splash.pb()->minimum(), 0);
    EXPECT_EQ(splash.pb()->maximum(), 12);
    EXPECT_EQ(splash.pb()->value(), 0);
    EXPECT_TRUE(splash.pb()->isVisible());
    EXPECT_EQ(splash.lblLoad()->text(), "               Loading...");
    EXPECT_FALSE(splash.cmdExit()->isVisible());
    EXPECT_EQ(splash.cmdExit()->text(), "EXIT");
}

TEST_F(SplashTest, LockFaceShowsOnlyUnlock) {
    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    splash.setFormType("StandBy");
    splash.show();
    EXPECT_FALSE(splash.pb()->isVisible());
    EXPECT_FALSE(splash.lblLoad()->isVisible());
    EXPECT_TRUE(splash.cmdExit()->isVisible());
    EXPECT_EQ(splash.cmdExit()->text(), "UNLOCK");
}

TEST_F(SplashTest, EscapeAndCloseDoNotGetPastTheLockScreen) {
    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    splash.setFormType("StandBy");
    splash.show();
    // By default Escape rejects a QDialog and hides it, and close() does the same through a close
    // event; the lock face has to withstand both.
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_TRUE(splash.isVisible());
    splash.close();
    EXPECT_TRUE(splash.isVisible());
}

TEST_F(SplashTest, ExitOfTheStartUpFaceEndsTheProgram) {
    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    splash.show();
    // The start-up face hides this button, so the test shows it before clicking.
    splash.cmdExit()->show();
    QTest::mouseClick(splash.cmdExit(), Qt::LeftButton);
    // The click unloads the splash, so from here on the reference must not be used; the checks ask
    // the globals and ui::Instances instead.
    EXPECT_TRUE(state::globals().programEnded);
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>());
}

TEST_F(SplashTest, SiteLogoOnlyAtZantoqAndOnlyWhenTheFileReads) {
    QTemporaryDir folder;
    state::setProgramFolder(folder.path());
    // One solid colour makes the logo easy to recognise in the background. The pixel read below,
    // (137, 85), is the middle of 275 by 170.
    QImage logo(275, 170, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(folder.filePath("STARTLOGO.JPG"), "JPG"));

    struct Case {
        QString site;
        bool logoFile;
        bool expectLogo;
    };
    // The order matters: the third case deletes the logo file and nothing writes it again, so the
    // cases that need the file come first.
    const Case cases[] = {{"ZANTOQ", true, true}, {"ZOPH", true, false}, {"ZANTOQ", false, false}};
    for (const Case& c : cases) {
        if (!c.logoFile) {
            QFile::remove(folder.filePath("STARTLOGO.JPG"));
        }
        state::globals().strSiteCode = c.site;
        app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
        splash.setFormType("StandBy");
        splash.show();
        const QColor centre = splash.background().toImage().pixelColor(137, 85);
        // JPEG is lossy, so the test accepts a range of reds instead of the exact colour.
        EXPECT_EQ(centre.red() > 200 && centre.green() < 60, c.expectLogo) << c.site.toStdString();
        // Makes the next round build a new splash, which then meets the new site code and the
        // changed folder.
        ui::Instances::unload<app::frmSplash>();
    }
}

// Unlocking as another user (the main window's "&Lock") replaces the rights of the user who
// locked with those of the new user: menu items, right flags and the main window's options.
TEST_F(SplashTest, UnlockAppliesTheRightsOfTheNewUser) {
    testing_support::TestDb tdb;
    data::Db& db = tdb.db();
    for (const char* id : {"CLERK1", "CLERK2"}) {
        db.execute(
            "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID, LastName) "
            "VALUES (?, ?, '8', ?)",
            {id, modEncryption::EncryptString("E", modEncryption::CipherKey(), "pass"), id});
        db.execute("INSERT INTO Password.tbPasswordMaster (EmployeeID, Initial) VALUES (?, ?)",
                   {id, id});
    }
    // CLERK1 reaches "&Lock" (under Options, 123).
    db.execute(
        "INSERT INTO Davrelon.tbMedMenu (MenuID, Status) VALUES ('1', 1), ('4', 1), ('123', 1)");
    // The clerks have no item in common: CLERK1 gets 1, 273 and 123, CLERK2 only 4. Any right left
    // over from the first user therefore shows up in the checks at the end.
    db.execute(
        "INSERT INTO Davrelon.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES "
        "('CLERK1', '1', 1), ('CLERK1', '273', 1), ('CLERK1', '123', 1), ('CLERK2', '4', 1)");
    auto first = std::make_shared<outside::UserSession>();
    first->connectForTest(tdb.shared(), "CLERK1");
    outside::components().objUserSession = first;
    // The session must be in place first, since the rights are those of its user; the main window
    // is created after them.
    rights::applyMenuRights();
    auto& main = ui::Instances::get<mainwin::frmDavrelon>();
    main.chkHemo()->setEnabled(state::globals().blnAllowTagHemo);
    // The starting state has to be proved. If these were disabled from the outset, the checks
    // after the unlock would pass without anything having changed.
    ASSERT_TRUE(main.menuItem("mnuDataEntry")->isEnabled());
    ASSERT_TRUE(main.chkHemo()->isEnabled());

    // Points the login at the database filled above. It is set only around the trigger so that it
    // does not leak into other tests.
    qputenv("DAVRELON_DB", tdb.location().toUtf8());
    testing_support::ScriptedDialogs dialogs;
    // The click on UNLOCK opens the login while this handler is still running, so the second
    // script is used inside the first.
    dialogs.expect("frmSplash", [](QDialog& d) {
        QTest::mouseClick(static_cast<app::frmSplash&>(d).cmdExit(), Qt::LeftButton);
        return d.result();
    });
    dialogs.expect("frmLogin", [](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>("txtUserID"), "CLERK2");
        QTest::keyClicks(d.findChild<QLineEdit*>("txtPassword"), "pass");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return d.result();
    });
    // Returns only after lock, unlock and login are over, so the checks can follow directly.
    main.menuItem("mnuLock")->trigger();
    qunsetenv("DAVRELON_DB");
    EXPECT_EQ(dialogs.executed(), QStringList({"frmSplash", "frmLogin"}));

    ASSERT_EQ(outside::components().objUserSession->EmployeeCode(), "CLERK2");
    const state::Globals& g = state::globals();
    EXPECT_FALSE(g.blnRightDataEntry);
    EXPECT_TRUE(g.blnRightAutomaticComputation);
    EXPECT_FALSE(g.blnAllowTagHemo);
    // The flags and the widgets are checked separately, because a flag can be right while the open
    // main window still shows the old user's rights.
    EXPECT_FALSE(main.menuItem("mnuDataEntry")->isEnabled());
    EXPECT_TRUE(main.menuItem("mnuAutomaticComputation")->isEnabled());
    EXPECT_FALSE(main.chkHemo()->isEnabled());
    // TearDown would come too late: tdb is local and is destroyed when this body ends, so the
    // windows go first.
    ui::Instances::unloadAll();
}

// A refused or cancelled login keeps the screen locked; UNLOCK can be pressed again, and a good
// login unlocks with the connection set up as start-up sets it.
TEST_F(SplashTest, LockFaceUnlocksOnlyWithAGoodLogin) {
    testing_support::TestDb tdb;
    tdb.db().execute(
        "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID, LastName) "
        "VALUES ('CLERK1', ?, '8', 'Cruz')",
        {modEncryption::EncryptString("E", modEncryption::CipherKey(), "pass")});
    qputenv("DAVRELON_DB", tdb.location().toUtf8());
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;
    auto typeAndOk = [](const char* password) {
        // Captures only the pointer, so the argument must outlive the handler; the string literals
        // passed below do.
        return [password](QDialog& d) {
            d.findChild<QLineEdit*>("txtUserID")->setText("CLERK1");
            d.findChild<QLineEdit*>("txtPassword")->setText(password);
            d.findChild<QPushButton*>("cmdOK")->click();
            // A refused login leaves the dialog open, and it has to be cancelled for the script to
            // end. After a good login it is already closed and this is skipped.
            if (d.isVisible()) {
                d.findChild<QPushButton*>("cmdCancel")->click();
            }
            return d.result();
        };
    };
    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    splash.setFormType("StandBy");
    splash.show();

    dialogs.expect("frmLogin", typeAndOk("wrong"));
    // Calls the button's handler directly; it returns once the scripted login has ended, so the
    // result can be checked at once.
    splash.cmdExit_Click();
    EXPECT_EQ(messages.last().text, "Invalid User ID or Password!");
    EXPECT_TRUE(ui::Instances::isLoaded<app::frmSplash>());
    EXPECT_TRUE(splash.isVisible());
    // A failed login still leaves a session object behind, only not connected. The assertion
    // protects the dereference in the next check.
    ASSERT_TRUE(outside::components().objUserSession);
    EXPECT_FALSE(outside::components().objUserSession->Connected());

    // Presses the button of the same splash again, which works only because the failed attempt
    // left it loaded. After this second press the reference is no longer valid.
    dialogs.expect("frmLogin", typeAndOk("pass"));
    splash.cmdExit_Click();
    qunsetenv("DAVRELON_DB");
    const outside::UserSession& session = *outside::components().objUserSession;
    ASSERT_TRUE(session.Connected());
    EXPECT_EQ(session.SQLConnection().DefaultDatabase(), "DAVRELON");
    EXPECT_EQ(session.SQLConnection().CommandTimeout(), 120);
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>());
}

}  // namespace
