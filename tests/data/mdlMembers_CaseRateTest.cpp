/*
 * Runs case rate lookups in mdlMembers against rows that each test inserts for itself, then
 * compares the answers. Ids are chosen so that a usable row, an unsuitable or empty value and a
 * missing row are told apart, since each may fall back to a default such as 24 hours, 0 or "".
 * Rows must be inserted before the call that reads them, and INSTANTIATE_BACKENDS supplies the
 * parameters without which gtest would not run the TEST_P bodies.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/Shared.h"
#include "data/mdlMembers.h"

using testing_support::at;

namespace {

class CaseRateTest : public testing_support::BackendTest {};

TEST_P(CaseRateTest, ConditionHoursWithTwentyFourWhenNoTermHolds) {
    // The term holds for age 30 but not for age 5, the bound itself, so the first call gives the
    // row's 48 hours and the second falls back to 24.
    insert("Davrelon.tbmed_CaseRateTerms", {{"CRCode", "J18.9"},
                                            {"TermNum", 1},
                                            {"Age", "5"},
                                            {"Terms", 1},
                                            {"Hours", "48"},
                                            {"Status", 1}});
    EXPECT_EQ(mdlMembers::GetCaseRateConditionHours("J18.9", 30), 48);
    EXPECT_EQ(mdlMembers::GetCaseRateConditionHours("J18.9", 5), 24);
    EXPECT_EQ(mdlMembers::GetCaseRateConditionHours("Z00", 70), 24);
    // The answer depends on the code alone: J18.9 is restricted because it has a term, whatever
    // the patient's age, while Z00 has none.
    EXPECT_FALSE(mdlMembers::IsCaseRateWithoutRestriction("J18.9"));
    EXPECT_TRUE(mdlMembers::IsCaseRateWithoutRestriction("Z00"));
}

TEST_P(CaseRateTest, ConfinementHoursAndHemodialysisOrChemotherapy) {
    insert("Patient_Data.tbPatient",
           {{"IDNum", "1001"}, {"AdmDate", at(2024, 1, 10, 8)}, {"DcrDate", at(2024, 1, 11, 19)}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1002"}, {"IsChemo", 1}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"HemoNum", "H-1"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2002B"}});
    // From 8:00 on the 10th to 19:00 on the 11th is 24 + 11 = 35 hours.
    EXPECT_EQ(mdlMembers::GetConfinementHours("1001"), 35);
    EXPECT_EQ(mdlMembers::GetConfinementHours("1002"), 0);  // no admission date: no row
    EXPECT_EQ(mdlMembers::GetConfinementHours("9999"), 0);
    EXPECT_FALSE(mdlMembers::IsHemoChemoCode("1001"));
    EXPECT_TRUE(mdlMembers::IsHemoChemoCode("1002"));
    EXPECT_TRUE(mdlMembers::IsHemoChemoCode("2001B"));
    EXPECT_FALSE(mdlMembers::IsHemoChemoCode("2002B"));
    EXPECT_EQ(data::shared().recShared3, nullptr);
}

TEST_P(CaseRateTest, PTBAnswers) {
    const std::pair<const char*, QVariant> rows[] = {
        {"1001", "N"}, {"1002", "Y"}, {"1003", "n"}, {"1004", ""}, {"1005", QVariant()}};
    for (const auto& [id, ptb] : rows) {
        insert("Davrelon.tbMedActual", {{"IDNum", id}, {"isPTB", ptb}});
    }
    struct PTBCase {
        const char* id;
        bool blank;
        const char* answer;
    };
    // The comparison is exact: only "N" answers "N", so the lower case "n" of 1003 becomes "Y". A
    // missing row, an empty text and NULL all count as blank.
    const PTBCase cases[] = {{"9999", true, ""},   {"1001", false, "N"}, {"1002", false, "Y"},
                             {"1003", false, "Y"}, {"1004", true, ""},   {"1005", true, ""}};
    for (const PTBCase& c : cases) {
        EXPECT_EQ(mdlMembers::IsPTBStatusBlank(c.id), c.blank) << c.id;
        EXPECT_EQ(mdlMembers::GetPTBAnswer(c.id), c.answer) << c.id;
    }
}

TEST_P(CaseRateTest, CashMedsAndEncoder) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"isCashMeds", 1}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    EXPECT_TRUE(mdlMembers::IsCashMeds("  1001 "));
    EXPECT_FALSE(mdlMembers::IsCashMeds("1002"));
    EXPECT_FALSE(mdlMembers::IsCashMeds("9999"));
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"UserID", "ENC"}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1002"}});
    EXPECT_EQ(mdlMembers::GetEncoderUserID("1001"), "ENC");
    EXPECT_EQ(mdlMembers::GetEncoderUserID("1002"), "");
    // The result is dropped on purpose: a value kept from this successful lookup would show up in
    // the next one, which finds no row.
    mdlMembers::GetEncoderUserID("1001");
    EXPECT_EQ(mdlMembers::GetEncoderUserID("9999"), "");
}

TEST_P(CaseRateTest, OperatingRoomRatesByInclusiveBandOfEachTable) {
    const auto band = [&](const char* table, const char* type, int from, int to, double rate) {
        insert(table, {{"Type", type}, {"FromRUV", from}, {"ToRUV", to}, {"RUVRate", rate}});
    };
    // The bands touch without overlapping, so 30 and 31 check both inclusive ends.
    band("Davrelon.tbMedORRates", "1", 0, 30, 1200);
    band("Davrelon.tbMedORRates", "1", 31, 80, 2500.5);
    band("Davrelon.tbMedNewORRates", "1", 31, 80, 4000);
    EXPECT_EQ(mdlMembers::GetORRate("30", "1"), "1200");
    EXPECT_EQ(mdlMembers::GetORRate("31", "1"), "2500.5");
    EXPECT_EQ(mdlMembers::GetORRate("80", "1"), "2500.5");
    EXPECT_EQ(mdlMembers::GetORRate("81", "1"), "");
    EXPECT_EQ(mdlMembers::GetORRate("45", "2"), "");
    EXPECT_EQ(mdlMembers::GetNewORRate("45", "1"), "4000");
    EXPECT_EQ(mdlMembers::GetNewORRate("10", "1"), "");
    // Text that is no number gives "" instead of an exception.
    EXPECT_EQ(mdlMembers::GetNewORRate("x", "1"), "");
}

TEST_P(CaseRateTest, AFailurePassesToTheCaller) {
    // A failed query must not be mistaken for a code without terms, which would answer 24.
    db().execute("DROP TABLE Davrelon.tbmed_CaseRateTerms");
    EXPECT_THROW(mdlMembers::GetCaseRateConditionHours("J18.9", 30), data::DbError);
}

INSTANTIATE_BACKENDS(CaseRateTest);

}  // namespace
