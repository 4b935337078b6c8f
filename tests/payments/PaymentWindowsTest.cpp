// The payment list and the payment entry window, offscreen, on a database built from the schema:
// opened by name as the main window's "Payment Entry" opens them, driven by object names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTreeWidget>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "ScreenFitCheck.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "SecondWorkstation.h"
#include "data/Changes.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "outside/PaymentFigures.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"
#include "rights/frmDeletePassword.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

const QStringList kClaimTables = {
    QStringLiteral("Davrelon.tbMedPayment"), QStringLiteral("Davrelon.tbMedPatient"),
    QStringLiteral("Davrelon.tbMedLogs"), QStringLiteral("Davrelon.tbMedCounter")};

QVariant windowMoney(const char* amount) {
    return ui::Money::parse(QString::fromLatin1(amount))->toVariant();
}

class PaymentWindows : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::Hospital& hospital = state::hospital();
        state::RightFlags& rightFlags = state::rightFlags();
        hospital.blnUserValidated = true;
        hospital.blnAllowUserVerification = false;
        rightFlags.blnRightEditPayment = true;
        rightFlags.blnRightDeletePayment = true;
        rightFlags.blnRightNewPFPayment = true;
        rightFlags.blnRightRefundActivate = true;
        db().execute(
            "INSERT INTO Davrelon.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) "
            "VALUES ('21', 1)");
        db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, FirstName, AdmDate) "
            "VALUES ('5005', 'O''BRIEN & <SONS>', 'NIÑO', '2024-01-02 08:00:00')");
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
    // The hospital's share of the claim's computation (what the list counts as claimed).
    void claimed(const char* idNum, const char* amount) {
        db().execute("DELETE FROM Davrelon.tbMedActual WHERE IDNum = ?", {QString(idNum)});
        db().execute("INSERT INTO Davrelon.tbMedActual (IDNum, MedDrug) VALUES (?, ?)",
                     {QString(idNum), windowMoney(amount)});
    }
    void paid(const char* idNum, const char* order, const char* amount) {
        db().execute(
            "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, "
            "DatePaid) VALUES (?, 'OR9', ?, ?, '2024-02-01')",
            {QString(idNum), QString(order), windowMoney(amount)});
    }
    // Opens the list of the claim, as the main window does, and runs `drive` in it.
    void openList(const QString& idNum, ScriptedDialogs& dialogs,
                  const std::function<void(QDialog&)>& drive) {
        dialogs.expect("frmPaymentListNew", [drive](QDialog& d) {
            drive(d);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentListNew", {{"IdNum", idNum}});
    }
    // The receipt typed into the payment window and confirmed with Enter.
    static void typeReceipt(QDialog& d, const char* receipt) {
        auto* box = child<QLineEdit>(d, "txtPayment");
        QTest::keyClicks(box, receipt);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Opens the payment window for a new payment of claim 5005, as the list's "New" does.
    static void openNewPayment() {
        ui::Windows::open("frmPayment", {{"EntryMode", 1},
                                         {"IdNum", "5005"},
                                         {"Payment", 0.0},
                                         {"ORNumber", ""},
                                         {"DatePaid", QDate(2024, 3, 5)}});
    }
    static QString text(QDialog& d, const char* name) { return child<QLabel>(d, name)->text(); }
    static QString box(QDialog& d, const char* name) { return child<QLineEdit>(d, name)->text(); }
    static bool chosen(QDialog& d, const char* name) {
        return child<QRadioButton>(d, name)->isChecked();
    }
    static void click(QDialog& d, const char* name) {
        QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton);
    }
    // The refund opened in the list, ticked, and its voucher number and amount typed.
    static void typeRefund(QDialog& d, const char* voucher, const char* amount) {
        click(d, "cmdActivate");
        QTest::mouseClick(child<QCheckBox>(d, "chkRefund"), Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>(d, "txtVoucherNum"), voucher);
        auto* refund = child<QLineEdit>(d, "txtRefund");
        refund->selectAll();
        QTest::keyClicks(refund, amount);
    }
};

// The status of the hospital claim decided on the figures as shown.
TEST_P(PaymentWindows, StatusBalanceAndNewButton) {
    const struct {
        const char* claim;
        QStringList payments;
        const char* refunded;  // "" = no refund recorded
        const char* option;
        const char* caption;
        const char* balance;
        bool newEnabled;
    } cases[] = {
        {"1000", {"1000"}, "", "optFull", "Balance", " 0.00 ", false},
        {"0", {}, "", "optFull", "Balance", " 0.00 ", true},
        {"1000", {"400"}, "", "optUnder", "Balance", " 600.00", true},
        {"1000", {"1200"}, "", "optOver", "Refund", " -200.00", true},
        {"1000", {"1200"}, "150", "optOver", "Refund", " -50.00", true},
        {"1000", {"1200"}, "200", "optOver", "Refund", " 0.00", true},
        {"1000", {"999.995"}, "", "optFull", "Balance", " 0.00 ", false},
    };
    for (const auto& c : cases) {
        db().execute("DELETE FROM Davrelon.tbMedPayment");
        claimed("5005", c.claim);
        int order = 0;
        for (const QString& amount : c.payments) {
            paid("5005", QByteArray::number(++order).constData(), amount.toLatin1().constData());
        }
        db().execute("UPDATE Davrelon.tbMedPatient SET IsRefunded = ?, TotalRefunded = ?",
                     {*c.refunded ? 1 : 0, *c.refunded ? windowMoney(c.refunded) : QVariant()});
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        openList("5005", dialogs, [&](QDialog& d) {
            EXPECT_TRUE(chosen(d, c.option)) << c.claim;
            EXPECT_EQ(text(d, "Label1(6)"), c.caption);
            EXPECT_EQ(text(d, "lblDetails(2)"), c.balance) << c.claim << " " << c.refunded;
            EXPECT_EQ(child<QPushButton>(d, "cmdNew")->isEnabled(), c.newEnabled) << c.claim;
            EXPECT_EQ(child<QTreeWidget>(d, "lvPayment")->topLevelItemCount(), c.payments.size());
        });
        EXPECT_EQ(messages.count(), 0);
    }
}

// The clerk posts a payment under a receipt with the split filled from the computation; a fresh
// list shows the payment, the split is stored and the status follows. Then deletes it.
TEST_P(PaymentWindows, PostFromTheListThenDelete) {
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
        "('OR123', 'PHIC', 'CP', 800)");
    db().execute(
        "INSERT INTO Davrelon.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, "
        "MedOR) VALUES ('5005', 300, 150, 40, 10)");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openList("5005", dialogs, [&](QDialog& list) {
        EXPECT_TRUE(text(list, "lblPatInfo(0)").contains("NIÑO"));
        EXPECT_TRUE(chosen(list, "optUnder"));
        dialogs.expect("frmPayment", [&](QDialog& d) {
            EXPECT_FALSE(child<QPushButton>(d, "cmdSave")->isEnabled());
            auto* receipt = child<QLineEdit>(d, "txtPayment");
            receipt->setFocus();
            QTest::keyClicks(receipt, "123");
            QTest::keyClick(receipt, Qt::Key_Return);
            EXPECT_EQ(box(d, "txtORAmount"), "800.00");
            click(d, "cmdAutoAllocate");
            EXPECT_EQ(box(d, "txtTax"), "10.00");
            EXPECT_EQ(box(d, "txtEntry"), "490.00");
            EXPECT_EQ(box(d, "txtORAmount"), "310.00");
            testing_support::screenshot(d, "frmPayment");
            // A payment that disagrees with its split is refused, nothing written.
            child<QLineEdit>(d, "txtEntry")->setText("500.00");
            click(d, "cmdSave");
            EXPECT_EQ(messages.texts().value(0), outside::splitDisagreesMessage());
            child<QLineEdit>(d, "txtORAmt")->setText("10.00");
            // No other payment under the receipt: no question whether they take this date.
            click(d, "cmdSave");
            EXPECT_EQ(messages.count(), 1) << messages.texts().join("|").toStdString();
            return int(QDialog::Accepted);
        });
        click(list, "cmdNew");
        auto* payments = child<QTreeWidget>(list, "lvPayment");
        ASSERT_EQ(payments->topLevelItemCount(), 1) << messages.texts().join("|").toStdString();
        EXPECT_EQ(payments->topLevelItem(0)->text(0), "OR123");
        EXPECT_EQ(payments->topLevelItem(0)->text(2), "490.00");
        // The computation's 500.00 claimed: paid in full, the tax withheld counted.
        EXPECT_EQ(text(list, "lblDetails(0)"), " 500.00");
        EXPECT_EQ(text(list, "lblDetails(1)"), " 500.00");
        EXPECT_EQ(text(list, "lblDetails(2)"), " 0.00 ");
        EXPECT_TRUE(chosen(list, "optFull"));
        testing_support::screenshot(list, "frmPaymentListNew");

        // Deleting asks the password prompt; refused, nothing goes.
        dialogs.expect("frmDeletePassword", [](QDialog&) { return int(QDialog::Rejected); });
        click(list, "cmdDelete");
        EXPECT_EQ(messages.texts().last(), "Sorry.. you are not allowed to remove payments.");
        EXPECT_EQ(payments->topLevelItemCount(), 1);
        dialogs.expect("frmDeletePassword", [](QDialog& d) {
            static_cast<rights::frmDeletePassword&>(d).setOKCharge(true);
            return int(QDialog::Accepted);
        });
        click(list, "cmdDelete");
        EXPECT_EQ(payments->topLevelItemCount(), 0);
    });
    EXPECT_FALSE(dialogs.pending());
    data::RecordSet logs = db().open("SELECT Remarks FROM Davrelon.tbMedLogs");
    ASSERT_EQ(logs.recordCount(), 1);
    EXPECT_EQ(logs.text("Remarks"),
              "Delete Payment with OR no. OR123, OR amount 490,  Adm.No  5005");
}

