/*
 * Checks how a doctor's fee is divided, in exact Money amounts: between insurer and patient, over
 * the rows of his roles, and over the case rates. Two tests cover a save, where new figures meet
 * what was stored before: a patient's share either follows the new fee or is kept, and the doctors
 * keep their stored order. The functions take their input as arguments and return the result, so
 * the tests share nothing but the amount helper. The case-rate test works on text cells instead of
 * Money.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "computation/CaseRateSpread.h"
#include "computation/DoctorFeeGrid.h"
#include "computation/DoctorFeeShare.h"

namespace {

using computation::DoctorRowKey;
using computation::StoredDoctorPlace;
using computation::StoredFeeShares;
using ui::Money;

// The parse result is dereferenced unchecked, so the text must be an amount that Money::parse
// accepts; the cases below also use negative amounts and one of four decimals.
Money feeAmount(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

TEST(DoctorFeeShare, ThePatientsShareIsTheRestOfTheFeeNeverBelowNothing) {
    EXPECT_EQ(computation::patientShareOfFee(feeAmount("7200"), feeAmount("300")),
              feeAmount("6900"));
    // Cents must come out exactly, 1664 - 738.89 = 925.11, which is why the amounts are not
    // compared with a tolerance.
    EXPECT_EQ(computation::patientShareOfFee(feeAmount("1664"), feeAmount("738.89")),
              feeAmount("925.11"));
    EXPECT_EQ(computation::patientShareOfFee(feeAmount("4000"), feeAmount("4000")), feeAmount("0"));
    // An insurer's fee above the actual fee leaves the patient 0, not -4000.
    EXPECT_EQ(computation::patientShareOfFee(feeAmount("0"), feeAmount("4000")), feeAmount("0"));
}

// A doctor billed once shares his fee over the rows of his roles: the row fixed keeps its part,
// the others keep theirs from the last up as far as the fee covers them, the first takes the
// rest; a further role takes what the others leave.
TEST(DoctorFeeShare, ADoctorsRolesShareHisBilledFee) {
    struct Case {
        const char* name;
        const char* fee;
        std::vector<const char*> parts;
        // Index from 0 of the role whose part was just set; without one, no part has priority over
        // the later rows.
        std::optional<std::size_t> fixed;
        std::vector<const char*> expected;  // empty: refused
    };
    // With 3000 and the first role fixed at 500, 2500 is left: the last role keeps its 2500 and
    // the middle one drops to 0. With 5000 and the last fixed at 2500, the middle keeps 1000 and
    // the first takes the other 1500. When the first of two is fixed at 1000, the second is itself
    // the first of the others, so it grows from 1500 to 3000 to use up the fee. A fixed part one
    // cent above the fee is refused.
    const std::vector<Case> cases = {
        {"two roles, the second set", "4000", {"4000", "1500"}, 1, {"2500", "1500"}},
        {"two roles, the first set", "4000", {"1000", "1500"}, 0, {"1000", "3000"}},
        {"the whole fee on one", "4000", {"1000", "4000"}, 1, {"0", "4000"}},
        {"three, the rest to the first other",
         "5000",
         {"1000", "1000", "2500"},
         2,
         {"1500", "1000", "2500"}},
        {"three, the later kept as far as it goes",
         "3000",
         {"500", "2000", "2500"},
         0,
         {"500", "0", "2500"}},
        {"one role left takes the whole fee", "5600", {"2000"}, std::nullopt, {"5600"}},
        {"none fixed: the later keep theirs",
         "5600",
         {"5600", "5600"},
         std::nullopt,
         {"0", "5600"}},
        {"above the fee", "4000", {"0", "4000.01"}, 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<Money> parts;
        for (const char* p : c.parts) {
            parts.push_back(feeAmount(p));
        }
        const auto shared = computation::rolePartsOfFee(feeAmount(c.fee), parts, c.fixed);
        // A refusal has no parts to compare, so the case ends here, before the result is
        // dereferenced.
        if (c.expected.empty()) {
            EXPECT_FALSE(shared.has_value()) << c.name;
            continue;
        }
        // ASSERT leaves the test at once, because reading an empty result below would be
        // undefined; the cases after it then do not run.
        ASSERT_TRUE(shared.has_value()) << c.name;
        std::vector<Money> expected;
        for (const char* p : c.expected) {
            expected.push_back(feeAmount(p));
        }
        EXPECT_EQ(*shared, expected) << c.name;
    }
    // The added part is the fee less the sum of the other parts, down to 0 when they use it up or
    // exceed it, and the whole fee when there are none.
    EXPECT_EQ(computation::addedRolePart(feeAmount("4000"), {feeAmount("4000")}), feeAmount("0"));
    EXPECT_EQ(computation::addedRolePart(feeAmount("5600"), {feeAmount("2000")}),
              feeAmount("3600"));
    EXPECT_EQ(computation::addedRolePart(feeAmount("5600"), {feeAmount("5600"), feeAmount("1")}),
              feeAmount("0"));
    EXPECT_EQ(computation::addedRolePart(feeAmount("5600"), {}), feeAmount("5600"));
}

// A save's new fees against the row stored before it.
TEST(DoctorFeeShare, AShareThatWasTheRestFollowsTheFeeOthersAreKept) {
    struct Case {
        const char* name;
        // Absent for a row not stored before. A stored row may also lack just its patient's share,
        // the third amount; both cases get the rest of the new fee.
        std::optional<StoredFeeShares> stored;
        const char* actual;
        const char* insurer;
        const char* expected;
    };
    const std::optional<Money> none;
    // The stored amounts are actual fee, insurer's fee and patient's share. If the share equals
    // the stored rest to the cent, the new share is the new rest: 7200 - 250 = 6950 matches, so an
    // insurer's fee of 300 gives 6900. A stored 6949.99 does not match and stays. A stored
    // 1664.0001 still matches, as its rest rounds to 925.11. When the insurer's fee was above the
    // actual one, both 0 and the negative difference count as the rest. No result is below 0.
    const std::vector<Case> cases = {
        {"the rest follows a typed fee",
         StoredFeeShares{feeAmount("7200"), feeAmount("250"), feeAmount("6950")}, "7200", "300",
         "6900"},
        {"... and a changed actual fee",
         StoredFeeShares{feeAmount("7200"), feeAmount("250"), feeAmount("6950")}, "8000", "300",
         "7700"},
        {"the rest to the cent of a stored fee of four decimals",
         StoredFeeShares{feeAmount("1664.0001"), feeAmount("738.89"), feeAmount("925.11")}, "1664",
         "750", "914"},
        {"a discount is kept",
         StoredFeeShares{feeAmount("7200"), feeAmount("250"), feeAmount("5000")}, "7200", "300",
         "5000"},
        {"a cent off is a share of its own",
         StoredFeeShares{feeAmount("7200"), feeAmount("250"), feeAmount("6949.99")}, "7200", "300",
         "6949.99"},
        {"a share typed above the rest is kept",
         StoredFeeShares{feeAmount("2000"), feeAmount("500"), feeAmount("1800")}, "2000", "900",
         "1800"},
        {"the rest never goes below nothing",
         StoredFeeShares{feeAmount("1000"), feeAmount("250"), feeAmount("750")}, "1000", "1200",
         "0"},
        {"a fee paid in full left nothing, which follows",
         StoredFeeShares{feeAmount("1000"), feeAmount("1200"), feeAmount("0")}, "1000", "800",
         "200"},
        {"a negative rest stored follows as the rest",
         StoredFeeShares{feeAmount("1000"), feeAmount("1200"), feeAmount("-200")}, "1000", "800",
         "200"},
        {"a negative share of its own is kept as nothing",
         StoredFeeShares{feeAmount("1000"), feeAmount("500"), feeAmount("-50")}, "1000", "800",
         "0"},
        {"a row without a share gets the rest",
         StoredFeeShares{feeAmount("4000"), feeAmount("0"), none}, "4000", "3000", "1000"},
        {"a new row gets the rest", std::nullopt, "4000", "3000", "1000"},
        {"a new row's rest is never below nothing", std::nullopt, "0", "4000", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            computation::keptPatientShare(c.stored, feeAmount(c.actual), feeAmount(c.insurer)),
            feeAmount(c.expected))
            << c.name;
    }
}

// Stored places hold doctor code, role and order; the result has one order for each grid row, in
// the grid's sequence.
TEST(DoctorFeeShare, TheDoctorsKeepTheirOrder) {
    struct Case {
        const char* name;
        std::vector<StoredDoctorPlace> stored;
        std::vector<DoctorRowKey> rows;
        std::vector<std::optional<int>> expected;
    };
    const std::optional<int> none;
    // A row with the same doctor and role takes its stored order. A doctor whose role changed
    // takes the order no other row of his claims: D4 now in A gets 1, since 2 belongs to his S.
    // New doctors are numbered on from the highest stored order, in grid sequence, so after 4 come
    // 5 and 6 and the gap below 4 is not filled. Where nothing stored has an order, new rows get
    // none either.
    const std::vector<Case> cases = {
        {"each row its stored order, whatever the grid's order",
         {{"A1", "A", 3}, {"P1", "P", 1}, {"S1", "S", 2}},
         {{"A1", "A"}, {"P1", "P"}, {"S1", "S"}},
         {3, 1, 2}},
        {"a doctor in two roles keeps each role's order",
         {{"D4", "P", 1}, {"D4", "S", 2}},
         {{"D4", "S"}, {"D4", "P"}},
         {2, 1}},
        {"a role changed keeps the doctor's order",
         {{"P1", "P", 1}, {"S1", "S", 2}},
         {{"P1", "P2"}, {"S1", "S"}},
         {1, 2}},
        {"a changed role does not take a kept role's order",
         {{"D4", "P", 1}, {"D4", "S", 2}},
         {{"D4", "A"}, {"D4", "S"}},
         {1, 2}},
        {"a doctor new to the computation comes last",
         {{"P1", "P", 1}, {"S1", "S", 4}},
         {{"N1", "A"}, {"P1", "P"}, {"N2", "A2"}, {"S1", "S"}},
         {5, 1, 6, 4}},
        {"none given, none kept",
         {{"P1", "P", none}, {"S1", "S", none}},
         {{"P1", "P"}, {"N1", "A"}},
         {none, none}},
        {"a first save", {}, {{"P1", "P"}}, {none}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computation::keptDoctorOrder(c.stored, c.rows), c.expected) << c.name;
    }
}

TEST(DoctorFeeShare, WithOneCaseRateAFeeIsItsFirstCasePart) {
    struct Case {
        const char* name;
        const char* fee;
        const char* second;
        bool secondCaseRate;
        const char* first;
        const char* secondPart;
    };
    // Without a second case rate, whatever stood in the second part moves to the first, even when
    // it was the whole 4000. With one, the second part stays up to the fee: 1500 of 4000 leaves
    // 2500, but of 1000 only 1000 remains and the first part is 0.
    const Case cases[] = {
        {"one case rate: the whole fee first", "4000", "4000.00", false, "4000.00", "0.00"},
        {"one case rate, nothing second", "750", "", false, "750.00", "0.00"},
        {"two: the second keeps its part", "4000", "1500", true, "2500.00", "1500.00"},
        {"two: a part above the fee is cut", "1000", "1500", true, "0.00", "1000.00"},
    };
    for (const Case& c : cases) {
        const computation::CaseParts parts =
            computation::casePartsOfTypedFee(c.fee, c.second, c.secondCaseRate);
        EXPECT_EQ(parts.firstCase, c.first) << c.name;
        EXPECT_EQ(parts.secondCase, c.secondPart) << c.name;
    }
    EXPECT_FALSE(computation::hasSecondCaseRate(""));
    // A 1, with or without blanks around it, means no second case rate, just as an empty text
    // does.
    EXPECT_FALSE(computation::hasSecondCaseRate(" 1 "));
    EXPECT_TRUE(computation::hasSecondCaseRate("8"));
}

}  // namespace
