// The batch payment window under one receipt, offscreen on a database built from the schema.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "KeyboardTyping.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "ui/DateBox.h"
#include "ui/Instances.h"
#include "ui/Windows.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using ui::Money;

namespace {

class PaymentBatch : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::hospital().blnUserValidated = true;
        state::hospital().blnAllowUserVerification = false;
        db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, FirstName) VALUES "
            "('5005', 'DELA CRUZ', 'JUAN'), ('6006', 'SANTOS', 'MARIA')");
        db().execute(
            "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) "
            "VALUES ('OR500', 'PHIC', 'CP', 1000)");
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
    static void type(QDialog& d, const char* name, const char* text) {
        auto* box = child<QLineEdit>(d, name);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static QString box(QDialog& d, const char* name) { return child<QLineEdit>(d, name)->text(); }
};

TEST_P(PaymentBatch, PostsChangesAndKeepsTheReceiptsFreeAmount) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        auto* save = child<QPushButton>(d, "cmdSave");
        messages.answer(ui::vbYes);  // the receipt and date are right
        type(d, "txtPayment", "500");
        EXPECT_TRUE(child<QWidget>(d, "Frame1")->isEnabled());
        EXPECT_EQ(box(d, "txtORAmount"), "1000.00");

        // No admission loaded: nothing is written.
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(messages.texts().last(), "Please select an admission first.");

        type(d, "txtSearch", "5005");
        EXPECT_TRUE(child<QLabel>(d, "lblPatInfo(0)")->text().contains("DELA CRUZ"));
        type(d, "txtRoomBoard", "300");
        type(d, "txtDrugs", "150");
        type(d, "txtOthers", "40");
        type(d, "txtORAmt", "10");
        type(d, "txtTax", "10");
        EXPECT_EQ(box(d, "txtEntry"), "490.00");
        EXPECT_EQ(box(d, "txtORAmount"), "510.00");
        // A third decimal is taken as typed and refused, in words, when the edit ends; the
        // text stays for the clerk to correct.
        auto* entry = child<QLineEdit>(d, "txtEntry");
        entry->setFocus();
        entry->end(false);
        QTest::keyClicks(entry, "5");
        EXPECT_EQ(box(d, "txtEntry"), "490.005");
        messages.clear();
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(messages.texts().value(0), "The payment has more than two decimals.");
        EXPECT_EQ(box(d, "txtEntry"), "490.005");
        entry->end(false);
        QTest::keyClick(entry, Qt::Key_Backspace);
        EXPECT_EQ(box(d, "txtEntry"), "490.00");
        messages.answer(ui::vbYes);  // "Are you sure?"
        QTest::mouseClick(save, Qt::LeftButton);
        auto* list = child<QTableWidget>(d, "flexMSHList");
        if (list->rowCount() != 1) {
            ADD_FAILURE() << "the payment is not listed";
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(list->item(0, 1)->text(), "5005");
        EXPECT_EQ(box(d, "txtORAmount"), "510.00") << "read again with the payment box empty";
        EXPECT_EQ(box(d, "txtTotalAmount"), "490.00");
        testing_support::screenshot(d, "frmPaymentBatchEntry");

        // A second payment of the admission under the receipt is refused.
        type(d, "txtSearch", "5005");
        type(d, "txtRoomBoard", "5");
        messages.answer(ui::vbYes);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(messages.texts().last(), "OR # already exists.  Please type the correct OR #.");

        // The double-clicked payment is the one the update changes.
        list->setCurrentCell(0, 1);
        messages.answer(ui::vbYes);  // "Do you want to update this patient?"
        emit list->cellDoubleClicked(0, 1);
        EXPECT_EQ(save->text(), "Update");
        EXPECT_EQ(box(d, "txtRoomBoard"), "300.00");
        type(d, "txtRoomBoard", "200");
        EXPECT_EQ(box(d, "txtEntry"), "390.00");
        messages.answer(ui::vbYes);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(list->rowCount(), 1);
        EXPECT_EQ(box(d, "txtORAmount"), "610.00");
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());
    data::RecordSet rs =
        db().open("SELECT PaymentOrder, Amount, RoomBoardAmt, ORNumber FROM Davrelon.tbMedPayment");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("PaymentOrder"), "1");
    EXPECT_EQ(Money::fromVariant(rs.value("Amount")), Money(390));
    EXPECT_EQ(Money::fromVariant(rs.value("RoomBoardAmt")), Money(200));
    EXPECT_EQ(rs.text("ORNumber"), "OR500");
}

