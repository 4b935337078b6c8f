/*
 * Checks the billing side of mdlMembers: HMO shares and discounts by category, doctors' fees,
 * distribution flags, company accounts, vouchers and the cut-off date. Tests fill the billing and
 * claim tables, partly through the bill helper, and include rows that must not be counted, so a
 * filter that is too wide changes a sum or flips an answer. Amount lookups answer 0 when nothing
 * matches, while the cut-off date uses nullopt. That optional date is also the second argument of
 * PaidOnOrAfterPFCutOff, which is tested without a database.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/mdlMembers.h"

namespace {

class ChargesTest : public testing_support::BackendTest {
  protected:
    // Adds one charge line. The table name is given without its schema so that the same helper
    // serves the in-patient and the out-patient bill, and a line without a location stores an
    // empty text.
    void bill(const char* table, const char* id, const char* item, const char* revenue,
              double amount, const char* location = "") {
        insert(QString("Billing.") + table, {{"IDNum", id},
                                             {"ItemID", item},
                                             {"RevenueID", revenue},
                                             {"Amount", amount},
                                             {"LocationID", location}});
    }
};

TEST_P(ChargesTest, HMOSharesAndDiscountsByCategory) {
    // The lines are spread over the categories: RM1 belongs to 1, PAR at location 20 to 2 and CBC
    // to 3. Discounts are CF lines with negative amounts, split by location: 120 at location 20
    // falls in category 2 and the other 80 in category 3.
    bill("tbBillDailyBill", "1001", "RM1", "RA", 3000);
    bill("tbBillDailyBill", "1001", "PAR", "PH", 500, "20");
    bill("tbBillDailyBill", "1001", "CBC", "LB", 800);
    bill("tbBillDailyBill", "1001", "DISC1", "CF", -120, "20");
    bill("tbBillDailyBill", "1001", "DISC2", "CF", -80);
    const auto hmo = [&](const char* item, const char* revenue, double share) {
        insert("Billing.tbBillHMOChargesDetailed",
               {{"IDNum", "1001"}, {"ItemID", item}, {"RevenueID", revenue}, {"HMO", share}});
    };
    hmo("RM1", "RA", 1000);
    hmo("PAR", "PH", 200);
    hmo("CBC", "LB", 300);
    hmo("D1", "MD", 999);  // a doctor's fee is no hospital charge
    const double shares[] = {1000, 200, 300, 0};
    const double discounts[] = {0, 120, 80, 0};
    // Categories count from 1 and the arrays from 0, hence c - 1. Category 4 has no lines and must
    // give 0.
    for (int c = 1; c <= 4; ++c) {
        const QString category = QString::number(c);
        EXPECT_DOUBLE_EQ(mdlMembers::GetHMOAmount(" 1001 ", category), shares[c - 1]) << c;
        EXPECT_DOUBLE_EQ(mdlMembers::GetDiscountAmount("1001", " " + category), discounts[c - 1])
            << c;
    }
    EXPECT_DOUBLE_EQ(mdlMembers::GetHMOAmount("9999", "1"), 0);
    // The total over the categories is 120 + 80 = 200, returned as a positive number although the
    // lines are stored negative.
    EXPECT_DOUBLE_EQ(mdlMembers::GetDiscount("1001"), 200);
    EXPECT_DOUBLE_EQ(mdlMembers::GetDiscount("9999"), 0);
}

TEST_P(ChargesTest, DoctorFeeItemAmounts) {
    insert("Billing.tbBillHMOChargesDetailed",
           {{"IDNum", "1001"}, {"ItemID", "D1"}, {"RevenueID", "MD"}, {"HMO", 750}});
    insert("Billing.tbBillHMOChargesDetailed",
           {{"IDNum", "1001"}, {"ItemID", "D2"}, {"RevenueID", "LB"}, {"HMO", 50}});
    // No HMO value is given for D3, so the row is found but its amount reads as 0. D2 gives 0 for
    // another reason: its revenue code is not MD.
    insert("Billing.tbBillHMOChargesDetailed",
           {{"IDNum", "1001"}, {"ItemID", "D3"}, {"RevenueID", "MD"}});
    EXPECT_DOUBLE_EQ(mdlMembers::GetHMOItemAmount(" 1001", "D1 "), 750);
    EXPECT_DOUBLE_EQ(mdlMembers::GetHMOItemAmount("1001", "D2"), 0);
    EXPECT_DOUBLE_EQ(mdlMembers::GetHMOItemAmount("1001", "D3"), 0);
    bill("tbBillDailyBill", "1001", "D1", "FD", 4000);
    bill("tbBillDailyBill", "1001", "D1", "FD", 1000);  // billed twice: the first line
    // An id ending in B has its daily bill in the out-patient table.
    bill("tbBillOPDailyOut", "2001B", "D1", "FD", 600);
    // This line has the right doctor but the code MD, and the daily bill lookup counts FD, so D2
    // gives 0. The HMO table above uses MD for the same kind of fee.
    bill("tbBillDailyBill", "1001", "D2", "MD", 900);
    EXPECT_DOUBLE_EQ(mdlMembers::GetDailyBillFDAmount("1001", "D1"), 4000);
    EXPECT_DOUBLE_EQ(mdlMembers::GetDailyBillFDAmount("2001B", "D1"), 600);
    EXPECT_DOUBLE_EQ(mdlMembers::GetDailyBillFDAmount("1001", "D2"), 0);
}

TEST_P(ChargesTest, DistributionOfTheClaimedDrugAndOtherLines) {
    const auto line = [&](const char* id, int compensable, const char* position,
                          const QVariant& distributed) {
        insert("Davrelon.Davre_Compensable", {{"IDNum", id},
                                              {"isCompensable", compensable},
                                              {"Position", position},
                                              {"isDistribute", distributed}});
    };
    // This is the one line that meets every condition. Each of the next three differs from it in
    // one respect: no distribution flag, a compensable value of 1, or another position.
    line("1001", 0, "2", 1);
    line("1002", 0, "2", QVariant());
    line("1003", 1, "3", 1);  // a slashed line
    line("1004", 0, "4", 1);  // operating room
    EXPECT_TRUE(mdlMembers::IsCompensableDistributed(" 1001 "));
    EXPECT_FALSE(mdlMembers::IsCompensableDistributed("1002"));
    EXPECT_FALSE(mdlMembers::IsCompensableDistributed("1003"));
    EXPECT_FALSE(mdlMembers::IsCompensableDistributed("1004"));
}

TEST_P(ChargesTest, CompanyAccountByAdmissionOrAccountNumber) {
    insert("Patient_Data.tbCompany", {{"AccountNum", "C-10"}, {"CompanyName", "ACME"}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"AccountNum", "C-10"}});
    // PERSONAL has no row in tbCompany, so having an account number is not enough.
    insert("Patient_Data.tbPatient", {{"IDNum", "1002"}, {"AccountNum", "PERSONAL"}});
    EXPECT_TRUE(mdlMembers::HasCompanyAccount(" 1001 "));
    // The argument may also be the account number itself: no admission is called C-10, yet the
    // company is found.
    EXPECT_TRUE(mdlMembers::HasCompanyAccount("C-10"));
    EXPECT_FALSE(mdlMembers::HasCompanyAccount("1002"));
    EXPECT_FALSE(mdlMembers::HasCompanyAccount("9999"));
}

TEST_P(ChargesTest, PaymentVouchers) {
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"PaymentOrder", "1"}, {"ORNumber", "OR1"}, {"Voucher", "V-1"}});
    // This payment exists but must not count for OR2: its voucher is empty and its order is 2.
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"PaymentOrder", "2"}, {"ORNumber", "OR2"}, {"Voucher", ""}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                     {"DocType", "P"},
                                     {"DocCode", "D1"},
                                     {"ORNumber", "OR1"},
                                     {"Voucher", "V-9"}});
    insert("Davrelon.tbMedDoctorPayment",
           {{"IDNum", "1001"}, {"DocCode", "D2"}, {"ORNumber", "OR1"}, {"Voucher", "V-5"}});
    insert("Davrelon.tbMedDoctorPayment",
           {{"IDNum", "1001"}, {"DocCode", "D1"}, {"ORNumber", "OR3"}});
    EXPECT_TRUE(mdlMembers::HasPaymentVoucher(" 1001 ", "OR1", 1));
    // Trailing blanks of the receipt number make no difference.
    EXPECT_TRUE(mdlMembers::HasPaymentVoucher("1001", "OR1  ", 1));
    EXPECT_FALSE(mdlMembers::HasPaymentVoucher("1001", " OR1", 1));  // a leading blank counts
    EXPECT_FALSE(mdlMembers::HasPaymentVoucher("1001", "OR2", 1));
    // The doctor's voucher may stand in either table: D1 has it in tbMedDoctors and D2 in
    // tbMedDoctorPayment. One match is enough.
    EXPECT_TRUE(mdlMembers::HasPaymentVoucherType2("1001", "OR1", "D1"));
    EXPECT_TRUE(mdlMembers::HasPaymentVoucherType2("1001", "OR1", "D2"));
    // The OR3 payment was stored without a voucher, and the V-9 of the same doctor belongs to OR1,
    // so it must not be taken for this receipt.
    EXPECT_FALSE(mdlMembers::HasPaymentVoucherType2("1001", "OR3", "D1"));
    EXPECT_FALSE(mdlMembers::HasPaymentVoucherType2("1001", "OR9", "D1"));
}

TEST_P(ChargesTest, CutOffDateIsTheDaySetOrNone) {
    EXPECT_EQ(mdlMembers::LoadPFPaymentCutOffDate(), std::nullopt);  // no hospital row
    insert("Davrelon.tbMedHospital", {{"MSSD", "x"}});
    EXPECT_EQ(mdlMembers::LoadPFPaymentCutOffDate(), std::nullopt);  // no date set
    // The row already exists, so this changes the setting in place; the next call must read it
    // afresh and not repeat the earlier nullopt.
    db().execute("UPDATE Davrelon.tbMedHospital SET PFPaymentCutOffDate = ?", {QDate(2022, 7, 1)});
    EXPECT_EQ(mdlMembers::LoadPFPaymentCutOffDate(), QDate(2022, 7, 1));
}

// A payment goes to the newer table from the cut-off day on, and on any day without one.
TEST(PFCutOff, PaidOnOrAfterTheCutOffDay) {
    // A plain TEST is enough because the function works on its two arguments alone. The three days
    // around the limit show that the cut-off day itself is included.
    const std::optional<QDate> cutOff = QDate(2022, 7, 1);
    EXPECT_FALSE(mdlMembers::PaidOnOrAfterPFCutOff(QDate(2022, 6, 30), cutOff));
    EXPECT_TRUE(mdlMembers::PaidOnOrAfterPFCutOff(QDate(2022, 7, 1), cutOff));
    EXPECT_TRUE(mdlMembers::PaidOnOrAfterPFCutOff(QDate(2022, 7, 2), cutOff));
    EXPECT_TRUE(mdlMembers::PaidOnOrAfterPFCutOff(QDate(1990, 1, 1), std::nullopt));
}

INSTANTIATE_BACKENDS(ChargesTest);

}  // namespace
