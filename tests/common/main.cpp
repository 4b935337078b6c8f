#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "StrictServices.h"
#include "TestPaths.h"

namespace {
// The home folder of this test program, which the test programs it starts inherit.
const char* const testHomeVariable = "DAVRELON_TEST_HOME";
}  // namespace

int main(int argc, char* argv[]) {
    testing_support::setTestEnvironment();
    // Each test program has a home folder of its own for the user's settings, documents and
    // data: a test that changes a setting (the cipher key, the database location) cannot reach
    // a test running beside it, nor anybody else's runs. A test program that a test starts again
    // (a crash, a second workstation) makes its home inside its parent's: a child that ends
    // itself (_exit, abort) or is killed removes nothing, and its parent removes the child's
    // home with its own.
    const QString parentHome = qEnvironmentVariable(testHomeVariable);
    const QString homeBase =
        !parentHome.isEmpty() && QFileInfo(parentHome).isDir() ? parentHome : QDir::tempPath();
    QTemporaryDir home(homeBase + QStringLiteral("/davrelon-test-home.XXXXXX"));
    if (home.isValid()) {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv(testHomeVariable, home.path().toLocal8Bit());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            qunsetenv(name);
        }
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVAN"));
    QApplication::setApplicationName(QStringLiteral("DAVRELON-test"));
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::installStrictServices();
    return RUN_ALL_TESTS();
}
