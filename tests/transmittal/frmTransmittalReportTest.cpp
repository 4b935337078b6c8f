// The transmittal window offscreen on a small database: adding claims, taking them out,
// generating a numbered transmittal and its letter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "TransmittalWindowFixture.h"
#include "data/Db.h"
#include "printing/ReportRows.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "transmittal/frmTransmittalReport.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;

namespace {

using testing_support::TransmittalWindow;

// An empty list still has two grid rows: row 0 and a blank line already numbered 1. That blank
// line is the empty string that ends column(1) in the tests below. The window starts on
// optTransType(5), the transmittals of the date, which is why later tests click it to see a
// generated number.
TEST_F(TransmittalWindow, OpensOnTodaysTransmittalsOfTheFirstType) {
    auto& w = open();
    EXPECT_EQ(w.windowTitle(), "Transmittal Report");
    EXPECT_EQ(at_<QComboBox>("cmbType").currentText(), "SSS");
    EXPECT_TRUE(at_<QRadioButton>("optTransType(5)").isChecked());
    EXPECT_TRUE(at_<QRadioButton>("optAll(0)").isChecked());
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().TextMatrix(1, 0), "1");
    EXPECT_EQ(w.strBatchState(), "NEW");
    EXPECT_FALSE(w.blnListShown());
    EXPECT_FALSE(at_<QPushButton>("cmdForTransmittal").isEnabled());
    EXPECT_FALSE(at_<QRadioButton>("OptCancer(3)").isVisible());
    // Qt reports a widget as visible only when its parents are shown too, so this line rules out
    // that OptCancer(3) counts as hidden merely because the window is not up.
    EXPECT_TRUE(at_<QRadioButton>("OptCancer(0)").isVisible());
}

TEST_F(TransmittalWindow, TheChecksOfAnAddedClaimInTheirOrder) {
    state::settings().blnValidateVerifiedCF4Transmittal = true;
    // Status 2 lets a claim past the Claim Form 4 check. 1003 gets no such row and is stopped
    // there, while the others go on to the later checks.
    insert("Davrelon.tbMedCF4", {{"IDNum", "1001"}, {"Status", 2}});
    insert("Davrelon.tbMedCF4", {{"IDNum", "1002"}, {"Status", 2}});
    insert("Davrelon.tbMedCF4", {{"IDNum", "2001B"}, {"Status", 2}});
    insert("Davrelon.tbMedCF4", {{"IDNum", "1006"}, {"Status", 2}});
    // Only the date is set here, and it is enough for the claim to count as transmitted. The
    // refusal quotes it as 03/05/2024.
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ? WHERE IDNum = '1004'",
                 {at(2024, 3, 5)});
    insert("Davrelon.tbMedCF4", {{"IDNum", "1004"}, {"Status", 2}});
    open();
    // Unknown, and without a verified Claim Form 4.
    add("999999");
    add("1003");
    // Added: the window shows the fee-for-service list with it.
    add("1001");
    EXPECT_TRUE(at_<QRadioButton>("optTransType(1)").isChecked());
    EXPECT_EQ(column(1), QStringList({"1001", ""}));
    add("1001");
    add("1004");
    click("optAll(1)");
    add("2001B");
    EXPECT_EQ(at_<QLineEdit>("txtAdmNum").text(), "2001B");

    click("optAll(0)");
    add("1006");
    // The whole list is compared, so the order of the messages counts as much as their wording,
    // and an extra message fails the test too. The last entry is one message written as joined
    // literals.
    EXPECT_EQ(messages.texts(),
              QStringList({"You can't add patient with Unprinted CF2(Claim Form 2)",
                           "You can't add patient with Unverified CF4(Claim Form 4)",
                           "1001 is already in line number 1.",
                           "Patients already transmitted.! 03/05/2024",
                           "You have selected an out-patient!",
                           "Record does not belong in this group or you have not entered data "
                           "for member.\n\nThe claim belongs to \"GSIS\": choose it in \"4. "
                           "Davrelon Type\" and add the claim again."}));
    // Seven adds leave one row: only the first add of 1001 got through.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 1);
    EXPECT_EQ(value("SELECT MemberType FROM Davrelon.Davre_DumpTransmittal").toString(), "1");
}

