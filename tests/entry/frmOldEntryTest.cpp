// The claim entry window of the oldest format, offscreen on a small claims database: a stored
// in-patient claim "801" of 2008, an admission "802" without a claim, an out-patient visit
// "901B" without a claim.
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
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <optional>

#include "EntryWindowFixture.h"
#include "MemberKeysCheck.h"
#include "SaveChecks.h"
#include "claims/ClaimForm2.h"
#include "claims/ClaimSave.h"
#include "data/Db.h"
#include "entry/frmOldEntry.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"

using testing_support::at;
using testing_support::child;

namespace {

// Opens frmOldEntry on claims prepared in SetUp. A test's handler gets the live window and reaches
// its panels directly; checks of what was stored follow after open returns.
class OldestEntryTest : public testing_support::EntryWindowTest<entry::frmOldEntry> {
  protected:
    OldestEntryTest() : EntryWindowTest(QStringLiteral("frmOldEntry")) {}
    void SetUp() override {
        EntryWindowTest::SetUp();
        // The site code is shared state that changes what the window shows. Each test starts
        // without one, and those about a site set it before opening.
        state::hospital().strSiteCode.clear();
        insertMemberTypes(3);
        insertDoctors(4);
        insertMemberAndZipCode();
        insertStoredClaim({"801", at(2008, 3, 2, 8, 30), at(2008, 3, 5, 14), "SS-M", "1", "I", 38,
                           "ILLNESS", "PNEUMONIA", "J18.9"});
        db().execute("UPDATE Davrelon.tbMedPatient SET AgeText = '38' WHERE IDNum = '801'");
        // Role S goes to row 2 of the doctors grid. Its fee and date let the layout test check
        // that both are shown as stored.
        insert("Davrelon.tbMedDoctors", {{"IDNum", "801"},
                                         {"DocType", "S"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "REYES, ANA"},
                                         {"ActualPF", 75.5},
                                         {"ServicePerformed", "LOBECTOMY"},
                                         {"DatePerformed", QDate(2008, 3, 3)}});
        // The fee of 0 is there for the opposite case: the grid must leave the fee cell blank.
        insert("Davrelon.tbMedDoctors", {{"IDNum", "801"},
                                         {"DocType", "A"},
                                         {"DocCode", "D2"},
                                         {"DoctorName", "CRUZ, BEN"},
                                         {"ActualPF", 0}});
        insert("Davrelon.tbMedActual", {{"IDNum", "801"}, {"CaseType", "I"}});
        insertAdmissionAndVisit("802", at(2008, 4, 2, 9), at(2008, 4, 6, 10), "901B",
                                at(2008, 5, 1, 10));
        insert("Davrelon.tbMedActual", {{"IDNum", "802"}, {"CaseType", "C"}, {"isPTB", "N"}});
        // The types follow the order of the grid's rows: P, S, A and P2 belong in rows 1 to 4, so
        // D1 to D4 must appear there in turn.
        const struct {
            const char* doctor;
            const char* type;
        } listed[] = {{"D1", "P"}, {"D2", "S"}, {"D3", "A"}, {"D4", "P2"}};
        for (int i = 0; i < 4; ++i)
            insertActualDoctor("802", listed[i].doctor, listed[i].type, i + 1);
        // The visit lists its S2 doctor first and its S doctor second. The window is expected to
        // place D2 in row 1 as a physician and D3 in row 2.
        insertActualDoctor("901B", "D2", "S2", 1);
        insertActualDoctor("901B", "D3", "S", 2);
    }
    void TearDown() override {
        // The save test turns this shared setting on, and it must not reach the next test.
        state::hospital().blnAllowUserVerification = false;
        EntryWindowTest::TearDown();
    }
};

TEST_F(OldestEntryTest, LayoutAndStoredClaim) {
    open("801", [&](entry::frmOldEntry& w) {
        expectTitleEraAndTabs(w, claims::Era::Oldest,
                              {"&1. Member", "&2. Diagnosis", "&3. Charges", "&4. Doctors"});
        EXPECT_EQ(w.patientPanel.optRel[0]->text(), "None");
        EXPECT_TRUE(w.fraPrint->isHidden());
        EXPECT_TRUE(w.OptPrint[1]->isChecked()) << "\"Printed\" at opening";
        EXPECT_FALSE(w.commandBar.chkMaternity->isChecked());
        EXPECT_EQ(child<QLabel>(w, "lblMember(0)")->text(), "SSS #");
        // Patient block and member.
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "801");
        EXPECT_EQ(text(w, "txtPatInfo(9)"), "O'HARA");
        EXPECT_EQ(text(w, "txtPatInfo(7)"), "38");
        // On a stored in-patient claim both dates and both times are locked; the visit and the
        // site tests below show the exceptions.
        EXPECT_EQ(w.patientPanel.dtpAdm->date(), QDate(2008, 3, 2));
        EXPECT_FALSE(w.patientPanel.dtpAdm->isEnabled());
        EXPECT_FALSE(w.patientPanel.dtpDcr->isEnabled());
        EXPECT_FALSE(w.patientPanel.dpAdmTime->isEnabled());
        EXPECT_FALSE(w.patientPanel.dpDcrTime->isEnabled());
        EXPECT_TRUE(checked(w, "optCase(1)"));
        EXPECT_TRUE(checked(w, "optRel(1)"));
        EXPECT_EQ(text(w, "txtMemNumber"), "1905012345");
        // Diagnoses: 19 rows, the first five numbered.
        EXPECT_EQ(w.diagnosisTab.geDx->Rows(), 20);
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(5, 0), "5");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(6, 0), "");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 1), "PNEUMONIA");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(2, 2), "I10");
        // Charges and doctors.
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(6, 0), "TOTAL");
        // One heading row and 15 doctor rows. The labels repeat physician, surgeon,
        // anesthesiologist in threes, so physician n stands in row 3 * (n - 1) + 1: physician 2 in
        // row 4, physician 4 in row 10. Twelve rows are labelled, and row 13 is the first without
        // a label.
        EXPECT_EQ(w.doctorsTab.geDoctors->Rows(), 16);
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(3, 0), "Anesthesiologist 1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(4, 0), "Physician 2");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(13, 0), "");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 1), "D1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 3), "75.5") << "a stored fee as stored";
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 7), "03/03/2008");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(3, 1), "D2");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(3, 3), "") << "a fee of 0 shows nothing";
        EXPECT_TRUE(w.memberTab.fraTrans->isHidden());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

