#include <gtest/gtest.h>

#include <QSignalSpy>

#include "LookupDb.h"
#include "data/AdditionalClass.h"
#include "data/Changes.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/modEncryption.h"
#include "state/Hospital.h"
#include "state/SiteProfile.h"

using testing_support::at;

namespace {

class AdditionalClassTest : public testing_support::BackendTest {
  protected:
    // A doctor's row of claim 1001 with its payment columns.
    void doctorRow(const char* doctor, const QVariant& receipt, const QVariant& payment) {
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                         {"DocType", QString(doctor) == "D1"   ? "P"
                                                     : QString(doctor) == "D2" ? "S"
                                                                               : "A"},
                                         {"DocCode", doctor},
                                         {"ORNumber", receipt},
                                         {"Payment", payment}});
    }
    void switch21(bool on, const QDate& cutOff) {
        insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "21"}, {"ModSet_Status", on}});
        cutOff_ = cutOff;
    }
    bool pay(const char* doctor, const char* receipt, const char* date, double amount = 1500,
             bool deduction = true, const char* role = "") {
        return objects_.SavePaymentDoctor("1001 ", receipt, doctor, amount, date, 150, 1350, 0,
                                          1500, 10, " E100 ", " APV-1 ", deduction, 2000, role,
                                          cutOff_, state::site());
    }
    data::RecordSet doctor(const char* code) {
        return db().open("SELECT * FROM Davrelon.tbMedDoctors WHERE DocCode = ?", {code});
    }
    data::AdditionalClass objects_;
    std::optional<QDate> cutOff_;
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
    account("S1", "8", "A");
    account("S2", "46", "A");
    account("S3", "8", "B");
    objects_.setGetUserPassword("typed before");
    objects_.GetPassword("S1");
    EXPECT_EQ(objects_.GetUserCode(), "S1");
    EXPECT_EQ(objects_.GetUserPassword(), "");  // never the deciphered password
    for (const char* other : {"S2", "S3", "S9"}) {
        objects_.GetPassword(other);
        EXPECT_EQ(objects_.GetUserCode(), "S1") << other;
    }
}

TEST_P(AdditionalClassTest, PettyCashCategoryAndPurge) {
    objects_.InsertPettycash(" 1001 ", " OR5 ", " 03/05/2024 ", " refund ", " entry ");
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
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "3001D"}});
    objects_.UpdateDavrelonType("1001", "SSS-M");
    objects_.UpdateDavrelonType("3001D", "SSS-M");
    EXPECT_TRUE(objects_.GetDavrelonType("1001"));
    EXPECT_EQ(objects_.PHICCode(), "SSS-M");
    EXPECT_EQ(objects_.PHICDescription(), "SSS Member");
    EXPECT_TRUE(objects_.GetDavrelonType("3001D"));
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
    EXPECT_EQ(fx().count("Davrelon.tbMedDiagnosis"), 1);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 1);
    EXPECT_EQ(fx().count("Davrelon.tbMedPettyCash"), 0);
    const data::RecordSet log = db().open("SELECT * FROM Davrelon.tbMedLogs");
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text("Remarks"), "Purged 1001");
    EXPECT_EQ(log.text("UserID"), "E100");
}