// Both claims carry the old number 12, so adding either one raises the question. 1006 is then
// refused for its group, because it belongs to GSIS while the window stands on SSS. Clearing the
// number as soon as Yes is given would lose the 12 of a claim that was not added.
TEST_F(TransmittalWindow, AResetNumberIsWrittenOnlyWithTheClaimsRow) {
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET TransmittalNum = '12' WHERE IDNum IN "
        "('1001', '1006')");
    open();
    // Yes to the question, then refused: the number stays.
    messages.answer(ui::vbYes);
    add("1006");
    EXPECT_EQ(
        value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1006'").toString(),
        "12");
    // The answer is set before add, because the question is asked and answered while add is still
    // running.
    messages.answer(ui::vbYes);
    add("1001");
    // The number goes back to NULL, not to an empty string, and the reset leaves a remark in the
    // claim's log.
    EXPECT_TRUE(
        value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").isNull());
    EXPECT_EQ(value("SELECT Remarks FROM Davrelon.tbMedLogs WHERE IDNum = '1001'").toString(),
              "Reset TransmittalNum.");
    EXPECT_EQ(messages.texts().first(), "Patient is already transmitted! You want to proceed?");
}

// The apostrophe could end an SQL literal, the ampersand and angle brackets could be taken for a
// mnemonic or markup, and the Ñ depends on the text encoding. The cell has to show them all as
// they were stored.
TEST_F(TransmittalWindow, NamesWithQuotesAndAmpersandsReachTheListUnchanged) {
    claim("1007", "1", "O'HARA & <ÑIÑO>");
    open();
    add("1007");
    EXPECT_EQ(grid().TextMatrix(1, 2), "O'HARA & <ÑIÑO>, P1007");
}

TEST_F(TransmittalWindow, DeletingLineTwoOfFourRenumbersTheLines) {
    open();
    for (const char* id : {"1001", "1002", "1003", "1004"}) {
        add(id);
    }
    ASSERT_EQ(column(1), QStringList({"1001", "1002", "1003", "1004", ""}));
    clickCell(2, 1);
    EXPECT_EQ(at_<QPushButton>("cmdAdd").text(), "&Change");
    messages.answer(ui::vbYes);
    click("cmdDelete");
    EXPECT_EQ(messages.last().text, "Are you sure to delete?");
    EXPECT_EQ(column(1), QStringList({"1001", "1003", "1004", ""}));
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal WHERE IdNum = '1002'").toInt(),
        0);
    // The deletion is logged under E100, the user the printed letter also carries.
    EXPECT_EQ(value("SELECT UserID FROM Davrelon.tbMedTransmittalLog").toString(), "E100");
}

TEST_F(TransmittalWindow, GeneratingNumbersTheClaimsPrintsTheLetterAndListsTheTransmittal) {
    open();
    add("1001");
    add("1002");
    // The pointer is used after the dialog has ended. That relies on frmView being a kept
    // instance, which the next test also reads through ui::Instances after its letter is closed.
    printing::frmView* seen = nullptr;
    dialogs.expect("frmView", [&](QDialog& d) {
        seen = static_cast<printing::frmView*>(&d);
        return int(QDialog::Accepted);
    });
    click("cmdGenerate");
    // ASSERT stops the test here if no letter opened; the lines below would otherwise dereference
    // a null pointer.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->WhatReport(), 3);
    EXPECT_EQ(seen->TransmittalNum(), "41");
    EXPECT_EQ(seen->Title(), "Transmittal Letter (SSS Members)");
    EXPECT_EQ(seen->Address1(), "PhilHealth NCR");
    EXPECT_EQ(seen->PatientType(), "1");
    EXPECT_EQ(seen->TrackingNumber(), "False");
    EXPECT_EQ(seen->UserID(), "E100");
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE TransmittalNum = '41'").toInt(), 2);
    // The counter holds the next free number: it stood at 41, the transmittal took 41, and 42 is
    // left for the next one.
    EXPECT_EQ(value("SELECT TransNum FROM Davrelon.tbMedIndexNumber").toString(), "42");
    // Generating empties the list table, so the same claims do not wait there for a second
    // transmittal.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 0);
    // The list of the date shows the transmittal with its number.
    click("optTransType(5)");
    EXPECT_EQ(column(1), QStringList({"1001", "1002", ""}));
    EXPECT_EQ(grid().TextMatrix(1, 4), "41");
    testing_support::screenshot(ui::Instances::get<transmittal::frmTransmittalReport>(),
                                "frmTransmittalReport");
    EXPECT_TRUE(ui::Instances::get<transmittal::frmTransmittalReport>().blnListShown());
}

