// The in-patient case-rate window applies what the windows it opens hand back as they close:
// the case-rate picker's pick, and the closing of the slashing window of its Slashing button.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ComputationACRFixture.h"
#include "WindowSteps.h"
#include "computation/SlashingHandBack.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

class ChildWindowAnswersTest : public testing_support::ComputationACRTest {};

// "..." opens the case-rate picker with the window's captions; the window applies its pick:
// caption, package, fee, total fee, the second case rate's button and manual allocation, and
// the code. Esc in the second case rate's picker, under the case rates' terms, locks manual
// allocation and changes nothing else.
TEST_F(ChildWindowAnswersTest, TheCaseRatePickersPickIsAppliedByTheWindow) {
    state::Settings& g = state::settings();
    g.blnAllowCaseRateTerms = true;
    g.datCaseRateTermsImplementationDate = QDateTime(QDate(2024, 1, 1), QTime());
    insert("Davrelon.tbMed_MedicalCaseRates",
           {{"ICDCode", "A91"}, {"Description", "DENGUE"}, {"PackageID", 7}, {"Status", 1}});
    open([&](QDialog& d) {
        dialogs.expect("frmLookUp", [](QDialog& p) {
            EXPECT_EQ(p.property("AdmissionNumber").toString().trimmed(), "1001");
            EXPECT_EQ(p.property("strPatType").toString(), "INPATIENT");
            auto& list = *p.findChild<ui::FlexGrid*>("flxPackage");
            for (int r = 1; r < list.Rows(); ++r) {
                if (list.TextMatrix(r, 1) == "A91") {
                    list.setRow(r);
                }
            }
            QTest::mouseClick(p.findChild<QPushButton*>("cmdOptions(1)"), Qt::LeftButton);
            return p.result();
        });
        click(d, "cmdLookPackage(0)");
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(d.findChild<QLabel*>("lblCaseRates(0)")->text(), "Dengue Fever");
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID(0)")->text(), "7");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPF(0)")->text(), "3000");
        EXPECT_EQ(d.findChild<QLabel*>("lblPF")->text(), "3,000.00");
        EXPECT_EQ(cell(d, 5, 2), "7000.00");  // the case rate spread
        EXPECT_TRUE(buttonOf(d, "cmdLookPackage(1)").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdManual").isEnabled());
        EXPECT_EQ(d.property("FirstICDRVS").toString(), "A91");
        dialogs.expect("frmLookUp", [](QDialog& p) {
            QTest::keyClick(&p, Qt::Key_Escape);
            return p.result();
        });
        click(d, "cmdLookPackage(1)");
        // The picker left without a pick changes nothing of the window: the first case rate
        // keeps its manual allocation.
        EXPECT_TRUE(buttonOf(d, "cmdManual").isEnabled());
        EXPECT_EQ(d.findChild<QLabel*>("lblCaseRates(1)")->text(), "NONE");
        EXPECT_EQ(d.findChild<QLabel*>("lblPF")->text(), "3,000.00");
        EXPECT_EQ(d.property("FirstICDRVS").toString(), "A91");
        EXPECT_EQ(d.property("SecondICDRVS").toString(), "");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// A claim of dialysis sessions (a package claimed once per session) picked again keeps its
// sessions: the picker's repetition box starts at the window's multiplier, the fee and the
// amount stay multiplied and the save stores the sessions. A package claimed once is taken once
// although the box holds the sessions.
TEST_F(ChildWindowAnswersTest, ACaseRatePickedAgainKeepsItsSessions) {
    insert("Davrelon.tbMedPackage", {{"PackageID", 12},
                                     {"Package", "Hemodialysis"},
                                     {"Amount", 4000},
                                     {"PF", 500},
                                     {"canMultiple", 1},
                                     {"isACR", 1},
                                     {"Status", 1}});
    insert(
        "Davrelon.tbMed_Procedures",
        {{"RVSCode", "90935"}, {"Description", "HEMODIALYSIS"}, {"PackageID", 12}, {"Status", 1}});
    insert("Davrelon.tbMed_MedicalCaseRates",
           {{"ICDCode", "A91"}, {"Description", "DENGUE"}, {"PackageID", 7}, {"Status", 1}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                    {"PackageID", 12},
                                    {"FirstMultiplier", 3},
                                    {"SecondMultiplier", 1},
                                    {"FirstICDRVS", "90935"}});
    // Picks `code` in the first case rate's picker, clicking its row first; answers what the
    // repetition box held then.
    const auto pickAgain = [this](QDialog& d, const char* code) {
        QString box;
        dialogs.expect("frmLookUp", [&box, code](QDialog& p) {
            auto& list = *p.findChild<ui::FlexGrid*>("flxPackage");
            int row = -1;
            for (int r = 1; r < list.Rows(); ++r) {
                if (list.TextMatrix(r, 1) == code) {
                    row = r;
                }
            }
            EXPECT_GT(row, 0) << code;
            QTest::mouseClick(list.table()->viewport(), Qt::LeftButton, {},
                              testing_support::cellCentre(list, row, 1));
            box = p.findChild<QLineEdit*>("txtRepitition")->text();
            QTest::mouseClick(p.findChild<QPushButton*>("cmdOptions(1)"), Qt::LeftButton);
            return p.result();
        });
        click(d, "cmdLookPackage(0)");
        EXPECT_FALSE(dialogs.pending());
        return box;
    };
    const auto stored = [this] {
        return db().scalar("SELECT FirstMultiplier FROM Davrelon.tbMedActual").toInt();
    };
    EXPECT_TRUE(open([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPF(0)")->text(), "1500");
        EXPECT_EQ(pickAgain(d, "90935"), "3");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPF(0)")->text(), "1500");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtTotalPackageAmount(0)")->text(), "10500");
        click(d, "cmdSave");
    }));
    EXPECT_EQ(stored(), 3);
    EXPECT_TRUE(open([&](QDialog& d) {
        EXPECT_EQ(pickAgain(d, "A91"), "3");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPF(0)")->text(), "3000");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtTotalPackageAmount(0)")->text(), "7000");
        click(d, "cmdSave");
    }));
    EXPECT_EQ(stored(), 1);
}

// The slashing form "3" (the window that saves when asked, stood in by its answer).

// Through "Slashing": only viewed, the window that saves when asked locks Save and Part 3 and 4
// and leaves Distribute; a hand-back for other windows leaves them as Slashing set them.
TEST_F(ChildWindowAnswersTest, TheSlashingButtonTakesTheWindowsAnswer) {
    state::Settings& g = state::settings();
    g.blnAllowSlashing = true;
    g.strSlashingForm = "3";
    QVariant answered;
    const auto standIn = ui::Windows::standIn(
        "frmNewSlashing", ui::WindowEntry{[&answered](const ui::WindowArgs&) { return answered; },
                                          [] { return static_cast<QWidget*>(nullptr); }});
    open([&](QDialog& d) {
        d.findChild<QCheckBox*>("chkRecompute")->setChecked(true);  // disabled on opening
        ASSERT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
        answered = slashingAnswer(
            closedSlashing(computation::SlashingVariant::ExplicitSave, "OUTPATIENT", true), true);
        click(d, "cmdSlashing");
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
        answered = slashingAnswer(
            closedSlashing(computation::SlashingVariant::ExplicitSave, "INPATIENT", true), true);
        click(d, "cmdSlashing");
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdPrint34").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdDistribute").isEnabled());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

}  // namespace
