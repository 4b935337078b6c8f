// The batch payment window under one receipt, offscreen on a database built from the schema.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "ui/Instances.h"
#include "ui/Windows.h"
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
        // A third decimal is refused in the payment box.
        auto* entry = child<QLineEdit>(d, "txtEntry");
        entry->setFocus();
        entry->end(false);
        QTest::keyClicks(entry, "5");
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

INSTANTIATE_BACKENDS(PaymentBatch);

}  // namespace
