// "View Doctor" pays a doctor, then the caller's own payment is typed and saved in the same
// window, on both engines: Payment Entry and Batch Payment Entry take their claim again when
// Doctor Payment Entry closes, so that their next save goes through (Other charges left with
// Enter or with Tab alike), while a change another workstation saved to the claim meanwhile
// still refuses it, nothing overwritten and nothing typed lost. Batch's "View Doctor" before a
// receipt and an admission are chosen is refused in plain words and opens nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "DoctorPaymentFixture.h"
#include "SecondWorkstation.h"
#include "data/Changes.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "outside/PaymentPosting.h"
#include "ui/values/Conversions.h"

using testing_support::child;

namespace {

enum class Caller { PaymentEntry, Batch };
// When another workstation saves a change of the claim: not at all, after the caller loaded the
// claim and before "View Doctor" (Doctor Payment Entry then reads the claim as changed), or after
// "View Doctor" closed.
enum class Elsewhere { Nowhere, BeforeViewDoctor, AfterViewDoctor };

const QStringList kPaymentTables = {"Davrelon.tbMedPayment", "Davrelon.tbMedDoctors",
                                    "Davrelon.tbMedDoctorPayment", "Davrelon.tbMedPatient",
                                    "Davrelon.tbMedLogs"};

class DoctorPaymentCallerSaveTest : public testing_support::DoctorPaymentEngineTest {
  protected:
    void SetUp() override {
        DoctorPaymentEngineTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        receipt("OR5900050", 100000);
        // Another claim's payment under the receipt: Batch Payment Entry takes its date.
        insert("Davrelon.tbMedPayment", {{"IDNum", "2002"},
                                         {"ORNumber", "OR5900050"},
                                         {"PaymentOrder", "1"},
                                         {"Amount", 1000},
                                         {"DatePaid", paidOn_}});
    }
    // A claim of the case's own, its physician D1 (fee 1,200) not paid.
    void claim(const QString& id) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id}, {"Age", 40}, {"LastName", "SANTOS"}});
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", id}, {"DocType", "P"}, {"DocCode", "D1"}, {"DavrelonPF", 1200}});
    }
    // Doctor Payment Entry as "View Doctor" opens it: the physician's 1,120.00 saved.
    void payPhysician() {
        dialogs.expect("frmDoctorListPatient", [&](QDialog& d) {
            QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
            testing_support::typeInto(box(d, "txtDocAmount"), "1120");
            if (box(d, "txtAPVNumber").text().isEmpty()) {
                QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-9");
            }
            messages.clear();
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
            return int(QDialog::Rejected);
        });
    }
    // Another workstation saves a change of the claim (its under-paid tag).
    void changedElsewhere(const QString& id) {
        testing_support::SecondWorkstation other(db().location(), "CLERK-B");
        other.run([&] {
            // Another workstation's program: its announcements do not reach this one.
            const QSignalBlocker elsewhere(&data::Changes::instance());
            const data::rowVersions::Opened opened{
                id,
                data::rowVersions::read(other.db(), data::rowVersions::Table::Claim, id).number};
            outside::markUnderpaid(other.db(), id, true, "CLERK-B", opened);
        });
    }
    // The claim's hospital payments and its physician's payment, as stored.
    QStringList paid(const QString& id) {
        QStringList rows;
        const data::RecordSet hospital = db().open(
            "SELECT ORNumber, Amount, OthersAmt, APVNum, DatePaid FROM "
            "Davrelon.tbMedPayment WHERE IDNum = ?",
            {id});
        for (int r = 0; r < hospital.recordCount(); ++r) {
            rows << QStringList({"hospital", hospital.at(r, 0).toString(),
                                 ui::CStr(ui::Money::fromVariant(hospital.at(r, 1))),
                                 ui::CStr(ui::Money::fromVariant(hospital.at(r, 2))),
                                 hospital.at(r, 3).toString(),
                                 hospital.at(r, 4).toDate().toString(Qt::ISODate)})
                        .join(" ");
        }
        const data::RecordSet doctor = db().open(
            "SELECT ORNumber, Payment, DatePaid FROM Davrelon.tbMedDoctors WHERE IDNum = ?", {id});
        for (int r = 0; r < doctor.recordCount(); ++r) {
            rows << QStringList({"physician", doctor.at(r, 0).toString(),
                                 ui::CStr(ui::Money::fromVariant(doctor.at(r, 1))),
                                 doctor.at(r, 2).toDate().toString(Qt::ISODate)})
                        .join(" ");
        }
        return rows;
    }
    // Back in the caller after "View Doctor": Other charges typed and left with the key, then
    // Save; saved, or refused when another workstation changed the claim meanwhile.
    void ownPaymentSaved(QDialog& d, Caller caller, const QString& id, Qt::Key end,
                         Elsewhere changed) {
        const bool elsewhere = changed != Elsewhere::Nowhere;
        if (changed == Elsewhere::AfterViewDoctor) {
            changedElsewhere(id);
        }
        auto* others = child<QLineEdit>(d, "txtOthers");
        others->setFocus();
        QTest::keyClicks(others, "100");
        QTest::keyClick(others, end);
        EXPECT_EQ(child<QLineEdit>(d, "txtEntry")->text(), "100.00");
        const QStringList before = testing_support::tableSnapshot(db(), kPaymentTables);
        messages.clear();
        if (caller == Caller::Batch && !elsewhere) {
            messages.answer(ui::vbYes);  // "Are you sure?"
        }
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        if (!elsewhere) {
            EXPECT_FALSE(messages.last().text.startsWith("This claim was changed"))
                << messages.last().text.toStdString();
            return;
        }
        // (Changed before "View Doctor", the claim was saved last by the doctors' payment.)
        EXPECT_TRUE(messages.last().text.startsWith(changed == Elsewhere::AfterViewDoctor
                                                        ? "This claim was changed by CLERK-B at "
                                                        : "This claim was changed by "))
            << messages.last().text.toStdString();
        EXPECT_EQ(testing_support::tableSnapshot(db(), kPaymentTables), before);
        EXPECT_EQ(others->text(), "100");
        EXPECT_EQ(child<QLineEdit>(d, "txtEntry")->text(), "100.00");
        EXPECT_EQ(child<QLineEdit>(d, "txtAPVNum")->text(), "APV-9");
    }

    const QDate paidOn_ = QDate::currentDate().addDays(-3);
};

