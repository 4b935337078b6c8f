/*
 * Checks the money side of modTemp: doctors' fees, temporary totals, amounts paid and the split of
 * a payment. The same question can be answered from different tables, depending on a mode, a
 * category or which rows exist, so the tests store conflicting amounts and see which one wins.
 * Storing the split is the one call here that turns a database failure into a message and a false
 * result; the look-ups tested throw.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "Scripted.h"
#include "data/modTemp.h"
#include "data/widgets/ReportedLookups.h"

using testing_support::at;

namespace {

class FeesTest : public testing_support::BackendTest {};

TEST_P(FeesTest, DoctorFeeByModeWithZeroWhenNoneIsKnown) {
    insert("Billing.tbBillDailyBill",
           {{"IDNum", "1001"}, {"ItemID", "D1"}, {"RevenueID", "MD"}, {"Amount", 3000}});
    insert("Billing.tbBillDailyBill",
           {{"IDNum", "1001"}, {"ItemID", "D1"}, {"RevenueID", "MD"}, {"Amount", 500.25}});
    // The 9999 must not appear in any answer: modes 2 and 7 take DavrelonPF from this row.
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "D1"}, {"ActualPF", 9999}, {"DavrelonPF", 1200}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1001"}, {"DocType", "S"}, {"DocCode", "D2"}, {"DavrelonPF", 800}});
    // Mode 1 adds up the billed lines, 3000 + 500.25 = 3500.25. The raw value of Money counts
    // ten-thousandths, hence 35002500.
    EXPECT_EQ(modTemp::GetDoctorPF("1001", "D1", 1), ui::Money::fromRaw(35002500));
    EXPECT_EQ(modTemp::GetDoctorPF("1001", "D1", 2), ui::Money(1200));
    EXPECT_EQ(modTemp::GetDoctorPF("1001", "D1", 7), ui::Money(1200));
    // D2 has no row among the actual doctors, so the fee comes from the claim's doctor list
    // instead.
    EXPECT_EQ(modTemp::GetDoctorPF("1001", "D2", 2), ui::Money(800));
    // An unknown doctor gives zero in either mode, not an error.
    EXPECT_EQ(modTemp::GetDoctorPF("1001", "D9", 1), ui::Money());
    EXPECT_EQ(modTemp::GetDoctorPF("1001", "D9", 2), ui::Money());
}

TEST_P(FeesTest, TemporaryTotalsAreFormattedAndReadWithTheRightUser) {
    // The logged-in user's charge lines of the claim, and the encoder's.
    const auto line = [&](const char* user, const char* position, double amount) {
        insert("Davrelon.davre_dumptable",
               {{"idnum", "1001"}, {"UserID", user}, {"Position", position}, {"Amount", amount}});
    };
    line("E100", "1", 1234.5);
    line("E100", "2", 1234567.891);
    line("E100", "4", 0);
    // Shares category 1 with the logged-in user's 1234.50 and must not be added to it.
    line("ENC", "1", 77);
    line("ENC", "5", 250);
    // Names ENC as the encoder of claim 1001. Category 5 depends on this row: E100 has no line
    // there, so the 250 can only be found under ENC.
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"UserID", "ENC"}});
    EXPECT_EQ(modTemp::GetTempActualTotal("1001", "1").toString(), "1,234.50");
    // The total is grouped by thousands and rounded to two decimals, so 1234567.891 shows as
    // 1,234,567.89.
    EXPECT_EQ(modTemp::GetTempActualTotal("1001", "2").toString(), "1,234,567.89");
    EXPECT_EQ(modTemp::GetTempActualTotal("1001", "4").toString(), "0.00");
    // Category 5 asks for the lines of the claim's encoder.
    EXPECT_EQ(modTemp::GetTempActualTotal("1001", "5").toString(), "250.00");
    // Without a saved computation category 5 asks with an empty user.
    EXPECT_EQ(modTemp::GetTempActualTotal("1002", "5").toString(), "0.00");
}

TEST_P(FeesTest, AmountPaidOfTheHospitalShareCountsTheTax) {
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"PaymentOrder", "1"}, {"Amount", 9000}, {"Tax", 500}});
    // This payment has no tax and must still count in full: 9000 + 500 + 1000 = 10500.
    insert("Davrelon.tbMedPayment", {{"IDNum", "1001"}, {"PaymentOrder", "2"}, {"Amount", 1000}});
    EXPECT_DOUBLE_EQ(modTemp::GetAmountPaid("1001", "HCI"), 10500.0);
    EXPECT_DOUBLE_EQ(modTemp::GetAmountPaid("  1001 ", "HCI"), 10500.0);
    EXPECT_DOUBLE_EQ(modTemp::GetAmountPaid("9999", "HCI"), 0.0);
    // The kind is compared with its case, and an unknown kind gives 0 instead of an error.
    EXPECT_DOUBLE_EQ(modTemp::GetAmountPaid("1001", "hci"), 0.0);
}

TEST_P(FeesTest, AmountPaidOfTheDoctorsPrefersTheDoctorsPaymentTable) {
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "P"}, {"Payment", 700}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "S"}, {"Payment", 300}});
    EXPECT_DOUBLE_EQ(modTemp::GetAmountPaid("1001", "PF"), 1000.0);
    // A row in this table replaces the 700 + 300 from the doctor list even when its amount is 0,
    // so the choice depends on the row and not on the sum.
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"}, {"Amount", 0}});
    EXPECT_DOUBLE_EQ(modTemp::GetAmountPaid("1001", "PF"), 0.0);
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"}, {"Amount", 450}});
    // Once the table is in use its own rows add up, 0 + 450, and the 1000 stays out.
    EXPECT_DOUBLE_EQ(modTemp::GetAmountPaid(" 1001 ", "PF"), 450.0);
}

TEST_P(FeesTest, PaymentSplitIsStoredAndAFailureIsReportedAsFalse) {
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "1001"}, {"ORNumber", "OR55"}, {"PaymentOrder", "2"}, {"Amount", 5000}});
    testing_support::ScriptedMessages messages;
    // The five amounts are, in order, room and board, drugs, others, OR and tax. They share one
    // type, so only the distinct values checked below would reveal a swap. The apostrophe in the
    // last argument must be stored as it is.
    EXPECT_TRUE(modTemp::UpdatePaymentRoomDrugOthers("1001", "OR55", 1000, 2000.5, 1500, 0, 250,
                                                     "03/05/2024", "E100", "2", "APV'9"));
    const data::RecordSet rs = db().open("SELECT * FROM Davrelon.tbMedPayment");
    EXPECT_DOUBLE_EQ(rs.toDouble("RoomBoardAmt"), 1000);
    EXPECT_DOUBLE_EQ(rs.toDouble("DrugAmt"), 2000.5);
    EXPECT_DOUBLE_EQ(rs.toDouble("OthersAmt"), 1500);
    EXPECT_DOUBLE_EQ(rs.toDouble("ORAmt"), 0);
    EXPECT_DOUBLE_EQ(rs.toDouble("Tax"), 250);
    // The date text is read with the month first: 03/05/2024 is 5 March.
    EXPECT_EQ(rs.toDate("DatePaid"), QDate(2024, 3, 5));
    EXPECT_EQ(rs.text("UserID"), "E100");
    EXPECT_EQ(rs.text("APVNum"), "APV'9");
    EXPECT_EQ(messages.count(), 0);

    db().execute("DROP TABLE Davrelon.tbMedPayment");
    // The caller gets no exception here, so the return value is its only sign that nothing was
    // stored.
    EXPECT_FALSE(modTemp::UpdatePaymentRoomDrugOthers("1001", "OR55", 0, 0, 0, 0, 0, "03/05/2024",
                                                      "E100", "2", ""));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_FALSE(messages.last().text.isEmpty());
    EXPECT_FALSE(messages.last().text.startsWith("ERROR : "));  // the description alone
    EXPECT_EQ(messages.last().title, "Error");
    EXPECT_EQ(messages.last().style, ui::vbCritical);
}

TEST_P(FeesTest, LookUpsPassAFailureToTheCaller) {
    db().execute("DROP TABLE Davrelon.tbMedDoctorPayment");
    // The doctor list still exists, but a failed read must not be taken for an empty payment table
    // and fall back to it.
    EXPECT_THROW(modTemp::GetAmountPaid("1001", "PF"), data::DbError);
    db().execute("DROP TABLE Davrelon.davre_dumptable");
    EXPECT_THROW(modTemp::GetTempActualTotal("1001", "1"), data::DbError);
}

INSTANTIATE_BACKENDS(FeesTest);

}  // namespace
