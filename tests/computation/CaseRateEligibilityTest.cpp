// The case-rate picker's refusals as functions of the values it looks up.
#include <gtest/gtest.h>

#include "computation/CaseRateEligibility.h"

namespace {

// A fixed date keeps the boundary cases independent of the day the suite runs; 90 days before it
// is 2024-03-17.
const QDate kToday(2024, 6, 15);

TEST(CaseRateEligibility, TheRepeatRuleRefusesUpToNinetyDaysAndAnyLaterDischarge) {
    const struct {
        QDate latestOther;
        bool refused;
    } cases[] = {
        {QDate(), false},              // no other claim with the code
        {kToday.addDays(-91), false},  // day 91 passes
        {kToday.addDays(-90), true},   // day 90 itself is refused
        {kToday.addDays(-1), true},
        {kToday, true},
        {kToday.addDays(3), true},  // discharged after the day asked
    };
    for (const auto& c : cases) {
        // A null date prints as an empty string, so a blank trace points to the row with no other
        // claim.
        SCOPED_TRACE(c.latestOther.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(computation::caseRateRepeatRefused(c.latestOther, kToday), c.refused);
    }
}

// The first call meets the three conditions; each later call breaks exactly one of them, so a
// failure names the condition that stopped counting.
TEST(CaseRateEligibility, TheRepeatRuleIsAskedOnlyWithTheSettingACodeAndAPackageClaimedOnce) {
    EXPECT_TRUE(computation::caseRateRepeatRuleApplies(true, "59400", false));
    EXPECT_FALSE(computation::caseRateRepeatRuleApplies(false, "59400", false));
    EXPECT_FALSE(computation::caseRateRepeatRuleApplies(true, "", false));
    EXPECT_FALSE(computation::caseRateRepeatRuleApplies(true, "90935", true));
}

// Either exemption flag alone lifts the refusal: 23 hours against 24 is refused with both false
// and passes with one true. The 48-hour row shows that the limit comes from the argument and is
// not fixed at 24.
TEST(CaseRateEligibility, AStayShorterThanTheTermsIsRefusedUnlessExempt) {
    const struct {
        int hours, required;
        bool hemoOrChemo, unrestricted, refused;
    } cases[] = {
        {24, 24, false, false, false},  // exactly the hours passes
        {23, 24, false, false, true},  {23, 24, true, false, false},
        {23, 24, false, true, false},  {47, 48, false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            computation::caseRateHoursRefused(c.hours, c.required, c.hemoOrChemo, c.unrestricted),
            c.refused)
            << c.hours << "/" << c.required;
    }
    const QDateTime admitted(QDate(2024, 6, 1), QTime(23, 30));
    // Only completed hours count: 23 hours 59 minutes gives 23, not 24.
    EXPECT_EQ(computation::confinementHours(admitted, admitted.addSecs(24 * 3600 - 60), {}), 23);
    // With the second time null, the hours run to the third one.
    EXPECT_EQ(computation::confinementHours(admitted, {}, admitted.addSecs(30 * 3600)), 30);
}

}  // namespace