// The hospital's share paid under one receipt in two sittings of Payment Entry: the second,
// under the receipt in use (asked, and answered Yes), adds its own payment; the first stays as
// it was stored, every column, and the list shows both and what is left.
TEST_P(PaymentWindows, TwoSittingsUnderOneReceiptKeepBothPayments) {
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
        "('OR123', 'PHIC', 'CP', 800)");
    claimed("5005", "500");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    const auto sitting = [&](QDialog& list, bool inUse, const char* shareBox, const char* amount) {
        dialogs.expect("frmPayment", [&](QDialog& d) {
            auto* receipt = child<QLineEdit>(d, "txtPayment");
            receipt->setFocus();
            QTest::keyClicks(receipt, "OR123");
            if (inUse) {
                messages.answer(ui::vbYes);
            }
            QTest::keyClick(receipt, Qt::Key_Return);
            auto* share = child<QLineEdit>(d, shareBox);
            share->setFocus();
            QTest::keyClicks(share, amount);
            click(d, "cmdSave");
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        });
        click(list, "cmdNew");
    };
    // The first payment's row, every column.
    const auto firstRow = [&] {
        const data::RecordSet rs = db().open(
            "SELECT * FROM Davrelon.tbMedPayment WHERE PaymentOrder = (SELECT MIN(PaymentOrder) "
            "FROM Davrelon.tbMedPayment)");
        QStringList cells;
        for (const QVariant& v : rs.rows().value(0)) {
            cells << v.toString();
        }
        return cells.join('|');
    };
    QString first;
    openList("5005", dialogs, [&](QDialog& list) {
        sitting(list, false, "txtRoomBoard", "300");
        EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
        first = firstRow();
        sitting(list, true, "txtDrugs", "150");
        EXPECT_EQ(messages.texts(),
                  QStringList({"OR # already exists. Do you want to insert the new payment with "
                               "the same OR #"}));
        auto* payments = child<QTreeWidget>(list, "lvPayment");
        ASSERT_EQ(payments->topLevelItemCount(), 2);
        QStringList shown;
        for (int i = 0; i < 2; ++i) {
            shown << payments->topLevelItem(i)->text(0) + " " + payments->topLevelItem(i)->text(2);
        }
        shown.sort();
        EXPECT_EQ(shown, QStringList({"OR123 150.00", "OR123 300.00"}));
        EXPECT_EQ(text(list, "lblDetails(2)").trimmed(), "50.00");
    });
    const data::RecordSet rows = db().open(
        "SELECT PaymentOrder, Amount, RoomBoardAmt, DrugAmt FROM Davrelon.tbMedPayment ORDER BY "
        "PaymentOrder");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(ui::Money::fromVariant(rows.at(0, "RoomBoardAmt")), ui::Money(300));
    EXPECT_EQ(ui::Money::fromVariant(rows.at(1, "DrugAmt")), ui::Money(150));
    // The first payment's row as the first sitting stored it.
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(firstRow(), first);
}

