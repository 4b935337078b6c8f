// What the tests of the two distribution windows share: the claimed items of claim 1001, the
// computed claim's category amounts, the grid and its editor driven as the clerk does.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <functional>

#include "../entry/PickerFixture.h"
#include "PhicLines.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace phic_fixture {

inline ui::FlexGrid& grid(QDialog& w) {
    return *w.findChild<ui::FlexGrid*>("grdPHICAmount");
}
inline QLineEdit& editor(QDialog& w) {
    return *w.findChild<QLineEdit*>("txtEntry");
}
// A column of the grid's items.
inline QStringList column(QDialog& w, int col) {
    QStringList out;
    ui::FlexGrid& g = grid(w);
    for (int r = 1; r < g.Rows(); ++r) {
        out << g.TextMatrix(r, col);
    }
    return out;
}
// Clicks a row's share, types the text and Enter.
inline void typeShare(QDialog& w, int row, const QString& text) {
    ui::FlexGrid& g = grid(w);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                      testing_support::cellCentre(g, row, 8));
    ASSERT_TRUE(editor(w).isVisible());
    editor(w).selectAll();
    QTest::keyClicks(&editor(w), text);
    QTest::keyClick(&editor(w), Qt::Key_Return);
}

// A distribution test: claim 1001 computed, the hospital distributing the slashed amounts, the
// supervisor's pass given.
class DistributionTest : public testing_support::PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::settings().blnAllowDistributeSlashing = true;
        state::hospital().blnUserValidated = true;  // signed in
    }
    void line(const char* code, const char* revenue, const char* position, double amount) {
        insertPhicLine(db(), code, revenue, position, amount);
    }
    // The items of a computed claim: drugs 1,000.00 over items of 500, 400 and 300 (AMX, PAR,
    // SYR), X-ray, laboratory and others 250.00 over one item of 300 (CBC).
    void drugsAndOthers() {
        line("AMX", "PH", "2", 500);
        line("PAR", "PH", "2", 400);
        line("SYR", "PH", "2", 300);
        line("CBC", "LB", "3", 300);
        amounts(1000, 250, 0);
    }
    // The computed claim's insurer amounts of the three categories.
    void amounts(double drugs, double others, double operatingRoom) {
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                        {"UserID", "E100"},
                                        {"MedDrug", drugs},
                                        {"MedOthers", others},
                                        {"MedOR", operatingRoom}});
    }
    // Opens the window by name for the claim; `steps` run while it is open.
    void openWindow(const char* name, std::function<void(QDialog&)> steps) {
        dialogs.expect(name, [steps](QDialog& w) {
            steps(w);
            return w.isVisible() ? QDialog::Rejected : w.result();
        });
        ui::Windows::open(QString::fromLatin1(name), {{"IdNum", "1001"}});
    }
    double share(const char* code) {
        return db()
            .scalar("SELECT PHICAmount FROM Davrelon.Davre_Compensable WHERE Code = ?", {code})
            .toDouble();
    }
};

// A distribution test on the engine of its parameter.
class EngineDistributionTest : public DistributionTest,
                               public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    testing_support::Backend backend() const override { return GetParam(); }
};

}  // namespace phic_fixture
