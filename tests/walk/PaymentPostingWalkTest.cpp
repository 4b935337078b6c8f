// The insurer's payments posted on the demo hospital as the office's supervisor posts them: the
// Posted tab's Payment Entry, where a receipt with nothing left says so; then a receipt with
// money left picked from the receipt list ("..."), the split typed, saved with the supervisor's
// sign-in; the payment list shows the payment and the new balance, and the receipt's payment
// report printed shows it. Then one receipt posted across three claims in Batch Payment Entry.
// The payments are read back from the stored rows and the printed pages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "PaymentWalkFixture.h"
#include "PdfPrinters.h"
#include "Screenshot.h"
#include "data/DoctorMoney.h"
#include "data/RecordSet.h"
#include "doctors/frmDoctorListPatient.h"
#include "outside/PaymentFigures.h"
#include "server/DemoData.h"
#include "state/Hospital.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace {

using testing_support::PdfPrinters;
using walk::Backend;
using walk::child;
using walk::shownAmount;

// The default demo: the receipts the README names are of it.
class PaymentPostingWalk : public walk::DefaultDemoPaymentWalk {
  protected:
    // The claims a receipt of the data's day pays, as the cashier's line of the receipt notes
    // them ("PhilHealth payment: 1000010 1,234.00; 2000011B 567.00").
    QList<QPair<QString, ui::Money>> notedClaims(const QString& receipt) {
        const QString note = value(
                                 "SELECT Description FROM Billing.tbBillOPDailyOut WHERE "
                                 "RefNum = ? AND Description IS NOT NULL",
                                 {receipt})
                                 .toString();
        QList<QPair<QString, ui::Money>> claims;
        const QString listed = note.section(QLatin1Char(':'), 1).trimmed();
        for (const QString& part : listed.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
            const QStringList words = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() == 2) {
                claims.append({words[0], *ui::Money::parse(QString(words[1]).remove(','))});
            }
        }
        return claims;
    }

    // "..." in Payment Entry, the receipt's row clicked in the list, "Select Item". The list of
    // the data's day shows every receipt the demo gave money left, each with its amount: the
    // list opens on the day it is opened, and on a later one (the walk went on past midnight)
    // the clerk types the data's day as the period's start.
    void pickFromReceiptList(QDialog& payment, const QString& receipt) {
        const std::vector<server::DemoOpenReceipt> open = demo_->summary().openReceipts;
        const QDate dataDay = demo_->day();
        dialogs.expect("frmSearchOR", [receipt, open, dataDay](QDialog& list) {
            auto* start = child<ui::DateBox>(list, "dpStart");
            if (start->date() > dataDay) {
                testing_support::typeDate(*start, dataDay);
                EXPECT_EQ(start->date(), dataDay);
            }
            auto& grid = *child<ui::FlexGrid>(list, "grdOR");
            int row = -1;
            QMap<QString, QString> listed;
            for (int r = 1; r < grid.Rows(); ++r) {
                listed.insert(grid.TextMatrix(r, 1), grid.TextMatrix(r, 3));
                if (grid.TextMatrix(r, 1) == receipt) {
                    row = r;
                }
            }
            EXPECT_GE(open.size(), 7u);
            for (const server::DemoOpenReceipt& r : open) {
                EXPECT_EQ(listed.value(r.number), shownAmount(ui::Money::fromRaw(r.amount * 100)))
                    << "today's receipts do not list " << r.number.toStdString();
            }
            EXPECT_GT(row, 0) << "today's receipts do not list " << receipt.toStdString();
            if (row > 0) {
                QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {},
                                  cellCentre(grid, row, 1));
                QTest::mouseClick(child<QLabel>(list, "lblSelect"), Qt::LeftButton);
            }
            return list.result();
        });
        QTest::mouseClick(child<QPushButton>(payment, "cmdSearch"), Qt::LeftButton);
    }

    // Print in Batch Payment Entry: the receipt's payment report, read back.
    QString printReceiptReport(QDialog& batch, PdfPrinters& printers) {
        const int before = static_cast<int>(printers.files.size());
        dialogs.setPrinterSetupResult(true);
        dialogs.expect("frmView", [](QDialog& v) {
            QTest::mouseClick(child<QToolButton>(v, "cmdViewerPrint"), Qt::LeftButton);
            v.reject();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(batch, "cmdPrint"), Qt::LeftButton);
        EXPECT_GT(printers.files.size(), before) << "the receipt's report was not printed";
        return printers.files.size() > before ? pdfPages(printers.files.last()).join("\n")
                                              : QString();
    }

    // The stored payments of the admission under the receipt (any form of its number).
    data::RecordSet storedPayments(const QString& idNum, const QString& receipt) {
        return db().open(
            "SELECT ORNumber, Amount, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt FROM "
            "Davrelon.tbMedPayment WHERE IDNum = ? AND ORNumber IN (?, ?)",
            {idNum, receipt, receipt.mid(2)});
    }
};

