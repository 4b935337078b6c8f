// What is left of a receipt, as the payment windows tell it: a receipt picked from the receipt
// list fills OR Amount with what is left (its payments counted under every form of its number)
// and the boxes take typed amounts, or says it is used up and why the boxes are closed; a
// greyed Save says what it waits for; the supervisor's prompt says what it approves; the date
// question comes only when its answer changes something; typed amounts are asked about before
// the windows close; a removal that would leave a refund above what is paid is refused.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "Scripted.h"
#include "data/RecordSet.h"
#include "data/mdlMembers_Receipts.h"
#include "outside/PaymentFigures.h"
#include "outside/PaymentPosting.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "state/SiteProfile.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

const QStringList kReceiptLeftTables = {
    QStringLiteral("Davrelon.tbMedPayment"), QStringLiteral("Davrelon.tbMedPatient"),
    QStringLiteral("Davrelon.tbMedDoctorPayment"), QStringLiteral("Davrelon.tbMedLogs")};

class ReceiptLeft : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::hospital().blnUserValidated = true;
        state::hospital().blnAllowUserVerification = false;
        state::rightFlags().blnRightRefundSave = true;
        db().execute(
            "INSERT INTO Davrelon.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) "
            "VALUES ('21', 1)");
        db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, FirstName, AdmDate) "
            "VALUES ('5005', 'REYES', 'ANA', '2024-01-02 08:00:00')");
        db().execute(
            "INSERT INTO Davrelon.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
            "VALUES ('5005', 300, 150, 40, 10)");
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
    // A receipt of the cashier, written today (as the receipt list shows it), and a payment of
    // another claim under one of its forms.
    void receipt(const QString& number, const char* amount) {
        db().execute(
            "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
            "(?, 'PHIC', 'MU', ?)",
            {number, QString::fromLatin1(amount)});
        db().execute(
            "INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount, RefNum, TransDate) "
            "VALUES ('PHIC', 'PH', ?, ?, ?)",
            {QString::fromLatin1(amount), number, QDateTime(QDate::currentDate(), QTime(9, 0))});
    }
    void paidUnder(const char* idNum, const QString& form, const char* order, const char* amount,
                   const QDate& day = QDate(2024, 2, 1)) {
        db().execute(
            "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, "
            "DatePaid) VALUES (?, ?, ?, ?, ?)",
            {QString::fromLatin1(idNum), form, QString::fromLatin1(order),
             QString::fromLatin1(amount), day});
    }
    // Payment Entry of a new payment of claim 5005, driven by `drive`.
    static void newPayment(ScriptedDialogs& dialogs, const std::function<void(QDialog&)>& drive) {
        dialogs.expect("frmPayment", [drive](QDialog& d) {
            drive(d);
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        });
        ui::Windows::open("frmPayment", {{"EntryMode", 1},
                                         {"IdNum", "5005"},
                                         {"Payment", 0.0},
                                         {"ORNumber", ""},
                                         {"DatePaid", QDate::currentDate()}});
    }
    // Payment Entry changing payment 1 of claim 5005 (paid on 2024-02-01 under `number`), driven
    // by `drive`.
    static void changedPayment(ScriptedDialogs& dialogs, const char* number, double amount,
                               const std::function<void(QDialog&)>& drive) {
        dialogs.expect("frmPayment", [drive](QDialog& d) {
            drive(d);
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        });
        ui::Windows::open("frmPayment", {{"EntryMode", 2},
                                         {"IdNum", "5005"},
                                         {"Payment", amount},
                                         {"ORNumber", number},
                                         {"PaymentOrder", "1"},
                                         {"DatePaid", QDate(2024, 2, 1)}});
    }
    // "..." and the receipt's row chosen in the list with "Select Item".
    static void pickReceipt(ScriptedDialogs& dialogs, QDialog& payment, const QString& number) {
        dialogs.expect("frmSearchOR", [number](QDialog& list) {
            auto* grid = child<ui::FlexGrid>(list, "grdOR");
            int row = -1;
            for (int r = 1; r < grid->Rows(); ++r) {
                if (grid->TextMatrix(r, 1) == number) {
                    row = r;
                }
            }
            EXPECT_GT(row, 0) << number.toStdString() << " is not listed";
            grid->setRow(row);
            QTest::mouseClick(child<QLabel>(list, "lblSelect"), Qt::LeftButton);
            return list.result();
        });
        QTest::mouseClick(child<QPushButton>(payment, "cmdSearch"), Qt::LeftButton);
    }
    static QLineEdit* box(QDialog& d, const char* name) { return child<QLineEdit>(d, name); }
    // The receipt's number typed into the OR Number box and confirmed with Enter.
    static void enterReceipt(QDialog& d, const char* number) {
        QLineEdit* box = child<QLineEdit>(d, "txtPayment");
        box->setFocus();
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

// The receipt's payments are counted whichever way their number is written ("OR500" on the
// cashier's receipt, "500" as a clerk typed it): what is left fills OR Amount and the boxes take
// keys; a receipt used up says so, with its amount, what is used and by how many payments,
// and its closed boxes and greyed Save say why.
TEST_P(ReceiptLeft, APickedReceiptShowsWhatIsLeftOrSaysItIsUsedUp) {
    const struct {
        const char* amount;
        const char* payments[2];  // of claim 6006, under "500" and "OR500"
        const char* shown;
        bool usedUp;
    } cases[] = {
        {"800", {"200", "100"}, "500.00", false},
        {"300", {"200", "100"}, "0.00", true},
    };
    for (const auto& c : cases) {
        db().execute("DELETE FROM Davrelon.tbMedPayment");
        db().execute("DELETE FROM Billing.tbCashORMaster");
        db().execute("DELETE FROM Billing.tbBillOPDailyOut");
        receipt("OR500", c.amount);
        paidUnder("6006", "500", "1", c.payments[0]);
        paidUnder("6006", "OR500", "2", c.payments[1]);
        EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied("OR500", "", state::site()), 300.0);
        EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied("500", "6006", state::site()), 0.0);
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        newPayment(dialogs, [&](QDialog& d) {
            pickReceipt(dialogs, d, "OR500");
            EXPECT_EQ(box(d, "txtORAmount")->text(), c.shown);
            QLineEdit* room = box(d, "txtRoomBoard");
            EXPECT_EQ(room->isReadOnly(), c.usedUp);
            auto* save = child<QPushButton>(d, "cmdSave");
            if (c.usedUp) {
                ASSERT_EQ(messages.count(), 1);
                EXPECT_EQ(messages.last().text,
                          "Nothing is left of OR # OR500: its amount of 300.00 is used by 2 "
                          "payments (300.00). Choose another receipt for this payment.");
                EXPECT_EQ(room->toolTip(),
                          "Nothing is left of OR # OR500: choose another receipt.");
                // The tax too takes no key: no payment can be saved under the receipt.
                QLineEdit* tax = box(d, "txtTax");
                tax->setFocus();
                QTest::keyClicks(tax, "12");
                EXPECT_TRUE(tax->text().isEmpty());
                EXPECT_FALSE(save->isEnabled());
                EXPECT_EQ(save->toolTip(), "Save waits for a receipt with money left.");
                return;
            }
            EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
            EXPECT_TRUE(room->toolTip().isEmpty());
            room->setFocus();
            QTest::keyClicks(room, "120.50");
            QTest::keyClick(room, Qt::Key_Backspace);
            EXPECT_EQ(room->text(), "120.5");
            EXPECT_EQ(box(d, "txtEntry")->text(), "120.50");
            EXPECT_EQ(box(d, "txtORAmount")->text(), "379.50");
            EXPECT_TRUE(save->isEnabled());
            EXPECT_EQ(save->toolTip(), "Save Entries");
            // Closing with the typed amount asks first.
            messages.answer(ui::vbYes);
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        });
        EXPECT_FALSE(dialogs.pending());
    }
}

