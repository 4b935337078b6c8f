// A receipt typed with or without its "OR" is the cashier's one receipt, on both engines and
// under both rules: claim 1001's physician D1 and surgeon D2 are paid under the cashier's
// OR5900040 (250.00) in two sittings of Doctor Payment Entry, the second typed "5900040". The
// second sitting asks about the receipt in use, shows the first sitting's payment and what is
// left, is held to the receipt's amount, and stores under OR5900040; no payment is ever stored
// under "5900040", a number no cashier receipt has (the posting refuses it too). Payment Entry
// and Batch Payment Entry store their payments under the cashier's number as well.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "DoctorPaymentFixture.h"
#include "data/DoctorMoney.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"
#include "ui/values/Conversions.h"

using testing_support::child;

namespace {

class DoctorPaymentReceiptFormTest : public testing_support::DoctorPaymentRuleTest {
  protected:
    void SetUp() override {
        DoctorPaymentRuleTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        receipt("OR5900040", 250);
    }
    // What each role is paid as every output reads it, and the receipt's use and payments.
    QString paidFigures() {
        QStringList shown;
        for (const data::doctorMoney::Line& l : data::doctorMoney::linesOf(db(), "1001")) {
            shown << l.role + "=" + ui::CStr(l.paid);
        }
        shown << "used " + ui::CStr(outside::receiptUse(db(), "OR5900040")) + " by " +
                     QString::number(outside::receiptPaymentCount(db(), "OR5900040"));
        return shown.join(", ");
    }
    // The rows stored under the number no cashier receipt has.
    int underBareNumber() {
        return db()
            .scalar(
                "SELECT (SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE ORNumber = "
                "'5900040') + (SELECT COUNT(*) FROM Davrelon.tbMedDoctorPayment "
                "WHERE ORNumber = '5900040') + (SELECT COUNT(*) FROM "
                "Davrelon.tbMedPayment WHERE ORNumber = '5900040')")
            .toInt();
    }
};

// The physician paid 100 under OR5900040; the receipt typed "5900040" in a second sitting asks
// about the receipt in use, shows the physician's 100 and the whole receipt for the claim's
// doctors; the physician's 100 typed again changes nothing, the surgeon's 200 is refused as more
// than the receipt leaves (150: the physician's 100 is in neither figure of the refusal), his 150
// is stored under OR5900040.
TEST_P(DoctorPaymentReceiptFormTest, TypedWithoutItsOrItIsTheCashiersReceipt) {
    sitting(false, "APV-1", {"100"}, {}, {}, "OR5900040");
    EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
    EXPECT_EQ(paidFigures(), "P=100, S=0, used 100 by 1");
    const QString inUse =
        "OR # already exists. Do you want to insert the new payment with the same OR #";
    messages.clear();
    sitting(
        true, "APV-2", {"100", "200"},
        [&](QDialog& d) {
            EXPECT_EQ(messages.texts(), QStringList({inUse}));
            EXPECT_EQ(box(d, "txtORNumber").text(), "OR5900040");
            EXPECT_EQ(gridPayments(d), "P=100, S=0");
            EXPECT_EQ(box(d, "txtORAmount").text(), "250.00");
            messages.clear();
        },
        [&](QDialog& d) {
            EXPECT_EQ(messages.texts(),
                      QStringList(
                          {"Insufficient Allocatable OR Amount: the doctors' payments (300.00) are "
                           "more than the OR Amount (250.00)."}));
            messages.clear();
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(),
                      QStringList({"The doctors' payments added now (200.00) are more than "
                                   "what is left of OR # OR5900040 (150.00). Nothing was "
                                   "saved."}));
            EXPECT_EQ(paidFigures(), "P=100, S=0, used 100 by 1");
            messages.clear();
            testing_support::typeInto(box(d, "txtDocAmount"), "150");
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
            EXPECT_EQ(box(d, "txtORNumber").text(), "OR5900040");
            EXPECT_EQ(gridPayments(d), "P=100, S=150");
        },
        "5900040");
    EXPECT_EQ(paidFigures(), "P=100, S=150, used 250 by 2");
    EXPECT_EQ(underBareNumber(), 0);
    // Another claim's sitting finds the receipt used up, whichever way it is typed.
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}, {"Age", 40}});
    for (const char* typed : {"5900040", "OR5900040"}) {
        messages.clear();
        open({{"IDNumber", "1002"}, {"EntryMode", "New"}}, [&](QDialog& d) {
            typeReceipt(d, typed);
            EXPECT_EQ(messages.texts(),
                      QStringList({"Nothing is left of OR # OR5900040: its amount of 250.00 is "
                                   "used by 2 payments (250.00). Choose another receipt for "
                                   "this payment."}));
            EXPECT_FALSE(button(d, "cmdSave").isEnabled());
            return QDialog::Rejected;
        });
    }
}

