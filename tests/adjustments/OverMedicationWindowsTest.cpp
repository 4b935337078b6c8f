#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../computing/WindowSteps.h"
#include "OverMedicationFixture.h"
#include "Screenshot.h"
#include "state/Hospital.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace {

using testing_support::cellCentre;
using namespace window_steps;
using namespace over_medication;

TEST_F(OverMedicationWindowsTest, CategoryWindowAllowsPartOfAnItem) {
    openWindow("frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}, [&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Update Over Medication");
        ui::FlexGrid& g = overMedicationGrid(w);
        EXPECT_EQ(g.Cols(), 10);
        EXPECT_EQ(g.Rows(), 3);  // the login user's two items
        EXPECT_EQ(g.TextMatrix(0, 7), "Med. Qty ");
        EXPECT_EQ(g.TextMatrix(1, 0), " 1");
        EXPECT_EQ(g.ColWidth(3), 3000);
        EXPECT_TRUE(w.findChild<QRadioButton*>("optSearch(0)")->isChecked());
        EXPECT_FALSE(overMedicationEditor(w).isVisible());
        const int par = overMedicationRowOf(w, "PAR");
        // A locked column opens no editor.
        QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, cellCentre(g, par, 3));
        EXPECT_FALSE(overMedicationEditor(w).isVisible());
        // 2 of 5 at 1,000.00: 400.00, the editor on the allowed amount of the row.
        overMedicationType(w, par, 7, "2");
        EXPECT_EQ(g.TextMatrix(par, 7), "2");
        EXPECT_EQ(g.TextMatrix(par, 8), "400.00");
        EXPECT_EQ(g.Row(), par);
        EXPECT_EQ(g.Col(), 8);
        EXPECT_EQ(overMedicationEditor(w).text(), "400.00");
        // Enter on the amount: written plain, recomputed, then the next row's quantity.
        QTest::keyClick(&overMedicationEditor(w), Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(par, 8), "400.00");
        const int cbc = overMedicationRowOf(w, "CBC");
        EXPECT_EQ(g.Row(), cbc);
        EXPECT_EQ(g.Col(), 7);
        // "abc" is refused in words, the editor keeping it and the cells what they held; the full
        // quantity then keeps the amount; Enter in the last row stays in it.
        overMedicationType(w, cbc, 7, "abc");
        EXPECT_EQ(messages.last().text, "Med. Qty (row 2) is not an amount: \"abc\".");
        EXPECT_EQ(overMedicationEditor(w).text(), "abc");
        EXPECT_EQ(g.Col(), 7);
        overMedicationEditor(w).selectAll();
        QTest::keyClicks(&overMedicationEditor(w), "3");
        QTest::keyClick(&overMedicationEditor(w), Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(cbc, 7), "3");
        EXPECT_EQ(g.TextMatrix(cbc, 8), "100.00");
        QTest::keyClick(&overMedicationEditor(w), Qt::Key_Return);
        EXPECT_EQ(g.Row(), cbc);
        EXPECT_EQ(g.Col(), 7);
        // Down in the last row and Left into a locked column move nothing.
        QTest::keyClick(&overMedicationEditor(w), Qt::Key_Down);
        EXPECT_EQ(g.Row(), cbc);
        const QRect over = overMedicationEditor(w).geometry();
        QTest::keyClick(&overMedicationEditor(w), Qt::Key_Left);
        EXPECT_EQ(g.Col(), 6);
        EXPECT_EQ(overMedicationEditor(w).geometry(), over);  // still over the quantity
        testing_support::screenshot(w, "frmOverMedicationNew");
        click(w, "cmdSave");  // "&Update": stays open
        EXPECT_EQ(stored("QtyAllowed", "PAR", "E100"), 2);
        EXPECT_EQ(stored("AmountAllowed", "PAR", "E100"), 400);
        EXPECT_EQ(stored("QtyAllowed", "PAR", "E200"), 5);  // another user's row
        EXPECT_TRUE(w.isVisible());
        // A category: drugs only; O.R. has no items and shows none.
        QTest::mouseClick(w.findChild<QRadioButton*>("optSearch(2)"), Qt::LeftButton);
        EXPECT_EQ(g.Rows(), 2);
        EXPECT_EQ(g.TextMatrix(1, 2), "PAR");
        EXPECT_EQ(g.TextMatrix(1, 7), "2");
        QTest::mouseClick(w.findChild<QRadioButton*>("optSearch(4)"), Qt::LeftButton);
        EXPECT_EQ(g.Rows(), 1);
        QTest::mouseClick(w.findChild<QRadioButton*>("optSearch(0)"), Qt::LeftButton);
        overMedicationType(w, overMedicationRowOf(w, "CBC"), 7, "1");
        EXPECT_EQ(g.TextMatrix(overMedicationRowOf(w, "CBC"), 8), "33.33");
        click(w, "cmdUpdate");  // "Update/&Exit": every row, then closed
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(stored("AmountAllowed", "CBC", "E100"), 33.33);
    EXPECT_EQ(stored("QtyAllowed", "PAR", "E100"), 2);
}

