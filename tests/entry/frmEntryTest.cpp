// The claim entry window of admissions before case rates, offscreen on a small claims
// database: a stored in-patient claim "3001", an admission "3002" without a claim, an
// out-patient visit "4001B" without a claim.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <functional>

#include "EntryWindowFixture.h"
#include "MemberKeysCheck.h"
#include "SaveChecks.h"
#include "ScreenFitCheck.h"
#include "Screenshot.h"
#include "claims/ClaimForm2.h"
#include "claims/ClaimSave.h"
#include "data/Db.h"
#include "entry/frmEntry.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/controls/EntryGrid.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Globals.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;

namespace {

// Fixture shared by the window tests here. Each starts from the rows SetUp inserts, changes some
// if its case needs it, and hands open() an id and a body that works on the live window. What has
// to hold in the database is mostly read with scalar() after open() has returned. The hospital and
// settings objects are global, so a value a test sets there outlives its window.
class EntryBeforeCaseRatesTest : public testing_support::EntryWindowTest<entry::frmEntry> {
  protected:
    EntryBeforeCaseRatesTest() : EntryWindowTest(QStringLiteral("frmEntry")) {}
    // The base SetUp runs first, ahead of the inserts. The site code is cleared because tests that
    // loop over sites end with the last one still set, and the fields, diagnoses and discharge
    // date shown depend on it.
    void SetUp() override {
        EntryWindowTest::SetUp();
        state::hospital().strSiteCode.clear();
        insertMemberTypes(3);
        insert("Davrelon.tbAdmPHICTable",
               {{"PHICCode", "SS-M"}, {"PHICDescription", "SSS Member"}});
        insertDoctors(3);
        // Packages 1 and 5 are active and 6 is not. The list tests count on this: two entries at
        // opening, and number 6 refused although its row exists.
        const struct {
            int id;
            const char* name;
            int amount, pf, status;
        } packages[] = {{1, "NO PACKAGE", 0, 0, 1},
                        {5, "CATARACT", 16000, 6000, 1},
                        {6, "OLD PACKAGE", 9000, 2700, 0}};
        for (const auto& k : packages)
            insert("Davrelon.tbMedPackage", {{"PackageID", k.id},
                                             {"Package", QLatin1String(k.name)},
                                             {"Amount", k.amount},
                                             {"PF", k.pf},
                                             {"Status", k.status}});
        insertMemberAndZipCode();
        // The stored claim, admitted in 2011.
        insertStoredClaim({"3001", at(2011, 3, 2, 8, 30), at(2011, 3, 5, 14), "SS-M", "1", "C", 38,
                           "66984", "CATARACT, SENILE", "H25.9"});
        // These two values come back at opening as txtPatInfo(7) and txtIllnessCode.
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET AgeText = ?, IllnessCode = ? WHERE IDNum = ?",
            {"38", "ILL-1", "3001"});
        // DocType decides the grid row: "S" is shown in row 2 and "C" in row 3. The fees add up,
        // 8000 = 6000 + 2000.
        insert("Davrelon.tbMedDoctors", {{"IDNum", "3001"},
                                         {"DocType", "S"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "REYES, ANA"},
                                         {"ActualPF", 8000},
                                         {"DavrelonPF", 6000},
                                         {"PatientPF", 2000},
                                         {"ServicePerformed", "PHACO"}});
        // Only the actual fee is given here, so the other two fee cells and the service cell of
        // row 3 have to stay empty. StoredCardiologistsInTheirRows checks this.
        insert("Davrelon.tbMedDoctors", {{"IDNum", "3001"},
                                         {"DocType", "C"},
                                         {"DocCode", "D2"},
                                         {"DoctorName", "CRUZ, BEN"},
                                         {"ActualPF", 500}});
        // The computation row brings the package and the case at opening: 5 selects CATARACT and
        // "C" ticks optCase(2). Admission 3002 has no such row and so shows the defaults, package
        // 1 and case A.
        insert("Davrelon.tbMedActual", {{"IDNum", "3001"}, {"PackageID", 5}, {"CaseType", "C"}});
        // An admission without a claim, and an out-patient visit.
        insertAdmissionAndVisit("3002", at(2011, 4, 2, 9), at(2011, 4, 6, 10), "4001B",
                                at(2011, 5, 1, 10));
        // For a claim not stored yet the doctors come from these rows: type "P" fills grid row 1
        // and "A" row 4.
        insertActualDoctor("3002", "D1", "P", 1);
        insertActualDoctor("3002", "D3", "A", 1);
    }
    // Two tests leave the on-line phase on. It hides the print button at opening, so a later test
    // that clicks cmdPrintClaim would fail if the flag were not put back.
    void TearDown() override {
        state::hospital().blnActivatePhase1_2 = false;
        EntryWindowTest::TearDown();
    }
};