TEST_F(OldestEntryTest, NewClaimsFromTheAdmissionAndTheVisit) {
    open("802", [&](entry::frmOldEntry& w) {
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "SANTOS");
        EXPECT_TRUE(checked(w, "optCondition(1)"));
        EXPECT_TRUE(checked(w, "optCase(2)"));
        EXPECT_TRUE(checked(w, "optPTBYes")) << "the computation's flag N shows Yes";
        // The empty first entry stands for the heading row, so the index equals the grid row.
        const QStringList codes{"", "D1", "D2", "D3", "D4"};
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(r, 1), codes[r]) << r;
        // The services of a new claim are filled in from the stay. Physician 1 gets the words and
        // the period, physician 2 the period alone, and the surgeon in row 2 nothing.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 6), "DAILY VISIT 04/02/2008-04/06/2008");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(4, 6), "04/02/2008-04/06/2008");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 6), "");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 3), "0.00");
    });
    open("901B", [&](entry::frmOldEntry& w) {
        // For a visit the first charges row is locked and the condition frame is off. The
        // admission date can be changed, while the discharge date stays locked on the day of the
        // visit.
        EXPECT_TRUE(w.chargesTab.geCharges->RowLocked(1));
        EXPECT_FALSE(w.patientPanel.fraCondition->isEnabled());
        EXPECT_TRUE(w.patientPanel.dtpAdm->isEnabled());
        EXPECT_FALSE(w.patientPanel.dtpDcr->isEnabled());
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2008, 5, 1));
        EXPECT_TRUE(checked(w, "optPTBNo")) << "no computation: No";
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 1), "D2")
            << "an S2 of a visit is a physician";
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 1), "D3");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 6), "") << "no services for a visit";
    });
}

