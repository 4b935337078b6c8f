#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include "StrictServices.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVAN"));
    QApplication::setApplicationName(QStringLiteral("DAVRELON-test"));
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::installStrictServices();
    return RUN_ALL_TESTS();
}