TEST_F(EntryBeforeCaseRatesTest, StoredClaimFillsTheTabs) {
    open("3001", [&](entry::frmEntry& w) {
        expectTitleEraAndTabs(
            w, claims::Era::BeforeCaseRates,
            {"&1. Member", "&2. Diagnosis", "&3. Charges", "&4. Doctors", "Package Details"});
        EXPECT_EQ(w.stMed->currentIndex(), 0);
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "3001");
        EXPECT_EQ(text(w, "txtPatInfo(9)"), "O'HARA");
        EXPECT_EQ(text(w, "txtPatInfo(3)"), "12 Osmeña St. & <Co>");
        EXPECT_TRUE(w.patientPanel.txtPatInfo[10]->isHidden())
            << "this window shows no patient PIN";
        // Days are the span of the two dates, 2 to 5 March = 3. The hours, 8:30 and 14:00, do not
        // add a part day.
        EXPECT_EQ(text(w, "txtDays"), "3");
        EXPECT_EQ(text(w, "txtPatInfo(7)"), "38");
        EXPECT_EQ(w.patientPanel.dtpAdm->date(), QDate(2011, 3, 2));
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2011, 3, 5));
        EXPECT_TRUE(checked(w, "optPatFemale"));
        EXPECT_TRUE(checked(w, "optRel(1)"));
        EXPECT_TRUE(checked(w, "optCondition(0)"));
        EXPECT_TRUE(checked(w, "optCase(2)"));
        EXPECT_TRUE(checked(w, "optPTBNo"));
        EXPECT_TRUE(w.patientPanel.chkFiled->isChecked());
        EXPECT_EQ(text(w, "txtMemNumber"), "1905012345");
        EXPECT_EQ(text(w, "txtMember(0)"), "DELA CRUZ");
        EXPECT_EQ(text(w, "txtMedCode"), "SS-M");
        // Diagnoses: final diagnosis and ICD-10 code only.
        EXPECT_EQ(w.diagnosisTab.geDx->Cols(), 3);
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 1), "CATARACT, SENILE");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(2, 2), "I10");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(25, 0), "25");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(26, 0), "");
        EXPECT_EQ(text(w, "txtAdmDx"), "FEVER");
        EXPECT_EQ(text(w, "txtRVS"), "66984");
        EXPECT_EQ(text(w, "txtIllnessCode"), "ILL-1");
        // Charges, footer, package.
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(6, 0), "TOTAL");
        EXPECT_FALSE(w.chargesTab.geCharges->RowLocked(1));
        EXPECT_EQ(text(w, "txtFooter"), "Footer Ñ");
        // The name list and the number list run in parallel, so the same position must be selected
        // in both: CATARACT in one, 5 in the other.
        EXPECT_EQ(w.cmbpackage->currentText(), "CATARACT");
        EXPECT_EQ(w.cmbPackageID->currentText(), "5");
        EXPECT_EQ(w.cmbpackage->count(), 2) << "the active packages only";
        // Doctors: the surgeon and the cardiologist in their rows.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 0), "Surgeon 1 ");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 1), "D1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 6), "PHACO");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(3, 1), "D2");
        // Hidden until a site or the on-line phase shows them.
        EXPECT_TRUE(w.commandBar.cmdChkMDR->isHidden());
        EXPECT_TRUE(w.memberTab.fraTrans->isHidden());
        EXPECT_TRUE(w.doctorsTab.ZOPH[0]->isHidden());
        EXPECT_TRUE(w.fraWait->isHidden());
    });
    // Counted after open() has returned, so a message raised while the window was filled or closed
    // would show up here, with its text in the failure output.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

// Without a stored claim the window fills itself from the registration: patient, condition, dates
// and doctors. What only a computation could give falls back to a default.
TEST_F(EntryBeforeCaseRatesTest, NewClaimsComeFromTheAdmissionOrVisit) {
    open("3002", [&](entry::frmEntry& w) {
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "SANTOS");
        EXPECT_TRUE(checked(w, "optCondition(1)"));  // registration condition "4"
        EXPECT_TRUE(checked(w, "optCase(0)"));       // never computed: case A
        // 2 to 6 April gives 4 days.
        EXPECT_EQ(text(w, "txtDays"), "4");
        EXPECT_EQ(text(w, "txtMember(0)"), "DELA CRUZ");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 1), "D1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(4, 1), "D3");
        EXPECT_FALSE(w.patientPanel.chkFiled->isChecked());
        EXPECT_EQ(w.cmbPackageID->currentText(), "1") << "no package yet";
    });
    open("4001B", [&](entry::frmEntry& w) {
        EXPECT_TRUE(w.chargesTab.geCharges->RowLocked(1)) << "no room and board for a visit";
        // The condition frame is shut for a new visit but open once the visit has a stored claim,
        // as StoredOutPatientClaimTimesAndNoDischarge shows. The lock on charges row 1 is the same
        // in both cases.
        EXPECT_FALSE(w.patientPanel.fraCondition->isEnabled());
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2011, 5, 1));
    });
}

TEST_F(EntryBeforeCaseRatesTest, TheWindowFitsASmallScreenWithItsCommandsInView) {
    open("3001", [&](entry::frmEntry& w) {
        testing_support::expectFitsSmallScreen(w, {"cmdSave", "cmdPrintClaim", "cmdCancel"});
        testing_support::screenshot(w, "frmEntry");
        // The tabs have to sit inside the scrolling body, so that a screen too low for them can
        // still reach all their fields.
        EXPECT_TRUE(child<QWidget>(w, "scrBody")->isAncestorOf(w.stMed));
    });
}

// Save and print ask the supervisor, who is told the action, before anything is written; a
// refused prompt writes nothing.
TEST_F(EntryBeforeCaseRatesTest, SupervisorIsAskedBeforeTheSaveAndThePrint) {
    // With this flag on, both save and print bring up the supervisor prompt. It is switched off
    // again below, because the other tests click the same buttons without queueing an answer.
    state::hospital().blnAllowUserVerification = true;
    QStringList guarded;
    const auto refuse = refuseSupervisor(guarded);
    int handedOver = 0;
    open("3001", [&](entry::frmEntry& w) {
        // Replaces the real printing by a counter, so the test can tell whether a refused print
        // still got as far as handing the form over.
        w.setForm2Print([&](const claims::Form2Options&) { ++handedOver; });
        w.patientPanel.txtPatInfo[2]->setText("NOT SAVED");
        // The answer is queued before the click because the prompt comes up while the click is
        // being handled. Each click needs an answer of its own.
        dialogs.expect("frmTransaction_UserValidation", refuse);
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        dialogs.expect("frmTransaction_UserValidation", refuse);
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        EXPECT_FALSE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
    });
    state::hospital().blnAllowUserVerification = false;
    // The list also proves the order and the number of prompts: one for the save, then one for the
    // print, each with its own reason and action text.
    EXPECT_EQ(guarded, QStringList({"Reason to save Claim Form 2 / Save CF2",
                                    "Reason to print Claim Form 2 / Print CF2"}));
    // A print saves before it hands over, so a refusal has to stop both steps. The counter stays
    // at 0 and the stored last name keeps its old value.
    EXPECT_EQ(handedOver, 0);
    EXPECT_EQ(scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '3001'"),
              "DELA CRUZ");
}

