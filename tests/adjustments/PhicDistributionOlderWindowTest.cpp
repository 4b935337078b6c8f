// The older layout of the distribution window (frmPHICAmount), reached by its name only: the
// worked distribution, and where it differs from the newer window (the combo box chooses the
// items, the empty discount tab, no amount-left figure, no check and no question on saving,
// Distribute again at every opening, kind 61 of Parts 3 and 4 where the newer window prints
// kind 2).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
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

using testing_support::Backend;
using namespace window_steps;
using phic_fixture::column;

// Chooses an entry of the combo box with the keyboard, as the clerk does.
void olderPhicChoose(QDialog& w, int entry) {
    auto* combo = w.findChild<QComboBox*>("cmbSearch");
    combo->setFocus();
    while (combo->currentIndex() < entry) {
        QTest::keyClick(combo, Qt::Key_Down);
    }
    while (combo->currentIndex() > entry) {
        QTest::keyClick(combo, Qt::Key_Up);
    }
}

// A computed claim: drugs 1,000.00 over items of 400, 500, 300 and 50 (in that order), X-ray,
// laboratory and others 250.00 over one item of 300, O.R. 50.00 over one item of 20.
class PhicDistributionOlderWindow : public phic_fixture::EngineDistributionTest {
  protected:
    void SetUp() override {
        DistributionTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        line("A400", "PH", "2", 400);
        line("B500", "PH", "2", 500);
        line("C300", "PH", "2", 300);
        line("D050", "PH", "2", 50);
        line("CBC", "LB", "3", 300);
        line("ORX", "OR", "4", 20);
        amounts(1000, 250, 50);
    }
    void TearDown() override {
        state::hospital().strSiteCode.clear();
        DistributionTest::TearDown();
    }
    void openOlder(std::function<void(QDialog&)> steps) {
        openWindow("frmPHICAmount", std::move(steps));
        EXPECT_FALSE(dialogs.pending());
    }
    int distributed(const char* code) {
        return db()
            .scalar("SELECT isDistribute FROM Davrelon.Davre_Compensable WHERE Code = ?", {code})
            .toInt();
    }
};

