/*
 * Drives the rights editor through its own controls, by key presses and mouse clicks, and checks
 * the grids, the stored rows and the main window's menus. SetUp adds accounts, menu items and
 * three rights of employee 1001. A test passes open a function that plays the user: it chooses an
 * employee, which fills the seven grids, changes ticks, and ends with Save or Close. Rows are read
 * back after the dialog has returned, and scripted messages stand in for message boxes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "RightsFixture.h"
#include "Scripted.h"
#include "data/Db.h"
#include "main/frmDavrelon.h"
#include "rights/UserSetting.h"
#include "rights/frmUserSetting.h"
#include "state/RightFlags.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

namespace {

using rights::frmUserSetting;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using ui::FlexGrid;

// Positions of inner tabs, used both for tabMenu and for rightsGrid. They follow the menu groups:
// 0 is the empty group, 2 is group B and 6 is group F.
constexpr int kMenu = 0;
constexpr int kReports = 2;
constexpr int kLogbooks = 4;
constexpr int kSpecialButtons = 5;
constexpr int kSpecialAccess = 6;

class UserSettingEditorTest : public testing_support::RightsTest {
  protected:
    void SetUp() override {
        // Must come first: it opens the database that the inserts below write to.
        RightsTest::SetUp();
        // ID, department, last, first name.
        account("1000", "00", "Garcia", "Ana");
        // The names are not added in alphabetical order, so the sorted list in the editor cannot
        // come from the order of insertion.
        account("1001", "8", "Santos", "Maria");
        account("1002", "8", "Abad", "Jose");
        account("1003", "8", "Abalos", "Rita");
        account("4600", "46", "Villanueva", "Ramon");  // another department
        account("9000", "8", QString(), "Nobody");     // no last name
        // ID, group, type: one to three items per inner tab.
        const QList<std::tuple<int, QString, QString>> menu{
            {129, "", "1"},  {1, "", "1"},    {4, "", "1"},    {38, "A", "2"},
            {49, "B", "2"},  {52, "B", "2"},  {130, "C", "2"}, {137, "D", "2"},
            {138, "D", "2"}, {267, "E", "2"}, {268, "E", "2"}, {254, "F", "2"}};
        for (const auto& [id, group, type] : menu) {
            db().execute(
                "INSERT INTO Davrelon.tbMedMenu (MenuID, Status, MenuDescription, "
                "MenuGroup, MenuType) VALUES (?, 1, ?, ?, ?)",
                {QString::number(id), QStringLiteral("Item %1").arg(id), group, type});
        }
        // One granted right, one stored as withheld, and one in another grid. The remaining items
        // have no row for 1001, which the editor has to show as 0.
        right("1001", "1", 1);
        right("1001", "4", 0);
        right("1001", "49", 1);
    }
    void account(const QString& id, const QString& dept, const QString& last,
                 const QString& first) {
        // A null QString is bound as NULL, so account 9000 has no last name at all rather than an
        // empty one.
        db().execute(
            "INSERT INTO Password.tbPasswordMain (EmployeeID, DepartmentID, LastName, "
            "FirstName) VALUES (?, ?, ?, ?)",
            {id, dept, last.isNull() ? QVariant() : QVariant(last), first});
        db().execute("INSERT INTO Password.tbPasswordMaster (EmployeeID, Initial) VALUES (?, ?)",
                     {id, id});
    }
    // Opens the editor; the handler drives it.
    void open(const std::function<void(frmUserSetting&)>& drive) {
        // The handler has to be registered before exec, which runs it in place of a wait for the
        // user. The cast relies on the name given here belonging to that class of dialog.
        dialogs_.expect("frmUserSetting", [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            drive(static_cast<frmUserSetting&>(d));
            return d.result();
        });
        ui::Dialogs::exec(ui::Instances::get<frmUserSetting>());
        // Delivers a deletion that closing the editor has posted, so that a second open in the
        // same test does not meet the closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QPoint centre(FlexGrid* g, int row, int col) {
        // visualRect is in coordinates of the viewport, which is why click sends its event there
        // and not to the table.
        return g->table()->visualRect(g->table()->model()->index(row, col)).center();
    }
    static void click(FlexGrid* g, int row, int col) {
        // Scrolls before the position is worked out, since a cell outside the visible part could
        // not be hit.
        g->table()->scrollTo(g->table()->model()->index(row, col));
        QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, centre(g, row, col));
    }
    // Chooses the employee with that ID (Enter on the row).
    static void choose(frmUserSetting& w, const QString& id) {
        FlexGrid* users = w.grdUsers();
        // Row 0 holds the headings, so the search starts at 1; column 1 holds the employee ID.
        for (int r = 1; r < users->Rows(); ++r) {
            if (users->TextMatrix(r, 1) == id) {
                users->setRow(r);
                QTest::keyClick(users->table(), Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "no row for " << id.toStdString();
    }
    static QStringList column(FlexGrid* g, int col) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            out << g->TextMatrix(r, col);
        }
        return out;
    }
    QStringList saved(const QString& employee) {
        QStringList out;
        // MenuID is text and sorts as text, so the expected lists run 1, 129, ..., 38, 4 and not
        // in the order of the numbers.
        const data::RecordSet rs = db().open(
            "SELECT MenuID, Status FROM Davrelon.tbMedUserSetting WHERE EmployeeID = ? "
            "ORDER BY MenuID",
            {employee});
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << data::variantText(rs.at(r, 0)) + "=" + data::variantText(rs.at(r, 1));
        }
        return out;
    }
    ScriptedDialogs dialogs_;
};

TEST_F(UserSettingEditorTest, ListsTheClaimsOfficeAccountsAndSearchesAsTheUserTypes) {
    open([&](frmUserSetting& w) {
        FlexGrid* users = w.grdUsers();
        // Sorted by name. 4600 from department 46 and 9000 without a last name are left out, while
        // 1000 from department 00 is listed.
        EXPECT_EQ(column(users, 1), (QStringList{"1002", "1003", "1000", "1001"}));
        EXPECT_EQ(column(users, 2),
                  (QStringList{"ABAD, JOSE", "ABALOS, RITA", "GARCIA, ANA", "SANTOS, MARIA"}));
        EXPECT_EQ(column(users, 0), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(users->TextMatrix(0, 2), "Employee Name");
        EXPECT_FALSE(w.sstUserSetting()->isTabEnabled(1));

        QTest::keyClicks(w.txtSearch(), "aba");
        EXPECT_EQ(w.txtSearch()->text(), "ABA");
        EXPECT_EQ(users->Row(), 1);  // the first name that begins with the text
        // "ABA" fits both ABAD and ABALOS and stops at the first; the added letter rules out ABAD,
        // so the row moves from 1 to 2.
        QTest::keyClicks(w.txtSearch(), "l");
        EXPECT_EQ(users->Row(), 2);
        EXPECT_EQ(users->cellBackColor(2, 1), 0x009DD8F7u);
        EXPECT_EQ(users->cellBackColor(1, 1), 0x009DD8F7u);  // earlier colours stay
        w.txtSearch()->clear();
        // Clearing the text takes the colour off both rows found so far, not just off the last
        // one.
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(users->cellBackColor(r, 3), 0x80000005u);
        }
        // Down leads from the search box to the first row in view, which need not be row 1 once
        // the list has scrolled; column 3 as the end of the selection means that it reaches across
        // the row.
        QTest::keyClick(w.txtSearch(), Qt::Key_Down);
        EXPECT_EQ(users->Row(), users->TopRow());
        EXPECT_EQ(users->ColSel(), 3);
        w.cmdClose()->click();
    });
}

TEST_F(UserSettingEditorTest, ChoosingAnEmployeeShowsTheSevenGrids) {
    ScriptedMessages messages;
    open([&](frmUserSetting& w) {
        FlexGrid* users = w.grdUsers();
        // A double click on the headings names no employee, so the editor must complain and stay
        // on the user tab.
        QTest::mouseDClick(users->table()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                           QPoint(20, 5));
        EXPECT_EQ(messages.last().text, "Invalid User! Please verify your department!");
        EXPECT_EQ(w.sstUserSetting()->currentIndex(), 0);

        choose(w, "1001");
        EXPECT_EQ(w.sstUserSetting()->currentIndex(), 1);
        EXPECT_EQ(w.lblName()->text(), "SANTOS, MARIA");
        FlexGrid* menu = w.rightsGrid(kMenu);
        EXPECT_EQ(column(menu, 1), (QStringList{"1", "4", "129"}));
        EXPECT_EQ(column(menu, 2), (QStringList{"Item 1", "Item 4", "Item 129"}));
        // 4 has a stored 0 and 129 has no row at all; both read as 0.
        EXPECT_EQ(column(menu, 3), (QStringList{"1", "0", "0"}));
        EXPECT_EQ(column(menu, 0), (QStringList{frmUserSetting::kTicked, frmUserSetting::kUnticked,
                                                frmUserSetting::kUnticked}));
        // Column 3 holds the raw status at zero width, and column 0 shows the same value as a
        // tick. A change has to keep the two in step.
        EXPECT_EQ(menu->ColWidth(3), 0);
        EXPECT_EQ(column(w.rightsGrid(kReports), 1), (QStringList{"49", "52"}));
        EXPECT_EQ(column(w.rightsGrid(kSpecialAccess), 1), QStringList{"254"});

        // Back to "Users": the other tab cannot be clicked until an employee is chosen again.
        w.sstUserSetting()->setCurrentIndex(0);
        EXPECT_FALSE(w.sstUserSetting()->isTabEnabled(1));
        choose(w, "1000");
        EXPECT_EQ(w.sstUserSetting()->currentIndex(), 1);
        // 1000 has no rows, so a 1 here would be a tick left over from 1001.
        EXPECT_EQ(column(menu, 3), (QStringList{"0", "0", "0"}));
        w.cmdClose()->click();
    });
}

TEST_F(UserSettingEditorTest, OnlyTheStatusColumnTogglesARight) {
    open([&](frmUserSetting& w) {
        choose(w, "1001");
        FlexGrid* menu = w.rightsGrid(kMenu);
        click(menu, 2, 1);
        click(menu, 2, 2);
        EXPECT_EQ(menu->TextMatrix(2, 3), "0");
        // Row 2 is item 4 and starts at 0, row 1 is item 1 and starts at 1, so the two clicks
        // cover granting and withdrawing.
        click(menu, 2, 0);
        EXPECT_EQ(menu->TextMatrix(2, 3), "1");
        EXPECT_EQ(menu->TextMatrix(2, 0), frmUserSetting::kTicked);
        click(menu, 1, 0);
        EXPECT_EQ(menu->TextMatrix(1, 3), "0");
        EXPECT_EQ(menu->TextMatrix(1, 0), frmUserSetting::kUnticked);
        w.cmdClose()->click();
    });
    EXPECT_EQ(saved("1001"), (QStringList{"1=1", "4=0", "49=1"}));  // Close keeps nothing
}

// Select All acts on the tab shown and is remembered per tab; showing a tab only shows its
// remembered state and changes none of its rights.
TEST_F(UserSettingEditorTest, SelectAllIsRememberedPerTabAndSwitchingTabsChangesNoRight) {
    open([&](frmUserSetting& w) {
        choose(w, "1001");
        QCheckBox* box = w.chkSelect();
        w.tabMenu()->setCurrentIndex(kSpecialButtons);
        box->click();
        EXPECT_EQ(column(w.rightsGrid(kSpecialButtons), 3), (QStringList{"1", "1"}));
        // The grid now reads 0, 1 while the box stays ticked. This mismatch lets the return to the
        // tab show whether Select All was run again.
        click(w.rightsGrid(kSpecialButtons), 1, 0);  // one right withdrawn by hand

        w.tabMenu()->setCurrentIndex(kLogbooks);
        EXPECT_FALSE(box->isChecked());
        // On and off again: the second click withdraws both rights, and the state remembered for
        // this tab is unticked.
        box->click();
        box->click();
        EXPECT_EQ(column(w.rightsGrid(kLogbooks), 3), (QStringList{"0", "0"}));

        w.tabMenu()->setCurrentIndex(kSpecialButtons);
        EXPECT_TRUE(box->isChecked());
        // Ticking the box while the tab changes must not count as a click by the user; if it did,
        // the grid would read 1, 1 and the right withdrawn by hand would be back.
        EXPECT_EQ(column(w.rightsGrid(kSpecialButtons), 3), (QStringList{"0", "1"}));
        w.tabMenu()->setCurrentIndex(kLogbooks);
        EXPECT_FALSE(box->isChecked());
        w.tabMenu()->setCurrentIndex(kMenu);
        // The Menu tab was never changed, so it still holds the stored rights of 1001.
        EXPECT_EQ(column(w.rightsGrid(kMenu), 3), (QStringList{"1", "0", "0"}));
        w.tabMenu()->setCurrentIndex(kSpecialAccess);
        EXPECT_FALSE(box->isEnabled());  // "Select All" does not act here
        w.cmdClose()->click();
    });
}

TEST_F(UserSettingEditorTest, SaveStoresEveryRowOfTheSevenGrids) {
    ScriptedMessages messages;
    open([&](frmUserSetting& w) {
        choose(w, "1001");
        click(w.rightsGrid(kMenu), 3, 0);  // 129 granted
        w.cmdSave()->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(messages.count(), 0);
    // All twelve items are written, also those that had no row before and those on tabs that were
    // never opened. Rights that are not ticked are stored as 0 instead of being left out.
    EXPECT_EQ(saved("1001"), (QStringList{"1=1", "129=1", "130=0", "137=0", "138=0", "254=0",
                                          "267=0", "268=0", "38=0", "4=0", "49=1", "52=0"}));
}

// A statement that fails leaves every right as it was and says so; the window stays open.
TEST_F(UserSettingEditorTest, AFailedSaveKeepsNothingAndSaysSo) {
    ScriptedMessages messages;
    // 1001 has no row for 130, so the save must insert one and runs into this trigger partway
    // through the twelve items.
    db().execute(
        "CREATE TRIGGER Davrelon.refuse_options BEFORE INSERT ON tbMedUserSetting "
        "WHEN NEW.MenuID = '130' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    open([&](frmUserSetting& w) {
        choose(w, "1001");
        click(w.rightsGrid(kMenu), 2, 0);  // 4 granted
        w.cmdSave()->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.rightsGrid(kMenu)->TextMatrix(2, 3), "1");  // the change is still there
        w.cmdClose()->click();
    });
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("Unable to save. Please check "));
    EXPECT_TRUE(messages.last().text.contains("refused"));
    // The save has to be all or nothing: 4 keeps its stored 0 although the grid shows 1, and none
    // of the nine items without a row gained one.
    EXPECT_EQ(saved("1001"), (QStringList{"1=1", "4=0", "49=1"}));
}

// Saving applies the logged-in user's rights at once; another employee's rights leave the
// user's menus as they were.
TEST_F(UserSettingEditorTest, SavingReappliesTheLoggedInUsersRights) {
    loginAs("1002");
    right("1002", "1", 1);
    right("1002", "129", 1);
    rights::applyMenuRights();  // the menu table shows items 1 and 4
    mainwin::frmDavrelon& main = mainWindow();
    ASSERT_TRUE(main.menuItem("mnuDataEntry")->isEnabled());
    ASSERT_FALSE(main.menuItem("mnuAutomaticComputation")->isEnabled());

    open([&](frmUserSetting& w) {
        choose(w, "1001");
        w.tabMenu()->setCurrentIndex(kMenu);
        // Grants 1001 every item of the Menu tab, among them 4, which the logged-in 1002 does not
        // have.
        w.chkSelect()->click();
        w.cmdSave()->click();
    });
    // Had the save applied the rights of the employee being edited, this item would now be
    // enabled.
    EXPECT_FALSE(main.menuItem("mnuAutomaticComputation")->isEnabled());

    open([&](frmUserSetting& w) {
        choose(w, "1002");
        // Swaps the two rights, so that the menu has to change in both directions.
        click(w.rightsGrid(kMenu), 1, 0);  // 1 withdrawn
        click(w.rightsGrid(kMenu), 2, 0);  // 4 granted
        w.cmdSave()->click();
    });
    // The test does not call applyMenuRights after the save, so the new states of the items and
    // the flags must come from the editor itself.
    EXPECT_FALSE(main.menuItem("mnuDataEntry")->isEnabled());
    EXPECT_FALSE(state::rightFlags().blnRightDataEntry);
    EXPECT_TRUE(main.menuItem("mnuAutomaticComputation")->isEnabled());
    EXPECT_TRUE(state::rightFlags().blnRightAutomaticComputation);
}

}  // namespace
