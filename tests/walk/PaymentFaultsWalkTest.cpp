// The payment windows on the demo hospital of the size davrelon-db makes, as the supervisor works
// them from the main window: a figure longer than any amount typed into Payment Entry's Room and
// Board is refused in the box's words, then mended and saved, or left and the window closed; the
// doctors' fee payment under a receipt typed without its "OR" whose doctors' vouchers are posted;
// "View Doctor" paying a doctor under the receipt of the day, and a second sitting under the
// same receipt typed without its "OR". Every payment is read back from the stored rows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>
#include <algorithm>

#include "PaymentWalkFixture.h"
#include "StoredRows.h"
#include "computation/WithheldTax.h"
#include "data/RecordSet.h"
#include "doctors/frmDoctorListPatient.h"
#include "server/DemoData.h"
#include "ui/values/Conversions.h"

namespace {

using walk::Backend;
using walk::child;
using walk::shownAmount;
using Grid = doctors::frmDoctorListPatient;

const char kLongFigure[] = "1234567890123456";
const QString kReceiptInUse =
    QStringLiteral("OR # already exists. Do you want to insert the new payment with the same OR #");

class PaymentFaultsWalk : public walk::DefaultDemoPaymentWalk {
  protected:
    // A receipt of the data's day with money left, as davrelon-db prints it.
    server::DemoOpenReceipt openReceipt(const QString& number) {
        for (const server::DemoOpenReceipt& r : demo_->summary().openReceipts) {
            if (r.number == number) {
                return r;
            }
        }
        ADD_FAILURE() << "the demo has no receipt " << number.toStdString();
        return {};
    }
    static ui::Money amountOf(qint64 centavos) { return ui::Money::fromRaw(centavos * 100); }

    static void typeAndEnter(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The claim's hospital payments, every column, each amount to the cent.
    QStringList hospitalPayments(const QString& idNum) {
        const data::RecordSet rs = db().open(
            "SELECT IDNum, ORNumber, PaymentOrder, Amount, Tax, RoomBoardAmt, DrugAmt, OthersAmt, "
            "ORAmt, APVNum, DatePaid, UserID, DatePosted, Voucher, IsInstallment FROM "
            "Davrelon.tbMedPayment WHERE IDNum = ? ORDER BY PaymentOrder",
            {idNum});
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (const char* text : {"IDNum", "ORNumber", "PaymentOrder"}) {
                cells << rs.at(r, text).toString().trimmed();
            }
            for (const char* amount :
                 {"Amount", "Tax", "RoomBoardAmt", "DrugAmt", "OthersAmt", "ORAmt"}) {
                cells << ui::Money::fromVariant(rs.at(r, amount)).toString();
            }
            cells << rs.at(r, "APVNum").toString() << rs.at(r, "DatePaid").toDate().toString()
                  << rs.at(r, "UserID").toString().trimmed()
                  << rs.at(r, "DatePosted").toDateTime().date().toString()
                  << (rs.at(r, "Voucher").isNull() ? "NULL" : rs.at(r, "Voucher").toString())
                  << (rs.at(r, "IsInstallment").isNull()
                          ? QStringLiteral("NULL")
                          : QString::number(rs.at(r, "IsInstallment").toInt()));
            rows << cells.join('|');
        }
        return rows;
    }

    // Every column of the claim's doctors' rows and payments in the register.
    QList<QStringList> doctorsPayments(const QString& idNum) {
        QList<QStringList> rows = testing_support::storedRows(
            db(), "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ?", {idNum});
        rows += testing_support::storedRows(
            db(), "SELECT * FROM Davrelon.tbMedDoctors WHERE IDNum = ?", {idNum});
        return rows;
    }

    // The rows of every table of payments stored under a number.
    int storedUnder(const QString& number) {
        return value(
                   "SELECT (SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE ORNumber = ?) + "
                   "(SELECT COUNT(*) FROM Davrelon.tbMedDoctorPayment WHERE ORNumber = ?) + "
                   "(SELECT COUNT(*) FROM Davrelon.tbMedPayment WHERE ORNumber = ?)",
                   {number, number, number})
            .toInt();
    }

    // The cashier's receipt typed into Doctor Payment Entry without its "OR" and confirmed with
    // Enter: the box takes the cashier's number and asks about the receipt in use (answered Yes).
    void typeReceiptInUse(QDialog& d, const QString& cashiers) {
        auto* number = child<QLineEdit>(d, "txtORNumber");
        messages.clear();
        messages.answer(ui::vbYes);
        typeAndEnter(number, cashiers.mid(2));
        EXPECT_EQ(messages.texts(), QStringList({kReceiptInUse}));
        EXPECT_EQ(number->text(), cashiers);
    }

