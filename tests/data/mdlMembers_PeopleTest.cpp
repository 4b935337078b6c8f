/*
 * Checks what mdlMembers reports about the people and states of a claim: transmission, printing,
 * admission date and time, diagnosis, names and earlier relationship. The functions do not agree
 * on how they report nothing: the answer may be "", zeroDateTime, nullopt or the text "no rec",
 * and some throw when a row exists but its value is NULL. The tests pin these differences down
 * because callers have to handle each one. Some also load a good admission first, to show that no
 * earlier answer is left behind.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/mdlMembers.h"
#include "state/Lifetime.h"

using testing_support::at;

namespace {

class MembersPeopleTest : public testing_support::BackendTest {};

TEST_P(MembersPeopleTest, ClaimStates) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                     {"TransDate", at(2024, 3, 5)},
                                     {"isForm2Printed", 1},
                                     {"TrackingNumber", "TN42"}});
    // A claim with none of the states set must answer like one that does not exist.
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    EXPECT_TRUE(mdlMembers::IsTransmitted(" 1001 "));
    EXPECT_FALSE(mdlMembers::IsTransmitted("1002"));
    EXPECT_FALSE(mdlMembers::IsTransmitted("9999"));
    EXPECT_TRUE(mdlMembers::IsForm2Printed("1001"));
    // Unlike IsTransmitted, this lookup does not trim the id, so a leading blank finds no row.
    EXPECT_FALSE(mdlMembers::IsForm2Printed(" 1001"));
    EXPECT_FALSE(mdlMembers::IsForm2Printed("1002"));
    EXPECT_FALSE(mdlMembers::IsForm2Printed("9999"));
    EXPECT_EQ(mdlMembers::GetTrackingNumber("1001"), "TN42");
    EXPECT_EQ(mdlMembers::GetTrackingNumber("1002"), "");
    EXPECT_EQ(mdlMembers::GetTrackingNumber("9999"), "");
}

TEST_P(MembersPeopleTest, AdmissionDateIsNotLeftFromAnotherAdmission) {
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"AdmDate", at(2024, 1, 10, 8, 30)}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1002"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"AdmDate", at(2024, 2, 3, 14)}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "3001D"}, {"AdmDate", at(2024, 4, 4)}});
    // The time is cut off: an admission at 8:30 comes back as midnight of that day.
    EXPECT_EQ(mdlMembers::LoadAdmDate("1001"), at(2024, 1, 10));
    EXPECT_EQ(mdlMembers::LoadAdmDate("2001B"), at(2024, 2, 3));
    // a direct filer is looked for among the visits
    EXPECT_EQ(mdlMembers::LoadAdmDate("3001D"), at(2024, 4, 4));
    // These are a row without a date, no row, and an id with a leading blank. Loading 1001 before
    // each makes a leftover value visible as January 10 instead of the zero date.
    for (const char* id : {"1002", "9999", " 1001"}) {
        mdlMembers::LoadAdmDate("1001");
        EXPECT_EQ(mdlMembers::LoadAdmDate(id), state::zeroDateTime()) << id;
    }
}

TEST_P(MembersPeopleTest, CF4StartDateFromTheActiveSetting) {
    EXPECT_EQ(mdlMembers::LoadCF4RequireStartDate(), state::zeroDateTime());  // no active setting
    // The setting has a usable value but Status 0, so it must be ignored until the update below
    // makes it active.
    insert("Station.tbNurseSetup",
           {{"Field", "CF4RequireStart"}, {"Value", "08/01/2017"}, {"Status", 0}});
    EXPECT_EQ(mdlMembers::LoadCF4RequireStartDate(), state::zeroDateTime());
    db().execute("UPDATE Station.tbNurseSetup SET Status = 1");
    // The text is read month first: 08/01/2017 is the first of August.
    EXPECT_EQ(mdlMembers::LoadCF4RequireStartDate(), at(2017, 8, 1));
    // An active setting without a value is an error and throws, while no active setting quietly
    // gives the zero date.
    db().execute("UPDATE Station.tbNurseSetup SET Value = NULL");
    EXPECT_ANY_THROW(mdlMembers::LoadCF4RequireStartDate());
}

TEST_P(MembersPeopleTest, AdmissionTimeAndAdmittingDiagnosis) {
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"AdmDate", at(2024, 1, 10, 14, 5, 9)}});
    // The same id stands in both tables with different times. Since 1001 does not end in B, the
    // in-patient's 14:05:09 must be returned and not 09:00:00.
    insert("Patient_Data.tbOutPatient", {{"IDNum", "1001"}, {"AdmDate", at(2024, 1, 10, 9)}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"AdmDate", at(2024, 1, 10, 9)}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1002"}});
    EXPECT_EQ(mdlMembers::GetAdmissionTime("1001"), "14:05:09");
    EXPECT_EQ(mdlMembers::GetAdmissionTime("2001B"), "09:00:00");
    EXPECT_EQ(mdlMembers::GetAdmissionTime("9999"), "");
    // The row exists but has no admission date, which throws; a missing row gives "". A caller
    // must be ready for both.
    EXPECT_ANY_THROW(mdlMembers::GetAdmissionTime("1002"));
    insert("Patient_Data.tbPatientHistory", {{"IDNum", "1001"}, {"AdmDiagnosis", "FEVER"}});
    // Here a NULL value is harmless: the diagnosis is "" just as for an unknown admission.
    insert("Patient_Data.tbPatientHistory", {{"IDNum", "1002"}});
    EXPECT_EQ(mdlMembers::GetAdmittingDiagnosis(" 1001 "), "FEVER");
    EXPECT_EQ(mdlMembers::GetAdmittingDiagnosis("1002"), "");
    EXPECT_EQ(mdlMembers::GetAdmittingDiagnosis("9999"), "");
}

TEST_P(MembersPeopleTest, PeopleNamedOnTheClaim) {
    insert(
        "Patient_Data.tbMaster",
        {{"HospNum", "H1"}, {"LastName", "CRUZ"}, {"FirstName", "ANA"}, {"MiddleName", "REYES"}});
    // An in-patient's name is not on the admission; it is reached through the hospital number in
    // tbMaster.
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}});
    // A direct filer has no master record here, so the name comes from the claim row. The missing
    // middle name leaves no trailing blank.
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "3001D"}, {"LastName", "SANTOS"}, {"FirstName", "JOSE"}});
    EXPECT_EQ(mdlMembers::GetFullName("1001"), "CRUZ, ANA REYES");
    EXPECT_EQ(mdlMembers::GetFullName("3001D"), "SANTOS, JOSE");
    EXPECT_EQ(mdlMembers::GetFullName("9999"), "");
    insert("Password.tbPasswordMaster", {{"EmployeeID", "E100"}, {"Initial", "jdc"}});
    EXPECT_EQ(mdlMembers::GetUserInitial(), "jdc");
}

TEST_P(MembersPeopleTest, EmployeeNameOfTheClaimsDepartmentsOnly) {
    // First and last names are stored with trailing blanks, which must not appear in the composed
    // name.
    const auto account = [&](const char* id, const char* department, const QVariant& middle) {
        insert("Password.tbPasswordMain", {{"EmployeeID", id},
                                           {"DepartmentID", department},
                                           {"FirstName", "MARIA  "},
                                           {"MiddleName", middle},
                                           {"LastName", "LOPEZ "}});
    };
    account("E1", "8", "BAUTISTA");
    // E2 differs from E1 in its department alone, so the empty result comes from the department
    // filter and not from the name.
    account("E2", "12", "BAUTISTA");
    account("E3", "46", "");
    account("E4", "00", QVariant());
    EXPECT_EQ(mdlMembers::LoadEmployeeName("E1"), "MARIA B. LOPEZ");
    EXPECT_EQ(mdlMembers::LoadEmployeeName("E2"), std::nullopt);
    // An empty middle name still leaves its point: the initial is blank but the "." is added
    // anyway.
    EXPECT_EQ(mdlMembers::LoadEmployeeName("E3"), "MARIA . LOPEZ");
    EXPECT_ANY_THROW(mdlMembers::LoadEmployeeName("E4"));  // the server's name is null
}

TEST_P(MembersPeopleTest, PreviousRelationshipOfThePersonUnderTheMember) {
    // Writes a claim and its relationship under the same id, since the lookup needs both: the
    // claim for the person and the admission date, the relationship row for the member. Every
    // claim made here belongs to H1.
    const auto claim = [&](const char* id, const QDateTime& adm, const char* member,
                           const char* relationship) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id}, {"HospNum", "H1"}, {"AdmDate", adm}});
        insert("Davrelon.tbMedRelationship",
               {{"IDNum", id}, {"Membernumber", member}, {"Relationship", relationship}});
    };
    claim("1001", at(2022, 1, 1), "12-345", "C");
    claim("1002", at(2023, 1, 1), "12345", "S");
    // The answer is the "S" of the 2023 admission, not the "C" of 2022.
    EXPECT_EQ(mdlMembers::GetPreviousPHICRelationship("H1", "12345"), "S");
    // Person and member must both match: H1 has no relationship under 99999, and H2 has no claims
    // at all.
    EXPECT_EQ(mdlMembers::GetPreviousPHICRelationship("H1", "99999"), "no rec");
    EXPECT_EQ(mdlMembers::GetPreviousPHICRelationship("H2", "12345"), "no rec");
}

INSTANTIATE_BACKENDS(MembersPeopleTest);

}  // namespace