// A trial letter has no number: it never shows the number of the letter printed before it (the
// letter lists its own claims, not that transmittal's).
TEST_F(TransmittalWindow, ATrialLetterAfterANumberedOneShowsNoNumber) {
    // The setting is made before open(), as in the other tests that press cmdGenerateNew.
    state::settings().blnAllowTentativeTransmittal = true;
    open();
    add("1001");
    dialogs.expect("frmView", [](QDialog&) { return int(QDialog::Accepted); });
    click("cmdGenerate");
    // The kept letter still holds 41 after closing. This is the leftover that the trial letter
    // must not show.
    EXPECT_EQ(ui::Instances::get<printing::frmView>().TransmittalNum(), "41");
    click("optTransType(1)");
    add("1002");
    // The starting text differs from the empty number expected below, so a letter that was not
    // opened cannot pass for one without a number.
    QString number = QStringLiteral("unset");
    dialogs.expect("frmView", [&number](QDialog& d) {
        number = static_cast<printing::frmView&>(d).TransmittalNum();
        return int(QDialog::Accepted);
    });
    click("cmdGenerateNew");
    EXPECT_EQ(number, "");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" / ").toStdString();
}

// A trial letter is the letter the window would print, but for its number: its listing, patient
// kind, eClaims mark and month are the window's, whatever letter was printed before it.
TEST_F(TransmittalWindow, ATrialLetterIsTheWindowsLetterButItsNumber) {
    state::settings().blnAllowTentativeTransmittal = true;
    // The claim's isTagRTH mark goes with the ticked chkRefiled, so that the claim is accepted and
    // the letter has a Refiled value of true to carry over.
    db().execute("UPDATE Davrelon.tbMedPatient SET isTagRTH = 1 WHERE IDNum = '1001'");
    open();
    testing_support::clickButton(ui::Instances::get<transmittal::frmTransmittalReport>(),
                                 "chkRefiled");
    add("1001");
    // Prints through the given button and returns the letter's values as one text with the number
    // first, so two letters can be compared in one step. The handler writes to a local by
    // reference, which works because click returns only after the dialog has been answered.
    const auto letter = [this](const char* button) {
        QString shown;
        dialogs.expect("frmView", [&shown](QDialog& d) {
            const auto& v = static_cast<printing::frmView&>(d);
            shown = QStringList{v.TransmittalNum(), v.Refiled().toString(), v.PatientType(),
                                v.TrackingNumber(), v.Month()}
                        .join('|');
            return int(QDialog::Accepted);
        });
        click(button);
        return shown.toStdString();
    };
    // The trial comes first, so its values cannot be left over from the numbered letter. It also
    // keeps the claim in the list, which cmdGenerate then uses.
    const std::string trial = letter("cmdGenerateNew");
    const std::string numbered = letter("cmdGenerate");
    // Cutting the numbered text after its first bar removes the number: "41|true|1" becomes
    // "true|1", and the bar put in front gives "|true|1", the same letter with an empty number.
    EXPECT_EQ(trial, "|" + numbered.substr(numbered.find('|') + 1));
    // Equal texts alone would also pass if both letters had lost the Refiled mark, so its value is
    // checked by itself.
    EXPECT_NE(numbered.find("|true|"), std::string::npos) << numbered;
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" / ").toStdString();
}

TEST_F(TransmittalWindow, GeneratingRefusesBeforeAnythingIsDrawn) {
    open();
    add("1001");
    add("2001B");
    // The claims were added under optAll(0). Changing the choice afterwards makes generating
    // refuse.
    click("optAll(1)");
    click("cmdGenerate");
    EXPECT_EQ(messages.last().text, "Data entered does not match");
    click("optAll(0)");
    // An empty list draws no number.
    db().execute("DELETE FROM Davrelon.Davre_DumpTransmittal");
    click("optTransType(2)");
    click("cmdGenerate");
    EXPECT_EQ(messages.last().text, "There are no entries.");
    // Neither refusal so far has used up a number.
    EXPECT_EQ(value("SELECT TransNum FROM Davrelon.tbMedIndexNumber").toString(), "41");
    // In the PBEF period a choice is required where the choice is shown.
    state::hospital().strSiteCode = "KORVAN";
    // A start date of today already counts as within the period. The window is open by now, so
    // generating has to look at the site and the date itself and cannot rely on what held at
    // opening.
    state::hospital().datPBEFImplementationDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    click("cmdGenerate");
    // The list is still empty here, so this message also shows that the PBEF check comes before
    // the one for missing entries.
    EXPECT_EQ(messages.last().text, "PBEF field is Required!");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal").toInt(), 0);
}

