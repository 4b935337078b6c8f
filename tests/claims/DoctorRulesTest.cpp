/*
 * Checks the rules for a doctor's share of the fee, his row in the grid of four roles per number,
 * the daily visit text and the charges of a claim. Shares and placements run from tables of cases,
 * while the other tests loop over or list their values directly. Amounts are mostly compared as
 * formatted text with two decimals, so rounding and sign are checked too. Placement is the one
 * rule here with state: its counters and taken rows pass from one doctor of a list to the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "claims/DoctorRules.h"
#include "ui/values/Formats.h"

namespace {

using ui::Money;

struct FeeCase {
    int caseOption;
    double actual;
    double days;
    const char* share;
};

class DoctorShareTest : public ::testing::TestWithParam<FeeCase> {};

// The share is the smallest of days times the daily rate, the actual fee and the ceiling of the
// case option. With option 0, 3 days give 1,500, so a day is worth 500; 10 days would give 5,000
// but stop at the ceiling of 2,000.
TEST_P(DoctorShareTest, DaysTimesTheRateUpToTheFeeAndTheCeiling) {
    const FeeCase& c = GetParam();
    EXPECT_EQ(ui::Format(claims::doctorShare(Money(c.actual), c.days, c.caseOption),
                         ui::AmountTextFormat),
              c.share);
}

// With option 3 the fee of 1,000 is the limit, not the ceiling. Huge day counts must end at the
// same limits instead of overflowing the amount, and negative days give zero, not a negative
// share.
INSTANTIATE_TEST_SUITE_P(
    Table, DoctorShareTest,
    ::testing::Values(FeeCase{0, 10000, 3, "1500.00"}, FeeCase{0, 10000, 10, "2000.00"},
                      FeeCase{3, 1000, 10, "1000.00"}, FeeCase{2, 9000, 20, "5600.00"},
                      FeeCase{1, 9000, 20, "3600.00"},
                      FeeCase{1, 1200, 2, "1200.00"},     // allowance = fee
                      FeeCase{-1, 20000, 20, "8000.00"},  // none: D
                      FeeCase{0, 5000, 0, "0.00"},
                      // days typed beyond any amount, or below 0
                      FeeCase{0, 10000, 1e20, "2000.00"}, FeeCase{3, 1000, 1e40, "1000.00"},
                      FeeCase{1, 5000, -1, "0.00"}));

// The share an Actual fee entered in claim entry gives: a computed claim's share as the row
// holds it (the computation's), whatever the days and the case type say; a claim not computed
// yet the days times the rate.
TEST(EnteredActualShareTest, AComputedClaimKeepsItsShareAClaimNotComputedTakesTheDaysRule) {
    // Held share and rule differ in each case, so the result shows which of them was used. For the
    // first fee the rule gives 4 days * 500 = 2,000 against the 4,000 held.
    const struct {
        double actual, held, days;
        int caseOption;
        bool computed;
        const char* share;
    } cases[] = {
        {4500, 4000, 4, 0, true, "4000.00"},   // the rule would give 2,000
        {1000, 250, 10, 3, true, "250.00"},    // the rule would give 1,000
        {4500, 4000, 4, 0, false, "2000.00"},  // not computed: the rule
        {1000, 250, 10, 3, false, "1000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::Format(claims::enteredActualShare(Money(c.actual), Money(c.held), c.days,
                                                        c.caseOption, c.computed),
                             ui::AmountTextFormat),
                  c.share)
            << c.actual << " " << c.held << " " << c.computed;
    }
}

struct PlacementCase {
    const char* what;
    QStringList types;
    std::vector<int> rows;  // 0: not placed
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// No grid is passed to the placement, so the default of four rows per number applies: physician,
// surgeon, cardiologist, anesthesiologist. Surgeon 2 is therefore on row 6.
TEST_P(PlacementTest, PutsEachDoctorOnItsSlot) {
    const PlacementCase& c = GetParam();
    claims::DoctorCounters counters;
    std::set<int> taken;
    std::vector<int> rows;
    for (const QString& type : c.types) {
        const auto row =
            claims::placeDoctor(type, counters, [&](int r) { return !taken.count(r); });
        rows.push_back(row.value_or(0));
        if (row)
            taken.insert(*row);
    }
    EXPECT_EQ(rows, c.rows) << c.what;
}

// Only physicians overflow onto a filled row: the fifth gets row 13 again, though the callback
// reports it taken, while a fifth cardiologist gets none. A repeated S2 moves on to the next free
// surgeon row, 10. S5 is not a known type in this grid and counts as a physician.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementTest,
    ::testing::Values(
        PlacementCase{"one of each", {"P", "S", "P2", "A"}, {1, 2, 5, 4}},
        PlacementCase{"five physicians: the fifth over the fourth",
                      {"P", "P", "P", "P", "P"},
                      {1, 5, 9, 13, 13}},
        PlacementCase{"numbered anesthesiologists", {"A", "A2", "A3", "A4"}, {4, 8, 12, 16}},
        PlacementCase{"a numbered type out of turn takes its own slot", {"A", "A3"}, {4, 12}},
        PlacementCase{"a second S takes the next free surgeon", {"S", "S"}, {2, 6}},
        PlacementCase{"S2 twice", {"S", "S2", "S2"}, {2, 6, 10}},
        PlacementCase{"S4 is a surgeon", {"S4"}, {14}},
        PlacementCase{
            "a fifth cardiologist has no slot", {"C", "C", "C", "C", "C"}, {3, 7, 11, 15, 0}},
        PlacementCase{"unknown types are physicians", {"X", "S5"}, {1, 5}}));

// Row 11 is 4 * (3 - 1) + 3, the third role of number 3. The label of row 2 ends in a blank that
// the exact comparison requires.
TEST(DoctorRules, SlotLabelsAndRoles) {
    EXPECT_EQ(claims::doctorSlotLabel(1), "Physician 1");
    EXPECT_EQ(claims::doctorSlotLabel(2), "Surgeon 1 ");
    EXPECT_EQ(claims::doctorSlotLabel(11), "Cardiologist 3");
    EXPECT_EQ(claims::doctorSlotLabel(16), "Anesthesiologist 4");
    EXPECT_EQ(claims::roleOfRow(13), claims::DoctorRole::Physician);
    EXPECT_EQ(claims::doctorRow(claims::DoctorRole::Cardiologist, 4), 15);
}

// Both calls give the same date range; the words "DAILY VISIT" come only with the first argument
// 1, not with 5.
TEST(DoctorRules, DailyVisitText) {
    const QDate adm(2024, 1, 2), dcr(2024, 1, 5);
    EXPECT_EQ(claims::dailyVisitText(1, adm, dcr), "DAILY VISIT 01/02/2024-01/05/2024");
    EXPECT_EQ(claims::dailyVisitText(5, adm, dcr), "01/02/2024-01/05/2024");
}

struct ChargeCellCase {
    const char* text;
    const char* amount;
};

// A cell never fails to read: thousands commas are dropped, a leading number counts up to the
// first letter, and text without one is zero. Half a cent rounds up, so 10.005 becomes 10.01.
TEST(Charges, CellsReadAsAmounts) {
    for (const ChargeCellCase& c : {ChargeCellCase{"1,234.5", "1234.50"},
                                    {"", "0.00"},
                                    {"abc", "0.00"},
                                    {"12abc", "12.00"},
                                    {"-200", "-200.00"},
                                    {"10.005", "10.01"}})
        EXPECT_EQ(ui::Format(claims::chargeCellAmount(c.text), ui::AmountTextFormat), c.amount)
            << c.text;
}

struct ComputeCase {
    bool ptbYes, cashMeds, direct, allowCash, entry, computes;
};

// In claim entry the yes of ptbYes stops the computation, and so do cash medicines when allowCash
// is set; either cash flag alone does not. Outside entry the two cases differ only in ptbYes,
// which there turns the computation on.
TEST(Charges, WhenThePatientClaimIsComputed) {
    for (const ComputeCase& c : {ComputeCase{true, false, true, false, false, true},
                                 {true, false, false, false, true, false},
                                 {false, true, false, true, true, false},
                                 {false, false, false, true, true, true},
                                 {false, true, false, false, true, true},
                                 {false, false, true, false, false, false}})
        EXPECT_EQ(
            claims::computesPatientClaim(c.ptbYes, c.cashMeds, c.direct, c.allowCash, c.entry),
            c.computes);
}

TEST(Charges, PatientClaimAndTotals) {
    claims::ChargesGrid grid;
    grid.rows[0] = {Money(1000), Money(1200), Money(5)};
    grid.rows[1] = {Money(500), Money(300), Money(0)};
    grid.rows[4] = {Money(100), Money(0), Money(100)};
    // The third column becomes the first less the second, replacing the 5 put there: 1000 - 1200 =
    // -200, kept negative. Its total is -200 + 200 + 100 = 100.
    claims::recomputeCharges(grid, true, false);
    EXPECT_EQ(ui::Format(grid.rows[0][2], ui::AmountTextFormat), "-200.00");
    EXPECT_EQ(grid.rows[1][2], Money(200));
    EXPECT_EQ(grid.totals[0], Money(1600));
    EXPECT_EQ(grid.totals[2], Money(100));
    // The same grid is computed again, so totals must start from zero rather than add to the
    // earlier ones: 1000 + 500 = 1500, and -200 + 200 = 0.
    claims::recomputeCharges(grid, false, true);  // XWF with cash medicines: row e left out
    EXPECT_EQ(grid.totals[0], Money(1500));
    EXPECT_EQ(grid.totals[2], Money(0));
}

}  // namespace
