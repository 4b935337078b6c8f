// "View Doctor" of Payment Entry and of Batch Payment Entry pays a doctor under the caller's
// receipt, on both engines: the cashier's OR5900040 (5,000.00), 1,000.00 of it paying claim
// 2002's hospital share and 300.00 claim 1001's surgeon, typed "5900040" in the caller. Doctor
// Payment Entry opens holding the cashier's receipt, what is left of it for the claim's doctors
// (4,000.00), the caller's date and APV Number, and what the claim's doctors hold under it;
// "Add Payment" opens the grid, the physician's 1,120.00 is saved under OR5900040, and the caller
// then shows what is left of the receipt (2,580.00).
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "DoctorPaymentFixture.h"
#include "data/RecordSet.h"

using testing_support::child;

namespace {

class DoctorPaymentViewDoctorTest : public testing_support::DoctorPaymentRuleTest {
  protected:
    void SetUp() override {
        DoctorPaymentRuleTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::hospital().blnAllowUserVerification = false;
        receipt("OR5900040", 5000);
        insert("Davrelon.tbMedPayment", {{"IDNum", "2002"},
                                         {"ORNumber", "OR5900040"},
                                         {"PaymentOrder", "1"},
                                         {"Amount", 1000},
                                         {"DatePaid", paidOn_}});
        if (inRegister()) {
            insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                                   {"ORNumber", "OR5900040"},
                                                   {"Amount", 300},
                                                   {"DocCode", "D2"},
                                                   {"DocType", "S"},
                                                   {"DatePaid", paidOn_}});
        } else {
            db().execute(
                "UPDATE Davrelon.tbMedDoctors SET ORNumber = 'OR5900040', Payment = 300, "
                "DatePaid = ? WHERE DocCode = 'D2'",
                {paidOn_});
        }
    }
    // Doctor Payment Entry as "View Doctor" opens it: checked as it opens, the physician paid.
    void payPhysician(const QString& apvShown) {
        dialogs.expect("frmDoctorListPatient", [&, apvShown](QDialog& d) {
            EXPECT_EQ(box(d, "txtORNumber").text(), "OR5900040");
            EXPECT_EQ(box(d, "txtORAmount").text(), "4000.00");
            EXPECT_EQ(box(d, "txtAPVNumber").text(), apvShown);
            EXPECT_EQ(child<QDateEdit>(d, "dtdate")->date(), paidOn_);
            EXPECT_EQ(gridPayments(d), "P=0, S=300");
            EXPECT_TRUE(button(d, "cmdAddPayment").isEnabled());
            EXPECT_FALSE(button(d, "cmdSave").isEnabled());
            QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
            testing_support::typeInto(box(d, "txtDocAmount"), "1120");
            if (apvShown.isEmpty()) {
                QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-6");
            }
            messages.clear();
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
            EXPECT_EQ(gridPayments(d), "P=1120, S=300");
            EXPECT_EQ(box(d, "txtORAmount").text(), "4000.00");
            return int(QDialog::Rejected);
        });
    }
    // The physician's payment as stored (under the rule in force), and the surgeon's.
    QStringList doctorsPaid() {
        const data::RecordSet rs = db().open(
            inRegister() ? "SELECT DocType, ORNumber, Amount AS Paid, DatePaid, APV FROM "
                           "Davrelon.tbMedDoctorPayment ORDER BY DocType"
                         : "SELECT DocType, ORNumber, Payment AS Paid, DatePaid, '' AS APV FROM "
                           "Davrelon.tbMedDoctors ORDER BY DocType");
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            rows << QStringList({rs.at(r, 0).toString(), rs.at(r, 1).toString(),
                                 ui::CStr(ui::Money::fromVariant(rs.at(r, 2))),
                                 rs.at(r, 3).toDate().toString(Qt::ISODate),
                                 rs.at(r, 4).toString()})
                        .join(" ");
        }
        return rows;
    }
    QString paid(const char* apv) const {
        return QStringLiteral("P OR5900040 1120 ") + paidOn_.toString(Qt::ISODate) +
               (inRegister() ? QStringLiteral(" ") + apv : QStringLiteral(" "));
    }

    const QDate paidOn_ = QDate::currentDate().addDays(-3);
};

// From Payment Entry: the caller's date and APV Number are the doctors' payment's. (Payment Entry
// shows the button for a payment dated before the professional-fee cut-off: under the register's
// rule the cut-off is set after it, and the claim's payments already in the register keep this
// one there.)
TEST_P(DoctorPaymentViewDoctorTest, FromPaymentEntry) {
    if (inRegister()) {
        insert("Davrelon.tbMedHospital", {{"PFPaymentCutOffDate", QDate::currentDate()}});
    }
    dialogs.expect("frmPayment", [&](QDialog& d) {
        auto* receipt = child<QLineEdit>(d, "txtPayment");
        receipt->setFocus();
        QTest::keyClicks(receipt, "5900040");
        QTest::keyClick(receipt, Qt::Key_Return);
        EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), "3700.00");
        QTest::keyClicks(child<QLineEdit>(d, "txtAPVNum"), "APV-5");
        auto* view = child<QPushButton>(d, "cmdDoctorsPayment");
        EXPECT_TRUE(view->isVisible());
        payPhysician("APV-5");
        QTest::mouseClick(view, Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), "2580.00");
        return int(QDialog::Rejected);
    });
    openNewPayment("1001", paidOn_);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(doctorsPaid(), QStringList({paid("APV-5"), "S OR5900040 300 " +
                                                             paidOn_.toString(Qt::ISODate) + " "}));
}

// From Batch Payment Entry: the receipt confirmed there, the admission typed; the batch hands no
// APV Number over, so the clerk types it.
TEST_P(DoctorPaymentViewDoctorTest, FromBatchPaymentEntry) {
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        messages.answer(ui::vbYes);  // the receipt and the date are right
        auto* receipt = child<QLineEdit>(d, "txtPayment");
        receipt->setFocus();
        QTest::keyClicks(receipt, "5900040");
        QTest::keyClick(receipt, Qt::Key_Return);
        EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), "3700.00");
        EXPECT_EQ(child<QDateEdit>(d, "dtPayment")->date(), paidOn_);
        QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), "1001");
        payPhysician(QString());
        QTest::mouseClick(child<QPushButton>(d, "cmdDoc"), Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), "2580.00");
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());
    const QString surgeon = "S OR5900040 300 " + paidOn_.toString(Qt::ISODate) + " ";
    EXPECT_EQ(doctorsPaid(), QStringList({paid("APV-6"), surgeon}));
}

INSTANTIATE_TEST_SUITE_P(EnginesAndRules, DoctorPaymentViewDoctorTest,
                         testing_support::engineAndRuleCases(), testing_support::engineAndRuleName);

}  // namespace