// A payment posted long ago under its receipt stored without "OR" ("5000016"), as the cashier's
// "OR5000016": chosen with Return in the list and saved with Return and nothing typed, every
// column of the payment tables stays; a change typed stores that change only (and who made it),
// the receipt as stored and the payment's own date kept; a date typed after choosing the
// payment re-dates it. Under a used-up receipt, Return in its listed payment changes nothing.
TEST_P(PaymentBatch, AListedPaymentChangesOnlyByWhatTheClerkTyped) {
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
        "('OR5000016', 'PHIC', 'CP', 1000), ('OR600', 'PHIC', 'CP', 300)");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
        "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, DatePaid, UserID, DatePosted, Voucher) "
        "VALUES ('5005', '5000016', '1', 450, 50, 200, 150, 100, 50, 'APV-16', ?, 'ENC', ?, "
        "'CV-7'), ('6006', 'OR600', '1', 300, 0, 300, 0, 0, 0, '', ?, 'ENC', ?, '')",
        {QDate(2007, 10, 2), QDateTime(QDate(2007, 10, 2), QTime(14, 0)), QDate(2007, 11, 5),
         QDateTime(QDate(2007, 11, 5), QTime(9, 0))});
    const QStringList tables = {"Davrelon.tbMedPayment", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedPatient", "Davrelon.tbMedLogs"};
    // The payment of 5005 as stored, every column but who posted it, one text.
    const auto payment = [this] {
        data::RecordSet rs = db().open(
            "SELECT ORNumber, Amount, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, "
            "DatePaid, DatePosted, Voucher, PaymentOrder FROM Davrelon.tbMedPayment WHERE IDNum "
            "= '5005'");
        QStringList row{rs.text("ORNumber")};
        for (const char* money :
             {"Amount", "Tax", "RoomBoardAmt", "DrugAmt", "OthersAmt", "ORAmt"}) {
            row << ui::Format(Money::fromVariant(rs.value(money)), "#0.00");
        }
        row << rs.text("APVNum") << rs.toDateTime("DatePaid").date().toString(Qt::ISODate)
            << rs.toDateTime("DatePosted").toString(Qt::ISODate) << rs.text("Voucher")
            << rs.text("PaymentOrder");
        return row.join(QLatin1Char('|'));
    };
    const QString stored = payment();
    QStringList before = testing_support::tableSnapshot(db(), tables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        auto* list = child<QTableWidget>(d, "flexMSHList");
        auto* save = child<QPushButton>(d, "cmdSave");
        auto* entry = child<QLineEdit>(d, "txtEntry");
        // Return in the listed payment: the question, then the payment in the boxes.
        const auto choose = [&] {
            const QRect row = list->visualItemRect(list->item(0, 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
            messages.answer(ui::vbYes);  // "Do you want to update this patient?"
            QTest::keyClick(list, Qt::Key_Return);
        };
        messages.answer(ui::vbYes);  // the receipt and date are right
        type(d, "txtPayment", "5000016");
        EXPECT_EQ(child<ui::DateBox>(d, "dtPayment")->date(), QDate(2007, 10, 2));
        if (list->rowCount() != 1) {
            ADD_FAILURE() << "the receipt's payment is not listed";
            return int(QDialog::Rejected);
        }
        choose();
        EXPECT_EQ(save->text(), "Update");
        EXPECT_EQ(box(d, "txtRoomBoard"), "200.00");
        EXPECT_EQ(box(d, "txtEntry"), "450.00");
        // Return through the boxes with nothing typed, then Return in the Payment box.
        QTest::keyClick(child<QLineEdit>(d, "txtRoomBoard"), Qt::Key_Return);
        entry->setFocus();
        messages.clear();
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(messages.texts(), QStringList()) << "nothing to ask about a change of nothing";
        EXPECT_EQ(save->text(), "Save");
        EXPECT_EQ(list->rowCount(), 1);
        EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);

        // A change typed: the room and board, and with it the net amount.
        choose();
        type(d, "txtRoomBoard", "300");
        EXPECT_EQ(box(d, "txtEntry"), "550.00");
        entry->setFocus();
        messages.answer(ui::vbYes);  // "Are you sure?"
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(save->text(), "Save");
        EXPECT_EQ(payment(),
                  "5000016|550.00|50.00|300.00|150.00|100.00|50.00|APV-16|2007-10-02|"
                  "2007-10-02T14:00:00|CV-7|1");

        // A date typed after the payment is chosen is its new date; nothing else changes.
        const QString changed = payment();
        choose();
        testing_support::typeDate(*child<ui::DateBox>(d, "dtPayment"), QDate(2007, 10, 5));
        entry->setFocus();
        messages.answer(ui::vbYes);  // "Are you sure?"
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(payment(), QString(changed).replace("2007-10-02|2007", "2007-10-05|2007"));
        EXPECT_EQ(save->text(), "Save");

        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());

    // A used-up receipt: its payment listed, Return in it chooses nothing.
    before = testing_support::tableSnapshot(db(), tables);
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        messages.clear();
        type(d, "txtPayment", "OR600");
        EXPECT_EQ(messages.count(), 1) << "the receipt is said to be used up";
        auto* list = child<QTableWidget>(d, "flexMSHList");
        if (list->rowCount() != 1) {
            ADD_FAILURE() << "the used-up receipt's payment is not listed";
            return int(QDialog::Rejected);
        }
        const QRect row = list->visualItemRect(list->item(0, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(messages.count(), 1) << "no question: the payment is not chosen";
        EXPECT_EQ(child<QPushButton>(d, "cmdSave")->text(), "&Save");
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
    EXPECT_EQ(payment(),
              "5000016|550.00|50.00|300.00|150.00|100.00|50.00|APV-16|2007-10-05|"
              "2007-10-02T14:00:00|CV-7|1");
    EXPECT_NE(payment(), stored);
}

// A used-up receipt is said when it is confirmed and let go, before the question about it: the
// box takes another. A payment above what is left shows OR Amount 0.00, and its save is refused
// before the supervisor's prompt and "Are you sure?"; so is an update that leaves the claim's
// refund above its payments.
TEST_P(PaymentBatch, RefusalsComeFirstAndAUsedUpReceiptIsLetGo) {
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) "
        "VALUES ('OR600', 'PHIC', 'CP', 300)");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid) "
        "VALUES ('6006', 'OR600', '1', 300, ?), ('6006', 'OR500', '2', 490, ?)",
        {QDate::currentDate(), QDate::currentDate()});
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET IsRefunded = 1, TotalRefunded = 700 "
        "WHERE IDNum = '6006'");
    state::hospital().blnAllowUserVerification = true;
    const QStringList tables = {"Davrelon.tbMedPayment", "Davrelon.tbMedPatient",
                                "Davrelon.tbMedLogs"};
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        type(d, "txtPayment", "OR600");
        EXPECT_EQ(messages.texts(),
                  QStringList({"Nothing is left of OR # OR600: its amount of 300.00 is used by 1 "
                               "payment (300.00). Choose another receipt for this payment."}));
        // Its payment listed (to print or delete), no new one taken, another receipt typed.
        EXPECT_EQ(child<QTableWidget>(d, "flexMSHList")->rowCount(), 1);
        EXPECT_EQ(box(d, "txtORAmount"), "0.00");
        EXPECT_FALSE(child<QWidget>(d, "Frame1")->isEnabled());
        EXPECT_TRUE(child<QLineEdit>(d, "txtPayment")->isEnabled());
        messages.clear();
        messages.answer(ui::vbYes);  // the receipt and date are right
        type(d, "txtPayment", "OR500");
        EXPECT_TRUE(child<QWidget>(d, "Frame1")->isEnabled());
        EXPECT_EQ(box(d, "txtORAmount"), "510.00");

        type(d, "txtSearch", "5005");
        type(d, "txtRoomBoard", "600");
        EXPECT_EQ(box(d, "txtEntry"), "600.00");
        EXPECT_EQ(box(d, "txtORAmount"), "0.00");
        EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->toolTip(),
                  "The payment is 90.00 more than what is left of the receipt.");
        messages.clear();
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
                  QStringList({"You have already reached the maximum OR Amount! The payment "
                               "(600.00) is more than what is left of the receipt (510.00)."}));

        // The claim's payment under the receipt changed: 600 paid in all, below its refund of
        // 700.
        auto* list = child<QTableWidget>(d, "flexMSHList");
        EXPECT_EQ(list->rowCount(), 1);
        messages.clear();
        messages.answer(ui::vbYes);  // "Do you want to update this patient?"
        const QRect row = list->visualItemRect(list->item(0, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(child<QPushButton>(d, "cmdSave")->text(), "Update");
        type(d, "txtRoomBoard", "300");
        EXPECT_EQ(box(d, "txtEntry"), "300.00");
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts().last(),
                  "This change cannot be saved: the refund recorded for this claim (700.00) would "
                  "be more than the payments (600.00). Nothing was saved. Change the refund "
                  "first, then the payment.");
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
}

