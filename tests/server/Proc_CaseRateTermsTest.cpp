/*
 * Seeds five term rows before each test, then calls two procedures on them. One returns the hours
 * of the first active term that fits a code and an age, the other returns a code only when no
 * active term restricts it.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"

namespace {

// The hours-of-stay conditions of case-rate codes.
class CaseRateTermsProcTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base set-up does not leave this function, so the inserts would
        // otherwise still run.
        if (IsSkipped()) {
            return;
        }
        const auto term = [&](const char* code, int number, const char* age, int kind,
                              const char* hours, int status) {
            insert("Davrelon.tbmed_CaseRateTerms", {{"CRCode", code},
                                                    {"TermNum", number},
                                                    {"Age", age},
                                                    {"Terms", kind},
                                                    {"Hours", hours},
                                                    {"Status", status}});
        };
        term("J18.9", 2, "5", 1, "48", 1);
        term("J18.9", 1, "60", 1, "72", 1);  // the lower term number wins
        term("J18.9", 3, "5", 3, "6", 1);
        term("J18.9", 4, "5", 2, "12", 1);
        term("N39.0", 1, "", 4, "24", 0);  // inactive
    }
};

TEST_P(CaseRateTermsProcTest, FirstActiveTermThatHoldsForTheAge) {
    // Age 70 is above 60 and takes term 1. Age 30 falls to term 2, above 5. Age 5 is not above 5
    // but equals term 3, and age 2 is below 5, term 4. A null age ends like age 2.
    const std::pair<QVariant, QVariant> cases[] = {
        {70, 72}, {"30", 48}, {5, 6}, {"2", 12}, {QVariant(), 12}};
    for (const auto& [age, hours] : cases) {
        const data::RecordSet rs = db().call("Davrelon..Davre_CaseRateCondition", {"j18.9 ", age});
        ASSERT_EQ(rs.recordCount(), 1) << age.toString().toStdString();
        EXPECT_EQ(rs.toInt("Chours"), hours.toInt()) << age.toString().toStdString();
    }
    EXPECT_EQ(db().call("Davre_CaseRateCondition", {"N39.0", 30}).recordCount(), 0);
}

TEST_P(CaseRateTermsProcTest, ACodeWithoutActiveTermsHasNoRestriction) {
    EXPECT_EQ(db().call("Davre_GetCaseRateWithoutRestriction", {"J18.9"}).recordCount(), 0);
    EXPECT_EQ(db().call("Davre_GetCaseRateWithoutRestriction", {"N39.0"}).recordCount(), 1);
    // A09 has no terms at all; its trailing blank is dropped.
    EXPECT_EQ(db().call("Davre_GetCaseRateWithoutRestriction", {"A09 "}).text("CRCode"), "A09");
    EXPECT_EQ(db().call("Davre_GetCaseRateWithoutRestriction", {""}).recordCount(), 0);
}

INSTANTIATE_BACKENDS(CaseRateTermsProcTest);

}  // namespace
