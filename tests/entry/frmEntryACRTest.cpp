/*
 * Drives the case-rate claim entry window against a small test database and checks what it shows,
 * refuses, stores and hands on. A fixture inserts the rows, a test may then alter rows, the site
 * code or global flags, and open() hands the live window to a lambda that clicks, types and reads
 * widgets. Messages are collected in `messages`, and answers to modal dialogs are queued in
 * `dialogs` before the click that raises them. Stored results are mostly read with SQL once the
 * lambda has returned. A second fixture adds packages, an employer and input helpers for the finer
 * editing tests, and OpenedWindows stands in for windows that are opened by name.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <list>

#include <QSettings>
#include "EntryWindowFixture.h"
#include "MemberKeysCheck.h"
#include "ScreenFitCheck.h"
#include "Screenshot.h"
#include "claims/ClaimForm2.h"
#include "data/Db.h"
#include "entry/frmEntryACR.h"
#include "outside/Components.h"
#include "outside/controls/EntryGrid.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

using testing_support::at;
using testing_support::child;

namespace {

// The case-rate entry window on a small claims database: a stored in-patient claim "1001",
// an admission "1002" without a claim, an out-patient visit "2001B" without a claim.
class EntryACRTest : public testing_support::EntryWindowTest<entry::frmEntryACR> {
  protected:
    // The string is the name the window is opened under, the same one the failed-opening test
    // passes to ui::Windows::open.
    EntryACRTest() : EntryWindowTest(QStringLiteral("frmEntryACR")) {}
    // The base fixture runs first and the rows are added on top of it. Nothing is opened here, so
    // a test can still change or drop tables before it calls open().
    void SetUp() override {
        EntryWindowTest::SetUp();
        // GS-M is the category of the stored claim. The save test finds it in txtMedCode, and the
        // admitting-category test lets its picker return it.
        insert("Davrelon.tbAdmPHICTable",
               {{"PHICCode", "GS-M"}, {"PHICDescription", "GSIS Member"}});
        insertMemberTypes(5);
        // Tests rely on the codes D1 to D4 being known and on "ZZ" and "Q9" belonging to no
        // doctor. The names behind them start with REYES, CRUZ, LIM and TAN in that order.
        insertDoctors(4);
        insertMemberAndZipCode();
        // The stored claim.
        insertStoredClaim({"1001", at(2024, 1, 2, 8, 30), at(2024, 1, 5, 14), "GS-M", "2", "I", 51,
                           "44950", "APPENDICITIS", "K35.8"});
        // The patient's own number is kept in tbMaster under the hospital number and differs on
        // purpose from the member's number 1905012345. A mix-up of the two boxes would therefore
        // show in the tests.
        db().execute("UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = ? WHERE HospNum = ?",
                     {"0102030405", "H1"});
        // A save without a checker is refused with "Checker field is required.", so every test
        // that saves claim 1001 depends on this row. Tests about a missing checker delete it
        // first.
        insert("Davrelon.tbMedClaimProcessor", {{"idnum", "1001"}, {"CF2ProcessedBy", "E100"}});
        // These codes come back as options on the consent tab: relation "O" as
        // optRepresentativeRel(4) with "Cousin" in its description box, reason "I" as
        // optResonForSigning(0), and signer "R" as OptConsentSB(1), which also opens the
        // representative's name box.
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET AprRelCode = ?, AprRelDesc = ?, AprReasonCode = ?, "
            "APRSignedBy = ?, APRAuthRep = ?, AprDateSigned = ? WHERE IDNum = ?",
            {"O", "Cousin", "I", "R", "PEDRO PENDUKO", at(2024, 1, 5), "1001"});
        // The procedure hangs on the first diagnosis alone. Its laterality "N" is shown as an "X"
        // in column 9 of the diagnosis grid, and its date as 01/03/2024 in column 5.
        db().execute(
            "UPDATE Davrelon.tbMedDiagnosis SET RVSCode = ?, RelatedOperation = ?, "
            "DateOfOperation = ?, Laterality = ? WHERE IDNum = ? AND DiagID = ?",
            {"44950", "APPENDECTOMY", QDate(2024, 1, 3), "N", "1001", "1"});
        // Type "P" lands in row 1 of the doctors grid. The shares add up to the fee, 1800 + 1200 =
        // 3000, which is the relation the fee tests check after typing.
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                         {"DocType", "P"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "REYES, ANA"},
                                         {"ActualPF", 3000},
                                         {"DavrelonPF", 1800},
                                         {"PatientPF", 1200},
                                         {"ServicePerformed", "DAILY VISIT"}});
        // Type "C2" lands in row 7. This doctor has a fee but no shares, so the grid has to show
        // an empty share cell and not a zero.
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                         {"DocType", "C2"},
                                         {"DocCode", "D2"},
                                         {"DoctorName", "CRUZ, BEN"},
                                         {"ActualPF", 500}});
        // Disposition "T" selects optDisposition(5) and accommodation "N" selects
        // optAccomodation(1). The newborn value "EBH" ticks boxes 0 and 2 but leaves box 1
        // unticked. Just one package date is stored, so the second date box shows the empty date.
        insert("Davrelon.tbMedConfinementInfo", {{"IDNum", "1001"},
                                                 {"isPatientReferred", 1},
                                                 {"PatientDisposition", "T"},
                                                 {"AccomodationType", "N"},
                                                 {"NameOfReferralHCI", "Cebu Doctors'"},
                                                 {"ReferralAddress", "Osmeña Blvd."},
                                                 {"ReferralReason", "CT scan"},
                                                 {"ReferredByHCIName", "Referring HCI"},
                                                 {"pReferredIHCPAccreCode", "H-1"},
                                                 {"isChemoProcedure", 1},
                                                 {"ChemoProcedureDates", "01-03-2024"},
                                                 {"NewbornCarePackge", "EBH"},
                                                 {"ABPackageDayZero", QDate(2024, 1, 2)},
                                                 {"NewbornHearingScreeningTestRightEar", "R"}});
        // The payer codes choose between option pairs: "AHC" gives optPaidBy(1) and "MBC" gives
        // optDocPaidBy(0). Renaming this row's IDNum is how later tests turn 1001 into a claim
        // that has not been computed.
        insert(
            "Davrelon.tbMedActual",
            {{"IDNum", "1001"}, {"PaidBy", "AHC"}, {"DocPaidBy", "MBC"}, {"DrugsOutside", 1250.5}});
        // An admission without a claim, and an out-patient visit.
        insertAdmissionAndVisit("1002", at(2024, 1, 2, 9), at(2024, 1, 5, 10), "2001B",
                                at(2024, 2, 1, 10));
        // Claim 1002 has no stored form, so its doctors grid is filled from these rows. The role
        // decides the row and not the order of insertion: D3 as "P2" goes to row 5 while D4 as "A"
        // goes to row 4.
        insertActualDoctor("1002", "D1", "P", 1);
        insertActualDoctor("1002", "D2", "S", 1);
        insertActualDoctor("1002", "D3", "P2", 2);
        insertActualDoctor("1002", "D4", "A", 1);
    }
};

// Reads back, tab by tab, what SetUp stored for claim 1001. Most expected values trace to one
// inserted column, so a failing line points to the field whose loading broke.
TEST_F(EntryACRTest, StoredClaimFillsEveryTab) {
    open("1001", [&](entry::frmEntryACR& w) {
        // At the top of the screen, centred across it.
        const QRect screen = w.screen()->geometry();
        // The left edge is half of the width left over, in whole pixels. A window 1500 wide on a
        // screen 1920 wide starting at 0 would stand at x = (1920 - 1500) / 2 = 210.
        EXPECT_EQ(w.pos(), QPoint(screen.x() + (screen.width() - w.width()) / 2, screen.y()));
        EXPECT_EQ(w.windowTitle(), "Davrelon Data Entry");
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "1001");
        EXPECT_EQ(text(w, "txtPatInfo(1)"), "H1");
        EXPECT_EQ(text(w, "txtPatInfo(9)"), "O'HARA");
        EXPECT_EQ(text(w, "txtPatInfo(3)"), "12 Osmeña St. & <Co>");
        EXPECT_EQ(text(w, "txtPatInfo(6)"), "Cebu City, Cebu");
        // This is the patient's own number from tbMaster. The member's number, 1905012345, is
        // checked separately in txtMemNumber.
        EXPECT_EQ(text(w, "txtPatInfo(10)"), "0102030405");
        // Days are counted between the dates without the hours: 2 January 08:30 to 5 January 14:00
        // gives 3.
        EXPECT_EQ(text(w, "txtDays"), "3");
        EXPECT_EQ(w.patientPanel.dtpAdm->date(), QDate(2024, 1, 2));
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2024, 1, 5));
        EXPECT_TRUE(checked(w, "optPatFemale"));
        EXPECT_TRUE(checked(w, "optRel(1)"));
        EXPECT_TRUE(checked(w, "optCondition(0)"));
        EXPECT_TRUE(checked(w, "optCase(1)"));
        EXPECT_TRUE(checked(w, "optPTBNo"));
        EXPECT_EQ(w.patientPanel.cmbType->currentText(), "GSIS");
        EXPECT_TRUE(w.patientPanel.chkFiled->isChecked());
        // Member tab.
        EXPECT_EQ(text(w, "txtMemNumber"), "1905012345");
        EXPECT_EQ(text(w, "txtMember(0)"), "DELA CRUZ");
        EXPECT_EQ(text(w, "txtMember(4)"), "Cebu City, Cebu");
        EXPECT_TRUE(checked(w, "optPat(0)"));
        EXPECT_TRUE(checked(w, "optReferred(0)"));
        EXPECT_TRUE(checked(w, "optDisposition(5)"));
        EXPECT_TRUE(checked(w, "optAccomodation(1)"));
        EXPECT_EQ(text(w, "txtReferringHCI"), "Cebu Doctors'");
        // The label of a required box turns red as soon as the text is gone, even when code clears
        // it and no focus changes. The text is put back afterwards so that the window is complete
        // again.
        EXPECT_FALSE(w.lblMember[4]->styleSheet().contains("#ff0000"));
        w.txtReferringHCI->clear();
        EXPECT_TRUE(w.lblMember[4]->styleSheet().contains("#ff0000"));
        w.txtReferringHCI->setText("Cebu Doctors'");
        // Diagnoses.
        EXPECT_EQ(text(w, "txtAdmDx"), "FEVER");
        EXPECT_EQ(text(w, "txtRVS"), "44950");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 1), "APPENDICITIS");
        // Column 3 carries the procedure code of the diagnosis, next to the diagnosis text in
        // column 1 and the ICD code in column 2.
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 3), "44950");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 5), "01/03/2024");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 9), "X");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(2, 2), "I10");
        // Column 0 numbers the rows up to 25. Row 26 exists, as the grid has 30 rows, but bears no
        // number.
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(25, 0), "25");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(26, 0), "");
        // Charges, paid by, footer.
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(6, 0), "TOTAL");
        // The total row takes no typing, while row 1 is open for an in-patient. The out-patient
        // test expects that same row 1 to be locked.
        EXPECT_TRUE(w.chargesTab.geCharges->RowLocked(6));
        EXPECT_FALSE(w.chargesTab.geCharges->RowLocked(1));
        EXPECT_TRUE(checked(w, "optPaidBy(1)"));
        EXPECT_FALSE(checked(w, "optPaidBy(0)"));
        EXPECT_TRUE(checked(w, "optDocPaidBy(0)"));
        EXPECT_EQ(text(w, "txtTotalDrugs"), "1250.5");
        EXPECT_EQ(text(w, "txtFooter"), "Footer Ñ");
        // Doctors.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 0), "Physician 1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 1), "D1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 3), "3000.00");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 6), "DAILY VISIT");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(7, 1), "D2");
        // A fee without shares appears as "500", whereas row 1 shows "3000.00" with both shares
        // stored. The comparison is on text, so a change of number format breaks these lines.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(7, 3), "500");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(7, 4), "");
        // Special consideration.
        EXPECT_TRUE(checked(w, "chkProcedure(6)"));
        EXPECT_EQ(text(w, "txtProcedures(6)"), "01-03-2024");
        EXPECT_TRUE(checked(w, "chkNewbornCP(0)"));
        // The middle box guards against a value such as "EBH" ticking the whole group.
        EXPECT_FALSE(checked(w, "chkNewbornCP(1)"));
        EXPECT_TRUE(checked(w, "chkNewbornCP(2)"));
        EXPECT_TRUE(checked(w, "chkNHSTRightEarR"));
        EXPECT_EQ(w.dpABPackage[0]->date(), QDate(2024, 1, 2));
        // A package date that was never stored is shown as 1 January 1900, the window's empty
        // date, and must not turn into today's date.
        EXPECT_EQ(w.dpABPackage[1]->date(), QDate(1900, 1, 1));
        // Consent.
        EXPECT_TRUE(checked(w, "optRepresentativeRel(4)"));
        EXPECT_EQ(text(w, "txtRelationshipDescription"), "Cousin");
        EXPECT_TRUE(checked(w, "optResonForSigning(0)"));
        EXPECT_TRUE(checked(w, "OptConsentSB(1)"));
        EXPECT_TRUE(w.txtConsentARName->isEnabled());
        EXPECT_EQ(text(w, "txtConsentARName"), "PEDRO PENDUKO");
        EXPECT_EQ(w.dtpConsentDateSigned->date(), QDate(2024, 1, 5));
        EXPECT_TRUE(w.blnLoaded);
        EXPECT_EQ(w.stMed->currentIndex(), 0);
        EXPECT_EQ(w.stMed->tabText(5), "&6. Consent to APRs");
        // The getters turn the chosen options back into the letter codes. Reading them straight
        // after the load shows that the options and the codes agree in both directions.
        EXPECT_EQ(w.GetRelationship(), "S");
        EXPECT_EQ(w.GetCase(), "I");
        EXPECT_EQ(w.GetSex(), "F");
        EXPECT_FALSE(w.GetPTB());
    });
    // A clean load raises no message at all. The texts are printed on failure, as a bare count
    // would not tell which check spoke up.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

// Claim 1002 has no stored form, so the window is filled from the registration, the member record
// and the computation's doctors, with defaults where none of these has a value.
TEST_F(EntryACRTest, NewInPatientClaimComesFromTheAdmission) {
    open("1002", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "1002");
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "SANTOS");
        EXPECT_TRUE(checked(w, "optPatFemale"));
        EXPECT_TRUE(checked(w, "optCondition(1)"));  // registration condition "4"
        EXPECT_TRUE(checked(w, "optCase(0)"));       // never computed: case A
        EXPECT_EQ(text(w, "txtDays"), "3");
        EXPECT_EQ(text(w, "txtMemNumber"), "1905012345");
        EXPECT_EQ(text(w, "txtMember(0)"), "DELA CRUZ");
        // P, S, P2, A: rows 1, 2, 5, 4.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 1), "D1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 1), "D2");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(5, 1), "D3");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(4, 1), "D4");
        // The text for services depends on the role: "P" gets "DAILY VISIT" and the confinement
        // dates, "P2" the dates alone, and "S" nothing.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 6), "DAILY VISIT 01/02/2024-01/05/2024");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(5, 6), "01/02/2024-01/05/2024");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 6), "");
        EXPECT_TRUE(checked(w, "optReferred(1)"));
        EXPECT_TRUE(checked(w, "optDisposition(0)"));
        // Without stored consent the relation falls on the last option, which is "N/A". That keeps
        // the representative's name box closed, and the signing date starts as today.
        EXPECT_TRUE(checked(w, "optRepresentativeRel(5)"));
        EXPECT_FALSE(w.txtConsentARName->isEnabled());
        EXPECT_EQ(w.dtpConsentDateSigned->date(), QDate::currentDate());
    });
}

// An out-patient visit has no room to charge and no condition to choose, so both are closed, yet
// condition 0 is still selected.
TEST_F(EntryACRTest, OutPatientVisitLocksRoomAndBoardAndCondition) {
    open("2001B", [&](entry::frmEntryACR& w) {
        EXPECT_TRUE(w.chargesTab.geCharges->RowLocked(1));
        EXPECT_FALSE(w.patientPanel.fraCondition->isEnabled());
        EXPECT_TRUE(checked(w, "optCondition(0)"));
        // The visit has one date, 1 February 2024, and it serves as the discharge date too.
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2024, 2, 1));
    });
}

TEST_F(EntryACRTest, ClosingAsksFirst) {
    open("1001", [&](entry::frmEntryACR& w) {
        // The lambda is the way of closing that is put to the test, here the Cancel button. The
        // shared helper runs it and checks the question that follows. Esc is covered by a later
        // test.
        expectClosingAsks(w, [&] { QTest::mouseClick(w.commandBar.cmdCancel, Qt::LeftButton); });
    });
}

// The grid's KeyPress signal is emitted directly, so the handler runs for the current cell without
// focus or an open editor.
TEST_F(EntryACRTest, DiagnosisKeysCheckTheRowAbove) {
    open("1001", [&](entry::frmEntryACR& w) {
        // Rows 1 and 2 hold the stored diagnoses and row 3 is empty. A key in row 4 would leave a
        // gap, so the message appears and the current row goes back to 3.
        w.diagnosisTab.geDx->setRow(4);
        w.diagnosisTab.geDx->setCol(1);
        int key = 'A';
        emit w.diagnosisTab.geDx->KeyPress(key);
        EXPECT_EQ(messages.last().text, "Please complete the list above to proceed.");
        EXPECT_EQ(w.diagnosisTab.geDx->Row(), 3);
        // Marking "Left" on a complete procedure row keeps one mark and ends on "None".
        w.diagnosisTab.geDx->setRow(1);
        w.diagnosisTab.geDx->setCol(6);
        emit w.diagnosisTab.geDx->KeyPress(key);
        // Columns 6 and 9 belong to one choice of laterality. The "X" that was loaded in column 9
        // has to vanish when column 6 is marked, or the procedure would carry two answers.
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 6), "X");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 9), "");
        EXPECT_EQ(w.diagnosisTab.geDx->Col(), 9);
    });
}

// The rule of the days and the case type: the claim's computation set aside, so that the
// claim is one not computed yet (a computed claim's share is the computation's).
TEST_F(EntryACRTest, DoctorsFeeRuleOnEnter) {
    // The row is renamed and not deleted, so the claim has no computation of its own while the
    // data stays in the table. It must happen before open(), which is when the computation is
    // read.
    db().execute("UPDATE Davrelon.tbMedActual SET IDNum = 'SET ASIDE' WHERE IDNum = '1001'");
    open("1001", [&](entry::frmEntryACR& w) {
        // Option 0 is case type A. Its rate follows from the expected share: 1500 for 3 days is
        // 500 a day. The setting has to precede the Enter key, because the rule reads the case
        // type and the days at that moment.
        w.patientPanel.optCase[0]->setChecked(true);
        w.patientPanel.txtDays->setText("3");
        // Written by code, the fee triggers no calculation. The shares appear when Enter is
        // signalled in the cell.
        w.doctorsTab.geDoctors->setTextMatrix(5, 3, "10000");
        w.doctorsTab.geDoctors->setRow(5);
        w.doctorsTab.geDoctors->setCol(3);
        int enter = 13;
        emit w.doctorsTab.geDoctors->KeyPress(enter);
        // The smaller of 3 x 500 = 1500 and the fee of 10000 is taken, and it also lies below the
        // ceiling of 2000 for case A.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(5, 4), "1500.00");
        w.doctorsTab.geDoctors->setCol(4);
        emit w.doctorsTab.geDoctors->KeyPress(enter);
        // Enter in the insurer's column computes the patient's share as the remainder: 10000 -
        // 1500 = 8500.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(5, 5), "8500.00");
        // An insurer's fee above the fee charged typed in: the patient's share is 0, never
        // below.
        outside::EntryGrid& doctors = *w.doctorsTab.geDoctors;
        // Looks for the tab page that contains the grid and clicks its tab. The cell can be
        // clicked and edited with the mouse once its page is the one on show.
        for (int tab = 0; tab < w.stMed->count(); ++tab) {
            if (w.stMed->widget(tab)->isAncestorOf(&doctors)) {
                QTest::mouseClick(w.stMed->tabBar(), Qt::LeftButton, {},
                                  w.stMed->tabBar()->tabRect(tab).center());
            }
        }
        const QRect cell = doctors.cellRect(5, 4);
        // An empty rectangle would mean that the cell is not on view. Stopping here keeps the
        // click below from landing in another cell.
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(doctors.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(doctors.viewport(), Qt::Key_F2);
        // F2 opens the cell's editor as a line edit below the grid. The pointer is checked before
        // use, as the grid has no such child when no editing has begun.
        auto* editor = doctors.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "12000");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(doctors.TextMatrix(5, 4), "12000");
        // The plain remainder would be 10000 - 12000 = -2000, which is held at 0.00. The typed
        // share itself stays "12000", so the two shares no longer add up to the fee in this case.
        EXPECT_EQ(doctors.TextMatrix(5, 5), "0.00");
    });
}

TEST_F(EntryACRTest, TheWindowFitsASmallScreenWithItsCommandsInView) {
    open("1001", [&](entry::frmEntryACR& w) {
        testing_support::expectFitsSmallScreen(w, {"cmdSave", "cmdPrintClaim", "cmdCancel"});
        testing_support::screenshot(w, "frmEntryACR");
        // Printing is refused without an ICD or RVS entry in this box, and the print frame would
        // then not open for the second measurement.
        w.txtICDFirst->setText("K35.8");
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        // With the print frame open the window has more to show. The frame's own buttons and the
        // save button must still be within reach.
        testing_support::expectFitsSmallScreen(w, {"cmdPrint2", "cmdCancel2", "cmdSave"});
        // The tabs scroll within the window instead of pushing the commands below it.
        EXPECT_TRUE(w.stMed->isAncestorOf(w.doctorsTab.geDoctors));
        // The tab widget lies inside the scroll area, so growth of a tab becomes scrolling. Moving
        // the tabs out of scrBody would undo this.
        EXPECT_TRUE(child<QWidget>(w, "scrBody")->isAncestorOf(w.stMed));
    });
}

// Save and print run their checks first; only a claim that passes them asks the supervisor,
// and the prompt names the action it guards.
TEST_F(EntryACRTest, ChecksComeBeforeTheSupervisorWhoIsToldTheAction) {
    // Switches the supervisor's prompt on. With it on, a save that passes its checks has to go
    // through frmTransaction_UserValidation.
    state::hospital().blnAllowUserVerification = true;
    QStringList guarded;
    // Builds a dialog answer that refuses and notes in `guarded` which action the prompt named.
    // `guarded` must therefore live as long as the answer is in use.
    const auto refuse = refuseSupervisor(guarded);
    open("1001", [&](entry::frmEntryACR& w) {
        // A missing entry: the message, no prompt (an unexpected prompt fails the test).
        w.memberTab.txtMemNumber->setText(" ");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Philhealth Number is required.");
        w.memberTab.txtMemNumber->setText("1905012345");
        // A single blank counts as no entry, for the days as for the member number.
        w.patientPanel.txtDays->setText(" ");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Unable to save. Please check (Confinement Days)!");
        // Both refusals came from the checks alone: no prompt has been recorded so far.
        EXPECT_TRUE(guarded.isEmpty());
        // Complete: the supervisor is asked, for the save.
        w.patientPanel.txtDays->setText("3");
        // One expectation covers one prompt, so it is queued again before the print further down.
        dialogs.expect("frmTransaction_UserValidation", refuse);
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        // The supervisor's refusal ends the save, and the window does not report itself as saved.
        EXPECT_FALSE(w.blnSaved);
        // The print: its checks, then the prompt for the print.
        w.txtICDFirst->setText("K35.8");
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        // The number is blanked after the print frame has opened. The message therefore comes from
        // the checks that cmdPrint2 runs and not from those of cmdPrintClaim.
        w.memberTab.txtMemNumber->setText(" ");
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Philhealth Number is required.");
        w.memberTab.txtMemNumber->setText("1905012345");
        dialogs.expect("frmTransaction_UserValidation", refuse);
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
        EXPECT_FALSE(w.blnSaved);
    });
    // Exactly two prompts, in order, each with its own reason and action. A prompt shown before a
    // failed check would make the list longer.
    EXPECT_EQ(guarded, QStringList({"Reason to save Claim Form 2 / Save CF2",
                                    "Reason to print Claim Form 2 / Print CF2"}));
    // Neither the refused save nor the refused print leaves a trace in the log.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 0);
}

// Dropping a table that the load needs makes the opening fail. ui::Windows::open is called
// directly, since no window comes up that could be handed to a lambda. The list of executed
// dialogs stays empty.
TEST_F(EntryACRTest, AFailedOpeningSaysWhyAndDoesNotOpen) {
    db().execute("DROP TABLE Davrelon.tbMedConfinementInfo");
    ui::Windows::open(QStringLiteral("frmEntryACR"), {{"IdNum", "1001"}});
    EXPECT_TRUE(messages.last().text.startsWith("ERROR : ")) << messages.last().text.toStdString();
    EXPECT_TRUE(dialogs.executed().isEmpty());
}

// Changes a few fields on several tabs, saves with the real button, then checks the tables and a
// second window. Values that were not touched are checked as well, because a save that rewrites
// whole rows could lose them.
TEST_F(EntryACRTest, SaveStoresTheClaimAndAFreshWindowShowsIt) {
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(text(w, "txtMedCode"), "GS-M");
        w.patientPanel.txtPatInfo[2]->setText("DE LA CRUZ-Ñ");
        // Typed with dashes, stored without them: "01-0203-0406" becomes "0102030406".
        w.patientPanel.txtPatInfo[10]->setText("01-0203-0406");
        w.diagnosisTab.geDx->setTextMatrix(3, 1, "ANEMIA");
        w.diagnosisTab.geDx->setTextMatrix(3, 2, "D64.9");
        // Row 7 is filled while rows 4 to 6 stay empty. The row number is stored as DiagID 7 and
        // the entry returns to row 7, so gaps in the grid are not closed up.
        w.diagnosisTab.geDx->setTextMatrix(7, 1, "DX SEVEN");
        w.diagnosisTab.geDx->setTextMatrix(7, 2, "Z00");
        // The thousands comma is dropped on the way to the table, and the second window shows
        // "1234.50".
        w.chargesTab.geCharges->setTextMatrix(2, 1, "1,234.50");
        // Row 9 is "Physician 3" and is stored under DocType "P3". The grid row stands for the
        // role, so moving rows would change the stored type.
        w.doctorsTab.geDoctors->setTextMatrix(9, 1, "D3");
        w.doctorsTab.geDoctors->setTextMatrix(9, 3, "1500.50");
        w.optDocPaidBy[1]->setChecked(true);
        w.txtTotalLab->setText("200");
        w.optTBDots[0]->setChecked(true);
        // The card box is enabled by hand here. The test of the option groups covers the click on
        // a TB DOTS option that opens it.
        w.txtNTPCardNo->setEnabled(true);
        w.txtNTPCardNo->setText("NTP-1");
        // Box 3 belongs to the left ear and is stored as "P" in the left-ear column. The right ear
        // was already stored as "R".
        w.chkNHST[3]->setChecked(true);
        w.optThumbMark[1]->setChecked(true);
        // Blanks at both ends are cut before storing, while the one inside the text stays.
        w.chargesTab.txtFooter->setText("  New footer  ");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        // A successful save sets blnSaved and closes the window. A successful print sets the same
        // flag but leaves the window open.
        EXPECT_TRUE(w.blnSaved);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(
        db().scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "DE LA CRUZ-Ñ");
    // The number from the patient's box goes to tbMaster and the one from the member tab to
    // tbPatient. Both are read back to show that the save keeps them apart.
    EXPECT_EQ(
        db().scalar("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster WHERE HospNum = 'H1'")
            .toString(),
        "0102030406");
    EXPECT_EQ(
        db().scalar("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = '1001'")
            .toString(),
        "1905012345");
    EXPECT_EQ(db().scalar("SELECT Diagnosis FROM Davrelon.tbMedDiagnosis WHERE IDNum = '1001' AND "
                          "DiagID = '7'")
                  .toString(),
              "DX SEVEN");
    EXPECT_EQ(
        db().scalar("SELECT DocPaidBy FROM Davrelon.tbMedActual WHERE IDNum = '1001'").toString(),
        "MHC");
    EXPECT_EQ(
        db().scalar(
                "SELECT DocCode FROM Davrelon.tbMedDoctors WHERE IDNum = '1001' AND DocType = 'P3'")
            .toString(),
        "D3");
    EXPECT_EQ(
        db().scalar("SELECT NewbornHearingScreeningTestLeftEar FROM Davrelon.tbMedConfinementInfo")
            .toString(),
        "P");
    EXPECT_EQ(db().scalar("SELECT FooterRemarks FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                  .toString(),
              "New footer");
    // A lower bound, so further log rows for the same save do not break the test. The update table
    // below is held to exactly 2 rows; last name and own number are the two patient boxes changed
    // above.
    EXPECT_GE(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE IDNum = '1001'").toInt(),
              2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate").toInt(), 2);
    // The components are reset before the second opening, so that the checks below speak for the
    // tables and not for what the first window held.
    resetComponents();
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "DE LA CRUZ-Ñ");
        EXPECT_EQ(text(w, "txtPatInfo(9)"), "O'HARA");
        EXPECT_EQ(text(w, "txtPatInfo(3)"), "12 Osmeña St. & <Co>");
        EXPECT_EQ(text(w, "txtPatInfo(10)"), "0102030406");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 1), "APPENDICITIS");
        // The laterality mark and the first doctor's fee were not edited and must come through the
        // save unchanged.
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 9), "X");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(3, 1), "ANEMIA");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(7, 2), "Z00");
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(2, 1), "1234.50");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 3), "3000.00");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(7, 1), "D2");
        EXPECT_TRUE(checked(w, "optDocPaidBy(1)"));
        EXPECT_EQ(text(w, "txtTotalLab"), "200");
        EXPECT_TRUE(checked(w, "optTBDots(0)"));
        EXPECT_EQ(text(w, "txtNTPCardNo"), "NTP-1");
        EXPECT_TRUE(checked(w, "optThumbMark(1)"));
        EXPECT_TRUE(checked(w, "optCase(1)"));
        EXPECT_TRUE(checked(w, "optRel(1)"));
        EXPECT_EQ(text(w, "txtFooter"), "New footer");
    });
}

// Removes one needed entry at a time and expects the message that belongs to it. A refused save
// leaves the window open with the entries in place, so the test repairs one entry and goes on to
// the next.
TEST_F(EntryACRTest, SaveRefusesWithTheFirstMissingEntry) {
    open("1001", [&](entry::frmEntryACR& w) {
        w.memberTab.txtMemNumber->setText("   ");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Philhealth Number is required.");
        // Besides the message, the label of the missing entry turns red.
        EXPECT_TRUE(w.memberTab.lblMemNum->styleSheet().contains("#ff0000"));
        w.memberTab.txtMemNumber->setText("1905012345");
        w.diagnosisTab.geDx->setTextMatrix(1, 1, "");
        w.diagnosisTab.geDx->setTextMatrix(1, 9, "");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text,
                  "Final Diagnosis can't be blank and please indicate the complete "
                  "details as per CF2 Guidelines.");
        // Only the diagnosis text is put back, and the mark in column 9 stays empty. The next
        // refusal is nevertheless about the days.
        w.diagnosisTab.geDx->setTextMatrix(1, 1, "APPENDICITIS");
        w.patientPanel.txtDays->setText("  ");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Unable to save. Please check (Confinement Days)!");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_FALSE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
    });
    // The checker is read when the window opens, so the row is removed between two openings. The
    // second window is otherwise complete and fails on the checker alone.
    db().execute("DELETE FROM Davrelon.tbMedClaimProcessor");
    open("1001", [&](entry::frmEntryACR& w) {
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Checker field is required.");
    });
    // None of the four refused saves has written a log row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 0);
}

// The dropped table is the last one the save writes to, so the statements before it have already
// run when the failure comes. The test then looks for leftovers from them, which is a check of the
// rollback.
TEST_F(EntryACRTest, AFailureInTheLastStatementLeavesTheDatabaseAsBefore) {
    db().execute("DROP TABLE Patient_Data.tbAdmPatientInfoUpdate");
    open("1001", [&](entry::frmEntryACR& w) {
        w.patientPanel.txtPatInfo[2]->setText("CHANGED");
        w.chargesTab.txtFooter->setText("changed footer");
        w.diagnosisTab.geDx->setTextMatrix(2, 1, "CHANGED DX");
        w.txtReferringHCI->setText("Other HCI");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(messages.last().text.startsWith("Unable to save. Please check "))
            << messages.last().text.toStdString();
        EXPECT_FALSE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
        // The typed text stays in the window after the failure, so the clerk does not have to
        // enter it again.
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "CHANGED");
    });
    // One field from each of several tables is compared with its value from SetUp: the patient,
    // the diagnosis, the confinement details and the log. A table written outside the transaction
    // would show up here.
    EXPECT_EQ(
        db().scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "DELA CRUZ");
    EXPECT_EQ(db().scalar("SELECT FooterRemarks FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                  .toString(),
              "Footer Ñ");
    EXPECT_EQ(
        db().scalar("SELECT Diagnosis FROM Davrelon.tbMedDiagnosis WHERE DiagID = '2'").toString(),
        "HYPERTENSION");
    EXPECT_EQ(db().scalar("SELECT NameOfReferralHCI FROM Davrelon.tbMedConfinementInfo").toString(),
              "Cebu Doctors'");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 0);
}

TEST_F(EntryACRTest, PrintSavesThenHandsTheFormOver) {
    QList<claims::Form2Options> calls;
    bool committedBeforeHandOver = false;
    // Stands in for the printing of the form. At its first call it looks for the log row of the
    // print, which proves that the save came before the hand-over.
    const auto record = [&](const claims::Form2Options& handOver) {
        calls.append(handOver);
        // The count is taken on the first call alone. By the second print there would be two such
        // rows, and the comparison with 1 would fail.
        if (calls.size() == 1)
            committedBeforeHandOver = db().scalar(
                                              "SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE "
                                              "Remarks LIKE '%Generate Report'")
                                          .toInt() == 1;
    };
    open("1001", [&](entry::frmEntryACR& w) {
        // Puts the recorder in place of the real hand-over, so the test receives the options and
        // no form is produced. It has to be set before the first print.
        w.setForm2Print(record);
        w.txtICDFirst->setText("K35.8");
        w.patientPanel.txtPatInfo[2]->setText("PRINTED");
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        // The print button merely opens the frame with the choice of form. Saving and handing over
        // begin with cmdPrint2.
        EXPECT_TRUE(w.frmRevised->isVisible());
        w.optRevise[0]->setChecked(true);
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
        EXPECT_FALSE(w.frmRevised->isVisible());
        EXPECT_TRUE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());  // the print leaves the window open
        w.commandBar.chkMaternity->setChecked(true);
        w.optRevise[1]->setChecked(true);
        // The second print comes from cmdPrint2 alone, without another click on cmdPrintClaim.
        // Each click saves and hands over once.
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
    });
    // Stops the test when a call is missing, because the lines below index both entries.
    ASSERT_EQ(calls.size(), 2) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(calls[0].idNum, "1001");
    // The choice in the frame sets the format number: optRevise[0] gives 3 and optRevise[1] gives
    // 13.
    EXPECT_EQ(calls[0].format, 3);
    EXPECT_TRUE(calls[0].hideDoctor);
    EXPECT_EQ(calls[1].format, 13);
    EXPECT_TRUE(committedBeforeHandOver);
    // The field is an optional bool. Comparing with a filled optional also fails when the window
    // leaves the value unset, which a plain truth test would not tell apart from false.
    EXPECT_EQ(calls[1].maternityPackage, std::optional<bool>(true));
    EXPECT_FALSE(calls[1].printedForm);
    EXPECT_EQ(calls[1].payTo, "Pay to the Doctor");
    // The choice about the tracking number is kept in the application's settings, outside the
    // database, as the text "1".
    EXPECT_EQ(QSettings().value("DAVRELON/printTrackingNumberForm2").toString(), "1");
    EXPECT_EQ(
        db().scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "PRINTED");
    // Two prints give two log rows that end in "Generate Report".
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE '%Generate Report'")
            .toInt(),
        2);
    // The pattern matches remarks that end in " Data". A print is to be logged as a report and not
    // as an ordinary save as well.
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE '% Data'").toInt(),
        0);
}

// A print the claim's save refuses hands nothing over and says why, as the save does.
TEST_F(EntryACRTest, PrintGuardsAndAFailedSave) {
    // Counts the hand-overs. It must still be 0 at the end, after one print refused for want of a
    // code and one whose save fails.
    int handedOver = 0;
    open("1001", [&](entry::frmEntryACR& w) {
        w.setForm2Print([&](const claims::Form2Options&) { ++handedOver; });
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "You can't print CF2(Claim Form 2) without ICD/RVS.");
        EXPECT_FALSE(w.frmRevised->isVisible());
        w.txtICDFirst->setText("K35.8");
        w.patientPanel.txtPatInfo[2]->setText("NOT SAVED");
        // The table is dropped once the window is open, so the load has succeeded and the save
        // inside the print is what fails.
        db().execute("DROP TABLE Patient_Data.tbAdmPatientInfoUpdate");
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
        EXPECT_TRUE(messages.last().text.startsWith("Unable to save. Please check "))
            << messages.last().text.toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.blnSaved);
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "NOT SAVED");
    });
    // The form is not handed over when its data could not be stored, so no paper can differ from
    // the claim in the database.
    EXPECT_EQ(handedOver, 0);
    EXPECT_EQ(
        db().scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "DELA CRUZ");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 0);
}

// With DAVRELON_SCREENSHOTS naming a folder, writes a picture of each tab there.
TEST_F(EntryACRTest, PicturesOfTheTabs) {
    picturesOfTheTabs("1001", QSize(1500, 980));
}

// Tells whether a widget carries the mark of a missing entry. The test is for the exact lower-case
// text "#ff0000" in the widget's own style sheet; "red" or "#FF0000" would count as unmarked.
bool red(QWidget* w) {
    return w->styleSheet().contains(QStringLiteral("#ff0000"));
}

// Records the windows the entry window opens by name, with their arguments, and answers for
// them.
class OpenedWindows {
  public:
    void answer(const QString& name, QVariant reply = {}) {
        standIns_.push_back(ui::Windows::standIn(
            name, ui::WindowEntry{[this, name, reply](const ui::WindowArgs& args) {
                                      // The call is recorded before onOpen runs, so the callback
                                      // already finds its own entry at the end of the list. The
                                      // reply goes out last, after the callback's changes.
                                      opened.append({name, args});
                                      if (onOpen)
                                          onOpen(name);
                                      return reply;
                                  },
                                  nullptr}));
    }
    // Name and arguments of each call, in the order of opening.
    QList<QPair<QString, ui::WindowArgs>> opened;
    // Optional hook for what the real window would have done to the database before it returned.
    // It is called with the window's name on each opening.
    std::function<void(const QString&)> onOpen;

  private:
    std::list<ui::Windows::StandIn> standIns_;
};

// The entry window's buttons, look-ups, options and keys, on the fixture's claims.
class EntryACREditTest : public EntryACRTest {
  protected:
    // Adds to the claims of the first fixture, which must be in place first. The packages cover
    // the cases that a list has to tell apart: none, active, inactive and nameless.
    void SetUp() override {
        EntryACRTest::SetUp();
        // Packages 1 (no package), 5 and a nameless 7 active, 6 no longer active.
        const struct {
            int id;
            // May be null, which is stored as a database NULL and not as an empty name.
            const char* name;
            int amount, pf, status;
        } packages[] = {{1, "NO PACKAGE", 0, 0, 1},
                        {5, "APPENDECTOMY", 24000, 7200, 1},
                        {6, "OLD PACKAGE", 9000, 2700, 0},
                        {7, nullptr, 100, 30, 1}};
        // A null name is turned into an empty QVariant before the insert, since a QLatin1String
        // built from it would store a text.
        for (const auto& k : packages)
            insert("Davrelon.tbMedPackage",
                   {{"PackageID", k.id},
                    {"Package", k.name ? QVariant(QLatin1String(k.name)) : QVariant()},
                    {"Amount", k.amount},
                    {"PF", k.pf},
                    {"Status", k.status},
                    {"isACR", 1}});
        insert("Davrelon.tbMedEmployer", {{"EmployerNum", "EMP-1"},
                                          {"EmployerName", "ACME & SONS"},
                                          {"EmployerAddress", "Mandaue"}});
    }

    static QString cell(outside::EntryGrid* grid, int r, int c) { return grid->TextMatrix(r, c); }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // Closes a pick list without a choice.
    static int cancelPick(QDialog& d) {
        // Clicks the real Cancel button and returns the dialog's own result, so the caller sees
        // the same outcome as after a clerk's click.
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        return d.result();
    }
    // A pick list's answer: the row of the code chosen with OK, or for "" the list closed
    // without a choice; the search text it opened with goes to `search`.
    static std::function<int(QDialog&)> choose(const QString& code, QString* search = nullptr) {
        // Takes the code by value, because the answer runs later, when the dialog opens. `search`
        // is kept as a pointer, so the caller's string must still exist at that time.
        return [code, search](QDialog& d) {
            // The search text is read before the choice, since choosing works on the list and
            // closes the dialog.
            if (search)
                *search = child<QLineEdit>(d, "txtSearch")->text();
            return testing_support::memberKeysPickAnswer(code)(d);
        };
    }
    // A click on the option's round mark.
    static void pick(QRadioButton* o) {
        // A radio button reacts to clicks on its mark and label, not on the empty space beside
        // them. Six pixels from the left at half height hits the mark even where the button is
        // much wider than its text.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    }
    static void doubleClick(QRadioButton* o) {
        // The plain click chooses the option first. The double click that follows takes the choice
        // away again, which is how the tests clear a group that has no "none" option.
        pick(o);
        QTest::mouseDClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    }
};

// The doctors grid as a clerk types in it: codes by Enter and by leaving the cell, the doctor
// list by F4 and by the cell's button, an emptied code, and the fee cells.
// A charges cell takes every key and, when the edit ends, refuses what the save refuses, in its
// words: a charge below 0 (the patient's share aside), no amount, a third decimal, beyond the
// one limit; the cell keeps what it held. An amount is stored plain.
TEST_F(EntryACREditTest, ChargesCellsRefuseWhatTheSaveRefusesWhenTheEditEnds) {
    open("1001", [&](entry::frmEntryACR& w) {
        outside::EntryGrid& g = *w.chargesTab.geCharges;
        // The charges tab has to be the current one, as the keys go to the widget that holds the
        // focus.
        w.stMed->setCurrentIndex(2);
        // Each case is one edit of row 2, "b. Drugs & Medicines". Column 1 is the actual charge,
        // column 2 the hospital's claim and column 3 the patient's share, which alone accepts
        // "-1". In the last case "1,234.5" is stored as "1234.5", without the comma and without a
        // padded decimal.
        const struct {
            int col;
            const char* typed;
            const char* refusal;  // "" stored
            const char* stored;
        } typed[] = {
            {1, "-1", "Actual Charges (b. Drugs & Medicines) cannot be negative.", ""},
            {2, "-1", "Hospital Claim (b. Drugs & Medicines) cannot be negative.", ""},
            {3, "-1", "", "-1"},
            {1, "abc", "Actual Charges (b. Drugs & Medicines) is not an amount: \"abc\".", ""},
            {1, "12.345", "Actual Charges (b. Drugs & Medicines) has more than two decimals.", ""},
            {1, "99999999999",
             "Actual Charges (b. Drugs & Medicines) cannot be more than 999,999,999.99.", ""},
            {1, "1,234.5", "", "1234.5"},
        };
        for (const auto& t : typed) {
            SCOPED_TRACE(t.typed);
            messages.clear();
            // Read anew for each case, because the cases share one window and an earlier one may
            // have changed the cell.
            const QString before = cell(&g, 2, t.col);
            // Without an active window Qt reports no focus widget, and the keys below would have
            // no target.
            testing_support::activate(w);
            g.setRow(2);
            g.setCol(t.col);
            g.SetFocus();
            // The focus widget is asked for at each key. The first key can open the cell's editor,
            // which then takes the focus from the grid.
            for (const QChar c : QString::fromLatin1(t.typed))
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (*t.refusal != 0) {
                // The whole list is compared, so a second message for the same edit would fail
                // too.
                EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(t.refusal)});
                EXPECT_EQ(cell(&g, 2, t.col), before);
            } else {
                EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
                EXPECT_EQ(cell(&g, 2, t.col), QString::fromLatin1(t.stored));
            }
        }
    });
}

// Works through the doctors grid with real keys and clicks. The steps share one window and build
// on one another: row 13 is left with an unknown code and then corrected, and row 9 gets its
// doctor before its fees.
TEST_F(EntryACREditTest, DoctorsGridCodesListsAndFees) {
    open("1001", [&](entry::frmEntryACR& w) {
        outside::EntryGrid& g = *w.doctorsTab.geDoctors;
        // Sends to whatever holds the focus now, so the same helper works for the grid, an open
        // cell editor and the cell that follows.
        const auto key = [&](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        const auto type = [&](const QString& text) {
            for (const QChar c : text)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        };
        // Makes a cell current and gives the grid the focus, as an earlier step may have left it
        // in an editor or after a dialog.
        const auto start = [&](int row, int col) {
            testing_support::activate(w);
            g.setRow(row);
            g.setCol(col);
            g.SetFocus();
        };
        w.stMed->setCurrentIndex(3);
        // A known code and Enter: the name, then on to the Actual cell.
        start(9, 1);
        type("D3");
        key(Qt::Key_Return);
        EXPECT_EQ(cell(&g, 9, 1), "D3");
        EXPECT_TRUE(cell(&g, 9, 2).startsWith("LIM")) << cell(&g, 9, 2).toStdString();
        EXPECT_EQ(g.Col(), 3);
        // An unknown code: the list searched by it; cancelled, the typed code stays unfilled.
        QString search;
        // The answer closes the list without a choice. `search` receives what the list was opened
        // with.
        dialogs.expect("frmDoctorPicker", choose({}, &search));
        start(13, 1);
        type("ZZ");
        key(Qt::Key_Return);
        EXPECT_EQ(search, "ZZ");
        // The typed code stays in the cell, while the name beside it stays empty.
        EXPECT_EQ(cell(&g, 13, 1), "ZZ");
        EXPECT_EQ(cell(&g, 13, 2), "");
        // A code left by the arrow key fills the row too; one nobody answers to keeps the cell.
        start(13, 1);
        type("D4");
        key(Qt::Key_Right);
        EXPECT_TRUE(cell(&g, 13, 2).startsWith("TAN")) << cell(&g, 13, 2).toStdString();
        dialogs.expect("frmDoctorPicker", choose({}));
        start(14, 1);
        type("Q9");
        key(Qt::Key_Right);
        // Leaving by the arrow key is undone when no doctor is found: the cell pointer is still on
        // the code in row 14.
        EXPECT_EQ(g.Row(), 14);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(cell(&g, 14, 2), "");
        // F4 and the cell's button: the whole list, whatever the cell holds.
        search = "unset";
        dialogs.expect("frmDoctorPicker", choose("D2", &search));
        start(14, 1);
        key(Qt::Key_F4);
        // The start value "unset" makes this check meaningful. An empty search text proves that
        // the list was opened and that the "Q9" in the cell was not used to filter it.
        EXPECT_EQ(search, "");
        EXPECT_EQ(cell(&g, 14, 1), "D2");
        EXPECT_TRUE(cell(&g, 14, 2).startsWith("CRUZ"));
        dialogs.expect("frmDoctorPicker", choose("D4"));
        start(2, 1);
        const QRect box = g.cellRect(2, 1);
        ASSERT_FALSE(box.isEmpty());
        // The button sits at the right end of the cell, so the click goes 3 pixels inside the
        // right edge at half height.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                          QPoint(box.right() - 3, box.center().y()));
        EXPECT_EQ(cell(&g, 2, 1), "D4");
        // Enter on an emptied code empties the whole row.
        ASSERT_EQ(cell(&g, 1, 3), "3000.00");
        start(1, 1);
        key(Qt::Key_F2);
        // The code "D1" has two characters, hence two Backspaces after F2 has opened the cell for
        // editing.
        key(Qt::Key_Backspace);
        key(Qt::Key_Backspace);
        key(Qt::Key_Return);
        // Starts at column 1, because column 0 holds the row's title and is not part of the entry.
        for (int c = 1; c < g.Cols(); ++c)
            EXPECT_EQ(cell(&g, 1, c), "") << c;
        EXPECT_EQ(g.Col(), 1);
        // Typed fees replace the cells; what is no fee (a letter, a third decimal) is refused
        // whole at the cell, never cut; Enter on the insurer's share gives the patient's.
        start(9, 3);
        type("2x500.505");
        key(Qt::Key_Return);
        EXPECT_EQ(messages.last().text,
                  "Actual fee (Physician 3) is not an amount: \"2x500.505\".");
        // The refused text is dropped as a whole. Had the letter merely been skipped, a wrong fee
        // of 2500.505 would have been left behind.
        EXPECT_EQ(cell(&g, 9, 3), "");
        start(9, 3);
        type("2500.505");
        key(Qt::Key_Return);
        EXPECT_EQ(messages.last().text, "Actual fee (Physician 3) has more than two decimals.");
        EXPECT_EQ(cell(&g, 9, 3), "");
        start(9, 3);
        type("2500.50");
        key(Qt::Key_Return);
        EXPECT_EQ(cell(&g, 9, 3), "2500.50");
        // An old share of 100.00 is put in first, so the test shows that typing replaces the
        // content and does not add to it.
        g.setTextMatrix(9, 4, "100.00");
        start(9, 4);
        type("2000");
        key(Qt::Key_Return);
        // 2500.50 - 2000 = 500.50 for the patient. The fee itself is unchanged at this site,
        // unlike at TGY.
        EXPECT_EQ(cell(&g, 9, 5), "500.50");
        EXPECT_EQ(cell(&g, 9, 3), "2500.50");
    });
    // No queued answer is left over, so each expected doctor list really opened.
    EXPECT_FALSE(dialogs.pending());
}

// At TGY Enter on either share writes the Actual fee again as their sum.
TEST_F(EntryACREditTest, DoctorsSharesAtTgyRewriteTheActualFee) {
    // The row starts with a fee of 2500 and shares of 1800 and 500. In column 4 the patient's
    // share becomes 700 first, and 1800 + 700 gives 2500.00. In column 5 the shares are summed as
    // they stand, 1800 + 500 = 2300.00. At QTB the fee keeps its text "2500".
    const struct {
        const char* site;
        int col;
        const char* actual;
    } cases[] = {{"TGY", 4, "2500.00"}, {"TGY", 5, "2300.00"}, {"QTB", 4, "2500"}};
    for (const auto& c : cases) {
        // The site code is set before each opening, so the window is built for that site.
        state::hospital().strSiteCode = QLatin1String(c.site);
        open("1001", [&](entry::frmEntryACR& w) {
            outside::EntryGrid& g = *w.doctorsTab.geDoctors;
            w.stMed->setCurrentIndex(3);
            g.setTextMatrix(5, 3, "2500");
            g.setTextMatrix(5, 4, "1800");
            g.setTextMatrix(5, 5, "500");
            testing_support::activate(w);
            g.setRow(5);
            g.setCol(c.col);
            g.SetFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(cell(&g, 5, 3), c.actual) << c.site << " " << c.col;
        });
        resetComponents();
    }
}

// An Actual fee typed into a doctor's row of a claim not computed yet: the insurer's share by
// the case type's daily rate and ceiling (the smaller of the fee and days x rate, at most the
// ceiling), the patient the rest, whatever the row held. Of a computed claim the insurer's
// share stays the computation's, whatever the days and the case type, and the patient has the
// rest. Left by Enter or by Tab, the row adds up and the save stores it.
TEST_F(EntryACREditTest, ATypedActualFeeGivesTheInsurersShareByTheRuleAndThePatientTheRest) {
    // A share is the smallest of fee, days x rate and ceiling. Case A gives 3 x 500 = 1500, and
    // for 10 days the ceiling of 2000 instead of 5000. Case B gives 4 x 600 = 2400, equal to the
    // fee, which leaves the patient 0.00. For D the fee of 1000 is below the allowance and is
    // taken whole. Without days the insurer pays 0.00.
    const struct {
        const char* what;
        int caseOption;  // A, B, C, D
        const char* days;
        const char* typed;
        // Enter and Tab leave the cell by different routes and must lead to the same shares.
        Qt::Key leaving;
        const char* insurer;
        const char* patient;
        // False unless a case says otherwise. Such a case has its computation set aside for the
        // round, so the daily rule applies.
        bool computed = false;
        bool saved = false;  // then saved: the claim form's row as shown
    } cases[] = {
        {"A, 3 days: 1,500 of 10,000", 0, "3", "10000", Qt::Key_Return, "1500.00", "8500.00"},
        {"A, 10 days: the ceiling 2,000", 0, "10", "10000", Qt::Key_Return, "2000.00", "8000.00"},
        {"the fee of 1000298: 5,700 with the ceiling", 0, "10", "5700", Qt::Key_Return, "2000.00",
         "3700.00"},
        {"the same left by Tab", 0, "10", "5700", Qt::Key_Tab, "2000.00", "3700.00"},
        {"B, 4 days: the allowance equal to the fee", 1, "4", "2400", Qt::Key_Return, "2400.00",
         "0.00"},
        {"C, 20 days: the ceiling 5,600", 2, "20", "9000", Qt::Key_Return, "5600.00", "3400.00"},
        {"D, 10 days: the fee below the allowance", 3, "10", "1000", Qt::Key_Return, "1000.00",
         "0.00"},
        {"no days: no share", 0, "", "4000", Qt::Key_Tab, "0.00", "4000.00"},
        {"computed: the fee of 1000298, 5,700, keeps the computation's 250", 0, "10", "5700",
         Qt::Key_Return, "250.00", "5450.00", true, true},
        {"computed, left by Tab, whatever the case type", 3, "10", "1000", Qt::Key_Tab, "250.00",
         "750.00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A claim not computed yet: its computation set aside for the case.
        if (!c.computed)
            db().execute(
                "UPDATE Davrelon.tbMedActual SET IDNum = 'SET ASIDE' WHERE IDNum = '1001'");
        open("1001", [&](entry::frmEntryACR& w) {
            outside::EntryGrid& g = *w.doctorsTab.geDoctors;
            // The physician's row as the computation left it: 250 of the insurer's.
            ASSERT_EQ(cell(&g, 1, 1), "D1");
            // The row starts out consistent, 250 + 414 = 664, with figures that the rule would not
            // give. For a claim without a computation they must be replaced; for a computed one
            // the 250 has to survive the new fee.
            g.setTextMatrix(1, 3, "664.00");
            g.setTextMatrix(1, 4, "250.00");
            g.setTextMatrix(1, 5, "414.00");
            pick(w.patientPanel.optCase[c.caseOption]);
            w.patientPanel.txtDays->setText(c.days);
            w.stMed->setCurrentIndex(3);
            testing_support::activate(w);
            g.setRow(1);
            g.setCol(3);
            g.SetFocus();
            for (const QChar ch : QString(c.typed))
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), c.leaving);
            // The fee stays as typed, without decimals, whereas the computed shares are written
            // with two.
            EXPECT_EQ(cell(&g, 1, 3), c.typed);
            EXPECT_EQ(cell(&g, 1, 4), c.insurer);
            EXPECT_EQ(cell(&g, 1, 5), c.patient);
            // Whatever the case, the fee equals the two shares. For the computed claim that is
            // 5700 = 250 + 5450.
            EXPECT_EQ(ui::Val(cell(&g, 1, 3)), ui::Val(cell(&g, 1, 4)) + ui::Val(cell(&g, 1, 5)));
            if (c.saved) {
                QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
                EXPECT_TRUE(w.blnSaved) << messages.texts().join('|').toStdString();
            }
        });
        if (c.saved) {
            // Reads the doctor's row after the save to show that the figures on the screen, and
            // not the ones loaded earlier, were stored.
            const data::RecordSet row = db().open(
                "SELECT ActualPF, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors WHERE IDNum = "
                "'1001' AND DocType = 'P'");
            ASSERT_EQ(row.recordCount(), 1);
            EXPECT_EQ(row.toDouble("ActualPF"), ui::Val(c.typed));
            EXPECT_EQ(row.toDouble("DavrelonPF"), ui::Val(c.insurer));
            EXPECT_EQ(row.toDouble("PatientPF"), ui::Val(c.patient));
        }
        EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
        // Gives the computation its claim number back for the next case. Where nothing was set
        // aside the statement matches no row.
        db().execute("UPDATE Davrelon.tbMedActual SET IDNum = '1001' WHERE IDNum = 'SET ASIDE'");
        resetComponents();
    }
}

TEST_F(EntryACREditTest, PackageListsShowTheStoredPackagesAndKeepTheIdsInStep) {
    // Package 6 is the inactive one, set as first and as second package, to show that the two
    // boxes treat it differently.
    db().execute(
        "UPDATE Davrelon.tbMedActual SET PackageID = 6, PackageIDSecondary = 6 "
        "WHERE IDNum = '1001'");
    // The admission of 2 January 2024 lies after this date. It is set before the opening, together
    // with the packages.
    state::settings().datBenefitsImplementationDate = QDateTime(QDate(2023, 1, 1), QTime());
    open("1001", [&](entry::frmEntryACR& w) {
        // The active packages 1, 5 and 7 are listed and the inactive 6 is left out. Package 7 has
        // no name and appears as "1".
        const QStringList names{"NO PACKAGE", "APPENDECTOMY", "1"};
        for (int e = 0; e < 2; ++e) {
            // Names and ids live in two boxes that are matched by position, so their counts must
            // be equal. A mismatch would pair a name with the wrong id.
            ASSERT_EQ(w.cmbpackage[e]->count(), 3);
            ASSERT_EQ(w.cmbPackageID[e]->count(), 3);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(w.cmbpackage[e]->itemText(k), names.at(k));
        }
        // An inactive first package is shown with its id; an inactive second one not at all.
        EXPECT_EQ(w.cmbpackage[0]->currentText(), "OLD PACKAGE");
        EXPECT_EQ(w.cmbPackageID[0]->currentText(), "6");
        EXPECT_EQ(w.cmbTotalPF[0]->currentText().toDouble(), 2700);
        EXPECT_EQ(w.cmbTotalDavrelon[0]->currentText().toDouble(), 9000);
        EXPECT_EQ(w.cmbpackage[1]->currentText(), "");
        EXPECT_EQ(w.cmbPackageID[1]->currentText(), "6") << "the stored id is kept";
        // The case frame is closed while a real package is chosen.
        EXPECT_FALSE(w.patientPanel.fraCase->isEnabled());
        // Choosing a package sets its id; "no package" (id 1) opens the case frame.
        w.cmbpackage[1]->setCurrentIndex(1);
        // Setting the index by code does not send `activated`, which QComboBox keeps for choices
        // by the user. The signal is therefore sent by hand.
        emit w.cmbpackage[1]->activated(1);
        EXPECT_EQ(w.cmbPackageID[1]->currentText(), "5");
        EXPECT_FALSE(w.patientPanel.fraCase->isEnabled());
        w.cmbpackage[1]->setCurrentIndex(0);
        emit w.cmbpackage[1]->activated(0);
        EXPECT_EQ(w.cmbPackageID[1]->currentText(), "1");
        // The second box opens the frame although the first still holds package 6.
        EXPECT_TRUE(w.patientPanel.fraCase->isEnabled());
        // The box can be typed in, and a text that matches a package sets its id as a choice from
        // the list would.
        w.cmbpackage[0]->setEditText("APPENDECTOMY");
        EXPECT_EQ(w.cmbPackageID[0]->currentText(), "5");
    });
}

// These boxes do not wait for the save button. The database is read after each click while the
// window is still open and unsaved.
TEST_F(EntryACREditTest, CheckerAndFiledBoxesWriteAtOnceAndAFailedWritePutsTheBoxBack) {
    db().execute("DELETE FROM Davrelon.tbMedClaimProcessor");
    // The signed-in clerk E100 needs a name here, as the box shows "CLERK ONE" after the tick.
    insert("Password.tbPasswordMain",
           {{"EmployeeID", "E100"}, {"FirstName", "CLERK"}, {"LastName", "ONE"}});
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(w.chkChecker->text(), "Set Me as the Checker");
        QTest::mouseClick(w.chkChecker, Qt::LeftButton);
        EXPECT_EQ(w.chkChecker->text(), "Checked by: CLERK ONE");
        EXPECT_EQ(db().scalar("SELECT CF2ProcessedBy FROM Davrelon.tbMedClaimProcessor WHERE "
                              "idnum = '1001'")
                      .toString(),
                  "E100");
        QTest::mouseClick(w.chkChecker, Qt::LeftButton);
        EXPECT_EQ(w.chkChecker->text(), "Checked by: ");
        // Unticking clears the name of the checker, and the column reads NULL afterwards, not an
        // empty text.
        EXPECT_TRUE(
            db().scalar("SELECT CF2ProcessedBy FROM Davrelon.tbMedClaimProcessor").isNull());
        EXPECT_TRUE(w.patientPanel.chkFiled->isChecked());
        QTest::mouseClick(w.patientPanel.chkFiled, Qt::LeftButton);
        EXPECT_EQ(
            db().scalar("SELECT isFiled FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toInt(),
            0);
        // With the table gone the click's write fails. The box must return to unticked, or the
        // screen would claim a checker that is not stored.
        db().execute("DROP TABLE Davrelon.tbMedClaimProcessor");
        QTest::mouseClick(w.chkChecker, Qt::LeftButton);
        EXPECT_TRUE(messages.last().text.startsWith("ERROR : "));
        EXPECT_FALSE(w.chkChecker->isChecked());
        EXPECT_EQ(w.chkChecker->text(), "Checked by: ");
    });
}

TEST_F(EntryACREditTest, NewbornAndHearingBoxes) {
    open("1002", [&](entry::frmEntryACR& w) {
        // A claim never stored: the nine essential newborn care items follow the package box.
        w.chkNewbornCP[0]->setChecked(true);
        for (QCheckBox* item : w.chkEssentialNBCare)
            EXPECT_TRUE(item->isChecked());
        w.chkNewbornCP[0]->setChecked(false);
        for (QCheckBox* item : w.chkEssentialNBCare)
            EXPECT_FALSE(item->isChecked());
        // Box 2 of the package opens the hearing-test boxes, which stay closed without it.
        w.chkNewbornCP[2]->setChecked(true);
        EXPECT_TRUE(w.chkNHST[0]->isEnabled());
        w.chkNHST[1]->setChecked(true);
        w.chkNHST[3]->setChecked(true);
        // Boxes 0 and 1 exclude each other, so ticking 0 takes the tick from 1. Box 3 belongs to
        // the other ear and keeps its tick.
        w.chkNHST[0]->setChecked(true);
        EXPECT_FALSE(w.chkNHST[1]->isChecked());
        EXPECT_FALSE(w.chkNHST[2]->isChecked());
        EXPECT_TRUE(w.chkNHST[3]->isChecked());
        w.txtNHSRegCardNo->setText("REG-1");
        // Unticking the package closes the hearing boxes, unticks them and empties the card
        // number, so no result is stored for a test that is no longer claimed.
        w.chkNewbornCP[2]->setChecked(false);
        EXPECT_EQ(w.txtNHSRegCardNo->text(), "");
        for (QCheckBox* ear : w.chkNHST) {
            EXPECT_FALSE(ear->isEnabled());
            EXPECT_FALSE(ear->isChecked());
        }
        w.chkNewbornCP[1]->setChecked(true);
        w.txtFilterCardNo->setText("F-1");
        w.chkNewbornCP[1]->setChecked(false);
        EXPECT_EQ(w.txtFilterCardNo->text(), "");
        EXPECT_FALSE(w.txtFilterCardNo->isEnabled());
        // A procedure box locks and empties its dates box.
        w.chkProcedure[0]->setChecked(true);
        EXPECT_FALSE(w.txtProcedures[0]->isReadOnly());
        w.txtProcedures[0]->setText("01-02-2024");
        w.chkProcedure[0]->setChecked(false);
        EXPECT_TRUE(w.txtProcedures[0]->isReadOnly());
        EXPECT_EQ(w.txtProcedures[0]->text(), "");
    });
    open("1001", [&](entry::frmEntryACR& w) {
        // The opposite case to the one above: on a stored claim, unticking the package box leaves
        // the individual items as they are. Item 3 is ticked first so that there is something to
        // keep.
        ASSERT_TRUE(w.chkNewbornCP[0]->isChecked());
        w.chkEssentialNBCare[3]->setChecked(true);
        w.chkNewbornCP[0]->setChecked(false);
        EXPECT_TRUE(w.chkEssentialNBCare[3]->isChecked()) << "a stored claim keeps its items";
        EXPECT_FALSE(w.chkEssentialNBCare[0]->isChecked());
    });
}

TEST_F(EntryACREditTest, OptionGroupsEnableAndMarkTheirBoxes) {
    open("1001", [&](entry::frmEntryACR& w) {
        // Disposition: leaving "Transferred/Referred" empties and locks the referral.
        EXPECT_FALSE(red(w.lblMember[9]));
        // The clicks are real ones on the option marks, as the boxes follow the user's choice. The
        // label's red mark goes too, because an entry that is closed is no longer missing.
        pick(w.optDisposition[4]);
        EXPECT_EQ(w.txtReferringHCI->text(), "");
        EXPECT_TRUE(w.txtReferringHCI->isReadOnly());
        EXPECT_FALSE(red(w.lblMember[4]));
        pick(w.optDisposition[5]);
        EXPECT_FALSE(w.txtReferringHCI->isReadOnly());
        // The referral was emptied by the change away and back, so both required entries now show
        // red until something is typed.
        EXPECT_TRUE(red(w.lblMember[4]));
        EXPECT_TRUE(red(w.lblMember[10]));
        QTest::keyClicks(w.txtReferralReason, "X-RAY");
        EXPECT_FALSE(red(w.lblMember[10]));
        // Referred by another HCI.
        pick(w.optReferred[1]);
        EXPECT_FALSE(w.txtReferredHCIName->isEnabled());
        EXPECT_EQ(w.txtReferredIHCPAccreCode->text(), "");
        pick(w.optReferred[0]);
        EXPECT_TRUE(w.txtReferredHCIName->isEnabled());
        EXPECT_TRUE(red(w.Label20));
        // The mark disappears as the text arrives, without leaving the box.
        QTest::keyClicks(w.txtReferredIHCPAccreCode, "H-2");
        EXPECT_FALSE(red(w.Label20));
        // The double click leaves neither option chosen. The boxes then close and lose their text,
        // including the "H-2" typed a moment ago.
        doubleClick(w.optReferred[0]);
        EXPECT_FALSE(w.optReferred[0]->isChecked());
        EXPECT_FALSE(w.optReferred[1]->isChecked());
        EXPECT_FALSE(w.txtReferredIHCPAccreCode->isEnabled());
        EXPECT_EQ(w.txtReferredIHCPAccreCode->text(), "");
        // TB DOTS.
        w.stMed->setCurrentIndex(4);
        pick(w.optTBDots[1]);
        EXPECT_TRUE(w.txtNTPCardNo->isEnabled());
        QTest::keyClicks(w.txtNTPCardNo, "N");
        // One letter is typed and removed again, which leaves the box empty after an edit and
        // turns its label red.
        QTest::keyClick(w.txtNTPCardNo, Qt::Key_Backspace);
        EXPECT_TRUE(red(w.Label21));
        doubleClick(w.optTBDots[1]);
        EXPECT_FALSE(w.optTBDots[1]->isChecked());
        EXPECT_FALSE(w.txtNTPCardNo->isEnabled());
        // With no option chosen the card number is not required, so the red mark is gone although
        // the box is still empty.
        EXPECT_FALSE(red(w.Label21));
        // Consent: "Others" opens its description, "N/A" closes both boxes.
        w.stMed->setCurrentIndex(5);
        pick(w.optRepresentativeRel[4]);
        EXPECT_TRUE(w.txtRelationshipDescription->isEnabled());
        EXPECT_TRUE(w.optResonForSigning[0]->isChecked());
        EXPECT_FALSE(w.txtReasonforSigning->isEnabled());
        pick(w.optRepresentativeRel[5]);
        // "N/A" also moves the reason for signing to its last option, which keeps the two groups
        // in agreement.
        EXPECT_TRUE(w.optResonForSigning[2]->isChecked());
        EXPECT_FALSE(w.txtRelationshipDescription->isEnabled());
        pick(w.OptConsentSB[0]);
        EXPECT_FALSE(w.txtConsentARName->isEnabled());
        // The admitting category's frame is red for "NN" and for nothing.
        const struct {
            const char* code;
            bool red;
        } codes[] = {{"NN", true}, {"", true}, {"nn", false}, {" NN", false}, {"GS-M", false}};
        // The comparison is exact: "nn" in small letters and " NN" with a leading blank do not
        // count as "NN". An empty code is marked red like "NN".
        for (const auto& c : codes) {
            w.memberTab.txtMedCode->setText(QLatin1String(c.code));
            EXPECT_EQ(red(w.memberTab.Frame1), c.red) << c.code;
        }
    });
    // The whole walk through the options works by marks and locks, with no message.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

TEST_F(EntryACREditTest, DaysBoxTakesOneDecimalNumber) {
    open("1001", [&](entry::frmEntryACR& w) {
        w.patientPanel.txtDays->clear();
        EXPECT_TRUE(red(w.patientPanel.Frame3));
        EXPECT_FALSE(w.blnEntriesComplete);
        // Digits and the first point are taken. The second point, the letter and the minus sign
        // are dropped, which leaves "12.5".
        QTest::keyClicks(w.patientPanel.txtDays, "12.5.a-");
        EXPECT_EQ(w.patientPanel.txtDays->text(), "12.5");
        EXPECT_FALSE(red(w.patientPanel.Frame3));
        w.patientPanel.txtDays->setText("0");
        // Zero is a valid number of days, so the entry counts as present. Blanks do not, and
        // RefreshDays then names the missing entry in strMissingEntry, the wording that also
        // appears in the refusal of the save.
        EXPECT_TRUE(w.RefreshDays());
        w.patientPanel.txtDays->setText("   ");
        EXPECT_FALSE(w.RefreshDays());
        EXPECT_EQ(w.strMissingEntry, "(Confinement Days)");
    });
}

TEST_F(EntryACREditTest, TransmittalCategoryAndMembershipTypeAtKorvan) {
    state::hospital().strSiteCode = "KORVAN";
    // Member type "3" is shown as "Indigent" and the transmittal code "N" selects OptNHTS. Both
    // are stored before the opening.
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET TransMemberType = 'N', MemberType = '3' "
        "WHERE IDNum = '1001'");
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(w.patientPanel.cmbType->currentText(), "Indigent");
        EXPECT_TRUE(w.OptNHTS->isChecked());
        EXPECT_FALSE(w.TransIndigent->isHidden());
        EXPECT_FALSE(w.memberTab.fraTrans->isHidden());
        // No transmittal date: a click says nothing; a double click leaves none chosen.
        pick(w.memberTab.optOptions[0]);
        EXPECT_EQ(messages.count(), 0);
        doubleClick(w.memberTab.optOptions[0]);
        EXPECT_FALSE(w.memberTab.optOptions[0]->isChecked());
        // The membership type decides the frame: GSIS shows it only after 10/01/2015.
        const struct {
            QDate admitted;
            const char* type;
            bool frame;
            const char* third;
        } cases[] = {{QDate(2015, 9, 30), "GSIS", false, ""},
                     {QDate(2015, 10, 2), "GSIS", true, "Indigent"},
                     {QDate(2015, 9, 30), "SSS", true, "Self Employed"},
                     {QDate(2024, 1, 2), "Senior Citizen", false, ""}};
        for (const auto& c : cases) {
            w.patientPanel.dtpAdm->setDate(c.admitted);
            // Entry 2 is chosen first because QComboBox reports a change when its index moves, and
            // GSIS comes twice in a row with different admission dates.
            w.patientPanel.cmbType->setCurrentIndex(2);
            w.patientPanel.cmbType->setCurrentText(QLatin1String(c.type));
            SCOPED_TRACE(c.type);
            // isHidden tells whether the frame itself was hidden. isVisible would also be false
            // when its tab is not the current one.
            EXPECT_EQ(!w.memberTab.fraTrans->isHidden(), c.frame);
            if (c.frame) {
                EXPECT_EQ(w.memberTab.fraTrans->title(),
                          QLatin1String(c.type) + " - Transmittal Category");
                // The third option changes its wording with the type: "Indigent" for GSIS and
                // "Self Employed" for SSS.
                EXPECT_EQ(w.memberTab.optOptions[2]->text(), QLatin1String(c.third));
            }
        }
        w.patientPanel.cmbType->setCurrentText("Indigent");
        EXPECT_FALSE(w.TransIndigent->isHidden());
        EXPECT_TRUE(w.memberTab.fraTrans->isHidden());
        // Letters typed into the type change nothing.
        QTest::keyClicks(w.patientPanel.cmbType, "s");
        EXPECT_EQ(w.patientPanel.cmbType->currentText(), "Indigent");
    });
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ? WHERE IDNum = '1001'",
                 {QDateTime(QDate(2024, 2, 1), QTime(9, 0))});
    open("1001", [&](entry::frmEntryACR& w) {
        // Loading the stored choices must not look like a change by the clerk, although the claim
        // already has a transmittal date.
        EXPECT_EQ(messages.count(), 0) << "the opening shows no warning";
        pick(w.Opt4PS);
        EXPECT_EQ(messages.last().text,
                  "You cannot make adjustment on Transmittal Category. "
                  "Patient's Claim is already transmitted");
        // The message informs and does not undo the click: the option stays chosen.
        EXPECT_TRUE(w.Opt4PS->isChecked());
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        // The focus event is sent to the box directly, so the check does not depend on which
        // window the desktop has activated.
        QApplication::sendEvent(w.patientPanel.cmbType, &focus);
        EXPECT_EQ(messages.last().text,
                  "You cannot make adjustment on Membership Type. "
                  "Patient's Claim is already transmitted");
    });
}

TEST_F(EntryACREditTest, MemberEmployerAndZipLookUps) {
    open("1001", [&](entry::frmEntryACR& w) {
        // A PIN not found with "Spouse": the member's name and address are emptied.
        w.memberTab.txtMemNumber->setText("0000");
        enter(w.memberTab.txtMemNumber);
        EXPECT_EQ(w.memberTab.txtMember[0]->text(), "");
        EXPECT_EQ(w.memberTab.txtMember[3]->text(), "");
        // The emptying is limited: box 7 still holds "JUAN" after the failed look-up.
        EXPECT_EQ(w.memberTab.txtMember[7]->text(), "JUAN");
        // Found: the member's boxes and employer come back, the place from the zip code.
        w.memberTab.txtMemNumber->clear();
        // Typed with dashes, the number still finds the member who is stored as 1905012345.
        QTest::keyClicks(w.memberTab.txtMemNumber, "19-0501-2345");
        enter(w.memberTab.txtMemNumber);
        EXPECT_EQ(w.memberTab.txtMember[0]->text(), "DELA CRUZ");
        EXPECT_EQ(w.memberTab.txtMember[1]->text(), "12 Osmeña St.");
        EXPECT_EQ(w.memberTab.txtMember[4]->text(), "Cebu City, Cebu");
        EXPECT_TRUE(w.blnEnterFromMember);
        // The member's zip code takes digits only; emptying it empties the place.
        w.memberTab.txtMember[3]->clear();
        EXPECT_EQ(w.memberTab.txtMember[4]->text(), "");
        // The letters in between are dropped and the four digits remain. The place is filled in as
        // soon as the code is complete.
        QTest::keyClicks(w.memberTab.txtMember[3], "6a0b00");
        EXPECT_EQ(w.memberTab.txtMember[3]->text(), "6000");
        EXPECT_EQ(w.memberTab.txtMember[4]->text(), "Cebu City, Cebu");
        // The patient's zip code takes letters, in capitals; an unknown code keeps the place.
        QTest::keyClicks(w.patientPanel.txtPatInfo[5], "x");
        // The two zip boxes differ. The patient's takes the letter as a capital, and the unknown
        // code "6000X" leaves the old place standing, whereas an emptied member code clears its
        // place.
        EXPECT_EQ(w.patientPanel.txtPatInfo[5]->text(), "6000X");
        EXPECT_EQ(w.patientPanel.txtPatInfo[6]->text(), "Cebu City, Cebu");
        // Employer: found fills, an empty box still routes the focus.
        w.memberTab.txtEmplrNumber->setText("EMP-1");
        enter(w.memberTab.txtEmplrNumber);
        EXPECT_EQ(w.memberTab.txtMember[5]->text(), "ACME & SONS");
        EXPECT_EQ(w.memberTab.txtMember[6]->text(), "Mandaue");
        w.memberTab.txtEmplrNumber->setText("NOPE");
        enter(w.memberTab.txtEmplrNumber);
        // An unknown employer empties the name that the earlier look-up had filled in, so no name
        // stands beside a number it does not belong to.
        EXPECT_EQ(w.memberTab.txtMember[5]->text(), "");
        EXPECT_TRUE(w.blnEnterFromEmployer);
        // "Self" copies the patient into the empty member boxes only.
        w.memberTab.txtMember[0]->clear();
        w.memberTab.txtMember[2]->setText("KEPT");
        pick(w.patientPanel.optRel[0]);
        EXPECT_EQ(w.memberTab.txtMember[0]->text(), "DELA CRUZ");
        // A box that already holds text is not overwritten. Box 0 was cleared above and is filled
        // from the patient.
        EXPECT_EQ(w.memberTab.txtMember[2]->text(), "KEPT");
        EXPECT_EQ(w.memberTab.txtMember[8]->text(), "SANTOS");
    });
}

TEST_F(EntryACREditTest, EnterInTheZipAndAddressBoxes) {
    open("1001", [&](entry::frmEntryACR& w) {
        // An unknown member zip code opens the zip-code picker (cancelled: nothing changes).
        w.memberTab.txtMember[3]->setText("9999");
        dialogs.expect("frmZipCodePicker", cancelPick);
        enter(w.memberTab.txtMember[3]);
        // The cancelled picker leaves the unknown code in the box for the clerk to correct.
        EXPECT_TRUE(w.blnEnterFromMember && w.memberTab.txtMember[3]->text() == "9999");
        // A known patient zip code shows its place; Enter in the employer's address turns to
        // the diagnosis tab.
        w.patientPanel.txtPatInfo[6]->clear();
        w.patientPanel.txtPatInfo[5]->setText("6000");
        enter(w.patientPanel.txtPatInfo[5]);
        enter(w.memberTab.txtMember[6]);
        EXPECT_EQ(w.patientPanel.txtPatInfo[6]->text(), "Cebu City, Cebu");
        EXPECT_EQ(w.stMed->currentIndex(), 1);
    });
    EXPECT_FALSE(dialogs.pending());
}

// The case-rate window's patient zip-code list leaves the caret on its button after a pick.
TEST_F(EntryACREditTest, PatientZipPickLeavesTheCaretOnTheButton) {
    insert("Build_File.tbCoZipCode",
           {{"ZipCode", "1000"}, {"CityName", "Manila"}, {"Province", "Metro Manila"}});
    open("1001", [&](entry::frmEntryACR& w) {
        testing_support::activate(w);
        // The shared check calls the lambda with the code it wants picked, and the lambda queues
        // the answer before the list opens.
        testing_support::checkPatientZipPick(w, false, [&](const char* code) {
            dialogs.expect("frmZipCodePicker", choose(QLatin1String(code)));
        });
    });
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(EntryACREditTest, PickersFillTheMemberEmployerAndZipBoxes) {
    insert("Build_File.tbCoZipCode",
           {{"ZipCode", "1000"}, {"CityName", "Manila"}, {"Province", "Metro Manila"}});
    open("1001", [&](entry::frmEntryACR& w) {
        // The patient's picker starts from the typed zip code.
        w.patientPanel.txtPatInfo[5]->setText("1");
        dialogs.expect("frmZipCodePicker", choose("1000"));
        QTest::mouseClick(w.patientPanel.cmdFindZip, Qt::LeftButton);
        EXPECT_EQ(w.patientPanel.txtPatInfo[5]->text(), "1000");
        EXPECT_EQ(w.patientPanel.txtPatInfo[6]->text(), "Manila, Metro Manila");
        dialogs.expect("frmZipCodePicker", cancelPick);
        QTest::mouseClick(w.memberTab.cmdMemFindZip, Qt::LeftButton);
        // A cancelled picker leaves the member's code as loaded.
        EXPECT_EQ(w.memberTab.txtMember[3]->text(), "6000");
        // Clears the membership type before the member is picked.
        w.patientPanel.cmbType->setCurrentIndex(-1);
        dialogs.expect("frmMemberPicker", choose("19-0501-2345"));
        w.memberTab.txtMemNumber->clear();
        QTest::mouseClick(w.memberTab.cmdMemberList, Qt::LeftButton);
        // The list shows the number with dashes, and the box receives it without them.
        EXPECT_EQ(w.memberTab.txtMemNumber->text(), "1905012345");
        dialogs.expect("frmEmployerPicker", choose("EMP-1"));
        QTest::mouseClick(w.memberTab.cmdEmployerList, Qt::LeftButton);
        EXPECT_EQ(w.memberTab.txtEmplrNumber->text(), "EMP-1");
        EXPECT_EQ(w.memberTab.txtMember[5]->text(), "ACME & SONS");
    });
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(EntryACREditTest, AdmittingCategoryIsStoredAtOnceInCapitals) {
    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "SS-E"}, {"PHICDescription", "SSS Employed"}});
    open("1001", [&](entry::frmEntryACR& w) {
        // Small letters are typed on purpose. Both the box and the log must show the code in
        // capitals.
        w.memberTab.txtMedCode->setText("ss-e");
        QTest::mouseClick(w.memberTab.cmdUpdateDavrelon, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Membership updated.");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_EQ(w.memberTab.txtMedCode->text(), "SS-E");
        EXPECT_EQ(w.memberTab.txtMedDescription->text(), "SSS Employed");
        // Enter with a code not in the table opens the picker; its choice is stored at once.
        OpenedWindows windows;
        windows.answer("frmMedType",
                       QVariantMap{{"PHICCode", "GS-M"}, {"PHICDescription", "GSIS Member"}});
        w.memberTab.txtMedCode->setText("ZZ");
        enter(w.memberTab.txtMedCode);
        // Exactly one opening: the unknown code "ZZ" led to the picker, and the earlier known code
        // did not.
        ASSERT_EQ(windows.opened.size(), 1);
        EXPECT_EQ(w.memberTab.txtMedCode->text(), "GS-M");
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks = "
                          "'Data Entry: Update 1001 DavrelonType to SS-E'")
                  .toInt(),
              1);
    // The value from the picker has replaced SS-E in the patient's record, although neither the
    // save nor the update button was pressed after the choice.
    EXPECT_EQ(db().scalar("SELECT DavrelonType FROM Patient_Data.tbPatient WHERE IDNum = '1001'")
                  .toString(),
              "GS-M");
}

TEST_F(EntryACREditTest, DialogsOpenedByNameGetTheAdmission) {
    OpenedWindows windows;
    windows.answer("frmClaimProcessors");
    windows.answer("frmProcedures");
    windows.answer("frmDoctorServices");
    windows.answer("frmDiagnosis", QVariantMap{{"ICD1", "J18.9"},
                                               {"ICDDesc1", "PNEUMONIA"},
                                               {"ICD2", "I10"},
                                               {"ICDDesc2", "HYPERTENSION"},
                                               {"ICDDesc3", "ANEMIA"},
                                               {"Diag1", "A (J18.9); B (I10)"}});
    // The order window gave D3, a doctor of the computation the claim did not show, the role
    // of surgeon 1.
    windows.answer("frmDoctorType",
                   QVariantList{QVariantMap{{"DoctorID", "D3"}, {"From", ""}, {"To", "S"}}});
    insert("Patient_Data.tbPatientDiagnosis",
           {{"IDNum", "1001"}, {"ICDCode", "K35.8"}, {"SeqNo", 1}});
    // Plays the part of the order window by storing the new role before its reply is returned. The
    // entry window can then read the changed row as it would after the real dialog.
    windows.onOpen = [&](const QString& name) {
        if (name == "frmDoctorType")
            insert("Davrelon.tbMedActualDoctor",
                   {{"IDNum", "1001"}, {"DoctorID", "D3"}, {"DocType", "S"}, {"OrderNum", 2}});
    };
    open("1001", [&](entry::frmEntryACR& w) {
        QTest::mouseClick(w.cmdProcessor, Qt::LeftButton);
        EXPECT_EQ(windows.opened.last().second.value("Caption").toString(),
                  "1001 - DELA CRUZ, ANA O'HARA");
        w.stMed->setCurrentIndex(3);
        QTest::mouseClick(w.doctorsTab.Command1, Qt::LeftButton);
        QTest::mouseClick(w.doctorsTab.cmdServicesEntry, Qt::LeftButton);
        // The services window receives a pointer to the live grid and not a copy of its content,
        // so it can write into the rows directly.
        EXPECT_EQ(windows.opened.last().second.value("GrdDoctors").value<QObject*>(),
                  w.doctorsTab.geDoctors);
        // Medical records diagnoses: the grid holds codes, so only empty texts are filled.
        w.diagnosisTab.geDx->setTextMatrix(3, 1, "");
        w.stMed->setCurrentIndex(1);
        QTest::mouseClick(w.diagnosisTab.cmdMedDiag, Qt::LeftButton);
        EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 2), "K35.8");
        // Row 3 was empty and takes the third description. Row 1 already had a text, so
        // "APPENDICITIS" is not replaced by the "PNEUMONIA" of the reply.
        EXPECT_EQ(cell(w.diagnosisTab.geDx, 3, 1), "ANEMIA");
        EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 1), "APPENDICITIS");
        w.stMed->setCurrentIndex(3);
        QTest::mouseClick(w.doctorsTab.cmdOrder, Qt::LeftButton);
        // The new role "S" places D3 in row 2 with a fee of 0.00. The other rows must not be
        // loaded again, as that would lose what the clerk has typed.
        EXPECT_EQ(cell(w.doctorsTab.geDoctors, 2, 1), "D3");
        EXPECT_EQ(cell(w.doctorsTab.geDoctors, 2, 3), "0.00");
        EXPECT_EQ(cell(w.doctorsTab.geDoctors, 1, 1), "D1") << "the other doctors stay";
        EXPECT_EQ(cell(w.doctorsTab.geDoctors, 1, 6), "DAILY VISIT");
        EXPECT_EQ(cell(w.doctorsTab.geDoctors, 7, 1), "D2");
        // Without an admission number the window is not opened. The list of names below therefore
        // has one entry for frmClaimProcessors and not two.
        w.patientPanel.txtPatInfo[0]->clear();
        QTest::mouseClick(w.cmdProcessor, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Admission No. is missing");
    });
    QStringList names;
    for (const auto& o : windows.opened)
        names << o.first;
    EXPECT_EQ(names, QStringList({"frmClaimProcessors", "frmProcedures", "frmDoctorServices",
                                  "frmDiagnosis", "frmDoctorType"}));
    // Entry 3 is frmDiagnosis, by the order checked just above.
    EXPECT_EQ(windows.opened[3].second.value("IdNum").toString(), "1001");
}

TEST_F(EntryACREditTest, ClaimProcessorsOpensTheRealDialogWithItsCaption) {
    open("1001", [&](entry::frmEntryACR& w) {
        QString caption;
        dialogs.expect("frmClaimProcessors", [&](QDialog& d) {
            caption = d.windowTitle();
            return static_cast<int>(QDialog::Rejected);
        });
        QTest::mouseClick(w.cmdProcessor, Qt::LeftButton);
        EXPECT_EQ(caption, "1001 - DELA CRUZ, ANA O'HARA");
    });
}

TEST_F(EntryACREditTest, MedicalRecordsDiagnosesAtXwfSplitTheFirstText) {
    state::hospital().strSiteCode = "XWF";
    OpenedWindows windows;
    // The first text holds two diagnoses separated by a semicolon, each with its code in brackets.
    // At this site it is split into rows 1 and 2, and the codes go to column 2: "J18.9" and "R50".
    windows.answer("frmDiagnosis",
                   QVariantMap{{"ICD1", "J18.9"}, {"Diag1", "PNEUMONIA (J18.9); FEVER (R50)"}});
    insert("Patient_Data.tbPatientDiagnosis",
           {{"IDNum", "2001B"}, {"ICDCode", "J18.9"}, {"SeqNo", 1}});
    open("2001B", [&](entry::frmEntryACR& w) {
        w.stMed->setCurrentIndex(1);
        QTest::mouseClick(w.diagnosisTab.cmdMedDiag, Qt::LeftButton);
        EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 1), "PNEUMONIA");
        EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 2), "J18.9");
        EXPECT_EQ(cell(w.diagnosisTab.geDx, 2, 1), "FEVER ");
        EXPECT_EQ(cell(w.diagnosisTab.geDx, 2, 2), "R50");
        // Filling two rows leaves the number of rows at 30, so the entries further down still have
        // their place.
        EXPECT_EQ(w.diagnosisTab.geDx->Rows(), 30) << "the grid never loses rows";
    });
}

TEST_F(EntryACREditTest, IcdSearchWritesTheCurrentRowAndStatementOfCharges) {
    insert("Build_File.tbIcdDiagMain",
           {{"Code", "J18.9"}, {"Description", "PNEUMONIA, UNSPECIFIED"}, {"Status", "1"}});
    open("1001", [&](entry::frmEntryACR& w) {
        // The search writes to the grid's current row. Row 3 is free, so the stored diagnoses in
        // rows 1 and 2 are not touched.
        w.diagnosisTab.geDx->setRow(3);
        w.stMed->setCurrentIndex(1);
        dialogs.expect("frmIcdCodeSearch", [](QDialog& d) {
            auto* list = child<QTableWidget>(d, "lstItems");
            // The fixture's table has one match at the top, and OK takes the current line of the
            // list.
            list->setCurrentCell(0, 0);
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
            return d.result();
        });
        QTest::mouseClick(w.diagnosisTab.cmdICDSearch, Qt::LeftButton);
        EXPECT_EQ(cell(w.diagnosisTab.geDx, 3, 2), "J18.9");
        EXPECT_EQ(w.diagnosisTab.geDx->Row(), 5);
        // The statement of charges fills the user's work table, shows the report and empties
        // the table again.
        int rowsWhileShown = -1;
        dialogs.expect("frmView", [&](QDialog& d) {
            // Counted while the report is on show, since the work table is emptied once it closes.
            rowsWhileShown = db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedRepCharges").toInt();
            d.reject();
            return static_cast<int>(QDialog::Rejected);
        });
        QTest::mouseClick(w.commandBar.cmdCharges, Qt::LeftButton);
        EXPECT_GE(rowsWhileShown, 0) << messages.texts().join("\n").toStdString();
        EXPECT_EQ(w.commandBar.lblStatus->text(), "");
        // A busy cursor left behind would make the window look blocked, so none may remain after
        // the report.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
}

TEST_F(EntryACREditTest, TabsKeysAgeAndOutsideTotals) {
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_TRUE(w.blnFirstTabFocus);
        w.stMed->setCurrentIndex(1);
        EXPECT_FALSE(w.blnFirstTabFocus) << "the first tab event places no focus";
        // The pages are enabled in turn: the page of the current tab is open and the first one is
        // closed.
        EXPECT_TRUE(w.frmMain[1]->isEnabled());
        EXPECT_FALSE(w.frmMain[0]->isEnabled());
        // This tab has no page among frmMain, so the whole array is disabled while it is current.
        w.stMed->setCurrentIndex(4);
        for (QWidget* page : w.frmMain)
            EXPECT_FALSE(page->isEnabled());
        w.stMed->setCurrentIndex(0);
        // The age arrows: plain numbers, never below 0.
        const struct {
            const char* age;
            int arrow;
            const char* after;
        } ages[] = {{"3 M", 0, "4"}, {"0", 1, "0"}, {"51", 1, "50"}};
        // Arrow 0 counts up and arrow 1 down. "3 M" is read as 3 and becomes 4, losing its letter,
        // and 0 stays 0 on the way down.
        for (const auto& a : ages) {
            w.patientPanel.txtPatInfo[7]->setText(QLatin1String(a.age));
            QTest::mouseClick(w.patientPanel.UpDownAgeArrow[a.arrow], Qt::LeftButton);
            EXPECT_EQ(w.patientPanel.txtPatInfo[7]->text(), a.after) << a.age;
        }
        // Outside totals take every key typed and must be amounts when the clerk leaves the box:
        // a refusal names the box and keeps the text; an amount is kept plain; an empty box
        // passes (stored as 0).
        const struct {
            const char* text;
            const char* refusal;  // "" kept
            const char* shown;
        } totals[] = {
            {"12a", "Drugs bought outside is not an amount: \"12a\".", "12a"},
            {"-1", "Drugs bought outside cannot be negative.", "-1"},
            {"1,500.50", "", "1500.50"},
            {"", "", ""},
        };
        w.stMed->setCurrentIndex(2);
        testing_support::activate(w);
        ASSERT_TRUE(w.txtTotalDrugs->isEnabled() && w.txtTotalDrugs->isVisible());
        for (const auto& t : totals) {
            messages.clear();
            w.txtTotalDrugs->setFocus();
            w.txtTotalDrugs->selectAll();
            QTest::keyClick(w.txtTotalDrugs, Qt::Key_Backspace);
            QTest::keyClicks(w.txtTotalDrugs, QLatin1String(t.text));
            // Leaving the box is imitated by sending the event itself, so the check of the amount
            // runs without moving the real focus.
            QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(w.txtTotalDrugs, &leave);
            // At most one message for each departure. A refused text stays in the box to be
            // corrected, while "1,500.50" is rewritten as "1500.50".
            EXPECT_EQ(messages.count(), *t.refusal != 0 ? 1 : 0) << t.text;
            if (*t.refusal != 0 && messages.count() > 0) {
                EXPECT_EQ(messages.last().text, QLatin1String(t.refusal));
            }
            EXPECT_EQ(w.txtTotalDrugs->text(), QLatin1String(t.shown)) << t.text;
        }
        // "E-Claims" does nothing; the closing question comes with Esc.
        w.cmdChkMDR_Click();
        // The answer is queued before Esc is pressed. With "No" the window stays open.
        messages.answer(ui::vbNo);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(messages.last().text, "Are you sure to close this form?");
        EXPECT_TRUE(w.isVisible());
    });
}

TEST_F(EntryACREditTest, SitesAndThePhaseOfOnLineClaims) {
    // Claim 1001 has stored diagnoses and 1002 has none. The same history text can so be seen
    // under stored entries in one and on its own in the other.
    insert("Patient_Data.tbPatientHistory",
           {{"IDNum", "1001"}, {"FinalDiagnosis", "HISTORY ONE; HISTORY TWO; HISTORY THREE"}});
    insert("Patient_Data.tbPatientHistory",
           {{"IDNum", "1002"}, {"FinalDiagnosis", "PNEUMONIA (J18.9); FEVER (R50)"}});
    insert("Patient_Data.tbPatientDiagnosis",
           {{"IDNum", "1002"}, {"ICDCode", "Z99"}, {"SeqNo", 1}});
    // Each case brings its own checks as a function, since the sites differ in what they show and
    // not just in one value.
    struct Case {
        const char* site;
        const char* id;
        std::function<void(entry::frmEntryACR&)> check;
    };
    const Case cases[] = {
        // FEXOR: the history fills first, the stored diagnoses are written over it.
        {"FEXOR", "1001",
         [](entry::frmEntryACR& w) {
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 1), "APPENDICITIS");
             // The stored claim fills rows 1 and 2, so the third part of the history is still
             // visible in row 3.
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 3, 1), "HISTORY THREE");
         }},
        {"KORVAN", "1001",
         [](entry::frmEntryACR& w) { EXPECT_FALSE(w.memberTab.fraTrans->isHidden()); }},
        {"ZOPH", "1001",
         [](entry::frmEntryACR& w) {
             EXPECT_FALSE(w.doctorsTab.ZOPH[0]->isHidden());
             EXPECT_FALSE(w.doctorsTab.ZOPH[1]->isHidden());
             EXPECT_TRUE(w.memberTab.fraTrans->isHidden());
         }},
        // XWF: the codes come with the history text.
        {"XWF", "1002",
         [](entry::frmEntryACR& w) {
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 1), "PNEUMONIA");
             // The code in brackets is taken out of the text "PNEUMONIA (J18.9)". The coded
             // diagnosis Z99 does not replace it, as it does at WUFT.
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 2), "J18.9");
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 2, 2), "R50");
         }},
        // TGY: no history text, the coded diagnoses only.
        {"TGY", "1002",
         [](entry::frmEntryACR& w) {
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 1), "");
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 2), "Z99");
         }},
        // Elsewhere: the plain split, then the coded diagnoses.
        {"WUFT", "1002",
         [](entry::frmEntryACR& w) {
             // The split is at the semicolon alone. The bracket stays in the text and the code
             // column is filled from the coded diagnosis.
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 1), "PNEUMONIA (J18.9)");
             EXPECT_EQ(cell(w.diagnosisTab.geDx, 1, 2), "Z99");
             EXPECT_TRUE(w.doctorsTab.ZOPH[0]->isHidden());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        // The site has to be set before the reset and the opening, because the window arranges
        // itself by site while it loads.
        state::hospital().strSiteCode = QLatin1String(c.site);
        resetComponents();
        open(QLatin1String(c.id), c.check);
    }
    // The site code is cleared first, so that what follows shows the effect of the phase flag and
    // not of the last site.
    state::hospital().strSiteCode.clear();
    state::hospital().blnActivatePhase1_2 = true;
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_TRUE(w.commandBar.cmdPrintClaim->isHidden());
        EXPECT_FALSE(w.commandBar.cmdChkMDR->isHidden());
        EXPECT_FALSE(w.memberTab.lblTrackingNumber->isHidden());
        // The tracking number is printed without a choice in this phase: the box is ticked and
        // cannot be changed.
        EXPECT_TRUE(w.commandBar.chkprintTrackingNumberForm2->isChecked());
        EXPECT_FALSE(w.commandBar.chkprintTrackingNumberForm2->isEnabled());
    });
}

TEST_F(EntryACREditTest, EdgeDates) {
    // Stored discharge before the admission: the registered discharge is shown.
    db().execute("UPDATE Davrelon.tbMedPatient SET DcrDate = ? WHERE IDNum = '1001'",
                 {QDateTime(QDate(2023, 12, 30), QTime(8, 0))});
    // The stored discharge of 30 December lies before the admission of 2 January and would give a
    // negative stay. The registered 5 January is used, which gives 3 days.
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2024, 1, 5));
        EXPECT_EQ(w.patientPanel.txtDays->text(), "3");
    });
    // Still confined (no registered discharge): today stands for the discharge of a new claim.
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '1002'");
    open("1002", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate::currentDate());
        // The expected number is computed from today's date, since a fixed one would be right on a
        // single day only.
        EXPECT_EQ(w.patientPanel.txtDays->text(),
                  QString::number(QDate(2024, 1, 2).daysTo(QDate::currentDate())));
    });
    // A stored claim of a patient still confined keeps its stored discharge.
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '1001'");
    db().execute("UPDATE Davrelon.tbMedPatient SET DcrDate = ? WHERE IDNum = '1001'",
                 {QDateTime(QDate(2024, 1, 6), QTime(9, 0))});
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_TRUE(w.blnLoaded);
        // The stored 6 January wins over today, which would be used for a claim that has not been
        // stored.
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2024, 1, 6));
    });
    // The empty date "01/01/1900" of a package stays the empty date.
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(w.dpMCPPackage[0]->date(), QDate(1900, 1, 1));
        EXPECT_EQ(w.dpMCPPackage[0]->text(), "01/01/1900");
    });
}

// The codes, footer, checker, own PIN, cash-medicines tick and days the opening shows come
// through the claim core, for a stored claim and for one not stored yet alike.
TEST_F(EntryACREditTest, OpeningShowsWhatTheClaimCoreLoads) {
    // With this flag the kept number of days is shown in place of the one counted from the dates.
    // Both flags are set before the opening that reads them.
    state::globals().blnAllowEditPatientDays = true;
    state::globals().blnAllowCashMeds = true;
    // An empty second code and a kept 0 are included on purpose, as both have to be handled as
    // values and not as errors.
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET PatientDays = 0, isCashMeds = 1, "
        "FirstICDRVS = 'A90', SecondICDRVS = '' WHERE IDNum = '1001'");
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(w.patientPanel.txtDays->text(), "1")
            << "a kept 0 shows 1 where the days are typed";
        EXPECT_TRUE(w.patientPanel.chkCashMeds->isChecked());
        EXPECT_EQ(w.txtICDFirst->text(), "A90");
        EXPECT_EQ(w.chargesTab.txtFooter->text(), "Footer Ñ");
    });
    // The tick is still stored as 1. Switching the flag off has to hide it from the window without
    // a change to the row.
    state::globals().blnAllowCashMeds = false;
    db().execute("UPDATE Davrelon.tbMedPatient SET PatientDays = 4 WHERE IDNum = '1001'");
    open("1001", [&](entry::frmEntryACR& w) {
        // The kept 4 is shown, although the dates alone would give 3.
        EXPECT_EQ(w.patientPanel.txtDays->text(), "4");
        EXPECT_FALSE(w.patientPanel.chkCashMeds->isChecked());
    });
    // A claim not stored: the computation's codes, the patient's own PIN, the checker.
    insert("Davrelon.tbMedActual",
           {{"IDNum", "1002"}, {"RVS", "47562"}, {"FirstICDRVS", "J18.9"}, {"SecondICDRVS", ""}});
    db().execute(
        "UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = '0304' "
        "WHERE HospNum = 'H2'");
    insert("Davrelon.tbMedClaimProcessor", {{"idnum", "1002"}, {"CF2ProcessedBy", "E100"}});
    open("1002", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(w.txtICDFirst->text(), "J18.9");
        // The procedure code comes from the computation's row, as there is no stored claim that
        // could supply one.
        EXPECT_EQ(w.diagnosisTab.txtRVS->text(), "47562");
        EXPECT_EQ(w.patientPanel.txtPatInfo[10]->text(), "0304");
        // With a checker already on record, the tick box gives way to a label that names the
        // checker.
        EXPECT_TRUE(w.chkChecker->isHidden());
        EXPECT_TRUE(w.lblChecker->text().startsWith("Checked By: "));
    });
}

}  // namespace
