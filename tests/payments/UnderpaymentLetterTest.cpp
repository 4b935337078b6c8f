// The underpayment letter: the claim's status decided on the figures as shown, the letter
// started from a stored format, saved and printed, offscreen on a database built from the schema.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AwkwardNamePatient.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "SecondWorkstation.h"
#include "data/Procedures.h"
#include "data/RecordSet.h"
#include "outside/UnderpaymentLetter.h"
#include "outside/controls/RichTextEditor.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// Checks the decision by itself, without a database or window: the claim and the paid amount go
// in, and out come the status, the caption, the figure and whether a letter may be printed.
TEST(ClaimPaymentStatus, DecidedOnTheFiguresAsShown) {
    using K = outside::ClaimPaymentStatus;
    // A refund is shown as a positive figure: 5000 against 5400 gives 400.00. Amounts count in
    // cents: 5000.004 is 5000.00 and fully paid, while 5000.005 becomes 5000.01 and leaves 0.01. A
    // fully paid claim allows no letter, except when claim and payment are both zero.
    const struct {
        const char* claim;
        const char* paid;
        K::Kind kind;
        const char* caption;
        // Compared with its blanks. Every figure starts with one, and the zero figure also ends
        // with one.
        const char* figure;
        bool printable;
    } letterStatusCases[] = {
        {"5000", "3000", K::UnderPaid, "Balance", " 2000.00", true},
        {"5000", "5000", K::FullyPaid, "Balance", " 0.00 ", false},
        {"5000", "5400", K::OverPaid, "Refund", " 400.00", true},
        {"0", "0", K::FullyPaid, "Balance", " 0.00 ", true},
        {"5000.004", "5000", K::FullyPaid, "Balance", " 0.00 ", false},
        {"5000.005", "5000", K::UnderPaid, "Balance", " 0.01", true},
        {"100.10", "100.20", K::OverPaid, "Refund", " 0.10", true},
    };
    for (const auto& c : letterStatusCases) {
        // The parsed values are dereferenced unchecked, so each text in the table has to be a
        // valid amount.
        const K s = outside::claimPaymentStatus(*ui::Money::parse(QString(c.claim)),
                                                *ui::Money::parse(QString(c.paid)));
        EXPECT_EQ(s.kind, c.kind) << c.claim << "/" << c.paid;
        EXPECT_EQ(s.caption, c.caption) << c.claim << "/" << c.paid;
        EXPECT_EQ(s.figure, c.figure) << c.claim << "/" << c.paid;
        EXPECT_EQ(s.letterPrintable, c.printable) << c.claim << "/" << c.paid;
    }
}

// Holds a line break, both kinds of quotes, markup characters, a dash and an Ñ, so a step that
// fails to escape or encode the text on its way through the editor and the database changes it
// visibly.
const QString kLetterPlain = QStringLiteral("Dear Sir,\nO'Brien's \"claim\" & <more> – Ñ.");