// OR Amount never shows a negative money left: before a receipt is confirmed it is empty (the
// amounts typed first), after it never below 0, a payment above what is left saying by how much
// in its tool tip; the save of such a payment is refused before the supervisor's prompt.
TEST_P(ReceiptLeft, MoneyLeftIsNeverShownBelowZero) {
    receipt("OR700", "100");
    state::hospital().blnAllowUserVerification = true;
    const QStringList before = testing_support::tableSnapshot(db(), kReceiptLeftTables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    newPayment(dialogs, [&](QDialog& d) {
        QLineEdit* drugs = box(d, "txtDrugs");
        drugs->setFocus();
        QTest::keyClicks(drugs, "150");
        EXPECT_EQ(box(d, "txtEntry")->text(), "150.00");
        EXPECT_EQ(box(d, "txtORAmount")->text(), "");
        enterReceipt(d, "OR700");
        EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
        EXPECT_EQ(box(d, "txtORAmount")->text(), "0.00");
        EXPECT_EQ(box(d, "txtORAmount")->toolTip(),
                  "The payment is 50.00 more than what is left of the receipt.");
        // Refused before the supervisor is asked (no prompt is expected).
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
                  QStringList({"You have already reached the maximum OR Amount! The payment "
                               "(150.00) is more than what is left of the receipt (100.00)."}));
        EXPECT_TRUE(d.isVisible());
        // Typing a new receipt number forgets what was left of the old one.
        QLineEdit* number = box(d, "txtPayment");
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Backspace);
        EXPECT_EQ(box(d, "txtORAmount")->text(), "");
        messages.answer(ui::vbYes);  // the close question: the typed amount goes
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(testing_support::tableSnapshot(db(), kReceiptLeftTables), before);
}

// Auto-Allocate fills the split from the claim's computation, at most what the receipt has
// left: cut, it says so, and the payment saved is what was left.
TEST_P(ReceiptLeft, AutoAllocateGivesAtMostWhatIsLeftAndSaysSo) {
    // The computation's shares 300, 150, 40 and 10, 2 % tax: 490.00; 306.12 of shares is 300.00.
    receipt("OR800", "1000");
    paidUnder("6006", "OR800", "1", "700");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    newPayment(dialogs, [&](QDialog& d) {
        enterReceipt(d, "OR800");
        EXPECT_EQ(box(d, "txtORAmount")->text(), "300.00");
        QTest::mouseClick(child<QPushButton>(d, "cmdAutoAllocate"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
                  QStringList({"Only 300.00 is left of OR # OR800: the payment was allocated up "
                               "to it (the claim's computation gives 490.00)."}));
        QStringList split;
        for (const char* name : {"txtRoomBoard", "txtDrugs", "txtOthers", "txtORAmt", "txtTax",
                                 "txtEntry", "txtORAmount"}) {
            split << ui::CStr(ui::Money(ui::Val(box(d, name)->text())));
        }
        EXPECT_EQ(split.join(" "), "300 6.12 0 0 6.12 300 0");
        messages.answer(ui::vbNo);  // the other payment's date stays
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << messages.texts().join("|").toStdString();
    });
    EXPECT_EQ(ui::Money::fromVariant(
                  db().scalar("SELECT Amount FROM Davrelon.tbMedPayment WHERE IDNum = '5005'")),
              ui::Money(300));
}

// Auto-Allocate fills only what the claim's other payments left of each of its shares (300, 150,
// 40 and 10), with the tax on that, at most what the receipt has left; Save stores what it
// filled. A payment stored without a split is taken off the shares in the boxes' order; a change
// does not count the payment it changes.
TEST_P(ReceiptLeft, AutoAllocateFillsWhatTheClaimsOtherPaymentsLeft) {
    const struct {
        const char* what;
        const char* earlier;  // a payment under OR700: room, drugs, others, OR, tax, amount
        bool change;          // that payment changed to OR800, rather than a new one
        const char* receiptAmount;
        const char* boxes;  // room, drugs, others, OR, tax, payment, left of OR800
        QStringList said;   // by Auto-Allocate, then by Save
        QStringList stored;
    } cases[] = {
        {"none paid",
         nullptr,
         false,
         "1000",
         "300 150 40 10 10 490 510",
         {},
         {"OR800 300 150 40 10 10 490"}},
        {"half paid over two shares",
         "200 50 0 0 5 245",
         false,
         "1000",
         "100 100 40 10 5 245 755",
         {},
         {"OR700 200 50 0 0 5 245", "OR800 100 100 40 10 5 245"}},
        {"fully paid",
         "300 150 40 10 10 490",
         false,
         "1000",
         "0 0 0 0 0 0 1000",
         {outside::noPaymentAmountMessage()},
         {"OR700 300 150 40 10 10 490"}},
        {"paid over in one share",
         "400 0 0 0 8 392",
         false,
         "1000",
         "0 150 40 10 4 196 804",
         {},
         {"OR700 400 0 0 0 8 392", "OR800 0 150 40 10 4 196"}},
        {"paid without a split",
         "0 0 0 0 0 245",
         false,
         "1000",
         "55 150 40 10 5.1 249.9 750.1",
         {},
         {"OR700 0 0 0 0 0 245", "OR800 55 150 40 10 5.1 249.9"}},
        {"half paid, cut to the receipt",
         "200 50 0 0 5 245",
         false,
         "100",
         "100 2.04 0 0 2.04 100 0",
         {"Only 100.00 is left of OR # OR800: the payment was allocated up to it (what is left "
          "of the claim's computation after its other payments gives 245.00)."},
         {"OR700 200 50 0 0 5 245", "OR800 100 2.04 0 0 2.04 100"}},
        {"the only payment changed",
         "300 150 40 10 10 490",
         true,
         "1000",
         "300 150 40 10 10 490 510",
         {},
         {"OR800 300 150 40 10 10 490"}},
    };
    const auto stored = [this] {
        QStringList rows;
        const data::RecordSet rs = db().open(
            "SELECT ORNumber, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, Tax, Amount FROM "
            "Davrelon.tbMedPayment WHERE IDNum = '5005' ORDER BY PaymentOrder");
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList row{rs.at(r, 0).toString()};
            for (int c = 1; c < 7; ++c) {
                row << ui::CStr(ui::Money::fromVariant(rs.at(r, c)));
            }
            rows << row.join(' ');
        }
        return rows;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedPayment");
        db().execute("DELETE FROM Billing.tbCashORMaster");
        db().execute("DELETE FROM Billing.tbBillOPDailyOut");
        receipt("OR800", c.receiptAmount);
        if (c.earlier != nullptr) {
            QVariantList values{"5005", "OR700", "1", QDate(2024, 2, 1)};
            for (const QString& figure : QString::fromLatin1(c.earlier).split(' ')) {
                values << figure;
            }
            db().execute(
                "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, DatePaid, "
                "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, Tax, Amount) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                values);
        }
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        const auto drive = [&](QDialog& d) {
            QLineEdit* number = box(d, "txtPayment");
            number->setFocus();
            number->selectAll();
            QTest::keyClicks(number, "OR800");
            QTest::keyClick(number, Qt::Key_Return);
            QTest::mouseClick(child<QPushButton>(d, "cmdAutoAllocate"), Qt::LeftButton);
            QStringList boxes;
            for (const char* name : {"txtRoomBoard", "txtDrugs", "txtOthers", "txtORAmt", "txtTax",
                                     "txtEntry", "txtORAmount"}) {
                boxes << ui::CStr(ui::Money(ui::Val(box(d, name)->text())));
            }
            EXPECT_EQ(boxes.join(' ').toStdString(), c.boxes);
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts().join('|').toStdString(), c.said.join('|').toStdString());
            // A payment of nothing is refused and the window stays; nothing was typed, so it
            // closes without a question.
            const bool saved = c.stored.last().startsWith("OR800");
            EXPECT_EQ(d.isVisible(), !saved) << messages.texts().join('|').toStdString();
            if (d.isVisible()) {
                QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            }
        };
        if (c.change) {
            changedPayment(dialogs, "OR700", 490.0, drive);
        } else {
            newPayment(dialogs, drive);
        }
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(stored().join('|').toStdString(), c.stored.join('|').toStdString());
        ui::Instances::unloadAll();
    }
}

// A payment changed below the refund recorded on the claim is refused before the supervisor's
// prompt and the date question, and nothing is stored.
TEST_P(ReceiptLeft, AnEditBelowTheRefundIsRefusedBeforeThePrompts) {
    receipt("OR9", "1000");
    paidUnder("5005", "OR9", "1", "700");
    db().execute("UPDATE Davrelon.tbMedPatient SET IsRefunded = 1, TotalRefunded = 600");
    state::hospital().blnAllowUserVerification = true;
    const QStringList before = testing_support::tableSnapshot(db(), kReceiptLeftTables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    changedPayment(dialogs, "OR9", 700.0, [&](QDialog& d) {
        EXPECT_EQ(box(d, "txtEntry")->text(), "700.00");
        QLineEdit* drugs = box(d, "txtDrugs");
        drugs->setFocus();
        QTest::keyClicks(drugs, "500");
        EXPECT_EQ(box(d, "txtEntry")->text(), "500.00");
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({outside::refundAboveChangedPaymentsMessage(
                                        ui::Money(600), ui::Money(500))}));
        EXPECT_TRUE(d.isVisible());
        messages.answer(ui::vbYes);
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(testing_support::tableSnapshot(db(), kReceiptLeftTables), before);
}

// A greyed Save says what it waits for: the receipt number, then its confirmation.
TEST_P(ReceiptLeft, AGreyedSaveSaysWhatItWaitsFor) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    newPayment(dialogs, [&](QDialog& d) {
        auto* save = child<QPushButton>(d, "cmdSave");
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(save->toolTip(),
                  "Save waits for the OR number: type it and press Enter, or pick it with "
                  "\"...\".");
        QLineEdit* number = box(d, "txtPayment");
        number->setFocus();
        QTest::keyClicks(number, "12");
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(save->toolTip(),
                  "Save waits for the OR number to be confirmed: press Enter in it, or pick it "
                  "with \"...\".");
        // Nothing typed in the amounts: Close asks nothing.
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
}

// Save of a first payment: the supervisor's prompt says it approves a payment; the question
// whether every payment under the receipt takes this date is asked only when one of them is
// dated otherwise. A No to the close question keeps the window and its amounts.
TEST_P(ReceiptLeft, AFirstPaymentAsksWhatItsPartsAsk) {
    const struct {
        QDate otherPayment;  // of claim 6006 under the receipt; none when invalid
        bool dateAsked;
    } cases[] = {{QDate(), false}, {QDate::currentDate(), false}, {QDate(2024, 2, 1), true}};
    for (const auto& c : cases) {
        db().execute("DELETE FROM Davrelon.tbMedPayment");
        db().execute("DELETE FROM Billing.tbCashORMaster");
        db().execute("DELETE FROM Billing.tbBillOPDailyOut");
        receipt("OR700", "1000");
        if (c.otherPayment.isValid()) {
            paidUnder("6006", "700", "1", "100", c.otherPayment);
        }
        state::hospital().blnAllowUserVerification = true;
        const QStringList before = testing_support::tableSnapshot(db(), kReceiptLeftTables);
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        newPayment(dialogs, [&](QDialog& d) {
            enterReceipt(d, "700");
            QLineEdit* drugs = box(d, "txtDrugs");
            drugs->setFocus();
            QTest::keyClicks(drugs, "150");
            QString caption;
            dialogs.expect("frmTransaction_UserValidation", [&](QDialog& prompt) {
                caption = child<QGroupBox>(prompt, "fraRemarks")->title();
                prompt.reject();
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(caption, "Reason to save the payment");
            EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
            // Refused by the supervisor: the window and the typed amount stay; Close asks.
            messages.answer(ui::vbNo);
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(drugs->text(), "150");
            EXPECT_EQ(messages.last().text, "Are you sure to close this form?");
            // Approved: the date question only when another payment has another day.
            state::hospital().blnAllowUserVerification = false;
            if (c.dateAsked) {
                messages.answer(ui::vbNo);
            }
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << messages.texts().join("|").toStdString();
        });
        const QStringList asked = messages.texts().filter("Do you want to update all payments");
        EXPECT_EQ(asked.size(), c.dateAsked ? 1 : 0) << c.otherPayment.toString().toStdString();
        EXPECT_NE(testing_support::tableSnapshot(db(), kReceiptLeftTables), before);
        EXPECT_EQ(
            db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPayment WHERE IDNum = '5005'").toInt(),
            1);
    }
}

// The batch entry and the refund of the payment list ask before closing with typed amounts;
// without them they close at once.
TEST_P(ReceiptLeft, BatchEntryAndRefundAskBeforeClosingWithTypedAmounts) {
    receipt("OR800", "1000");
    // Over paid: the refund can be entered.
    paidUnder("5005", "OR9", "1", "600");
    const struct {
        const char* window;
        bool typed;
    } cases[] = {{"frmPaymentBatchEntry", true},
                 {"frmPaymentBatchEntry", false},
                 {"frmPaymentListNew", true},
                 {"frmPaymentListNew", false}};
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        const bool batch = QLatin1String(c.window) == QLatin1String("frmPaymentBatchEntry");
        dialogs.expect(c.window, [&](QDialog& d) {
            QLineEdit* amount = nullptr;
            if (batch) {
                QLineEdit* number = box(d, "txtPayment");
                number->setFocus();
                QTest::keyClicks(number, "OR800");
                messages.answer(ui::vbYes);  // the receipt and the date are right
                QTest::keyClick(number, Qt::Key_Return);
                amount = box(d, "txtDrugs");
            } else {
                QTest::mouseClick(child<QPushButton>(d, "cmdActivate"), Qt::LeftButton);
                QTest::mouseClick(child<QCheckBox>(d, "chkRefund"), Qt::LeftButton);
                amount = box(d, "txtRefund");
            }
            amount->setFocus();
            amount->selectAll();
            if (c.typed) {
                QTest::keyClicks(amount, "25");
                messages.answer(ui::vbNo);
                QTest::keyClick(&d, Qt::Key_Escape);
                EXPECT_TRUE(d.isVisible()) << c.window;
                messages.answer(ui::vbYes);
            }
            QTest::mouseClick(child<QPushButton>(d, batch ? "cmdCancel" : "cmdClose"),
                              Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << c.window;
            return d.result();
        });
        ui::Windows::open(c.window, {{"IdNum", "5005"}});
        EXPECT_EQ(messages.texts().filter("Are you sure to close this form?").size(),
                  c.typed ? 2 : 0)
            << c.window;
    }
}

// Payments removed after a refund: a removal that would leave the refund above what is left
// paid is refused with a plain message and nothing goes; in the other order (the refund
// changed first) it goes. The doctors' refund the same.
TEST_P(ReceiptLeft, ARemovalLeavingTheRefundAbovePaymentsIsRefused) {
    paidUnder("5005", "OR9", "1", "700");
    paidUnder("5005", "OR9", "2", "500");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, ORNumber, Amount, DatePaid) "
        "VALUES ('5005', 'D1', 'OR55', 300, '2024-03-01')");
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET IsRefunded = 1, TotalRefunded = 600, "
        "DoctorRefunded = 200");
    const struct {
        const char* order;  // "" for the doctors' fees under OR55
        const char* refund;
        bool refused;
        const char* message;
    } steps[] = {
        {"1", "600", true,
         "This payment cannot be deleted: the refund recorded for this claim (600.00) would be "
         "more than the payments left (500.00). Nothing was deleted. Change the refund first, "
         "then delete the payment."},
        {"2", "600", false, ""},
        {"1", "600", true, ""},
        {"1", "0", false, ""},
        {"", "0", true, ""},
    };
    for (const auto& step : steps) {
        db().execute("UPDATE Davrelon.tbMedPatient SET TotalRefunded = ?",
                     {QString::fromLatin1(step.refund)});
        const QStringList before = testing_support::tableSnapshot(db(), kReceiptLeftTables);
        QString refusal;
        try {
            if (*step.order) {
                outside::deletePayment(db(), "5005", "OR9", step.order, false, "1002", "Delete");
            } else {
                outside::deleteDoctorsPayment(db(), "5005", "OR55", false, "1002", "Delete");
            }
        } catch (const data::ValueRefused& e) {
            refusal = e.description();
        }
        EXPECT_EQ(!refusal.isEmpty(), step.refused) << step.order << " " << step.refund;
        if (step.refused) {
            EXPECT_EQ(testing_support::tableSnapshot(db(), kReceiptLeftTables), before);
        }
        if (*step.message) {
            EXPECT_EQ(refusal, step.message);
        }
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPayment").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedDoctorPayment").toInt(), 1);
}

}  // namespace

INSTANTIATE_BACKENDS(ReceiptLeft);
