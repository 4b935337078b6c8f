/*
 * Drives the in-patient case-rate computation window through its widgets, checking what the user
 * sees and what is stored. Each test sets settings, site codes or rows first, because the window
 * reads them as it opens, and then passes its steps as a callback to the fixture's open, whose
 * result tells whether the computation was saved. Inside the callback, grid cells, labels and
 * scripted message boxes are checked. After it, the tests query the database, so a refusal or
 * failure is proved by empty tables as well as by the message. Two parameterized groups at the end
 * repeat cases per database engine and per hospital site.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>

#include "../common/LookupDb.h"
#include "ComputationACRFixture.h"
#include "ScreenFitCheck.h"
#include "Screenshot.h"
#include "WindowSteps.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "data/RecordSet.h"
#include "data/StatementHook.h"
#include "outside/controls/EntryGrid.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using testing_support::ComputationACRTest;
using namespace window_steps;

// The plain path from opening to reopening. The first window picks a case rate, lets it spread
// over the charges and saves. The second must rebuild the same figures from the stored rows alone,
// which is why it is opened separately.
TEST_F(ComputationACRTest, OpenPickSpreadSaveAndReopen) {
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Automatic Computation (In-Patient)");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(0)")->text(), " Dela Peña, Ma. O'Hara <Ñ> & Co");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(3)")->text(), " 1001");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtDays")->text(), "4");
        // In this grid column 1 is the amount billed, column 2 the insurer's share and column 3
        // the patient's. Row 2 holds drugs, row 4 the operating room and row 5 the totals: 4,000 +
        // 6,000 + 2,000 = 12,000.
        EXPECT_EQ(cell(d, 1, 1), "4000.00");
        EXPECT_EQ(cell(d, 2, 1), "6000.00");
        EXPECT_EQ(cell(d, 3, 1), "2000.00");
        EXPECT_EQ(cell(d, 5, 1), "12000.00");
        EXPECT_EQ(d.findChild<QLabel*>("lblCaseRates(0)")->text(), "NONE");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optPTB(1)")->isChecked());

        // Chooses package 7 as the first case rate; the first argument, 0, matches the index in
        // control names such as cmbPackageID(0).
        pick(0, 7, "Dengue Fever");
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID(0)")->text(), "7");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtTotalPackageAmount(0)")->text(), "7000");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPF(0)")->text(), "3000");
        EXPECT_EQ(d.findChild<QLabel*>("lblPackageAmount")->text(), "7,000.00");
        // 7,000 over 4,000 / 6,000 / 2,000: the ratios at two decimals already add up.
        EXPECT_EQ(cell(d, 1, 2), "2310.00");
        // Drugs are 6,000 of 12,000 billed, a ratio of 0.50, so 7,000 x 0.50 = 3,500. Row 1 rounds
        // to 0.33 and gives 2,310, and row 3 rounds to 0.17 and gives 1,190. The three shares sum
        // to the 7,000 in row 5.
        EXPECT_EQ(cell(d, 2, 2), "3500.00");
        EXPECT_EQ(cell(d, 3, 2), "1190.00");
        EXPECT_EQ(cell(d, 4, 2), "0.00");
        EXPECT_EQ(cell(d, 5, 2), "7000.00");
        // The patient pays what the insurer leaves: 6,000 - 3,500 = 2,500 here, and 12,000 - 7,000
        // = 5,000 in the totals row.
        EXPECT_EQ(cell(d, 2, 3), "2500.00");
        EXPECT_EQ(cell(d, 5, 3), "5000.00");  // the patient total follows its cells at once
        // Once a case rate covers the claim, the case type no longer decides the shares, so its
        // frame is locked.
        EXPECT_FALSE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdLookPackage(1)").isEnabled());
        // Taken before the save, since a successful save closes the window.
        testing_support::screenshot(d, "frmMedComputationACR");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(count("Davrelon.tbMedActual"), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedDrug FROM Davrelon.tbMedActual").toDouble(), 3500);
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Davrelon.tbMedActual").toInt(), 7);
    // Only the presence of a version is checked, so the test does not have to change with each
    // release.
    EXPECT_FALSE(db().scalar("SELECT AppVersion FROM Davrelon.tbMedActual").toString().isEmpty());

    // A fresh window shows the saved case rate and amounts, and Save is disabled.
    open([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblCaseRates(0)")->text(), "Dengue Fever");
        EXPECT_EQ(d.findChild<QLabel*>("lblPackageAmount")->text(), "7,000.00");
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        // The reply is set before the key press because the exit question comes up while Escape is
        // being handled.
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(messages.last().text, "Are you sure to exit this window?");
}

// Two case rates on one claim: the spread uses their sum, and the split then divides each insurer
// share between them in the package grid. The setting has to be on before the window opens for
// that grid to show.
TEST_F(ComputationACRTest, SplitCaseRateOnAndOff) {
    state::settings().blnAllowSplitCaseRate = true;
    open([&](QDialog& d) {
        EXPECT_TRUE(grid(d, "geCompute_Package").isVisible());
        pick(0, 7, "Dengue Fever");
        pick(1, 8, "Typhoid");
        // Second case rate: its hospital share, half of 6,000.
        EXPECT_EQ(d.findChild<QLineEdit*>("txtTotalPackageAmount(1)")->text(), "3000");
        // 7,000 for the first case rate plus 3,000 for the second.
        EXPECT_EQ(d.findChild<QLabel*>("lblPackageAmount")->text(), "10,000.00");
        click(d, "cmdsplit");
        // 10,000 spread, then split 7,000 : 3,000.
        EXPECT_EQ(cell(d, 5, 2), "10000.00");
        // Drugs take half of the 10,000, which is 5,000. Split 7 : 3 this gives 3,500 to the first
        // case rate and 1,500 to the second, and the patient keeps 6,000 - 5,000 = 1,000.
        EXPECT_EQ(cell(d, 2, 2, "geCompute_Package"), "3500.00");
        EXPECT_EQ(cell(d, 2, 3, "geCompute_Package"), "1500.00");
        EXPECT_EQ(cell(d, 2, 4, "geCompute_Package"), "1000.00");
        click(d, "cmdSave");
    });
    // The second case rate's share of each charge is stored in the package table, while its whole
    // amount, 3,000, is stored with the main computation.
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT SecondMedDrug FROM Davrelon.tbMedActual_Package").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SecondICDRVSAmount FROM Davrelon.tbMedActual").toDouble(),
                     3000);
}

// With a single case rate the split has nothing to divide: the first column takes the whole
// insurer share of 2,310, the second stays at 0, and the patient's column holds 4,000 - 2,310 =
// 1,690.
TEST_F(ComputationACRTest, OneCaseRateSplitRepeatsTheInsurerColumn) {
    state::settings().blnAllowSplitCaseRate = true;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        click(d, "cmdsplit");
        EXPECT_EQ(cell(d, 1, 2, "geCompute_Package"), "2310.00");
        EXPECT_EQ(cell(d, 1, 3, "geCompute_Package"), "0");
        EXPECT_EQ(cell(d, 1, 4, "geCompute_Package"), "1690.00");
        // Leaving with unsaved work asks for confirmation, so Yes must be ready before Cancel is
        // clicked. Tests that end without a save close the window this way.
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
}

// Two different refusals in one window. The cause of the first is removed while the window stays
// open, so the second click gets past that check and meets the next one. Neither attempt may leave
// a row in the computation table or in the log.
TEST_F(ComputationACRTest, RefusalsKeepTheWindowOpenWithTheLogRowAlone) {
    // An invoice number together with isAdjust = 0 is what makes the account count as endorsed.
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1', isAdjust = 0");
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        click(d, "cmdSave");
        expectEndorsedRefusal(d, messages);
        // Permission to adjust; the member files directly and the bill is open.
        db().execute("UPDATE Patient_Data.tbPatient SET isAdjust = 1");
        QTest::mouseClick(d.findChild<QRadioButton*>("optPTB(0)"), Qt::LeftButton);
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text, "This patient has an unpaid bill! ");
        EXPECT_TRUE(d.isVisible());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);  // refused saves are not logged
}

// A database error in the middle of a save must undo what was written before it, show the error's
// own text and leave the user's edits on the screen.
TEST_F(ComputationACRTest, AFailedSaveShowsWhyAndKeepsTheEdits) {
    const bool saved = open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        // The comma marks this as the hand-made edit. The spread would have put 1190.00 here, so
        // finding the text unchanged after the failure proves that nothing was recomputed or
        // reloaded.
        grid(d, "geCompute").setTextMatrix(3, 2, "1,000.00");
        int seen = 0;
        data::setStatementHook([&](const QString& what) {
            // Fails just the first statement that names the doctors' table. Statements that
            // mention tbMedActual alone do not match, so the main row can be sent before the error
            // strikes.
            if (what.contains("tbMedActualDoctor") && ++seen == 1) {
                throw data::DbError("disk full");
            }
        });
        click(d, "cmdSave");
        // The hook holds a reference to the local counter, so it has to be removed before this
        // callback returns.
        data::setStatementHook({});
        // The message is a fixed opening followed by the text of the thrown error, here "disk
        // full".
        EXPECT_EQ(messages.last().text, "Unable to save. Please check disk full");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(cell(d, 3, 2), "1,000.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);
}

// When the supervisor's prompt is dismissed, the save stops before it writes anything, the log
// included, and the window stays open for another try.
TEST_F(ComputationACRTest, RefusedSupervisorWritesNothing) {
    state::hospital().blnAllowUserVerification = true;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        // Arranged before the click, because the prompt appears while the click on Save is still
        // being handled.
        refuseSupervisorWithEsc(dialogs);
        click(d, "cmdSave");
        EXPECT_TRUE(d.isVisible());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
}

// The split setting adds the package grid, which makes the window fuller, and the listed command
// buttons must still be within view on a small screen.
TEST_F(ComputationACRTest, TheWindowFitsASmallScreenWithItsCommandsInView) {
    state::settings().blnAllowSplitCaseRate = true;  // the package grid too
    open([&](QDialog& d) {
        testing_support::expectFitsSmallScreen(
            d, {"cmdSave", "cmdCancel", "cmdPrint34", "cmdTentative", "cmdCharges"});
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// An endorsed account is refused before anyone is asked; a save that passes its checks asks
// the supervisor, naming the action.
TEST_F(ComputationACRTest, TheSaveChecksTheAccountBeforeAskingTheSupervisor) {
    state::hospital().blnAllowUserVerification = true;
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1', isAdjust = 0");
    QStringList asked;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        // The last argument is a callback that lifts the endorsement. The helper needs it between
        // the two attempts, so that the first is refused by the account check and the second
        // reaches the supervisor.
        saveEndorsedThenAskSupervisor(d, dialogs, messages, asked, [this] {
            db().execute("UPDATE Patient_Data.tbPatient SET isAdjust = 1");
        });
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    // Stops here if the count is wrong, since the next lines index both entries. Two texts from
    // two attempts also show that the refused attempt asked nothing: one is the reason, the other
    // names the action and the admission.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], "Reason to save the computation");
    EXPECT_TRUE(asked[1].startsWith("IP Computation - Save, Adm.No ")) << asked[1].toStdString();
    // Both tables stay empty, so being asked for approval does not by itself write anything.
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);  // a refusal is not logged
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
}

// A typed amount replaces the insurer's cell, letters and a third decimal refused; the patient's
// share and the totals follow.
TEST_F(ComputationACRTest, TypedAmountsReplaceTheCellAndTheTotalsFollow) {
    open([&](QDialog& d) {
        auto& g = grid(d);
        testing_support::activate(d);
        g.SetFocus();
        const QRect box = g.cellRect(2, 2);
        // An empty rectangle would mean the cell is scrolled out of view, and the click at its
        // centre would miss it.
        ASSERT_FALSE(box.isEmpty());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box.center());
        ASSERT_EQ(g.Row(), 2);
        ASSERT_EQ(g.Col(), 2);
        // What is no amount is refused whole, the cell as it was; never cut to an amount.
        const QString before = cell(d, 2, 2);
        const int told = messages.count();
        // Wrapped in a std::string because looping over the bare literal would also send its
        // terminating null character. The focused widget is looked up again for each key, so the
        // keys follow the focus if an editor takes it.
        for (const char c : std::string("3x000.555")) {
            QTest::keyClick(QApplication::focusWidget(), c);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // One message for the whole entry, not one for each bad character: the text is judged when
        // Enter is pressed.
        ASSERT_EQ(messages.count(), told + 1);
        EXPECT_EQ(messages.last().text, "Davrelon (Drugs) is not an amount: \"3x000.555\".");
        EXPECT_EQ(cell(d, 2, 2), before);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box.center());
        QTest::keyClicks(QApplication::focusWidget(), "3000.55");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(cell(d, 2, 2), "3000.55");
        // 6,000 - 3,000.55 = 2,999.45 for the drugs row; in the totals row 12,000 - 3,000.55 =
        // 8,999.45.
        EXPECT_EQ(cell(d, 2, 3), "2999.45");
        EXPECT_EQ(cell(d, 5, 2), "3000.55");
        EXPECT_EQ(cell(d, 5, 3), "8999.45");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// Two sides of the limit of 45 days. Above it the warning comes as the window is activated;
// exactly at it the window opens quietly and the question waits until a case rate is looked up.
TEST_F(ComputationACRTest, FortyFiveDays) {
    int consumed = 46;
    const auto standIn =
        data::Procedures::standIn("fn_GetConsumedDays", [&](data::Db&, const QVariantList&) {
            return data::RecordSet({"Consumed"}, {{consumed}});
        });
    // More than 45: the activation warns; No closes the window without its exit question.
    messages.answer(ui::vbNo);
    open([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("txtConsumed")->text(), "46");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtAvailable")->text(), "0");
        // The warning belongs to activation, which may already have happened by the time these
        // steps run. If the window is still showing, it is activated here, so either way the No
        // has been given before the check.
        if (d.isVisible()) {
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
        }
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_GE(messages.count(), 1);
    // The first message is examined, since it must be the warning; the check on the count above
    // keeps front() from being called on an empty list.
    EXPECT_EQ(messages.shown().front().text,
              "Warning:Patient already consumed the maximum of 45 days in a year for "
              "PhilHealth.\nDo you wish to continue?");
    EXPECT_EQ(messages.shown().front().title, "Warning");

    // Exactly 45 passes the activation, but the case-rate look-up asks first.
    consumed = 45;
    // Drops the messages of the first window, so that the zero expected below counts those of the
    // second window alone.
    messages.clear();
    open([&](QDialog& d) {
        testing_support::activate(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.count(), 0);
        messages.answer(ui::vbNo);
        click(d, "cmdLookPackage(0)");
        EXPECT_EQ(messages.last().text,
                  "Patient has already consumed 45 days allowable for PhilHealth Claims, Do you "
                  "want to proceed?");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// Recompute on a transmitted claim asks first: No leaves the window open, Yes redoes the slashing
// and closes it. The inserted dump row gives the recompute one item to work on, which must end as
// one row in the compensable table.
TEST_F(ComputationACRTest, RecomputeRedoesTheSlashingAndCloses) {
    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                              {"UserID", "E100"},
                                              {"Code", "VIT"},
                                              {"isCompensable", 1},
                                              {"LineNo", 9}});
    // A transmittal number is what marks the claim as already sent, and so brings up the question.
    db().execute("UPDATE Davrelon.tbMedPatient SET TransmittalNum = 'T-1'");
    insert("Davrelon.tbMedUserSetting", {{"EmployeeID", "E100"}, {"MenuID", "211"}, {"Status", 1}});
    open([&](QDialog& d) {
        messages.answer(ui::vbNo);
        click(d, "cmdRecompute");
        EXPECT_EQ(messages.last().text,
                  "Patient have been already transmitted, Do you want to Recompute?");
        EXPECT_EQ(messages.last().title, "REMINDER");
        EXPECT_TRUE(d.isVisible());
        messages.answer(ui::vbYes);
        click(d, "cmdRecompute");
        EXPECT_EQ(messages.last().text, "Patient Recompute Slashing Successfully Done..!");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(count("Davrelon.Davre_Compensable"), 1);
    // The button was clicked twice, once answered No and once Yes, and exactly one log row is
    // expected.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks = 'Click "
                          "Recompute'")
                  .toInt(),
              1);
}

// Everything the window works out when it is first activated: the notice of a closed bill with its
// late mark, the procedure's code and units, and the doctors' shares. The rows must all be in
// place before it opens.
TEST_F(ComputationACRTest, ActivationChecksTheBillAndTheRelativeUnits) {
    state::hospital().strSiteCode = "ABC";
    db().execute("UPDATE Patient_Data.tbPatient SET BillingDate = ?",
                 {QDateTime(QDate(2024, 3, 14), QTime(9, 0))});
    insert("Davrelon.tbMedHospital", {{"PCF", 1000}});
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"}, {"DiagID", "1"}, {"RVSCode", "10060"}});
    insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 10}});
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D1"}, {"LastName", "Reyes"}, {"FirstName", "Jo"}});
    // No insurer share is stored for this surgeon, so the window has to compute one, unlike for
    // the second doctor below.
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "D1"}, {"DocType", "S"}, {"ActualPF", 15000}});
    // An anesthesiologist stored with a share below the fee charged.
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D2"}, {"LastName", "Cruz"}, {"FirstName", "Al"}});
    insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1001"},
                                          {"DoctorID", "D2"},
                                          {"DocType", "A"},
                                          {"ActualPF", 1408},
                                          {"DavrelonPF", 750},
                                          {"OrderNum", 2}});
    open([&](QDialog& d) {
        if (d.isVisible()) {
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
        }
        // Compared by its beginning only, up to the billing date set above.
        EXPECT_TRUE(messages.last().text.startsWith("Patient's bill was closed last 03/14/2024."));
        EXPECT_TRUE(d.findChild<QCheckBox*>("chkLate")->isChecked());
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text(), " 10060");
        EXPECT_EQ(d.findChild<QLabel*>("lblRUV")->text(), " 10");
        // A surgeon who charged more than the units' allowance gets the allowance.
        EXPECT_EQ(cell(d, 1, 0, "geDoctor"), "D1");
        // 10 units x 1,000 = 10,000, which is less than the 15,000 charged, so the share stops at
        // 10,000.
        EXPECT_EQ(cell(d, 1, 3, "geDoctor"), "10000.00");
        // A share stored with the computation stays as stored, in every column alike.
        EXPECT_EQ(cell(d, 2, 0, "geDoctor"), "D2");
        EXPECT_EQ(cell(d, 2, 3, "geDoctor"), "750.00");
        EXPECT_EQ(cell(d, 2, 4, "geDoctor"), "750.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// An earlier stay of the same hospital number is not enough for the notice; it appears once that
// stay also has a stored computation. The window is opened before and after adding one to show the
// difference.
TEST_F(ComputationACRTest, NoticeOfAnEarlierConfinement) {
    insert("Patient_Data.tbPatient", {{"IDNum", "0900"},
                                      {"HospNum", "H1"},
                                      {"AdmDate", QDateTime(QDate(2024, 2, 1), QTime())},
                                      {"DcrDate", QDateTime(QDate(2024, 2, 5), QTime())}});
    open([&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QWidget*>("Picture1")->isVisible());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    insert("Davrelon.tbMedActual", {{"IDNum", "0900"}, {"MedDrug", 1500}});
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QWidget*>("Picture1")->isVisible());
        EXPECT_FALSE(d.findChild<QWidget*>("Picture2")->isVisible());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// The operation's size fixes the O.R. share while no case rate covers the claim; a case rate's
// spread stays whatever size is chosen (its O.R. share of 7,000 over 13,000 billed).
TEST_F(ComputationACRTest, CreditMemoAndOperationAtZoph) {
    state::hospital().strSiteCode = "ZOPH";
    // Adds 1,000 of operating-room charges to the fixture's 12,000, which gives the 13,000 used
    // below.
    bill("OR1", "OR", 1000);
    open([&](QDialog& d) {
        QTest::mouseClick(d.findChild<QRadioButton*>("optMajor"), Qt::LeftButton);
        EXPECT_EQ(cell(d, 4, 2), "3500.00");
        pick(0, 7, "Dengue Fever");
        // 1,000 / 13,000 rounds to 0.08, and 7,000 x 0.08 = 560.
        EXPECT_EQ(cell(d, 4, 2), "560.00");
        // Major is already chosen, so Medium is clicked first to make the next click a real
        // change. Ending on Major also decides the operation type that is stored.
        QTest::mouseClick(d.findChild<QRadioButton*>("optMedium"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QRadioButton*>("optMajor"), Qt::LeftButton);
        EXPECT_EQ(cell(d, 4, 2), "560.00");
        // No: nothing changes.
        auto* memo = d.findChild<QCheckBox*>("chkCM");
        messages.answer(ui::vbNo);
        QTest::mouseClick(memo, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure to issue CREDIT MEMO for this patient?");
        EXPECT_FALSE(memo->isChecked());
        EXPECT_FALSE(d.findChild<QLineEdit*>("txtCM")->isEnabled());
        // Yes: the insurer's amounts go to the memo, the patient pays the bill.
        const QString drugs = cell(d, 2, 2);
        messages.answer(ui::vbYes);
        QTest::mouseClick(memo, Qt::LeftButton);
        EXPECT_EQ(cell(d, 2, 2), "0.00");
        EXPECT_EQ(cell(d, 2, 3), cell(d, 2, 1));
        EXPECT_EQ(cell(d, 5, 2), "0.00");
        // The quote, the ampersand and the non-ASCII letter must come back exactly as typed, which
        // shows that the number reaches the database unaltered.
        QTest::keyClicks(d.findChild<QLineEdit*>("txtCM"), "CM-0'1 & <Ñ>");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
        EXPECT_DOUBLE_EQ(db().scalar("SELECT CMDrugs FROM Davrelon.tbMedCM").toDouble(),
                         drugs.toDouble());
    });
    EXPECT_EQ(db().scalar("SELECT CMNumber FROM Davrelon.tbMedCM").toString(), "CM-0'1 & <Ñ>");
    EXPECT_EQ(db().scalar("SELECT OperationType FROM Davrelon.tbMedActual").toString(), "3");
    // The insurer's drugs amount is stored in the memo table and not in the computation as well,
    // so it is not counted twice.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedDrug FROM Davrelon.tbMedActual").toDouble(), 0);
}

// The form is printed and then saved, and both prints must carry the room set here. The clicks are
// handed over as callbacks so that the helper decides their order.
TEST_F(ComputationACRTest, PartsThreeAndFourAsShownAndAsSaved) {
    const auto totals = standInTotals(0.0, 1500.0);
    db().execute("UPDATE Patient_Data.tbPatient SET RoomID = 'W-201'");
    QList<QList<QVariant>> printed;
    const bool saved = open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        printBothThenSave(
            d, dialogs, printed, [&d] { click(d, "cmdPrint34"); }, [&d] { click(d, "cmdSave"); });
    });
    EXPECT_TRUE(saved);
    expectBothPrints(printed, "W-201");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedDrug FROM Davrelon.Davre_DumpActual").toDouble(), 3500);
}

// A computation stored by its case type, without a case rate, opened again: the case type decides
// its shares. (One stored with a case rate opens with the case type locked: ReopenedCaseRate.)
TEST_F(ComputationACRTest, CaseTypeOfASavedComputation) {
    state::hospital().strSiteCode = "ABC";
    window_steps::insertScheduleRate(db(), "O", QDate(2009, 4, 5), 300, 2700, 1600);
    insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>("optOrdinary")->isChecked());
        // Drugs of 6,000 are billed, but the Ordinary schedule inserted above allows 2,700, so the
        // insurer's share is 2,700.
        EXPECT_EQ(cell(d, 2, 2), "2700.00");
        click(d, "cmdSave");
    });
    EXPECT_EQ(db().scalar("SELECT CaseType FROM Davrelon.tbMedActual").toString(), "O");
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QGroupBox*>("fraCompute(0)")->isEnabled());
        EXPECT_EQ(cell(d, 2, 2), "2700.00");
        // The saved amounts were just loaded: the first change keeps them without asking.
        const int before = messages.count();
        QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
        EXPECT_EQ(messages.count(), before);
        EXPECT_EQ(cell(d, 2, 2), "2700.00");
        // The next asks; No puts the saved amounts back and keeps the option.
        messages.answer(ui::vbNo);
        QTest::mouseClick(d.findChild<QRadioButton*>("optD"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Do you want to compute under Super Catastrophic Case");
        EXPECT_EQ(messages.last().title, "REMARKS");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optD")->isChecked());
        EXPECT_EQ(cell(d, 2, 2), "2700.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// Covers the doctors' grid: adding a row, filling it from a code, the reminder about accreditation
// and the rules of the role menu. The role is kept in column 6.
TEST_F(ComputationACRTest, DoctorsByCodeRolesAndReminder) {
    insert("Build_File.tbcoDoctor", {{"DoctorID", "D1"},
                                     {"LastName", "Reyes"},
                                     {"FirstName", "Jo"},
                                     {"PhilHealthNum", "1234"},
                                     {"PHICExpireDate", QDate(2024, 3, 25)}});
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D2"}, {"LastName", "Cruz"}, {"FirstName", "Al"}});
    open([&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        // Row 1 is still empty, so another row is refused until it holds a doctor.
        click(d, "cmdAdd");
        EXPECT_EQ(messages.last().text, "Please enter at least one doctor.");
        EXPECT_EQ(messages.last().title, "TITLE");
        // A code and Enter: the doctor fills the row; an accreditation ending in 5 days is
        // reminded.
        doctors.setFocus();
        doctors.setRow(1);
        doctors.setCol(0);
        doctors.setTextMatrix(1, 0, "D1");
        QTest::keyClick(doctors.viewport(), Qt::Key_Return);
        EXPECT_EQ(doctors.TextMatrix(1, 1).trimmed().isEmpty(), false);
        EXPECT_EQ(messages.last().title, "REMINDERS!!");
        EXPECT_TRUE(messages.last().text.contains(" will be expired on : "));
        click(d, "cmdAdd");
        // The heading row plus two doctors. The rows written next depend on this, so the steps
        // stop if the row was not added.
        ASSERT_EQ(doctors.Rows(), 3);
        // Written straight into the cells without Enter, so no look-up runs for this doctor; the
        // role rules need only a filled row.
        doctors.setTextMatrix(2, 0, "D2");
        doctors.setTextMatrix(2, 1, "Cruz, Al");
        // The role menu of a right click: a role once, numbered roles in order.
        chooseRole(d, 1, "mnuSurgeon");
        EXPECT_EQ(doctors.TextMatrix(1, 6), "S");
        chooseRole(d, 2, "mnuSurgeon");
        EXPECT_EQ(messages.last().text, "This item is already tagged!");
        // The third surgeon's role is refused while the second is free. Choosing the second right
        // after it succeeds, so a refusal does not block the row.
        chooseRole(d, 2, "mnuSurgeon3");
        EXPECT_EQ(messages.last().text, "Surgeon/Surgeon2 is still Available!");
        chooseRole(d, 2, "mnuSurgeon2");
        EXPECT_EQ(doctors.TextMatrix(2, 6), "S2");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// The same pick on either side of a limit. The admission must be later than the implementation
// date for the amount to be spread: with the 10th it is not, with the 9th it is. The package
// amount shows in the first case although the column stays at zero.
TEST_F(ComputationACRTest, BenefitsDateEqualLeavesTheInsurerColumn) {
    state::settings().datBenefitsImplementationDate = QDateTime(QDate(2024, 3, 10), QTime());
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        EXPECT_EQ(d.findChild<QLabel*>("lblPackageAmount")->text(), "7,000.00");
        EXPECT_EQ(cell(d, 2, 2), "0.00");  // not spread: the admission is not later
        EXPECT_TRUE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    state::settings().datBenefitsImplementationDate = QDateTime(QDate(2024, 3, 9), QTime());
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        EXPECT_EQ(cell(d, 2, 2), "3500.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// Null columns in a stored computation must act as defaults: both yes/no choices fall to their
// second option, and a null multiplier counts as 1, leaving the package at 7,000 instead of zero.
TEST_F(ComputationACRTest, SavedComputationWithNullFlagsAndMultipliers) {
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                    {"PackageID", 7},
                                    {"isPTB", QVariant()},
                                    {"FirstMultiplier", QVariant()},
                                    {"isCataract", QVariant()}});
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>("optPTB(1)")->isChecked());
        EXPECT_TRUE(d.findChild<QRadioButton*>("optCataract(1)")->isChecked());
        EXPECT_EQ(d.findChild<QLabel*>("lblCaseRates(0)")->text(), "Dengue Fever");
        EXPECT_EQ(d.findChild<QLabel*>("lblPackageAmount")->text(), "7,000.00");  // times 1
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// Distribute on an account billing endorsed: the clerk was told when the window opened, and
// Distribute is refused again before anything is asked or stored; the distribution opens only
// after a save that stored the computation (not after one that failed).
TEST_F(ComputationACRTest, DistributeOnlyAfterAStoredSave) {
    state::settings().blnAllowSlashing = true;
    state::settings().strSlashingForm = "2";
    state::hospital().blnAllowUserVerification = true;
    int distributions = 0;
    const auto standIn = countDistributions(distributions, "1001");
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1', isAdjust = 0");
    open([&](QDialog& d) {
        ASSERT_GE(messages.count(), 1);
        expectEndorsedRefusal(d, messages);  // told on opening, before any work
        pick(0, 7, "Dengue Fever");
        // A snapshot of the tables' contents catches a changed value as well as an added row,
        // which a row count would miss.
        const QStringList before = testing_support::tableSnapshot(db(), computationTables());
        const int told = messages.count();
        click(d, "cmdDistribute");  // an unexpected supervisor prompt fails the test
        EXPECT_EQ(messages.count(), told + 1);
        expectEndorsedRefusal(d, messages);
        EXPECT_EQ(distributions, 0);
        EXPECT_EQ(testing_support::tableSnapshot(db(), computationTables()), before);
        // Lifts the endorsement and turns the supervisor's prompt off, so that the only thing that
        // can stop the next save is the failure the helper brings about in the named procedure.
        db().execute("UPDATE Patient_Data.tbPatient SET isAdjust = 1");
        state::hospital().blnAllowUserVerification = false;
        distributeFailedThenSaved(d, distributions, messages, "Davre_SaveActualComputation_New");
    });
    // The failed attempt and the successful one together leave one row, so the retry did not add a
    // duplicate.
    EXPECT_EQ(count("Davrelon.tbMedActual"), 1);
}

TEST_F(ComputationACRTest, ConfinementHistoryOpensThePreviousConfinements) {
    open([&](QDialog& d) {
        // The handler is registered before the click, since the list opens during it. The value it
        // returns becomes the dialog's result; Rejected closes the list without choosing anything.
        dialogs.expect("frmBenefitList", [](QDialog& list) {
            EXPECT_TRUE(list.windowTitle().startsWith("List of Previous Confinements"));
            return QDialog::Rejected;
        });
        click(d, "cmdDetails");
        EXPECT_EQ(dialogs.executed().last(), "frmBenefitList");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// A saved computation opened again holds the codes of both its case rates: a save that picks
// only the first again keeps the second's code. A package picked in a list drops the code of the
// package it replaces and leaves the other case rate's.
TEST_F(ComputationACRTest, TheSavedCaseRateCodesOutliveTheNextSave) {
    // Joins the stored package numbers and codes into one text, so each check compares both case
    // rates at once: the first number, the second, the first code, the second.
    const auto stored = [this] { return storedCaseRateCodes(db()); };
    saveWithBothCaseRates(dialogs, messages, db(), [this](std::function<void(QDialog&)> steps) {
        return open(std::move(steps));
    });
    EXPECT_EQ(stored(), "7 8 A91 A01.0");

    open([&](QDialog& d) {
        EXPECT_EQ(d.property("FirstICDRVS").toString(), "A91");
        EXPECT_EQ(d.property("SecondICDRVS").toString(), "A01.0");
        // Only the first case rate is picked again. The second code has to come from what the
        // window loaded, or the save would overwrite it with nothing.
        pickCode(dialogs, d, 0, "A91");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(stored(), "7 8 A91 A01.0");

    open([&](QDialog& d) {
        // Uses the list itself instead of the look-up by code: moving to another entry changes the
        // package but supplies no code, so the old first code has to be cleared.
        auto* first = d.findChild<QComboBox*>("cmbpackage(0)");
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Down);  // Dengue Fever to Typhoid
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID(0)")->text(), "8");
        EXPECT_EQ(d.property("FirstICDRVS").toString(), "");
        EXPECT_EQ(d.property("SecondICDRVS").toString(), "A01.0");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    // The double space is the first code, now empty, between its two separators. Package 8 is now
    // stored for both case rates, and the second keeps its code.
    EXPECT_EQ(stored(), "8 8  A01.0");
}

// The in-patient case-rate window on both engines.
class ComputationACRBothEngines : public ComputationACRTest,
                                  public ::testing::WithParamInterface<Backend> {
  protected:
    // Gives the fixture the engine of the current parameter, so the same test body runs once for
    // each engine.
    Backend backend() const override { return GetParam(); }
};

// A case rate's picker left without a pick changes nothing, on the screen or stored.
TEST_P(ComputationACRBothEngines, APickerLeftWithoutAPickKeepsBothCaseRates) {
    expectPickersLeftWithoutAPickKeepBothCaseRates(
        dialogs, messages, db(), "1001",
        [this](std::function<void(QDialog&)> steps) { return open(std::move(steps)); });
}

INSTANTIATE_BACKENDS(ComputationACRBothEngines);

// A credit memo stored with the computation, and a save that leaves its box alone: the memo is
// kept as stored (its amounts too). Where the hospital shows the credit memo the window opens
// with its box ticked and the claim marked late; where it does not, the window shows nothing of
// it and the memo marks nothing.
class StoredCreditMemo : public ComputationACRTest, public ::testing::WithParamInterface<MemoSite> {
  protected:
    // Both helpers read the database afresh on each call, so a value taken before a save can be
    // compared with one taken after it.
    int late() { return lateSubmissionMark(db()); }
    std::string memo() { return storedCreditMemos(db()); }
};

// The first save creates the computation, the memo is then added directly to the database, and the
// second save must carry it through. Both windows are opened under the same site code.
TEST_P(StoredCreditMemo, ASaveThatLeavesTheBoxKeepsTheMemo) {
    state::hospital().strSiteCode = GetParam().code;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    // Taken after the first save but before the memo exists, so it is the mark that a site without
    // the memo must still have at the end.
    const int lateBefore = late();
    insertCreditMemo(db(), "1001");
    const std::string before = memo();
    open([&](QDialog& d) {
        expectStoredCreditMemoShown(d, GetParam().shown);
        pick(0, 7, "Dengue Fever");
        // where the pick leaves the commands as they were, the cataract answer gives Save back
        auto* cataract = d.findChild<QRadioButton*>("optCataract(0)");
        cataract->setFocus();
        // Space chooses the focused radio button as a user at the keyboard would, so the window
        // reacts as it does to a real answer.
        QTest::keyClick(cataract, Qt::Key_Space);
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        click(d, "cmdSave");
        // If the window is still open, the messages it showed are printed, as they hold the reason
        // for a refused save.
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(memo(), before);
    // Opening at a site that shows the memo marks the claim late and the save stores that as 1; at
    // the other site the mark keeps its earlier value.
    EXPECT_EQ(late(), GetParam().shown ? 1 : lateBefore);
}

// Runs the test at one site that hides the memo and one that shows it. The site code becomes part
// of the test's name, so codes added here must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Sites, StoredCreditMemo,
                         ::testing::Values(MemoSite{"XWF", false}, MemoSite{"ZOPH", true}),
                         [](const auto& p) { return std::string(p.param.code); });

}  // namespace