TEST_F(EntryBeforeCaseRatesTest, ClosingAsksUnlessSaved) {
    open("3001", [&](entry::frmEntry& w) {
        expectClosingAsks(w, [&] { QTest::keyClick(&w, Qt::Key_Escape); });
    });
}

// Every value is checked twice over: first in the tables after the save, then in a window opened
// anew, so that a fault in writing and a fault in reading cannot hide each other.
TEST_F(EntryBeforeCaseRatesTest, SaveStoresTheClaimInOneGoAndAFreshWindowShowsIt) {
    open("3001", [&](entry::frmEntry& w) {
        // The apostrophe, ampersand, angle brackets and the letter outside ASCII must pass through
        // the SQL and back unchanged. An apostrophe pasted into a statement as text would end the
        // string early.
        w.patientPanel.txtPatInfo[2]->setText("D'ANGELO & <SONS> Ñ");
        w.diagnosisTab.geDx->setTextMatrix(3, 1, "PATIENT'S \"DRY\" EYE");
        w.diagnosisTab.geDx->setTextMatrix(3, 2, "H04.1");
        // The amount is typed with a thousands comma but comes back as 1234.56, so the save has to
        // read it as a number and not stop at the comma.
        w.chargesTab.geCharges->setTextMatrix(2, 1, "1,234.56");
        // The doctor grid repeats its four kinds every four rows, P, S, C, A in rows 1 to 4. Row 5
        // is therefore the second P, stored as "P2", and row 7 the second C, stored as "C2".
        w.doctorsTab.geDoctors->setTextMatrix(5, 1, "D3");
        w.doctorsTab.geDoctors->setTextMatrix(5, 3, "750.25");
        w.doctorsTab.geDoctors->setTextMatrix(7, 1, "D1");  // a second cardiologist
        // The blanks around the footer and the illness code are dropped on saving, while those
        // inside the text stay.
        w.chargesTab.txtFooter->setText("  Paid in cash ' ok  ");
        w.diagnosisTab.txtIllnessCode->setText(" ILL-2 ");
        // Index 0 is NO PACKAGE, whose number is 1. The click handler is then called with the same
        // index, and the save must write that number over the stored 5.
        w.cmbpackage->setCurrentIndex(0);
        w.cmbpackage_Click(0);
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
        EXPECT_FALSE(w.isVisible()) << "a save closes the window without a question";
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '3001'"),
              "D'ANGELO & <SONS> Ñ");
    EXPECT_EQ(scalar("SELECT FooterRemarks FROM Davrelon.tbMedPatient WHERE IDNum = '3001'"),
              "Paid in cash ' ok");
    EXPECT_EQ(scalar("SELECT IllnessCode FROM Davrelon.tbMedPatient WHERE IDNum = '3001'"),
              "ILL-2");
    EXPECT_EQ(scalar("SELECT PackageID FROM Davrelon.tbMedActual WHERE IDNum = '3001'"), "1");
    // Choosing another package must not touch the case type, which is kept in the same row.
    EXPECT_EQ(scalar("SELECT CaseType FROM Davrelon.tbMedActual WHERE IDNum = '3001'"), "C");
    EXPECT_EQ(scalar("SELECT DocCode FROM Davrelon.tbMedDoctors WHERE IDNum = '3001' AND "
                     "DocType = 'P2'"),
              "D3");
    EXPECT_EQ(scalar("SELECT DocCode FROM Davrelon.tbMedDoctors WHERE IDNum = '3001' AND "
                     "DocType = 'C2'"),
              "D1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs"), "0")
        << "a claim of this era writes no audit rows";
    // Reset before reopening, so that what the second window shows comes from the tables and not
    // from components the first one filled.
    resetComponents();
    open("3001", [&](entry::frmEntry& w) {
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "D'ANGELO & <SONS> Ñ");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(3, 1), "PATIENT'S \"DRY\" EYE");
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(2, 1), "1234.56");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(5, 1), "D3");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(5, 3), "750.25");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(7, 1), "D1");
        EXPECT_EQ(text(w, "txtFooter"), "Paid in cash ' ok");
        EXPECT_EQ(w.cmbPackageID->currentText(), "1");
    });
}

TEST_F(EntryBeforeCaseRatesTest, SaveRefusesBlankDaysAndKeepsTheWindow) {
    open("3001", [&](entry::frmEntry& w) {
        w.patientPanel.txtPatInfo[2]->setText("NOT SAVED");
        // Blanks alone count as no days. The refusal has to come before any write, mark the label
        // red and leave the window open with the clerk's entries in it.
        w.patientPanel.txtDays->setText("   ");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Unable to save. Please check (Confinement Days)!");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_TRUE(w.patientPanel.lblDays->styleSheet().contains("#ff0000"));
        EXPECT_FALSE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
        // No member number, no checker: this era's save asks for the days only.
        w.patientPanel.txtDays->setText("3");
        w.memberTab.txtMemNumber->clear();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
    });
    // The name was typed before the refused save and not again afterwards. Finding it stored shows
    // that the refusal kept the entry and that the second save wrote it.
    EXPECT_EQ(scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '3001'"),
              "NOT SAVED");
}