// A receipt already used up refuses the payment with its message, and nothing is written.
TEST_P(PaymentWindows, AFullReceiptRefusesThePayment) {
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
        "('OR77', 'PHIC', 'CP', 100)");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
        "VALUES ('6006', 'OR77', '1', 60)");
    const QStringList before = testing_support::tableSnapshot(db(), kClaimTables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    dialogs.expect("frmPayment", [&](QDialog& d) {
        typeReceipt(d, "OR77");
        EXPECT_EQ(box(d, "txtORAmount"), "40.00");
        child<QLineEdit>(d, "txtEntry")->setText("40.01");
        messages.answer(ui::vbNo);
        click(d, "cmdSave");
        EXPECT_EQ(messages.texts().last(),
                  "You have already reached the maximum OR Amount! The payment (40.01) is more "
                  "than what is left of the receipt (40.00).");
        child<QLineEdit>(d, "txtEntry")->setText("0");
        click(d, "cmdSave");
        EXPECT_EQ(messages.texts().last(), outside::noPaymentAmountMessage());
        return int(QDialog::Rejected);
    });
    openNewPayment();
    EXPECT_EQ(testing_support::tableSnapshot(db(), kClaimTables), before);
}

// Opening a denied, refunded and under-paid claim shows its records and writes nothing, asks
// nothing (a prompt would find no answer).
TEST_P(PaymentWindows, OpeningADeniedAndRefundedClaimChangesNothing) {
    state::hospital().blnAllowUserVerification = true;
    claimed("5005", "1000");
    paid("5005", "1", "1200");
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET IsDenied = 1, IsRefunded = 1, "
        "RefundDate = '2024-04-01', TotalRefunded = 150, VoucherNum = 'V-1', "
        "IsUnderpaid = 1");
    const QStringList before = testing_support::tableSnapshot(db(), kClaimTables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openList("5005", dialogs, [&](QDialog& d) {
        EXPECT_FALSE(child<QCheckBox>(d, "chkDenied")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "chkRefund")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "chkUnder")->isChecked());
        EXPECT_EQ(box(d, "txtVoucherNum"), "V-1");
        EXPECT_EQ(text(d, "lblDetails(2)"), " -50.00");
    });
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(testing_support::tableSnapshot(db(), kClaimTables), before);
}

