/*
 * Checks the out-patient rules that applied before case rates, mostly through tables of worked
 * cases whose names appear in a failure through SCOPED_TRACE. Amounts go in and come out as text,
 * and a site code turned into a profile selects the hospital's variant of a rule. The package
 * spread, the effects of choosing a package, the day warnings, the window layout, the doctors'
 * fees and the charges grid are called without a database. The package list alone reads tables,
 * seeded by its fixture.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "computation/CaseRateSpread.h"
#include "computation/DoctorFeeGrid.h"
#include "computation/OutPatientBeforeCaseRates.h"
#include "computation/OutPatientComputation.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace {

// The text has to be a valid amount, since the parse result is unwrapped without a check.
ui::Money opbMoney(const char* text) {
    return ui::Money::parse(QString::fromLatin1(text)).value();
}

// The spread of a package amount (or of a total allocated by hand) over drugs, others and O.R.
// in proportion to their billed charges.
TEST(OutPatientPackageSpread, WorkedExamples) {
    struct Case {
        const char* name;
        std::vector<const char*> billed;
        const char* amount;
        std::vector<const char*> shares;
        const char* spread;
    };
    // In the first case 700 over a bill of 1000 is 0.7, so 500, 300 and 200 give 350, 210 and 140.
    // In the second the bill of 600 is the ceiling, and 400 of the 1000 stay unspread. In the
    // third the exact shares are 33.333, 33.333 and 33.334; rounded to the cent they make 99.99,
    // and the missing cent goes to the last row, 33.34.
    const std::vector<Case> cases = {
        {"one pass at two digits",
         {"500.00", "300.00", "200.00"},
         "700.00",
         {"350.00", "210.00", "140.00"},
         "700.00"},
        {"never more than the bill, nor a row above its charge",
         {"300.00", "200.00", "100.00"},
         "1000.00",
         {"300.00", "200.00", "100.00"},
         "600.00"},
        {"shares that never add up stop at 22 digits, then split to the cent",
         {"333.33", "333.33", "333.34"},
         "100.00",
         {"33.33", "33.33", "33.34"},
         "100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ui::Money> billed;
        for (const char* b : c.billed) {
            billed.push_back(opbMoney(b));
        }
        const auto shares = computation::SpreadCaseRate(billed, opbMoney(c.amount), false);
        // ASSERT rather than EXPECT, because the loop dereferences the result and an empty one
        // must end the test here.
        ASSERT_TRUE(shares.has_value());
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(ui::Format(shares->share[i], ui::AmountTextFormat), c.shares[i]) << i;
        }
        EXPECT_EQ(ui::Format(shares->distributed, ui::AmountTextFormat), c.spread);
    }
    // Nothing billed: nothing to spread, the grid stays.
    const std::vector<ui::Money> none(3);
    // The result is empty and not three zero shares, so a caller has to test it before writing to
    // the grid.
    EXPECT_FALSE(computation::SpreadCaseRate(none, opbMoney("700.00"), false).has_value());
}

// The package's own amounts where the hospital writes them: drugs with room and board and the
// doctors' part.
TEST(OutPatientPackageSpread, OwnCategoryAmounts) {
    computation::PackageCategoryAmounts p;
    p.roomBoard = 100;
    p.drugs = 400;
    p.pf = 50;
    p.others = 200;
    p.operatingRoom = 0;
    // Room and board and the doctors' part are folded into the first figure, 100 + 400 + 50 = 550,
    // since this grid has no row of its own for either. A missing package gives three zeros, not
    // an empty list.
    EXPECT_EQ(computation::outPatientPackageColumn(p), (QStringList{"550.00", "200.00", "0.00"}));
    EXPECT_EQ(computation::outPatientPackageColumn(std::nullopt),
              (QStringList{"0.00", "0.00", "0.00"}));
}

// What the manual allocation may hand out: the lesser of the billed total and the package.
TEST(OutPatientPackageSpread, ManualAllocationAmount) {
    EXPECT_DOUBLE_EQ(computation::outPatientAllocatable("1200.00", "1500"), 1200);
    EXPECT_DOUBLE_EQ(computation::outPatientAllocatable("2000.00", "1500"), 1500);
    EXPECT_DOUBLE_EQ(computation::outPatientAllocatable("1500.00", "1500"), 1500);
}

// Choosing a package: the grid and the buttons by site and by the package's slashing flag.
TEST(OutPatientPackageChoice, BySiteAndBenefitsDate) {
    using computation::PackageGridStep;
    struct Case {
        const char* name;
        const char* site;
        bool after, chosen, slashing;
        double cf;
        PackageGridStep grid;
        // An empty optional means that the control keeps the state it has, which is not the same
        // as false. The comparisons below therefore fail if an untouched button is reported as
        // disabled.
        std::optional<bool> caseType, slash, manual, save, print;
    };
    const std::optional<bool> none;
    // The site decides between spreading at once and allocating by hand; a package that allows
    // slashing keeps save and print off until that is done. In the last row the date flag is
    // false: the grid and the case type are left alone, yet slashing is still switched off and
    // save and print are on.
    const std::vector<Case> cases = {
        {"a package spreads and locks the case type", "DEMO", true, true, false, 0,
         PackageGridStep::Spread, false, false, none, true, true},
        {"a package allowing slashing waits for it", "DEMO", true, true, true, 0,
         PackageGridStep::Spread, false, true, none, false, false},
        {"by hand: the insurer's share cleared, manual allocation the way on", "QTB", true, true,
         false, 0, PackageGridStep::Clear, false, false, true, false, false},
        {"by hand, no package, a CF charge: cleared, then the saved amounts", "QTB", true, false,
         false, 500, PackageGridStep::ClearThenSaved, true, false, true, false, false},
        {"no package: the saved amounts, the case type free", "DEMO", true, false, false, 500,
         PackageGridStep::Saved, true, false, none, true, true},
        {"the credit-memo hospital leaves the buttons", "ZOPH", true, true, true, 0,
         PackageGridStep::Spread, false, none, none, none, none},
        {"on the benefits date itself: the grid is not touched", "DEMO", false, true, false, 0,
         PackageGridStep::None, none, false, none, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const computation::PackageChoiceEffects e = computation::packageChoiceEffects(
            state::siteProfileFor(c.site), c.after, c.chosen, c.slashing, c.cf);
        EXPECT_EQ(e.grid, c.grid);
        EXPECT_EQ(e.caseTypeEnabled, c.caseType);
        EXPECT_EQ(e.slashing, c.slash);
        EXPECT_EQ(e.manualAllocation, c.manual);
        EXPECT_EQ(e.save, c.save);
        EXPECT_EQ(e.print34, c.print);
    }
}

// The warnings of each activation on the days of the year.
TEST(OutPatientActivation, DayWarnings) {
    // An empty result means no warning. The limit itself already warns here: 44 days pass, 45 do
    // not.
    EXPECT_FALSE(computation::owwaDaysWarning(44));
    EXPECT_EQ(*computation::owwaDaysWarning(45),
              "Warning:Patient already consumed the maximum of 45 days in a year for OWWA.\n"
              "Do you wish to continue?");
    EXPECT_FALSE(computation::hemodialysisDaysWarning(44));
    // The 45-day text still holds at 89 days and gives way to the other at 90, so the higher limit
    // has to win once both are reached.
    EXPECT_EQ(*computation::hemodialysisDaysWarning(89),
              "Warning:Patient already consumed the maximum of 45 days in a year for "
              "PhilHealth.\nDo you wish to continue?");
    EXPECT_EQ(*computation::hemodialysisDaysWarning(90),
              "Warning:Patient already consumed the maximum of 90 days in a year for "
              "PhilHealth.\nDo you wish to continue?");
}

// Where the window puts its parts by the patient's earlier visits and other hospitals.
TEST(OutPatientActivation, NoticeLayouts) {
    struct Case {
        const char* name;
        bool otherVisit;
        int days;
        bool otherHospital;
        int height, near, otherTop, computation, doctors, firstRow, secondRow, charges, box;
        bool shownNear, shownOther, benefits;
    };
    // A notice of an earlier visit shows when there is one at most 90 days back, and the benefits
    // list follows it; the other hospital's notice is independent of both. The first notice shown
    // sits at 3420 and a second at 3960, pushing the frames down. Within a layout the distances
    // hold: doctors 2040 below the computation, first button row 1980 below that, second row 495
    // further. The charges button shares the second row, except with exactly one notice, where it
    // is 30 lower.
    const std::vector<Case> cases = {
        {"both notices", true, 90, true, 10360, 3420, 3960, 4420, 6460, 8440, 8935, 8935, 8740,
         true, true, true},
        {"another hospital, the other visit 91 days back", true, 91, true, 9820, 9930, 3420, 3960,
         6000, 7980, 8475, 8505, 8280, false, true, false},
        {"another hospital only", false, 0, true, 9820, 9930, 3420, 3960, 6000, 7980, 8475, 8505,
         8280, false, true, false},
        {"a visit within 90 days", true, 44, false, 9820, 3420, 9480, 3960, 6000, 7980, 8475, 8505,
         8280, true, false, true},
        {"a visit 91 days back", true, 91, false, 9240, 9930, 9480, 3420, 5460, 7440, 7935, 7935,
         7740, false, false, false},
        {"none", false, 0, false, 9240, 9930, 9480, 3420, 5460, 7440, 7935, 7935, 7740, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const computation::OutPatientNoticeLayout l =
            computation::outPatientNoticeLayout(c.otherVisit, c.days, c.otherHospital);
        EXPECT_EQ(l.height, c.height);
        EXPECT_EQ(l.nearNotice, c.near);
        EXPECT_EQ(l.otherHospitalNotice, c.otherTop);
        EXPECT_EQ(l.computationFrame, c.computation);
        EXPECT_EQ(l.doctorsFrame, c.doctors);
        EXPECT_EQ(l.firstButtonRow, c.firstRow);
        EXPECT_EQ(l.secondButtonRow, c.secondRow);
        EXPECT_EQ(l.chargesButton, c.charges);
        EXPECT_EQ(l.recomputeBox, c.box);
        EXPECT_EQ(l.nearNoticeShown(), c.shownNear);
        EXPECT_EQ(l.otherHospitalNoticeShown(), c.shownOther);
        EXPECT_EQ(l.benefitsList, c.benefits);
    }
}

// The surgeons' and anesthesiologists' fees of a visit: RUV x PCF, by site.
TEST(OutPatientDoctorFeesBeforeCaseRates, WorkedExamples) {
    struct Case {
        const char* name;
        const char* site;
        const char* role;
        const char* actual;
        const char* insurer;
        double ruv;
        const char* expected;
    };
    // With 100 units at 40 the allowance is 4000. A surgeon without an actual fee gets all of it,
    // and one with 6000 is held to it. The anesthesiologist gets 0.3 x 4000 = 1200, and without
    // units the result is 0.00 and not blank.
    const std::vector<Case> cases = {
        {"no actual fee: the allowance even where typed fees are kept", "XWF", "S", "", "", 100,
         "4000.00"},
        {"an actual fee above the allowance: the allowance", "QTB", "S", "6000.00", "3000.00", 100,
         "4000.00"},
        {"a hospital ruling fees by days keeps its fee", "VEQUTZ", "S", "6000.00", "3000.00", 100,
         "3000.00"},
        {"a second surgeon is never changed", "QTB", "S2", "", "750.00", 100, "750.00"},
        {"no relative units: 0.00", "DEMO", "S", "", "", 0, "0.00"},
        {"no relative units: 0.00 for the anesthesiologist", "DEMO", "A", "", "", 0, "0.00"},
        {"the anesthesiologist: 0.3 of the allowance", "DEMO", "A", "", "", 100, "1200.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row needs a name, because rows without one are passed over by the fee computation.
        // The third cell is both the typed fee going in and the result coming out.
        std::vector<computation::DoctorFeeCells> rows{
            {"Dr. Ñ", c.actual, c.insurer, "", "", c.role}};
        computation::ComputeOutPatientDoctorPFByRVU(rows, c.ruv, 40, state::siteProfileFor(c.site));
        EXPECT_EQ(rows[0].philHealth, c.expected);
    }
}

// The fixed fees of a role where the hospital rules fees by days.
TEST(OutPatientDoctorFeesBeforeCaseRates, RoleFees) {
    const state::SiteProfile byDays = state::siteProfileFor("VEQUTZ");
    EXPECT_EQ(*computation::fixedRoleFee("S", byDays, " 12.5"), "480.00");
    // The anesthesiologist's fee is 0.3 of the surgeon's, 0.3 x 480 = 144, while the 250.00 of
    // role P does not depend on the units.
    EXPECT_EQ(*computation::fixedRoleFee("A", byDays, " 12.5"), "144.00");
    EXPECT_EQ(*computation::fixedRoleFee("P", byDays, " 12.5"), "250.00");
    EXPECT_EQ(*computation::fixedRoleFee("S", byDays, ""), "0.00");
    // No value means that no fixed fee applies, either for the role or for the site; that differs
    // from a fixed fee of 0.00.
    EXPECT_FALSE(computation::fixedRoleFee("S2", byDays, "12.5"));
    EXPECT_FALSE(computation::fixedRoleFee("S", state::siteProfileFor("DEMO"), "12.5"));
}

// The charges grid's balance after an edit.
TEST(OutPatientChargesGrid, Totals) {
    // A row holds the billed charge, the insurer's share, the patient's share and the Actual
    // amount, and the fourth row is the total.
    computation::OutPatientCharges rows{{{"1000.00", "1200.00", "", "1,234.50"},
                                         {"300.00", "100.00", "", "100.00"},
                                         {"0.00", "", "", ""},
                                         {"1300.00", "", "", ""}}};
    computation::recomputeOutPatientCharges(rows, 1, false, true);
    // The total is formed anew from the three rows: 1234.50 + 100 = 1334.50 for Actual and 1200 +
    // 100 = 1300 for the insurer. The patient's share may go below zero, as 1000 - 1200 = -200
    // shows.
    EXPECT_EQ(rows[3].actual, "1334.50");
    EXPECT_EQ(rows[3].insurer, "1300.00");
    EXPECT_EQ(rows[0].patient, "-200.00");
    EXPECT_EQ(rows[1].actual, "100.00");  // no package: Actual stays
    // With a package the insurer cell of the current row goes into its Actual cell.
    rows[1].insurer = "500.00";
    // The third argument switches the copy on and the second names the row it applies to, so other
    // rows keep their Actual cell.
    computation::recomputeOutPatientCharges(rows, 1, true, false);
    EXPECT_EQ(rows[1].actual, "500.00");
}

class OutPatientPackageListTest : public testing_support::BackendTest {
  protected:
    // The amounts are derived from the id so that each package is recognizable: id 2 has Amount
    // 2000 and PF 200, and the hospital amount expected below is the difference, 1800.
    void package(int id, const char* name, int status, int acr) {
        insert("Davrelon.tbMedPackage", {{"PackageID", id},
                                         {"Package", name},
                                         {"Amount", 1000 * id},
                                         {"PF", 100 * id},
                                         {"isACR", acr},
                                         {"Status", status}});
    }
};

// Every active package (case rates too) and the no-package entry whatever its status.
TEST_P(OutPatientPackageListTest, ActivePackagesAndNone) {
    package(1, "NONE", 0, 0);
    package(2, "Dengue O'Brien & <Ñ>", 1, 1);
    package(3, "Old package", 0, 0);
    package(4, "Cataract", 1, 0);
    const std::vector<computation::PackageEntry> list = computation::outPatientPackageList(db());
    // Stops the test on a wrong count, as the lines below index the list.
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0].packageId, "1");
    EXPECT_EQ(list[1].name, "Dengue O'Brien & <Ñ>");
    EXPECT_DOUBLE_EQ(list[1].hospitalAmount, 1800);
    EXPECT_EQ(list[2].packageId, "4");
}

INSTANTIATE_BACKENDS(OutPatientPackageListTest);

}  // namespace