// Fixture for the letter window. The base class provides the admission 5005 with its awkward name,
// SetUp adds the stored formats, and figures() sets what was claimed and paid. openLetter() then
// builds a new window for each script, so whatever a later opening shows has come from the
// database.
class UnderpaymentLetter : public payments_test::AwkwardNamePatientTest {
  protected:
    void SetUp() override {
        AwkwardNamePatientTest::SetUp();
        // The base class may have skipped the test, and that does not stop this function; without
        // the return the inserts would run anyway.
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedDefaultDocument",
               {{"code", "1"}, {"Description", "Short payment"}, {"Document", "Format one"}});
        // A format without a document: choosing it has to empty the editor.
        insert("Davrelon.tbMedDefaultDocument",
               {{"code", "2"}, {"Description", "Over payment"}, {"Document", QVariant()}});
        // A code of two characters appears in the list, but its text must never reach the editor.
        insert("Davrelon.tbMedDefaultDocument",
               {{"code", "34"}, {"Description", "Two characters"}, {"Document", "Never"}});
    }
    // Replaces the claim and all payments, so it can be called again for each case of a loop. An
    // empty list means that nothing was paid.
    void figures(const char* claim, const QStringList& payments) {
        db().execute("DELETE FROM Davrelon.tbMedClaim");
        db().execute("DELETE FROM Davrelon.tbMedPayment");
        insert("Davrelon.tbMedClaim", {{"IDNum", "5005"}, {"ClaimRoomBoard", QString(claim)}});
        int order = 0;
        for (const QString& p : payments) {
            // All payments share one receipt number and are told apart by their order, which
            // counts from 1.
            insert("Davrelon.tbMedPayment", {{"IDNum", "5005"},
                                             {"ORNumber", "OR1"},
                                             {"PaymentOrder", QString::number(++order)},
                                             {"Amount", p}});
        }
    }
    // Opens the letter as the main window's item does and runs `drive` in it.
    void openLetter(ScriptedDialogs& dialogs, const char* id,
                    const std::function<void(QDialog&)>& drive) {
        // The script always rejects, so a letter is stored only if the script pressed the button
        // for it.
        dialogs.expect("frmReason", [&](QDialog& d) {
            drive(d);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmReason", {{"IdNum", QString(id)}});
        // Without this the next opening could find the old window with its old text, and the
        // checks on reloading a saved letter would prove nothing.
        ui::Instances::unloadAll();
    }
    static QString label(QDialog& d, const char* name) { return child<QLabel>(d, name)->text(); }
    static outside::RichTextEditor* editor(QDialog& d) {
        return child<outside::RichTextEditor>(d, "magText");
    }
    static void chooseFormat(QDialog& d, int index) {
        auto* list = child<QComboBox>(d, "cboFormat");
        list->setFocus();
        list->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is emitted by hand.
        emit list->activated(index);
    }
    // Returns the document exactly as stored. It is to be compared with the editor's Text(), not
    // with its plain text.
    QString storedLetter() {
        return db()
            .scalar("SELECT Document FROM Davrelon.tbMedLetterOfUnderpaid WHERE Idnum = '5005'")
            .toString();
    }
};

TEST_P(UnderpaymentLetter, StatusFiguresAndPrintButton) {
    // The window adds the payments up itself: 1000 and 2000 against 5000 leave 2000.00. With a
    // zero claim and no payment at all, the letter stays printable.
    const struct {
        const char* claim;
        QStringList payments;
        const char* option;
        const char* caption;
        const char* balance;
        bool printable;
    } letterWindowCases[] = {
        {"5000", {"1000", "2000"}, "optUnder", "Balance", " 2000.00", true},
        {"5000", {"5000"}, "optFull", "Balance", " 0.00 ", false},
        {"5000", {"5400"}, "optOver", "Refund", " 400.00", true},
        {"0", {}, "optFull", "Balance", " 0.00 ", true},
    };
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    for (const auto& c : letterWindowCases) {
        figures(c.claim, c.payments);
        openLetter(dialogs, "5005", [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "@@@@ REASON FOR UNDERPAYMENT @@@@");
            // The labels start with a blank, and the name keeps its apostrophe, ampersand and
            // angle brackets as typed.
            EXPECT_EQ(label(d, "lblPatInfo(0)"), " O'BRIEN & <SONS>, NIÑO");
            EXPECT_EQ(label(d, "lblPatInfo(1)"), " 5005");
            EXPECT_EQ(label(d, "lblPatInfo(2)"), " 01/02/2024-01/05/2024");
            EXPECT_EQ(label(d, "lblPatInfo(4)"), " 190-5005");
            EXPECT_TRUE(child<QRadioButton>(d, c.option)->isChecked()) << c.claim;
            EXPECT_EQ(label(d, "Label1(6)"), c.caption) << c.claim;
            EXPECT_EQ(label(d, "lblDetails(2)"), c.balance) << c.claim;
            EXPECT_EQ(child<QPushButton>(d, "cmdNew")->isEnabled(), c.printable) << c.claim;
            testing_support::screenshot(d, "frmReason");
        });
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_P(UnderpaymentLetter, FormatsSavedLetterAndPrint) {
    figures("5000", {"3000"});
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    QVariantMap printed;
    // Stands in for the report viewer and records its arguments, which is how the test knows that
    // printing was asked for.
    auto viewer = ui::Windows::standIn("frmView", ui::WindowEntry{[&](const ui::WindowArgs& a) {
                                                                      printed = a;
                                                                      return QVariant();
                                                                  },
                                                                  {}});
    openLetter(dialogs, "5005", [&](QDialog& d) {
        auto* list = child<QComboBox>(d, "cboFormat");
        // The format without a document is listed too. A failed ASSERT leaves only this script,
        // which is possible because it returns nothing; the checks after openLetter still run.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), "1 - Short payment");
        EXPECT_EQ(list->itemText(2), "34 - Two characters");
        EXPECT_EQ(editor(d)->toPlainText(), "");
        // Nothing chosen: the format is not overwritten.
        QTest::mouseClick(child<QPushButton>(d, "cmdNewFormat"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Please select a format first.");
        chooseFormat(d, 0);
        EXPECT_EQ(editor(d)->toPlainText(), "Format one");
        editor(d)->setPlainText(kLetterPlain);
        // Stores the editor's text under the chosen format, code 1. The second window proves it by
        // loading that format again.
        QTest::mouseClick(child<QPushButton>(d, "cmdNewFormat"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Data successfuly saved.");
        // A two-character code is listed but its letter is not loaded.
        chooseFormat(d, 2);
        EXPECT_EQ(editor(d)->toPlainText(), kLetterPlain);
        // The editor holds text at this point, so an empty result shows that the format was really
        // applied.
        chooseFormat(d, 1);
        EXPECT_EQ(editor(d)->toPlainText(), "");
        // The added word tells the saved letter apart from format 1, which now holds the same text
        // without it.
        editor(d)->setPlainText(kLetterPlain + " Saved.");
        QTest::mouseClick(child<QPushButton>(d, "cmdNew"), Qt::LeftButton);
    });
    // The admission number is handed over without the leading blank that its label shows.
    EXPECT_EQ(printed, (QVariantMap{{"WhatReport", 23}, {"IdNum", "5005"}}));
    EXPECT_EQ(db().scalar("SELECT UserID FROM Davrelon.tbMedLetterOfUnderpaid").toString(), "E100");
    // A fresh window opens with the saved letter; a chosen format replaces it, only the print
    // button stores it.
    openLetter(dialogs, "5005", [&](QDialog& d) {
        EXPECT_EQ(editor(d)->toPlainText(), kLetterPlain + " Saved.");
        // The stored document loads back into the editor unchanged, markup included, so opening
        // and saving again does not alter it.
        EXPECT_EQ(editor(d)->Text(), storedLetter());
        chooseFormat(d, 0);
        EXPECT_EQ(editor(d)->toPlainText(), kLetterPlain);
    });
    openLetter(dialogs, "5005", [&](QDialog& d) {
        // The format chosen in the window before was never saved, so the letter is back.
        EXPECT_EQ(editor(d)->toPlainText(), kLetterPlain + " Saved.");
        QTest::mouseClick(child<QPushButton>(d, "cmdNew"), Qt::LeftButton);
    });
    // The second print replaced the row of the first and did not add another.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLetterOfUnderpaid").toInt(), 1);
    // The missing choice and the saved format each gave a message; the two prints gave none.
    EXPECT_EQ(messages.count(), 2);
}

TEST_P(UnderpaymentLetter, AFailedSaveIsNotPrinted) {
    figures("5000", {"3000"});
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    int printed = 0;
    auto viewer = ui::Windows::standIn("frmView", ui::WindowEntry{[&](const ui::WindowArgs&) {
                                                                      ++printed;
                                                                      return QVariant();
                                                                  },
                                                                  {}});
    // Replaces the save procedure by one that deletes the letter and then fails on a table that
    // does not exist. The error thus comes from the engine, after data has already been changed.
    auto failing = data::Procedures::standIn(
        "Davre_SaveLetterUnderPayment", [](data::Db& d, const QVariantList&) -> data::RecordSet {
            d.execute("DELETE FROM Davrelon.tbMedLetterOfUnderpaid");
            d.execute("SELECT * FROM Davrelon.NoSuchTable");
            return {};
        });
    // The letter that the procedure deletes. It can only survive if the save is rolled back as a
    // whole.
    insert("Davrelon.tbMedLetterOfUnderpaid", {{"Idnum", "5005"}, {"Document", "Kept"}});
    openLetter(dialogs, "5005", [&](QDialog& d) {
        editor(d)->setPlainText("New");
        QTest::mouseClick(child<QPushButton>(d, "cmdNew"), Qt::LeftButton);
    });
    EXPECT_EQ(printed, 0);
    // Stops here without a message, since the next line reads the last one.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("Unable to save. Please check "));
    EXPECT_EQ(storedLetter(), "Kept");
}

// Two clerks writing the letter of one admission: the other workstation saves first; this
// clerk's "Print & Save" is told who saved it, prints nothing, and keeps the letter in the editor.
TEST_P(UnderpaymentLetter, ALetterSavedMeanwhileElsewhereIsNotOverwritten) {
    figures("5000", {"3000"});
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    int printed = 0;
    auto viewer = ui::Windows::standIn("frmView", ui::WindowEntry{[&](const ui::WindowArgs&) {
                                                                      ++printed;
                                                                      return QVariant();
                                                                  },
                                                                  {}});
    // A second user, E200, working on the same database location through a db() of its own.
    testing_support::SecondWorkstation other(db().location(), "E200");
    openLetter(dialogs, "5005", [&](QDialog& d) {
        // The moment matters: this clerk's window is already open and knows of no saved letter,
        // and the other save lands before the button is pressed.
        other.run([&] {
            // The other clerk passes the version just read, so this save is accepted and makes the
            // open window's version out of date.
            outside::saveUnderpaymentLetter(other.db(), "5005", "The other clerk's letter", "E200",
                                            outside::underpaymentLetterVersion(other.db(), "5005"));
        });
        editor(d)->setPlainText(kLetterPlain);
        QTest::mouseClick(child<QPushButton>(d, "cmdNew"), Qt::LeftButton);
        // The refused text must still be there, so that the clerk does not have to write it again.
        EXPECT_EQ(editor(d)->Text().isEmpty(), false);
    });
    EXPECT_EQ(printed, 0);
    ASSERT_EQ(messages.count(), 1);
    // Only the start is compared, because the rest of the message depends on the time of the save.
    EXPECT_TRUE(messages.last().text.startsWith(
        "This admission's underpayment letter was changed by E200 at "))
        << messages.last().text.toStdString();
    EXPECT_EQ(storedLetter(), "The other clerk's letter");
}

TEST_P(UnderpaymentLetter, EachStatementOfTheSaveFailsAlone) {
    insert("Davrelon.tbMedLetterOfUnderpaid", {{"Idnum", "5005"}, {"Document", "Old"}});
    // Lets the statements of the save fail in turn and expects the table to be unchanged each
    // time. At least two failures are required, so the check cannot pass on a save that ran
    // nothing. The version 0 matches the row inserted above, which was given none.
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), {"Davrelon.tbMedLetterOfUnderpaid"},
                  [&] { outside::saveUnderpaymentLetter(db(), " 5005 ", kLetterPlain, "E1", 0); }),
              2);
    // After the failures the same call has to succeed. The number is passed with blanks around it
    // and found again without them.
    outside::saveUnderpaymentLetter(db(), " 5005 ", kLetterPlain, "E1", 0);
    EXPECT_EQ(outside::savedUnderpaymentLetter(db(), "5005"), kLetterPlain);
}

TEST_P(UnderpaymentLetter, AnAdmissionWithoutAClaimShowsNothingAndMayPrint) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    // No admission has this number. The labels must stay empty, with no zero figures, while the
    // print button remains enabled.
    openLetter(dialogs, "9999", [&](QDialog& d) {
        EXPECT_EQ(label(d, "lblPatInfo(0)"), "");
        EXPECT_EQ(label(d, "lblDetails(0)"), "");
        EXPECT_TRUE(child<QPushButton>(d, "cmdNew")->isEnabled());
    });
    EXPECT_EQ(messages.count(), 0);
}

INSTANTIATE_BACKENDS(UnderpaymentLetter);

}  // namespace