// The save asks no supervisor and checks no days; it stores the claim in one go and closes.
TEST_F(OldestEntryTest, SaveStoresTheClaimAndAFreshWindowShowsIt) {
    // With verification switched on, a save that did ask for a supervisor would show up here as a
    // message or as a window left open.
    state::hospital().blnAllowUserVerification = true;
    open("801", [&](entry::frmOldEntry& w) {
        // The apostrophe, the ampersand, the angle brackets and the non-ASCII letter must all come
        // back unchanged, so any quoting on the way to the table has to be undone or kept out of
        // the stored value.
        w.patientPanel.txtPatInfo[2]->setText("D'ANGELO & <SONS> Ñ");
        // The age is free text, not a number, and must be stored as typed. The days are emptied
        // next to show that the save does not insist on them.
        w.patientPanel.txtPatInfo[7]->setText("3 M");
        w.patientPanel.txtDays->clear();
        w.diagnosisTab.geDx->setTextMatrix(3, 1, "PATIENT'S EYE");
        // The thousands comma is accepted on input but not kept: the second opening shows 1234.56.
        w.chargesTab.geCharges->setTextMatrix(2, 1, "1,234.56");
        w.doctorsTab.geDoctors->setTextMatrix(4, 1, "D3");  // physician 2
        w.doctorsTab.geDoctors->setTextMatrix(4, 3, "750.25");
        w.doctorsTab.geDoctors->setTextMatrix(7, 1, "D4");  // physician 3, through the server
        w.chargesTab.txtFooter->setText("  Paid ' ok  ");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        // The window has closed itself by now, but the object lives until the handler returns, so
        // its flag can still be read.
        EXPECT_TRUE(w.blnSaved);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    // Rows 4 and 7 are physicians 2 and 3, so their doctors must be stored under the types P2 and
    // P3.
    EXPECT_EQ(scalar("SELECT AgeText FROM Davrelon.tbMedPatient WHERE IDNum = '801'"), "3 M");
    EXPECT_EQ(scalar("SELECT DocCode FROM Davrelon.tbMedDoctors WHERE IDNum = '801' AND "
                     "DocType = 'P2'"),
              "D3");
    EXPECT_EQ(scalar("SELECT DocCode FROM Davrelon.tbMedDoctors WHERE IDNum = '801' AND "
                     "DocType = 'P3'"),
              "D4");
    // This save writes no log entry.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs"), "0");
    // Components are reset between the two openings so that the second window has to show what the
    // tables hold, not what the first one left behind.
    resetComponents();
    open("801", [&](entry::frmOldEntry& w) {
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "D'ANGELO & <SONS> Ñ");
        EXPECT_EQ(text(w, "txtPatInfo(7)"), "3 M");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(3, 1), "PATIENT'S EYE");
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(2, 1), "1234.56");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(4, 1), "D3");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(4, 3), "750.25");
        // The date of physician 2 was never entered. Day 0 of an OLE date is 30 December 1899, and
        // that is what an empty date looks like after the round trip.
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(4, 7), "12/30/1899")
            << "no date: the zero date";
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(7, 1), "D4");
        EXPECT_EQ(text(w, "txtFooter"), "Paid ' ok");
    });
}

TEST_F(OldestEntryTest, AFailureAtEachStatementLeavesTheTablesAsBefore) {
    open("801", [&](entry::frmOldEntry& w) {
        // The edits make the claim differ from the stored one in the patient row and in two doctor
        // rows, physicians 2 and 4. Without a difference, a save undone only in part could not be
        // told from one undone completely.
        w.patientPanel.txtPatInfo[2]->setText("CHANGED");
        w.doctorsTab.geDoctors->setTextMatrix(4, 1, "D3");
        w.doctorsTab.geDoctors->setTextMatrix(10, 1, "D4");
        // The tables lie in two schemas. A failure on the patient record in Patient_Data must also
        // take back what was written to the claim tables.
        expectSaveFailuresLeave(
            w, {"Davrelon.tbMedPatient", "Davrelon.tbMedDiagnosis", "Davrelon.tbMedDoctors",
                "Davrelon.tbMedActual", "Davrelon.tbMedClaim", "Patient_Data.tbPatient"});
    });
}