// The save of this era's claim runs as one transaction: a failure at any of its statements
// leaves every table it writes as it was.
TEST_F(EntryBeforeCaseRatesTest, AFailureAtEachStatementLeavesTheTablesAsBefore) {
    // The edits touch the patient, a diagnosis and a doctor's fee, which are kept in three
    // different tables. A save that stopped halfway without rolling back would leave at least one
    // of them changed.
    open("3001", [&](entry::frmEntry& w) {
        w.patientPanel.txtPatInfo[2]->setText("CHANGED");
        w.diagnosisTab.geDx->setTextMatrix(2, 1, "CHANGED DX");
        w.doctorsTab.geDoctors->setTextMatrix(3, 3, "900");
        expectSaveFailuresLeave(
            w, {"Davrelon.tbMedPatient", "Davrelon.tbMedDiagnosis", "Davrelon.tbMedDoctors",
                "Davrelon.tbMedActual", "Davrelon.tbMedClaim", "Patient_Data.tbPatient",
                "Patient_Data.tbMaster", "Davrelon.tbMedLogs"});
    });
}

TEST_F(EntryBeforeCaseRatesTest, PrintSavesFirstThenHandsTheFormOver) {
    QList<claims::Form2Options> calls;
    // Filled inside the print callback with what the database holds at that moment. Reading it
    // after the window closed would not show whether the save came before the hand-over.
    QString storedAtHandOver;
    open("3001", [&](entry::frmEntry& w) {
        w.setForm2Print(noteHandOver(calls, storedAtHandOver, "3001"));
        w.patientPanel.txtPatInfo[2]->setText("PRINTED");
        w.patientPanel.txtDays->clear();  // a print does not ask for the days
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
        EXPECT_TRUE(w.isVisible()) << "the print leaves the window open";
        // The maternity tick is the only change between the two prints, so it alone accounts for
        // the format going from 3 to 5.
        w.commandBar.chkMaternity->setChecked(true);
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "closing after a print asks nothing";
    });
    // An ASSERT, not an EXPECT: the lines below index into the list, which would be out of range
    // if a print had not arrived.
    ASSERT_EQ(calls.size(), 2) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(calls[0].idNum, "3001");
    EXPECT_EQ(calls[0].format, 3);
    EXPECT_TRUE(calls[0].hideDoctor);
    EXPECT_FALSE(calls[0].printedForm);
    // The option is compared with a set false, so an empty optional, meaning no answer at all,
    // would fail here.
    EXPECT_EQ(calls[0].maternityPackage, std::optional<bool>(false));
    EXPECT_EQ(calls[0].payTo, "Pay to the Doctor");
    EXPECT_EQ(calls[0].payService, "Pay");
    EXPECT_EQ(calls[1].format, 5);
    EXPECT_EQ(storedAtHandOver, "PRINTED");
    // The tracking number choice is kept in the application settings, outside the database, and
    // reads "1" after the prints.
    EXPECT_EQ(QSettings().value("DAVRELON/printTrackingNumberForm2").toString(), "1");
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

TEST_F(EntryBeforeCaseRatesTest, FiledTickWritesAtOnceButNotAtOpening) {
    // The stored claim is filed to begin with. It is set back to 0 so that the tick below is a
    // real change from off to on.
    db().execute("UPDATE Davrelon.tbMedPatient SET isFiled = 0 WHERE IDNum = '3001'");
    open("3001", [&](entry::frmEntry& w) {
        EXPECT_FALSE(w.patientPanel.chkFiled->isChecked());
        w.patientPanel.chkFiled->setChecked(true);
        // Read while the window is still open and nothing has been saved, so only the tick itself
        // can have written the 1.
        EXPECT_EQ(scalar("SELECT isFiled FROM Davrelon.tbMedPatient WHERE IDNum = '3001'"), "1");
    });
}

TEST_F(EntryBeforeCaseRatesTest, SitesAndTheOnLinePhase) {
    struct SiteCase {
        const char* site;
        bool transmittal, payTo;
    };
    // KORVAN and QTB show the transmittal frame, ZOPH shows its two extra doctor controls, and
    // WUFT stands for a site with neither.
    const SiteCase siteCases[] = {{"KORVAN", true, false},
                                  {"QTB", true, false},
                                  {"ZOPH", false, true},
                                  {"WUFT", false, false}};
    for (const SiteCase& c : siteCases) {
        SCOPED_TRACE(c.site);
        state::hospital().strSiteCode = QLatin1String(c.site);
        resetComponents();
        open("3001", [&](entry::frmEntry& w) {
            EXPECT_EQ(w.memberTab.fraTrans->isHidden(), !c.transmittal);
            if (c.transmittal) {
                EXPECT_EQ(w.memberTab.fraTrans->title(), "SSS - Transmittal Category");
            }
            EXPECT_EQ(w.doctorsTab.ZOPH[0]->isHidden(), !c.payTo);
            EXPECT_EQ(w.doctorsTab.ZOPH[1]->isHidden(), !c.payTo);
        });
    }
    // The site is cleared before the phase is switched on, so that what changes below comes from
    // the phase alone.
    state::hospital().strSiteCode.clear();
    state::hospital().blnActivatePhase1_2 = true;
    open("3001", [&](entry::frmEntry& w) {
        EXPECT_TRUE(w.commandBar.cmdPrintClaim->isHidden());
        EXPECT_FALSE(w.commandBar.cmdChkMDR->isHidden());
        // In the on-line phase the tracking number is no longer a choice: the box is ticked and
        // cannot be changed.
        EXPECT_TRUE(w.commandBar.chkprintTrackingNumberForm2->isChecked());
        EXPECT_FALSE(w.commandBar.chkprintTrackingNumberForm2->isEnabled());
    });
}

// The stored discharge weighed against the registered one: equal, stored before the admission
// (the no-date value) with and without a registered discharge, and different, where WUFT keeps
// the stored one and every other site shows the registered one.
TEST_F(EntryBeforeCaseRatesTest, DischargeOfAStoredInPatientClaim) {
    struct DischargeCase {
        const char* site;
        QDateTime stored;
        QVariant registered;
        QDate shown;  // invalid: today
    };
    const QDateTime noDate(QDate(1900, 1, 1), QTime(0, 0));
    // Read together with the admission on 2 March. A stored discharge of 1900 lies before it and
    // cannot be right, so the registered one is shown, or today when there is none. Stored 7 March
    // against registered 6 March gives the 7th at WUFT and the 6th at KORVAN. With no registered
    // date the stored 7th stands.
    const DischargeCase dischargeCases[] = {
        {"", at(2011, 3, 5, 14), at(2011, 3, 5, 14), QDate(2011, 3, 5)},
        {"", noDate, at(2011, 3, 6, 9), QDate(2011, 3, 6)},
        {"", noDate, QVariant(), QDate()},
        {"WUFT", at(2011, 3, 7, 9), at(2011, 3, 6, 9), QDate(2011, 3, 7)},
        {"KORVAN", at(2011, 3, 7, 9), at(2011, 3, 6, 9), QDate(2011, 3, 6)},
        {"", at(2011, 3, 7, 9), QVariant(), QDate(2011, 3, 7)},
    };
    for (const DischargeCase& c : dischargeCases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.stored.toString().toStdString());
        state::hospital().strSiteCode = QLatin1String(c.site);
        // Both tables are rewritten in every round, so no case depends on what the one before it
        // left behind.
        db().execute("UPDATE Davrelon.tbMedPatient SET DcrDate = ? WHERE IDNum = '3001'",
                     {c.stored});
        db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = '3001'",
                     {c.registered});
        resetComponents();
        open("3001", [&](entry::frmEntry& w) {
            EXPECT_EQ(w.patientPanel.dtpDcr->date(),
                      c.shown.isValid() ? c.shown : QDate::currentDate());
            // The days must follow the date shown, not the date stored: 6 March gives 4 and 7
            // March gives 5. Where today is shown, the count runs from the admission up to today.
            EXPECT_EQ(
                w.patientPanel.txtDays->text(),
                QString::number(
                    QDate(2011, 3, 2).daysTo(c.shown.isValid() ? c.shown : QDate::currentDate())));
        });
    }
}