// A receipt used up (OR5000055, its two payments listed) and another typed over it: the list is
// let go as the new number is typed, and the confirmed receipt lists its own payments only (none
// for a receipt not used yet, "00.00"). A payment of the second receipt chosen and updated with
// nothing typed stores nothing: every column of the payments, the receipts, the claims and the
// log as they were; the first receipt's payments stay under it.
TEST_P(PaymentBatch, ASecondReceiptTypedListsItsOwnPaymentsOnly) {
    db().execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, FirstName) VALUES "
        "('7007', 'REYES', 'ANA')");
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
        "('OR5000055', 'PHIC', 'CP', 1000), ('OR5900040', 'PHIC', 'CP', 2000), "
        "('OR5900041', 'PHIC', 'CP', 500)");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
        "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, DatePaid, UserID, DatePosted) VALUES "
        "('5005', 'OR5000055', '1', 600, 0, 600, 0, 0, 0, '', ?, 'ENC', ?), "
        "('6006', 'OR5000055', '1', 400, 0, 0, 400, 0, 0, '', ?, 'ENC', ?), "
        "('7007', 'OR5900040', '1', 300, 20, 100, 120, 60, 40, 'APV-7', ?, 'ENC', ?)",
        {QDate(2015, 3, 2), QDateTime(QDate(2015, 3, 2), QTime(9, 0)), QDate(2015, 3, 2),
         QDateTime(QDate(2015, 3, 2), QTime(9, 5)), QDate(2015, 4, 6),
         QDateTime(QDate(2015, 4, 6), QTime(10, 0))});
    const QStringList tables = {"Davrelon.tbMedPayment", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedPatient", "Davrelon.tbMedLogs",
                                "Billing.tbCashORMaster"};
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    // The receipt typed over the one shown, without Return.
    const auto typeOver = [](QDialog& d, const char* receipt) {
        auto* box = child<QLineEdit>(d, "txtPayment");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, receipt);
    };
    const auto listed = [](QDialog& d) {
        auto* list = child<QTableWidget>(d, "flexMSHList");
        QStringList ids;
        for (int r = 0; r < list->rowCount(); ++r) {
            ids << list->item(r, 1)->text();
        }
        return ids;
    };
    const auto usedUp = [&](QDialog& d) {
        type(d, "txtPayment", "OR5000055");
        EXPECT_EQ(messages.texts().last().left(30), "Nothing is left of OR # OR5000");
        EXPECT_EQ(listed(d), QStringList({"5005", "6006"}));
        EXPECT_EQ(box(d, "txtTotalAmount"), "1,000.00");
    };
    // A receipt not used yet, typed in small letters.
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        usedUp(d);
        typeOver(d, "or5900041");
        EXPECT_EQ(box(d, "txtPayment"), "OR5900041");
        EXPECT_EQ(listed(d), QStringList()) << "let go as the new receipt is typed";
        EXPECT_EQ(box(d, "txtTotalAmount"), "");
        messages.answer(ui::vbYes);  // "Pls make sure that the ORNumber ..."
        QTest::keyClick(child<QLineEdit>(d, "txtPayment"), Qt::Key_Return);
        EXPECT_TRUE(child<QWidget>(d, "Frame1")->isEnabled());
        EXPECT_EQ(listed(d), QStringList());
        EXPECT_EQ(box(d, "txtTotalAmount"), "00.00");
        EXPECT_EQ(box(d, "txtORAmount"), "500.00");
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());

    // A receipt with a payment of its own: that one listed, chosen and updated with nothing typed.
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        usedUp(d);
        typeOver(d, "OR5900040");
        EXPECT_EQ(listed(d), QStringList());
        messages.answer(ui::vbYes);  // "Pls make sure that the ORNumber ..."
        QTest::keyClick(child<QLineEdit>(d, "txtPayment"), Qt::Key_Return);
        EXPECT_EQ(listed(d), QStringList({"7007"}));
        EXPECT_EQ(box(d, "txtTotalAmount"), "300.00");
        auto* list = child<QTableWidget>(d, "flexMSHList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0, 1)).center());
        messages.answer(ui::vbYes);  // "Do you want to update this patient?"
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(child<QPushButton>(d, "cmdSave")->text(), "Update");
        EXPECT_EQ(box(d, "txtEntry"), "300.00");
        EXPECT_EQ(box(d, "txtRoomBoard"), "100.00");
        messages.clear();
        auto* entry = child<QLineEdit>(d, "txtEntry");
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(messages.texts(), QStringList()) << "nothing asked about a change of nothing";
        EXPECT_EQ(child<QPushButton>(d, "cmdSave")->text(), "Save");
        EXPECT_EQ(listed(d), QStringList({"7007"}));
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
}

INSTANTIATE_BACKENDS(PaymentBatch);

}  // namespace
