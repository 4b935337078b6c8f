#include <gtest/gtest.h>

#include "LookupDb.h"
#include "computation/BenefitSchedule.h"
#include "computation/ScheduleInForce.h"
#include "computation/clsNewRates.h"

namespace {

using computation::ScheduleCap;
using computation::ScheduleLimits;
using computation::ScheduleRows;

// The deduction of the schedule's limits, capped at the claimable amounts.
TEST(ScheduleDeduction, WorkedExamples) {
    struct Case {
        const char* name;
        double days;
        const char* claimableDrugs;
        const char* insurerDrugs;
        const char* patientDrugs;
        const char* insurerRoom;
        const char* patientRoom;
    };
    // room and board 300 a day, drugs 2700; billed 4000 / 3000
    const std::vector<Case> cases = {
        {"a smaller claimable amount with separators", 3, "1,500.00", "1500.00", "1500.00",
         "900.00", "3100.00"},
        {"no days: the patient pays the room", 0, "3,000.00", "2700.00", "300.00", "0.00",
         "4000.00"},
        {"an empty claimable amount reads 0", 2, "", "0.00", "3000.00", "600.00", "3400.00"},
        {"equal to the limit keeps the limit", 1, "2,700.00", "2700.00", "300.00", "300.00",
         "3700.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleRows rows;
        computation::applyBenefitSchedule(
            rows, {"4000.00", "3000.00", "0.00", "0.00"}, {"4,000.00", c.claimableDrugs, "", ""},
            c.days, ScheduleLimits{300, 2700, 1600, QString("1200.00")}, false);
        EXPECT_EQ(rows.insurer[1], c.insurerDrugs);
        EXPECT_EQ(rows.patient[1], c.patientDrugs);
        EXPECT_EQ(rows.insurer[0], c.insurerRoom);
        EXPECT_EQ(rows.patient[0], c.patientRoom);
    }
}

// Drugs with a fixed amount and actual charges of 3,000.00: after slashing the lesser of both;
// on leaving the grid only a share above the actual charges comes down.
TEST(ScheduleCaps, WorkedExamples) {
    struct Case {
        ScheduleCap cap;
        double limit;
        const char* claimable;
        const char* share;
        const char* result;
    };
    const ScheduleCap lesser = ScheduleCap::LesserOfLimitAndClaimable;
    const ScheduleCap above = ScheduleCap::ShareAboveClaimable;
    const std::vector<Case> cases = {
        {lesser, 2700, "3,000.00", "3500.00", "2700.00"},
        {above, 2700, "3,000.00", "3500.00", "2700.00"},
        {lesser, 2700, "3,000.00", "2900.00", "2700.00"},
        {above, 2700, "3,000.00", "2900.00", "2900.00"},
        {lesser, 4000, "3,000.00", "3500.00", "3000.00"},
        {above, 4000, "3,000.00", "3500.00", "3000.00"},
        {above, 4000, "3,000.00", "4500.00", "3000.00"},  // a share above the limit too
        {lesser, 3000, "3,000.00", "1.00", "3000.00"},    // equal: the actual charges
        {lesser, 0, "1,234.50", "900.00", "0.00"},        // a null rate
        {lesser, 2000, "1,234.50", "", "1234.50"},
        {lesser, 2000, "", "500.00", "0.00"},  // an empty actual reads 0
        {above, 2000, "", "500.00", "0.00"},
        {above, 2000, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.claimable) + " / " + c.share);
        EXPECT_EQ(computation::capShareToSchedule(c.cap, c.limit, c.claimable, c.share), c.result);
    }
}

class ScheduleInForceTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const QDate d2009{2009, 4, 5};
        insert("Davrelon.tbMedNewRates", {{"Type", "1"},
                                          {"Category", "I"},
                                          {"AppliedDate", d2009},
                                          {"RoomAndBoard", 400},
                                          {"Drugs", 3000},
                                          {"Others", 2000}});
        testing_support::insertNewORBands(db(), "1", 1000, d2009);
        testing_support::insertNewORBands(db(), "2", 1500, d2009);
    }
};

TEST_P(ScheduleInForceTest, LimitsOfTheCaseTypeAndTheOperatingRoomBand) {
    computation::clsNewRates rates;
    // Case type I, no points: the band of its position (2, 31-80).
    auto limits = computation::scheduleInForce(rates, "I", 1, "06/01/2010", "");
    ASSERT_TRUE(limits.has_value());
    EXPECT_DOUBLE_EQ(limits->roomAndBoardPerDay, 400);
    EXPECT_DOUBLE_EQ(limits->drugs, 3000);
    EXPECT_DOUBLE_EQ(limits->others, 2000);
    EXPECT_EQ(limits->operatingRoom, QString("2000.00"));
    // 45 points: the type-2 band that holds them.
    limits = computation::scheduleInForce(rates, "I", 1, "06/01/2010", " 45");
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->operatingRoom, QString("3000.00"));
    // Points in no band: an empty O.R. limit.
    limits = computation::scheduleInForce(rates, "I", 1, "06/01/2010", "900");
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->operatingRoom, QString(""));
    // A category without rates reads as category 1.
    EXPECT_TRUE(computation::scheduleInForce(rates, "I", 4, "06/01/2010", "").has_value());
    // Before the first schedule, another case type, or none chosen: nothing.
    EXPECT_FALSE(computation::scheduleInForce(rates, "I", 1, "04/04/2009", "").has_value());
    EXPECT_FALSE(computation::scheduleInForce(rates, "O", 1, "06/01/2010", "").has_value());
    EXPECT_FALSE(computation::scheduleInForce(rates, "", 1, "06/01/2010", "").has_value());
    // The applied date itself is in force.
    EXPECT_TRUE(computation::scheduleInForce(rates, "I", 1, "04/05/2009", "").has_value());
}

INSTANTIATE_BACKENDS(ScheduleInForceTest);

}  // namespace