// A stored out-patient claim: a stored admission time of 12:00:00 gives way to the visit's
// registered time, and a claim stored without a discharge (the claim record keeps none for the
// no-date value "01/01/1900") shows the admission day.
TEST_F(EntryBeforeCaseRatesTest, StoredOutPatientClaimTimesAndNoDischarge) {
    // These two inserts turn the visit into a stored claim. Its admission reads 12:00:00 while the
    // visit is registered at 10:00, and the window must show 10:00.
    insert("Davrelon.tbMedPatient", {{"IDNum", "4001B"},
                                     {"HospNum", "H2"},
                                     {"AdmDate", at(2011, 5, 1, 12)},
                                     {"DcrDate", QVariant()},
                                     {"LastName", "SANTOS"},
                                     {"Sex", "F"},
                                     {"Condition", "D"}});
    insert("Davrelon.tbMedClaim", {{"IDNum", "4001B"}});
    open("4001B", [&](entry::frmEntry& w) {
        EXPECT_EQ(w.patientPanel.dpAdmTime->time(), QTime(10, 0));
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2011, 5, 1));
        EXPECT_TRUE(w.patientPanel.fraCondition->isEnabled());
        EXPECT_TRUE(w.chargesTab.geCharges->RowLocked(1));
        EXPECT_EQ(text(w, "txtDays"), "0") << "a same-day visit shows the dates' span";
    });
}

// The medical records' final diagnoses by site: FEXOR writes the stored ones over them, XWF
// takes the codes from the text, TGY takes the coded diagnoses only, the others split the text
// and add the coded diagnoses.
TEST_F(EntryBeforeCaseRatesTest, MedicalRecordsDiagnosesBySite) {
    // Three diagnoses in the text against two stored with the claim. The third is what tells the
    // sites apart, since nothing stored covers row 3.
    insert("Patient_Data.tbPatientHistory",
           {{"IDNum", "3001"}, {"FinalDiagnosis", "HISTORY ONE; HISTORY TWO; HISTORY THREE"}});
    insert("Patient_Data.tbPatientHistory",
           {{"IDNum", "3002"}, {"FinalDiagnosis", "PNEUMONIA (J18.9); FEVER (R50)"}});
    insert("Patient_Data.tbPatientDiagnosis",
           {{"IDNum", "3002"}, {"ICDCode", "Z99"}, {"SeqNo", 1}});
    struct HistoryCase {
        const char* site;
        const char* id;
        int row;
        const char* diagnosis;  // nullptr: not looked at
        const char* code;
    };
    // FEXOR splits the text at the semicolons and puts the stored diagnoses over rows 1 and 2, so
    // HISTORY THREE remains in row 3. KORVAN leaves the text out of a stored claim. For the
    // unstored 3002, XWF parts "PNEUMONIA (J18.9)" into text and code, TGY shows Z99 without a
    // text, and WUFT keeps the whole text with Z99 beside it.
    const HistoryCase historyCases[] = {
        {"FEXOR", "3001", 1, "CATARACT, SENILE", "H25.9"},
        {"FEXOR", "3001", 3, "HISTORY THREE", ""},
        {"KORVAN", "3001", 3, "", ""},
        {"XWF", "3002", 1, "PNEUMONIA", "J18.9"},
        {"XWF", "3002", 2, nullptr, "R50"},
        {"TGY", "3002", 1, "", "Z99"},
        {"WUFT", "3002", 1, "PNEUMONIA (J18.9)", "Z99"},
    };
    for (const HistoryCase& c : historyCases) {
        SCOPED_TRACE(std::string(c.site) + " row " + std::to_string(c.row));
        state::hospital().strSiteCode = QLatin1String(c.site);
        resetComponents();
        open(QLatin1String(c.id), [&](entry::frmEntry& w) {
            if (c.diagnosis != nullptr) {
                EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(c.row, 1), QLatin1String(c.diagnosis));
            }
            EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(c.row, 2), QLatin1String(c.code));
        });
    }
}