TEST_F(OverMedicationWindowsTest, RefusedSupervisorWritesNothing) {
    state::hospital().blnAllowUserVerification = true;
    QStringList asked;
    openWindow("frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}, [&](QDialog& w) {
        overMedicationType(w, overMedicationRowOf(w, "PAR"), 7, "1");
        dialogs.expect("frmTransaction_UserValidation", window_steps::refuseSupervisor(asked));
        click(w, "cmdUpdate");
        EXPECT_TRUE(w.isVisible());
        click(w, "cmdCancel");
    });
    EXPECT_EQ(asked.value(1), "Updated Over Medication");
    EXPECT_EQ(stored("QtyAllowed", "PAR", "E100"), 5);
}

TEST_F(OverMedicationWindowsTest, DepartmentWindowHidesTheOtherDepartmentAndTogglesHmo) {
    openWindow("frmOverMedication", {{"Department", "PHARMA"}, {"IdNum", "1001"}}, [&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Updates Over Medication");
        ui::FlexGrid& g = overMedicationGrid(w);
        EXPECT_EQ(g.Cols(), 11);
        EXPECT_EQ(g.Rows(), 3);  // one row per item of every user
        EXPECT_EQ(g.TextMatrix(0, 10), "HM");
        const int par = overMedicationRowOf(w, "PAR");
        const int cbc = overMedicationRowOf(w, "CBC");
        EXPECT_GT(g.RowHeight(par), 0);
        EXPECT_EQ(g.RowHeight(cbc), 0);  // billing's
        // The HMO flag by a double click on its column.
        testing_support::doubleClickCell(g, par, 10);
        EXPECT_EQ(g.TextMatrix(par, 10), "Y");
        // "5.00" typed over "5": the full quantity, the amount kept.
        overMedicationType(w, par, 7, "5.00");
        EXPECT_EQ(g.TextMatrix(par, 7), "5");
        EXPECT_EQ(g.TextMatrix(par, 8), "1000.00");
        // Enter on the amount of the row before a hidden one: nothing moves.
        overMedicationType(w, par, 8, "900");
        EXPECT_EQ(g.TextMatrix(par, 8), "900.00");
        ASSERT_LT(par, cbc);
        EXPECT_EQ(g.Row(), par);
        EXPECT_EQ(g.Col(), 8);
        // Billing's row changed on the server meanwhile: unchanged in the grid, not written.
        db().execute("UPDATE Davrelon.Davre_DumpCompensable SET QtyAllowed = 1 WHERE Code = 'CBC'");
        testing_support::screenshot(w, "frmOverMedication");
        click(w, "cmdUpdate");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(stored("isHMO", "PAR", "E100"), 1);
    EXPECT_EQ(stored("isHMO", "PAR", "E200"), 1);  // every user's row of the location
    EXPECT_EQ(stored("AmountAllowed", "PAR", "E200"), 900);
    EXPECT_EQ(stored("QtyAllowed", "CBC", "E100"), 1);
    // "BILLING": the pharmacy's row hidden.
    openWindow(
        "frmOverMedication", {{"Department", "BILLING"}, {"IdNum", "1001"}}, [&](QDialog& w) {
            EXPECT_EQ(overMedicationGrid(w).RowHeight(overMedicationRowOf(w, "PAR")), 0);
            EXPECT_EQ(overMedicationGrid(w).TextMatrix(overMedicationRowOf(w, "PAR"), 10), "Y");
            click(w, "cmdCancel");
        });
}

}  // namespace

namespace {

// The over-medication opened by an action that already had the supervisor's pass ("Update
// Charges") saves without asking again; the pass belongs to that opening only: opened again
// without it, the save asks (here refused, nothing written). A table over both windows and
// their save buttons.
TEST_F(OverMedicationWindowsTest, AnOpenersPassIsNotAskedAgainAndEndsWithTheOpening) {
    struct Case {
        const char* window;
        ui::WindowArgs args;
        const char* save;
        const char* remark;
    };
    const Case cases[] = {
        {"frmOverMedication",
         {{"Department", "PHARMA"}, {"IdNum", "1001"}},
         "cmdUpdate",
         "Update Over Medication"},
        {"frmOverMedicationNew",
         {{"UserID", "E100"}, {"IdNum", "1001"}},
         "cmdSave",
         "Updated Over Medication"},
        {"frmOverMedicationNew",
         {{"UserID", "E100"}, {"IdNum", "1001"}},
         "cmdUpdate",
         "Updated Over Medication"},
    };
    state::hospital().blnAllowUserVerification = true;
    double allowed = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.save);
        ui::WindowArgs passed = c.args;
        passed.insert("SupervisorPassed", true);
        openWindow(c.window, passed, [&](QDialog& w) {
            overMedicationType(w, overMedicationRowOf(w, "PAR"), 7, QString::number(allowed));
            click(w, c.save);  // an unexpected prompt fails the test
            if (w.isVisible()) {
                click(w, "cmdCancel");
            }
        });
        EXPECT_EQ(stored("QtyAllowed", "PAR", "E100"), allowed);
        QStringList asked;
        openWindow(c.window, c.args, [&](QDialog& w) {
            overMedicationType(w, overMedicationRowOf(w, "PAR"), 7, "1");
            dialogs.expect("frmTransaction_UserValidation", window_steps::refuseSupervisor(asked));
            click(w, c.save);
            EXPECT_TRUE(w.isVisible());
            click(w, "cmdCancel");
        });
        EXPECT_EQ(asked.value(1), c.remark);
        EXPECT_EQ(stored("QtyAllowed", "PAR", "E100"), allowed);
        allowed -= 1;
    }
    EXPECT_EQ(dialogs.executed().count("frmTransaction_UserValidation"), 3);
}

}  // namespace
