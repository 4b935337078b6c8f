// The petty-cash voucher of a refund, offscreen on a database built from the schema: opened by
// the main window's item, the admission found, the voucher saved, loaded back in a fresh window
// and printed by the second viewer from the window's own values.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "AwkwardNamePatient.h"
#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "SecondWorkstation.h"
#include "TestPaths.h"
#include "outside/PettyCashVoucher.h"
#include "printing/engine/Output.h"
#include "printing/engine/Report.h"
#include "printing/frmView2.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// Pins how codes turn into names. Only 1 to 4 have one, and 5, 0, "x" and the empty code all give
// an empty string. The code is compared as text with the spaces around it ignored: " 3 " is still
// OWWA, while "03" is not taken as the number 3 and has no name.
TEST(PettyCashMemberName, ByMembershipCode) {
    const struct {
        const char* code;
        const char* name;
    } pettyCashNames[] = {{"1", "SSS"}, {"2", "GSIS"},  {"3", "OWWA"}, {"4", "INDIGENT"},
                          {"5", ""},    {"", ""},       {"0", ""},     {"03", ""},
                          {"x", ""},    {" 3 ", "OWWA"}};
    for (const auto& c : pettyCashNames) {
        EXPECT_EQ(outside::pettyCashMemberName(c.code), c.name) << c.code;
    }
}

