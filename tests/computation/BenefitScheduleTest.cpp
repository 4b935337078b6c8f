/*
 * Checks how four billed amounts are split, each insurer cell getting the smaller of its limit and
 * the claimable amount and the patient cell the rest of the bill, with the first limit counted per
 * day and the last one optional.
 */
#include <gtest/gtest.h>

#include "computation/BenefitSchedule.h"

namespace {

using computation::ScheduleLimits;
using computation::ScheduleRows;

TEST(BenefitSchedule, LimitsCappedAtTheClaimableAmounts) {
    const std::array<QString, 4> billed{"6000.00", "1500.00", "9000.00", "2000.00"};
    const std::array<QString, 4> claimable{"6,000.00", "1,250.50", "9,000.00", "1,250.50"};
    const ScheduleLimits limits{1000, 4000, 3200, QString("4200.00")};
    ScheduleRows rows;
    computation::applyBenefitSchedule(rows, billed, claimable, 4, limits, false);
    // 4 days × 1000 = 4000, below the claimable 6,000.00, so the limit decides.
    EXPECT_EQ(rows.insurer[0], "4000.00");
    EXPECT_EQ(rows.insurer[1], "1250.50");  // the grid's amount form, no separator
    EXPECT_EQ(rows.insurer[2], "3200.00");
    EXPECT_EQ(rows.insurer[3], "1250.50");
    EXPECT_EQ(rows.patient[0], "2000.00");
    // The rest is taken from the billed amount, not the claimable one: 1500.00 − 1250.50 = 249.50.
    EXPECT_EQ(rows.patient[1], "249.50");
    EXPECT_EQ(rows.patient[3], "749.50");
}

TEST(BenefitSchedule, EqualLimitKeepsItsTextNoDaysAndRoomOnly) {
    const std::array<QString, 4> billed{"3000.00", "1250.50", "0.00", "0.00"};
    const std::array<QString, 4> claimable{"3,000.00", "1,250.50", "0.00", "0.00"};
    ScheduleRows rows;
    rows.insurer[3] = "kept";
    computation::applyBenefitSchedule(rows, billed, claimable, 0,
                                      ScheduleLimits{1000, 1250.50, 0, std::nullopt}, false);
    // Zero days make a zero limit, so the whole 3000.00 falls to the patient.
    EXPECT_EQ(rows.insurer[0], "0.00");
    EXPECT_EQ(rows.patient[0], "3000.00");
    EXPECT_EQ(rows.insurer[1], "1250.50");
    EXPECT_EQ(rows.insurer[3], "kept");  // no O.R. limit: the cell keeps its text
    ScheduleRows room;
    // Seeded so that a write would show: with the last argument true, a limit of 1 must not reach
    // this cell.
    room.insurer[1] = "untouched";
    computation::applyBenefitSchedule(room, billed, claimable, 2,
                                      ScheduleLimits{1000, 1, 1, QString("1")}, true);
    EXPECT_EQ(room.insurer[0], "2000.00");
    EXPECT_EQ(room.insurer[1], "untouched");
    EXPECT_EQ(computation::caseTypeName("D"), "Super Catastrophic Case");
    EXPECT_EQ(computation::caseTypeName(""), "");
}

}  // namespace
