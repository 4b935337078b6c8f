// Doctor Payment Entry opened from each of its openers in turn, the window never unloaded between
// openings, on both engines under the payments register: the payment list's doctors' "New"
// (closed with Esc) and "Edit" of claim 2002's payment (APV-A, voucher V-A, under OR100), then
// "View Doctor" of Batch Payment Entry and of Payment Entry on claim 1001 under OR5900040. Each
// "View Doctor" shows only what its own caller gave (the receipt, its date, the APV Number:
// none from Batch), in "Add Payment", the grid as stored, and its save stores the payment with
// that date and APV Number, every column of it; last, after the list's "New" again, Payment Entry
// without a receipt, the receipt typed by hand in Doctor Payment Entry.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "DoctorPaymentFixture.h"
#include "StoredRows.h"
#include "data/RecordSet.h"
#include "state/RightFlags.h"

using testing_support::child;

namespace {

class DoctorPaymentOpenersTest : public testing_support::DoctorPaymentEngineTest {
  protected:
    void SetUp() override {
        DoctorPaymentEngineTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::rightFlags().blnRightNewPFPayment = true;
        state::rightFlags().blnRightEditPayment = true;
        payToRegister(true);
        // Payment Entry shows "View Doctor" for a payment dated before the fees' cut-off; the
        // claim's payments already in the register keep the later ones there.
        insert("Davrelon.tbMedHospital", {{"PFPaymentCutOffDate", QDate::currentDate()}});
        doctor("D3", "Lim", "Carl");
        slot("A", "D3", 600);
        receipt("OR5900040", 5000);
        // Claim 1001: its surgeon paid 300 under OR5900040; another claim's 1,000 under it gives
        // Batch Payment Entry the receipt's date.
        insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                               {"ORNumber", "OR5900040"},
                                               {"Amount", 300},
                                               {"DocCode", "D2"},
                                               {"DocType", "S"},
                                               {"APV", "APV-0"},
                                               {"DatePaid", batchDay_}});
        insert("Davrelon.tbMedPayment", {{"IDNum", "3003"},
                                         {"ORNumber", "OR5900040"},
                                         {"PaymentOrder", "1"},
                                         {"Amount", 1000},
                                         {"DatePaid", batchDay_}});
        // Claim 2002: its physician paid 900 under OR100, APV-A, the voucher V-A posted.
        insert("Davrelon.tbMedPatient", {{"IDNum", "2002"}, {"Age", 40}, {"LastName", "REYES"}});
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "2002"}, {"DocType", "P"}, {"DocCode", "D1"}, {"DavrelonPF", 1000}});
        insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "2002"},
                                               {"ORNumber", "OR100"},
                                               {"Amount", 900},
                                               {"DocCode", "D1"},
                                               {"DocType", "P"},
                                               {"APV", "APV-A"},
                                               {"Voucher", "V-A"},
                                               {"DatePaid", listDay_}});
    }
    // Claim 2002's payment list: its doctors' "New", or "Edit" of its payment; the doctors'
    // window, as it opens, is left with Esc.
    void fromPaymentList(bool edit) {
        dialogs.expect("frmPaymentListNew", [&, edit](QDialog& list) {
            dialogs.expect("frmDoctorListPatient", [edit](QDialog& d) {
                EXPECT_EQ(button(d, "cmdAddPayment").text(), edit ? "Edit Payment" : "Add Payment");
                EXPECT_EQ(box(d, "txtAPVNumber").text(), edit ? "APV-A" : "");
                EXPECT_EQ(child<QLabel>(d, "lblVoucherNum")->text(), edit ? "V-A" : "");
                QTest::keyClick(&d, Qt::Key_Escape);
                EXPECT_FALSE(d.isVisible());
                return int(QDialog::Rejected);
            });
            if (edit) {
                auto* payments = child<QTableWidget>(list, "flxPFPaymentList");
                EXPECT_EQ(payments->rowCount(), 1);
                QTest::mouseClick(payments->viewport(), Qt::LeftButton, {},
                                  payments->visualItemRect(payments->item(0, 0)).center());
                messages.answer(ui::vbYes);  // the voucher is posted: adjust all the same
                QTest::mouseClick(&button(list, "cmdEditPF"), Qt::LeftButton);
            } else {
                QTest::mouseClick(&button(list, "cmdNewPF"), Qt::LeftButton);
            }
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentListNew", {{"IdNum", "2002"}});
        EXPECT_FALSE(dialogs.pending());
    }
    // "View Doctor" as its caller opens it: the caller's receipt (OR5900040, or none), date and
    // APV Number (`apv`), nothing of an earlier opening; "Add Payment" then pays the rows of
    // `payments` (when given: with the receipt typed by hand when none came, its use by the
    // claim's doctors agreed to, and the APV Number typed when none came) and saves.
    void viewDoctor(const QDate& day, const QString& apv, const QString& grid,
                    const QStringList& payments, const QString& apvTyped = {},
                    bool receiptHanded = true) {
        dialogs.expect("frmDoctorListPatient", [=, this](QDialog& d) {
            EXPECT_EQ(box(d, "txtORNumber").text(), receiptHanded ? "OR5900040" : "");
            EXPECT_EQ(box(d, "txtORAmount").text(), receiptHanded ? "4000.00" : "");
            EXPECT_EQ(child<QDateEdit>(d, "dtdate")->date(), day);
            EXPECT_EQ(box(d, "txtAPVNumber").text(), apv);
            EXPECT_EQ(child<QLabel>(d, "lblVoucherNum")->text(), "000000");
            EXPECT_EQ(child<QLabel>(d, "lblPostedDate")->text(), "00/00/0000");
            EXPECT_EQ(button(d, "cmdAddPayment").text(), "Add Payment");
            EXPECT_TRUE(button(d, "cmdAddPayment").isEnabled());
            EXPECT_FALSE(button(d, "cmdSave").isEnabled());
            EXPECT_EQ(gridPayments(d), receiptHanded ? grid : "P=0, S=0, A=0");
            if (payments.isEmpty()) {
                return int(QDialog::Rejected);
            }
            QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
            if (!receiptHanded) {
                messages.answer(ui::vbYes);  // the claim's doctors already use the receipt
                typeReceipt(d, "5900040");
                EXPECT_EQ(gridPayments(d), grid);
            }
            typePayments(d, payments);
            if (!apvTyped.isEmpty()) {
                QTest::keyClicks(&box(d, "txtAPVNumber"), apvTyped);
            }
            messages.clear();
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
            return int(QDialog::Rejected);
        });
    }
    // Batch Payment Entry under OR5900040, claim 1001 chosen, "View Doctor" (`doctors` queues
    // what is done there).
    void fromBatch(const std::function<void()>& doctors) {
        dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
            messages.answer(ui::vbYes);  // the receipt and the date are right
            typeAndEnter(d, "txtPayment", "5900040");
            typeAndEnter(d, "txtSearch", "1001");
            doctors();
            QTest::mouseClick(child<QPushButton>(d, "cmdDoc"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentBatchEntry");
        EXPECT_FALSE(dialogs.pending());
    }
    // Payment Entry of a new payment of claim 1001 on its day, under OR5900040 (or no receipt
    // yet) with the APV Number.
    void fromPaymentEntry(const std::function<void()>& doctors, const QString& apv,
                          bool receipt = true) {
        dialogs.expect("frmPayment", [&](QDialog& d) {
            if (receipt) {
                typeAndEnter(d, "txtPayment", "OR5900040");
            }
            QTest::keyClicks(child<QLineEdit>(d, "txtAPVNum"), apv);
            doctors();
            QTest::mouseClick(child<QPushButton>(d, "cmdDoctorsPayment"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        openNewPayment("1001", entryDay_);
        EXPECT_FALSE(dialogs.pending());
    }
    // Every column of claim 1001's rows of the register (named in lower case, as either engine
    // names them), one row a line, the posting time left out.
    QStringList registerRows() {
        QStringList rows;
        for (const QStringList& row : testing_support::storedRows(
                 db(), "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE IDNum = '1001'", {},
                 {"DatePosted"})) {
            QStringList cells;
            for (const QString& cell : row) {
                const qsizetype is = cell.indexOf('=');
                cells << cell.left(is).toLower() + cell.mid(is);
            }
            rows << cells.join(", ");
        }
        return rows;
    }
    // The days claim 1001's payments were posted on by this workstation's user.
    QStringList postedDays() {
        QStringList days;
        const data::RecordSet rs = db().open(
            "SELECT DatePosted FROM Davrelon.tbMedDoctorPayment WHERE IDNum = '1001' AND "
            "UserID = 'E100'");
        for (int r = 0; r < rs.recordCount(); ++r) {
            days << rs.at(r, 0).toDateTime().date().toString(Qt::ISODate);
        }
        return days;
    }

    const QDate batchDay_ = QDate::currentDate().addDays(-3);
    const QDate entryDay_ = QDate::currentDate().addDays(-5);
    const QDate listDay_ = QDate::currentDate().addDays(-9);
};

TEST_P(DoctorPaymentOpenersTest, EachOpeningShowsAndStoresWhatItsOwnOpenerGave) {
    const QStringList before = registerRows();
    // The payment list's "New", closed with Esc; then Batch's "View Doctor" pays the physician.
    fromPaymentList(false);
    fromBatch([&] { viewDoctor(batchDay_, "", "P=0, S=300, A=0", {"1120"}, "APV-B1"); });
    const QStringList afterBatch = registerRows();
    // The payment list's "Edit" of claim 2002's payment; then Payment Entry's "View Doctor" pays
    // the anaesthesiologist.
    fromPaymentList(true);
    fromPaymentEntry(
        [&] {
            viewDoctor(entryDay_, "APV-B2", "P=1120, S=300, A=0", {"", "", "600"});
        },
        "APV-B2");
    const QStringList afterEntry = registerRows();
    // Payment Entry's APV Number does not reach a later Batch's "View Doctor".
    fromBatch([&] { viewDoctor(batchDay_, "", "P=1120, S=300, A=600", {}); });
    EXPECT_EQ(registerRows(), afterEntry);
    // After the list's "New" again, Payment Entry without a receipt: the receipt typed by hand
    // in Doctor Payment Entry, the surgeon's payment changed, stored under Payment Entry's date.
    fromPaymentList(false);
    fromPaymentEntry(
        [&] {
            viewDoctor(entryDay_, "APV-B3", "P=1120, S=300, A=600", {"", "350"}, {}, false);
        },
        "APV-B3", false);

    // The surgeon's payment as it was; the physician's under Batch's date with the APV Number
    // typed there, the anaesthesiologist's under Payment Entry's date and APV Number.
    const QString surgeon =
        "idnum=1001, ornumber=OR5900040, amount=300.0000, doccode=D2, userid=NULL, apv=APV-0, "
        "voucher=NULL, datepaid=%1, taxrate=NULL, wtax=NULL, net=NULL, vat=NULL, taxablepf=NULL, "
        "davrelonpf=NULL, withdeduction=NULL, doctype=S";
    const QString physician =
        "idnum=1001, ornumber=OR5900040, amount=1120.0000, doccode=D1, userid=E100, apv=APV-B1, "
        "voucher=NULL, datepaid=%1, taxrate=10.0000, wtax=100.0000, net=1020.0000, "
        "vat=120.0000, taxablepf=1000.0000, davrelonpf=1200.0000, withdeduction=0.0000, "
        "doctype=P";
    const QString anaesthesiologist =
        "idnum=1001, ornumber=OR5900040, amount=600.0000, doccode=D3, userid=E100, apv=APV-B2, "
        "voucher=NULL, datepaid=%1, taxrate=0.0000, wtax=0.0000, net=600.0000, vat=0.0000, "
        "taxablepf=600.0000, davrelonpf=600.0000, withdeduction=0.0000, doctype=A";
    const QString batch = batchDay_.toString(Qt::ISODate);
    const QString entry = entryDay_.toString(Qt::ISODate);
    EXPECT_EQ(before, QStringList({surgeon.arg(batch)}));
    EXPECT_EQ(afterBatch, QStringList({physician.arg(batch), surgeon.arg(batch)}));
    EXPECT_EQ(afterEntry, QStringList({physician.arg(batch), surgeon.arg(batch),
                                       anaesthesiologist.arg(entry)}));
    EXPECT_EQ(registerRows(),
              QStringList({physician.arg(batch),
                           "idnum=1001, ornumber=OR5900040, amount=350.0000, doccode=D2, "
                           "userid=E100, apv=APV-B3, voucher=NULL, datepaid=" +
                               entry +
                               ", taxrate=5.0000, wtax=17.5000, net=332.5000, vat=0.0000, "
                               "taxablepf=350.0000, davrelonpf=800.0000, withdeduction=0.0000, "
                               "doctype=S",
                           anaesthesiologist.arg(entry)}));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(postedDays(), QStringList({today, today, today}));
    // Claim 2002's payment stays as it was.
    EXPECT_EQ(testing_support::firstColumn(
                  db(),
                  "SELECT ORNumber || ' ' || CAST(Amount AS INTEGER) || ' ' || APV || ' ' "
                  "|| Voucher FROM Davrelon.tbMedDoctorPayment WHERE IDNum = '2002'"),
              QStringList({"OR100 900 APV-A V-A"}));
}

INSTANTIATE_BACKENDS(DoctorPaymentOpenersTest);

}  // namespace