// Each caller, the edit of Other charges ended with Enter and with Tab, with and without another
// workstation's change of the claim between "View Doctor" and the save; each case on a claim of
// its own under the receipt OR5900050.
TEST_P(DoctorPaymentCallerSaveTest, TheCallersOwnSaveAfterViewDoctor) {
    const struct {
        const char* id;
        Caller caller;
        Qt::Key end;
        Elsewhere elsewhere;
    } cases[] = {
        {"1101", Caller::PaymentEntry, Qt::Key_Return, Elsewhere::Nowhere},
        {"1102", Caller::PaymentEntry, Qt::Key_Tab, Elsewhere::Nowhere},
        {"1103", Caller::PaymentEntry, Qt::Key_Return, Elsewhere::AfterViewDoctor},
        {"1104", Caller::PaymentEntry, Qt::Key_Tab, Elsewhere::BeforeViewDoctor},
        {"1105", Caller::Batch, Qt::Key_Return, Elsewhere::Nowhere},
        {"1106", Caller::Batch, Qt::Key_Tab, Elsewhere::Nowhere},
        {"1107", Caller::Batch, Qt::Key_Tab, Elsewhere::AfterViewDoctor},
        {"1108", Caller::Batch, Qt::Key_Return, Elsewhere::BeforeViewDoctor},
    };
    const QString day = paidOn_.toString(Qt::ISODate);
    for (const auto& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        SCOPED_TRACE(c.id);
        claim(id);
        if (c.caller == Caller::PaymentEntry) {
            dialogs.expect("frmPayment", [&](QDialog& d) {
                typeAndEnter(d, "txtPayment", "OR5900050");
                QTest::keyClicks(child<QLineEdit>(d, "txtAPVNum"), "APV-9");
                if (c.elsewhere == Elsewhere::BeforeViewDoctor) {
                    changedElsewhere(id);
                }
                payPhysician();
                QTest::mouseClick(child<QPushButton>(d, "cmdDoctorsPayment"), Qt::LeftButton);
                ownPaymentSaved(d, c.caller, id, c.end, c.elsewhere);
                return int(QDialog::Rejected);
            });
            openNewPayment(id, paidOn_);
        } else {
            dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
                messages.answer(ui::vbYes);  // the receipt and the date are right
                typeAndEnter(d, "txtPayment", "OR5900050");
                typeAndEnter(d, "txtSearch", id);
                QTest::keyClicks(child<QLineEdit>(d, "txtAPVNum"), "APV-9");
                if (c.elsewhere == Elsewhere::BeforeViewDoctor) {
                    changedElsewhere(id);
                }
                payPhysician();
                QTest::mouseClick(child<QPushButton>(d, "cmdDoc"), Qt::LeftButton);
                ownPaymentSaved(d, c.caller, id, c.end, c.elsewhere);
                return int(QDialog::Rejected);
            });
            ui::Windows::open("frmPaymentBatchEntry");
        }
        EXPECT_FALSE(dialogs.pending());
        const QString physician = "physician OR5900050 1120 " + day;
        EXPECT_EQ(paid(id),
                  c.elsewhere != Elsewhere::Nowhere
                      ? QStringList({physician})
                      : QStringList({"hospital OR5900050 100 100 APV-9 " + day, physician}));
        messages.dropAnswers();
    }
}

// Batch's "View Doctor" before the receipt is confirmed, and then before an admission is
// chosen: refused in plain words, Doctor Payment Entry not opened, nothing stored.
TEST_P(DoctorPaymentCallerSaveTest, BatchViewDoctorBeforeReceiptAndAdmissionIsRefused) {
    // No payment listed under the receipt: none is chosen in the list.
    db().execute("DELETE FROM Davrelon.tbMedPayment");
    const QStringList before = testing_support::tableSnapshot(db(), kPaymentTables);
    dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        auto* view = child<QPushButton>(d, "cmdDoc");
        QTest::mouseClick(view, Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
                  QStringList({"Please confirm the OR Number first: type it and press Ok."}));
        messages.clear();
        messages.answer(ui::vbYes);  // the receipt and the date are right
        typeAndEnter(d, "txtPayment", "OR5900050");
        messages.clear();
        QTest::mouseClick(view, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({"Please select an admission first."}));
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(dialogs.executed(), QStringList({"frmPaymentBatchEntry"}));
    EXPECT_EQ(testing_support::tableSnapshot(db(), kPaymentTables), before);
}

INSTANTIATE_BACKENDS(DoctorPaymentCallerSaveTest);

}  // namespace