// A denied claim: "Enter Details for Denial" opens the denial details; clearing Denied asks the
// supervisor, and a refusal puts the box back with nothing sent.
TEST_P(PaymentWindows, DenialDetailsAndARefusedPrompt) {
    db().execute("UPDATE Davrelon.tbMedPatient SET IsDenied = 1");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openList("5005", dialogs, [&](QDialog& d) {
        EXPECT_TRUE(child<QCheckBox>(d, "chkDenied")->isChecked());
        dialogs.expect("frmDenied", [](QDialog&) { return int(QDialog::Rejected); });
        click(d, "Command1");
        state::hospital().blnAllowUserVerification = true;
        dialogs.expect([](QDialog&) { return int(QDialog::Rejected); });
        QTest::mouseClick(child<QCheckBox>(d, "chkDenied"), Qt::LeftButton);
        EXPECT_TRUE(child<QCheckBox>(d, "chkDenied")->isChecked());
    });
    EXPECT_EQ(db().scalar("SELECT IsDenied FROM Davrelon.tbMedPatient").toInt(), 1);
    EXPECT_EQ(dialogs.executed(),
              QStringList({"frmPaymentListNew", "frmDenied", "frmTransaction_UserValidation"}));
}

// The doctors' fees: claimed 500, paid 700 under one receipt: over paid by 200, whatever the
// doctors' refund; a refund amount typed with a thousands separator is written plainly.
TEST_P(PaymentWindows, DoctorsFeesAndRefundBoxes) {
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DavrelonPF) VALUES "
        "('5005', 'P', 'D1', 500)");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, ORNumber, Amount, "
        "DatePaid) VALUES ('5005', 'D1', 'OR55', 700, '2024-03-01')");
    db().execute("UPDATE Davrelon.tbMedPatient SET IsRefunded = 1, DoctorRefunded = 200");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openList("5005", dialogs, [&](QDialog& d) {
        EXPECT_EQ(box(d, "txtPFClaim"), " 500.00");
        EXPECT_EQ(box(d, "txtPFDeduct"), " 700.00");
        EXPECT_EQ(box(d, "txtPFBalance"), " -200.00");
        EXPECT_TRUE(chosen(d, "optOver_PF"));
        EXPECT_EQ(text(d, "Label5"), "Refund");
        auto* refund = child<QLineEdit>(d, "txtRefund");
        refund->setText("1,234.5");
        QTest::keyClick(refund, Qt::Key_Return);
        EXPECT_EQ(refund->text(), "1234.50");
    });
}

