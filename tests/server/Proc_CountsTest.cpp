/*
 * Checks the procedures that add up confinement days for a patient or a member and those that look
 * up earlier confinements, relationships and member types. Claims are entered through the
 * fixture's claim() and the procedures then run against them, with the expected sums worked out
 * from the stored days or dates. Member numbers are deliberately written with hyphens in different
 * places, since they must compare as equal. Dates that depend on today are derived from the
 * server's clock, so the tests hold in any year.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"

using testing_support::at;

namespace {

// The procedures that count confinement days and find earlier confinements.
class CountsProcTest : public testing_support::BackendTest {
  protected:
    // A null dcr stands for a patient still confined; days is the stored count, independent of the
    // two dates.
    void claim(const char* id, const char* hosp, const QDateTime& adm, const QVariant& dcr,
               int days, const char* member, bool computed = false) {
        fx().insertClaim(id, hosp, adm, dcr, days, member, computed);
    }
    int count(const QString& name, const QVariantList& args) {
        return db().call(name, args).toInt("CountPeriod");
    }
};

TEST_P(CountsProcTest, SecondArgumentIsAStartDateOrElseTheCurrentYear) {
    const int year = db().serverNow().date().year();
    // M-1 and M1 are one member. From 1 November of last year both claims count, 4 + 6 = 10;
    // within the current year only the first does, 4.
    claim("1001", "H1", at(year, 1, 5), QVariant(), 4, "M-1");
    claim("1002", "H1", at(year - 1, 11, 5), QVariant(), 6, "M1");
    const QString start = QDate(year - 1, 11, 1).toString("MM/dd/yyyy");
    // A date, the empty text, an admission number: all three shapes the callers send.
    EXPECT_EQ(count("Davre_PatientCountConfinementNotice", {"H1", start}), 10);
    EXPECT_EQ(count("Davre_PatientCountConfinementNotice", {"H1", ""}), 4);
    // An admission number is not a date, so it must fall back to the current year like the empty
    // text, not fail.
    EXPECT_EQ(count("Davre_PatientCountConfinementNotice", {"H1", "1001"}), 4);
    EXPECT_EQ(count("Davre_PatientCountConfinementNotice", {"H1", QDate(year - 1, 11, 1)}), 10);
    EXPECT_EQ(count("Davre_MemberCountConfinementNotice", {"M-1", start}), 10);
    EXPECT_EQ(count("Davre_MemberCountConfinementNotice", {"M1 ", ""}), 4);
    // Without an OWWA membership type nothing counts as OWWA.
    EXPECT_EQ(count("Davre_PatientCountConfinementNoticeOWWA", {"H1", start}), 0);
}

TEST_P(CountsProcTest, ConsumedDaysLeaveThisClaimOut) {
    // 1001 is the claim asked about, and its 3 days must stay out of every sum below.
    claim("1001", "H1", at(2024, 5, 1), at(2024, 5, 4), 3, "12-345", true);
    claim("1002", "H1", at(2024, 2, 1), at(2024, 2, 8), 7, "12345", true);
    claim("1003", "H2", at(2024, 2, 1), QVariant(), 2, "12345", true);
    const auto consumed = [&](const char* name, const QVariant& flag) {
        return db().call(name, {"H1", flag, "12345", "1001"}).toInt("Consumed");
    };
    // With True the stored days of 1002 and 1003 are added, 7 + 2 = 9; with False only the
    // patient's own 1002 remains, 7.
    EXPECT_EQ(consumed("dbo.fn_GetConsumedDays", "True"), 9);
    EXPECT_EQ(consumed("dbo.fn_GetConsumedDays", "False"), 7);
    // This procedure counts from dates instead: 1 to 8 February is 7 days. Its flag also selects
    // differently: 1 takes the patient's own claim, 0 the dependent's alone, not the sum.
    EXPECT_EQ(consumed("[dbo].fn_GetConsumedDays_ByAdmDateDcrdate", 1), 7);
    // The dependent H2 is not discharged: counted to today.
    const int open = static_cast<int>(QDate(2024, 2, 1).daysTo(db().serverNow().date()));
    EXPECT_EQ(consumed("fn_GetConsumedDays_ByAdmDateDcrdate", 0), open);
}

TEST_P(CountsProcTest, EarlierConfinementsWithinNinetyDays) {
    claim("1001", "H1", at(2024, 6, 1, 9), QVariant(), 0, "", false);
    // Counted from discharge to the new admission on 1 June: 28 days left in March, 30 in April,
    // 31 in May and 1 in June make 90, which is still inside the limit.
    claim("1002", "H1", at(2024, 2, 20), at(2024, 3, 3), 0, "", true);  // 90 days before
    claim("1003", "H1", at(2024, 2, 20), at(2024, 3, 2), 0, "", true);  // 91 days before
    claim("1004", "H2", at(2024, 5, 1), at(2024, 5, 5), 0, "", true);   // another person
    const data::RecordSet rs = db().call("Davre_Confinementwithin90Days", {"1001"});
    ASSERT_EQ(rs.recordCount(), 1);
    // HospNum reads as the number 1 here, although the claim was entered under H1.
    EXPECT_EQ(rs.toInt("HospNum"), 1);
    EXPECT_EQ(rs.text("IDNum"), "1002");
    EXPECT_EQ(db().call("Davre_Confinementwithin90Days", {" 1001"}).recordCount(), 0);
}

TEST_P(CountsProcTest, OtherHospitalRowsOfTheClaimsMemberInOrder) {
    // The claim's member number comes from this row; 1002 has none, so its list is empty at the
    // end.
    insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"MemberNumber", "12-345"}});
    const auto other = [&](const char* member, int order, const char* hospital) {
        insert("Davrelon.tbPHICOtherHospital", {{"MemberNumber", member},
                                                {"OrderNum", order},
                                                {"ConfinementPeriod", "01/01/2024-01/05/2024"},
                                                {"HospitalName", hospital},
                                                {"RoomAndBoard", 100},
                                                {"Drugs", 200},
                                                {"Others", 300},
                                                {"ORFee", 400}});
    };
    // Entered out of order, so that A Hospital coming first proves the sorting by OrderNum. Both
    // spellings match the claim's 12-345.
    other("12345", 2, "B Hospital");
    other("123-45", 1, "A Hospital");
    other("99999", 1, "C Hospital");
    const data::RecordSet rs = db().call("Davre_ConfinementinOtherHospital", {"1001"});
    ASSERT_EQ(rs.recordCount(), 2);
    // The captions are compared in order as well as by name.
    EXPECT_EQ(rs.columns(), QStringList({"Member #", "Confinement Period", "Hospital Name",
                                         "Room and Board", "Drugs", "Others", "OR Fee"}));
    EXPECT_EQ(rs.text("Hospital Name"), "A Hospital");
    EXPECT_DOUBLE_EQ(rs.toDouble("OR Fee"), 400);
    EXPECT_EQ(db().call("Davre_ConfinementinOtherHospital", {"1002"}).recordCount(), 0);
}

TEST_P(CountsProcTest, PreviousRelationshipAndMemberType) {
    claim("1001", "H1", at(2023, 1, 1), QVariant(), 0, "");
    insert("Davrelon.tbMedRelationship",
           {{"IDNum", "1001"}, {"Membernumber", "12-345"}, {"Relationship", "P"}});
    // The claim links 1001 to H1 and the relationship row supplies the member number; the claim's
    // own member is empty.
    EXPECT_EQ(db().call("Davre_CheckPrevPHIC_Relationship", {"H1", "123-45"}).text("Relationship"),
              "P");
    EXPECT_EQ(db().call("Davre_CheckPrevPHIC_Relationship", {"H1", "555"}).recordCount(), 0);
    db().execute("UPDATE Davrelon.tbMedPatient SET MemberType = 'x'");
    // A type that is not a number gives 1, while a stored 0 stays 0. Blanks on both sides of the
    // number are accepted here, unlike in Davre_Confinementwithin90Days.
    EXPECT_EQ(db().call("Davre_GetMemberType", {" 1001 "}).toInt("MemberType"), 1);
    db().execute("UPDATE Davrelon.tbMedPatient SET MemberType = '0'");
    EXPECT_EQ(db().call("Davre_GetMemberType", {"1001"}).toInt("MemberType"), 0);
}

// Runs the tests above once for each backend.
INSTANTIATE_BACKENDS(CountsProcTest);

}  // namespace