// Where the entries compute the patient's share, it is the actual charges less the hospital's
// claim (rows 1 to 4); the totals add rows 1 to 5, a text that is no number counting 0.
TEST_F(EntryBeforeCaseRatesTest, ChargesComputeThePatientShareAndTheTotals) {
    state::settings().blnAllowEntryAutomaticCompute = true;
    open("3001", [&](entry::frmEntry& w) {
        outside::EntryGrid& g = *w.chargesTab.geCharges;
        g.setTextMatrix(2, 1, "1000.00");
        g.setTextMatrix(2, 2, "1250.50");
        g.setTextMatrix(3, 1, "300");
        g.setTextMatrix(3, 2, "");
        g.setTextMatrix(4, 1, "abc");
        g.setTextMatrix(5, 1, "99.99");
        // Setting cells from code is followed by one signal for all of them, and rows 2, 3 and 4
        // must each have been computed from it.
        emit g.CellChanged();
        // 1000.00 - 1250.50: the share may fall below zero and is not cut off at 0.
        EXPECT_EQ(g.TextMatrix(2, 3), "-250.50");
        EXPECT_EQ(g.TextMatrix(3, 3), "300.00");
        EXPECT_EQ(g.TextMatrix(4, 3), "0.00");
        // 1000.00 + 300 + 0 for "abc" + 99.99 = 1399.99. The text that is no number neither stops
        // the sum nor spoils it.
        EXPECT_EQ(g.TextMatrix(6, 1), "1399.99");
        EXPECT_EQ(g.TextMatrix(6, 2), "1250.50");
    });
    state::settings().blnAllowEntryAutomaticCompute = false;
}

// The package lists hold the active packages (a nameless one listed as "1"), in both lists in
// one order; a package shown by its number fills the four texts, an inactive or unknown number
// leaves them; the stored patient days show where the days may be edited, a huge number
// without failing.
TEST_F(EntryBeforeCaseRatesTest, PackageListsAndStoredPatientDays) {
    insert(
        "Davrelon.tbMedPackage",
        {{"PackageID", 7}, {"Package", QVariant()}, {"Amount", 500}, {"PF", 100}, {"Status", 1}});
    open("3001", [&](entry::frmEntry& w) {
        QStringList names, ids;
        for (int i = 0; i < w.cmbpackage->count(); ++i) {
            names << w.cmbpackage->itemText(i);
            ids << w.cmbPackageID->itemText(i);
        }
        // Both lists follow the package number, and the inactive 6 is missing from both. A gap in
        // only one of them would pair names with the wrong numbers.
        EXPECT_EQ(names.join('|'), "NO PACKAGE|CATARACT|1");
        EXPECT_EQ(ids.join('|'), "1|5|7");
        // The computation's package is shown at opening.
        EXPECT_EQ(w.cmbPackageID->currentText(), "5");
        EXPECT_EQ(w.cmbpackage->currentText(), "CATARACT");
        EXPECT_EQ(w.cmbTotalPF->currentText(), "6000");
        EXPECT_EQ(w.cmbTotalDavrelon->currentText(), "16000");
        // The order of the rows matters. 6 and 99 must leave package 5 from the opening in place,
        // so they come before 7 and 1, which do change it. The blanks around " 7 " are ignored.
        const struct {
            const char* number;
            const char* id;
            const char* name;
            const char* pf;
        } shown[] = {{"6", "5", "CATARACT", "6000"},
                     {"99", "5", "CATARACT", "6000"},
                     {" 7 ", "7", "1", "100"},
                     {"1", "1", "NO PACKAGE", "0"}};
        for (const auto& c : shown) {
            SCOPED_TRACE(c.number);
            w.ShowPackageByID(QLatin1String(c.number));
            EXPECT_EQ(w.cmbPackageID->currentText(), c.id);
            EXPECT_EQ(w.cmbpackage->currentText(), c.name);
            EXPECT_EQ(w.cmbTotalPF->currentText(), c.pf);
        }
    });
    // No active package: both lists empty.
    db().execute("UPDATE Davrelon.tbMedPackage SET Status = 0");
    resetComponents();
    open("3001", [&](entry::frmEntry& w) {
        EXPECT_EQ(w.cmbpackage->count(), 0);
        EXPECT_EQ(w.cmbPackageID->count(), 0);
    });
    // Stored days: shown where the days may be edited and above 0.
    const struct {
        bool editable;
        int stored;
        const char* days;
    } dayCases[] = {{true, 9, "9"}, {false, 9, "3"}, {true, 40000, "40000"}};
    for (const auto& c : dayCases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.editable ? " editable" : ""));
        state::settings().blnAllowEditPatientDays = c.editable;
        db().execute("UPDATE Davrelon.tbMedPatient SET PatientDays = ? WHERE IDNum = '3001'",
                     {c.stored});
        resetComponents();
        open("3001",
             [&](entry::frmEntry& w) { EXPECT_EQ(w.patientPanel.txtDays->text(), c.days); });
    }
    state::settings().blnAllowEditPatientDays = false;
}

