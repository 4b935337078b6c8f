/*
 * Checks the tables of menu IDs against the real windows. Each row's item is looked up by name in
 * the window it belongs to, and the caption and the menu it hangs in are compared with the row;
 * rows for plain buttons are compared by caption. A further test looks up the items named by the
 * show and disable rules, and the last one checks, from the tables alone, how they share out the
 * ID numbers.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <set>

#include "RightsFixture.h"
#include "data/MenuIds.h"
#include "main/frmDavrelon.h"
#include "reports/frmReportList.h"

namespace {

using rights::MenuIdItem;
using rights::MenuWindow;

class MenuIdsTest : public testing_support::RightsTest {};

// The menu that holds an action: its parent QMenu's name, "" for the menu bar.
QString holder(const QAction* a, const QMenuBar* bar) {
    // Qt lists here the widgets an action was added to, so the first menu or bar found decides the
    // answer.
    for (QObject* w : a->associatedObjects()) {
        if (w == bar) {
            return QString();
        }
        if (auto* m = qobject_cast<QMenu*>(w)) {
            return m->objectName();
        }
    }
    // Differs from the empty string for the menu bar, so an action that hangs nowhere is not
    // mistaken for a top-level entry.
    return QStringLiteral("?");
}

TEST_F(MenuIdsTest, EveryMainWindowIdReachesItsItemWithItsCaptionAndMenu) {
    mainwin::frmDavrelon& w = mainWindow();
    for (const MenuIdItem& m : rights::mainWindowIds()) {
        SCOPED_TRACE(testing::Message() << m.id << " " << m.item);
        // These rows name a button on the form, not a menu entry, so there is no holding menu to
        // compare.
        if (QLatin1String(m.under) == QLatin1String("window")) {
            auto* box = w.findChild<QAbstractButton*>(QLatin1String(m.item));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromLatin1(m.caption));
            continue;
        }
        QAction* a = w.menuItem(QLatin1String(m.item));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromLatin1(m.caption));
        EXPECT_EQ(holder(a, w.menuBar()), QString::fromLatin1(m.under));
    }
}

TEST_F(MenuIdsTest, EveryReportListIdReachesItsItemWithItsCaptionAndMenu) {
    reports::frmReportList& w = reportList();
    for (const MenuIdItem& m : rights::reportListIds()) {
        SCOPED_TRACE(testing::Message() << m.id << " " << m.item);
        QAction* a = w.menuItem(QLatin1String(m.item));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromLatin1(m.caption));
        // The parent is checked by two routes, the window's own record and Qt's association, and
        // both must agree with the table.
        EXPECT_EQ(w.parentOf(QLatin1String(m.item)), QString::fromLatin1(m.under));
        EXPECT_EQ(holder(a, w.menuBar()), QString::fromLatin1(m.under));
    }
}

TEST_F(MenuIdsTest, OtherNamedItemsExist) {
    mainwin::frmDavrelon& w = mainWindow();
    for (const char* name : rights::alwaysDisabledItems()) {
        EXPECT_NE(w.menuItem(QLatin1String(name)), nullptr) << name;
    }
    for (const rights::ShowAlso& a : rights::showAlso()) {
        EXPECT_NE(w.menuItem(QLatin1String(a.item)), nullptr) << a.item;
    }
    for (const rights::ShowGuard& g : rights::showGuards()) {
        // A guard carries an ID but no window, so the window is chosen here; a new guard for
        // another main window item must be added to this condition.
        const MenuWindow win = g.id == 147 ? MenuWindow::Main : MenuWindow::ReportList;
        for (const char* name : {g.first, g.second}) {
            if (name != nullptr) {
                EXPECT_NE(item(win, QLatin1String(name)), nullptr) << g.id;
            }
        }
    }
}

// IDs 1 to 210, 212 to 222, 224, 225 and 250 to 277 are used; each belongs to one window or
// to the flags; 211, 223 and 226 to 249 are used nowhere.
TEST_F(MenuIdsTest, TheIdSpaceIsCoveredOnceWithoutGaps) {
    std::set<int> mainIds;
    std::set<int> reportIds;
    std::set<int> flagIds;
    for (const MenuIdItem& m : rights::mainWindowIds()) {
        mainIds.insert(m.id);
    }
    for (const MenuIdItem& m : rights::reportListIds()) {
        reportIds.insert(m.id);
    }
    for (const rights::FlagOnlyId& f : rights::flagOnlyIds()) {
        flagIds.insert(f.id);
    }
    std::set<int> used;
    for (int id = 1; id <= 277; ++id) {
        const bool unused = id == 211 || id == 223 || (id >= 226 && id <= 249);
        // Each count is 0 or 1, so the sum is the number of tables that hold the ID: 2 would mean
        // two tables claim it, and 211 must give 0.
        const int owners =
            static_cast<int>(mainIds.count(id) + reportIds.count(id) + flagIds.count(id));
        EXPECT_EQ(owners, unused ? 0 : 1) << id;
    }
    // A std::set is sorted, so its first and last elements are the lowest and highest report list
    // IDs.
    EXPECT_EQ(*reportIds.begin(), 38);
    EXPECT_EQ(*reportIds.rbegin(), 258);
}

}  // namespace