// Both admissions live in the database of the single test, so a test may save vouchers without
// affecting the next. The static helpers drive the window through key and mouse events, which
// means its input masks, focus moves and button handlers run as they would for a user.
class PettyCash : public payments_test::AwkwardNamePatientTest {
  protected:
    void SetUp() override {
        AwkwardNamePatientTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for here before the database is used.
        if (IsSkipped()) {
            return;
        }
        // An OWWA member, with 5.00 refunded.
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET MemberType = ?, TotalRefunded = ? WHERE IDNum = ?",
            {"3", 5, "5005"});
        // The opposite of 5005 in each shown field: a member type without a name, no discharge
        // date and no refund. The window shows them as " () 77", " 02/01/2024-" and "00.00".
        insert("Davrelon.tbMedPatient", {{"IDNum", "6006"},
                                         {"LastName", "CRUZ"},
                                         {"FirstName", "ANA"},
                                         {"AdmDate", at(2024, 2, 1, 8)},
                                         {"MemberType", "5"},
                                         {"MemberNumber", "77"}});
    }
    // Opens the voucher as the main window's "Petty Cash Voucher" does and runs `drive` in it.
    void openVoucher(ScriptedDialogs& dialogs, const std::function<void(QDialog&)>& drive) {
        // The script is queued before the window opens because it runs while the window is up. It
        // has finished by the time openVoucher returns, so the tests' lambdas can capture their
        // locals by reference and the database can be checked right after.
        dialogs.expect("frmPettyCash", [&](QDialog& d) {
            drive(d);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPettyCash");
        ui::Instances::unloadAll();  // a fresh window next time
    }
    static QLineEdit* box(QDialog& d, const char* name) { return child<QLineEdit>(d, name); }
    static QString label(QDialog& d, const char* name) { return child<QLabel>(d, name)->text(); }
    // Return in the search box starts the lookup. Selecting the old text first makes a second
    // search in the same window replace the first number instead of adding to it.
    static void find(QDialog& d, const char* admission) {
        QLineEdit* search = box(d, "txtSearch");
        search->setFocus();
        search->selectAll();
        QTest::keyClicks(search, admission);
        QTest::keyClick(search, Qt::Key_Return);
    }
    // Selecting everything first makes the typed text replace what a loaded voucher left there. In
    // the masked date box only the digits are typed: "03052024" becomes 03/05/2024, as the mask
    // supplies the slashes.
    static void type(QDialog& d, const char* name, const QString& text) {
        QLineEdit* b = box(d, name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
    }
    static void click(QDialog& d, const char* name) {
        QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton);
    }
    // Gives each saved row as one string, the oldest save first, so last() is the newest voucher.
    // A missing payment date becomes an empty cell. SavedDate only sorts and is not in the text,
    // so two saves of the same values compare equal.
    QStringList vouchers() {
        QStringList rows;
        const data::RecordSet rs = db().open(
            "SELECT IDNum, ORNumber, DatePaid, PaymentFor, Entry FROM Davrelon.tbMedPettyCash "
            "ORDER BY SavedDate");
        for (int r = 0; r < rs.recordCount(); ++r) {
            rows << QStringList{rs.at(r, 0).toString(), rs.at(r, 1).toString(),
                                rs.at(r, 2).toDate().toString("MM/dd/yyyy"), rs.at(r, 3).toString(),
                                rs.at(r, 4).toString()}
                        .join("|");
        }
        return rows;
    }
};

// Quotes, a line break, a dash and an Ñ in one text: each must come back unchanged from the table
// and from the reloaded window.
const QString kPettyCashEntry = QStringLiteral("Dr. Refunds \"PHIC\" 5.00\nCr. Cash – Ñ");

TEST_P(PettyCash, FindSaveAndLoadBack) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openVoucher(dialogs, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Petty Cash Voucher");
        EXPECT_EQ(child<QDateEdit>(d, "dtDateNow")->date(), QDate::currentDate());
        EXPECT_FALSE(child<QPushButton>(d, "cmdSearch")->isEnabled());
        find(d, "5005");
        EXPECT_EQ(box(d, "txtName")->text(), "O'BRIEN & <SONS>, NIÑO");
        // Member type 3 goes through the same code-to-name rule as the first test, and the member
        // number follows the brackets.
        EXPECT_EQ(label(d, "lblPatInfo(2)"), " (OWWA) 190-5005");
        EXPECT_EQ(label(d, "lblPatInfo(1)"), " 01/02/2024-01/05/2024");
        // The amount has at least two digits before the point, so 5 reads 05.00.
        EXPECT_EQ(box(d, "txtRefund")->text(), "05.00");
        EXPECT_TRUE(box(d, "txtRefund")->isReadOnly());
        EXPECT_TRUE(box(d, "txtOR")->hasFocus());
        EXPECT_EQ(box(d, "txtDateofPayment")->displayText(), "__/__/____");
        // Return here moves on to the payment's purpose and passes over the date, which is why the
        // date is then filled by giving its box the focus explicitly.
        QTest::keyClicks(box(d, "txtOR"), "OR-9'1");
        QTest::keyClick(box(d, "txtOR"), Qt::Key_Return);
        EXPECT_TRUE(box(d, "txtPaymentFor")->hasFocus());
        type(d, "txtDateofPayment", "03052024");
        type(d, "txtPaymentFor", "Refund of O'Brien's \"excess\" & <more>");
        QTest::keyClick(box(d, "txtPaymentFor"), Qt::Key_Return);
        EXPECT_TRUE(child<QPlainTextEdit>(d, "txtEntry")->hasFocus());
        child<QPlainTextEdit>(d, "txtEntry")->setPlainText(kPettyCashEntry);
        testing_support::screenshot(d, "frmPettyCash");
        click(d, "cmdSave");
        EXPECT_EQ(d.property("Amount").toDouble(), 5.0);
        // Despite its name this property holds the date of payment, not the date in dtDateNow,
        // which is still today's in this test.
        EXPECT_EQ(d.property("DateNow").toString(), "03/05/2024");
        EXPECT_EQ(d.property("ORandDate").toString(), "OR-9'1");
    });
    EXPECT_EQ(vouchers(), QStringList{"5005|OR-9'1|03/05/2024|Refund of O'Brien's \"excess\" & "
                                      "<more>|" +
                                      kPettyCashEntry});
    // A fresh window loads the saved voucher; another admission without one keeps the fields,
    // a refund of nothing shows 00.00 and a type without a name empty brackets.
    openVoucher(dialogs, [&](QDialog& d) {
        find(d, "5005");
        EXPECT_EQ(box(d, "txtOR")->text(), "OR-9'1");
        EXPECT_EQ(box(d, "txtDateofPayment")->displayText(), "03/05/2024");
        EXPECT_EQ(box(d, "txtPaymentFor")->text(), "Refund of O'Brien's \"excess\" & <more>");
        EXPECT_EQ(child<QPlainTextEdit>(d, "txtEntry")->toPlainText(), kPettyCashEntry);
        find(d, "6006");
        EXPECT_EQ(label(d, "lblPatInfo(2)"), " () 77");
        EXPECT_EQ(label(d, "lblPatInfo(1)"), " 02/01/2024-");
        EXPECT_EQ(box(d, "txtRefund")->text(), "00.00");
        EXPECT_EQ(box(d, "txtOR")->text(), "OR-9'1");
        // An emptied payment date is stored as none and shown empty.
        box(d, "txtDateofPayment")->clear();
        // The fields kept from 5005 are now saved under 6006, which is why the new row carries the
        // number OR-9'1.
        click(d, "cmdSave");
        // The window's property keeps the blank mask as text, while the stored row has no date at
        // all and reads back as an empty cell.
        EXPECT_EQ(d.property("DateNow").toString(), "__/__/____");
    });
    openVoucher(dialogs, [&](QDialog& d) {
        find(d, "6006");
        EXPECT_EQ(box(d, "txtDateofPayment")->displayText(), "__/__/____");
        EXPECT_EQ(box(d, "txtOR")->text(), "OR-9'1");
    });
    // One row from the first window and one from the second. Loading 5005 again wrote nothing.
    EXPECT_EQ(vouchers().size(), 2);
    EXPECT_TRUE(vouchers().last().startsWith("6006|OR-9'1||"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_P(PettyCash, AnAdmissionNotFoundLeavesNothingToSave) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openVoucher(dialogs, [&](QDialog& d) {
        // Nothing has been looked up yet, so the save has no admission to write to and must stop
        // at the message.
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text, "Please select an admission first.");
        // Fills the window first, so that the emptied fields below show the failed search clearing
        // them.
        find(d, "5005");
        // An unknown number opens the patient list with it; leaving the list empties the voucher.
        dialogs.expect("frmListPatients", [](QDialog& list) {
            QTest::keyClick(&list, Qt::Key_Escape);
            return int(QDialog::Rejected);
        });
        find(d, "NOSUCH");
        // Proves that the patient list really opened and used up its script.
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(d.property("IdNum").toString(), "");
        EXPECT_EQ(box(d, "txtName")->text(), "");
        EXPECT_EQ(box(d, "txtRefund")->text(), "");
        click(d, "cmdSavePrint");
        // One message from each refused save. The unknown number itself added none, as the list
        // was its answer.
        EXPECT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.last().text, "Please select an admission first.");
    });
    EXPECT_TRUE(vouchers().isEmpty());
}

