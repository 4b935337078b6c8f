#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include "StrictServices.h"
#include "TestPaths.h"

int main(int argc, char* argv[]) {
    testing_support::setTestEnvironment();
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVAN"));
    QApplication::setApplicationName(QStringLiteral("DAVRELON-test"));
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::installStrictServices();
    return RUN_ALL_TESTS();
}