// "&Print Form 2" opens the print frame; "&Print" saves and hands the form over on the paper
// chosen (format 3, 4, 5 or 6); the window stays open and then closes without a question.
TEST_F(OldestEntryTest, PrintFrameChoosesTheFormat) {
    // Both are declared outside the handler because they are checked after the window has closed.
    QList<claims::Form2Options> calls;
    QString storedAtHandOver;
    open("801", [&](entry::frmOldEntry& w) {
        // The recorder takes the place of the real printing. It notes the options of each call and
        // the stored name at that moment, which later proves that the save came before the
        // hand-over.
        w.setForm2Print(noteHandOver(calls, storedAtHandOver, "801"));
        w.patientPanel.txtPatInfo[2]->setText("PRINTED");
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        EXPECT_FALSE(w.fraPrint->isHidden());
        // Command3 cancels the print frame. The changed name must then still be missing from the
        // table.
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        EXPECT_TRUE(w.fraPrint->isHidden());
        EXPECT_TRUE(calls.isEmpty()) << "cancel prints and writes nothing";
        EXPECT_EQ(scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '801'"),
                  "DELA CRUZ");
        // The paper option picks between two formats, and maternity adds two. Option 1 gives 3 and
        // option 0 gives 4; with maternity checked they give 5 and 6.
        const struct {
            int option;
            bool maternity;
        } choices[] = {{1, false}, {0, false}, {1, true}, {0, true}};
        for (const auto& c : choices) {
            // Printing hides the frame, so it has to be opened again for each choice.
            QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
            w.OptPrint[c.option]->setChecked(true);
            w.commandBar.chkMaternity->setChecked(c.maternity);
            QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
            EXPECT_TRUE(w.fraPrint->isHidden());
        }
        EXPECT_TRUE(w.isVisible());
        // The last print has saved everything, so Esc closes without a question. A question would
        // be counted by the message check at the end.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "closing after a print asks nothing";
    });
    // This must stop the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(calls.size(), 4) << messages.texts().join("\n").toStdString();
    const int formats[] = {3, 4, 5, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(calls[i].format, formats[i]) << i;
    EXPECT_EQ(calls[0].idNum, "801");
    // Option 1 was handed over first and gives false here; option 0, handed over second, gives
    // true.
    EXPECT_FALSE(calls[0].printedForm);
    EXPECT_TRUE(calls[1].printedForm);
    // The field is optional, so the comparison also requires that the maternity choice was set at
    // all.
    EXPECT_EQ(calls[3].maternityPackage, std::optional<bool>(true));
    // The changed name was already in the table when the form was handed over.
    EXPECT_EQ(storedAtHandOver, "PRINTED");
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

TEST_F(OldestEntryTest, ClosingAsksToExit) {
    open("801", [&](entry::frmOldEntry& w) {
        // The answer must be queued before the key press, because the question is asked and
        // answered while the key is being handled.
        messages.answer(ui::vbNo);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(messages.last().text, "Are you sure to exit?");
        EXPECT_TRUE(w.isVisible());
        messages.answer(ui::vbYes);
        // The Cancel button takes the same way out as Esc, this time with Yes.
        QTest::mouseClick(w.commandBar.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
}

// At KORVAN and QTB the transmittal frame shows with the stored category; the member type
// renames its third option or hides it.
TEST_F(OldestEntryTest, TransmittalCategoryAtItsSites) {
    // The stored category P is expected to check the second option, index 1.
    db().execute("UPDATE Davrelon.tbMedPatient SET TransMemberType = 'P' WHERE IDNum = '801'");
    // The first two sites show the frame. WUFT is the counter-example: no frame, but a discharge
    // time that can be edited.
    for (const char* site : {"KORVAN", "QTB", "WUFT"}) {
        SCOPED_TRACE(site);
        state::hospital().strSiteCode = QLatin1String(site);
        resetComponents();
        open("801", [&](entry::frmOldEntry& w) {
            const bool shown = QLatin1String(site) != QLatin1String("WUFT");
            EXPECT_EQ(w.memberTab.fraTrans->isHidden(), !shown);
            EXPECT_EQ(w.patientPanel.dpDcrTime->isEnabled(), !shown) << "WUFT may change the time";
            // Ends only the handler for this site; the remaining checks need the frame.
            if (!shown)
                return;
            EXPECT_TRUE(w.memberTab.optOptions[1]->isChecked());
            // The index is set from code and the click handler is then called directly, so the
            // frame follows the new member type. Type 1 renames the third option and puts GSIS
            // into the title and the number's label; type 2 hides the frame.
            w.patientPanel.cmbType->setCurrentIndex(1);
            w.cmbType_Click();
            EXPECT_EQ(w.memberTab.optOptions[2]->text(), "Indigent");
            EXPECT_EQ(w.memberTab.fraTrans->title(), "GSIS - Transmittal Category");
            EXPECT_EQ(child<QLabel>(w, "lblMember(0)")->text(), "GSIS #");
            w.patientPanel.cmbType->setCurrentIndex(2);
            w.cmbType_Click();
            EXPECT_TRUE(w.memberTab.fraTrans->isHidden());
        });
    }
}

// A fifth doctor of a role shows on the unlabelled rows and is named as not kept.
TEST_F(OldestEntryTest, FifthDoctorIsShownAndNamed) {
    // Physicians 2 to 5 go to rows 4, 7, 10 and 13. Only the first four physicians have a labelled
    // row, so P5 lands on row 13. Each name carries its type, which lets the status text be
    // checked for the one doctor it must name.
    for (const char* type : {"P2", "P3", "P4", "P5"})
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "801"},
                {"DocType", type},
                {"DocCode", "D3"},
                {"DoctorName", QStringLiteral("LIM ") + QLatin1String(type)}});
    open("801", [&](entry::frmOldEntry& w) {
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(10, 1), "D3");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(13, 1), "D3");
        EXPECT_TRUE(w.commandBar.lblStatus->text().contains("LIM P5"))
            << w.commandBar.lblStatus->text().toStdString();
    });
}

