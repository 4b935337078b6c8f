// No window reaches into another: a picker or a child window hands its picks back as values (a
// signal, a returned value) and a viewer takes what it needs as opening arguments. Only the
// window kit walks the program's open windows or looks a window's controls up from outside.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "SourceScan.h"

namespace {

// A walk over the program's open windows.
QRegularExpression openWindowsWalk() {
    return QRegularExpression(QStringLiteral(R"re(\b(topLevelWidgets|allWidgets)\s*\()re"));
}

// A control looked up on an object named before the call (`other->findChild<...>`), with that
// object's name; a window's own look-up (`findChild<...>` alone) is not one.
QRegularExpression controlLookUpOnAnother() {
    return QRegularExpression(
        QStringLiteral(R"re(\b(\w+)\s*(?:->|\.)\s*(?:template\s+)?findChild(?:ren)?\s*<)re"));
}

TEST(WindowReachGuard, ThePatternsFindAWalkAndALookUpOnAnotherObject) {
    struct Case {
        const char* line;
        bool walk;
        const char* receiver;  // nullptr: no look-up on another object
    };
    const Case cases[] = {
        {"for (QWidget* w : QApplication::topLevelWidgets()) {", true, nullptr},
        {"const auto all = qApp->allWidgets();", true, nullptr},
        {"window->findChild<QLineEdit*>(QStringLiteral(\"txtAdmNum\"))->setText(id);", false,
         "window"},
        {"if (auto* c = w->findChild<QCheckBox*>(QLatin1String(box))) {", false, "w"},
        {"const auto* list = host.findChild<ui::FlexGrid*>(name);", false, "host"},
        {"return window_->template findChild<QPushButton*>(name);", false, "window_"},
        {"for (QAction* a : w.widget->findChildren<QAction*>()) {", false, "widget"},
        {"auto* zip = findChild<QPushButton*>(QStringLiteral(\"cmdFindZip\"));", false, nullptr},
        {"for (QLabel* label : findChildren<QLabel*>()) {", false, nullptr},
        {"// the window's own controls by their names", false, nullptr},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(openWindowsWalk().match(line).hasMatch(), c.walk) << c.line;
        const QRegularExpressionMatch m = controlLookUpOnAnother().match(line);
        EXPECT_EQ(m.hasMatch(), c.receiver != nullptr) << c.line;
        if (c.receiver != nullptr) {
            EXPECT_EQ(m.captured(1), QLatin1String(c.receiver)) << c.line;
        }
    }
}

TEST(WindowReachGuard, OnlyTheWindowKitWalksTheOpenWindows) {
    // The program's start looks whether any window is shown, by no name.
    const QStringList allowed{"src/app/main.cpp"};
    QStringList walks;
    int kitWalks = 0;
    for (const testing_support::Found& f : testing_support::scan(
             QStringLiteral("src"), testing_support::codeFiles(), openWindowsWalk())) {
        if (f.file.startsWith(QLatin1String("src/ui/"))) {
            ++kitWalks;
        } else if (!allowed.contains(f.file)) {
            walks << testing_support::where(f);
        }
    }
    EXPECT_TRUE(walks.isEmpty()) << walks.join(QLatin1Char('\n')).toStdString();
    // The scan reads the tree: the kit finds the main window among the open windows.
    EXPECT_GE(kitWalks, 1);
}

TEST(WindowReachGuard, NoWindowLooksUpAnotherWindowsControls) {
    // Look-ups on an object other than `this` that stay inside one window or control: the file
    // and the object's name.
    const std::vector<std::pair<QString, QString>> own{
        // The computation windows' slashing targets, each in its window's own file.
        {"src/computing/CaseRateWindow.cpp", "window_"},
        {"src/computing/frmMedComputation_commands.cpp", "window_"},
        // A grid's own scroll bars and headers.
        {"src/computing/InsurerCellCovers.cpp", "grid"},
        // The doctors' panel's own pop-up menu.
        {"src/computing/DoctorFeePanel.cpp", "menu_"},
        // The layouts of the window that lays itself out.
        {"src/transmittal/TransmittalGrid.cpp", "window"},
        // A report dialog's own date picker and design area.
        {"src/reports/frmReportByMonth.cpp", "dialog"},
        {"src/reports/ReportDialog.cpp", "window_"},
    };
    QStringList lookUps;
    int kitLookUps = 0;
    for (const testing_support::Found& f : testing_support::scan(
             QStringLiteral("src"), testing_support::codeFiles(), controlLookUpOnAnother())) {
        if (f.file.startsWith(QLatin1String("src/ui/"))) {
            ++kitLookUps;
            continue;
        }
        const std::pair<QString, QString> at{f.file, f.captures.value(0)};
        if (std::find(own.begin(), own.end(), at) == own.end()) {
            lookUps << testing_support::where(f);
        }
    }
    EXPECT_TRUE(lookUps.isEmpty()) << lookUps.join(QLatin1Char('\n')).toStdString();
    // The scan reads the tree: the menu rights find a menu window's items through the kit.
    EXPECT_GE(kitLookUps, 1);
}

}  // namespace
