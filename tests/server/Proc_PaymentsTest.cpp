/*
 * Exercises stored procedures that record or look up payments, vouchers, petty cash, company
 * accounts and packages. Each test inserts the rows it needs, calls a procedure by name with
 * positional values, then checks either the returned record set or the table the procedure wrote.
 * Several tests call again after adding a row, so the order of inserts and calls within a test is
 * part of what is checked. Absent values matter as much as present ones: null columns, empty text
 * and missing rows each have an expected answer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LookupDb.h"

using testing_support::at;

namespace {

// The procedures that record payments, vouchers and packages.
class PaymentsProcTest : public testing_support::BackendTest {};

TEST_P(PaymentsProcTest, PaymentSplitFindsThePaymentByReceiptAndOrder) {
    for (const char* order : {"1", "2"}) {
        // Both rows share the admission and the receipt, so only PaymentOrder tells them apart.
        // RoomBoardAmt is left unset here, which lets the check on payment 1 prove that it was not
        // written.
        insert("Davrelon.tbMedPayment",
               {{"IDNum", "1001"}, {"ORNumber", "OR5"}, {"PaymentOrder", order}, {"Amount", 10}});
    }
    // Amounts arrive as numbers or as their text.
    db().call("Davrelon..Davre_UpdatePaymentRoomDrugOthers",
              {"1001", "OR5 ", 100, "200.25", 300, 0, 12.5, "03/05/2024", "E1", "2", "APV7"});
    // Sorting by PaymentOrder puts payment 1 at index 0, where the record set starts, and payment
    // 2 at index 1, the one the call names. The receipt was passed as "OR5 " and still has to find
    // "OR5".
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

// Three calls must leave two rows. The second repeats admission, doctor and receipt of the first
// and so updates its row; the third names doctor D2 and adds one.
TEST_P(PaymentsProcTest, DoctorPaymentWithFourteenValuesThenFive) {
    // The long form carries the whole computation: 10 percent of 1500 is 150 withheld, leaving
    // 1350 net.
    db().call("Davre_SaveDoctorPFPayment",
              {"1001", "D1", "E1", "1500.00", "OR1", "03/05/2024", "10", "150", "1350", "0", "1500",
               "APV-1", "2000", "True"});
    db().call("Davre_SaveDoctorPFPayment", {"1001", "D1", "E2", "1600", "OR1"});
    db().call("Davre_SaveDoctorPFPayment", {"1001", "D2", "E2", "700", "OR1"});
    const data::RecordSet rs =
        db().open("SELECT * FROM Davrelon.tbMedDoctorPayment ORDER BY DocCode");
    // The checks below read row 1 by index, so the test stops here if that row is not there.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("UserID"), "E2");
    EXPECT_DOUBLE_EQ(rs.toDouble("Amount"), 1600);
    EXPECT_EQ(rs.toDate("DatePaid"), QDate(2024, 3, 5));  // left by the five-value call
    EXPECT_DOUBLE_EQ(rs.toDouble("TaxRate"), 10);
    // The five-value call raised Amount to 1600, yet the tax stays at 150 and the net at 1350: the
    // short form replaces the amount and user without recomputing the rest.
    EXPECT_DOUBLE_EQ(rs.toDouble("WTax"), 150);
    EXPECT_DOUBLE_EQ(rs.toDouble("Net"), 1350);
    EXPECT_DOUBLE_EQ(rs.toDouble("TaxablePF"), 1500);
    EXPECT_DOUBLE_EQ(rs.toDouble("DavrelonPF"), 2000);
    EXPECT_EQ(rs.text("APV"), "APV-1");
    // The flag was passed as the text "True" and is stored as 1.
    EXPECT_EQ(rs.toInt("WithDeduction"), 1);
    EXPECT_FALSE(rs.isNull("DatePosted"));
    // D2 was recorded by the short form alone, so there was no earlier date to keep.
    EXPECT_TRUE(rs.at(1, "DatePaid").isNull());
    EXPECT_DOUBLE_EQ(rs.at(1, "Amount").toDouble(), 700);
}

TEST_P(PaymentsProcTest, VouchersOfHospitalAndDoctorPayments) {
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"PaymentOrder", "1"}, {"ORNumber", "OR1"}});
    // Payment 1 of the same receipt has no voucher, so the lookup must pass over it and answer
    // with V2 from payment 2.
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"PaymentOrder", "2"}, {"ORNumber", "OR1"}, {"Voucher", "V2"}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                     {"DocType", "P"},
                                     {"DocCode", "D1"},
                                     {"ORNumber", "OR1"},
                                     {"Voucher", "VD"}});
    // The lookup returns exactly one row even when nothing matches; an unknown receipt such as OR9
    // shows as empty text, not as an empty record set.
    const auto voucher = [&](const QVariantList& args) {
        const data::RecordSet rs = db().call("Davrelon.dbo.fn_GetPaymentVoucher", args);
        EXPECT_EQ(rs.recordCount(), 1);
        return rs.text("Voucher");
    };
    EXPECT_EQ(voucher({"1001", "OR1", "1"}), "V2");
    EXPECT_EQ(voucher({"1001", "OR9", "1"}), "");
    // With "2" as third value the lookup is for a doctor's payment. tbMedDoctorPayment is still
    // empty at this point, so the voucher comes from the claim's doctor row.
    EXPECT_EQ(voucher({"1001", "OR1", "2", "D1"}), "VD");
    insert("Davrelon.tbMedDoctorPayment",
           {{"IDNum", "1001"}, {"DocCode", "D1"}, {"ORNumber", "OR1"}});
    // VD is still on the claim's doctor row, but once the payments table holds this payment its
    // missing voucher is the answer and the doctor row is no longer consulted.
    EXPECT_EQ(voucher({"1001", "OR1", "2", "D1"}), "");  // the payments table row counts
}

// A doctor in two roles is paid for each: the voucher of one role's payment is that role's,
// whichever role's row was stored first and under either payment rule.
TEST_P(PaymentsProcTest, VouchersOfADoctorsPaymentsByRole) {
    struct Paid {
        const char* id;
        const char* code;
        const char* role;
        const char* receipt;
        // A QVariant can hold a null as well as empty text; both kinds are stored below and both
        // must come back as empty text.
        QVariant voucher;
    };
    // 1002: the payments register (a payment recorded without its role counts for each role);
    // 1003: the older rule, the payments on the claim's doctor rows.
    const Paid registered[] = {{"1002", "D1", "S", "OR1", "VS"},
                               {"1002", "D1", "P", "OR1", QVariant()},
                               {"1002", "D2", "", "OR1", "VX"}};
    const Paid onTheRows[] = {{"1003", "D1", "S", "OR2", "VO"}, {"1003", "D1", "P", "OR2", ""}};
    // Role A shows the matching rule: D1 has payments for S and P only, so the answer is empty and
    // not another role's voucher, while D2's payment without a role answers for A with VX. The
    // role " S " must match S despite its blanks.
    const struct {
        QVariantList args;
        const char* voucher;
    } cases[] = {
        {{"1002", "OR1", "2", "D1", "P"}, ""},     {{"1002", "OR1", "2", "D1", "S"}, "VS"},
        {{"1002", "OR1", "2", "D1"}, "VS"},  // any of the doctor's payments
        {{"1002", "OR1", "2", "D1", "A"}, ""},     {{"1002", "OR1", "2", "D2", "A"}, "VX"},
        {{"1002", "OR9", "2", "D1", "S"}, ""},     {{"1003", "OR2", "2", "D1", "P"}, ""},
        {{"1003", "OR2", "2", "D1", " S "}, "VO"}, {{"1003", "OR2", "2", "D1"}, "VO"},
    };
    for (const bool surgeonFirst : {true, false}) {
        SCOPED_TRACE(surgeonFirst ? "the surgeon's rows first" : "the physician's rows first");
        // Both tables are emptied so that the second pass holds only its own rows, stored in the
        // opposite order.
        db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        std::vector<Paid> register_(std::begin(registered), std::end(registered));
        std::vector<Paid> rows(std::begin(onTheRows), std::end(onTheRows));
        // Reversing the insertion order exposes a lookup that simply takes the first row it meets
        // for the doctor.
        if (!surgeonFirst) {
            std::reverse(register_.begin(), register_.end());
            std::reverse(rows.begin(), rows.end());
        }
        for (const Paid& p : register_) {
            insert("Davrelon.tbMedDoctorPayment", {{"IDNum", p.id},
                                                   {"DocCode", p.code},
                                                   {"DocType", p.role},
                                                   {"ORNumber", p.receipt},
                                                   {"Amount", 100},
                                                   {"Voucher", p.voucher}});
        }
        for (const Paid& p : rows) {
            insert("Davrelon.tbMedDoctors", {{"IDNum", p.id},
                                             {"DocType", p.role},
                                             {"DocCode", p.code},
                                             {"ORNumber", p.receipt},
                                             {"Payment", 100},
                                             {"Voucher", p.voucher}});
        }
        for (const auto& c : cases) {
            // Cases without a role have four values; value(4) then gives an invalid QVariant,
            // which prints as empty text.
            SCOPED_TRACE(c.args.value(0).toString().toStdString() + " " +
                         c.args.value(3).toString().toStdString() + " " +
                         c.args.value(4).toString().toStdString());
            const data::RecordSet rs = db().call("Davrelon.dbo.fn_GetPaymentVoucher", c.args);
            ASSERT_EQ(rs.recordCount(), 1);
            EXPECT_EQ(rs.text("Voucher"), c.voucher);
        }
    }
}

TEST_P(PaymentsProcTest, CutOffDatePettyCashAndCompanyAccounts) {
    // This must run before the insert below: with no hospital row the function returns no rows at
    // all.
    EXPECT_EQ(db().call("dbo.fn_PFPaymentsNewTbl_cutoff").recordCount(), 0);
    insert("Davrelon.tbMedHospital", {{"PFPaymentCutOffDate", QDate(2022, 7, 1)}});
    EXPECT_EQ(db().call("dbo.fn_PFPaymentsNewTbl_cutoff").toDate("PFPaymentCutOffDate"),
              QDate(2022, 7, 1));
    for (const char* receipt : {"OR1", "OR2"}) {
        // The third value is empty text, and the count below requires DatePaid to be null in both
        // rows.
        db().call("Davrelon.dbo.Davre_InsertPettyCash", {"1001", receipt, "", "refund", "x"});
    }
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPettyCash WHERE DatePaid IS NULL").toInt(),
        2);
    insert("Patient_Data.tbCompany", {{"AccountNum", "C-1"}, {"CompanyName", "ACME"}});
    // The patient number leads to the company through AccountNum, so the procedure accepts either
    // C-1 or 2001B.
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
    // Lower-case "mat" must find both maternity packages, so case is ignored.
    data::RecordSet rs = db().call("Patient_Data..sp_Adm_SearchPackage", {"mat"});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.fieldName(0).toLower(), "description");
    EXPECT_EQ(rs.fieldName(1).toLower(), "code");
    // MAT1 is also a prefix of MAT10, so one row shows that an exact code wins over the prefix
    // match.
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"MAT1"}).recordCount(), 1);  // exact code
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"MATERNITY C"}).text("code"), "MAT10");
    // Underscore and percent are SQL wildcards but must match literally here: "X_" finds code X_1
    // by prefix, "X%" finds nothing, and "100%" finds the description that starts with it.
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"X_"}).recordCount(), 1);
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"X%"}).recordCount(), 0);
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"100%"}).recordCount(), 1);
    // The quotes must be searched for as plain text; as part of the statement they could form a
    // condition that is true for every package.
    EXPECT_EQ(db().call("sp_Adm_SearchPackage", {"' OR ''='"}).recordCount(), 0);
}

INSTANTIATE_BACKENDS(PaymentsProcTest);

}  // namespace