// A new claim's diagnoses from the medical records, by site: the written final diagnosis split
// into rows (with its bracketed codes at XWF, none at TGY), the coded diagnoses' codes where the
// text brought none.
TEST_F(OldestEntryTest, MedicalRecordsDiagnosesBySite) {
    // The semicolons separate three diagnoses. Two carry a code in brackets and the third none, so
    // both ways of filling the code column can be seen.
    insert("Patient_Data.tbPatientHistory",
           {{"IDNum", "802"}, {"FinalDiagnosis", "PNEUMONIA (J18.9); FEVER (R50); ASTHMA"}});
    // The coded diagnosis differs from the codes in the text, so the expected value tells which
    // source was used.
    insert("Patient_Data.tbPatientDiagnosis", {{"IDNum", "802"}, {"ICDCode", "Z99"}, {"SeqNo", 1}});
    // Each entry checks one grid row at one site. With no site the brackets stay in the text and
    // row 1 takes Z99. At XWF the text brings J18.9 itself, which wins over Z99. At TGY no text is
    // taken over, yet the code still arrives.
    const struct {
        const char* site;
        int row;
        const char* diagnosis;
        const char* code;
    } cases[] = {
        {"", 1, "PNEUMONIA (J18.9)", "Z99"},
        {"", 3, "ASTHMA", ""},
        {"XWF", 1, "PNEUMONIA", "J18.9"},
        {"XWF", 2, "FEVER", "R50"},
        {"XWF", 3, "ASTHMA", ""},
        {"TGY", 1, "", "Z99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " row " + std::to_string(c.row));
        state::hospital().strSiteCode = QLatin1String(c.site);
        resetComponents();
        open("802", [&](entry::frmOldEntry& w) {
            EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(c.row, 1), QLatin1String(c.diagnosis));
            EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(c.row, 2), QLatin1String(c.code));
            // Filling in three diagnoses must not shrink or extend the grid of one heading and 19
            // rows.
            EXPECT_EQ(w.diagnosisTab.geDx->Rows(), 20) << "the grid keeps its rows";
        });
    }
}

// The member tab as a clerk keys it on the visit; every change of a zip code shows its place.
TEST_F(OldestEntryTest, MemberTabKeysAndLookUps) {
    // The shared check runs the keys of the member tab on the visit, and the function passed in
    // adds what is particular to this window.
    checkMemberTabKeys("901B", [](entry::frmOldEntry& w) {
        // Every change of a zip code shows its place; an emptied code empties it.
        w.memberTab.txtMember[3]->clear();
        EXPECT_EQ(w.memberTab.txtMember[4]->text(), "");
        // The code is typed key by key, so the place is looked up again on each change and must be
        // right after the last digit.
        QTest::keyClicks(w.memberTab.txtMember[3], "6000");
        EXPECT_TRUE(w.memberTab.txtMember[4]->text().startsWith("Cebu"));
        // The patient's own zip code follows the same rule as the member's.
        w.patientPanel.txtPatInfo[5]->clear();
        EXPECT_EQ(w.patientPanel.txtPatInfo[6]->text(), "");
    });
}

