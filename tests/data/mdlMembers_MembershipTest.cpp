/*
 * Checks who the member behind a claim is and what follows from it: type, category, relationship,
 * days consumed in the year and stays elsewhere. Several lookups go from the admission through
 * Claim Form 1 to a member number, which is stored with dashes in some tables and without in
 * others, so the data mixes both forms. Where a step of that path is missing, the functions answer
 * with a default, an empty text, false or nullopt, and each test includes such an id.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/mdlMembers.h"

using testing_support::at;

namespace {

class MembershipTest : public testing_support::BackendTest {};

TEST_P(MembershipTest, MemberTypeIsNeverZero) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"MemberType", "2"}});
    // A stored 0 is answered as 1, the same as for an admission that has no row at all.
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}, {"MemberType", "0"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1003"}});
    // Claim 1003 has no type of its own, so it is taken from the member: 12-345 on the form
    // matches 12345 in tbMedMember once the dash is ignored, which gives 5.
    insert("Davrelon.tbMedForm1", {{"IDNum", "1003"}, {"MemberNumber", "12-345"}});
    insert("Davrelon.tbMedMember", {{"MemberNumber", "12345"}, {"MemberType", "5"}});
    EXPECT_EQ(mdlMembers::GetMemberType("1001"), 2);
    EXPECT_EQ(mdlMembers::GetMemberType("1002"), 1);
    EXPECT_EQ(mdlMembers::GetMemberType("1003"), 5);   // the Claim Form 1 member's
    EXPECT_EQ(mdlMembers::GetMemberType(" 1001"), 2);  // the server trims it
    EXPECT_EQ(mdlMembers::GetMemberType("9999"), 1);
}

TEST_P(MembershipTest, MemberCategoryByTheTwoWayKind) {
    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "SSS-M"}, {"Member", 1}});
    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "SSS-D"}, {"Member", 0}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"DavrelonType", "SSS-M"}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1002"}, {"DavrelonType", "SSS-D"}});
    // A type that is not in the PHIC table counts as no member.
    insert("Patient_Data.tbPatient", {{"IDNum", "1003"}, {"DavrelonType", "UNKNOWN"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"DavrelonType", "SSS-M"}});
    // The flag would be true if this row were read, but the two-way choice knows in-patients and
    // out-patients only, so a D id finds nothing in the claim table.
    insert("Davrelon.tbMedPatient", {{"IDNum", "3001D"}, {"DavrelonType", "SSS-M"}});
    EXPECT_TRUE(mdlMembers::IsPHICMemberCategory("1001"));
    EXPECT_FALSE(mdlMembers::IsPHICMemberCategory("1002"));
    EXPECT_FALSE(mdlMembers::IsPHICMemberCategory("1003"));
    EXPECT_TRUE(mdlMembers::IsPHICMemberCategory("2001B"));
    EXPECT_FALSE(mdlMembers::IsPHICMemberCategory("3001D"));
}

TEST_P(MembershipTest, ClaimFormOneMemberNumberWithoutDashes) {
    insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"MemberNumber", "12-34-56"}});
    // A form without a number gives the same "" as no form. HasForm1 is what tells the two apart.
    insert("Davrelon.tbMedForm1", {{"IDNum", "1002"}});
    EXPECT_EQ(mdlMembers::GetForm1MemberNumber("1001"), "123456");
    EXPECT_EQ(mdlMembers::GetForm1MemberNumber("1002"), "");
    EXPECT_EQ(mdlMembers::GetForm1MemberNumber("9999"), "");
    EXPECT_TRUE(mdlMembers::HasForm1("1001"));
    EXPECT_TRUE(mdlMembers::HasForm1("1002"));
    EXPECT_FALSE(mdlMembers::HasForm1("9999"));
}

TEST_P(MembershipTest, RelationshipOfTheAdmissionElseOfThePersonAndNeverAnotherPatients) {
    // Admission 1001 has its own relationship, so it is found even when the hospital number passed
    // is empty.
    insert("Davrelon.tbMedRelationship",
           {{"IDNum", "1001"}, {"Membernumber", "M1"}, {"Relationship", "S"}});
    insert("Davrelon.tbMedRelationship",
           {{"IDNum", "1005"}, {"Membernumber", "M2"}, {"Relationship", "C"}});
    insert("Davrelon.tbMedMember", {{"MemberNumber", "M2"}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1005"}, {"HospNum", "H5"}});
    EXPECT_EQ(mdlMembers::LoadRelationship(" 1001 ", ""), "S");
    // Admission 1006 has no relationship row, so the search goes by person: H5 leads to admission
    // 1005 and its "C".
    EXPECT_EQ(mdlMembers::LoadRelationship("1006", " H5 "), "C");  // another admission of H5
    // With nothing for the admission or the person the result is empty, although the table holds
    // rows of other patients.
    EXPECT_EQ(mdlMembers::LoadRelationship("1007", "H7"), std::nullopt);
}

TEST_P(MembershipTest, ConsumedDaysOfTheYear) {
    // The days are passed separately from the dates because some functions count the stored days
    // of computed claims and others work from the dates.
    const auto claim = [&](const char* id, const char* hosp, QDateTime adm, QDateTime dcr, int days,
                           const char* member, bool computed) {
        fx().insertClaim(id, hosp, adm, dcr, days, member, computed);
    };
    // The member H1 (PIN 12-345) and his dependent H2.
    claim("1001", "H1", at(2024, 5, 1), at(2024, 5, 4), 3, "12-345", true);  // this claim
    claim("1002", "H1", at(2024, 2, 1), at(2024, 2, 8), 7, "12345", true);
    claim("1003", "H1", at(2024, 3, 1), at(2024, 3, 3), 2, "12345", false);  // not computed
    claim("1004", "H1", at(2023, 3, 1), at(2023, 3, 9), 8, "12345", true);   // last year
    claim("1005", "H2", at(2024, 4, 1), at(2024, 4, 5), 4, "12-345", true);
    // With true the family counts together: 7 days of claim 1002 and 4 of the dependent's 1005
    // make 11. The claim asked about, the one not computed and the one of last year are left out.
    EXPECT_EQ(mdlMembers::GetConsumedDays("H1", true, "1001"), "11");
    // With false the dependent's 4 days drop out and the member's own 7 remain.
    EXPECT_EQ(mdlMembers::GetConsumedDays("H1", false, "1001"), "7");
    // Counted by dates, the claim that was not computed is included: February 1 to 8 is 7 days and
    // March 1 to 3 is 2, together 9. The flag does not change this result.
    EXPECT_EQ(mdlMembers::GetConsumedDaysByDatesAsMember("H1", true, "1001"), "9");
    EXPECT_EQ(mdlMembers::GetConsumedDaysByDatesAsMember("H1", false, "1001"), "9");
    EXPECT_EQ(mdlMembers::GetConsumedDaysByDatesAsDependent("H1", true, "1001"), "4");
    // Without Claim Form 1 the function still runs, on the patient's own claims.
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1009"}, {"HospNum", "H2"}, {"AdmDate", at(2024, 9, 1)}});
    // H2's earlier claim 1005 gives the 4 days, found by the hospital number since 1009 has no
    // member number to go by.
    EXPECT_EQ(mdlMembers::GetConsumedDays("H2", false, "1009"), "4");
    // No claims give the text "0", not an empty one.
    EXPECT_EQ(mdlMembers::GetConsumedDays("H9", true, "9999"), "0");
}

TEST_P(MembershipTest, HemodialysisPatientAndOtherHospital) {
    // Either sign is enough: the flag for 2001B, or a HemoNum for 2002B although its flag is 0.
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"ishemodialysis", 1}});
    insert("Patient_Data.tbOutPatient",
           {{"IDNum", "2002B"}, {"ishemodialysis", 0}, {"HemoNum", "H-1"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2003B"}, {"ishemodialysis", 0}});
    EXPECT_TRUE(mdlMembers::IsHemodialysisPatient("2001B"));
    EXPECT_TRUE(mdlMembers::IsHemodialysisPatient("2002B"));
    EXPECT_FALSE(mdlMembers::IsHemodialysisPatient("2003B"));
    // The other hospital's row is matched by member number with the dashes removed, 12-345 against
    // 12345.
    insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"MemberNumber", "12-345"}});
    insert("Davrelon.tbMedForm1", {{"IDNum", "1002"}, {"MemberNumber", "999"}});
    insert("Davrelon.tbPHICOtherHospital",
           {{"MemberNumber", "12345"}, {"OrderNum", 1}, {"HospitalName", "St. Luke's"}});
    EXPECT_TRUE(mdlMembers::IsConfinedInOtherHospital("1001"));
    EXPECT_FALSE(mdlMembers::IsConfinedInOtherHospital("1002"));
    EXPECT_FALSE(mdlMembers::IsConfinedInOtherHospital("9999"));
}

INSTANTIATE_BACKENDS(MembershipTest);

}  // namespace