// The stored cardiologists of a claim into rows 3, 7, 11 and 15 by their number: fees above 0
// as plain numbers (1500, 1500.5), a fee of 0 leaves its cell empty, the date as mm/dd/yyyy.
TEST_F(EntryBeforeCaseRatesTest, StoredCardiologistsInTheirRows) {
    // Added to the first cardiologist from SetUp. "C3" is left out on purpose, to show that a
    // missing number leaves its own row empty and does not move "C4" up.
    const struct {
        const char* type;
        const char* code;
        double actual, insurer, patient;
        QDate performed;
    } stored[] = {{"C2", "D3", 1500.5, 0, 1500.5, QDate(2011, 3, 3)},
                  {"C4", "D1", 1500, 1000, 500, QDate()}};
    for (const auto& d : stored)
        insert("Davrelon.tbMedDoctors", {{"IDNum", "3001"},
                                         {"DocType", d.type},
                                         {"DocCode", d.code},
                                         {"DoctorName", QStringLiteral("DR %1").arg(d.code)},
                                         {"ActualPF", d.actual},
                                         {"DavrelonPF", d.insurer},
                                         {"PatientPF", d.patient},
                                         {"ServicePerformed", "ECG & <echo>"},
                                         {"DatePerformed", d.performed}});
    // The row is 3 + 4 * (n - 1): "C2" goes to 7 and "C4" to 15, while row 11 stays empty. A null
    // cell is not compared.
    const struct {
        int row;
        const char* cells[7];
    } rows[] = {
        {3, {"D2", "CRUZ, BEN", "500", "", "", "", nullptr}},
        {7, {"D3", "DR D3", "1500.5", "", "1500.5", "ECG & <echo>", "03/03/2011"}},
        {11, {"", "", "", "", "", "", ""}},
        {15, {"D1", "DR D1", "1500", "1000", "500", "ECG & <echo>", nullptr}},
    };
    open("3001", [&](entry::frmEntry& w) {
        for (const auto& r : rows) {
            for (int c = 1; c <= 7; ++c) {
                if (r.cells[c - 1] == nullptr)
                    continue;
                // Column 0 holds the row's caption, so the expected cells start at column 1 and
                // are read with c - 1.
                EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(r.row, c),
                          QLatin1String(r.cells[c - 1]))
                    << "row " << r.row << " column " << c;
            }
        }
        // The captions can end in a blank, as "Surgeon 1 " does, so it is trimmed before
        // comparing.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(15, 0).trimmed(), "Cardiologist 4");
    });
}

// Both functions are called on the class without a window, so this test needs neither the fixture
// nor its database.
TEST(EntryBeforeCaseRatesCodes, CodeTextsOfTheOptions) {
    const struct {
        const char* code;
        const char* relationship;
        const char* caseCaption;
    } codeCases[] = {{"S", "Spouse", ""}, {"C", "Child", "C"}, {"P", "Parent", ""},
                     {"s", "", ""},       {"O", "", "A"},      {"I", "", "B"},
                     {"D", "", "D"},      {"X", "", ""},       {"", "", ""}};
    for (const auto& c : codeCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(entry::frmEntry::GetRelString(QLatin1String(c.code)), c.relationship);
        EXPECT_EQ(entry::frmEntry::GetCaseString(QLatin1String(c.code)), c.caseCaption);
    }
}

TEST_F(EntryBeforeCaseRatesTest, OptionsGiveTheirCodes) {
    open("3002", [&](entry::frmEntry& w) {
        // Qt does not let the checked button of an exclusive group be unchecked from code.
        // Exclusiveness is lifted for the moment and then restored, so that the choices made later
        // clear each other again.
        const auto clearGroup = [](auto& group) {
            for (QRadioButton* o : group) {
                o->setAutoExclusive(false);
                o->setChecked(false);
                o->setAutoExclusive(true);
            }
        };
        clearGroup(w.patientPanel.optRel);
        clearGroup(w.patientPanel.optCondition);
        EXPECT_EQ(w.GetRelationship(), "") << "none selected";
        EXPECT_EQ(w.GetCondition(), "");
        w.patientPanel.optRel[0]->setChecked(true);
        EXPECT_EQ(w.GetRelationship(), "") << "Self";
        // Self and no choice at all both give an empty code, so the caller cannot tell them apart
        // from the result.
        const char* relationships[] = {"", "S", "C", "P"};
        const char* cases[] = {"O", "I", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            w.patientPanel.optRel[i]->setChecked(true);
            w.patientPanel.optCase[i]->setChecked(true);
            EXPECT_EQ(w.GetRelationship(), relationships[i]);
            EXPECT_EQ(w.GetCase(), cases[i]);
        }
        w.patientPanel.optCondition[1]->setChecked(true);
        EXPECT_EQ(w.GetCondition(), "E");
        w.patientPanel.optPatMale->setChecked(true);
        EXPECT_EQ(w.GetSex(), "M");
        w.patientPanel.optPTBYes->setChecked(true);
        EXPECT_TRUE(w.GetPTB());
    });
}