// Each press of "Save &Print" saves once more and prints the voucher from the window's values.
TEST_P(PettyCash, SavePrintSavesEachTimeAndPrintsTheWindowsValues) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    QTemporaryDir out;
    QStringList pdfs;
    QList<QVariantMap> printed;
    // Plays the user at the viewer: it notes the report's parameters by name, exports the report
    // and closes. The file name is built from the list's size before the append, giving
    // voucher0.pdf and then voucher1.pdf.
    const auto viewer = [&](QDialog& v) {
        engine::Report* report = static_cast<printing::frmView2&>(v).report();
        EXPECT_NE(report, nullptr);
        // A failed EXPECT does not stop the lambda, and ASSERT cannot be used where a value is
        // returned, so the null case needs its own check.
        if (report != nullptr) {
            QVariantMap values;
            for (engine::ParameterField& f : report->ParameterFields()) {
                values[f.ParameterFieldName()] = f.CurrentValue();
            }
            printed << values;
            pdfs << out.filePath(QString("voucher%1.pdf").arg(pdfs.size()));
            engine::exportPdf(*report, pdfs.last());
        }
        return int(QDialog::Rejected);
    };
    openVoucher(dialogs, [&](QDialog& d) {
        // A fixed date keeps the printed page the same on every day the test runs, which the
        // comparison with the golden page needs.
        child<QDateEdit>(d, "dtDateNow")->setDate(QDate(2024, 3, 20));
        find(d, "5005");
        type(d, "txtOR", "OR-5501");
        type(d, "txtDateofPayment", "03202024");
        type(d, "txtPaymentFor", "Refund of PhilHealth excess payment, Adm. No. 5005");
        child<QPlainTextEdit>(d, "txtEntry")->setPlainText("Petty cash - claims");
        // Queued just before the click, since the viewer opens while the click is being handled.
        // Each script answers one viewer, so the second press needs its own.
        dialogs.expect("frmView2", viewer);
        click(d, "cmdSavePrint");
        dialogs.expect("frmView2", viewer);
        click(d, "cmdSavePrint");
    });
    EXPECT_FALSE(dialogs.pending());
    // Stops here if a print is missing, because the code below takes the first PDF from the list.
    ASSERT_EQ(printed.size(), 2);
    const QVariantMap expected{{"PATIENT", "O'BRIEN & <SONS>, NIÑO"},
                               {"PAYFOR", "Refund of PhilHealth excess payment, Adm. No. 5005"},
                               {"DATENOW", "03/20/2024"},
                               {"AMOUNT", 5.0},
                               {"ENTRY", "Petty cash - claims"},
                               {"OR_DATE", "OR-5501"},
                               {"DATEPRINT", "03/20/2024"}};
    for (const QVariantMap& values : printed) {
        // Only the expected names are looked up. A parameter the report lacks gives an invalid
        // QVariant, and the failure names it.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            EXPECT_EQ(values.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // Each press adds a row of its own instead of replacing the earlier one.
    EXPECT_EQ(vouchers().size(), 2);
    EXPECT_EQ(vouchers().first(), vouchers().last());
    EXPECT_EQ(messages.count(), 0);
    // The printed page, as text, against its golden page.
    QProcess text;
    // The tool must be on the path. If it cannot start, the wait returns false and the assertion
    // ends the test.
    text.start("pdftotext", {"-layout", pdfs.first(), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    const QString golden = QString::fromLatin1(testing_support::sourceDir()) +
                           "/tests/payments/golden/PettyCashVoucher.txt";
    // In this mode the page is written first and then compared with itself, so the new golden file
    // has to be read by a person.
    if (qEnvironmentVariableIsSet("DAVRELON_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(golden).path());
        // This inner file closes at the end of the block, which flushes it before the outer one
        // opens the same path for reading.
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page.toUtf8());
        if (qEnvironmentVariableIsSet("DAVRELON_KEEP_PDF")) {
            QFile::copy(pdfs.first(),
                        qEnvironmentVariable("DAVRELON_KEEP_PDF") + "/PettyCashVoucher.pdf");
        }
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly))
        << "DAVRELON_UPDATE_GOLDEN=1 writes " << golden.toStdString();
    EXPECT_EQ(page, QString::fromUtf8(f.readAll()));
}

// A payment date typed that is no date, and another workstation's voucher saved while this one
// is open: each is said plainly, nothing is written, the entries stay.
TEST_P(PettyCash, AnImpossibleDateOrAVoucherSavedMeanwhileElsewhereIsRefused) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    testing_support::SecondWorkstation other(db().location(), "E200");
    openVoucher(dialogs, [&](QDialog& d) {
        find(d, "5005");
        type(d, "txtOR", "OR-77");
        // The mask accepts these digits, so 30 February is only caught when saving.
        type(d, "txtDateofPayment", "02302024");
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text,
                  "The date of payment is not a date from 01/01/1900 to "
                  "the end of next year: 02/30/2024.");
        type(d, "txtDateofPayment", "03052024");
        // The other workstation reads the version just before its save, so that save goes through.
        // This window looked the admission up earlier, when it had no voucher, and its own save
        // now rests on an outdated state.
        other.run([&] {
            outside::savePettyCash(other.db(), {"5005", "OR-OTHER", "03/01/2024", "Refund", ""},
                                   outside::pettyCashVersion(other.db(), "5005"), "E200");
        });
        // The date is valid by now, which leaves the other voucher as the only reason to refuse.
        click(d, "cmdSave");
        EXPECT_EQ(box(d, "txtOR")->text(), "OR-77");
    });
    ASSERT_EQ(messages.count(), 2);
    // Only the beginning is compared, as the time of the other save follows it.
    EXPECT_TRUE(messages.last().text.startsWith(
        "This admission's petty cash voucher was changed by E200 at "))
        << messages.last().text.toStdString();
    EXPECT_EQ(vouchers(), QStringList{"5005|OR-OTHER|03/01/2024|Refund|"});
}

// The TEST_P bodies run only once their suite is instantiated, here for the database backends.
INSTANTIATE_BACKENDS(PettyCash);

}  // namespace
