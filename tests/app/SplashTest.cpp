#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/Globals.h"
#include "app/frmSplash.h"
#include "ui/Instances.h"

namespace {

class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override { app::resetGlobals(); }
    void TearDown() override {
        ui::Instances::unloadAll();
        app::setProgramFolder(QString());
        app::resetGlobals();
    }
};

TEST_F(SplashTest, StartUpFaceShowsTheBarFrom0To12AndHidesExit) {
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
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_TRUE(splash.isVisible());
    splash.close();
    EXPECT_TRUE(splash.isVisible());
}

TEST_F(SplashTest, ExitOfTheStartUpFaceEndsTheProgram) {
    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    splash.show();
    splash.cmdExit()->show();
    QTest::mouseClick(splash.cmdExit(), Qt::LeftButton);
    EXPECT_TRUE(app::globals().programEnded);
    EXPECT_FALSE(ui::Instances::isLoaded<app::frmSplash>());
}

TEST_F(SplashTest, SiteLogoOnlyAtZantoqAndOnlyWhenTheFileReads) {
    QTemporaryDir folder;
    app::setProgramFolder(folder.path());
    QImage logo(275, 170, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(folder.filePath("STARTLOGO.JPG"), "JPG"));

    struct Case {
        QString site;
        bool logoFile;
        bool expectLogo;
    };
    const Case cases[] = {{"ZANTOQ", true, true}, {"ZOPH", true, false}, {"ZANTOQ", false, false}};
    for (const Case& c : cases) {
        if (!c.logoFile) {
            QFile::remove(folder.filePath("STARTLOGO.JPG"));
        }
        app::globals().strSiteCode = c.site;
        app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
        splash.setFormType("StandBy");
        splash.show();
        const QColor centre = splash.background().toImage().pixelColor(137, 85);
        EXPECT_EQ(centre.red() > 200 && centre.green() < 60, c.expectLogo) << c.site.toStdString();
        ui::Instances::unload<app::frmSplash>();
    }
}

}  // namespace
