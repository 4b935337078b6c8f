#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../computing/WindowSteps.h"
#include "PhicDistributionFixture.h"
#include "Screenshot.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

ui::FlexGrid& phicGrid(QDialog& w) {
    return phic_fixture::grid(w);
}
QString phicLabel(QDialog& w, const char* name) {
    return w.findChild<QLabel*>(name)->text();
}
QStringList phicColumn(QDialog& w, int col) {
    return phic_fixture::column(w, col);
}
void phicTypeShare(QDialog& w, int row, const QString& text) {
    phic_fixture::typeShare(w, row, text);
}

// The distribution window on a computed claim: drugs 1,000.00 over items of 500, 400 and 300,
// X-ray, laboratory and others 250.00 over one item of 300.
class PhicDistributionWindowTest : public phic_fixture::DistributionTest {
  protected:
    void SetUp() override {
        DistributionTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        drugsAndOthers();
    }
    void openDistribution(std::function<void(QDialog&)> steps) {
        openWindow("frmPHICAmountNew", std::move(steps));
    }
};

TEST_F(PhicDistributionWindowTest, DistributeSaveAndPrint) {
    openDistribution([&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Distribution of PHIC Amount");
        auto* all = w.findChild<QRadioButton*>("optSearch(0)");
        EXPECT_TRUE(all->isChecked());
        EXPECT_FALSE(all->isEnabled());
        EXPECT_TRUE(buttonOf(w, "cmdDistribute").isEnabled());
        EXPECT_FALSE(buttonOf(w, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(w, "cmdPart34").isEnabled());
        ui::FlexGrid& g = phicGrid(w);
        EXPECT_EQ(g.Cols(), 10);
        EXPECT_EQ(phicColumn(w, 2), (QStringList{"AMX", "PAR", "SYR", "CBC"}));
        EXPECT_EQ(phicColumn(w, 9), (QStringList{"DRUGS", "DRUGS", "DRUGS", "XLO"}));
        EXPECT_EQ(phicColumn(w, 0), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(g.TextMatrix(0, 8), "PHIC ");
        EXPECT_FALSE(w.findChild<QLabel*>("lblAmountLeft")->isVisible());
        click(w, "cmdDistribute");
        EXPECT_EQ(phicColumn(w, 8), (QStringList{"500", "400", "100.00", "250.00"}));
        EXPECT_FALSE(buttonOf(w, "cmdDistribute").isEnabled());
        EXPECT_TRUE(buttonOf(w, "cmdSave").isEnabled());
        // A text that is no amount is refused in words, the editor keeping it and the cell its
        // share; the figures of the entered cell's category once an amount is typed.
        phicTypeShare(w, 2, "12abc");
        EXPECT_EQ(messages.last().text, "PHIC (row 2) is not an amount: \"12abc\".");
        EXPECT_EQ(phic_fixture::editor(w).text(), "12abc");
        EXPECT_EQ(g.TextMatrix(2, 8), "400");
        phicTypeShare(w, 2, "12");
        EXPECT_EQ(g.TextMatrix(2, 8), "12");
        EXPECT_TRUE(w.findChild<QLabel*>("lblAmountLeft")->isVisible());
        EXPECT_EQ(phicLabel(w, "lblPHICAmount"), "1000.00");
        EXPECT_EQ(phicLabel(w, "lblTotalCompensable"), "612.00");
        EXPECT_EQ(phicLabel(w, "lblAmountLeft"), "388.00");
        EXPECT_EQ(g.Row(), 3);  // Enter moved to the next row's share
        EXPECT_EQ(g.Col(), 8);
        testing_support::screenshot(w, "frmPHICAmountNew");
        // With "All" chosen the shares are saved as they stand: 388.00 of the drugs stays
        // undistributed.
        messages.answer(ui::vbNo);
        click(w, "cmdSave");
        EXPECT_EQ(messages.last().text, "Successfully saved! Do you want to exit?");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(share("PAR"), 12);
        EXPECT_EQ(share("SYR"), 100);
        phicTypeShare(w, 2, "400");
        // The share erased: 0; Enter in the last row stays in its share.
        phicTypeShare(w, 4, "1");
        QTest::keyClick(&phic_fixture::editor(w), Qt::Key_Backspace);
        QTest::keyClick(&phic_fixture::editor(w), Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(4, 8), "0");
        EXPECT_EQ(g.Row(), 4);
        phicTypeShare(w, 4, "250");
        messages.answer(ui::vbNo);
        click(w, "cmdSave");
        EXPECT_EQ(messages.last().text, "Successfully saved! Do you want to exit?");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(share("PAR"), 400);
        EXPECT_EQ(share("SYR"), 100);
        EXPECT_EQ(share("CBC"), 250);
        EXPECT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA").toInt(), 0);
        // Part 3 and 4 saves (no question) and prints the distributed claim's kind.
        int kind = 0;
        dialogs.expect("frmView", [&kind](QDialog& v) {
            kind = static_cast<printing::frmView&>(v).WhatReport();
            return QDialog::Accepted;
        });
        const int asked = messages.count();
        click(w, "cmdPart34");
        EXPECT_EQ(kind, 61);
        // No exit question (the viewer's own messages about this small claim aside).
        EXPECT_FALSE(
            messages.texts().mid(asked).contains("Successfully saved! Do you want to exit?"));
        click(w, "cmdCancel");
    });
    // Reopened: distributed before, Save and Part 3 and 4 ready; a category reloads.
    openDistribution([&](QDialog& w) {
        EXPECT_FALSE(buttonOf(w, "cmdDistribute").isEnabled());
        EXPECT_TRUE(buttonOf(w, "cmdSave").isEnabled());
        EXPECT_EQ(phicColumn(w, 8), (QStringList{"500", "400", "100", "250"}));
        QTest::mouseClick(w.findChild<QRadioButton*>("optSearch(2)"), Qt::LeftButton);
        EXPECT_EQ(phicColumn(w, 2), QStringList{"CBC"});
        EXPECT_TRUE(buttonOf(w, "cmdDistribute").isEnabled());
        EXPECT_FALSE(buttonOf(w, "cmdSave").isEnabled());
        QTest::mouseClick(w.findChild<QRadioButton*>("optSearch(3)"), Qt::LeftButton);
        EXPECT_EQ(phicGrid(w).Rows(), 1);  // no O.R. item
        click(w, "cmdCancel");
    });
}

// One category chosen: once a share was entered by hand, the save (and so the print of Parts
// 3 and 4) waits until the category's amount is wholly given out; before a share was entered,
// and after the items were loaded again, the automatic distribution is saved as it stands.
TEST_F(PhicDistributionWindowTest, OneCategorySavedWhollyGivenOut) {
    // An O.R. item of 20.00 for an O.R. amount of 50.00: 30.00 no item can take.
    line("ORX", "OR", "4", 20);
    db().execute("UPDATE Davrelon.tbMedActual SET MedOR = 50");
    openDistribution([&](QDialog& w) {
        QTest::mouseClick(w.findChild<QRadioButton*>("optSearch(1)"), Qt::LeftButton);
        EXPECT_EQ(phicColumn(w, 2), (QStringList{"AMX", "PAR", "SYR"}));
        click(w, "cmdDistribute");
        phicTypeShare(w, 3, "99.99");
        EXPECT_EQ(phicLabel(w, "lblAmountLeft"), "0.01");
        const int asked = messages.count();
        click(w, "cmdPart34");
        EXPECT_EQ(messages.count(), asked + 1);
        EXPECT_EQ(messages.last().text,
                  "Unable to save succesfully! Please distribute the remaining amount left!");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_FALSE(dialogs.executed().contains("frmView"));
        click(w, "cmdSave");
        EXPECT_EQ(messages.last().text,
                  "Unable to save succesfully! Please distribute the remaining amount left!");
        EXPECT_EQ(share("AMX"), 0);
        EXPECT_EQ(share("SYR"), 0);
        phicTypeShare(w, 3, "100");
        messages.answer(ui::vbNo);
        click(w, "cmdSave");
        EXPECT_EQ(messages.last().text, "Successfully saved! Do you want to exit?");
        EXPECT_EQ(share("AMX"), 500);
        EXPECT_EQ(share("SYR"), 100);
        // The O.R. alone, loaded again: Distribute gives the item its 20.00 and, before a share
        // was entered, the save keeps the 30.00 no item can take undistributed.
        QTest::mouseClick(w.findChild<QRadioButton*>("optSearch(3)"), Qt::LeftButton);
        EXPECT_EQ(phicColumn(w, 2), QStringList{"ORX"});
        click(w, "cmdDistribute");
        EXPECT_EQ(phicColumn(w, 8), QStringList{"20"});
        messages.answer(ui::vbYes);
        click(w, "cmdSave");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(share("ORX"), 20);
    EXPECT_EQ(share("CBC"), 0);  // another category, not shown: untouched
}

}  // namespace