TEST_P(PaymentPostingWalk, AUsedUpReceiptThenAPickedReceiptSplitAndSavedThenABatch) {
    PdfPrinters printers(out_.path());
    // The demo's receipt of the data's day that pays a case-rate claim whole.
    const QString receipt = QStringLiteral("OR5900031");
    const QList<QPair<QString, ui::Money>> whole = notedClaims(receipt);
    ASSERT_EQ(whole.size(), 1) << "the demo has no receipt " << receipt.toStdString();
    const QString idNum = whole[0].first;
    const ui::Money paid = whole[0].second;
    const data::RecordSet actual = db().open(
        "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual WHERE IDNum = ?",
        {idNum});
    const char* const shareBoxes[] = {"txtRoomBoard", "txtDrugs", "txtOthers", "txtORAmt"};
    ui::Money shares[4];
    ui::Money total;
    for (int c = 0; c < 4; ++c) {
        shares[c] = ui::Money::fromVariant(actual.at(0, c));
        total += shares[c];
    }
    // The insurer withheld the rest as tax.
    const ui::Money tax = total - paid;
    logIn(walk::kSupervisor, walk::kSupervisorPassword);

    // The day the payment is dated: the payment window's, as it shows it.
    QDate paidOn;
    // A receipt already used up by the insurer's earlier payments.
    const QString usedUp =
        value("SELECT MIN(RefNum) FROM Billing.tbCashORMaster WHERE RefNum < 'OR59'").toString();
    ASSERT_FALSE(usedUp.isEmpty());
    openPaymentList(idNum, [&](QDialog& list) {
        EXPECT_EQ(child<QTreeWidget>(list, "lvPayment")->topLevelItemCount(), 0);
        EXPECT_EQ(child<QLabel>(list, "lblDetails(2)")->text().trimmed(), shownAmount(total));
        // First the receipt with nothing left, typed: it says so, and why the boxes are closed.
        dialogs.expect("frmPayment", [&](QDialog& d) {
            QLineEdit* number = child<QLineEdit>(d, "txtPayment");
            number->setFocus();
            QTest::keyClicks(number, usedUp);
            QTest::keyClick(number, Qt::Key_Return);
            EXPECT_TRUE(messages.texts().join(" / ").contains("Nothing is left of OR # " + usedUp))
                << messages.texts().join(" / ").toStdString();
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), "0.00");
            QLineEdit* room = child<QLineEdit>(d, "txtRoomBoard");
            EXPECT_TRUE(room->isReadOnly());
            EXPECT_TRUE(room->toolTip().startsWith("Nothing is left"))
                << room->toolTip().toStdString();
            EXPECT_FALSE(child<QPushButton>(d, "cmdSave")->isEnabled());
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNew"), Qt::LeftButton);
        // Then the receipt with money left, picked from the receipt list.
        dialogs.expect("frmPayment", [&](QDialog& d) {
            pickFromReceiptList(d, receipt);
            EXPECT_EQ(child<QLineEdit>(d, "txtPayment")->text(), receipt);
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), shownAmount(paid))
                << messages.texts().join(" / ").toStdString();
            for (int c = 0; c < 4; ++c) {
                QLineEdit* box = child<QLineEdit>(d, shareBoxes[c]);
                EXPECT_FALSE(box->isReadOnly()) << shareBoxes[c];
                typeAmount(box, shares[c]);
                EXPECT_EQ(outside::boxAmount(box->text()), shares[c]) << shareBoxes[c];
            }
            typeAmount(child<QLineEdit>(d, "txtTax"), tax);
            EXPECT_EQ(child<QLineEdit>(d, "txtEntry")->text(), shownAmount(paid));
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), "0.00");
            paidOn = child<ui::DateBox>(d, "dtPayment")->date();
            signInIfAsked();
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNew"), Qt::LeftButton);
        auto* payments = child<QTreeWidget>(list, "lvPayment");
        ASSERT_EQ(payments->topLevelItemCount(), 1) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(payments->topLevelItem(0)->text(0), receipt);
        EXPECT_EQ(payments->topLevelItem(0)->text(2), shownAmount(paid));
        // Paid in full, the tax withheld counted: nothing left of the claim.
        EXPECT_EQ(child<QLabel>(list, "lblDetails(2)")->text().trimmed(), "0.00");
        EXPECT_TRUE(child<QRadioButton>(list, "optFull")->isChecked());
    });
    data::RecordSet stored = storedPayments(idNum, receipt);
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(ui::Money::fromVariant(stored.value("Amount")), paid);
    EXPECT_EQ(ui::Money::fromVariant(stored.value("Tax")), tax);
    EXPECT_EQ(ui::Money::fromVariant(stored.value("RoomBoardAmt")), shares[0]);
    EXPECT_EQ(ui::Money::fromVariant(stored.value("DrugAmt")), shares[1]);

    // The receipt's payment report of the payment's day, printed from Batch Payment Entry, shows
    // the payment.
    inBatchEntry(
        receipt,
        [&](QDialog& d) {
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), "0.00");
            const QString page = printReceiptReport(d, printers);
            EXPECT_TRUE(page.contains(idNum)) << page.toStdString();
            EXPECT_TRUE(page.contains(QLocale(QLocale::English).toString(paid.toDouble(), 'f', 2)))
                << page.toStdString();
        },
        paidOn);

    // One receipt across three claims.
    const QString batchReceipt = QStringLiteral("OR5900040");
    const QList<QPair<QString, ui::Money>> claims = notedClaims(batchReceipt);
    ASSERT_GE(claims.size(), 3) << "the demo's receipt of several claims";
    inBatchEntry(batchReceipt, [&](QDialog& d) {
        ui::Money left;
        for (const auto& claim : claims) {
            left += claim.second;
        }
        EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), shownAmount(left));
        for (int i = 0; i < 3; ++i) {
            QLineEdit* admission = child<QLineEdit>(d, "txtSearch");
            admission->setFocus();
            QTest::keyClicks(admission, claims[i].first);
            QTest::keyClick(admission, Qt::Key_Return);
            EXPECT_FALSE(child<QLabel>(d, "lblPatInfo(0)")->text().trimmed().isEmpty())
                << claims[i].first.toStdString();
            QLineEdit* payment = child<QLineEdit>(d, "txtEntry");
            payment->setFocus();
            QTest::keyClicks(payment, claims[i].second.toString());
            signInIfAsked();
            messages.answer(ui::vbYes);  // "Are you sure?"
            QTest::keyClick(payment, Qt::Key_Return);
            left -= claims[i].second;
            EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), shownAmount(left))
                << messages.texts().join(" / ").toStdString();
        }
        EXPECT_EQ(child<QTableWidget>(d, "flexMSHList")->rowCount(), 3);
        const QString page = printReceiptReport(d, printers);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(page.contains(claims[i].first)) << page.toStdString();
        }
    });
    for (int i = 0; i < 3; ++i) {
        data::RecordSet rows = storedPayments(claims[i].first, batchReceipt);
        ASSERT_EQ(rows.recordCount(), 1) << claims[i].first.toStdString();
        EXPECT_EQ(ui::Money::fromVariant(rows.value("Amount")), claims[i].second);
    }
}

