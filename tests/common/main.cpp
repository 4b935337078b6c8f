#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "StrictServices.h"
#include "TestPaths.h"

int main(int argc, char* argv[]) {
    testing_support::setTestEnvironment();
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVAN"));
    QApplication::setApplicationName(QStringLiteral("DAVRELON-test"));
    // Each test program keeps the program's settings in a folder of its own: a test that
    // changes a setting (the cipher key, the database location) cannot reach a test running
    // beside it, nor anybody else's runs.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::installStrictServices();
    return RUN_ALL_TESTS();
}
