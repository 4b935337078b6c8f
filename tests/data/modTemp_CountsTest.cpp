/*
 * Checks the ages, counts and totals that modTemp reads for a claim, and the deletion of its
 * computation lines. Many answers are texts or formatted amounts, so the tests fix the exact
 * format, including how a null value differs from a missing row. Recorded messages show when the
 * deletion informs the user, and dropped tables show that failures reach the caller.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "Scripted.h"
#include "data/modTemp.h"
#include "data/widgets/ReportedLookups.h"

namespace {

class CountsTest : public testing_support::BackendTest {};

TEST_P(CountsTest, AgeAtTodayFromTheServerFunction) {
    // The birthdays are derived from the current date, so the expected ages hold on whatever day
    // the test runs.
    const QDate today = QDate::currentDate();
    const QDate birthday = today.addYears(-30);
    EXPECT_EQ(modTemp::GetAgeAtDate(birthday.toString("MM/dd/yyyy")), "30");
    // Born one day later, the person turns 30 only tomorrow and is still 29 today.
    EXPECT_EQ(modTemp::GetAgeAtDate(birthday.addDays(1).toString("MM/dd/yyyy")), "29");
    EXPECT_EQ(modTemp::GetAgeAtDate(""), "");
}

TEST_P(CountsTest, StoredAgeAndOutsideAmount) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"Age", 61}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    EXPECT_EQ(modTemp::GetPatientAge("1001"), 61);
    EXPECT_EQ(modTemp::GetPatientAge("1002"), 0);
    EXPECT_EQ(modTemp::GetPatientAge("9999"), 0);
    insert("Davrelon.tbMedClaim", {{"IDNum", "1001"}, {"ActualOutside", 1234.5}});
    insert("Davrelon.tbMedClaim", {{"IDNum", "1002"}});
    insert("Davrelon.tbMedClaim", {{"IDNum", "1003"}, {"ActualOutside", 0.5}});
    EXPECT_EQ(modTemp::GetActualOutside("1001"), "1234.50");
    // A null amount is formatted like a number and gives ".00", while a claim without a row gives
    // "0" below. Amounts under 1 have no leading zero, as ".50" shows.
    EXPECT_EQ(modTemp::GetActualOutside("1002"), ".00");
    EXPECT_EQ(modTemp::GetActualOutside("1003"), ".50");
    EXPECT_EQ(modTemp::GetActualOutside("9999"), "0");
}

TEST_P(CountsTest, AllocatedTotalOfACategory) {
    // Saves one allocated amount of claim 1001; the position is the category that the total is
    // asked for, and it may be null.
    const auto allocation = [&](const char* code, const char* revenue, const QVariant& position,
                                double amount) {
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                  {"UserID", "E200"},
                                                  {"Code", code},
                                                  {"RevenueID", revenue},
                                                  {"Position", position},
                                                  {"Amount", amount}});
    };
    allocation("X1", "XR", "3", 1000);
    allocation("X2", "LB", "3", 234.5);
    allocation("R1", "RA", "3", 5000);       // room and board never counts
    allocation("X3", "LB", QVariant(), 10);  // saved without a position: found by its line
    // Supplies the position that X3 lacks: the line with the same claim, code and revenue says 3,
    // so its 10 counts in category 3.
    insert("Davrelon.davre_dumptable",
           {{"idnum", "1001"}, {"Code", "X3"}, {"RevenueID", "LB"}, {"Position", "3"}});
    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                              {"Code", "S1"},
                                              {"RevenueID", "LB"},
                                              {"Position", "3"},
                                              {"Amount", 800},
                                              {"isCompensable", 1}});  // a slashing row
    // 1000 + 234.50 + 10 = 1,244.50. The 5000 of room and board and the 800 of the slashing row
    // are left out.
    EXPECT_EQ(modTemp::GetAllocatedMedTotal("1001", "3").toString(), "1,244.50");
    EXPECT_EQ(modTemp::GetAllocatedMedTotal("1001", "2").toString(), "0.00");
}

TEST_P(CountsTest, PhysicianAndDiagnosisCounts) {
    // Only one of these three doctor rows may count as a physician, so the expected answer is 1
    // and not 3.
    for (const char* type : {"P", "P2", "S"}) {
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", type}});
    }
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"}, {"DiagID", "1"}});
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"}, {"DiagID", "2"}});
    EXPECT_EQ(modTemp::GetPhysicianCount("1001"), "1");
    // The counts are texts, and a claim without rows gives "0" rather than an empty one.
    EXPECT_EQ(modTemp::GetPhysicianCount("9999"), "0");
    EXPECT_EQ(modTemp::GetDiagnosisCount("1001"), "2");
    EXPECT_EQ(modTemp::GetDiagnosisCount("9999"), "0");
}

TEST_P(CountsTest, DeleteOverPackageComputationSaysSoOnlyInModeTwo) {
    // Adds two lines of claim 1001 from different users and one of claim 1002, which the deletion
    // must leave alone.
    const auto soa = [&] {
        insert("Davrelon.tbMedSOA", {{"IDNum", "1001"}, {"UserID", "E100"}});
        insert("Davrelon.tbMedSOA", {{"IDNum", "1001"}, {"UserID", "E200"}});
        insert("Davrelon.tbMedSOA", {{"IDNum", "1002"}, {"UserID", "E100"}});
    };
    testing_support::ScriptedMessages messages;
    soa();
    modTemp::DeleteOverPackageComputation("1001", "1");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedSOA"), 1);
    // One line of 1002 is left from the first round, so this makes four lines; deleting the two of
    // 1001 leaves the 2 expected at the end.
    soa();
    modTemp::DeleteOverPackageComputation("1001", "2");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "Previous computation is greater than the amount of this package. It will be "
              "automatically deleted. ");
    EXPECT_EQ(messages.last().title, "MESSAGE");
    EXPECT_EQ(messages.last().style, ui::vbInformation);
    EXPECT_EQ(fx().count("Davrelon.tbMedSOA"), 2);  // every user's lines of 1001 went
}

TEST_P(CountsTest, FailuresPassToTheCallerAfterTheMessage) {
    testing_support::ScriptedMessages messages;
    db().execute("DROP TABLE Davrelon.tbMedSOA");
    EXPECT_THROW(modTemp::DeleteOverPackageComputation("1001", "2"), data::DbError);
    // The message has been shown although the deletion failed, so it comes before the delete
    // statement and does not confirm that the lines are gone.
    EXPECT_EQ(messages.count(), 1);
    db().execute("DROP TABLE Davrelon.tbMedDiagnosis");
    EXPECT_THROW(modTemp::GetDiagnosisCount("1001"), data::DbError);
}

INSTANTIATE_BACKENDS(CountsTest);

}  // namespace