// The demo of the size davrelon-db makes by default, for today: its paid claims hold doctors
// paid in two roles.
class DoctorsPaymentWalk : public walk::DefaultDemoPaymentWalk {};

// A doctor who was a claim's physician and its surgeon, both fees paid under one receipt: the
// payment list's doctors' payment opened for an edit shows each role's own payment.
TEST_P(DoctorsPaymentWalk, ADoctorInTwoRolesShowsEachRolesPaymentWhenEdited) {
    const data::RecordSet paid = db().open(
        "SELECT Z.IDNum, Z.ORNumber, Z.DocCode FROM Davrelon.tbMedDoctorPayment Z JOIN "
        "Davrelon.tbMedPatient C ON C.IDNum = Z.IDNum WHERE C.TransDate IS NOT NULL AND "
        "Z.IDNum NOT LIKE '%B' AND Z.IDNum NOT LIKE '%D' GROUP BY Z.IDNum, Z.ORNumber, "
        "Z.DocCode HAVING COUNT(DISTINCT Z.DocType) > 1 ORDER BY Z.IDNum LIMIT 1");
    ASSERT_EQ(paid.recordCount(), 1) << "the demo has no doctor paid in two roles";
    const QString idNum = paid.text("IDNum");
    const QString receipt = paid.text("ORNumber");
    const QString doctor = paid.text("DocCode");
    QStringList stored;
    const data::RecordSet roles = db().open(
        "SELECT DocType, Amount FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND "
        "ORNumber = ? AND DocCode = ? ORDER BY DocType",
        {idNum, receipt, doctor});
    for (int r = 0; r < roles.recordCount(); ++r) {
        stored << roles.at(r, "DocType").toString().trimmed() + "=" +
                      shownAmount(ui::Money::fromVariant(roles.at(r, "Amount")));
    }
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    QStringList shown;
    openPaymentList(idNum, [&](QDialog& list) {
        auto& payments = *child<QTableWidget>(list, "flxPFPaymentList");
        int row = -1;
        for (int r = 0; r < payments.rowCount(); ++r) {
            if (payments.item(r, 0) != nullptr &&
                payments.item(r, 0)->text().trimmed() == receipt) {
                row = r;
            }
        }
        ASSERT_GE(row, 0) << "the doctors' payments do not list " << receipt.toStdString();
        const QRect cell = payments.visualItemRect(payments.item(row, 0));
        QTest::mouseClick(payments.viewport(), Qt::LeftButton, {}, cell.center());
        if (payments.item(row, 4) != nullptr &&
            !payments.item(row, 4)->text().trimmed().isEmpty()) {
            messages.answer(ui::vbYes);  // adjusted although accounting posted its voucher
        }
        supervisorSignsIn();
        dialogs.expect("frmDoctorListPatient", [&](QDialog& d) {
            testing_support::screenshot(d, "frmDoctorListPatient-two-roles");
            auto& grid = *child<ui::FlexGrid>(d, "gridDoctors");
            for (int r = 1; r < grid.Rows(); ++r) {
                if (grid.TextMatrix(r, 0).trimmed() == doctor) {
                    shown
                        << grid.TextMatrix(r, doctors::frmDoctorListPatient::colDocType).trimmed() +
                               "=" + shownAmount(ui::Money(ui::Val(grid.TextMatrix(r, 3))));
                }
            }
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdEditPF"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    });
    shown.sort();
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(stored.size(), 2);
}

// A second sitting of the doctors' fee payment under a receipt the claim's doctors already used
// (one the accounting has not posted a voucher of), as the supervisor does it from the payment
// list: "&New", the receipt typed and its use confirmed. The grid shows each role's payment under
// the receipt; saved with nothing changed, every payment stays as stored, every column, and the
// list's doctors' fees paid and balance and each role's paid figure are what they were.
TEST_P(DoctorsPaymentWalk, ASecondSittingUnderAReceiptInUseKeepsItsPayments) {
    const data::RecordSet paid = db().open(
        "SELECT Z.IDNum, Z.ORNumber FROM Davrelon.tbMedDoctorPayment Z JOIN "
        "Davrelon.tbMedPatient C ON C.IDNum = Z.IDNum WHERE C.TransDate IS NOT NULL AND "
        "Z.IDNum NOT LIKE '%B' AND Z.IDNum NOT LIKE '%D' AND COALESCE(Z.Voucher, '') = '' AND "
        "COALESCE(Z.DocType, '') <> '' GROUP BY Z.IDNum, Z.ORNumber ORDER BY COUNT(*) DESC, "
        "Z.IDNum LIMIT 1");
    ASSERT_EQ(paid.recordCount(), 1) << "the demo has no doctors' payment without its voucher";
    const QString idNum = paid.text("IDNum");
    const QString receipt = paid.text("ORNumber");
    // The claim's payments in the register, every column; each role's paid figure.
    const auto stored = [&] {
        QStringList rows;
        const data::RecordSet rs = db().open(
            "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? ORDER BY ORNumber, "
            "DocCode, DocType",
            {idNum});
        for (const QVariantList& row : rs.rows()) {
            QStringList cells;
            for (const QVariant& v : row) {
                cells << v.toString();
            }
            rows << cells.join('|');
        }
        for (const data::doctorMoney::Line& l : data::doctorMoney::linesOf(db(), idNum)) {
            rows << l.code + " " + l.role + " paid " + ui::CStr(l.paid);
        }
        return rows;
    };
    QStringList underReceipt;
    const data::RecordSet roles = db().open(
        "SELECT DocType, SUM(Amount) AS Amount FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? "
        "AND ORNumber = ? GROUP BY DocType ORDER BY DocType",
        {idNum, receipt});
    for (int r = 0; r < roles.recordCount(); ++r) {
        underReceipt << roles.at(r, "DocType").toString().trimmed() + "=" +
                            shownAmount(ui::Money::fromVariant(roles.at(r, "Amount")));
    }
    const QStringList before = stored();
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    openPaymentList(idNum, [&](QDialog& list) {
        const auto figures = [&list] {
            return child<QLineEdit>(list, "txtPFDeduct")->text().trimmed() + " / " +
                   child<QLineEdit>(list, "txtPFBalance")->text().trimmed();
        };
        const QString shownBefore = figures();
        if (ui::Money(ui::Val(child<QLineEdit>(list, "txtPFBalance")->text())) == ui::Money()) {
            messages.answer(ui::vbYes);  // "Payment is already fully paid ..."
        }
        dialogs.expect("frmDoctorListPatient", [&](QDialog& d) {
            auto* number = child<QLineEdit>(d, "txtORNumber");
            number->setFocus();
            QTest::keyClicks(number, receipt);
            messages.answer(ui::vbYes);  // "OR # already exists ..."
            QTest::keyClick(number, Qt::Key_Return);
            auto& grid = *child<ui::FlexGrid>(d, "gridDoctors");
            QStringList shown;
            for (int r = 1; r < grid.Rows(); ++r) {
                const ui::Money payment(ui::Val(grid.TextMatrix(r, 3)));
                if (payment != ui::Money()) {
                    shown
                        << grid.TextMatrix(r, doctors::frmDoctorListPatient::colDocType).trimmed() +
                               "=" + shownAmount(payment);
                }
            }
            shown.sort();
            EXPECT_EQ(shown, underReceipt);
            QTest::keyClicks(child<QLineEdit>(d, "txtAPVNumber"), "APV-2");
            signInIfAsked();
            messages.clear();
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(list, "cmdNewPF"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(figures(), shownBefore);
    });
    EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(Backends, DoctorsPaymentWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });
INSTANTIATE_TEST_SUITE_P(Backends, PaymentPostingWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
