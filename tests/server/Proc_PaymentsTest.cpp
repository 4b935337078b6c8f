#include <gtest/gtest.h>

#include "LookupDb.h"

using testing_support::at;

namespace {

// The procedures that record payments, vouchers and packages.
class PaymentsProcTest : public testing_support::BackendTest {};

TEST_P(PaymentsProcTest, PaymentSplitFindsThePaymentByReceiptAndOrder) {
    for (const char* order : {"1", "2"}) {
        insert("Davrelon.tbMedPayment",
               {{"IDNum", "1001"}, {"ORNumber", "OR5"}, {"PaymentOrder", order}, {"Amount", 10}});
    }
    // Amounts arrive as numbers or as their text.
    db().call("Davrelon..Davre_UpdatePaymentRoomDrugOthers",
              {"1001", "OR5 ", 100, "200.25", 300, 0, 12.5, "03/05/2024", "E1", "2", "APV7"});
    const data::RecordSet rs =
        db().open("SELECT * FROM Davrelon.tbMedPayment ORDER BY PaymentOrder");
    EXPECT_TRUE(rs.isNull("RoomBoardAmt"));  // payment 1 untouched
    EXPECT_DOUBLE_EQ(rs.at(1, "RoomBoardAmt").toDouble(), 100);
    EXPECT_DOUBLE_EQ(rs.at(1, "DrugAmt").toDouble(), 200.25);
    EXPECT_DOUBLE_EQ(rs.at(1, "OthersAmt").toDouble(), 300);
    EXPECT_DOUBLE_EQ(rs.at(1, "ORAmt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(rs.at(1, "Tax").toDouble(), 12.5);
    EXPECT_EQ(rs.at(1, "UserID").toString(), "E1");
    EXPECT_EQ(rs.at(1, "APVNum").toString(), "APV7");
}

TEST_P(PaymentsProcTest, DoctorPaymentWithFourteenValuesThenFive) {
    db().call("Davre_SaveDoctorPFPayment",
              {"1001", "D1", "E1", "1500.00", "OR1", "03/05/2024", "10", "150", "1350", "0", "1500",
               "APV-1", "2000", "True"});
    db().call("Davre_SaveDoctorPFPayment", {"1001", "D1", "E2", "1600", "OR1"});
    db().call("Davre_SaveDoctorPFPayment", {"1001", "D2", "E2", "700", "OR1"});
    const data::RecordSet rs =
        db().open("SELECT * FROM Davrelon.tbMedDoctorPayment ORDER BY DocCode");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("UserID"), "E2");
    EXPECT_DOUBLE_EQ(rs.toDouble("Amount"), 1600);
    EXPECT_EQ(rs.toDate("DatePaid"), QDate(2024, 3, 5));  // left by the five-value call
    EXPECT_DOUBLE_EQ(rs.toDouble("TaxRate"), 10);
    EXPECT_DOUBLE_EQ(rs.toDouble("WTax"), 150);
    EXPECT_DOUBLE_EQ(rs.toDouble("Net"), 1350);
    EXPECT_DOUBLE_EQ(rs.toDouble("TaxablePF"), 1500);
    EXPECT_DOUBLE_EQ(rs.toDouble("DavrelonPF"), 2000);
    EXPECT_EQ(rs.text("APV"), "APV-1");
    EXPECT_EQ(rs.toInt("WithDeduction"), 1);
    EXPECT_FALSE(rs.isNull("DatePosted"));
    EXPECT_TRUE(rs.at(1, "DatePaid").isNull());
    EXPECT_DOUBLE_EQ(rs.at(1, "Amount").toDouble(), 700);
}

TEST_P(PaymentsProcTest, VouchersOfHospitalAndDoctorPayments) {
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"PaymentOrder", "1"}, {"ORNumber", "OR1"}});
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"PaymentOrder", "2"}, {"ORNumber", "OR1"}, {"Voucher", "V2"}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                     {"DocType", "P"},
                                     {"DocCode", "D1"},
                                     {"ORNumber", "OR1"},
                                     {"Voucher", "VD"}});
    const auto voucher = [&](const QVariantList& args) {
        const data::RecordSet rs = db().call("Davrelon.dbo.fn_GetPaymentVoucher", args);
        EXPECT_EQ(rs.recordCount(), 1);
        return rs.text("Voucher");
    };
    EXPECT_EQ(voucher({"1001", "OR1", "1"}), "V2");
    EXPECT_EQ(voucher({"1001", "OR9", "1"}), "");
    EXPECT_EQ(voucher({"1001", "OR1", "2", "D1"}), "VD");
    insert("Davrelon.tbMedDoctorPayment",
           {{"IDNum", "1001"}, {"DocCode", "D1"}, {"ORNumber", "OR1"}});
    EXPECT_EQ(voucher({"1001", "OR1", "2", "D1"}), "");  // the payments table row counts
}

TEST_P(PaymentsProcTest, CutOffDatePettyCashAndCompanyAccounts) {
    EXPECT_EQ(db().call("dbo.fn_PFPaymentsNewTbl_cutoff").recordCount(), 0);
    insert("Davrelon.tbMedHospital", {{"PFPaymentCutOffDate", QDate(2022, 7, 1)}});
    EXPECT_EQ(db().call("dbo.fn_PFPaymentsNewTbl_cutoff").toDate("PFPaymentCutOffDate"),
              QDate(2022, 7, 1));
    for (const char* receipt : {"OR1", "OR2"}) {
        db().call("Davrelon.dbo.Davre_InsertPettyCash", {"1001", receipt, "", "refund", "x"});
    }
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPettyCash WHERE DatePaid IS NULL").toInt(),
        2);
    insert("Patient_Data.tbCompany", {{"AccountNum", "C-1"}, {"CompanyName", "ACME"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"AccountNum", "C-1"}});
    EXPECT_EQ(db().call("Patient_Data..SP_AOPD_CheckCompanyAccount", {"C-1"}).recordCount(), 1);
    // Its callers trim the text; the procedure ignores trailing blanks only, as keys compare.
    EXPECT_EQ(db().call("SP_AOPD_CheckCompanyAccount", {"2001B "}).text("CompanyName"), "ACME");
    EXPECT_EQ(db().call("SP_AOPD_CheckCompanyAccount", {" 2001B"}).recordCount(), 0);
    EXPECT_EQ(db().call("SP_AOPD_CheckCompanyAccount", {"C-2"}).recordCount(), 0);
}

TEST_P(PaymentsProcTest, PackageSearchGivesDescriptionFirstAndMatchesPrefixes) {
    insert("Patient_Data.tbAdmPackage", {{"code", "MAT1"}, {"Description", "Maternity"}});
    insert("Patient_Data.tbAdmPackage", {{"code", "MAT10"}, {"Description", "Maternity CS"}});
    insert("Patient_Data.tbAdmPackage", {{"code", "X_1"}, {"Description", "100% covered"}});
    data::RecordSet rs = db().call("Patient_Data..sp_Adm_SearchPackage", {"mat"});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.fieldName(0).toLower(), "description");
    EXPECT_EQ(rs.fieldName(1).toLower(), "code");
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"MAT1"}).recordCount(), 1);  // exact code
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"MATERNITY C"}).text("code"), "MAT10");
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"X_"}).recordCount(), 1);
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"X%"}).recordCount(), 0);
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"100%"}).recordCount(), 1);
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"' OR ''='"}).recordCount(), 0);
}

INSTANTIATE_BACKENDS(PaymentsProcTest);

}  // namespace