TEST_F(TransmittalWindow, ThePbefChoiceIsAskedForExactlyWhereItIsShown) {
    struct Case {
        const char* site;
        bool shown;      // the PBEF choice ("Generate XML" is offered at every site)
        int storedCode;  // the claim's PBEF code after generating
    };
    // Without a choice the claim is stored with code 3; with OptYes it is stored with code 1.
    for (const Case& c : {Case{"DEMO", false, 3}, Case{"KORVAN", true, 1}}) {
        // Each case needs a fresh database and window. The framework has already run SetUp before
        // the body and runs TearDown after it, so tearing down first and setting up second keeps
        // the calls paired.
        TearDown();
        SetUp();
        messages.clear();
        // Site and date have to be set between SetUp and open(), since the window shows or hides
        // Frame8 by them.
        state::hospital().strSiteCode = c.site;
        state::hospital().datPBEFImplementationDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        open();
        EXPECT_EQ(at_<QWidget>("Frame8").isVisible(), c.shown) << c.site;
        EXPECT_TRUE(at_<QPushButton>("cmdGenerateXML").isVisible()) << c.site;
        add("1001");
        // Where the choice is shown, an add without it is refused and stores nothing. The same
        // claim goes in once OptYes is chosen.
        if (c.shown) {
            EXPECT_EQ(messages.texts(), QStringList({"PBEF is a required field."}));
            EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 0);
            click("OptYes");
            add("1001");
        }
        EXPECT_EQ(column(1), QStringList({"1001", ""})) << c.site;
        dialogs.expect("frmView", [](QDialog&) { return int(QDialog::Accepted); });
        click("cmdGenerate");
        // Nothing pending means the expected letter did open, so generating was not stopped on the
        // way.
        EXPECT_FALSE(dialogs.pending()) << c.site;
        EXPECT_FALSE(messages.texts().contains("PBEF field is Required!")) << c.site;
        EXPECT_EQ(value("SELECT isPBEF FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toInt(),
                  c.storedCode)
            << c.site;
        EXPECT_EQ(value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                      .toString(),
                  "41")
            << c.site;
    }
}

TEST_F(TransmittalWindow, AClaimTheChosenListWouldNotShowIsNotAddedAndSaysWhy) {
    // The package row makes 1003 a case-rate claim. 1002 has none and counts as fee-for-service,
    // so each of the two is refused by the other's list.
    insert("Davrelon.tbMedActual", {{"IDNum", "1003"}, {"PackageID", 5}});
    db().execute("UPDATE Davrelon.tbMedPatient SET TrackingNumber = 'T-1004' WHERE IDNum = '1004'");
    open();
    // From the transmittals of the date the window turns to the list of the claim's kind.
    add("1001");
    EXPECT_TRUE(at_<QRadioButton>("optTransType(1)").isChecked());
    // Later adds keep the clerk's choice of list.
    add("1003");
    EXPECT_TRUE(at_<QRadioButton>("optTransType(1)").isChecked());
    EXPECT_EQ(column(1), QStringList({"1001", ""}));
    click("optTransType(2)");
    add("1003");
    add("1002");
    EXPECT_TRUE(at_<QRadioButton>("optTransType(2)").isChecked());
    EXPECT_EQ(column(1), QStringList({"1003", ""}));
    click("optTransType(1)");
    add("1004");
    // With E-Claims ticked the list shows 1004 alone, although 1001 was added under the same type.
    // Unticking it below brings 1001 back.
    click("chkEClaims");
    add("1004");
    EXPECT_EQ(column(1), QStringList({"1004", ""}));
    click("chkEClaims");
    add("1002");
    EXPECT_EQ(column(1), QStringList({"1001", "1002", ""}));
    EXPECT_EQ(messages.texts(),
              QStringList({"1003 is a case-rate claim; the \"Fee For Service\" list does not "
                           "take it. Choose \"Case Rate\" to add it.",
                           "1002 is a fee-for-service claim; the \"Case Rate\" list does not "
                           "take it. Choose \"Fee For Service\" to add it.",
                           "1004 has an eClaims tracking number. Tick \"E-Claims\" to add it."}));
    // Four claims are stored although no list above showed more than two. The type and E-Claims
    // choices filter one shared table, and switching between them removes nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 4);
}

