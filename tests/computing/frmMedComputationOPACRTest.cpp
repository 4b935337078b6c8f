/*
 * Drives the out-patient case-rate computation window as a user would, on each database engine,
 * and checks the screen, the messages and the tables it writes. A test first changes settings or
 * rows, because the window takes them up as it opens, then hands open() a lambda that runs inside
 * the window and must end by closing it. Answers to questions and scripted dialogs are set before
 * the click that brings them up. open() returns whether the computation was saved, and the stored
 * rows are read after it. The second fixture builds on the first with more packages and picks from
 * the window's own lists instead of the picker.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "../common/LookupDb.h"
#include "../common/SaveChecks.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "ComputationFixtures.h"
#include "ScreenFitCheck.h"
#include "Screenshot.h"
#include "WindowSteps.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "data/StatementHook.h"
#include "outside/controls/EntryGrid.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using namespace window_steps;

// The out-patient case-rate computation window on a small visit, on both engines: drugs 6,000,
// laboratory 2,000 (8,000 in all) and a case rate of 10,000 of which 3,000 is the doctors' fee.
class ComputationOPACRTest : public testing_support::OutPatientWindowTest {
  protected:
    // The state each test starts from: one visit, admitted and discharged on 10 March 2024, the
    // day the benefits date is later compared with.
    void fill() override {
        computationSettings("ABC");
        insert("Patient_Data.tbOutPatient", {{"IDNum", "0007B"},
                                             {"HospNum", "H1"},
                                             {"AccountNum", "5001"},
                                             {"AdmDate", QDateTime(QDate(2024, 3, 10), QTime())},
                                             {"DcrDate", QDateTime(QDate(2024, 3, 10), QTime())}});
        insertPatientAndCaseRates(db());
        // The final diagnosis has to be filled: with NULL or an empty text the window refuses both
        // the picker and the save, so no test could get as far as a case rate.
        insert("Davrelon.tbMedPatient", {{"IDNum", "0007B"},
                                         {"HospNum", "H1"},
                                         {"MemberType", "1"},
                                         {"FinalDx", "Dengue fever"}});
        bill("PAR", "PH", 6000);
        bill("CBC", "LB", 2000);
    }
    // Opens the window and runs `steps` in it; answers whether it was saved.
    bool open(std::function<void(QDialog&)> steps) {
        return openOnVisit("frmMedComputationOPACR", std::move(steps));
    }
    // Reads a label or a line edit by object name, the label being tried first. The name must
    // belong to one of the two in this window.
    static QString text(QDialog& d, const char* name) {
        if (auto* label = d.findChild<QLabel*>(name)) {
            return label->text();
        }
        return d.findChild<QLineEdit*>(name)->text();
    }
    // Fixes the patient type for the picks of this fixture. Index 0 is the first case rate and 1
    // the second. The call is qualified because this member hides the namespace's function of the
    // same name.
    static void pick(int index, int packageId, const char* caption) {
        window_steps::pick("OUTPATIENT", index, packageId, caption);
    }
    // The case rate of 7,000 spread over drugs 6,000 and laboratory 2,000 (0.75 and 0.25), the
    // case type locked.
    static void expectDengueSpread(QDialog& d) {
        // 7,000 x 0.75 = 5,250 for drugs and 7,000 x 0.25 = 1,750 for laboratory. Grid row 0 holds
        // the headings, so grid row r is compared with entry r - 1.
        const char* insurer[4] = {"5250.00", "1750.00", "0.00", "7000.00"};
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(cell(d, r, 2), insurer[r - 1]) << "row " << r;
        }
        // What the insurer does not cover falls to the patient: 6,000 - 5,250 = 750 here, and
        // 8,000 - 7,000 = 1,000 in the total.
        EXPECT_EQ(cell(d, 1, 3), "750.00");
        EXPECT_EQ(cell(d, 4, 3), "1000.00");  // the Patient total follows its cells at once
        EXPECT_FALSE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
    }
};

// The whole normal route. The window opens without a case rate, one is picked and spread over the
// charges, the save closes the window, and a second window must read the same amounts back from
// the tables.
TEST_P(ComputationOPACRTest, OpenPickSpreadSaveAndReopen) {
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Automatic Computation (Out-Patient)");
        EXPECT_EQ(text(d, "lblPatInfo(0)"), " Dela Peña, Ma. O'Hara <Ñ> & Co");
        EXPECT_EQ(text(d, "lblPatInfo(2)"), "0007B");
        EXPECT_EQ(text(d, "lblPatInfo(3)"), "03/10/2024");
        // Row 0 holds the column headings and column 0 the categories. Texts are compared exactly,
        // including the blank at the end of this heading.
        EXPECT_EQ(cell(d, 0, 1), "Actual HB ");
        EXPECT_EQ(cell(d, 1, 0), "Drugs");
        EXPECT_EQ(cell(d, 4, 0), "TOTAL:");
        EXPECT_EQ(cell(d, 1, 1), "6000.00");
        EXPECT_EQ(cell(d, 2, 1), "2000.00");
        EXPECT_EQ(cell(d, 3, 1), "0.00");
        EXPECT_EQ(cell(d, 4, 1), "8000.00");
        // Until a case rate is picked the first label reads NONE, and both the print and the
        // second picker stay closed. The pick below opens them.
        EXPECT_EQ(text(d, "lblCaseRates(0)"), "NONE");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optPTB(1)")->isChecked());
        EXPECT_TRUE(d.findChild<QRadioButton*>("optOrdinary")->isChecked());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdPrint34").isEnabled());  // no case rate yet
        EXPECT_FALSE(buttonOf(d, "cmdLookPackage(1)").isEnabled());

        pick(0, 7, "Dengue Fever");
        EXPECT_EQ(text(d, "cmbPackageID(0)"), "7");
        // The hospital's part only: 10,000 less the doctors' fee of 3,000. The box holds the plain
        // number, while the label below shows it formatted.
        EXPECT_EQ(text(d, "txtTotalPackageAmount(0)"), "7000");
        EXPECT_EQ(text(d, "lblPackageAmount"), "7,000.00");
        expectDengueSpread(d);
        EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdSlashing").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdLookPackage(1)").isEnabled());
        testing_support::screenshot(d, "frmMedComputationOPACR");
        // A save that succeeds closes the window by itself, so no closing step follows, and open()
        // then answers true.
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(count("Davrelon.tbMedActual"), 1);
    // The insurer's column is what gets stored: the drugs row goes to MedDrug and the laboratory
    // row to MedOthers.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedDrug FROM Davrelon.tbMedActual").toDouble(), 5250);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedOthers FROM Davrelon.tbMedActual").toDouble(), 1750);
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Davrelon.tbMedActual").toInt(), 7);
    // The options were left as they opened, so their defaults are stored as letters: optPTB(1) as
    // Y and optOrdinary as O.
    EXPECT_EQ(db().scalar("SELECT isPTB FROM Davrelon.tbMedActual").toString(), "Y");
    EXPECT_EQ(db().scalar("SELECT CaseType FROM Davrelon.tbMedActual").toString(), "O");
    EXPECT_FALSE(db().scalar("SELECT AppVersion FROM Davrelon.tbMedActual").toString().isEmpty());
    // A first computation logs this fixed text. A save over another user's computation logs a
    // different one, which names that user.
    EXPECT_EQ(db().scalar("SELECT Remarks FROM Davrelon.tbMedComputedLog").toString(), "Computed!");

    // A fresh window shows the saved case rate and amounts, and Save is disabled.
    const bool again = open([&](QDialog& d) {
        EXPECT_EQ(text(d, "lblCaseRates(0)"), "Dengue Fever");
        EXPECT_EQ(text(d, "lblPackageAmount"), "7,000.00");
        EXPECT_EQ(cell(d, 1, 2), "5250.00");
        EXPECT_EQ(cell(d, 2, 3), "250.00");
        // A stored computation that has only been opened gives nothing to save. Picking a case
        // rate again is what enables the button.
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        // The answer is set before the key press because the question comes up during it. No must
        // leave the window open with its case rate untouched.
        messages.answer(ui::vbNo);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(messages.last().text, "Are you sure to exit this window?");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(text(d, "lblCaseRates(0)"), "Dengue Fever");
        closeAsking(d);
        EXPECT_FALSE(d.isVisible());
    });
    // Leaving through the exit question counts as not saved, even though a computation is stored
    // for the visit.
    EXPECT_FALSE(again);
}

// The diagnosis is checked before anything is written, so a refused save leaves neither a
// computation nor a line in the log.
TEST_P(ComputationOPACRTest, NoFinalDiagnosisRefusesThePickerAndTheSave) {
    db().execute("UPDATE Davrelon.tbMedPatient SET FinalDx = NULL");
    open([&](QDialog& d) {
        click(d, "cmdLookPackage(0)");
        EXPECT_EQ(messages.last().text, "Final Diagnosis is required.");
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text, "Final Diagnosis is required.");
        EXPECT_TRUE(d.isVisible());
        closeAsking(d);
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);
}

TEST_P(ComputationOPACRTest, SplitCaseRateOnAndOff) {
    // Set before opening: without this setting the package grid stays hidden and its copy is not
    // written.
    state::settings().blnAllowSplitCaseRate = true;
    open([&](QDialog& d) {
        EXPECT_EQ(cell(d, 0, 2, "geCompute_Package"), "1st Case ");
        // Column 1 is the charge and column 4 what remains of it after both case rates. With none
        // picked yet the whole 2,000 remains.
        EXPECT_EQ(cell(d, 2, 1, "geCompute_Package"), "2000.00");
        EXPECT_EQ(cell(d, 2, 4, "geCompute_Package"), "2000.00");
        pick(0, 7, "Dengue Fever");
        pick(1, 8, "Typhoid");
        EXPECT_EQ(text(d, "txtTotalPackageAmount(1)"), "3000");
        // The hospital parts of both case rates: 7,000 + 3,000.
        EXPECT_EQ(text(d, "lblPackageAmount"), "10,000.00");
        // 10,000 is more than the 8,000 billed: each category its charge.
        EXPECT_EQ(cell(d, 1, 2), "6000.00");
        // The split runs only on this click. It divides the insurer's amounts already in the main
        // grid, so both picks have to come first.
        click(d, "cmdsplit");
        // Rule 4: billed less than the case rates: each share in the parts 7,000 : 3,000.
        EXPECT_EQ(cell(d, 1, 2, "geCompute_Package"), "4200.00");
        // Drugs of 6,000 in the parts 0.7 and 0.3 give 4,200 and 1,800, which use up the charge
        // and leave 0 in column 4.
        EXPECT_EQ(cell(d, 1, 3, "geCompute_Package"), "1800.00");
        EXPECT_EQ(cell(d, 1, 4, "geCompute_Package"), "0.00");
        click(d, "cmdSave");
    });
    // The package copy stores each case rate's share apart: this is the 1,800 from the second case
    // rate's column.
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT SecondMedDrug FROM Davrelon.tbMedActual_Package").toDouble(), 1800);
    EXPECT_EQ(db().scalar("SELECT PackageIDSecondary FROM Davrelon.tbMedActual_Package").toInt(),
              8);
    // The main row keeps the full amount of the second case rate, not the part of it used against
    // the charges.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SecondICDRVSAmount FROM Davrelon.tbMedActual").toDouble(),
                     3000);
}

// With the split setting left off the package grid is not shown, and the save writes the main
// computation alone.
TEST_P(ComputationOPACRTest, SplitOffWritesNoPackageCopy) {
    open([&](QDialog& d) {
        EXPECT_FALSE(grid(d, "geCompute_Package").isVisible());
        pick(0, 7, "Dengue Fever");
        click(d, "cmdSave");
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 1);
    EXPECT_EQ(count("Davrelon.tbMedActual_Package"), 0);
}

// Shows that the save is all or nothing. One run counts its statements, then each round opens a
// fresh window and makes one statement fail, the first in round 1, the second in round 2 and so
// on. After a failure before the commit, every listed table must equal its snapshot.
TEST_P(ComputationOPACRTest, AFailureAtEachStatementOfTheSaveLeavesEveryTable) {
    // Split and slashing are switched on and a doctor's fee is stored, so the save has more tables
    // to write and more places to fail. The split, for one, adds the package copy.
    state::settings().blnAllowSplitCaseRate = true;
    state::settings().blnAllowSlashing = true;
    state::settings().strSlashingForm = "2";
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D1"}, {"LastName", "Reyes"}, {"FirstName", "Jo"}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "0007B"}, {"DoctorID", "D1"}, {"DocType", "P"}, {"ActualPF", 1500}});
    // The tables compared after each failed round. A table that the save starts to write has to be
    // added here, or a partial write to it would go unnoticed.
    const QStringList tables{"Davrelon.tbMedActual",       "Davrelon.tbMedActual_Package",
                             "Davrelon.tbMedComputedLog",  "Davrelon.tbMedCM",
                             "Davrelon.tbMedActualDoctor", "Davrelon.Davre_Compensable",
                             "Davrelon.tbMedSOA",          "Patient_Data.tbOutPatient"};
    int statements = 0;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        statements = countSaveStatements(d, db());
    });
    // Guards the loop below: a count near zero would end it after a round or two, with hardly a
    // statement tried.
    ASSERT_GT(statements, 10);
    // Taken after the counting run, so anything that run left in the tables belongs to the state a
    // failed save must restore.
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    // Each statement in turn up to the version stamp, which comes after the commit: a failure
    // there leaves the save standing.
    bool stamped = false;
    // The bound goes one past the count to leave room for the version stamp. The loop ends as soon
    // as the stamp was the statement that failed.
    for (int failAt = 1; failAt <= statements + 1 && !stamped; ++failAt) {
        SCOPED_TRACE(failAt);
        const bool saved = open([&](QDialog& d) {
            pick(0, 7, "Dengue Fever");
            // The answer tells which statement was made to fail. One that mentions AppVersion is
            // the stamp, and from there the expectations turn round.
            stamped = saveFailingAt(d, failAt).contains("AppVersion");
            if (stamped) {
                // The failure is still reported, but the computation is already committed, so the
                // window closes as after a normal save. The return leaves only this lambda, not
                // the test.
                EXPECT_TRUE(messages.last().text.startsWith("injected at "));
                EXPECT_FALSE(d.isVisible());
                return;
            }
            expectFailedSaveShown(d, messages);
            // The failed save must not disturb the screen either: the spread is still there for
            // another attempt.
            EXPECT_EQ(cell(d, 1, 2), "5250.00");
            closeAsking(d);
        });
        // No transaction may stay open after a failure, or the next round would run inside it and
        // its rollback would mean nothing.
        EXPECT_EQ(db().transactionDepth(), 0);
        if (stamped) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(count("Davrelon.tbMedActual"), 1);
        } else {
            EXPECT_FALSE(saved);
            // An assertion that ends the test, because once a table differs every later round
            // would be compared with a state that no longer holds.
            ASSERT_EQ(testing_support::tableSnapshot(db(), tables), before);
        }
    }
    // Proves that the loop got as far as the stamp, and so past each statement before the commit,
    // instead of running out of rounds.
    EXPECT_TRUE(stamped);
}

// An invoice number together with isAdjust = 0 marks the visit as endorsed. The pick still works;
// it is the save that is refused, before it writes or logs anything.
TEST_P(ComputationOPACRTest, EndorsedVisitWritesNothing) {
    db().execute("UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'INV-1', isAdjust = 0");
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        click(d, "cmdSave");
        expectEndorsedRefusal(d, messages);
        closeAsking(d);
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);
}

TEST_P(ComputationOPACRTest, TheWindowFitsASmallScreenWithItsCommandsInView) {
    state::settings().blnAllowSplitCaseRate = true;  // the package grid too
    open([&](QDialog& d) {
        testing_support::expectFitsSmallScreen(
            d, {"cmdSave", "cmdCancel", "cmdPrint34", "cmdTentative", "cmdCharges"});
        closeAsking(d);
    });
}

// An endorsed visit is refused before anyone is asked; a save that passes its checks asks the
// supervisor, naming the action.
TEST_P(ComputationOPACRTest, TheSaveChecksTheVisitBeforeAskingTheSupervisor) {
    state::hospital().blnAllowUserVerification = true;
    db().execute("UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'INV-1', isAdjust = 0");
    // Declared outside the lambda so that the requests can be read after the window has closed.
    QStringList asked;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        // The lambda lifts the endorsement between the two attempts: the first save is refused
        // without a prompt, and the second passes the check and reaches the supervisor.
        saveEndorsedThenAskSupervisor(d, dialogs, messages, asked, [this] {
            db().execute("UPDATE Patient_Data.tbOutPatient SET isAdjust = 1");
        });
        closeAsking(d);
    });
    // Exactly one request, made of its two texts: the reason asked for and the action. A prompt
    // during the endorsed attempt would make the list longer.
    EXPECT_EQ(asked, QStringList({"Reason to save the computation", "OP Computation - Save"}));
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);  // a refusal is not logged
    // The supervisor refuses the second attempt, so nothing is stored although the visit itself
    // passed its check.
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
}

TEST_P(ComputationOPACRTest, RefusedSupervisorWritesNothing) {
    state::hospital().blnAllowUserVerification = true;
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        refuseSupervisorWithEsc(dialogs);
        // The pass is global state. It is cleared so that one left from earlier cannot let this
        // save through.
        state::hospital().blnUserValidated = false;
        click(d, "cmdSave");
        EXPECT_TRUE(d.isVisible());
        closeAsking(d);
    });
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
}

// The yearly limit depends on the visit: 90 days for hemodialysis and 45 for others. Three
// openings cover a limit exceeded, a limit just reached and days still left.
TEST_P(ComputationOPACRTest, YearlyDaysOfHemodialysisAndOtherVisits) {
    int consumed = 95;
    const auto standIn =
        data::Procedures::standIn("fn_GetConsumedDays", [&](data::Db&, const QVariantList&) {
            return data::RecordSet({"Consumed"}, {{consumed}});
        });
    db().execute("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = 1");
    // 95 of 90: none left, and the activation warns; No closes without the exit question.
    messages.answer(ui::vbNo);
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(text(d, "txtConsumed"), "95");
        // 90 - 95 would be -5; the days available are shown as 0 instead of going negative.
        EXPECT_EQ(text(d, "txtAvailable"), "0");
        // Opening may already have activated the window, and the answer No closes it at once. It
        // is activated here only if it is still showing.
        if (d.isVisible()) {
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
        }
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(saved);
    // Stops the test if no message came, since front() on an empty list is not allowed.
    ASSERT_GE(messages.count(), 1);
    EXPECT_EQ(messages.shown().front().text,
              "Warning:Patient already consumed the maximum of 90 days in a year for "
              "PhilHealth.\nDo you wish to continue?");
    EXPECT_EQ(messages.shown().front().title, "Warning");

    // 90 of 90: no warning, but the picker asks first.
    consumed = 90;
    // Drops the messages of the first opening, so that the count of 0 below speaks of this window
    // alone.
    messages.clear();
    open([&](QDialog& d) {
        testing_support::activate(d);
        EXPECT_EQ(messages.count(), 0);
        messages.answer(ui::vbNo);
        click(d, "cmdLookPackage(0)");
        EXPECT_EQ(messages.last().text,
                  "Patient has already consumed 90 days allowable for PhilHealth Claims, Do you "
                  "want to proceed?");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        closeAsking(d);
    });

    // Another visit: 30 of 45, 15 left.
    db().execute("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = 0");
    // The limit is 45 now that the visit is not a hemodialysis: 45 - 30 = 15.
    consumed = 30;
    open([&](QDialog& d) {
        EXPECT_EQ(text(d, "txtAvailable"), "15");
        closeAsking(d);
    });
}

// A bill closed long ago makes the activation warn and also tick the late submission box, without
// a click from the user.
TEST_P(ComputationOPACRTest, LateBillTicksLateSubmission) {
    db().execute("UPDATE Patient_Data.tbOutPatient SET BillingDate = ?",
                 {QDateTime(QDate(2014, 6, 1), QTime(9, 0))});
    open([&](QDialog& d) {
        testing_support::activate(d);
        // Only the beginning and the end of the message are compared; the text between them is
        // left open.
        EXPECT_TRUE(messages.last().text.startsWith("Patient's bill was closed last 06/01/2014."));
        EXPECT_TRUE(messages.last().text.endsWith(
            ". Please make sure that LATE SUBMISSION option is checked."));
        EXPECT_TRUE(d.findChild<QCheckBox*>("chkLate")->isChecked());
        closeAsking(d);
    });
}

// The spread needs a visit later than the benefits date. The visit is of 10 March 2024: with the
// date on that same day nothing is spread, and with 9 March it is.
TEST_P(ComputationOPACRTest, BenefitsDateEqualLeavesTheInsurerColumn) {
    state::settings().datBenefitsImplementationDate = QDateTime(QDate(2024, 3, 10), QTime());
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        // The case rate itself is taken in either case. Only the spread into the grid and the
        // locking of the case type depend on the date.
        EXPECT_EQ(text(d, "lblPackageAmount"), "7,000.00");
        EXPECT_NE(cell(d, 1, 2), "5250.00");  // not spread: the visit is not later
        EXPECT_TRUE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        closeAsking(d);
    });
    state::settings().datBenefitsImplementationDate = QDateTime(QDate(2024, 3, 9), QTime());
    open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        EXPECT_EQ(cell(d, 1, 2), "5250.00");
        closeAsking(d);
    });
}

// A stored row may lack its flags. A NULL isPTB opens as optPTB(1), a NULL IsCataract as
// optCataract(1), and a multiplier that is NULL or 0 counts as 1, so the amounts do not vanish.
TEST_P(ComputationOPACRTest, SavedComputationWithNullFlagsAndMultipliers) {
    insert("Davrelon.tbMedActual", {{"IDNum", "0007B"},
                                    {"PackageID", 7},
                                    {"isPTB", QVariant()},
                                    {"FirstMultiplier", QVariant()},
                                    {"SecondMultiplier", 0},
                                    {"IsCataract", QVariant()}});
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>("optPTB(1)")->isChecked());
        EXPECT_TRUE(d.findChild<QRadioButton*>("optCataract(1)")->isChecked());
        EXPECT_EQ(text(d, "lblCaseRates(0)"), "Dengue Fever");
        EXPECT_EQ(text(d, "lblPackageAmount"), "7,000.00");  // times 1
        // The doctors' fee goes by the same multiplier: 3,000 x 1.
        EXPECT_EQ(text(d, "txtPF(0)"), "3000");
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        closeAsking(d);
    });
}

// Issuing a credit memo takes the insurer's share out of the bill and puts it in a column of its
// own. The test follows the amount from the grid into the memo table and back into a new window.
TEST_P(ComputationOPACRTest, CreditMemoAtZoph) {
    state::hospital().strSiteCode = "ZOPH";
    open([&](QDialog& d) {
        testing_support::activate(d);  // the opening ends with the first activation
        pick(0, 7, "Dengue Fever");
        auto* memo = d.findChild<QCheckBox*>("chkCM");
        ASSERT_TRUE(memo->isVisible());
        // With No the tick is taken back, so the box never stands ticked without the user's
        // consent.
        messages.answer(ui::vbNo);
        QTest::mouseClick(memo, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure to issue CREDIT MEMO for this patient?");
        EXPECT_FALSE(memo->isChecked());
        messages.answer(ui::vbYes);
        QTest::mouseClick(memo, Qt::LeftButton);
        // The 5,250 of the insurer moves to the memo column, and the patient is charged the full
        // 6,000 instead of 750.
        EXPECT_EQ(cell(d, 1, 2), "0.00");
        EXPECT_EQ(cell(d, 1, 3), "6000.00");
        EXPECT_EQ(cell(d, 1, 4), "5250");
        EXPECT_EQ(cell(d, 4, 2), "0.00");
        // The quote, the ampersand and the letter outside ASCII must reach the table and come back
        // unchanged.
        QTest::keyClicks(d.findChild<QLineEdit*>("txtCM"), "CM-0'1 & <Ñ>");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(db().scalar("SELECT CMNumber FROM Davrelon.tbMedCM").toString(), "CM-0'1 & <Ñ>");
    // The memo keeps the amount that the computation gives up: 5,250 here and 0 in MedDrug below.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT CMDrugs FROM Davrelon.tbMedCM").toDouble(), 5250);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedDrug FROM Davrelon.tbMedActual").toDouble(), 0);
    // The saved memo ticks the box at the next opening without its question.
    messages.clear();
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QCheckBox*>("chkCM")->isChecked());
        EXPECT_EQ(text(d, "txtCM"), "CM-0'1 & <Ñ>");
        EXPECT_EQ(messages.count(), 0);
        closeAsking(d);
    });
}

// A credit memo stored with the computation where the hospital does not show the credit memo:
// the window shows nothing of it and a save keeps it as stored (its amounts too). Where the
// hospital shows it, the window opens with its box ticked and its number.
TEST_P(ComputationOPACRTest, AStoredCreditMemoOutlivesASaveWhereItIsNotShown) {
    // Links the code A91 to package 7, so that the picker can find the case rate by its code.
    insert("Davrelon.tbMed_MedicalCaseRates",
           {{"ICDCode", "A91"}, {"Description", "DENGUE"}, {"PackageID", 7}, {"Status", 1}});
    const auto pickAndSave = [&](QDialog& d) {
        pickCode(dialogs, d, 0, "A91");
        click(d, "cmdSave");
        // The messages are printed on failure, because a window still open usually means that a
        // refusal was shown.
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    };
    // The computation is saved first and the memo inserted behind it, which gives a stored memo
    // that this window did not create.
    open(pickAndSave);
    insertCreditMemo(db(), "0007B");
    const std::string before = storedCreditMemos(db());
    open([&](QDialog& d) {
        testing_support::activate(d);
        expectStoredCreditMemoShown(d, false);
        pickAndSave(d);
    });
    // Compares number and amounts together, so a save that kept the memo but reset its amounts to
    // zero would fail here.
    EXPECT_EQ(storedCreditMemos(db()), before);

    // The same stored rows under another site code: whether the memo is shown depends on the site,
    // not on the data.
    state::hospital().strSiteCode = "ZOPH";
    open([&](QDialog& d) {
        testing_support::activate(d);
        expectStoredCreditMemoShown(d, true);
        closeAsking(d);
    });
}

// A computation stored by user E9 is saved again by someone else. The log must then name the
// earlier encoder, whose name is looked up through the UserID of the stored row.
TEST_P(ComputationOPACRTest, RecomputeByAnotherClerkNamesTheEncoder) {
    insert("Davrelon.tbMedActual", {{"IDNum", "0007B"}, {"UserID", "E9"}, {"PackageID", 7}});
    insert("Password.tbPasswordMain",
           {{"EmployeeID", "E9"}, {"LastName", "O'Neil"}, {"FirstName", "Ñ & <Jo>"}});
    const bool saved = open([&](QDialog& d) {
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        pick(0, 7, "Dengue Fever");  // a case rate taken again enables Save
        click(d, "cmdSave");
    });
    EXPECT_TRUE(saved);
    const QString log = db().scalar("SELECT Remarks FROM Davrelon.tbMedComputedLog").toString();
    EXPECT_TRUE(log.startsWith("Recompute from the last computation of ")) << log.toStdString();
    EXPECT_TRUE(log.contains("O'Neil")) << log.toStdString();
}

// At this site the case rates are allocated to the charges in a window of their own. The test
// follows the amount that may be allocated into that window and the result back into the grid.
TEST_P(ComputationOPACRTest, ManualAllocationHandOffAndReturn) {
    state::hospital().strSiteCode = "KORVAN";
    // Names the revenue centres of the two bills. The manual window lists its rows by these names.
    insert("Build_File.tbcoRevenueCode",
           {{"RevenueID", "PH"}, {"ItemName", "Pharmacy"}, {"LGRP", "P"}});
    insert("Build_File.tbcoRevenueCode",
           {{"RevenueID", "LB"}, {"ItemName", "Laboratory"}, {"LGRP", "X"}});
    open([&](QDialog& d) {
        EXPECT_TRUE(buttonOf(d, "cmdManual").isVisible());
        pick(0, 7, "Dengue Fever");
        pick(1, 8, "Typhoid");
        // KORVAN allocates by hand: the insurer's column is left empty.
        EXPECT_EQ(cell(d, 1, 2), "0.00");
        // 7,000 and 3,000 against 8,000 billed: 8,000 may be allocated.
        dialogs.expect("frmManualComputation", [&](QDialog& m) {
            // The smaller of the two sums: the case rates make 10,000, but only 8,000 was billed.
            EXPECT_EQ(text(m, "lblPackageAmount"), "8000");
            EXPECT_EQ(text(m, "lblPackageName"), "Dengue Fever and Typhoid");
            auto& centres = *m.findChild<ui::FlexGrid*>("grdRevenueCenters");
            EXPECT_EQ(centres.TextMatrix(1, 1), "Laboratory");
            // Allocates the centre of the current row, the laboratory with its 2,000, and the save
            // then leaves 8,000 - 2,000 = 6,000 to allocate.
            click(m, "cmdAutoAllocate");
            click(m, "cmdSave");
            EXPECT_EQ(text(m, "lblAllocatableAmount"), "6000");
            click(m, "cmdExit");
            return QDialog::Accepted;
        });
        click(d, "cmdManual");
        // The allocation comes back into the insurer's column. Drugs were not allocated, so their
        // row stays at 0.
        EXPECT_EQ(cell(d, 2, 2), "2,000.00");
        EXPECT_EQ(cell(d, 1, 2), "0.00");
        EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        closeAsking(d);
    });
    // The allocation is stored by charge item, and it is there although the computation window was
    // left without a save.
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT Amount FROM Davrelon.Davre_DumpCompensable WHERE Code = 'CBC'")
            .toDouble(),
        2000);
}

// A save refused by its check (no final diagnosis) opens no distribution, nor does one that
// failed; one that stored the computation does.
TEST_P(ComputationOPACRTest, DistributeOnlyAfterAStoredSave) {
    state::settings().blnAllowSlashing = true;
    state::settings().blnAllowDistributeSlashing = true;
    state::settings().strSlashingForm = "2";
    int distributions = 0;
    // Counts the distributions opened for the visit instead of running them, which lets the test
    // tell a refused save from a stored one.
    const auto standIn = countDistributions(distributions, "0007B");
    db().execute("UPDATE Davrelon.tbMedPatient SET FinalDx = ''");
    open([&](QDialog& d) {
        EXPECT_TRUE(buttonOf(d, "cmdDistribute").isVisible());
        EXPECT_FALSE(buttonOf(d, "cmdTentative").isVisible());
        pick(0, 7, "Dengue Fever");
        // Enabled by hand, so that the click reaches the diagnosis check whatever state the pick
        // left the button in.
        buttonOf(d, "cmdDistribute").setEnabled(true);
        const QStringList before = testing_support::tableSnapshot(db(), computationTables());
        click(d, "cmdDistribute");
        EXPECT_EQ(messages.last().text, "Final Diagnosis is required.");
        EXPECT_EQ(distributions, 0);
        EXPECT_EQ(testing_support::tableSnapshot(db(), computationTables()), before);
        // With the diagnosis back the check passes. The next step makes the save fail at the
        // doctors' table first and then lets it through.
        db().execute("UPDATE Davrelon.tbMedPatient SET FinalDx = 'Dengue'");
        distributeFailedThenSaved(d, distributions, messages, "tbMedActualDoctor");
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 1);
}

// Both prints are started from the keyboard, F1 and F2, and the save comes after them in the same
// window.
TEST_P(ComputationOPACRTest, PrintsOfTheVisit) {
    const auto totals = standInTotals(0.0, 1500.0);
    QList<QList<QVariant>> printed;
    const bool saved = open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        printBothThenSave(
            d, dialogs, printed, [&d] { QTest::keyClick(&d, Qt::Key_F1); },
            [&d] { QTest::keyClick(&d, Qt::Key_F2); });
    });
    EXPECT_TRUE(saved);
    expectBothPrints(printed, "OPD");
    // The print leaves its figures in a dump table, and the drugs there must be the insurer's
    // 5,250 from the grid.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedDrug FROM Davrelon.Davre_DumpActual").toDouble(), 5250);
}

// Each role has a first and a second place. A first place can be held by one doctor only, and a
// second place can be taken only once the first is filled.
TEST_P(ComputationOPACRTest, DoctorRolesTwoOfEach) {
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D1"}, {"LastName", "Reyes"}, {"FirstName", "Jo"}});
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D2"}, {"LastName", "Cruz"}, {"FirstName", "Al"}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "0007B"}, {"DoctorID", "D1"}, {"DocType", "S"}, {"ActualPF", 800}});
    // A doctor without a role and without a fee, whose row receives the role choices below.
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "0007B"}, {"DoctorID", "D2"}, {"DocType", ""}, {"ActualPF", 0}});
    open([&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        // One heading row and two doctors. The test ends here otherwise, because the checks below
        // read row 2.
        ASSERT_EQ(doctors.Rows(), 3);
        ASSERT_EQ(doctors.TextMatrix(2, 6), "S");  // by name: Cruz, then Reyes the surgeon
        EXPECT_EQ(doctors.TextMatrix(0, 3), "Philhealth ");
        EXPECT_EQ(d.findChild<QMenu*>("mnuDoctors")->actions().size(), 9);
        // Reyes already holds the surgeon's place, so giving it to Cruz in row 1 is refused.
        chooseRole(d, 1, "mnuSurgeon");
        EXPECT_EQ(messages.last().text, "This item is already tag!");
        // Nobody is the first anesthesiologist yet, so the second place is refused. The second
        // surgeon below is accepted because the first exists.
        chooseRole(d, 1, "mnuAnes2");
        EXPECT_EQ(messages.last().text, "Anesthesiologist is still available!");
        chooseRole(d, 1, "mnuSurgeon2");
        EXPECT_EQ(doctors.TextMatrix(1, 6), "S2");
        closeAsking(d);
    });
}

// Runs the tests above once for each engine. Parameterized tests do not run without such a line
// for their own fixture.
INSTANTIATE_BACKENDS(ComputationOPACRTest);

// Package lists of the out-patient window: the case-rate packages 1 (none) to 6, 9 and 10
// besides the fixture's 7 and 8 (10 inserted before 9), 11 inactive, and 12 a second case rate
// whose hospital share is the whole (100%) room-and-board amount.
class ComputationOPACRListsTest : public ComputationOPACRTest {
  protected:
    // A skip in the base SetUp() returns only from that function, so it has to be checked here
    // before the database is used.
    void SetUp() override {
        ComputationOPACRTest::SetUp();
        if (!IsSkipped()) {
            insertPackages();
        }
    }
    void insertPackages() {
        struct Package {
            int id;
            const char* name;
            // Amount, doctors' fee and room and board are in pesos, hci is a percentage, and the
            // last four are flags of 0 or 1. The rows below are filled by position, so the order
            // of the members matters.
            int amount, pf, roomBoard, hci, slashing, zBenefit, second, status;
        };
        const Package packages[] = {{1, "NONE", 0, 0, 0, 0, 0, 0, 0, 1},
                                    {2, "P2", 1000, 0, 0, 0, 0, 0, 0, 1},
                                    {3, "P3", 1000, 0, 0, 0, 0, 0, 0, 1},
                                    {4, "P4", 1000, 0, 0, 0, 0, 0, 0, 1},
                                    {5, "P5", 1000, 0, 0, 0, 0, 0, 0, 1},
                                    {6, "P6", 1000, 0, 0, 0, 0, 0, 0, 1},
                                    {10, "Ten", 1000, 0, 0, 0, 0, 1, 1, 1},
                                    {9, "Nine", 1000, 0, 0, 0, 1, 0, 0, 1},
                                    {11, "Retired", 500, 0, 0, 0, 0, 0, 0, 0},
                                    {12, "Second at HCI 100", 9000, 1500, 2500, 100, 0, 0, 1, 1}};
        for (const Package& p : packages) {
            // The values follow the column list, not the order of the struct: hci is bound twice,
            // for the hospital's and the doctors' percentage, isACR is the literal 1, and status
            // comes before second.
            db().execute(
                QStringLiteral("INSERT INTO Davrelon.tbMedPackage (PackageID, Package, Amount, PF, "
                               "MedRoomBoard, HCIPercentage, PFPercentage, IsAllowSlashing, "
                               "isZBenefit, isACR, Status, isallowsecondcr) VALUES (?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, 1, ?, ?)"),
                {p.id, QString::fromUtf8(p.name), p.amount, p.pf, p.roomBoard, p.hci, p.hci,
                 p.slashing, p.zBenefit, p.status, p.second});
        }
    }
    // Index 0 is the list of the first case rate and 1 that of the second. Object names are
    // case-sensitive, and this one is written with a small p, unlike cmbPackageID.
    static QComboBox& list(QDialog& d, int index) {
        return *d.findChild<QComboBox*>(QStringLiteral("cmbpackage(%1)").arg(index));
    }
    static QStringList names(QComboBox& c) {
        QStringList out;
        for (int k = 0; k < c.count(); ++k) {
            out << c.itemText(k);
        }
        return out;
    }
    // Picks the package named `name` in the list of a case rate the way the keyboard does:
    // Home, then Down to the entry.
    static void choose(QDialog& d, int index, const QString& name) {
        QComboBox& c = list(d, index);
        // An assertion in a helper leaves only the helper, so after a missing name the test goes
        // on and its own expectations fail too.
        const int at = c.findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        // Home goes to the first entry and each Down one further, so "Dengue Fever" at index 6
        // takes six. The entries in between are selected on the way, and the last one must decide
        // what the window shows.
        QTest::keyClick(&c, Qt::Key_Home);
        for (int k = 0; k < at; ++k) {
            QTest::keyClick(&c, Qt::Key_Down);
        }
        ASSERT_EQ(c.currentIndex(), at);
    }
    // True only when all three masks are shown. isHidden() looks at the box's own flag, so it does
    // not depend on whether its parents are on the screen.
    static bool masksShown(QDialog& d) {
        bool all = true;
        for (int j = 0; j < 3; ++j) {
            all = all &&
                  !d.findChild<QLineEdit*>(QStringLiteral("txtHidePackage(%1)").arg(j))->isHidden();
        }
        return all;
    }
};

TEST_P(ComputationOPACRListsTest, ListsFilledAtOpeningInTheOrderOfTheirNumbers) {
    open([&](QDialog& d) {
        // Sorted by package ID: 9 comes before 10 although it was inserted after it, and the
        // inactive 11 is left out.
        EXPECT_EQ(names(list(d, 0)),
                  QStringList({"NONE", "P2", "P3", "P4", "P5", "P6", "Dengue Fever", "Typhoid",
                               "Nine", "Ten", "Second at HCI 100"}));
        EXPECT_EQ(names(list(d, 1)),
                  QStringList({"Typhoid", "Ten", "Second at HCI 100"}));  // second case rates only
        EXPECT_TRUE(list(d, 0).isHidden());  // working holders the picker fills
        EXPECT_FALSE(list(d, 1).isEnabled());
        // ID 1 is the NONE package, so both case rates start as not picked.
        EXPECT_EQ(text(d, "cmbPackageID(0)"), "1");
        EXPECT_EQ(text(d, "cmbPackageID(1)"), "1");
        EXPECT_FALSE(masksShown(d));
        closeAsking(d);
    });
}

TEST_P(ComputationOPACRListsTest, APickInTheListComputesThePackageAsThePickerDoes) {
    open([&](QDialog& d) {
        choose(d, 0, "Dengue Fever");  // the seventh entry: the cataract package
        EXPECT_EQ(text(d, "cmbPackageID(0)"), "7");
        // Without a saved computation the case rate counts once (multiplier 0 taken as 1).
        EXPECT_EQ(text(d, "txtTotalPackageAmount(0)"), "7000");
        expectDengueSpread(d);
        EXPECT_TRUE(d.findChild<QRadioButton*>("optCataract(0)")->isChecked());
        EXPECT_FALSE(buttonOf(d, "cmdSlashing").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_TRUE(list(d, 1).isEnabled());

        // The insurer cells of the three category rows are masked with "0.00".
        ASSERT_TRUE(masksShown(d));
        auto& g = grid(d);
        for (int j = 0; j < 3; ++j) {
            auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtHidePackage(%1)").arg(j));
            EXPECT_EQ(box->text(), "0.00");
            // Mask j lies over grid row j + 1 in the insurer's column. The cell's rectangle is
            // relative to the viewport and has to be mapped to the parent of the box before the
            // two can be compared.
            const QRect cellRect = g.cellRect(j + 1, 2);
            EXPECT_EQ(box->geometry(),
                      QRect(g.viewport()->mapTo(box->parentWidget(), cellRect.topLeft()),
                            cellRect.size()));
        }

        // Any other first package: the cataract option "No" opens slashing.
        choose(d, 0, "Nine");
        EXPECT_EQ(text(d, "cmbPackageID(0)"), "9");
        // Taken from the package's own row, where 9 is the only one of the added packages that
        // allows slashing.
        EXPECT_EQ(text(d, "cmbPackageSlashing(0)"), "1");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optCataract(1)")->isChecked());
        EXPECT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());

        // A second case rate from its list: its ID, amount and Z-benefit.
        choose(d, 1, "Ten");
        // The second pick fills only the holders with index 1. Package 10 was inserted with
        // isZBenefit = 1, which is the value shown below.
        EXPECT_EQ(text(d, "cmbPackageID(1)"), "10");
        EXPECT_EQ(text(d, "txtTotalPackageAmount(1)"), "1000");
        EXPECT_EQ(text(d, "cmbzbenefit"), "1");

        // No case rate: the masks go, the case type opens, the second list closes.
        choose(d, 0, "NONE");
        EXPECT_EQ(text(d, "cmbPackageID(0)"), "1");
        EXPECT_FALSE(masksShown(d));
        EXPECT_TRUE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        EXPECT_FALSE(list(d, 1).isEnabled());
        closeAsking(d);
    });
}

// A stored first multiplier of 2 doubles the hospital part and the doctors' fee of package 7,
// while the second multiplier of 0 counts as 1.
TEST_P(ComputationOPACRListsTest, SavedPackagesSelectedWithTheirMultipliers) {
    // The second case rate 12 takes the room-and-board amount: its hospital share is 100%.
    db().execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, "
                       "PackageIDSecondary, FirstMultiplier, SecondMultiplier) VALUES "
                       "('0007B', 7, 12, 2, 0)"));
    open([&](QDialog& d) {
        EXPECT_EQ(list(d, 0).currentText(), "Dengue Fever");
        EXPECT_EQ(list(d, 1).currentText(), "Second at HCI 100");
        EXPECT_TRUE(list(d, 1).isEnabled());
        EXPECT_EQ(text(d, "txtTotalPackageAmount(0)"), "14000");  // 7,000 twice
        EXPECT_EQ(text(d, "txtPF(0)"), "6000");
        // At a hospital share of 100% the room and board amount of 2,500 is used, not 9,000 -
        // 1,500 = 7,500.
        EXPECT_EQ(text(d, "txtTotalPackageAmount(1)"), "2500");  // multiplier 0 reads as 1
        EXPECT_EQ(text(d, "txtPF(1)"), "1500");
        // 14,000 + 2,500 for the hospital and, below, 6,000 + 1,500 for the doctors.
        EXPECT_EQ(text(d, "lblPackageAmount"), "16,500.00");
        EXPECT_EQ(text(d, "lblPF"), "7,500.00");
        closeAsking(d);
    });
}

// A saved computation opened again holds the codes of both its case rates: a save that picks
// only the first again keeps the second's code. A package picked in a list drops the code of the
// package it replaces and leaves the other case rate's.
TEST_P(ComputationOPACRListsTest, TheSavedCaseRateCodesOutliveTheNextSave) {
    const auto save = [this](QDialog& d) { saveClosing(messages, d); };
    // The helper opens the window through this lambda, because open() is a protected member that
    // it cannot call itself.
    saveWithBothCaseRates(dialogs, messages, db(), [this](std::function<void(QDialog&)> steps) {
        return open(std::move(steps));
    });
    // The text lists both package IDs and then both codes, separated by blanks.
    EXPECT_EQ(storedCaseRateCodes(db()), "7 8 A91 A01.0");

    open([&](QDialog& d) {
        // The window keeps the codes as properties, filled from the stored computation. The next
        // save writes from them, so they must be there before any pick.
        EXPECT_EQ(d.property("FirstICDRVS").toString(), "A91");
        EXPECT_EQ(d.property("SecondICDRVS").toString(), "A01.0");
        pickCode(dialogs, d, 0, "A91");
        save(d);
    });
    EXPECT_EQ(storedCaseRateCodes(db()), "7 8 A91 A01.0");

    open([&](QDialog& d) {
        choose(d, 1, "Ten");
        EXPECT_EQ(text(d, "cmbPackageID(1)"), "10");
        EXPECT_EQ(d.property("FirstICDRVS").toString(), "A91");
        EXPECT_EQ(d.property("SecondICDRVS").toString(), "");
        save(d);
    });
    // Package 10 came from a list and has no code, so the text ends with the blank before an empty
    // second code.
    EXPECT_EQ(storedCaseRateCodes(db()), "7 10 A91 ");
}

// A case rate's picker left without a pick changes nothing, on the screen or stored.
TEST_P(ComputationOPACRListsTest, APickerLeftWithoutAPickKeepsBothCaseRates) {
    // The helper does the opening, the leaving of the pickers and the comparison. It needs only
    // the visit and a way to open this window.
    expectPickersLeftWithoutAPickKeepBothCaseRates(
        dialogs, messages, db(), "0007B",
        [this](std::function<void(QDialog&)> steps) { return open(std::move(steps)); });
}

// Two cases in which a list pick does not spread the case rate: one site clears the insurer's
// column instead, and before the benefits date the grid is left alone.
TEST_P(ComputationOPACRListsTest, AListPickClearsAtQtbAndOnlySynchronisesBeforeTheBenefitsDate) {
    computationSettings("QTB");
    open([&](QDialog& d) {
        choose(d, 0, "Dengue Fever");
        EXPECT_EQ(cell(d, 1, 2), "0.00");  // cleared, not spread
        EXPECT_EQ(cell(d, 4, 2), "0.00");
        // The case type is locked although nothing was spread, as it is after an ordinary pick.
        EXPECT_FALSE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        closeAsking(d);
    });
    // Puts the usual site back, so that the second opening tests the date alone.
    computationSettings("ABC");
    state::settings().datBenefitsImplementationDate = QDateTime(QDate(2024, 3, 10), QTime());
    open([&](QDialog& d) {
        // Read in the same window before the pick, because the point is that the cell does not
        // change, whatever it holds.
        const QString before = cell(d, 1, 2);
        choose(d, 0, "Dengue Fever");
        EXPECT_EQ(text(d, "cmbPackageID(0)"), "7");
        EXPECT_EQ(cell(d, 1, 2), before);  // the visit is not later: the grid stays
        EXPECT_TRUE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        // The masks and the second list follow the pick itself and do not wait for the benefits
        // date, unlike the spread and the case type.
        EXPECT_TRUE(masksShown(d));
        EXPECT_TRUE(list(d, 1).isEnabled());
        closeAsking(d);
    });
}

// The derived fixture is a test suite of its own, so the line for its base class does not cover
// it.
INSTANTIATE_BACKENDS(ComputationOPACRListsTest);

}  // namespace