TEST_P(PhicDistributionOlderWindow, ItsLayoutAndTheWorkedDistribution) {
    openOlder([&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Distribution of PHIC Amount/Discount");
        auto* combo = w.findChild<QComboBox*>("cmbSearch");
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->isVisible());
        EXPECT_EQ(combo->currentText(), "All");
        EXPECT_EQ(combo->count(), 4);
        EXPECT_EQ(w.findChild<QRadioButton*>(), nullptr);  // no option buttons
        auto* tabs = w.findChild<QTabWidget*>("tabPHICAmount");
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0), "PHIC AMOUNT");
        EXPECT_EQ(tabs->tabText(1), "DISCOUNT");
        ui::FlexGrid& discount = *w.findChild<ui::FlexGrid*>("grdDiscount");
        for (int r = 0; r < discount.Rows(); ++r) {
            for (int c = 0; c < discount.Cols(); ++c) {
                EXPECT_EQ(discount.TextMatrix(r, c), "") << r << "," << c;
            }
        }
        EXPECT_EQ(w.findChild<QLineEdit*>("txtDiscount")->text(), "");
        EXPECT_EQ(w.findChild<QLabel*>("lblAmountLeft"), nullptr);
        EXPECT_EQ(w.findChild<QLabel*>("lblAmountLeftCaption"), nullptr);
        EXPECT_TRUE(buttonOf(w, "cmdDistribute").isEnabled());
        EXPECT_FALSE(buttonOf(w, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(w, "cmdPart34").isEnabled());
        EXPECT_EQ(column(w, 2), (QStringList{"A400", "B500", "C300", "D050", "CBC", "ORX"}));
        EXPECT_EQ(column(w, 9), (QStringList{"DRUGS", "DRUGS", "DRUGS", "DRUGS", "XLO", "OR"}));
        click(w, "cmdDistribute");
        // 1,000 over 400, 500, 300 and 50: the third takes the 100 left, the fourth nothing.
        EXPECT_EQ(column(w, 8), (QStringList{"400", "500", "100.00", "0.00", "250.00", "20"}));
        EXPECT_FALSE(buttonOf(w, "cmdDistribute").isEnabled());
        EXPECT_TRUE(buttonOf(w, "cmdSave").isEnabled());
        // The figures of the entered row's category, without an amount left.
        phic_fixture::typeShare(w, 2, "12");
        EXPECT_EQ(phic_fixture::grid(w).TextMatrix(2, 8), "12");
        EXPECT_TRUE(w.findChild<QLabel*>("lblPHICAmount")->isVisible());
        EXPECT_EQ(w.findChild<QLabel*>("lblPHICAmount")->text(), "1000.00");
        EXPECT_EQ(w.findChild<QLabel*>("lblTotalCompensable")->text(), "512.00");
        testing_support::screenshot(w, "frmPHICAmount");
        // The save checks nothing (488.00 of the drugs left), asks nothing and closes.
        click(w, "cmdSave");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(share("A400"), 400);
    EXPECT_EQ(share("B500"), 12);
    EXPECT_EQ(share("C300"), 100);
    EXPECT_EQ(share("D050"), 0);
    EXPECT_EQ(share("ORX"), 20);
    EXPECT_EQ(distributed("ORX"), 1);
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA").toInt(), 0);
    // Opened again: Distribute first, whatever was saved before.
    openOlder([&](QDialog& w) {
        EXPECT_TRUE(buttonOf(w, "cmdDistribute").isEnabled());
        EXPECT_FALSE(buttonOf(w, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(w, "cmdPart34").isEnabled());
        EXPECT_EQ(column(w, 8), (QStringList{"400", "12", "100", "0", "250", "20"}));
        click(w, "cmdCancel");
    });
}

TEST_P(PhicDistributionOlderWindow, TheComboBoxChoosesTheItemsSaved) {
    openOlder([&](QDialog& w) {
        olderPhicChoose(w, 2);  // "Others"
        EXPECT_EQ(column(w, 2), QStringList{"CBC"});
        olderPhicChoose(w, 1);  // "Drugs"
        EXPECT_EQ(column(w, 2), (QStringList{"A400", "B500", "C300", "D050"}));
        click(w, "cmdDistribute");
        // A reload starts from the whole amounts again.
        olderPhicChoose(w, 3);  // "OR"
        olderPhicChoose(w, 1);
        EXPECT_TRUE(buttonOf(w, "cmdDistribute").isEnabled());
        EXPECT_FALSE(buttonOf(w, "cmdSave").isEnabled());
        click(w, "cmdDistribute");
        EXPECT_EQ(column(w, 8), (QStringList{"400", "500", "100.00", "0.00"}));
        click(w, "cmdSave");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(share("C300"), 100);
    EXPECT_EQ(distributed("C300"), 1);
    EXPECT_EQ(share("CBC"), 0);  // not shown: not touched
    EXPECT_EQ(distributed("CBC"), 0);
}

TEST_P(PhicDistributionOlderWindow, PartsThreeAndFourSaveCloseAndPrintKind61) {
    // The site whose newer window prints the plain kind 2.
    state::hospital().strSiteCode = "FEXOR";
    int kind = 0;
    QString name;
    openOlder([&](QDialog& w) {
        click(w, "cmdDistribute");
        dialogs.expect("frmView", [&](QDialog& v) {
            kind = static_cast<printing::frmView&>(v).WhatReport();
            name = static_cast<printing::frmView&>(v).IdNum();
            return QDialog::Accepted;
        });
        click(w, "cmdPart34");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(kind, 61);
    EXPECT_EQ(name, "1001");
    EXPECT_EQ(share("C300"), 100);
    EXPECT_FALSE(messages.texts().contains("Successfully saved! Do you want to exit?"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PhicDistributionOlderWindow,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
