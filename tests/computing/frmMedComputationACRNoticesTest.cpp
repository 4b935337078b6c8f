/*
 * Drives the computation window through the notices it shows for a patient's other confinements,
 * the benefits still left, and the spreading of two case rates over the charge categories. Each
 * test first writes its rows or settings, then passes a lambda to the fixture's open, which hands
 * it the dialog to act on and read back. Seeding comes before open because the notices are checked
 * as they stand right after opening. The package tests pick both case rates before spreading them,
 * and change the site code in mid-test to reach the YV branch.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>

#include "ComputationACRFixture.h"
#include "WindowSteps.h"
#include "computing/frmMedComputationACR.h"
#include "data/Procedures.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"

namespace {

using testing_support::ComputationACRTest;
using namespace window_steps;

// Casting to a reference makes a dialog of another type throw std::bad_cast here, instead of
// handing a null pointer to the calls that follow.
computing::frmMedComputationACR& window(QDialog& d) {
    return dynamic_cast<computing::frmMedComputationACR&>(d);
}

// The window with the patient's earlier confinements: a computed one here, one in another
// hospital. On both engines.
class ComputationNoticesTest : public ComputationACRTest,
                               public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    testing_support::Backend backend() const override { return GetParam(); }
    // The admission shares hospital number H1 but has its own IDNum, 0900. Its 5 days and the
    // amounts 1,500 and 700 are what the benefits test expects to be taken off the limits, so
    // changing them changes the figures there.
    void earlierConfinement(const QDate& admitted, const QDate& discharged) {
        insert("Patient_Data.tbPatient", {{"IDNum", "0900"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", QDateTime(admitted, QTime())},
                                          {"DcrDate", QDateTime(discharged, QTime())}});
        insert("Davrelon.tbMedPatient", {{"IDNum", "0900"}, {"HospNum", "H1"}, {"PatientDays", 5}});
        insert("Davrelon.tbMedActual", {{"IDNum", "0900"}, {"MedDrug", 1500}, {"MedOthers", 700}});
    }
    // The member number is written with a dash in one table and without it in the other, so the
    // notice expected from these rows depends on the two being matched despite the dash.
    void otherHospital() {
        insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"MemberNumber", "12-345"}});
        insert("Davrelon.tbPHICOtherHospital",
               {{"MemberNumber", "12345"}, {"OrderNum", 1}, {"HospitalName", "St. Luke's"}});
    }
};

TEST_P(ComputationNoticesTest, NoticeLayoutsShowTheirBands) {
    struct Row {
        const char* layout;
        bool earlier;    // an earlier computed confinement
        bool distant;    // ... more than 90 days before
        bool elsewhere;  // a confinement in another hospital
        bool within90, otherHospitalNotice, benefits;
    };
    // An earlier confinement counts for the 90-day notice and the benefits band only when it is
    // near: row A has one but expects neither, while B and C expect both. The other-hospital
    // notice follows its own flag whatever the dates.
    const Row rows[] = {
        {"", false, false, false, false, false, false},
        {"A", true, true, true, false, true, false},
        {"B", true, false, true, true, true, true},
        {"C", true, false, false, true, false, true},
        {"D", false, false, true, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layout);
        // The rows share one database within the test, so what the previous pass inserted must go
        // first. Only 0900 is removed from the patient tables, as admission 1001 is updated and
        // opened again on each pass.
        db().execute("DELETE FROM Patient_Data.tbPatient WHERE IDNum = '0900'");
        db().execute("DELETE FROM Davrelon.tbMedPatient WHERE IDNum = '0900'");
        db().execute("DELETE FROM Davrelon.tbMedActual");
        db().execute("DELETE FROM Davrelon.tbMedForm1");
        db().execute("DELETE FROM Davrelon.tbPHICOtherHospital");
        // Admitted in December, so that a confinement of February is of the same year yet
        // more than 90 days before.
        const QDate admitted = row.distant ? QDate(2024, 12, 1) : QDate(2024, 3, 10);
        // Counted from the discharge on 5 February 2024, 10 March is 34 days later and 1 December
        // is 300, which puts the two admissions on either side of the 90-day limit.
        db().execute(
            "UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = "
            "'1001'",
            {QDateTime(admitted, QTime()), QDateTime(admitted.addDays(4), QTime())});
        if (row.earlier) {
            earlierConfinement(QDate(2024, 2, 1), QDate(2024, 2, 5));
        }
        if (row.elsewhere) {
            otherHospital();
        }
        open([&](QDialog& d) {
            auto* within90 = d.findChild<QWidget*>("Picture1");
            auto* elsewhere = d.findChild<QWidget*>("Picture2");
            auto* benefits = d.findChild<QWidget*>("fraBenefitsLeft");
            EXPECT_EQ(d.property("noticeLayout").toString(), row.layout);
            EXPECT_EQ(within90->isVisible(), row.within90);
            EXPECT_EQ(elsewhere->isVisible(), row.otherHospitalNotice);
            EXPECT_EQ(benefits->isVisible(), row.benefits);
            if (row.benefits) {
                EXPECT_EQ(d.findChild<ui::FlexGrid*>("grdBenefits")->TextMatrix(1, 0), "0900");
            }
            // The bands stand above the computation frame, the 90-day notice on top.
            const auto top = [&d](QWidget* w) { return w->mapTo(&d, QPoint(0, 0)).y(); };
            // Positions are mapped to the dialog because a widget's own y is relative to its
            // parent, and these widgets need not share one.
            const int computation = top(d.findChild<QGroupBox*>("Frame2"));
            for (QWidget* band : {within90, elsewhere, benefits}) {
                if (band->isVisible()) {
                    EXPECT_LT(top(band), computation);
                }
            }
            if (row.within90 && row.otherHospitalNotice) {
                EXPECT_LT(top(within90), top(elsewhere));
            }
            // The answer is given before the click because the exit question comes up during it.
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
    }
}

TEST_P(ComputationNoticesTest, BenefitsAllowedFillTheBenefitsGrid) {
    earlierConfinement(QDate(2024, 2, 1), QDate(2024, 2, 5));
    insert("Davrelon.tbMedNewRates", {{"Type", "1"},
                                      {"Category", "O"},
                                      {"AppliedDate", QDate(2024, 1, 1)},
                                      {"Drugs", 9000},
                                      {"Others", 5000}});
    // Rates in force only after the admission do not count.
    insert("Davrelon.tbMedNewRates", {{"Type", "1"},
                                      {"Category", "O"},
                                      {"AppliedDate", QDate(2025, 1, 1)},
                                      {"Drugs", 99000},
                                      {"Others", 99000}});
    open([&](QDialog& d) {
        window(d).LoadBenefitsAllowed();
        auto* grid = d.findChild<ui::FlexGrid*>("grdBenefits");
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_EQ(grid->FormatString(), "<Days Allowed |<Drugs Allowed |<XLO Allowed");
        // The heading is trimmed because the format string leaves a space before each column
        // separator.
        EXPECT_EQ(grid->TextMatrix(0, 1).trimmed(), "Drugs Allowed");
        // 45 days less 5, the drug limit less 1,500, the others' less 700.
        EXPECT_EQ(grid->TextMatrix(1, 0).toDouble(), 40);
        // Had the 2025 rates been used, this cell would read 97,500 and the next 98,300, so both
        // also show which rate row was chosen.
        EXPECT_EQ(grid->TextMatrix(1, 1).toDouble(), 7500);
        EXPECT_EQ(grid->TextMatrix(1, 2).toDouble(), 4300);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid->ColWidth(c), 2100);
        }
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

TEST_P(ComputationNoticesTest, PackageCaseRatesSpreadByTheActualCharges) {
    state::settings().blnAllowSplitCaseRate = true;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        pick(1, 8, "Typhoid");
        window(d).SpreadPackageCaseRates();
        // 7,000 and 3,000 over 4,000 / 6,000 / 2,000 at the ratios 0.33 / 0.50 / 0.17.
        const char* expected[4][3] = {{"2310.00", "990.00", "700.00"},
                                      {"3500.00", "1500.00", "1000.00"},
                                      {"1190.00", "510.00", "300.00"},
                                      {"0.00", "0.00", "0.00"}};
        // Room and board is 4,000 of 12,000, rounded to 0.33: 7,000 gives 2,310, 3,000 gives 990,
        // and the patient keeps 4,000 - 2,310 - 990 = 700. The rounded ratios add up to 1, so the
        // case columns total exactly 7,000 and 3,000. The fourth category has no charge and stays
        // at zero.
        for (int r = 1; r <= 4; ++r) {
            for (int c = 2; c <= 4; ++c) {
                EXPECT_EQ(cell(d, r, c, "geCompute_Package"), expected[r - 1][c - 2])
                    << r << "," << c;
            }
        }
        EXPECT_EQ(cell(d, 5, 2, "geCompute_Package"), "7000.00");
        EXPECT_EQ(cell(d, 5, 3, "geCompute_Package"), "3000.00");
        // A charge that cannot be read stops the spread, except at site YV, where the server's
        // category amounts take the first case column.
        grid(d).setTextMatrix(2, 1, "abc");
        EXPECT_ANY_THROW(window(d).SpreadPackageCaseRates());
        // The site code changes while the window is open, so the spread has to consult it on each
        // call, not just on opening.
        state::hospital().strSiteCode = "YV";
        window(d).SpreadPackageCaseRates();
        EXPECT_EQ(cell(d, 1, 2, "geCompute_Package"), "10000.00");
        EXPECT_EQ(cell(d, 2, 2, "geCompute_Package"), "0.00");
        EXPECT_EQ(cell(d, 2, 3, "geCompute_Package"), "1500.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// At YV the split ends with the server's category amounts of the case rates in "1st Case",
// written as plain numbers; "2nd Case" keeps its share and "Patient" follows both.
TEST_P(ComputationNoticesTest, SplitAtYvPutsTheServerCategoryAmountsInTheFirstCase) {
    state::settings().blnAllowSplitCaseRate = true;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        pick(1, 8, "Typhoid");
        // The drugs' insurer cell holds both shares, 3,500 and 1,500, which confirms the picks
        // took effect before the split is tested.
        ASSERT_EQ(cell(d, 2, 2), "5000.00");
        state::hospital().strSiteCode = "YV";
        const auto amounts = data::Procedures::standIn(
            "Davre_CaseRateComputation", [](data::Db&, const QVariantList&) {
                return data::RecordSet({"MedRoomBoard", "MedDrugs", "MedOthers", "MedOR", "PF",
                                        "FirstMedRoomBoard", "SecondMedRoomBoard"},
                                       {{10000, 1234.5, 700, 0, 5000, 7000, 3000}});
            });
        click(d, "cmdsplit");
        const char* first[] = {"10000", "1234.5", "700", "0"};
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(cell(d, r, 2, "geCompute_Package"), first[r - 1]) << r;
        }
        EXPECT_EQ(cell(d, 2, 3, "geCompute_Package"), "1500.00");
        // The patient's part is worked out again from the replaced amount: 6,000 - 1,234.50 -
        // 1,500 = 3,265.50.
        EXPECT_EQ(cell(d, 2, 4, "geCompute_Package"), "3265.50");
        // The total follows the server's figures too: 10,000 + 1,234.50 + 700 + 0, no longer the
        // first case rate of 7,000.
        EXPECT_EQ(cell(d, 5, 2, "geCompute_Package"), "11934.50");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// Parameterized tests run only for the values the suite is instantiated with, so this line is what
// makes the cases above run.
INSTANTIATE_BACKENDS(ComputationNoticesTest);

}  // namespace
