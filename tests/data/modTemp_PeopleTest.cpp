/*
 * Checks the modTemp lookups of people and claims against a small set of rows, then the age text
 * against fixed dates. PeopleTest fills the tables in SetUp, and its tests read them through
 * modTemp, above all for what comes back when a row is missing or a column is null. The
 * confinement test adds claims of its own in the server's current year. The ComputeAgeText tests
 * need no database and pass the dates as MM/dd/yyyy texts.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/modTemp.h"

using testing_support::at;

namespace {

class PeopleTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp ends only that function, so without this check the inserts
        // below would still run for a backend that was skipped.
        if (IsSkipped()) {
            return;
        }
        insert("Password.tbPasswordMain", {{"EmployeeID", "E100"},
                                           {"FirstName", "JUAN"},
                                           {"MiddleName", "DELA"},
                                           {"LastName", "CRUZ"}});
        insert("Davrelon.tbMedType", {{"code", 5}, {"Name", "Voluntary"}});
        // Type 6 has no Name, so GetMembershipName meets a null there and a missing row for 42;
        // both must give an empty text.
        insert("Davrelon.tbMedType", {{"code", 6}});
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"}, {"BirthDate", QDate(2024, 3, 5)}});
        insert("Patient_Data.tbMaster", {{"HospNum", "H2"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"AccountNum", "A-77"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1002"}});
        insert("Davrelon.tbMedPatient",
               {{"IDNum", "1001"}, {"RVS", "10060"}, {"IllnessCode", "J18.9"}});
        insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    }
};

TEST_P(PeopleTest, UserAndMembershipNames) {
    // The middle name is cut to its initial: DELA becomes "D.". Trailing spaces in the employee
    // code must not prevent the match.
    EXPECT_EQ(modTemp::GetUserName("E100"), "JUAN D. CRUZ");
    EXPECT_EQ(modTemp::GetUserName("E100  "), "JUAN D. CRUZ");
    EXPECT_EQ(modTemp::GetUserName("nobody"), "");
    EXPECT_EQ(modTemp::GetMembershipName(5), "Voluntary");
    EXPECT_EQ(modTemp::GetMembershipName(6), "");
    EXPECT_EQ(modTemp::GetMembershipName(42), "");
}

TEST_P(PeopleTest, BirthDateIsEmptyWhenNotFound) {
    EXPECT_EQ(modTemp::GetBirthDate("H1"), "03/05/2024");
    EXPECT_EQ(modTemp::GetBirthDate("nobody"), "");
    EXPECT_EQ(modTemp::GetBirthDate("H2"), "");  // a person without a recorded birth date
}

TEST_P(PeopleTest, AccountNumberTellsAMissingAdmissionFromAMissingNumber) {
    // Three outcomes are kept apart: the stored number, an empty text when the admission exists
    // without a number, and "0" when there is no such admission.
    EXPECT_EQ(modTemp::GetPatientAccountNum("1001"), "A-77");
    EXPECT_EQ(modTemp::GetPatientAccountNum("1002"), "");
    EXPECT_EQ(modTemp::GetPatientAccountNum("9999"), "0");
}

TEST_P(PeopleTest, RVSAndIllnessCodesAreNotLeftFromAnotherClaim) {
    modTemp::ClaimCodes codes = modTemp::GetClaimRVSAndIllnessCode("  1001 ");
    EXPECT_EQ(codes.rvs, "10060");
    EXPECT_EQ(codes.illness, "J18.9");
    codes = modTemp::GetClaimRVSAndIllnessCode("1002");  // null codes
    EXPECT_EQ(codes.rvs, "");
    EXPECT_EQ(codes.illness, "");
    // The result is dropped on purpose: this call fetches real codes just before the lookup of a
    // claim that does not exist, so codes carried over from one call to the next would show up
    // below.
    modTemp::GetClaimRVSAndIllnessCode("1001");
    codes = modTemp::GetClaimRVSAndIllnessCode("9999");  // no claim
    EXPECT_EQ(codes.rvs, "");
    EXPECT_EQ(codes.illness, "");
}

TEST_P(PeopleTest, ConfinementDaysOfPatientOWWAAndMember) {
    insert("Davrelon.tbMedType", {{"code", 3}, {"Name", "OWWA"}});
    const int year = db().serverNow().date().year();
    const auto claim = [&](const char* id, const char* hosp, QDate adm, int days, const char* type,
                           const char* member) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"HospNum", hosp},
                                         {"AdmDate", QDateTime(adm, QTime(9, 0))},
                                         {"PatientDays", days},
                                         {"MemberType", type}});
        insert("Davrelon.tbMedForm1", {{"IDNum", id}, {"MemberNumber", member}});
    };
    claim("2001", "P1", QDate(year, 1, 10), 5, "1", "12-345");
    claim("2002", "P1", QDate(year, 2, 10), 3, "3", "12345");
    claim("2003B", "P1", QDate(year, 2, 11), 1, "1", "12345");      // visit: not a confinement
    claim("2004", "P1", QDate(year - 1, 12, 30), 7, "3", "12345");  // last year
    claim("2005", "P2", QDate(year, 3, 1), 4, "1", "1-2345");       // a dependent of the member
    // Without a start date the current year counts: 5 + 3 = 8, leaving out the visit 2003B and
    // last year's 2004. With true only member type 3 counts, which leaves the 3 days of 2002. From
    // 1 December of last year, 2004 comes in as well: 3 + 7 = 10.
    EXPECT_EQ(modTemp::GetPatientConfinementDays("P1", "", false), 8);
    EXPECT_EQ(modTemp::GetPatientConfinementDays("P1", "", true), 3);
    EXPECT_EQ(modTemp::GetPatientConfinementDays("P1", "02/01/" + QString::number(year), false), 3);
    EXPECT_EQ(modTemp::GetPatientConfinementDays("P1", "12/01/" + QString::number(year - 1), true),
              10);
    EXPECT_EQ(modTemp::GetPatientConfinementDays("nobody", "", false), 0);
    // Hyphens do not count in a member number, on either side of the comparison, so 12-345, 12345
    // and 1-2345 are one member: 5 + 3 + 4 = 12 across patients P1 and P2. An admission on the
    // start date itself is included, hence 4 from 1 March.
    EXPECT_EQ(modTemp::GetMemberConfinementDays("12345", ""), 12);
    EXPECT_EQ(modTemp::GetMemberConfinementDays("123-45", "03/01/" + QString::number(year)), 4);
}

INSTANTIATE_BACKENDS(PeopleTest);

// The months since the last monthly anniversary of the birth.
struct AgeCase {
    const char* birth;
    const char* asOf;
    const char* months;
};

class ComputeAgeTextTest : public ::testing::TestWithParam<AgeCase> {};

TEST_P(ComputeAgeTextTest, CountsWholeMonthsSinceTheLastAnniversary) {
    // ComputeAgeText takes the birth text as a variable it may overwrite, so the test passes its
    // own copy and then checks that a valid date was left alone.
    QString birth = QString::fromLatin1(GetParam().birth);
    EXPECT_EQ(modTemp::ComputeAgeText(birth, QString::fromLatin1(GetParam().asOf)),
              QString::fromLatin1(GetParam().months));
    EXPECT_EQ(birth, QString::fromLatin1(GetParam().birth));
}

// Full years are dropped and only the months left over are shown: from 05/20/2020 the last
// birthday before 03/10/2024 is 05/20/2023, and the ninth month was complete on 02/20. A month
// counts once its day is reached, so a birth on the 31st gains nothing on 02/29.
INSTANTIATE_TEST_SUITE_P(Examples, ComputeAgeTextTest,
                         ::testing::Values(AgeCase{"01/25/2023", "03/10/2024", "1M"},
                                           AgeCase{"03/15/2024", "05/15/2024", "2M"},
                                           AgeCase{"03/15/2024", "05/14/2024", "1M"},
                                           AgeCase{"01/31/2024", "02/29/2024", "0M"},
                                           AgeCase{"01/31/2023", "02/28/2023", "0M"},
                                           AgeCase{"12/10/2023", "01/05/2024", "0M"},
                                           AgeCase{"05/20/2020", "03/10/2024", "9M"},
                                           AgeCase{"06/30/2020", "03/31/2024", "9M"}));

TEST(ComputeAgeText, AnEmptyBirthDateBecomesTheMaskAndCountsFromNow) {
    QString birth;
    const QDate today = QDate::currentDate();
    // addMonths falls back to the last day of a shorter month: 30 November gives 28 or 29
    // February, which is before the 30th, so only two months are complete.
    const QDate later = today.addMonths(3);
    // Three months on, unless the month is shorter than today's day of the month.
    const QString expected = later.day() >= today.day() ? "3M" : "2M";
    const QString asOf = later.toString("MM/dd/yyyy");
    EXPECT_EQ(modTemp::ComputeAgeText(birth, asOf), expected);
    EXPECT_EQ(birth, "  /  /    ");
    EXPECT_EQ(modTemp::ComputeAgeText(birth, asOf), expected);  // the mask again
}

TEST(ComputeAgeText, ATextThatIsNotADateFails) {
    QString birth = "13/45/2020";
    EXPECT_ANY_THROW(modTemp::ComputeAgeText(birth, "03/10/2024"));
    birth = "01/01/2020";
    EXPECT_ANY_THROW(modTemp::ComputeAgeText(birth, "soon"));
}

}  // namespace