TEST_P(AdditionalClassTest, PlainUpdateWhenTheNewTableRuleDoesNotHold) {
    switch21(false, QDate(2020, 1, 1));
    doctorRow("D1", QVariant(), QVariant());
    doctorRow("D2", "OR9", 500);  // already paid: never overwritten
    EXPECT_TRUE(pay("D1", "OR1 ", "03/05/2024"));
    EXPECT_TRUE(pay("D2", "OR1", "03/05/2024"));
    const data::RecordSet d1 = doctor("D1");
    EXPECT_EQ(d1.text("ORNumber"), "OR1");
    EXPECT_DOUBLE_EQ(d1.toDouble("Payment"), 1500);
    EXPECT_EQ(d1.toDate("DatePaid"), QDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(d1.toDouble("WTax"), 150);
    EXPECT_DOUBLE_EQ(d1.toDouble("Net"), 1350);
    EXPECT_DOUBLE_EQ(d1.toDouble("TaxRate"), 10);
    EXPECT_EQ(d1.toInt("WithDeduction"), 1);
    EXPECT_FALSE(d1.isNull("DatePosted"));
    EXPECT_DOUBLE_EQ(doctor("D2").toDouble("Payment"), 500);
    EXPECT_EQ(fx().count("Davrelon.tbMedDoctorPayment"), 0);
}

TEST_P(AdditionalClassTest, NewTableRuleFromTheCutOffDateOn) {
    switch21(true, QDate(2024, 3, 5));
    doctorRow("D1", "OR1", QVariant());           // carries this receipt
    doctorRow("D2", "OR7", QVariant());           // carries another one
    EXPECT_TRUE(pay("D1", "OR1", "03/05/2024"));  // on the cut-off date itself
    EXPECT_TRUE(pay("D2", "OR1", "03/06/2024", 800, false));
    EXPECT_DOUBLE_EQ(doctor("D1").toDouble("Payment"), 1500);
    EXPECT_TRUE(doctor("D2").isNull("Payment"));
    const data::RecordSet rows =
        db().open("SELECT * FROM Davrelon.tbMedDoctorPayment ORDER BY DocCode");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.text("IDNum"), "1001");
    EXPECT_EQ(rows.text("ORNumber"), "OR1");
    EXPECT_EQ(rows.text("UserID"), "E100");
    EXPECT_EQ(rows.text("APV"), "APV-1");
    EXPECT_DOUBLE_EQ(rows.toDouble("Amount"), 1500);
    EXPECT_DOUBLE_EQ(rows.toDouble("DavrelonPF"), 2000);
    EXPECT_EQ(rows.toInt("WithDeduction"), 1);
    EXPECT_EQ(rows.toDate("DatePaid"), QDate(2024, 3, 5));
    EXPECT_EQ(rows.at(1, "WithDeduction").toInt(), 0);
    EXPECT_DOUBLE_EQ(rows.at(1, "Amount").toDouble(), 800);
    // Before the cut-off the plain update applies and nothing goes to the payments table.
    doctorRow("D3", QVariant(), QVariant());
    EXPECT_TRUE(pay("D3", "OR2", "03/04/2024"));
    EXPECT_DOUBLE_EQ(doctor("D3").toDouble("Payment"), 1500);
    EXPECT_EQ(fx().count("Davrelon.tbMedDoctorPayment"), 2);
}

// A doctor's fee payment moves the claim's version on, with who saved it, and announces the
// claim's payments changed once it is committed.
TEST_P(AdditionalClassTest, ADoctorsPaymentMovesTheClaimsVersionAndIsAnnounced) {
    switch21(false, QDate(2020, 1, 1));
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}});
    doctorRow("D1", QVariant(), QVariant());
    doctorRow("D2", QVariant(), QVariant());
    QSignalSpy announced(&data::Changes::instance(), &data::Changes::changed);
    EXPECT_TRUE(pay("D1", "OR1", "03/05/2024"));
    EXPECT_TRUE(pay("D2", "OR1", "03/05/2024"));
    const data::rowVersions::Version v =
        data::rowVersions::read(db(), data::rowVersions::Table::Claim, "1001");
    EXPECT_EQ(v.number, 2);
    EXPECT_EQ(v.user, "E100");
    ASSERT_EQ(announced.count(), 2);
    EXPECT_EQ(announced.at(0).at(0).value<data::Change>(), data::Change::Payment);
    EXPECT_EQ(announced.at(0).at(1).toString(), "1001");
}

