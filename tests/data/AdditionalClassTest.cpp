/*
 * Exercises data::AdditionalClass against a test database and checks both the rows it writes and
 * the values it holds between calls. The fixture's single object carries state through a test: a
 * lookup fills the getters, and a later one replaces, clears or leaves them. Order matters in the
 * second test, because the petty cash saved first is among what the purge at the end must remove.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/AdditionalClass.h"
#include "data/modEncryption.h"

using testing_support::at;

namespace {

class AdditionalClassTest : public testing_support::BackendTest {
  protected:
    data::AdditionalClass objects_;
};

TEST_P(AdditionalClassTest, SupervisorAccountWithoutKeepingItsPassword) {
    const QString stored = modEncryption::EncryptString("E", "QUILLTAMBERNO", "secret");
    const auto account = [&](const char* id, const char* department, const char* right1) {
        insert("Password.tbPasswordMain", {{"EmployeeID", id},
                                           {"Password", stored},
                                           {"DepartmentID", department},
                                           {"Right_Code1", right1},
                                           {"Right_Code2", "S"}});
    };
    // S1 alone has both department 8 and right A; S2 differs in the department and S3 in the
    // right, so each refusal below has one cause.
    account("S1", "8", "A");
    account("S2", "46", "A");
    account("S3", "8", "B");
    // Set beforehand so that the empty password below shows a reset by GetPassword, not just an
    // untouched initial value.
    objects_.setGetUserPassword("typed before");
    objects_.GetPassword("S1");
    EXPECT_EQ(objects_.GetUserCode(), "S1");
    EXPECT_EQ(objects_.GetUserPassword(), "");  // never the deciphered password
    // S9 has no row at all. A refused or unknown account leaves the last accepted code in place
    // rather than clearing it.
    for (const char* other : {"S2", "S3", "S9"}) {
        objects_.GetPassword(other);
        EXPECT_EQ(objects_.GetUserCode(), "S1") << other;
    }
}

TEST_P(AdditionalClassTest, PettyCashCategoryAndPurge) {
    objects_.InsertPettycash(" 1001 ", " OR5 ", " 03/05/2024 ", " refund ", " entry ");
    // A date mask left unfilled is stored as NULL. OR6 sorts after OR5, so this is row 1 below.
    objects_.InsertPettycash("1001", "OR6", "__/__/____", "x", "y");
    const data::RecordSet cash =
        db().open("SELECT * FROM Davrelon.tbMedPettyCash ORDER BY ORNumber");
    ASSERT_EQ(cash.recordCount(), 2);
    EXPECT_EQ(cash.text("IDNum"), "1001");
    EXPECT_EQ(cash.text("ORNumber"), "OR5");
    EXPECT_EQ(cash.toDate("DatePaid"), QDate(2024, 3, 5));
    EXPECT_EQ(cash.text("PaymentFor"), "refund");
    EXPECT_EQ(cash.text("Entry"), "entry");
    EXPECT_TRUE(cash.at(1, "DatePaid").isNull());

    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "SSS-M"}, {"PHICDescription", "SSS Member"}});
    // The two numbers have their rows in different tables, and the same update and lookup calls
    // must serve both.
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "3001D"}});
    objects_.UpdateDavrelonType("1001", "SSS-M");
    objects_.UpdateDavrelonType("3001D", "SSS-M");
    EXPECT_TRUE(objects_.GetDavrelonType("1001"));
    EXPECT_EQ(objects_.PHICCode(), "SSS-M");
    EXPECT_EQ(objects_.PHICDescription(), "SSS Member");
    EXPECT_TRUE(objects_.GetDavrelonType("3001D"));
    // A lookup that finds nothing also empties the code and description, so the values of 3001D
    // cannot be taken for those of 9999.
    EXPECT_FALSE(objects_.GetDavrelonType("9999"));
    EXPECT_EQ(objects_.PHICCode(), "");
    EXPECT_EQ(objects_.PHICDescription(), "");

    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"ForPurging", "1"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}, {"ForPurging", "0"}});
    for (const char* id : {"1001", "1002"}) {
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", id}, {"DiagID", "1"}});
        insert("Davrelon.tbMedActual", {{"IDNum", id}});
    }
    objects_.PurgeData("1001");
    objects_.PurgeData("1002");  // not marked: left alone
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toInt(), 0);
    // The one row left belongs to 1002. Petty cash drops to 0 because both of its rows were saved
    // under 1001, the first after trimming.
    EXPECT_EQ(fx().count("Davrelon.tbMedDiagnosis"), 1);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 1);
    EXPECT_EQ(fx().count("Davrelon.tbMedPettyCash"), 0);
    const data::RecordSet log = db().open("SELECT * FROM Davrelon.tbMedLogs");
    // The purge that was refused writes no log row, so two calls leave one.
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text("Remarks"), "Purged 1001");
    EXPECT_EQ(log.text("UserID"), "E100");
}

INSTANTIATE_BACKENDS(AdditionalClassTest);

}  // namespace
