/*
 * Checks the value object that a case-rate selection returns, without a database or window. A
 * picked row is combined with its index (0 for the first case rate, 1 for the second) and the
 * admission to give the fee text and button states. A cancel returns the same type with its
 * optional states empty. The total-fee cases then cover how the two fee texts are combined
 * according to the index.
 */
#include <gtest/gtest.h>

#include <optional>

#include "computation/CaseRatePick.h"

namespace {

using computation::CaseRateAdmission;
using computation::CaseRatePick;
using computation::CaseRateRow;

// What a selected row hands back to the computation window, by case rate, the patient type,
// the terms and the admission number's last character.
TEST(CaseRatePick, APickedRowGivesTheWindowsCaptionFeeAndButtons) {
    struct Case {
        int index;
        const char* package;
        const char* pf;
        int repetitions;
        CaseRateAdmission admission;
        const char* pfText;
        // An empty optional is distinct from false: "NONE" at index 0 expects false, while index 1
        // expects no decision at all.
        std::optional<bool> second;
        std::optional<bool> manual;
    };
    const CaseRateAdmission inPatient{true, false, true};
    const CaseRateAdmission underTerms{true, true, true};
    // Differs from underTerms only in the last flag, which at index 0 removes the manual
    // allocation decision but at index 1 leaves it true.
    const CaseRateAdmission underTermsLetter{true, true, false};
    const CaseRateAdmission visit{false, true, true};
    const Case cases[] = {
        {0, "APPENDECTOMY PKG", "250", 3, inPatient, "750", true, true},
        {0, "NONE", "0", 1, inPatient, "0", false, true},
        {0, "PNEUMONIA PKG", "4500.50", 0, underTerms, "4500.5", true, true},  // at least once
        {0, "PNEUMONIA PKG", "4500", 1, underTermsLetter, "4500", true, std::nullopt},
        {1, "PNEUMONIA PKG", "4500", 2, underTermsLetter, "9000", std::nullopt, true},
        {0, "PNEUMONIA PKG", "4500", 1, visit, "4500", true, std::nullopt},
        {1, "NONE", "4500", 1, visit, "4500", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.package << " " << c.pf);
        // The package id is passed as "8" so that the expected "7" below proves the subtraction.
        const CaseRateRow row{"8", "J18.9", c.package, "PNEUMONIA", c.pf, c.repetitions};
        const CaseRatePick pick = computation::pickedCaseRate(c.index, row, c.admission);
        EXPECT_EQ(pick.outcome, CaseRatePick::Outcome::Picked);
        EXPECT_EQ(pick.index, c.index);
        EXPECT_EQ(pick.multiplier, c.repetitions < 1 ? 1 : c.repetitions);
        EXPECT_EQ(pick.caption, "PNEUMONIA");
        EXPECT_EQ(pick.packageIdLessOne, "7");
        EXPECT_EQ(pick.code, "J18.9");
        // The fee is multiplied by the repetitions, counted as at least 1, and written without
        // grouping or trailing zeros: 250 × 3 gives "750", and 4500.50 × 0 gives "4500.5".
        EXPECT_EQ(pick.pfText, c.pfText);
        EXPECT_EQ(pick.secondCaseRateEnabled, c.second);
        EXPECT_EQ(pick.manualAllocationEnabled, c.manual);
    }
}

TEST(CaseRatePick, ACancelDecidesNothingOfTheOpener) {
    for (const int index : {0, 1}) {
        const CaseRatePick pick = computation::cancelledCaseRate(index);
        EXPECT_EQ(pick.outcome, CaseRatePick::Outcome::Cancelled);
        EXPECT_EQ(pick.index, index);
        EXPECT_TRUE(pick.code.isEmpty());
        EXPECT_EQ(pick.manualAllocationEnabled, std::nullopt);
        EXPECT_EQ(pick.secondCaseRateEnabled, std::nullopt);
    }
}

// At index 0 the second fee is ignored even when filled, so 750 and 4500 give "750.00"; at index
// 1, 3000 and 1000.5 add up to "4,000.50". Empty texts count as zero, and unlike pfText the total
// is grouped with two decimals.
TEST(CaseRatePick, TheTotalFeeIsTheFirstAloneThenBoth) {
    struct Case {
        int index;
        const char* first;
        const char* second;
        const char* total;
    };
    const Case cases[] = {
        {0, "750", "4500", "750.00"},
        {1, "0", "4500", "4,500.00"},
        {1, "3000", "1000.5", "4,000.50"},
        {0, "", "", "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computation::caseRatesTotalPf(c.index, c.first, c.second), c.total)
            << c.index << " " << c.first << " " << c.second;
    }
}

}  // namespace
