/*
 * Checks the out-patient computation rule by rule, from the yearly days and the billing date
 * through packages, charges, case-rate splits and doctors' fees to slashing and printing. The grid
 * functions change the rows they are given, so several tests call one after another on the same
 * rows and depend on that order. Site codes select the hospital's variant of a rule. The last part
 * seeds visits, work rows and packages in a database to test the lookups behind these rules.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <array>

#include "LookupDb.h"
#include "computation/OutPatientComputation.h"
#include "state/SiteProfile.h"

namespace {

using computation::NoticeLayout;

TEST(OutPatientDays, AvailableWarningAndPickerQuestion) {
    struct Case {
        bool hemo;
        double consumed;
        int available;
        bool warned;  // each activation
        bool asked;   // before the picker
    };
    // The limit is 90 days for hemodialysis and 45 otherwise. Available days stop at zero, so 95
    // consumed gives 0 and not -5. The two messages differ at the limit itself: at exactly 90 or
    // 45 the picker already asks, while the activation warning waits for one day more.
    const Case cases[] = {{true, 95, 0, true, true},   {false, 30, 15, false, false},
                          {true, 91, 0, true, true},   {true, 90, 0, false, true},
                          {true, 89, 1, false, false}, {false, 46, 0, true, true},
                          {false, 45, 0, false, true}, {false, 44, 1, false, false},
                          {true, 150, 0, true, true},  {false, 0, 45, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hemo << " " << c.consumed);
        EXPECT_EQ(computation::availableDays(c.consumed, c.hemo), c.available);
        EXPECT_EQ(computation::annualDaysWarning(c.consumed, c.hemo).has_value(), c.warned);
        EXPECT_EQ(computation::pickerDaysQuestion(c.consumed, c.hemo).has_value(), c.asked);
    }
    EXPECT_EQ(*computation::annualDaysWarning(91, true),
              "Warning:Patient already consumed the maximum of 90 days in a year for "
              "PhilHealth.\nDo you wish to continue?");
    EXPECT_EQ(*computation::annualDaysWarning(46, false),
              "Warning:Patient already consumed the maximum of 45 days in a year for "
              "PhilHealth.\nDo you wish to continue?");
    EXPECT_EQ(*computation::pickerDaysQuestion(90, true),
              "Patient has already consumed 90 days allowable for PhilHealth Claims, Do you "
              "want to proceed?");
    EXPECT_EQ(*computation::pickerDaysQuestion(45, false),
              "Patient has already consumed 45 days allowable for PhilHealth Claims, Do you "
              "want to proceed?");
}

TEST(OutPatientBillingDate, LateWhenTheServerDateIsLater) {
    // Days are compared, not times: a bill closed at midnight is still on time at 18:00 of the
    // same day, and late on June 10.
    const QDateTime billed(QDate(2014, 6, 1), QTime(0, 0));
    const auto late =
        computation::checkBillingDate(true, billed, QDateTime(QDate(2014, 6, 10), {}));
    EXPECT_FALSE(late.onTime);
    EXPECT_EQ(late.message,
              "Patient's bill was closed last 06/01/2014. Please make sure that "
              "LATE SUBMISSION option is checked.");
    const auto sameDay =
        computation::checkBillingDate(true, billed, QDateTime(QDate(2014, 6, 1), QTime(18, 0)));
    EXPECT_TRUE(sameDay.onTime);
    EXPECT_TRUE(sameDay.message.isEmpty());
    // A billing row without a date counts as on time, because there is nothing to be late against.
    EXPECT_TRUE(
        computation::checkBillingDate(true, QVariant(), QDateTime::currentDateTime()).onTime);
    EXPECT_TRUE(
        computation::checkBillingDate(true, QString(), QDateTime::currentDateTime()).onTime);
    // With no billing row the answer is not on time but has no message either, so a caller must
    // look at the flag and cannot rely on the text.
    const auto noRow = computation::checkBillingDate(false, QVariant(), QVariant());
    EXPECT_FALSE(noRow.onTime);
    EXPECT_TRUE(noRow.message.isEmpty());
}

TEST(OutPatientNoticeBands, LayoutByOtherConfinements) {
    struct Case {
        bool otherHospital, otherVisit;
        int days;
        bool within90;
        NoticeLayout layout;
        bool benefits;
        int height;
    };
    // Another visit is judged by its own days, up to and including 90, and the within90 flag is
    // then ignored. The flag is heeded only when there is neither another visit nor another
    // hospital: with another hospital alone it is true and the layout is still OtherHospital,
    // without benefits.
    const Case cases[] = {
        {true, true, 30, false, NoticeLayout::Both, true, 10360},
        {true, true, 120, false, NoticeLayout::OtherHospital, false, 9820},
        {false, true, 90, false, NoticeLayout::Within90Days, true, 9840},
        {false, true, 91, true, NoticeLayout::None, false, 0},  // the other visit decides
        {true, false, 0, true, NoticeLayout::OtherHospital, false, 9820},
        {false, false, 0, true, NoticeLayout::Within90Days, true, 9840},
        {false, false, 0, false, NoticeLayout::None, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.otherHospital << c.otherVisit << c.days);
        const auto bands =
            computation::noticeBands(c.otherHospital, c.otherVisit, c.days, c.within90);
        EXPECT_EQ(bands.layout, c.layout);
        EXPECT_EQ(bands.loadBenefits, c.benefits);
        // Within90Days is held to 9840 here, whereas outPatientNoticeLayout gives 9820 for a visit
        // within 90 days, so the two functions cannot share one table of heights.
        EXPECT_EQ(bands.windowHeight, c.height);
    }
}

TEST(OutPatientPackageChoice, PickerAnswerIsThePackageIdLessOne) {
    // The picker answers one less than the package id, so "34" stands for package 35. Only the
    // leading digits are read: "9x" counts as 9 and gives 10.
    EXPECT_EQ(computation::packageIdOfPicker("34"), "35");
    EXPECT_EQ(computation::packageIdOfPicker("0"), "1");
    EXPECT_EQ(computation::packageIdOfPicker("9x"), "10");
    EXPECT_EQ(computation::packageIdOfPicker(""), "1");
    EXPECT_EQ(computation::CataractPackagePosition, 6);
}

TEST(OutPatientPackageChoice, WhatThePickedCaseRateDoes) {
    using computation::InsurerStep;
    struct Case {
        const char* site;
        bool after;
        const char* package;
        bool whole;
        double cf;
        InsurerStep step;
        // An empty optional leaves the control as it is; true and false set it.
        std::optional<bool> caseType, save, print34, manual;
    };
    // Package 1 is the no-package entry, which keeps the case type free. At QTB the whole flag
    // makes the difference for package 35: with it the amount is spread and saving is allowed,
    // without it the insurer's share is cleared and saving waits for the manual allocation. At
    // KORVAN, package 1 clears the shares only when there is a cf amount, 100 against 0. At ZOPH
    // the shares are spread and the buttons stay as they were.
    const Case cases[] = {
        {"XWF", true, "35", false, 0, InsurerStep::Spread, false, true, true, std::nullopt},
        {"QTB", true, "35", true, 0, InsurerStep::Spread, false, true, false, true},
        {"QTB", true, "35", false, 0, InsurerStep::Clear, false, false, false, true},
        {"KORVAN", true, "1", false, 100, InsurerStep::Clear, true, false, false, true},
        {"KORVAN", true, "1", false, 0, InsurerStep::None, true, false, false, true},
        {"XWF", false, "35", false, 0, InsurerStep::None, std::nullopt, true, true, std::nullopt},
        {"ZOPH", true, "35", false, 0, InsurerStep::Spread, false, std::nullopt, std::nullopt,
         std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.site << c.after << c.package << c.whole);
        const auto e = computation::pickedCaseRateEffects(state::siteProfileFor(c.site), c.after,
                                                          c.package, c.whole, c.cf);
        EXPECT_EQ(e.insurer, c.step);
        EXPECT_EQ(e.caseTypeEnabled, c.caseType);
        EXPECT_EQ(e.save, c.save);
        EXPECT_EQ(e.print34, c.print34);
        EXPECT_EQ(e.manualAllocation, c.manual);
    }
}

TEST(OutPatientCreditMemo, KeepsTheInsurerSharesInTheActualColumn) {
    computation::OutPatientCharges rows{{{"1000.00", "300.00", "700.00", "1000.00"},
                                         {"500.00", "200.00", "300.00", "500.00"},
                                         {"250.00", "100.00", "150.00", "250.00"},
                                         {"1750.00", "600.00", "1150.00", "1750.00"}}};
    // The call changes the rows and returns the insurer's shares as they were before, which it
    // also writes into the Actual column. The insurer cells are zeroed, so these two places are
    // where the old shares remain.
    const std::array<double, 3> kept = computation::issueCreditMemo(rows);
    EXPECT_EQ(kept, (std::array<double, 3>{300, 200, 100}));
    // The kept shares are written as plain numbers, "300" and not "300.00", unlike the other cells
    // of the grid.
    const char* actual[] = {"300", "200", "100"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].insurer, "0.00");
        EXPECT_EQ(rows[i].patient, rows[i].actualHB);
        EXPECT_EQ(rows[i].actual, actual[i]);
    }
    EXPECT_EQ(rows[3].actualHB, "1750.00");
    EXPECT_EQ(rows[3].insurer, "0.00");
    // With the insurer at 0.00 the patient owes the whole bill in the total row too, 1750 instead
    // of the earlier 1150.
    EXPECT_EQ(rows[3].patient, "1750.00");
}

TEST(OutPatientSchedule, CeilingsCappedByTheActualAmounts) {
    computation::OutPatientCharges rows{{{"3000.00", "", "", "1,500.00"},
                                         {"800.00", "", "", "800.00"},
                                         {"500.00", "", "", ""},
                                         {"", "", "", ""}}};
    // The three ceilings stand for drugs, others and O.R., the last passed as text. Each is held
    // to the row's Actual amount, so 1000 against 800 gives 800, and the patient pays the billed
    // charge less the result: 3000 - 1500 = 1500.
    computation::applyOutPatientSchedule(rows, computation::OutPatientSchedule{2000, 1000, "700"});
    EXPECT_EQ(rows[0].insurer, "1500.00");  // 2,000 against "1,500.00"
    EXPECT_EQ(rows[0].patient, "1500.00");
    EXPECT_EQ(rows[1].insurer, "800.00");
    EXPECT_EQ(rows[1].patient, "0.00");
    EXPECT_EQ(rows[2].insurer, "");  // no Actual amount: empty
    EXPECT_EQ(rows[2].patient, "500.00");
    // No case type chosen: the cells stay and are capped only.
    rows[0].insurer = "12,500.00";
    computation::applyOutPatientSchedule(rows, std::nullopt);
    EXPECT_EQ(rows[0].insurer, "1500.00");
    EXPECT_EQ(rows[1].insurer, "800.00");
    // The O.R. rate by case type when the schedule has no bands ("D" the fourth).
    EXPECT_EQ(computation::operatingRoomRateIndex("O"), 1);
    EXPECT_EQ(computation::operatingRoomRateIndex("I"), 2);
    EXPECT_EQ(computation::operatingRoomRateIndex("C"), 3);
    EXPECT_EQ(computation::operatingRoomRateIndex("D"), 4);
    EXPECT_EQ(computation::operatingRoomRateIndex(""), 1);
}

TEST(OutPatientSchedule, SlashedAmounts) {
    // The lesser of the typed amount and the ceiling is returned, written without the grouping
    // comma even when the typed amount stands.
    EXPECT_EQ(computation::slashedInsurerAmount("2,500.00", 3000), "2500.00");
    EXPECT_EQ(computation::slashedInsurerAmount("3,000.00", 3000), "3000.00");
    EXPECT_EQ(computation::slashedInsurerAmount("4,000.00", 3000), "3000.00");
}

TEST(OutPatientClearing, InsurerShareLeftToTheClerk) {
    computation::OutPatientCharges rows{{{"1000.00", "300.00", "700.00", "1,000.00"},
                                         {"500.00", "200.00", "300.00", "500.00"},
                                         {"250.00", "100.00", "150.00", "250.00"},
                                         {"1750.00", "600.00", "1150.00", "1750.00"}}};
    // Unlike the credit memo, this drops the insurer's shares altogether: the Actual cells become
    // 0.00 and nothing is returned.
    computation::clearOutPatientInsurerShare(rows);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].insurer, "0.00");
        EXPECT_EQ(rows[i].actual, "0.00");
        EXPECT_EQ(rows[i].patient, rows[i].actualHB);
    }
    // After the call the total row does not agree with the rows above: it still shows 600 for the
    // insurer, although its patient cell has become 1750. The charges have to be recomputed before
    // the totals are used.
    EXPECT_EQ(rows[3].insurer, "600.00");  // the recomputation totals it
    EXPECT_EQ(rows[3].actual, "1750.00");
    EXPECT_EQ(rows[3].patient, "1750.00");
}

TEST(OutPatientRecompute, ChargesAndPackageGrids) {
    // The rows are filled to show the parsing as well: "12,500.00" has a grouping comma, and "abc"
    // is no number and counts as 0.
    computation::OutPatientCharges rows{{{"1000.00", "300.00", "", "1,000.00"},
                                         {"500.00", "12,500.00", "", "500.00"},
                                         {"250.00", "abc", "", "250.00"},
                                         {"1750.00", "", "", ""}}};
    // A case rate chosen: the insurer text of the changed row goes into its Actual cell.
    computation::recomputeOutPatientCharges(rows, 1, true, true);
    EXPECT_EQ(rows[1].actual, "12,500.00");
    // 300 + 12500 + 0 = 12800. The Actual total is 1000 + 12500 + 250 = 13750, which includes the
    // amount just copied, so the copy must come before the summing.
    EXPECT_EQ(rows[3].insurer, "12800.00");
    EXPECT_EQ(rows[3].actual, "13750.00");
    EXPECT_EQ(rows[3].patient, "0.00");  // formed before the Patient cells
    EXPECT_EQ(rows[0].patient, "700.00");
    EXPECT_EQ(rows[1].patient, "-12000.00");
    EXPECT_EQ(rows[2].patient, "250.00");
    // The total's patient cell lags one call behind, as it sums the patient cells found on entry.
    // The first call saw them empty and gave 0.00; this one sees 700, -12000 and 250 and gives
    // -11050.
    computation::recomputeOutPatientCharges(rows, 0, false, false);
    EXPECT_EQ(rows[0].actual, "1,000.00");  // no case rate: Actual left alone
    EXPECT_EQ(rows[3].patient, "-11050.00");

    // The columns here are the actual charge, the first case rate, the second and the patient's
    // share.
    computation::OutPatientPackageRows package{{{"1500.00", "600.00", "400.00", ""},
                                                {"500.00", "100.00", "0", ""},
                                                {"0.00", "0.00", "0.00", ""},
                                                {"2000.00", "", "", ""}}};
    computation::recomputeOutPatientPackage(package, true);
    // The patient pays what both case rates leave: 1500 - 600 - 400 = 500.
    EXPECT_EQ(package[0].patient, "500.00");
    EXPECT_EQ(package[3].first, "700.00");
    EXPECT_EQ(package[3].second, "400.00");
    // 2000 - 700 - 400 = 900, so the two case-rate totals must be written before this cell is
    // worked out.
    EXPECT_EQ(package[3].patient, "900.00");  // from the total row's own cells
}

TEST(OutPatientAllocation, NoRoomAndBoardRow) {
    // False takes room and board out of the sum. The first call has 5000 + 2000 = 7000, below the
    // 8000 limit; counting the 900 as well would give 7900. In the second the limit of 6500 is the
    // lesser.
    const computation::AllocationPolicy outPatient{false};
    EXPECT_DOUBLE_EQ(computation::allocatableAmount(outPatient, "5000", "2000", "8000", "900"),
                     7000);
    EXPECT_DOUBLE_EQ(computation::allocatableAmount(outPatient, "5000", "2000", "6500", ""), 6500);
}

// Builds the case-rate amounts for the split tests from three figures: the whole, the first and
// the second. The drugs, others and O.R. amounts are fixed and come into play only in the site YV
// test. A whole of 0 marks the record as not found, which is how the "no row" case is made.
computation::CaseRateAmounts caseRateAmounts(double a, double f, double s) {
    computation::CaseRateAmounts out;
    out.roomBoard = ui::Money(a);
    out.firstRoomBoard = ui::Money(f);
    out.secondRoomBoard = ui::Money(s);
    out.drugs = ui::Money(1500);
    out.others = ui::Money(250.5);
    out.operatingRoom = ui::Money(0);
    out.found = a != 0;
    return out;
}

TEST(OutPatientSplit, FiveRules) {
    struct Case {
        const char* name;
        // Each list runs drugs, others, O.R., as do the three expected columns.
        QStringList actual, insurer;
        double a, f, s;
        bool second, whole;
        QStringList first, secondColumn, patient;
    };
    const QStringList actual{"6000.00", "3000.00", "1000.00"};
    const QStringList insurer{"6000.00", "3000.00", "1000.00"};
    // The first case rate takes its part of the whole: 6000 of 10000 is 0.6, so 6000, 3000 and
    // 1000 become 3600, 1800 and 600. When the charges reach the whole and the shares exceed the
    // first case rate, the factor is taken from the shares instead: they total 8000, 6000 / 8000 =
    // 0.75, and 5000 becomes 3750. In the one-cent case 0.7 gives 2834.92, 3233.92 and 931.17, a
    // cent over 7000, and the second category gives it up.
    const Case cases[] = {
        {"no row",
         actual,
         insurer,
         0,
         0,
         0,
         true,
         true,
         {"0.00", "0.00", "0.00"},
         {"0.00", "0.00", "0.00"},
         {"6000.00", "3000.00", "1000.00"}},
        {"whole, two",
         actual,
         insurer,
         10000,
         6000,
         4000,
         true,
         true,
         {"3600.00", "1800.00", "600.00"},
         {"2400.00", "1200.00", "400.00"},
         {"0.00", "0.00", "0.00"}},
        {"whole, one",
         actual,
         {"6000.00", "12,500.00", "1000.00"},
         10000,
         10000,
         0,
         false,
         true,
         {"6000.00", "12500.00", "1000.00"},
         {"0", "0", "0"},
         {"0.00", "-9500.00", "0.00"}},
        {"total a cent below A",
         {"6000.00", "3000.00", "999.99"},
         insurer,
         10000,
         6000,
         4000,
         false,
         false,
         {"3600.00", "1800.00", "600.00"},
         {"2400.00", "1200.00", "400.00"},
         {"0.00", "0.00", "-0.01"}},
        {"total equal to A, shares within the first case rate",
         actual,
         {"3000.00", "1000.00", "1000.00"},
         10000,
         6000,
         4000,
         false,
         false,
         {"3000.00", "1000.00", "1000.00"},
         {"0.00", "0.00", "0.00"},
         {"3000.00", "2000.00", "0.00"}},
        {"total equal to A, shares above the first case rate",
         actual,
         {"5000.00", "2000.00", "1000.00"},
         10000,
         6000,
         4000,
         false,
         false,
         {"3750.00", "1500.00", "750.00"},
         {"1250.00", "500.00", "250.00"},
         {"1000.00", "1000.00", "0.00"}},
        {"categories split one by one a cent above the first case rate",
         {"4049.88", "4619.88", "1330.24"},
         {"4049.88", "4619.88", "1330.24"},
         10000,
         7000,
         3000,
         true,
         false,
         {"2834.92", "3233.91", "931.17"},
         {"1214.96", "1385.97", "399.07"},
         {"0.00", "0.00", "0.00"}},
        {"nothing allocated yet",
         actual,
         {"0.00", "0.00", "0.00"},
         10000,
         6000,
         4000,
         true,
         false,
         {"0.00", "0.00", "0.00"},
         {"0.00", "0.00", "0.00"},
         {"6000.00", "3000.00", "1000.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The amounts are built anew for each case and the site is the same throughout, so the
        // rows differ only by their own figures.
        const auto split = computation::SplitOutPatientCaseRate(
            c.actual, c.insurer, caseRateAmounts(c.a, c.f, c.s), c.second, c.whole,
            state::siteProfileFor("DEMO"));
        EXPECT_EQ(split.first, c.first);
        // Once a case rate is found, the second column is what the first leaves of the insurer's
        // share, so no cent is lost between them: 4619.88 - 3233.91 = 1385.97. With a single whole
        // case rate the cells read "0" and not "0.00".
        EXPECT_EQ(split.second, c.secondColumn);
        // The patient's column is the actual charge less both case-rate columns, and it is not
        // held at zero: 3000 - 12500 = -9500, and 999.99 - 1000 = -0.01.
        EXPECT_EQ(split.patient, c.patient);
    }
}

TEST(OutPatientSplit, SiteYVTakesTheCategoryAmounts) {
    // This site fills the first column with the package's own category amounts, as plain numbers,
    // but the second is still 0.4 of the insurer's share. The patient's column uses both: 6000 -
    // 1500 - 2400 = 2100 and 3000 - 250.50 - 1200 = 1549.50.
    const auto split = computation::SplitOutPatientCaseRate(
        {"6000.00", "3000.00", "1000.00"}, {"6000.00", "3000.00", "1000.00"},
        caseRateAmounts(10000, 6000, 4000), true, true, state::siteProfileFor("YV"));
    EXPECT_EQ(split.first, QStringList({"1500", "250.5", "0"}));
    EXPECT_EQ(split.second, QStringList({"2400.00", "1200.00", "400.00"}));
    EXPECT_EQ(split.patient, QStringList({"2100.00", "1549.50", "600.00"}));
}

// A grid of one named row; the name is needed, as a row without one would be left alone.
std::vector<computation::DoctorFeeCells> doctor(const char* role, const char* actual,
                                                const char* philHealth = "") {
    return {{"Dr. O'Neil", actual, philHealth, "", "", role}};
}

TEST(OutPatientDoctorFees, RelativeValueFees) {
    struct Case {
        const char* role;
        const char* actual;
        double ruv;
        const char* site;
        const char* philHealth;  // before
        const char* expected;
    };
    // Ten units at 100 allow 1000 for S and 0.3 of it, 300, for A; a lower actual fee is taken
    // instead, and an actual fee of 0.00 counts as none. With 200 units the results stop at 16000
    // and 5000, though 20000 and 6000 would be allowed. A typed fee already above the 16000 stays,
    // as does the fee of a role other than S or A. XWF keeps a typed fee only beside an actual
    // fee, while VEQUTZ keeps its own.
    const Case cases[] = {{"S", "800.00", 10, "DEMO", "", "800.00"},
                          {"S", "1500.00", 10, "DEMO", "", "1000.00"},
                          {"S", "", 10, "DEMO", "", "1000.00"},
                          {"A", "200.00", 10, "DEMO", "", "200.00"},
                          {"A", "500.00", 10, "DEMO", "", "300.00"},
                          {"A", "0.00", 10, "DEMO", "", "300.00"},
                          {"S", "", 200, "DEMO", "", "16000.00"},
                          {"A", "", 200, "DEMO", "", "5000.00"},
                          {"S", "", 0, "DEMO", "99.00", "0.00"},
                          {"S", "500.00", 0, "XWF", "99.00", "99.00"},
                          {"S", "", 10, "XWF", "99.00", "1000.00"},
                          {"S", "1500.00", 10, "VEQUTZ", "480.00", "480.00"},
                          {"S", "9000.00", 10, "DEMO", "16500.00", "16500.00"},
                          {"S2", "", 10, "DEMO", "7.00", "7.00"},
                          {"P", "", 10, "DEMO", "7.00", "7.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role << " " << c.actual << " " << c.site);
        auto rows = doctor(c.role, c.actual, c.philHealth);
        computation::ComputeOutPatientDoctorPFByRVU(rows, c.ruv, 100,
                                                    state::siteProfileFor(c.site));
        EXPECT_EQ(rows[0].philHealth, c.expected);
    }
    // Two surgeons from saved data share the pool; a row without a name is left alone.
    std::vector<computation::DoctorFeeCells> rows{
        {"A", "", "", "", "", "S"}, {"B", "", "", "", "", "S"}, {"", "", "5.00", "", "", "S"}};
    computation::ComputeOutPatientDoctorPFByRVU(rows, 200, 100, state::siteProfileFor("DEMO"));
    EXPECT_EQ(rows[0].philHealth, "16000.00");
    EXPECT_EQ(rows[1].philHealth, "16000.00");  // a row without an actual fee leaves the pool
    EXPECT_EQ(rows[2].philHealth, "5.00");
    // The first surgeon's actual fee of 800 is within the allowance of 20000 and is taken from the
    // pool: 16000 - 800 = 15200. The order of the rows therefore matters, as the second is judged
    // by what the first leaves.
    rows = {{"A", "800.00", "", "", "", "S"}, {"B", "20000.00", "15300.00", "", "", "S"}};
    computation::ComputeOutPatientDoctorPFByRVU(rows, 200, 100, state::siteProfileFor("DEMO"));
    EXPECT_EQ(rows[1].philHealth, "15300.00");  // above the 15,200 left
}

TEST(OutPatientDoctorFees, FixedFeesRolesAndCaption) {
    EXPECT_EQ(*computation::fixedRoleFee("A", state::siteProfileFor("VEQUTZ"), " 12.5"), "144.00");
    // These figures agree with units rounded half to even and then multiplied by 40: 12.5 becomes
    // 12 and gives 480, 13.5 becomes 14 and gives 560. Plain rounding up would give 520 for 12.5.
    EXPECT_EQ(*computation::fixedRoleFee("S", state::siteProfileFor("VEQUTZ"), " 13.5"), "560.00");
    EXPECT_EQ(*computation::fixedRoleFee("P", state::siteProfileFor("VEQUTZ"), ""), "250.00");
    EXPECT_EQ(*computation::fixedRoleFee("S", state::siteProfileFor("VEQUTZ"), ""), "0.00");
    EXPECT_FALSE(computation::fixedRoleFee("C", state::siteProfileFor("VEQUTZ"), "10"));
    EXPECT_FALSE(computation::fixedRoleFee("S", state::siteProfileFor("DEMO"), "10"));

    // Rows are counted from 1 in the calls below, so row 1 holds P, row 2 holds S and row 3 is
    // free.
    const QStringList roles{"P", "S", ""};
    struct Case {
        int row;
        const char* role;
        const char* refusal;
    };
    // A row is not compared with itself, so row 1 may be given P again while row 3 may not. A
    // second role needs its first role in another row: row 3 may take P2 because row 1 has P, but
    // row 1 may not, since changing it would leave no P at all.
    const Case cases[] = {{3, "P", "This item is already tag!"},
                          {1, "P", nullptr},
                          {3, "P2", nullptr},
                          {1, "P2", "Physician is still available!"},
                          {3, "C2", "Cardiologist is still available!"},
                          {3, "A2", "Anesthesiologist is still available!"},
                          {3, "", nullptr},
                          {3, "C", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << c.role);
        const auto refusal = computation::roleRefusal(roles, c.row, c.role);
        // An accepted role has no refusal text; "none" stands in for it on both sides so that the
        // two can be compared.
        EXPECT_EQ(refusal.value_or("none"), c.refusal ? c.refusal : "none");
    }
    EXPECT_EQ(computation::roleRefusal({"S", "S2", ""}, 3, "S2").value_or("none"),
              "Surgeon is still available!");
    // Units times the factor, 10 x 100, shown with a grouping comma; zero units leave the caption
    // blank rather than showing 0.00.
    EXPECT_EQ(computation::ruvAmountCaption(" 10", 100), "1,000.00");
    EXPECT_EQ(computation::ruvAmountCaption("", 100), "");
    EXPECT_EQ(computation::ruvAmountCaption(" 0", 100), "");
}

TEST(OutPatientSlashing, WindowDeletionAndMemberType) {
    using computation::WorkRowDeletion;
    struct Case {
        const char* form;
        bool recompute, computedBefore;
        int memberType;
        const char* window;
        WorkRowDeletion deletion;
        const char* medType;
        bool selectFirst;
    };
    // Form 2 passes the member type on as it is, even -1, whereas the other forms turn -1 into "0"
    // and have the first entry selected. The rows for form 1 and for no form clear all work rows
    // on a recomputation or when nothing was computed before, and none when an earlier computation
    // is just opened again. Form 2 spares the pharmacy's rows when it recomputes.
    const Case cases[] = {
        {"2", false, false, -1, "frmSlashingNew", WorkRowDeletion::None, "-1", false},
        {"2", true, true, 2, "frmSlashingNew", WorkRowDeletion::ExceptPharmacy, "2", false},
        {"3", true, false, -1, "frmNewSlashing", WorkRowDeletion::None, "0", true},
        {"1", false, false, 1, "frmSlashing", WorkRowDeletion::All, "1", false},
        {"1", false, true, -1, "frmSlashing", WorkRowDeletion::None, "0", true},
        {"", true, true, 0, "frmSlashing", WorkRowDeletion::All, "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << c.recompute << c.computedBefore);
        const auto plan =
            computation::planSlashing(c.form, c.recompute, c.computedBefore, c.memberType);
        EXPECT_EQ(plan.window, c.window);
        EXPECT_EQ(plan.deletion, c.deletion);
        EXPECT_EQ(plan.medType, c.medType);
        EXPECT_EQ(plan.selectFirstMemberType, c.selectFirst);
    }
}

TEST(OutPatientPrinting, ReportKindsAndTotals) {
    using computation::ReportChoice;
    EXPECT_EQ(computation::outPatientPart34Report(false, true, state::siteProfileFor("PRUV"), "7"),
              (ReportChoice{2, 0}));
    EXPECT_EQ(computation::outPatientPart34Report(true, false, state::siteProfileFor("PRUV"), "4"),
              (ReportChoice{2, 0}));
    EXPECT_EQ(computation::outPatientPart34Report(true, true, state::siteProfileFor("XWF"), "7"),
              (ReportChoice{2, 0}));
    // The last argument counts only with both flags set and at PRUV: "7" then selects report 61
    // and "4" stays with report 2 but changes the second figure to 1. The three calls above each
    // miss one of these conditions and give report 2 with 0.
    EXPECT_EQ(computation::outPatientPart34Report(true, true, state::siteProfileFor("PRUV"), "7"),
              (ReportChoice{61, 0}));
    EXPECT_EQ(computation::outPatientPart34Report(true, true, state::siteProfileFor("PRUV"), "4"),
              (ReportChoice{2, 1}));
    EXPECT_EQ(computation::viewerTotal(0), "");
    EXPECT_EQ(computation::viewerTotal(12500.5), "12,500.50");
}

// Other computed visits of the patient, counted by the visit's year and the 90 days before it.
class OtherVisitTest : public testing_support::BackendTest {
  protected:
    // Registers a visit at 9:00, discharged at 17:00 of the same day or not at all, and stores a
    // computation for it. Others and O.R. are 0, so the drugs amount alone decides whether the
    // visit counts as computed. The hospital number contains a quote, which the lookup has to cope
    // with.
    void visit(const char* id, const QDate& registered, bool discharged, double drugs) {
        insert(
            "Patient_Data.tbOutPatient",
            {{"IDNum", id},
             {"HospNum", "H'1"},
             {"AdmDate", QDateTime(registered, QTime(9, 0))},
             {"DcrDate", discharged ? QVariant(QDateTime(registered, QTime(17, 0))) : QVariant()}});
        insert("Davrelon.tbMedActual",
               {{"IDNum", id}, {"MedDrug", drugs}, {"MedOthers", 0}, {"MedOR", 0}});
    }
    bool other(const char* id, const QDate& shown) {
        return computation::hasOtherComputedVisit(db(), "H'1", id, shown);
    }
};

TEST_P(OtherVisitTest, YearOrNinetyDaysBefore) {
    // From March 1, 2024, 90 days back is December 2, 2023, and 91 days back is December 1. Both
    // fall in the year before, so the year rule cannot hide an error in the 90-day rule. The
    // visits add up through the test, and each expected false covers all those seeded so far.
    const QDate current(2024, 3, 1);
    visit("0010B", current, false, 0);  // this visit, not yet computed
    EXPECT_FALSE(other("0010B", current));
    visit("0001B", current.addDays(-91), true, 500);  // the year before, 91 days back
    EXPECT_FALSE(other("0010B", current));
    visit("0002B", current.addDays(-200), true, 0);    // computed at 0
    visit("0003B", current.addDays(-10), false, 500);  // not discharged
    EXPECT_FALSE(other("0010B", current));
    visit("0004B", current.addDays(-90), true, 500);  // 90 days back counts
    EXPECT_TRUE(other("0010B", current));
}

TEST_P(OtherVisitTest, TheVisitItselfAndLaterVisitsCount) {
    visit("0010B", QDate(2024, 3, 1), true, 100);
    // The visit asked about is not left out of the search: once it is discharged and computed it
    // answers for itself.
    EXPECT_TRUE(other("0010B", QDate(2024, 3, 1)));
    EXPECT_FALSE(other("9999B", QDate(2023, 3, 1)));  // no such visit, another year
    // December 1 is 275 days after the visit, far outside the 90 days, so the match comes from the
    // same calendar year.
    EXPECT_TRUE(other("9999B", QDate(2024, 12, 1)));  // the year alone
}

TEST_P(OtherVisitTest, SlashingWorkRowsOfTheVisit) {
    for (const char* location : {"20", "10", ""}) {
        insert("Davrelon.Davre_DumpCompensable",
               {{"IDNum", "0010B"}, {"UserID", "E1"}, {"LocationID", location}});
    }
    // A row of another visit by the same user; it must outlast each deletion below and is the one
    // left at the end.
    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "0011B"}, {"UserID", "E1"}});
    // The visit number is trimmed before the search, and the rows count only for the user who made
    // them, so E2 has nothing pending.
    EXPECT_TRUE(computation::hasPendingSlashing(db(), " 0010B ", "E1"));
    EXPECT_FALSE(computation::hasPendingSlashing(db(), "0010B", "E2"));
    computation::deleteSlashingWorkRows(db(), "0010B", computation::WorkRowDeletion::None, "E1");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 4);
    // Two of the visit's three rows go; the one that stays and the row of the other visit make 2.
    computation::deleteSlashingWorkRows(db(), "0010B", computation::WorkRowDeletion::ExceptPharmacy,
                                        "E1");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 2);  // the pharmacy's stays
    computation::deleteSlashingWorkRows(db(), "0010B", computation::WorkRowDeletion::All, "E1");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 1);
}

TEST_P(OtherVisitTest, PackagesAndMultipliersOfTheVisit) {
    // A visit without a saved row has no multiplier at all, which a caller can tell from a saved 0
    // or null, both read as 1.
    EXPECT_FALSE(computation::savedMultiplier(db(), "0010B", 0));
    insert("Davrelon.tbMedActual", {{"IDNum", "0010B"}, {"FirstMultiplier", 0}});
    EXPECT_EQ(computation::savedMultiplier(db(), " 0010B ", 0), 1);  // 0 reads as 1
    EXPECT_EQ(computation::savedMultiplier(db(), "0010B", 1), 1);    // null reads as 1
    db().execute("UPDATE Davrelon.tbMedActual SET SecondMultiplier = 3");
    EXPECT_EQ(computation::savedMultiplier(db(), "0010B", 1), 3);

    struct Package {
        int id;
        double amount, pf, roomBoard, hci, pfp;
        int second, status;
    };
    // The ids are inserted out of order and have one and two digits, so that a sort by text, which
    // would put 10 before 2, shows up. Package 11 is inactive and must appear in neither list,
    // although it allows a second case rate.
    for (const Package& p :
         {Package{10, 8000, 2000, 5000, 100, 100, 1, 1}, Package{9, 6000, 1000, 0, 50, 30, 0, 1},
          Package{2, 3000, 500, 0, 0, 0, 1, 1}, Package{11, 9000, 0, 0, 0, 0, 1, 0}}) {
        insert("Davrelon.tbMedPackage", {{"PackageID", p.id},
                                         {"Package", QString("Pkg %1 O'Neil & <Ñ>").arg(p.id)},
                                         {"Amount", p.amount},
                                         {"PF", p.pf},
                                         {"MedRoomBoard", p.roomBoard},
                                         {"HCIPercentage", p.hci},
                                         {"PFPercentage", p.pfp},
                                         {"isAllowSecondCR", p.second},
                                         {"isACR", 1},
                                         {"IsAllowSlashing", 0},
                                         {"isZBenefit", 0},
                                         {"Status", p.status}});
    }
    QStringList first;
    for (const auto& e : computation::casePackageList(db(), false)) {
        first << e.packageId;
    }
    EXPECT_EQ(first, QStringList({"2", "9", "10"}));  // 10 after 9; inactive left out
    const auto second = computation::casePackageList(db(), true);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].packageId, "10");
    // The list shows the amount less the fee, 8000 - 2000 = 6000.
    EXPECT_DOUBLE_EQ(second[1].hospitalAmount, 6000);
    EXPECT_EQ(second[1].name, "Pkg 10 O'Neil & <Ñ>");

    const auto firstRate = computation::casePackageAmounts(db(), "9", false, 2);
    ASSERT_TRUE(firstRate);
    // For a first case rate both parts are multiplied: (6000 - 1000) x 2 = 10000 and 1000 x 2 =
    // 2000.
    EXPECT_DOUBLE_EQ(firstRate->hospital, 10000);
    EXPECT_DOUBLE_EQ(firstRate->pf, 2000);
    // The second case rate at 100%: the room-and-board amount and the fee, not the amount.
    const auto hci100 = computation::casePackageAmounts(db(), "10", true, 1);
    ASSERT_TRUE(hci100);
    EXPECT_DOUBLE_EQ(hci100->hospital, 5000);
    EXPECT_DOUBLE_EQ(hci100->pf, 2000);
    const auto shares = computation::casePackageAmounts(db(), " 9 ", true, 2);
    ASSERT_TRUE(shares);
    // Below 100% both percentages are taken of the full amount, not of the amount less the fee:
    // 6000 x 0.5 x 2 = 6000 and 6000 x 0.3 x 2 = 3600.
    EXPECT_DOUBLE_EQ(shares->hospital, 6000);
    EXPECT_DOUBLE_EQ(shares->pf, 3600);
    EXPECT_FALSE(computation::casePackageAmounts(db(), "77", false, 1));
    // An id that is no number is answered like an unknown one, with no value, so a caller handles
    // both in the same way.
    EXPECT_FALSE(computation::casePackageAmounts(db(), "x'1", false, 1));
}

INSTANTIATE_BACKENDS(OtherVisitTest);

}  // namespace