TEST_F(TransmittalWindow, TheTrialLetterLeavesNothingBehind) {
    state::settings().blnAllowTentativeTransmittal = true;
    open();
    add("1001");
    // Starting at -1 keeps "not read" apart from a count of zero, which is a valid result for the
    // first of the two.
    int marksWhileOpen = -1;
    int marksOfTheLetter = -1;
    dialogs.expect("frmView", [&](QDialog&) {
        // The marks are the letter's own copy; the hospital's database never shows them.
        marksWhileOpen = value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal").toInt();
        // The letter's rows are read while it is open. If there are none, marksOfTheLetter stays
        // at -1 and the check below fails without a null access.
        const auto& rows = printing::reportRows();
        if (rows) {
            marksOfTheLetter =
                rows->scalar("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal").toInt();
        }
        return int(QDialog::Accepted);
    });
    click("cmdGenerateNew");
    // The same count is asked of two databases during the letter: none in the hospital's, one in
    // the letter's copy.
    EXPECT_EQ(marksWhileOpen, 0);
    EXPECT_EQ(marksOfTheLetter, 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal").toInt(), 0);
    // The claim stays in the list, undated, and the counter stays at 41, so a numbered transmittal
    // can still follow.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal").toInt(), 1);
    EXPECT_TRUE(value("SELECT TransDate FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").isNull());
    EXPECT_EQ(value("SELECT TransNum FROM Davrelon.tbMedIndexNumber").toString(), "41");
}

TEST_F(TransmittalWindow, ADateWithSeveralTransmittalsOfTheGroupGoesToTheBatchWindow) {
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // In the PBEF period, at a site that asks for no PBEF choice.
    state::hospital().datPBEFImplementationDate = today;
    // Numbers 41 and 42 are handed out by hand below, so the counter has to stand past them. 1003
    // then draws 43.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNum = '43'");
    const std::vector<std::pair<const char*, const char*>> numbers{{"1001", "41"}, {"1002", "42"}};
    for (const auto& [id, number] : numbers) {
        // Both claims get the same date, batch type O and member type E but different numbers.
        // That makes two transmittals in the very group 1003 will join, which sends generating to
        // the batch window.
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET TransDate = ?, TagTransmittal = 1, "
            "TransBatch = 1, BatchType = 'O', TransMemberType = 'E', TransmittalNum = ? "
            "WHERE IDNum = ?",
            {today, QString::fromLatin1(number), QString::fromLatin1(id)});
    }
    auto& w = open();
    add("1003");
    QVariantMap given;
    dialogs.expect("frmTransmittalByBatch", [&](QDialog& d) {
        for (const char* name :
             {"DavreType", "TransMemType", "PatientType", "BatchType", "Refiled", "intPBEF"}) {
            // The values are copied out while the batch window is running, so the checks below do
            // not depend on the window itself.
            given[name] = d.property(name);
        }
        return int(QDialog::Accepted);
    });
    click("cmdGenerate");
    // Only the batch window was announced to the script; its being used up shows that generating
    // opened it.
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(given.value("DavreType").toInt(), 0);
    EXPECT_EQ(given.value("TransMemType").toString(), "E");
    EXPECT_EQ(given.value("BatchType").toString(), "O");
    // The batch grid lists the transmittals of the code the claims carry.
    EXPECT_EQ(given.value("intPBEF").toInt(), 3);
    EXPECT_EQ(value("SELECT isPBEF FROM Davrelon.tbMedPatient WHERE IDNum = '1003'").toInt(), 3);
    EXPECT_EQ(
        value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = '1003'").toString(),
        "43");
    // No letter was printed, and closing now asks nothing.
    click("cmdClose");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TransmittalWindow, GenerateXmlHandsTheDateToTheEClaimsWindow) {
    QVariantMap given;
    const auto xml = ui::Windows::standIn("frmXML", {[&](const ui::WindowArgs& args) {
                                                         given = args;
                                                         return QVariant();
                                                     },
                                                     nullptr});
    open();
    at_<QPushButton>("cmdGenerateXML").click();  // shown only at the sites that send eClaims
    EXPECT_EQ(given.value("DavreType").toInt(), 0);
    // The date is handed over as text in month/day/year order, so the receiver must read it in
    // that form.
    EXPECT_EQ(given.value("TransDate").toString(), QDate::currentDate().toString("MM/dd/yyyy"));
    // No choice was made and no claim added, yet the code is 3, the same one that generating
    // stores where no PBEF choice is asked.
    EXPECT_EQ(given.value("PBEF").toInt(), 3);
}

// The question comes even though nothing was added. Both answers are tried on the same window, so
// the second click also shows that a refused close leaves it working.
TEST_F(TransmittalWindow, ClosingAsksAndNoKeepsTheWindowOpen) {
    auto& w = open();
    messages.answer(ui::vbNo);
    click("cmdClose");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages.last().text, "Are sure to close Transmittal Report windows?");
    messages.answer(ui::vbYes);
    click("cmdClose");
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
