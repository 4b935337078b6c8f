#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "StrictServices.h"
#include "TestPaths.h"

int main(int argc, char* argv[]) {
    testing_support::setTestEnvironment();
    // Each test program has a home folder of its own for the user's settings, documents and
    // data: a test that changes a setting (the cipher key, the database location) cannot reach
    // a test running beside it, nor anybody else's runs.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/davrelon-test-home.XXXXXX"));
    if (home.isValid()) {
        qputenv("HOME", home.path().toLocal8Bit());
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