// A doctor who is the claim's physician and its surgeon is paid for each row: neither payment
// takes the other's place, under either rule.
TEST_P(AdditionalClassTest, ADoctorInTwoRolesIsPaidForEachRow) {
    const auto roleRow = [&](const char* role, const QVariant& receipt) {
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "1001"}, {"DocType", role}, {"DocCode", "D4"}, {"ORNumber", receipt}});
    };
    const auto paid = [&](const char* table, const char* column) {
        return db().open(QStringLiteral("SELECT DocType, %1 AS Paid FROM Davrelon.%2 "
                                        "WHERE DocCode = 'D4' ORDER BY DocType")
                             .arg(QLatin1String(column), QLatin1String(table)));
    };
    // before the cut-off: on the doctor's rows of the claim
    switch21(true, QDate(2024, 3, 5));
    roleRow("P", QVariant());
    roleRow("S", QVariant());
    EXPECT_TRUE(pay("D4", "OR1", "03/01/2024", 1240, true, "P"));
    EXPECT_TRUE(pay("D4", "OR1", "03/01/2024", 7440, true, "S"));
    data::RecordSet rows = paid("tbMedDoctors", "Payment");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rows.at(0, "Paid").toDouble(), 1240);
    EXPECT_DOUBLE_EQ(rows.at(1, "Paid").toDouble(), 7440);

    // from the cut-off: a row of the payments table for each role
    db().execute("DELETE FROM Davrelon.tbMedDoctors");
    roleRow("P", "OR2");
    roleRow("S", "OR2");
    EXPECT_TRUE(pay("D4", "OR2", "03/06/2024", 1240, true, "P"));
    EXPECT_TRUE(pay("D4", "OR2", "03/06/2024", 7440, true, "S"));
    EXPECT_TRUE(pay("D4", "OR2", "03/06/2024", 1200, true, "P"));  // an edit of the physician's
    rows = paid("tbMedDoctorPayment", "Amount");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.at(0, "DocType").toString(), "P");
    EXPECT_DOUBLE_EQ(rows.at(0, "Paid").toDouble(), 1200);
    EXPECT_EQ(rows.at(1, "DocType").toString(), "S");
    EXPECT_DOUBLE_EQ(rows.at(1, "Paid").toDouble(), 7440);
    rows = paid("tbMedDoctors", "Payment");
    EXPECT_DOUBLE_EQ(rows.at(0, "Paid").toDouble(), 1240);  // the row keeps its first payment
    EXPECT_DOUBLE_EQ(rows.at(1, "Paid").toDouble(), 7440);

    // a payment recorded before the role was kept is the first role's when it is paid again
    db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
    insert("Davrelon.tbMedDoctorPayment",
           {{"IDNum", "1001"}, {"DocCode", "D4"}, {"ORNumber", "OR3"}, {"Amount", 900}});
    EXPECT_TRUE(pay("D4", "OR3", "03/06/2024", 1000, true, "S"));
    EXPECT_TRUE(pay("D4", "OR3", "03/06/2024", 300, true, "P"));
    rows = paid("tbMedDoctorPayment", "Amount");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rows.at(0, "Paid").toDouble(), 300);
    EXPECT_DOUBLE_EQ(rows.at(1, "Paid").toDouble(), 1000);
}

TEST_P(AdditionalClassTest, FEXORRecordsThePaymentOnceMoreWithFiveValues) {
    state::hospital().strSiteCode = "FEXOR";
    switch21(false, QDate(2020, 1, 1));
    doctorRow("D1", QVariant(), QVariant());
    EXPECT_TRUE(pay("D1", "OR1", "03/05/2024"));
    const data::RecordSet row = db().open("SELECT * FROM Davrelon.tbMedDoctorPayment");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_DOUBLE_EQ(row.toDouble("Amount"), 1500);
    EXPECT_EQ(row.text("UserID"), "E100");
    EXPECT_TRUE(row.isNull("DatePaid"));
}

TEST_P(AdditionalClassTest, AFailureRollsBackAndIsRaisedWithTheStatement) {
    switch21(true, QDate(2020, 1, 1));
    doctorRow("D1", "OR1", QVariant());
    db().execute("DROP TABLE Davrelon.tbMedDoctorPayment");
    try {
        pay("D1", "OR1", "03/05/2024");
        FAIL() << "the failure should pass to the caller";
    } catch (const data::RaisedError& e) {
        EXPECT_FALSE(e.description().isEmpty());
        EXPECT_TRUE(e.source().startsWith("UPDATE Davrelon.tbMedDoctors"));
    }
    EXPECT_TRUE(doctor("D1").isNull("Payment"));  // the update was undone with the rest
    try {
        pay("D1", "OR1", "not a date");
        FAIL() << "a date that is not one fails";
    } catch (const data::RaisedError& e) {
        EXPECT_EQ(e.source(), "");
    }
}

INSTANTIATE_BACKENDS(AdditionalClassTest);

}  // namespace