// A package patient's 2 % tax on Enter in the OR box takes the claim's doctors' fees as paid,
// each once, whichever rule posted them: on the doctor rows, in the register, or a row payment
// edited in the register with a second doctor's.
TEST_P(PaymentWindows, APackagesTaxCountsTheDoctorsFeesPaidUnderEitherRule) {
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
        "('OR123', 'PHIC', 'CP', 9000), ('OR77', 'PHIC', 'CP', 5000)");
    db().execute(
        "INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, MedRoomBoard, MedDrug, MedOthers, "
        "MedOR) VALUES ('5005', 2, 300, 150, 40, 10)");
    const auto doctors = [&](bool toRegister, std::initializer_list<const char*> lines) {
        outside::DoctorsPaymentPost post;
        post.idNum = "5005";
        post.orNumber = "OR77";
        post.receiptAmount = ui::Money(5000);
        post.datePaid = QDate(2024, 3, 5);
        post.apvNumber = "APV-1";
        post.userId = "E100";
        post.toRegister = toRegister;
        for (const char* line : lines) {
            const QStringList part = QString::fromLatin1(line).split(' ');
            const ui::Money paid(part[2].toInt());
            post.lines.push_back({part[0], part[1], "Reyes, Ana", ui::Money(2000), paid,
                                  ui::Money(), paid, 0.0, ui::Money(), paid, false});
        }
        outside::postDoctorsPayment(db(), post);
    };
    const struct {
        const char* what;
        std::function<void()> pay;
        const char* tax;
    } taxCases[] = {
        {"none paid", [] {}, "10.00"},
        {"on the doctor rows", [&] { doctors(false, {"D1 P 1000"}); }, "30.00"},
        {"in the register", [&] { doctors(true, {"D1 P 1000"}); }, "30.00"},
        {"a row payment edited in the register with a second doctor's",
         [&] {
             doctors(false, {"D1 P 1000"});
             doctors(true, {"D1 P 1000", "D2 S 500"});
         },
         "40.00"},
    };
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    for (const auto& c : taxCases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
        db().execute(
            "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DavrelonPF) VALUES "
            "('5005', 'S', 'D2', 2000), ('5005', 'P', 'D1', 2000)");
        c.pay();
        openList("5005", dialogs, [&](QDialog& list) {
            dialogs.expect("frmPayment", [&](QDialog& d) {
                auto* receipt = child<QLineEdit>(d, "txtPayment");
                receipt->setFocus();
                QTest::keyClicks(receipt, "123");
                QTest::keyClick(receipt, Qt::Key_Return);
                for (const auto& [name, amount] :
                     {std::pair{"txtRoomBoard", "300"}, std::pair{"txtDrugs", "150"},
                      std::pair{"txtOthers", "40"}, std::pair{"txtORAmt", "10"}}) {
                    auto* split = child<QLineEdit>(d, name);
                    split->setFocus();
                    QTest::keyClicks(split, amount);
                    QTest::keyClick(split, Qt::Key_Return);
                }
                EXPECT_EQ(box(d, "txtTax").toStdString(), c.tax);
                return int(QDialog::Rejected);
            });
            click(list, "cmdNew");
        });
    }
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
}

