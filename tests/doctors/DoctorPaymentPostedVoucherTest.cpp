// A posted voucher refuses only a change of its own doctor's payment, on both engines and under
// both rules: claim 1001's physician D1 is paid 1,120.00 under OR100 and his voucher posted; in a
// second sitting under the receipt the surgeon's payment is saved, the physician's left as shown
// and stored as it was, every column; a change of the physician's payment is still refused
// ("Voucher already posted! ...") and stores nothing.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "DoctorPaymentFixture.h"

namespace {

class DoctorPaymentPostedVoucherTest : public testing_support::DoctorPaymentRuleTest {
  protected:
    // Every column of the physician's payment, where the rule keeps it.
    QStringList physicianPayment() {
        return testing_support::tableSnapshot(
            db(), {inRegister() ? "Davrelon.tbMedDoctorPayment WHERE DocCode = 'D1'"
                                : "Davrelon.tbMedDoctors WHERE DocCode = 'D1'"});
    }
};

TEST_P(DoctorPaymentPostedVoucherTest, OnlyAChangeOfThePostedDoctorsPaymentIsRefused) {
    sitting(false, "APV-1", {"1120"});
    EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
    db().execute(inRegister()
                     ? "UPDATE Davrelon.tbMedDoctorPayment SET Voucher = 'V-7' WHERE DocCode = 'D1'"
                     : "UPDATE Davrelon.tbMedDoctors SET Voucher = 'V-7' WHERE DocCode = 'D1'");
    const QStringList posted = physicianPayment();
    ASSERT_TRUE(posted.value(0).contains("V-7"));
    const QString inUse =
        "OR # already exists. Do you want to insert the new payment with the same OR #";

    messages.clear();
    sitting(true, "APV-2", {"", "500"},
            [&](QDialog& d) { EXPECT_EQ(gridPayments(d), "P=1120, S=0"); });
    EXPECT_EQ(messages.texts(), QStringList({inUse, "Payment successfully saved..."}));
    EXPECT_EQ(physicianPayment(), posted);
    EXPECT_DOUBLE_EQ(
        db().scalar(inRegister()
                        ? "SELECT Amount FROM Davrelon.tbMedDoctorPayment WHERE DocCode = 'D2'"
                        : "SELECT Payment FROM Davrelon.tbMedDoctors WHERE DocCode = 'D2'")
            .toDouble(),
        500);

    const QStringList stored = paymentTables();
    messages.clear();
    sitting(true, "APV-3", {"1000"});
    EXPECT_EQ(messages.texts(),
              QStringList({inUse,
                           "Voucher already posted! You cannot make adjustment for "
                           "Doctor D1."}));
    EXPECT_EQ(paymentTables(), stored);
}

INSTANTIATE_TEST_SUITE_P(EnginesAndRules, DoctorPaymentPostedVoucherTest,
                         testing_support::engineAndRuleCases(), testing_support::engineAndRuleName);

}  // namespace