    // The grid's rows of Doctor Payment Entry that hold a payment: "code role=payment".
    static QStringList gridPayments(QDialog& d) {
        auto& grid = *child<ui::FlexGrid>(d, "gridDoctors");
        QStringList shown;
        for (int r = 1; r < grid.Rows(); ++r) {
            const ui::Money payment(ui::Val(grid.TextMatrix(r, Grid::colPayment)));
            if (payment != ui::Money()) {
                shown << grid.TextMatrix(r, Grid::colDoctorID).trimmed() + " " +
                             grid.TextMatrix(r, Grid::colDocType).trimmed() + "=" +
                             shownAmount(payment);
            }
        }
        shown.sort();
        return shown;
    }

    // The payment cell of the grid's row of the doctor's role entered as the clerk does: the
    // amount editor, on a payment cell, moved up or down the grid with Up and Down to the row.
    static QLineEdit* paymentCell(QDialog& d, const QString& code, const QString& role) {
        auto& grid = *child<ui::FlexGrid>(d, "gridDoctors");
        auto* editor = child<QLineEdit>(d, "txtDocAmount");
        EXPECT_TRUE(editor->isVisible());
        int row = -1;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, Grid::colDoctorID).trimmed() == code &&
                grid.TextMatrix(r, Grid::colDocType).trimmed() == role) {
                row = r;
            }
        }
        EXPECT_GT(row, 0) << "Doctor Payment Entry has no row of " << code.toStdString() << " "
                          << role.toStdString();
        for (int moves = grid.Rows(); row > 0 && grid.Row() != row && moves > 0; --moves) {
            QTest::keyClick(editor, grid.Row() < row ? Qt::Key_Down : Qt::Key_Up);
        }
        EXPECT_EQ(grid.Row(), row);
        EXPECT_EQ(grid.Col(), int(Grid::colPayment));
        return editor;
    }
    static void typePayment(QLineEdit* editor, ui::Money payment) {
        editor->selectAll();
        QTest::keyClicks(editor, payment.toString());
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Each window's walk counts when it reaches its end: an error escaping a key or a click
    // unwinds the walk to the program's own handler, which says it and goes on.
    void expectWindowsWalked(int windows) {
        EXPECT_EQ(reached_, windows)
            << "a window's walk was cut short: " << messages.texts().join(" / ").toStdString();
    }
    int reached_ = 0;

    // Save in Doctor Payment Entry, with the supervisor's sign-in when it comes that far.
    void saveDoctorsPayment(QDialog& d, bool signIn) {
        if (signIn) {
            signInIfAsked();
        }
        messages.clear();
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    }
};