// The refund of an over-payment: opened by Activate, refused above what was paid, saved in one
// posting; the refund figure then reads 0.00.
TEST_P(PaymentWindows, RefundOfAnOverPayment) {
    state::rightFlags().blnRightRefundSave = true;
    claimed("5005", "1000");
    paid("5005", "1", "1200");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openList("5005", dialogs, [&](QDialog& d) {
        EXPECT_EQ(text(d, "lblDetails(2)"), " -200.00");
        click(d, "cmdActivate");
        QTest::mouseClick(child<QCheckBox>(d, "chkRefund"), Qt::LeftButton);
        EXPECT_TRUE(child<QWidget>(d, "picRefunded")->isVisible());
        child<QLineEdit>(d, "txtVoucherNum")->setText("V-9");
        child<QLineEdit>(d, "txtRefund")->setText("1200.01");
        click(d, "cmdSaveRefunded");
        EXPECT_EQ(messages.texts().value(0),
                  "The amount refunded cannot exceed the payments received: the refund "
                  "(1,200.01) is more than the payments received (1,200.00).");
        child<QLineEdit>(d, "txtRefund")->setText("200");
        click(d, "cmdSaveRefunded");
        EXPECT_EQ(text(d, "lblDetails(2)"), " 0.00");
        EXPECT_FALSE(child<QPushButton>(d, "cmdSaveRefunded")->isEnabled());
    });
    data::RecordSet rs =
        db().open("SELECT IsRefunded, TotalRefunded, VoucherNum FROM Davrelon.tbMedPatient");
    EXPECT_EQ(rs.toInt("IsRefunded"), 1);
    EXPECT_EQ(ui::Money::fromVariant(rs.value("TotalRefunded")), ui::Money(200));
    EXPECT_EQ(rs.text("VoucherNum"), "V-9");
}