// The patient's zip-code list of the stored claim.
TEST_F(OldestEntryTest, PatientZipPickMovesOn) {
    // The shared check of the patient's zip-code list needs a claim that is already stored, hence
    // 801.
    checkPatientZipPickOn("801");
}

// The tab strip: only the shown tab's frame takes input; the first tab event after the opening
// moves no caret, every later one puts it into the tab's first field.
TEST_F(OldestEntryTest, TabStripRoutesTheFocusAfterItsFirstEvent) {
    open("801", [&](entry::frmOldEntry& w) {
        testing_support::activate(w);
        // The flag is still set after opening, which means that no tab event has been handled yet.
        // The first one clears it without moving the caret.
        EXPECT_TRUE(w.blnFirstTabFocus);
        EXPECT_TRUE(w.frmMain[0]->isEnabled());
        for (int i = 1; i < 4; ++i)
            EXPECT_FALSE(w.frmMain[i]->isEnabled()) << i;
        // Puts the caret in a known field outside the tabs, so a move into the charges grid would
        // be noticed.
        w.patientPanel.txtPatInfo[2]->setFocus();
        w.stMed->setCurrentIndex(2);
        EXPECT_FALSE(w.blnFirstTabFocus);
        EXPECT_TRUE(w.frmMain[2]->isEnabled());
        EXPECT_FALSE(w.frmMain[0]->isEnabled());
        EXPECT_FALSE(testing_support::memberKeysFocusOn(w.chargesTab.geCharges));
        // Tab 2 is shown at this point, and selecting the current tab again raises no change. The
        // list therefore starts with 3 and comes back to 2 only at the end; keep neighbouring
        // entries different when adding one.
        const struct {
            int tab;
            QWidget* first;
        } routes[] = {{3, w.doctorsTab.geDoctors},
                      {1, w.diagnosisTab.txtAdmDx},
                      {0, w.memberTab.txtMemNumber},
                      {2, w.chargesTab.geCharges}};
        for (const auto& r : routes) {
            w.stMed->setCurrentIndex(r.tab);
            EXPECT_TRUE(testing_support::memberKeysFocusOn(r.first))
                << r.tab << " " << testing_support::memberKeysFocusName().toStdString();
        }
        // The tab strip taking the focus hands it to the shown tab's first field.
        w.patientPanel.txtPatInfo[2]->setFocus();
        w.stMed->tabBar()->setFocus();
        EXPECT_TRUE(testing_support::memberKeysFocusOn(w.chargesTab.geCharges))
            << testing_support::memberKeysFocusName().toStdString();
    });
}

// Enter in the admitting type's code: a known code is stored at once, another opens the list.
TEST_F(OldestEntryTest, AdmittingTypeCodeEnter) {
    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "SS-E"}, {"PHICDescription", "SSS Employed"}});
    int listed = 0;
    // Replaces the type list with a function that counts its openings and returns an empty value,
    // as if nothing had been picked.
    const ui::Windows::StandIn list = ui::Windows::standIn(
        QStringLiteral("frmMedType"), ui::WindowEntry{[&](const ui::WindowArgs&) {
                                                          ++listed;
                                                          return QVariant();
                                                      },
                                                      nullptr});
    open("801", [&](entry::frmOldEntry& w) {
        testing_support::activate(w);
        // Setting the text alone stores nothing here; it is Enter in the field that starts the
        // look-up.
        w.memberTab.txtMedCode->setText("SS-E");
        testing_support::memberKeysEnterIn(w.memberTab.txtMedCode);
        EXPECT_EQ(messages.last().text, "Membership updated.");
        EXPECT_EQ(w.memberTab.txtMedDescription->text(), "SSS Employed");
        EXPECT_EQ(listed, 0);
        w.memberTab.txtMedCode->setText("ZZ");
        testing_support::memberKeysEnterIn(w.memberTab.txtMedCode);
        EXPECT_EQ(listed, 1) << "an unknown code opens the list";
    });
    // The unknown code ZZ must not have replaced the type stored before it, since the list
    // returned no choice.
    EXPECT_EQ(scalar("SELECT DavrelonType FROM Patient_Data.tbPatient WHERE IDNum = '801'"),
              "SS-E");
}

TEST_F(OldestEntryTest, PicturesOfTheTabs) {
    picturesOfTheTabs("801", QSize(1366, 740));
}

}  // namespace