// OR5900031 pays its claim whole. "1234567890123456" typed into Room and Board is taken key by
// key without a word; Tab refuses it in the box's words, the focus kept, no payment nor what is
// left of the receipt shown. The box mended with the claim's share and the split allocated, the
// payment saved with the supervisor's sign-in is stored as the window showed it, every column,
// and the payment list shows it.
TEST_P(PaymentFaultsWalk, ALongFigureInRoomAndBoardRefusedThenMendedAndSaved) {
    const server::DemoOpenReceipt receipt = openReceipt("OR5900031");
    ASSERT_EQ(receipt.claims.size(), 1u);
    const QString idNum = receipt.claims[0].idNum;
    const ui::Money paid = amountOf(receipt.amount);
    const data::RecordSet actual = db().open(
        "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual WHERE IDNum = ?",
        {idNum});
    ui::Money shares[4];
    ui::Money total;
    for (int c = 0; c < 4; ++c) {
        shares[c] = ui::Money::fromVariant(actual.at(0, c));
        total += shares[c];
    }
    const ui::Money tax = computation::twoPercentTax(total);
    ASSERT_EQ(total - tax, paid) << "the receipt pays the claim whole";
    ASSERT_TRUE(hospitalPayments(idNum).isEmpty());
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    openPaymentList(idNum, [&](QDialog& list) {
        dialogs.expect("frmPayment", [&](QDialog& d) {
            typeAndEnter(child<QLineEdit>(d, "txtPayment"), receipt.number);
            auto* left = child<QLineEdit>(d, "txtORAmount");
            auto* payment = child<QLineEdit>(d, "txtEntry");
            EXPECT_EQ(left->text(), shownAmount(paid));
            auto* room = child<QLineEdit>(d, "txtRoomBoard");
            room->setFocus();
            messages.clear();
            QTest::keyClicks(room, kLongFigure);
            EXPECT_EQ(room->text(), kLongFigure);
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
            QTest::keyClick(room, Qt::Key_Tab);
            EXPECT_EQ(messages.texts(),
                      QStringList({"Room and board cannot be more than 999,999,999.99."}));
            EXPECT_TRUE(room->hasFocus());
            EXPECT_EQ(payment->text(), "");
            EXPECT_EQ(left->text(), "");
            EXPECT_TRUE(d.isVisible());

            // Mended: the claim's share typed over it, then the split allocated.
            messages.clear();
            room->selectAll();
            QTest::keyClicks(room, shares[0].toString());
            QTest::keyClick(room, Qt::Key_Tab);
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
            EXPECT_FALSE(payment->text().isEmpty());
            QTest::mouseClick(child<QPushButton>(d, "cmdAutoAllocate"), Qt::LeftButton);
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
            EXPECT_EQ(payment->text(), shownAmount(paid));
            EXPECT_EQ(left->text(), "0.00");
            QTest::keyClicks(child<QLineEdit>(d, "txtAPVNum"), "APV-31");
            signInIfAsked();
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
            ++reached_;
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNew"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        auto* payments = child<QTreeWidget>(list, "lvPayment");
        ASSERT_EQ(payments->topLevelItemCount(), 1) << messages.texts().join(" / ").toStdString();
        const QTreeWidgetItem* shown = payments->topLevelItem(0);
        EXPECT_EQ(QStringList({shown->text(0), shown->text(1), shown->text(2).trimmed()}),
                  QStringList({receipt.number,
                               QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")),
                               shownAmount(paid)}));
        EXPECT_EQ(child<QLabel>(list, "lblDetails(2)")->text().trimmed(), "0.00");
        ++reached_;
    });
    expectWindowsWalked(2);
    const QString today = QDate::currentDate().toString();
    EXPECT_EQ(hospitalPayments(idNum),
              QStringList({QStringList({idNum, receipt.number, "1", paid.toString(), tax.toString(),
                                        shares[0].toString(), shares[1].toString(),
                                        shares[2].toString(), shares[3].toString(), "APV-31", today,
                                        walk::kSupervisor, today, "NULL", "NULL"})
                               .join('|')}));
}

// The long figure typed, refused, the box emptied and the window closed with Close: asked, it
// closes, nothing is stored; the main window goes on (Payment Entry again, Batch Payment Entry).
TEST_P(PaymentFaultsWalk, ALongFigureInRoomAndBoardThenEmptiedAndClosed) {
    const server::DemoOpenReceipt receipt = openReceipt("OR5900031");
    ASSERT_EQ(receipt.claims.size(), 1u);
    const QString idNum = receipt.claims[0].idNum;
    const QStringList tables = {"Davrelon.tbMedPayment", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedDoctors", "Davrelon.tbMedLogs"};
    QList<QStringList> before;
    for (const QString& table : tables) {
        before += testing_support::storedRows(db(), "SELECT * FROM " + table);
    }
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    openPaymentList(idNum, [&](QDialog& list) {
        dialogs.expect("frmPayment", [&](QDialog& d) {
            typeAndEnter(child<QLineEdit>(d, "txtPayment"), receipt.number);
            auto* room = child<QLineEdit>(d, "txtRoomBoard");
            room->setFocus();
            QTest::keyClicks(room, kLongFigure);
            messages.clear();
            QTest::keyClick(room, Qt::Key_Tab);
            EXPECT_EQ(messages.texts(),
                      QStringList({"Room and board cannot be more than 999,999,999.99."}));
            room->selectAll();
            QTest::keyClick(room, Qt::Key_Backspace);
            EXPECT_EQ(room->text(), "");
            messages.clear();
            messages.answer(ui::vbYes);
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList({"Are you sure to close this form?"}));
            EXPECT_FALSE(d.isVisible());
            ++reached_;
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNew"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(child<QTreeWidget>(list, "lvPayment")->topLevelItemCount(), 0);
        ++reached_;
    });
    QList<QStringList> after;
    for (const QString& table : tables) {
        after += testing_support::storedRows(db(), "SELECT * FROM " + table);
    }
    EXPECT_EQ(testing_support::storedRowChanges(before, after), "");

    // The main window goes on: Payment Entry of the claim again, its receipt still whole.
    openPaymentList(idNum, [&](QDialog& list) {
        dialogs.expect("frmPayment", [&](QDialog& d) {
            typeAndEnter(child<QLineEdit>(d, "txtPayment"), receipt.number);
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(),
                      shownAmount(amountOf(receipt.amount)));
            EXPECT_EQ(child<QLineEdit>(d, "txtRoomBoard")->text(), "");
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            ++reached_;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNew"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending());
        ++reached_;
    });
    inBatchEntry(receipt.number, [&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(),
                  shownAmount(amountOf(receipt.amount)));
        ++reached_;
    });
    expectWindowsWalked(5);
}

// A claim whose doctors were paid over a month ago under one receipt, every voucher posted: the
// receipt is used up by its claims' payments, so the claim's doctors hold all that is left of it.
// Doctor Payment Entry from the payment list, the receipt typed without its "OR": the box takes
// the cashier's number, asks about the receipt in use, and shows each role's payment and what
// the doctors hold of the receipt. A posted doctor's payment raised is refused for his voucher;
// typed back to its figure, the save goes through the posted vouchers of the doctors left as they
// were and changes nothing; nothing is ever stored under the bare number.
TEST_P(PaymentFaultsWalk, DoctorsOfAPostedReceiptTypedWithoutItsOr) {
    const data::RecordSet paid = db().open(
        "SELECT Z.IDNum, Z.ORNumber FROM Davrelon.tbMedDoctorPayment Z JOIN Davrelon.tbMedPatient "
        "C ON C.IDNum = Z.IDNum WHERE C.TransDate IS NOT NULL AND Z.IDNum NOT LIKE '%B' AND "
        "Z.IDNum NOT LIKE '%D' GROUP BY Z.IDNum, Z.ORNumber HAVING COUNT(*) > 1 AND "
        "MIN(COALESCE(Z.Voucher, '')) <> '' ORDER BY Z.IDNum LIMIT 1");
    ASSERT_EQ(paid.recordCount(), 1) << "the demo has no doctors paid under a posted voucher";
    const QString idNum = paid.text("IDNum").trimmed();
    const QString receipt = paid.text("ORNumber").trimmed();
    ASSERT_TRUE(receipt.startsWith("OR"));
    const QString bare = receipt.mid(2);
    const data::RecordSet roles = db().open(
        "SELECT DocCode, DocType, Amount FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND "
        "ORNumber = ? ORDER BY DocType",
        {idNum, receipt});
    QStringList underReceipt;
    ui::Money held;
    for (int r = 0; r < roles.recordCount(); ++r) {
        const ui::Money amount = ui::Money::fromVariant(roles.at(r, "Amount"));
        underReceipt << roles.at(r, "DocCode").toString().trimmed() + " " +
                            roles.at(r, "DocType").toString().trimmed() + "=" + shownAmount(amount);
        held += amount;
    }
    underReceipt.sort();
    const QString raisedCode = roles.at(0, "DocCode").toString().trimmed();
    const QString raisedRole = roles.at(0, "DocType").toString().trimmed();
    const ui::Money raisedFrom = ui::Money::fromVariant(roles.at(0, "Amount"));
    const QList<QStringList> before = doctorsPayments(idNum);
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    openPaymentList(idNum, [&](QDialog& list) {
        // The doctors' payments list shows the receipt's posted voucher.
        auto& listed = *child<QTableWidget>(list, "flxPFPaymentList");
        QString voucher;
        for (int r = 0; r < listed.rowCount(); ++r) {
            if (listed.item(r, 0) != nullptr && listed.item(r, 0)->text().trimmed() == receipt) {
                voucher = listed.item(r, 4) != nullptr ? listed.item(r, 4)->text().trimmed() : "";
            }
        }
        EXPECT_FALSE(voucher.isEmpty())
            << "no posted voucher listed under " << receipt.toStdString();
        const QString figures = child<QLineEdit>(list, "txtPFDeduct")->text() + " / " +
                                child<QLineEdit>(list, "txtPFBalance")->text();
        if (ui::Money(ui::Val(child<QLineEdit>(list, "txtPFBalance")->text())) == ui::Money()) {
            messages.answer(ui::vbYes);  // "Payment is already fully paid ..."
        }
        dialogs.expect("frmDoctorListPatient", [&](QDialog& d) {
            typeReceiptInUse(d, receipt);
            EXPECT_EQ(gridPayments(d), underReceipt);
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), shownAmount(held));
            QTest::keyClicks(child<QLineEdit>(d, "txtAPVNumber"), "APV-9");

            // A posted doctor's payment raised: refused for his voucher, nothing stored.
            QLineEdit* cell = paymentCell(d, raisedCode, raisedRole);
            typePayment(cell, raisedFrom + ui::Money(100));
            saveDoctorsPayment(d, false);
            EXPECT_EQ(messages.texts(),
                      QStringList({"Voucher already posted! You cannot make adjustment for "
                                   "Doctor " +
                                   raisedCode + "."}));
            EXPECT_EQ(testing_support::storedRowChanges(before, doctorsPayments(idNum)), "");

            // Typed back to its figure: every payment as it was; the save goes through.
            typePayment(paymentCell(d, raisedCode, raisedRole), raisedFrom);
            EXPECT_EQ(gridPayments(d), underReceipt);
            saveDoctorsPayment(d, true);
            EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
            EXPECT_EQ(child<QLineEdit>(d, "txtORNumber")->text(), receipt);
            EXPECT_EQ(gridPayments(d), underReceipt);
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            ++reached_;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNewPF"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(child<QLineEdit>(list, "txtPFDeduct")->text() + " / " +
                      child<QLineEdit>(list, "txtPFBalance")->text(),
                  figures);
        ++reached_;
    });
    expectWindowsWalked(2);
    EXPECT_EQ(testing_support::storedRowChanges(before, doctorsPayments(idNum)), "");
    EXPECT_EQ(storedUnder(bare), 0);
}

// A receipt of the day that pays its claim's hospital shares whole (OR5900011, OR5900021 or
// OR5900031, the first whose claim names two doctors' fees); the claim's doctors are not paid
// yet. Payment Entry of a payment dated today has no "View Doctor" (the fees of a payment from
// the cut-off go through the payment list's doctors' payments); Batch Payment Entry's "View
// Doctor" opens Doctor Payment Entry under the receipt, ready to add a payment: the first
// doctor's fee (as much of it as the receipt holds) saved there is stored under the receipt and
// the batch shows what is left of it. A second sitting from the payment list, the receipt typed
// without its "OR", shows the first doctor's payment and stores the second's under the receipt;
// the first's stays as it was, every column.
TEST_P(PaymentFaultsWalk, ViewDoctorPaysUnderTheReceiptThenASittingTypedWithoutItsOr) {
    server::DemoOpenReceipt receipt;
    QString idNum;
    data::RecordSet doctors;
    QStringList looked;
    for (const char* number : {"OR5900011", "OR5900021", "OR5900031"}) {
        const server::DemoOpenReceipt r = openReceipt(QString::fromLatin1(number));
        ASSERT_EQ(r.claims.size(), 1u) << number;
        // the claim's doctors with an insurer's fee, the attending physician first
        data::RecordSet fees = db().open(
            "SELECT DocCode, DocType, DavrelonPF FROM Davrelon.tbMedDoctors WHERE IDNum = ? AND "
            "DavrelonPF > 0 ORDER BY CASE DocType WHEN 'P' THEN 1 WHEN 'S' THEN 2 ELSE 3 END, "
            "DocType, DocCode",
            {r.claims[0].idNum});
        looked << QStringLiteral("%1 (%2): %3 doctors' fees")
                      .arg(r.number, r.claims[0].idNum)
                      .arg(fees.recordCount());
        if (fees.recordCount() >= 2) {
            receipt = r;
            idNum = r.claims[0].idNum;
            doctors = std::move(fees);
            break;
        }
    }
    ASSERT_FALSE(idNum.isEmpty()) << "no receipt of the day pays a claim with two doctors' fees: "
                                  << looked.join(", ").toStdString();
    const ui::Money amount = amountOf(receipt.amount);
    const QString bare = receipt.number.mid(2);
    const QString firstDoctor = doctors.at(0, "DocCode").toString().trimmed();
    const QString firstRole = doctors.at(0, "DocType").toString().trimmed();
    const QString secondDoctor = doctors.at(1, "DocCode").toString().trimmed();
    const QString secondRole = doctors.at(1, "DocType").toString().trimmed();
    // Each fee, or as much of it as the receipt holds for it: the first at most half the
    // receipt, the second at most what the first leaves.
    const ui::Money half = ui::Money::fromRaw(amount.raw() / 200 * 100);
    const ui::Money firstFee = std::min(ui::Money::fromVariant(doctors.at(0, "DavrelonPF")), half);
    const ui::Money secondFee =
        std::min(ui::Money::fromVariant(doctors.at(1, "DavrelonPF")), amount - firstFee);
    ASSERT_EQ(storedUnder(receipt.number), 0);
    logIn(walk::kSupervisor, walk::kSupervisorPassword);

    openPaymentList(idNum, [&](QDialog& list) {
        dialogs.expect("frmPayment", [&](QDialog& d) {
            typeAndEnter(child<QLineEdit>(d, "txtPayment"), receipt.number);
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), shownAmount(amount));
            EXPECT_FALSE(child<QPushButton>(d, "cmdDoctorsPayment")->isVisible());
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            ++reached_;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNew"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending());
        ++reached_;
    });

    inBatchEntry(receipt.number, [&](QDialog& batch) {
        EXPECT_EQ(child<QLineEdit>(batch, "txtORAmount")->text(), shownAmount(amount));
        QTest::keyClicks(child<QLineEdit>(batch, "txtSearch"), idNum);
        dialogs.expect("frmDoctorListPatient", [&](QDialog& d) {
            EXPECT_EQ(child<QLineEdit>(d, "txtORNumber")->text(), receipt.number);
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), shownAmount(amount));
            EXPECT_EQ(gridPayments(d), QStringList());
            EXPECT_TRUE(child<QPushButton>(d, "cmdAddPayment")->isEnabled());
            EXPECT_FALSE(child<QPushButton>(d, "cmdSave")->isEnabled());
            QTest::mouseClick(child<QPushButton>(d, "cmdAddPayment"), Qt::LeftButton);
            typePayment(paymentCell(d, firstDoctor, firstRole), firstFee);
            QTest::keyClicks(child<QLineEdit>(d, "txtAPVNumber"), "APV-11");
            saveDoctorsPayment(d, true);
            EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
            EXPECT_EQ(gridPayments(d),
                      QStringList({firstDoctor + " " + firstRole + "=" + shownAmount(firstFee)}));
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            ++reached_;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(batch, "cmdDoc"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(child<QLineEdit>(batch, "txtORAmount")->text(), shownAmount(amount - firstFee));
        ++reached_;
    });
    const data::RecordSet first = db().open(
        "SELECT ORNumber, DocCode, DocType, Amount, APV, DatePaid FROM "
        "Davrelon.tbMedDoctorPayment WHERE IDNum = ?",
        {idNum});
    ASSERT_EQ(first.recordCount(), 1) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(QStringList({first.text("ORNumber"), first.text("DocCode"), first.text("DocType"),
                           ui::Money::fromVariant(first.value("Amount")).toString(),
                           first.text("APV"), first.value("DatePaid").toDate().toString()}),
              QStringList({receipt.number, firstDoctor, firstRole, firstFee.toString(), "APV-11",
                           QDate::currentDate().toString()}));
    const QList<QStringList> firstPaid = testing_support::storedRows(
        db(), "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ?", {idNum});

    // The second sitting, the receipt typed without its "OR".
    openPaymentList(idNum, [&](QDialog& list) {
        dialogs.expect("frmDoctorListPatient", [&](QDialog& d) {
            typeReceiptInUse(d, receipt.number);
            EXPECT_EQ(gridPayments(d),
                      QStringList({firstDoctor + " " + firstRole + "=" + shownAmount(firstFee)}));
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), shownAmount(amount));
            QTest::keyClicks(child<QLineEdit>(d, "txtAPVNumber"), "APV-12");
            typePayment(paymentCell(d, secondDoctor, secondRole), secondFee);
            saveDoctorsPayment(d, true);
            EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            ++reached_;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNewPF"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        ++reached_;
    });
    expectWindowsWalked(6);
    const QList<QStringList> firstNow = testing_support::storedRows(
        db(),
        "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND DocCode = ? AND DocType = ?",
        {idNum, firstDoctor, firstRole});
    EXPECT_EQ(testing_support::storedRowChanges(firstPaid, firstNow), "");
    const data::RecordSet second = db().open(
        "SELECT ORNumber, DocCode, Amount, APV FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? "
        "AND DocCode = ? AND DocType = ?",
        {idNum, secondDoctor, secondRole});
    ASSERT_EQ(second.recordCount(), 1) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(QStringList({second.text("ORNumber"), second.text("DocCode"),
                           ui::Money::fromVariant(second.value("Amount")).toString(),
                           second.text("APV")}),
              QStringList({receipt.number, secondDoctor, secondFee.toString(), "APV-12"}));
    EXPECT_EQ(storedUnder(bare), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, PaymentFaultsWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