// What the list's removal and refund would refuse is said before the supervisor's prompt and
// the password, neither of which is shown for it, and nothing is stored: a payment whose removal
// would leave the refund above what is paid, a refund above the payments.
TEST_P(PaymentWindows, RefusalsOfTheListComeBeforeItsPrompts) {
    state::rightFlags().blnRightRefundSave = true;
    state::hospital().blnAllowUserVerification = true;
    claimed("5005", "1000");
    paid("5005", "1", "1200");
    const QStringList before = testing_support::tableSnapshot(db(), kClaimTables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openList("5005", dialogs, [&](QDialog& d) {
        typeRefund(d, "V-9", "1200.01");
        click(d, "cmdSaveRefunded");
        EXPECT_EQ(messages.texts(), QStringList({"The amount refunded cannot exceed the payments "
                                                 "received: the refund (1,200.01) is more than "
                                                 "the payments received (1,200.00)."}));
    });
    EXPECT_EQ(testing_support::tableSnapshot(db(), kClaimTables), before);

    db().execute("UPDATE Davrelon.tbMedPatient SET IsRefunded = 1, TotalRefunded = 200");
    const QStringList refunded = testing_support::tableSnapshot(db(), kClaimTables);
    messages.clear();
    openList("5005", dialogs, [&](QDialog& d) {
        auto* payments = child<QTreeWidget>(d, "lvPayment");
        ASSERT_EQ(payments->topLevelItemCount(), 1);
        QTest::mouseClick(payments->viewport(), Qt::LeftButton, {},
                          payments->visualItemRect(payments->topLevelItem(0)).center());
        click(d, "cmdDelete");
        EXPECT_EQ(messages.texts(),
                  QStringList({outside::refundAbovePaymentsMessage(ui::Money(200), ui::Money())}));
        EXPECT_EQ(payments->topLevelItemCount(), 1);
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(testing_support::tableSnapshot(db(), kClaimTables), refunded);
}

// "Activate" opens the refund panel of a refunded claim and the list grows to show it; the list
// opened next, for another claim, has its own height again, its bottom row (Under Paid, Denied,
// Refunded, Save, Close) on a 1366 x 768 screen.
TEST_P(PaymentWindows, TheListAfterAnotherClaimsRefundPanelFitsTheScreen) {
    state::rightFlags().blnRightRefundSave = true;
    claimed("5005", "1000");
    paid("5005", "1", "1200");
    db().execute("UPDATE Davrelon.tbMedPatient SET IsRefunded = 1, TotalRefunded = 200");
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum, LastName) VALUES ('6006', 'SANTOS')");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    int grown = 0;
    openList("5005", dialogs, [&](QDialog& d) {
        click(d, "cmdActivate");
        QApplication::processEvents();
        EXPECT_TRUE(child<QWidget>(d, "picRefunded")->isVisible());
        grown = d.height();
    });
    EXPECT_GT(grown, 740);
    openList("6006", dialogs, [&](QDialog& d) {
        EXPECT_FALSE(child<QWidget>(d, "picRefunded")->isVisible());
        testing_support::expectFitsSmallScreen(d, {"cmdSaveRefunded", "cmdClose"});
        for (const char* name : {"chkUnder", "chkDenied", "chkRefund"}) {
            auto* box = child<QCheckBox>(d, name);
            EXPECT_TRUE(d.rect().contains(QRect(box->mapTo(&d, QPoint(0, 0)), box->size())))
                << name;
        }
    });
    EXPECT_FALSE(dialogs.pending());
}

// The reproduction of two clerks: A opens the claim's refund and types it; meanwhile clerk B, on
// another workstation, removes the claim's payment. A saves: the plain changed-by message,
// nothing written, A's entries kept on screen.
TEST_P(PaymentWindows, ARefundAfterAnotherWorkstationRemovedThePaymentsIsRefused) {
    state::rightFlags().blnRightRefundSave = true;
    claimed("5005", "1000");
    paid("5005", "1", "1200");
    testing_support::SecondWorkstation other(db().location(), "CLERK-B");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openList("5005", dialogs, [&](QDialog& d) {
        typeRefund(d, "V-9", "200");
        other.run([&] {
            // Another workstation's program: its announcements do not reach this one.
            const QSignalBlocker elsewhere(&data::Changes::instance());
            const data::rowVersions::Opened opened{
                "5005", data::rowVersions::read(other.db(), data::rowVersions::Table::Claim, "5005")
                            .number};
            outside::deletePayment(other.db(), "5005", "OR9", "1", true, "CLERK-B",
                                   "Delete Payment", opened);
        });
        const QStringList before = testing_support::tableSnapshot(db(), kClaimTables);
        click(d, "cmdSaveRefunded");
        EXPECT_TRUE(messages.last().text.startsWith("This claim was changed by CLERK-B at "))
            << messages.last().text.toStdString();
        EXPECT_EQ(testing_support::tableSnapshot(db(), kClaimTables), before);
        EXPECT_EQ(box(d, "txtRefund"), "200");
        EXPECT_TRUE(child<QPushButton>(d, "cmdSaveRefunded")->isEnabled());
    });
    EXPECT_TRUE(db().scalar("SELECT TotalRefunded FROM Davrelon.tbMedPatient").isNull());
}

// The older list counts the doctors' fees paid but lists the hospital payments only: a claim
// paid by doctors' fees alone is under paid with an empty deduction.
TEST_P(PaymentWindows, OlderListOfAClaimPaidByDoctorsFeesOnly) {
    claimed("5005", "1000");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, ORNumber, Amount, "
        "DatePaid) VALUES ('5005', 'D1', 'OR55', 300, '2024-03-01')");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    dialogs.expect("frmPaymentList", [&](QDialog& d) {
        EXPECT_TRUE(chosen(d, "optUnder"));
        EXPECT_EQ(text(d, "lblDetails(1)"), "");
        EXPECT_EQ(text(d, "lblDetails(2)"), " 700.00");
        EXPECT_FALSE(child<QCheckBox>(d, "chkRefund")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(d, "cmdEdit")->isEnabled());
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentList", {{"IdNum", "5005"}});
    EXPECT_FALSE(dialogs.pending());
}

// Every amount box of the payment window and of the list's refund, typed as a clerk types:
// each key taken; when the edit ends (Tab) a text that is no amount is refused in a message
// naming the box, the text kept and the focus back in it; an amount is shown plain. A save with
// a box holding no amount says so and writes nothing.
TEST_P(PaymentWindows, EveryAmountBoxTakesEveryKeyAndRefusesWhatIsNoAmountWhenTheEditEnds) {
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
        "('OR77', 'PHIC', 'CP', 800)");
    const struct {
        const char* typed;
        const char* shown;
        const char* refusal;  // after the box's name; "" kept
    } texts[] = {
        {"1,234.5", "1234.5", ""},
        {"abc", "abc", " is not an amount: \"abc\"."},
        {"-1", "-1", " cannot be negative."},
        {"12.345", "12.345", " has more than two decimals."},
        {"99999999999", "99999999999", " cannot be more than 999,999,999.99."},
    };
    const auto typeEach = [&](QDialog& d, ScriptedMessages& messages,
                              const std::vector<std::pair<const char*, const char*>>& boxes) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        for (const auto& [name, field] : boxes) {
            for (const auto& t : texts) {
                SCOPED_TRACE(std::string(name) + " " + t.typed);
                messages.clear();
                auto* box = child<QLineEdit>(d, name);
                box->setFocus(Qt::MouseFocusReason);
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, QLatin1String(t.typed));
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_EQ(box->text(), QLatin1String(t.shown));
                if (*t.refusal != 0) {
                    EXPECT_EQ(messages.texts(),
                              QStringList{QLatin1String(field) + QLatin1String(t.refusal)});
                    EXPECT_TRUE(box->hasFocus());
                    // Corrected (emptied) before the clerk goes on.
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Backspace);
                } else {
                    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
                    EXPECT_FALSE(box->hasFocus());
                }
            }
        }
    };
    const QStringList before = testing_support::tableSnapshot(db(), kClaimTables);
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    dialogs.expect("frmPayment", [&](QDialog& d) {
        typeReceipt(d, "OR77");
        typeEach(d, messages,
                 {{"txtRoomBoard", "Room and board"},
                  {"txtDrugs", "Drugs and medicines"},
                  {"txtOthers", "Other charges"},
                  {"txtORAmt", "Operating room"},
                  {"txtTax", "The tax"},
                  {"txtEntry", "The payment"}});
        // Typed and not yet left: the save says it and stores nothing.
        messages.clear();
        auto* drugs = child<QLineEdit>(d, "txtDrugs");
        drugs->setFocus(Qt::MouseFocusReason);
        drugs->selectAll();
        QTest::keyClicks(drugs, "1O0");
        click(d, "cmdSave");
        EXPECT_EQ(messages.texts().value(0), "Drugs and medicines is not an amount: \"1O0\".");
        EXPECT_EQ(drugs->text(), "1O0");
        return int(QDialog::Rejected);
    });
    openNewPayment();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(testing_support::tableSnapshot(db(), kClaimTables), before);

    // The refunds of the list.
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DavrelonPF) VALUES "
        "('5005', 'P', 'D1', 500)");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, ORNumber, Amount, "
        "DatePaid) VALUES ('5005', 'D1', 'OR55', 700, '2024-03-01')");
    openList("5005", dialogs, [&](QDialog& d) {
        click(d, "cmdActivate");
        QTest::mouseClick(child<QCheckBox>(d, "chkRefund"), Qt::LeftButton);
        typeEach(d, messages,
                 {{"txtRefund", "The refund"}, {"txtDoctorRefunded", "The doctors' refund"}});
    });
}

INSTANTIATE_BACKENDS(PaymentWindows);

}  // namespace
