// The over-medication windows' tests: the claim's work rows, the windows opened by name, their
// grid and cell editor driven as the clerk does.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "../entry/PickerFixture.h"
#include "state/Hospital.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace over_medication {

inline ui::FlexGrid& overMedicationGrid(QDialog& w) {
    return *w.findChild<ui::FlexGrid*>("grdMedication");
}
inline QLineEdit& overMedicationEditor(QDialog& w) {
    return *w.findChild<QLineEdit*>("txtEntry");
}
// The code stands in column 2 of this grid. The search skips the heading row and returns the first
// match, or records a failure and returns -1.
inline int overMedicationRowOf(QDialog& w, const char* code) {
    ui::FlexGrid& g = overMedicationGrid(w);
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 2) == QLatin1String(code)) {
            return r;
        }
    }
    ADD_FAILURE() << code;
    return -1;
}
// A click on a cell, then the text typed into the editor and Enter.
inline void overMedicationType(QDialog& w, int row, int col, const QString& text) {
    ui::FlexGrid& g = overMedicationGrid(w);
    // Mouse events for cells go to the table's viewport, not to the table itself. The click is
    // what opens the editor over the cell.
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                      testing_support::cellCentre(g, row, col));
    QLineEdit& e = overMedicationEditor(w);
    // In a locked column no editor opens, and the helper ends here without typing. The calling
    // test goes on.
    ASSERT_TRUE(e.isVisible());
    // The editor starts with the cell's text, so it is selected to be replaced; otherwise a "2"
    // could be added to the "5" already there.
    e.selectAll();
    QTest::keyClicks(&e, text);
    QTest::keyClick(&e, Qt::Key_Return);
}

// The over-medication windows opened by name on a claim's work rows.
class OverMedicationWindowsTest : public testing_support::PickerTest {
  protected:
    // A user's work row of the claim's bill line `lineNo`, the line billed as it stands.
    void work(const char* user, const char* code, const char* revenue, const char* position,
              double qty, double amount, const char* location, int lineNo) {
        // The allowed quantity and amount start equal to the billed ones, so a later difference in
        // a test comes from what was typed. For PAR, allowing 2 of 5 gives 1000 / 5 * 2 = 400.
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                  {"UserID", user},
                                                  {"Code", code},
                                                  {"Description", code},
                                                  {"RevenueID", revenue},
                                                  {"RefNum", "R"},
                                                  {"LocationID", location},
                                                  {"Position", position},
                                                  {"Quantity", qty},
                                                  {"Amount", amount},
                                                  {"isCompensable", 0},
                                                  {"QtyAllowed", qty},
                                                  {"AmountAllowed", amount},
                                                  {"isHMO", 0},
                                                  {"ItemType", "TAB"},
                                                  {"LineNo", lineNo}});
        // Work rows of several users can share one bill line, so the line is inserted only the
        // first time its number is used.
        if (db().scalar("SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE LineNo = ?", {lineNo})
                .toInt() == 0) {
            insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                               {"LineNo", lineNo},
                                               {"ItemID", code},
                                               {"RevenueID", revenue},
                                               {"LocationID", location},
                                               {"Description", code},
                                               {"Quantity", qty},
                                               {"Amount", amount}});
        }
    }
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::hospital().blnUserValidated = true;  // signed in
        work("E100", "PAR", "PH", "2", 5, 1000, "20", 2);
        work("E100", "CBC", "LB", "3", 3, 100, "30", 1);
        work("E200", "PAR", "PH", "2", 5, 1000, "20", 2);
    }
    double stored(const char* column, const char* code, const char* user) {
        // The column name is joined in because it cannot be bound; it must come from the test's
        // own text.
        return db()
            .scalar(QStringLiteral("SELECT ") + column +
                        " FROM Davrelon.Davre_DumpCompensable WHERE Code = ? AND UserID = ?",
                    {code, user})
            .toDouble();
    }
    QVariant openWindow(const char* name, const ui::WindowArgs& args,
                        std::function<void(QDialog&)> steps) {
        // The steps are captured by value, so the handler does not depend on the parameter's
        // lifetime.
        dialogs.expect(name, [steps](QDialog& w) {
            steps(w);
            // Steps that leave the window open end it as rejected. If they closed it, the result
            // it set itself is passed on.
            return w.isVisible() ? QDialog::Rejected : w.result();
        });
        return ui::Windows::open(name, args);
    }
};

}  // namespace over_medication