// The posting stores nothing under a number the cashier holds no receipt under: the receipt's
// number without its "OR", or a receipt the cashier does not have; under the cashier's number it
// stores the payment.
TEST_P(DoctorPaymentReceiptFormTest, ThePostingRefusesANumberNoCashierReceiptHas) {
    outside::DoctorsPaymentPost post;
    post.idNum = "1001";
    post.receiptAmount = ui::Money(250);
    post.datePaid = QDate(2024, 6, 1);
    post.apvNumber = "APV-9";
    post.userId = "E200";
    post.toRegister = inRegister();
    post.lines.push_back({"D2", "S", "Cruz, Ben", ui::Money(800), ui::Money(100), ui::Money(),
                          ui::Money(100), 0.0, ui::Money(), ui::Money(100), false});
    const QStringList before = paymentTables();
    const struct {
        const char* number;
        const char* refusal;
    } cases[] = {
        {"5900040",
         "OR # 5900040 is not the number of the cashier's receipt: the cashier holds it as OR # "
         "OR5900040. Nothing was saved."},
        {"OR777", "OR # OR777 is not among the cashier's receipts. Nothing was saved."},
    };
    for (const auto& c : cases) {
        post.orNumber = c.number;
        try {
            outside::postDoctorsPayment(db(), post);
            ADD_FAILURE() << "stored under " << c.number;
        } catch (const data::ValueRefused& refused) {
            EXPECT_EQ(refused.description(), c.refusal);
        }
        EXPECT_EQ(paymentTables(), before);
    }
    post.orNumber = "OR5900040";
    outside::postDoctorsPayment(db(), post);
    EXPECT_EQ(paidFigures(), "P=0, S=100, used 100 by 1");
}

// Payment Entry and Batch Payment Entry, the receipt typed "5900040": the payment is stored
// under OR5900040, and Payment Entry typed so again asks about the receipt in use.
TEST_P(DoctorPaymentReceiptFormTest, ThePaymentWindowsStoreTheCashiersNumber) {
    state::hospital().blnAllowUserVerification = false;
    const auto typeAndEnter = [](QDialog& d, const char* name, const char* text) {
        auto* box = child<QLineEdit>(d, name);
        box->setFocus();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    for (const bool inUse : {false, true}) {
        messages.clear();
        dialogs.expect("frmPayment", [&](QDialog& d) {
            if (inUse) {
                messages.answer(ui::vbYes);
            }
            typeAndEnter(d, "txtPayment", "5900040");
            typeAndEnter(d, "txtRoomBoard", "40");
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPayment", {{"EntryMode", 1},
                                         {"IdNum", "1001"},
                                         {"Payment", 0.0},
                                         {"ORNumber", ""},
                                         {"DatePaid", QDate::currentDate()}});
        EXPECT_EQ(messages.texts(),
                  inUse ? QStringList({"OR # already exists. Do you want to insert the new "
                                       "payment with the same OR #"})
                        : QStringList());
    }
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1002"}, {"LastName", "SANTOS"}, {"FirstName", "MARIA"}, {"Age", 40}});
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        messages.answer(ui::vbYes);  // the receipt and the date are right
        typeAndEnter(d, "txtPayment", "5900040");
        typeAndEnter(d, "txtSearch", "1002");
        typeAndEnter(d, "txtRoomBoard", "30");
        messages.answer(ui::vbYes);  // are you sure
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    const data::RecordSet rs = db().open(
        "SELECT IDNum, ORNumber, Amount FROM Davrelon.tbMedPayment ORDER BY IDNum, PaymentOrder");
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        rows << rs.at(r, 0).toString() + " " + rs.at(r, 1).toString() + " " +
                    ui::CStr(ui::Money::fromVariant(rs.at(r, 2)));
    }
    EXPECT_EQ(rows.join(", ").toStdString(),
              "1001 OR5900040 40, 1001 OR5900040 40, 1002 OR5900040 30");
    EXPECT_EQ(underBareNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(EnginesAndRules, DoctorPaymentReceiptFormTest,
                         testing_support::engineAndRuleCases(), testing_support::engineAndRuleName);

}  // namespace
