#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DemoStart.h"
#include "LoginWindow.h"
#include "Scripted.h"
#include "TestDb.h"
#include "app/Startup.h"
#include "app/frmSplash.h"
#include "data/Db.h"
#include "main/frmDavrelon.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "server/DemoData.h"
#include "state/Globals.h"
#include "ui/Instances.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using testing_support::TestDb;

namespace {

// The whole start-up on the demo hospital, logging in through the real login window.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override { demo_ = std::make_unique<testing_support::DemoStart>(tdb_, 12); }
    void TearDown() override { demo_.reset(); }
    void login(const QString& user, const QString& password) {
        testing_support::expectLogin(dialogs_, user, password);
    }

    TestDb tdb_;
    std::unique_ptr<testing_support::DemoStart> demo_;
    ScriptedMessages messages_;
    ScriptedDialogs dialogs_;
};

TEST_F(StartupTest, ALoginLeadsToTheMainWindowWithTheSharedStateLoaded) {
    login("1001", "clerk");
    EXPECT_EQ(modTemp::Main(), modTemp::StartResult::Started);
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>());
    auto* main = ui::Instances::existing<mainwin::frmDavrelon>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    const state::Globals& g = state::globals();
    EXPECT_EQ(g.strSiteCode, "DEMO");
    EXPECT_EQ(g.datACRFormsImplementationDate.date(), QDate(2013, 9, 1));
    EXPECT_TRUE(g.blnUserValidated);
    EXPECT_EQ(g.strSiteReportsPath, demo_->folder().path() + "/REPORTS/DEMO");
    EXPECT_EQ(outside::components().objUserSession->SQLConnection().CommandTimeout(), 120);
    EXPECT_FALSE(g.programEnded);
    EXPECT_EQ(messages_.count(), 0);
}

TEST_F(StartupTest, CancellingTheLoginEndsWithoutAWindowOrAMessage) {
    dialogs_.expect("frmLogin", [](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        return d.result();
    });
    // Not a failure: the user chose not to log in.
    EXPECT_EQ(modTemp::Main(), modTemp::StartResult::LoginNotCompleted);
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>());
    EXPECT_FALSE(ui::Instances::isLoaded<mainwin::frmDavrelon>());
    EXPECT_EQ(messages_.count(), 0);
}

TEST_F(StartupTest, AComponentThatCannotConnectLeavesTheSplashWithExit) {
    // A missing table of the schema is made by the start-up upgrade; a view in its place that
    // cannot be read is left to the component's check.
    tdb_.db().execute("DROP TABLE Davrelon.tbMedRVS");
    tdb_.db().execute("CREATE VIEW Davrelon.tbMedRVS AS SELECT * FROM Davrelon.tbMedRVSGone");
    login("1001", "clerk");
    EXPECT_EQ(modTemp::Main(), modTemp::StartResult::ComponentsNotConnected);
    auto* splash = ui::Instances::existing<app::frmSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->cmdExit()->isVisible());
    EXPECT_EQ(splash->pb()->value(), 11);
    EXPECT_FALSE(ui::Instances::isLoaded<mainwin::frmDavrelon>());
    // Nothing of the shared state is loaded: the site folder is the reports folder alone.
    EXPECT_EQ(state::globals().strSiteReportsPath, demo_->folder().path() + "/REPORTS/");
}

TEST_F(StartupTest, ASettingWithoutValueStopsWithAMessageNamingIt) {
    tdb_.db().execute("UPDATE Davrelon.tbMedHospital SET isAllowSlashing = NULL");
    login("1001", "clerk");
    EXPECT_EQ(modTemp::Main(), modTemp::StartResult::Failed);
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_TRUE(messages_.last().text.startsWith("The program cannot start."));
    EXPECT_TRUE(messages_.last().text.contains("isAllowSlashing"));
    EXPECT_TRUE(state::globals().programEnded);
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>());
    EXPECT_FALSE(ui::Instances::isLoaded<mainwin::frmDavrelon>());
}

// No database behind DAVRELON_DB: the session says so and start-up ends as a failure, with no
// splash and no main window.
TEST_F(StartupTest, ADatabaseThatCannotBeReachedIsAFailedStart) {
    qputenv("DAVRELON_DB", "postgresql://nobody@/nodb?host=/nonexistent-socket-dir");
    EXPECT_EQ(modTemp::Main(), modTemp::StartResult::Failed);
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_TRUE(messages_.last().text.startsWith("Unable to connect to the database."));
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>());
    EXPECT_FALSE(ui::Instances::isLoaded<mainwin::frmDavrelon>());
}

// A hospital file gone from the database folder: the start names it and what to do, then ends;
// no empty file is made in its place and no splash is left waiting.
TEST_F(StartupTest, AMissingDatabaseFileIsNamedAndTheProgramEnds) {
    const QString file = QDir(tdb_.location()).filePath("Davrelon.db");
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(modTemp::Main(), modTemp::StartResult::Failed);
    ASSERT_EQ(messages_.count(), 1);
    const QString text = messages_.last().text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(file) + " is missing"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("backup")) << text.toStdString();
    EXPECT_TRUE(text.contains("davrelon-db create")) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>());
    EXPECT_FALSE(ui::Instances::isLoaded<mainwin::frmDavrelon>());
}

// The exit status tells scripts and launchers whether the program started.
TEST(StartupExitStatus, OnlyAFailedStartEndsWithTheFailureStatus) {
    using modTemp::StartResult;
    struct Case {
        StartResult result;
        int loopStatus;
        int status;
    };
    const Case cases[] = {
        {StartResult::Started, 0, 0},
        {StartResult::Started, 3, 3},
        {StartResult::LoginNotCompleted, 0, 0},
        {StartResult::ComponentsNotConnected, 0, modTemp::kStartupFailedStatus},
        {StartResult::Failed, 0, modTemp::kStartupFailedStatus},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modTemp::exitStatus(c.result, c.loopStatus), c.status)
            << static_cast<int>(c.result) << " " << c.loopStatus;
    }
    EXPECT_NE(modTemp::kStartupFailedStatus, 0);
}

}  // namespace