// "E-Claims" of the on-line phase: blank days refuse it; a check stores the tracking number
// without dashes with its log row and offers "&Print Form 2"; a failure stores nothing and gives
// the button back.
TEST_F(EntryBeforeCaseRatesTest, EClaimsCheckGivesTheTrackingNumber) {
    state::hospital().blnActivatePhase1_2 = true;
    // The dash is there on purpose: the tracking number begins with the hospital code and the
    // claim number, and "H-77" with "3001" must become H773001.
    state::hospital().strHospitalCode = "H-77";
    open("3001", [&](entry::frmEntry& w) {
        EXPECT_FALSE(w.commandBar.cmdChkMDR->isHidden());
        EXPECT_TRUE(w.commandBar.cmdPrintClaim->isHidden());
        // The days are checked before anything is written, so a refused check leaves no log row.
        w.patientPanel.txtDays->clear();
        QTest::mouseClick(w.commandBar.cmdChkMDR, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Please check (Confinement Days)!");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Davrelon.tbMedEClaimsLog"), "0");
        w.patientPanel.txtDays->setText("3");
        // The blanks, the slash and the dash must be gone from the number in the log, leaving
        // 1905012345.
        w.memberTab.txtMemNumber->setText(" 19/0501-2345 ");
        QTest::mouseClick(w.commandBar.cmdChkMDR, Qt::LeftButton);
        const QString stored =
            scalar("SELECT TrackingNumber FROM Davrelon.tbMedPatient WHERE IDNum = '3001'");
        EXPECT_TRUE(stored.startsWith("H773001")) << stored.toStdString();
        EXPECT_FALSE(stored.contains('-'));
        EXPECT_EQ(w.BarCode->text(), stored);
        EXPECT_EQ(scalar("SELECT MemberPIN FROM Davrelon.tbMedEClaimsLog"), "1905012345");
        EXPECT_EQ(scalar("SELECT RequestKind FROM Davrelon.tbMedEClaimsLog"), "1");
        // The two buttons change places after a successful check: the claim can be printed only
        // now that it has its tracking number.
        EXPECT_TRUE(w.commandBar.cmdChkMDR->isHidden());
        EXPECT_FALSE(w.commandBar.cmdPrintClaim->isHidden());
        EXPECT_TRUE(w.fraWait->isHidden());
    });
    // The number from the first check is removed, so that the last query can only find one written
    // by the failing check.
    db().execute("UPDATE Davrelon.tbMedPatient SET TrackingNumber = NULL");
    db().execute("DELETE FROM Davrelon.tbMedEClaimsLog");
    // Without its table the log row cannot be written, which makes the check fail partway. The
    // tracking number must then not be stored either, and the button must be usable again for
    // another try.
    db().execute("DROP TABLE Davrelon.tbMedEClaimsLog");
    open("3001", [&](entry::frmEntry& w) {
        QTest::mouseClick(w.commandBar.cmdChkMDR, Qt::LeftButton);
        EXPECT_TRUE(messages.last().text.startsWith("ERROR : "))
            << messages.last().text.toStdString();
        EXPECT_FALSE(w.commandBar.cmdChkMDR->isHidden());
        EXPECT_TRUE(w.commandBar.cmdChkMDR->isEnabled());
        EXPECT_TRUE(w.fraWait->isHidden());
        EXPECT_TRUE(w.commandBar.cmdPrintClaim->isHidden());
    });
    EXPECT_EQ(scalar("SELECT COALESCE(TrackingNumber, '') FROM Davrelon.tbMedPatient WHERE "
                     "IDNum = '3001'"),
              "");
    state::hospital().strHospitalCode.clear();
}

// The member tab as a clerk keys it on the visit.
TEST_F(EntryBeforeCaseRatesTest, MemberTabKeysAndLookUps) {
    checkMemberTabKeys("4001B");
}

// The tab strip: only the shown tab's frame takes input (none on the package tab); the first
// tab event after the opening moves no caret, every later one puts it into the tab's first
// field.
TEST_F(EntryBeforeCaseRatesTest, TabStripRoutesTheFocusAfterItsFirstEvent) {
    open("3001", [&](entry::frmEntry& w) {
        // Qt gives the keyboard focus only to a widget in the active window, so without this the
        // focus checks below would say nothing.
        testing_support::activate(w);
        EXPECT_TRUE(w.frmMain[0]->isEnabled());
        EXPECT_FALSE(w.frmMain[3]->isEnabled());
        w.patientPanel.txtPatInfo[2]->setFocus();
        // The first tab event: the doctors' frame opens for input, but the caret is not moved into
        // its grid.
        w.stMed->setCurrentIndex(3);
        EXPECT_TRUE(w.frmMain[3]->isEnabled());
        EXPECT_FALSE(testing_support::memberKeysFocusOn(w.doctorsTab.geDoctors));
        // The second event does move the caret, into the admission diagnosis, the first field of
        // that tab.
        w.stMed->setCurrentIndex(1);
        EXPECT_TRUE(testing_support::memberKeysFocusOn(w.diagnosisTab.txtAdmDx))
            << testing_support::memberKeysFocusName().toStdString();
        // The package tab has no frame of its own, so all four frames must be shut while it is
        // shown.
        w.stMed->setCurrentIndex(4);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(w.frmMain[i]->isEnabled()) << i;
    });
}

// The patient's zip-code list of the stored claim.
TEST_F(EntryBeforeCaseRatesTest, PatientZipPickMovesOn) {
    checkPatientZipPickOn("3001");
}

// With DAVRELON_SCREENSHOTS naming a folder, writes a picture of each tab there.
TEST_F(EntryBeforeCaseRatesTest, PicturesOfTheTabs) {
    picturesOfTheTabs("3001", QSize(1366, 740));
}

}  // namespace
