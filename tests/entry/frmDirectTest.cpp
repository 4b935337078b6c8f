// The direct filer's claim entry window, offscreen on a small claims database: a stored direct
// claim "7001D", an admission "3002" and a visit "4001B" without a claim, and new claims.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <algorithm>

#include "EntryWindowFixture.h"
#include "KeyboardTyping.h"
#include "MemberKeysCheck.h"
#include "ScreenFitCheck.h"
#include "SecondWorkstation.h"
#include "claims/ClaimForm2.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/StatementHook.h"
#include "entry/frmDirect.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;

namespace {

// Each test calls open() with a claim number and a function that works on the loaded window, then
// reads the database, and often a second window, to see what was really stored. Messages and
// dialogs are answered from queues, so an answer has to be queued before the key or click that
// raises the question. The site code, the settings and the statement hook are global: a test may
// change them freely, because SetUp and TearDown put them back around it.
class DirectEntryTest : public testing_support::EntryWindowTest<entry::frmDirect> {
  protected:
    DirectEntryTest() : EntryWindowTest(QStringLiteral("frmDirect")) {}
    void SetUp() override {
        EntryWindowTest::SetUp();
        // A skip raised in the base set-up ends that function but not this one, so without this
        // return the inserts below would run for a test already marked as skipped.
        if (IsSkipped())
            return;
        // With no site code the transmittal category frame stays hidden. Tests about that frame
        // set their own code before they open the window.
        state::hospital().strSiteCode.clear();
        state::settings().blnAllowEditPatientDays = true;
        insertMemberTypes(3);
        insertDoctors(4);
        insertMemberAndZipCode();
        // The stored direct claim: three surgeons, one physician, a fee of 250 and of 0.
        insertStoredDirectClaim();
        // The diagnosis grid has six rows counting row 0, and diagnosis i lands in row i, so "DX
        // 5" with code "A15" fills the last one. The sixth stored diagnosis is one more than the
        // grid can show, and loading has to cope with it.
        for (int i = 1; i <= 6; ++i)
            insert("Davrelon.tbMedDiagnosis", {{"IDNum", "7001D"},
                                               {"DiagID", QString::number(i)},
                                               {"Diagnosis", QStringLiteral("DX %1").arg(i)},
                                               {"ICDCode", QStringLiteral("A1%1").arg(i)}});
        // One doctor for each of four type codes. StoredClaimFillsTheWindow finds P, S, S2 and A
        // in grid rows 1, 2, 5 and 3, so the place in the grid follows the type and not the order
        // of insertion. The fee of 0 is there to show that it appears as an empty cell.
        const struct {
            const char* type;
            const char* code;
            const char* name;
            int actual;
        } doctors[] = {{"P", "D1", "REYES, ANA", 250},
                       {"S", "D2", "CRUZ, BEN", 0},
                       {"S2", "D3", "LIM, CHO", 500},
                       {"A", "D4", "TAN, DEE", 300}};
        for (const auto& d : doctors)
            insert("Davrelon.tbMedDoctors", {{"IDNum", "7001D"},
                                             {"DocType", d.type},
                                             {"DocCode", d.code},
                                             {"DoctorName", d.name},
                                             {"ActualPF", d.actual},
                                             {"ServicePerformed", "SERVICE"}});
        // Neither number has a row in tbMedPatient, and tests that count that table rely on it:
        // the stored claim 7001D is the single row they start from.
        insertAdmissionAndVisit("3002", at(2011, 4, 2, 9), at(2011, 4, 6, 10), "4001B",
                                at(2011, 5, 1, 10));
    }
    void TearDown() override {
        state::hospital().strSiteCode.clear();
        state::settings().blnAllowEditPatientDays = false;
        // A test that ends early, by a failed ASSERT for instance, could leave a throwing hook
        // behind. An empty function takes it out before the base class tears down, so it can't
        // reach the next test.
        data::setStatementHook({});
        EntryWindowTest::TearDown();
    }
    // What every direct filer's claim needs before it is saved: the hospital number, the
    // patient's sex and age, relationship, condition, case and PTB answer, the member's number
    // and the first final diagnosis with its code.
    static void fillRequired(entry::frmDirect& w) {
        // A new claim's box reads " NEW" with a leading space, hence the trim. This and the checks
        // that follow fill in what is still missing and keep what a test has already given: a
        // hospital number typed as H-3003 stays, while an untouched box becomes H-2001.
        if (w.patientPanel.txtPatInfo[1]->text().trimmed() == "NEW")
            w.patientPanel.txtPatInfo[1]->setText("H-2001");
        if (w.patientPanel.txtPatInfo[7]->text().isEmpty())
            w.patientPanel.txtPatInfo[7]->setText("52");
        if (w.GetSex().isEmpty())
            w.patientPanel.optPatMale->setChecked(true);
        // The option buttons are searched directly, and the first one is chosen if none is on. A
        // relationship the test picked earlier is left alone.
        if (std::none_of(w.patientPanel.optRel.begin(), w.patientPanel.optRel.end(),
                         [](QRadioButton* o) { return o->isChecked(); }))
            w.patientPanel.optRel[0]->setChecked(true);
        if (w.GetCondition().isEmpty())
            w.patientPanel.optCondition[0]->setChecked(true);
        if (w.GetCase().isEmpty())
            w.patientPanel.optCase[0]->setChecked(true);
        // GetPTB() returns false both for "No" and for no answer at all, so it can't tell whether
        // the question is still open. The Yes button is asked instead, and No is set unless Yes is
        // on.
        if (!w.patientPanel.optPTBYes->isChecked())
            w.patientPanel.optPTBNo->setChecked(true);
        // Unlike the entries above, the member number and the first diagnosis row are overwritten
        // whatever they held. On claim 7001D the number is the one already stored, but its first
        // diagnosis is replaced in the window.
        w.memberTab.txtMemNumber->setText("19-0501-2345");
        w.diagnosisTab.geDx->setTextMatrix(1, 1, "PULMONARY TUBERCULOSIS");
        w.diagnosisTab.geDx->setTextMatrix(1, 2, "A15.0");
    }
    // Takes the highest IDNum in text order, leaving out the stored claim. The tests that call it
    // have created a single new claim by then, so the highest is also the one just saved.
    static QString newestDirectNumber(data::Db& db) {
        return db
            .scalar(
                "SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum <> '7001D' "
                "ORDER BY IDNum DESC")
            .toString();
    }
};

TEST_F(DirectEntryTest, NewClaimOpensEmptyOnSixTabs) {
    open("NEW", [&](entry::frmDirect& w) {
        EXPECT_EQ(w.windowTitle(), "Davrelon Data Entry");
        EXPECT_EQ(w.era(), claims::Era::DirectFiler);
        ASSERT_EQ(w.stMed->count(), 6);
        const QStringList tabs{"&1. Member",  "&2. Diagnosis", "&3. Charges",
                               "&4. Doctors", "&5. TB DOTS",   "&6. Waiver"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.stMed->tabText(i), tabs[i]);
        // The leading space is part of the text the window shows, while IdNum() holds plain "NEW".
        // Code that compares the box's text has to trim it first, as fillRequired does.
        EXPECT_EQ(text(w, "txtPatInfo(0)"), " NEW");
        EXPECT_EQ(text(w, "txtPatInfo(1)"), " NEW");
        EXPECT_EQ(w.patientPanel.dtpAdm->date(), QDate::currentDate());
        EXPECT_EQ(child<QLabel>(w, "lblMember(0)")->text(), "SSS #");
        EXPECT_TRUE(w.memberTab.fraTrans->isHidden());
        EXPECT_TRUE(w.doctorsTab.ZOPH[0]->isHidden());
        EXPECT_TRUE(w.stMed->isTabEnabled(4));
        // Just the frame of the page in front is enabled, which keeps the keyboard from reaching
        // entries on pages the clerk can't see. CodeConvertersAndTabRouting checks that this moves
        // along with the tab.
        EXPECT_TRUE(w.frmMain[0]->isEnabled());
        EXPECT_FALSE(w.frmMain[1]->isEnabled());
        EXPECT_EQ(w.diagnosisTab.geDx->Rows(), 6);
        EXPECT_EQ(w.doctorsTab.geDoctors->Rows(), 11);
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(2, 0), "Surgeon 1 ");
        // Column 7 exists but has no width, so a clerk doesn't see it. Its content still counts
        // when the claim is saved: AFailedPrintStillAsksOnClosing makes a save fail by putting bad
        // text there.
        EXPECT_EQ(w.doctorsTab.geDoctors->ColWidth(7), 0);
        EXPECT_TRUE(w.OptPrint[1]->isChecked());
        EXPECT_TRUE(w.optWaiver[0]->isChecked());
        EXPECT_TRUE(w.dtTransaction->isHidden()) << "the confinement waiver lists no dates";
        EXPECT_TRUE(w.txtExaminations->isHidden());
        EXPECT_EQ(w.commandBar.lblStatus->text(), "");
        testing_support::expectFitsSmallScreen(w, {"cmdSave", "cmdPrintClaim", "cmdCancel"});
    });
}

TEST_F(DirectEntryTest, StoredClaimFillsTheWindow) {
    open("7001D", [&](entry::frmDirect& w) {
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "7001D");
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "O'HARA");
        EXPECT_EQ(text(w, "txtPatInfo(8)"), "IÑIGO");
        EXPECT_EQ(w.patientPanel.cmbType->currentText(), "GSIS");
        EXPECT_EQ(child<QLabel>(w, "lblMember(0)")->text(), "GSIS #");
        EXPECT_TRUE(checked(w, "optPatFemale"));
        EXPECT_TRUE(checked(w, "optRel(1)"));
        EXPECT_TRUE(checked(w, "optCondition(1)"));
        EXPECT_TRUE(checked(w, "optCase(1)"));
        EXPECT_TRUE(checked(w, "optPTBYes"));
        // The stay runs from 2 March to 5 March 2011, so the days come out as 5 - 2 = 3. A stored
        // value of 0 is taken as "not given" and replaced by that difference.
        EXPECT_EQ(text(w, "txtDays"), "3") << "stored days 0: the days between the dates";
        EXPECT_EQ(text(w, "txtMemNumber"), "19-0501-2345");
        EXPECT_EQ(text(w, "txtMember(0)"), "DELA CRUZ");
        EXPECT_EQ(text(w, "txtAdmDx"), "COUGH");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(5, 1), "DX 5");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(5, 2), "A15");
        EXPECT_TRUE(checked(w, "optTBDotsYes"));
        EXPECT_FALSE(w.stMed->isTabEnabled(4)) << "the TB DOTS tab is off after loading";
        EXPECT_TRUE(w.memberTab.fraTrans->isHidden()) << "no transmittal category at this site";
        // Doctors by fixed places, fees as stored.
        const struct {
            // Rows 4 and 7 are listed to prove that places without a stored doctor stay blank.
            // D2's stored fee of 0 also reads as "", so an empty fee cell does not by itself mean
            // that no doctor is there.
            int row;
            const char* code;
            const char* actual;
        } rows[] = {{1, "D1", "250"}, {2, "D2", ""}, {5, "D3", "500"},
                    {3, "D4", "300"}, {4, "", ""},   {7, "", ""}};
        for (const auto& r : rows) {
            EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(r.row, 1), r.code) << r.row;
            EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(r.row, 3), r.actual) << r.row;
        }
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 2), "REYES, ANA");
    });
}

TEST_F(DirectEntryTest, AdmissionAndVisitAreTheSourcesOfANewClaim) {
    open("3002", [&](entry::frmDirect& w) {
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "3002");
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "SANTOS");
        EXPECT_EQ(w.patientPanel.dtpAdm->date(), QDate(2011, 4, 2));
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate(2011, 4, 6));
        // The discharge date comes from the admission record, and the clerk can't change it here.
        EXPECT_FALSE(w.patientPanel.dtpDcr->isEnabled());
        EXPECT_TRUE(checked(w, "optCase(0)"));
        // Out of the option groups, the case is the one filled from the admission. The others have
        // to stay open, or a save would store an answer nobody gave; the save asks for them later.
        for (const char* cleared :
             {"optRel(0)", "optRel(1)", "optCondition(0)", "optPTBYes", "optPTBNo"})
            EXPECT_FALSE(checked(w, cleared)) << cleared;
        EXPECT_EQ(text(w, "txtMember(0)"), "DELA CRUZ") << "the registration's member number";
    });
    open("4001B", [&](entry::frmDirect& w) {
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "4001B");
        EXPECT_EQ(w.patientPanel.dtpAdm->date(), QDate(2011, 5, 1));
        EXPECT_EQ(text(w, "txtAdmDx"), "");
    });
    // A number found in none of the sources opens an empty claim showing " NEW", yet IdNum() keeps
    // the number that was asked for. The text in the box and the window's own number can therefore
    // differ.
    open("9999D", [&](entry::frmDirect& w) {
        EXPECT_EQ(text(w, "txtPatInfo(0)"), " NEW");
        EXPECT_EQ(w.IdNum(), "9999D");
    });
}

// A new claim is numbered by its save; the flag, days and category go on that row, never on a
// row "NEW", and a fresh window shows them.
TEST_F(DirectEntryTest, NewClaimSavedUnderItsNumberAndShownAgain) {
    // The site code has to be set before the window opens, since the transmittal frame is already
    // expected to be visible in the first check below.
    state::hospital().strSiteCode = "KORVAN";
    open("NEW", [&](entry::frmDirect& w) {
        EXPECT_FALSE(w.memberTab.fraTrans->isHidden());
        EXPECT_EQ(w.memberTab.fraTrans->title(), "SSS - Transmittal Category");
        // The apostrophe would end a quoted SQL string, and the ampersand, angle brackets and Ñ
        // would suffer from wrong escaping or encoding. The name has to come back from the
        // database and in a second window unchanged.
        w.patientPanel.txtPatInfo[2]->setText("D'ANGELO & <SONS> Ñ");
        fillRequired(w);
        // click() sends the clicked signal as a mouse would, and setChecked() does not. The tab
        // being switched off in the next line is the effect looked for.
        w.optTBDotsYes->click();
        EXPECT_FALSE(w.stMed->isTabEnabled(4));
        // The spaces around the 5 must not reach the database or spoil the number: the row holds
        // 5, and the reopened window shows "5".
        w.patientPanel.txtDays->setText(" 5 ");
        // Typed with a thousands comma, the charge is read as 1500 and comes back as "1500.00".
        // Just the doctor's code is entered below; the name "LIM, CHO" is expected when the claim
        // is opened again.
        w.chargesTab.geCharges->setTextMatrix(1, 1, "1,500.00");
        w.doctorsTab.geDoctors->setTextMatrix(5, 1, "D3");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
        EXPECT_FALSE(w.isVisible());
    });
    // Success is silent. Any message at all means that something was refused or went wrong, and
    // its text is printed to help find out what.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    const QString id = newestDirectNumber(db());
    ASSERT_TRUE(id.endsWith('D')) << id.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = 'NEW'"), "0");
    const data::RecordSet row = db().open(
        "SELECT LastName, isTBDotsPatient, PatientDays, TransMemberType, isFiled FROM "
        "Davrelon.tbMedPatient WHERE IDNum = ?",
        {id});
    EXPECT_EQ(row.text("LastName"), "D'ANGELO & <SONS> Ñ");
    EXPECT_EQ(row.text("isTBDotsPatient").toInt(), 1);
    EXPECT_EQ(row.text("PatientDays").toInt(), 5);
    // No category was picked in this test, so "S" is what the window offers on its own for this
    // member type. In the reopened window it shows as the third option button being on.
    EXPECT_EQ(row.text("TransMemberType"), "S");
    // Saving stores the claim without filing it. The filed flag is set on the way to printing, as
    // PrintFormTwoSavesFilesAndHandsOver shows.
    EXPECT_NE(row.text("isFiled").toInt(), 1);
    resetComponents();
    open(id, [&](entry::frmDirect& w) {
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "D'ANGELO & <SONS> Ñ");
        EXPECT_TRUE(checked(w, "optTBDotsYes"));
        EXPECT_EQ(text(w, "txtDays"), "5");
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(1, 1), "1500.00");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(5, 1), "D3") << "the second surgeon's row";
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(5, 2), "LIM, CHO");
        EXPECT_TRUE(checked(w, "optOptions(2)"));
    });
}

// A new claim as the clerk types it: each Save before it is whole names the first entry still
// missing, puts the caret there and stores nothing; the box's "NEW", a sex, relationship,
// condition, case or PTB answer never chosen and an age never typed are never stored.
TEST_F(DirectEntryTest, ANewClaimStoresNothingTheClerkDidNotGive) {
    open("NEW", [&](entry::frmDirect& w) {
        // Without an active window QApplication::focusWidget() returns null, and the caret checks
        // below would fail whatever the window did.
        QApplication::setActiveWindow(&w);
        // Returns the message this one click raised, or an empty string if there was none. The
        // count is compared because last() alone would return an older refusal again after a save
        // that went through in silence.
        const auto save = [&] {
            const int before = messages.count();
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            return messages.count() > before ? messages.last().text : QString();
        };
        const auto typeInto = [&](QLineEdit* box, const QString& typed) {
            box->setFocus();
            QApplication::processEvents();  // the box selects its text as the caret comes in
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Tab);
        };
        QTest::keyClicks(w.patientPanel.txtPatInfo[2], "santos");
        struct Step {
            const char* message;
            QWidget* caret;  // where the refusal puts the caret
            std::function<void()> give;
        };
        // The steps stand in the order in which the save makes its checks, since each refusal
        // names the first entry still missing. Where a group of options is missing, the caret goes
        // to its first button, while most steps then click a different one. A value stored by
        // default would thus differ from the clerk's choice and show up in the row read at the
        // end.
        const Step steps[] = {
            {"Hospital No. is required.", w.patientPanel.txtPatInfo[1],
             [&] { typeInto(w.patientPanel.txtPatInfo[1], "h-3003"); }},
            {"Patient's Sex is required.", w.patientPanel.optPatMale,
             [&] { QTest::mouseClick(w.patientPanel.optPatFemale, Qt::LeftButton); }},
            {"Patient's Age is required.", w.patientPanel.txtPatInfo[7],
             [&] { typeInto(w.patientPanel.txtPatInfo[7], "34"); }},
            {"Relationship is required.", w.patientPanel.optRel[0],
             [&] { QTest::mouseClick(w.patientPanel.optRel[1], Qt::LeftButton); }},
            {"Condition is required.", w.patientPanel.optCondition[0],
             [&] { QTest::mouseClick(w.patientPanel.optCondition[1], Qt::LeftButton); }},
            {"Case is required.", w.patientPanel.optCase[0],
             [&] { QTest::mouseClick(w.patientPanel.optCase[2], Qt::LeftButton); }},
            {"PTB is required.", w.patientPanel.optPTBYes,
             [&] { QTest::mouseClick(w.patientPanel.optPTBNo, Qt::LeftButton); }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.message);
            EXPECT_EQ(save(), step.message);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), step.caret);
            // The one row is the stored claim 7001D. A refused save must not leave a half-filled
            // row behind, so the count stays at 1 through all seven refusals.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient"), "1");
            step.give();
        }
        EXPECT_EQ(save(), "Philhealth Number is required.");
        // By now the seven entries above are answered, so this adds the member number and the
        // first diagnosis and leaves the typed values as they are. The row below can be compared
        // with what was typed.
        fillRequired(w);
        EXPECT_EQ(save(), "");
        EXPECT_FALSE(w.isVisible());
    });
    const data::RecordSet row = db().open(
        "SELECT HospNum, Sex, Age, AgeText, Relationship, Condition, CaseType, PTB FROM "
        "Davrelon.tbMedPatient WHERE LastName = 'SANTOS'");
    // The indexed reads below need a row, so the test stops here if the save stored none. The name
    // was typed as "santos" and the hospital number as "h-3003"; both are stored in capitals.
    ASSERT_EQ(row.recordCount(), 1) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(row.text("HospNum"), "H-3003");
    EXPECT_EQ(row.text("Sex"), "F");
    EXPECT_EQ(row.text("Age").toInt(), 34);
    EXPECT_EQ(row.text("AgeText"), "34");
    EXPECT_EQ(row.text("Relationship"), "S");
    EXPECT_EQ(row.text("Condition"), "E");
    EXPECT_EQ(row.text("CaseType"), "C");
    EXPECT_EQ(row.text("PTB").toInt(), 0);
}

// A stored claim whose sex or condition is none of the codes shows neither option chosen, so
// that a later save does not store one the clerk never chose.
TEST_F(DirectEntryTest, AStoredClaimWithoutSexOrConditionShowsNoneChosen) {
    // Covers both ways in which a code can be absent: an empty string for the sex and NULL for the
    // condition.
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET Sex = '', Condition = NULL WHERE IDNum = "
        "'7001D'");
    open("7001D", [&](entry::frmDirect& w) {
        EXPECT_FALSE(checked(w, "optPatMale"));
        EXPECT_FALSE(checked(w, "optPatFemale"));
        EXPECT_FALSE(checked(w, "optCondition(0)"));
        EXPECT_FALSE(checked(w, "optCondition(1)"));
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Patient's Sex is required.");
        EXPECT_TRUE(w.isVisible());
        // The answer is queued before Escape, because the question about leaving is asked and
        // answered while the key press is still being handled.
        messages.answer(ui::vbYes);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(scalar("SELECT Sex FROM Davrelon.tbMedPatient WHERE IDNum = '7001D'"), "");
}

TEST_F(DirectEntryTest, AFailedSaveKeepsNewAndWritesNothing) {
    open("NEW", [&](entry::frmDirect& w) {
        w.patientPanel.txtPatInfo[2]->setText("NOT SAVED");
        fillRequired(w);
        // The save fails at the statement that writes the TB DOTS flag, which is part way through
        // its work. Everything it wrote before that point has to be undone along with it, and the
        // count at the end of the test proves that it was.
        data::setStatementHook([](const QString& what) {
            if (what.contains("isTBDotsPatient"))
                throw data::DbError("injected failure");
        });
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        data::setStatementHook({});
        EXPECT_TRUE(messages.last().text.startsWith("Unable to save. Please check "));
        EXPECT_FALSE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
        // The window must go back to "NEW" as well as the database. If it kept the number of the
        // undone row, the next save would take the claim for a stored one and look for a row that
        // doesn't exist.
        EXPECT_EQ(w.IdNum(), "NEW");
        EXPECT_EQ(text(w, "txtPatInfo(0)"), " NEW");
        // The second try draws the number the failed one gave back.
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
    });
    // Two clicks on Save leave one row: the first attempt's row was undone, and the second stored
    // the claim.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE LastName = 'NOT SAVED'"),
              "1");
}

// Two clerks at two workstations each open a new claim; the one who saves second, while the
// first window is still open, gets the next number.
TEST_F(DirectEntryTest, TwoWorkstationsSavingNewClaimsGetTwoNumbers) {
    testing_support::SecondWorkstation other(db().location(), "E200");
    // Holds the number of whichever claim is saved first, and that is the patient named SECOND.
    // The names follow the order of opening, not the order of saving.
    QString first;
    open("NEW", [&](entry::frmDirect& w) {
        w.patientPanel.txtPatInfo[2]->setText("FIRST");
        fillRequired(w);
        // The other workstation's whole session runs inside this window's callback, so both new
        // claims are open at once. A number fixed at opening instead of at saving would be the
        // same for both.
        other.run([&] {
            entry::frmDirect window;
            // open() isn't used for this window, so its steps are done by hand: the arguments have
            // to be in place before Form_Load() reads which claim to show.
            ui::setArguments(window, {{"IdNum", "NEW"}});
            window.Form_Load();
            window.show();
            window.patientPanel.txtPatInfo[2]->setText("SECOND");
            fillRequired(window);
            QTest::mouseClick(window.commandBar.cmdSave, Qt::LeftButton);
            EXPECT_TRUE(window.blnSaved) << messages.texts().join('|').toStdString();
            first = window.IdNum();
        });
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
        EXPECT_NE(w.IdNum(), first);
    });
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT IDNum) FROM Davrelon.tbMedPatient WHERE LastName IN "
                     "('FIRST', 'SECOND')"),
              "2");
}

TEST_F(DirectEntryTest, PrintFormTwoSavesFilesAndHandsOver) {
    QList<claims::Form2Options> calls;
    QString filedAtHandOver;
    open("NEW", [&](entry::frmDirect& w) {
        // The filed flag is read from the database inside the print callback and not afterwards.
        // That proves the claim was saved and filed before the form was handed over.
        w.setForm2Print([&](const claims::Form2Options& h) {
            calls << h;
            filedAtHandOver =
                scalar("SELECT isFiled FROM Davrelon.tbMedPatient WHERE IDNum <> '7001D'");
        });
        w.patientPanel.txtPatInfo[2]->setText("PRINTED");
        fillRequired(w);
        // The command bar's button just opens the frame of print options. The saving, filing and
        // printing happen on that frame's own button further down.
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        EXPECT_FALSE(w.fraPrint->isHidden());
        w.stMed->setCurrentIndex(5);
        w.optWaiver[1]->setChecked(true);
        // Return in the date box adds the date to the list. The three dates are handed over as
        // "03/07, 03/14 & 03/21/2011", with the year written once at the end and "&" before the
        // last date.
        for (const QDate& d : {QDate(2011, 3, 7), QDate(2011, 3, 14), QDate(2011, 3, 21)}) {
            w.dtTransaction->setDate(d);
            QTest::keyClick(w.dtTransaction, Qt::Key_Return);
        }
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
        // After printing, the window stays open and takes over the new number. The second print
        // therefore updates this row, and the count below finds one new claim and not two.
        const QString id = w.IdNum();
        EXPECT_TRUE(id.endsWith('D'));
        EXPECT_EQ(text(w, "txtPatInfo(0)"), id);
        // A second print updates the same claim: pre-printed TB-DOTS form.
        w.OptPrint[0]->setChecked(true);
        w.optTBDotsYes->setChecked(true);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "closing after a print asks nothing";
    });
    // An ASSERT, because calls[0] and calls[1] are read below and indexing past the end of the
    // list would bring down the whole test program.
    ASSERT_EQ(calls.size(), 2) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum <> '7001D'"), "1");
    EXPECT_EQ(calls[0].idNum, newestDirectNumber(db()));
    EXPECT_EQ(calls[0].format, 3);
    EXPECT_FALSE(calls[0].hideDoctor);
    EXPECT_FALSE(calls[0].printedForm);
    EXPECT_EQ(calls[0].payTo, "Pay to the Doctor");
    EXPECT_EQ(calls[0].payService, "Pay");
    EXPECT_EQ(calls[1].format, 8);
    EXPECT_TRUE(calls[1].printedForm);
    EXPECT_EQ(filedAtHandOver, "1");
    EXPECT_EQ(calls[0].transactionDates, "03/07, 03/14 & 03/21/2011");
    EXPECT_EQ(calls[1].transactionDates, "03/07, 03/14 & 03/21/2011");
}

TEST_F(DirectEntryTest, AFailedPrintStillAsksOnClosing) {
    int handedOver = 0;
    open("7001D", [&](entry::frmDirect& w) {
        w.setForm2Print([&](const claims::Form2Options&) { ++handedOver; });
        // The text goes into the doctors grid's column of zero width and can't be stored as a
        // date, so the save that comes before printing fails. Nothing may then be handed to the
        // printer, and closing still has to ask.
        w.doctorsTab.geDoctors->setTextMatrix(1, 7, "not a date");
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_FALSE(w.blnSaved);
        messages.answer(ui::vbNo);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(messages.last().text, "Are you sure to exit?");
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(handedOver, 0);
}

TEST_F(DirectEntryTest, PrintWaiverHandsTheViewerItsProperties) {
    insert("Billing.tbCashORMaster", {{"RefNum", "OR-7'B"}, {"IDNum", "7001D"}, {"Amount", 900}});
    QList<ui::WindowArgs> shown;
    const auto viewer = ui::Windows::standIn("frmView3", {[&](const ui::WindowArgs& args) {
                                                              shown << args;
                                                              return QVariant();
                                                          },
                                                          nullptr});
    open("7001D", [&](entry::frmDirect& w) {
        EXPECT_EQ(text(w, "txtORNumber"), "OR-7'B") << "the confinement waiver's data";
        EXPECT_EQ(text(w, "txtAmount"), "900.00");
        QTest::mouseClick(w.cmdWaiver, Qt::LeftButton);
        EXPECT_FALSE(w.fraWaiver->isHidden());
        EXPECT_TRUE(w.fraPrint->isHidden());
        QTest::mouseClick(w.cmdPrintWaiver, Qt::LeftButton);
        // From here on the second kind of waiver is tested, the one that takes typed examinations
        // and a list of dates. The first print above used the confinement waiver, whose dates come
        // from the stay itself.
        w.optWaiver[3]->setChecked(true);
        EXPECT_FALSE(w.txtExaminations->isHidden());
        w.txtExaminations->setText("CBC & X-RAY 'PA'");
        w.txtAmount->clear();
        w.stMed->setCurrentIndex(5);
        w.txtAmount->setFocus();
        // Every key taken: what is no amount is refused before the waiver prints, in words
        // naming the box, the text kept.
        QTest::keyClicks(w.txtAmount, "12.5.0x");
        EXPECT_EQ(text(w, "txtAmount"), "12.5.0x");
        QTest::mouseClick(w.cmdPrintWaiver, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "The waiver's amount is not an amount: \"12.5.0x\".");
        EXPECT_EQ(text(w, "txtAmount"), "12.5.0x");
        ASSERT_EQ(shown.size(), 1) << "nothing printed";
        w.txtAmount->setFocus();
        w.txtAmount->selectAll();
        QTest::keyClicks(w.txtAmount, "12.50");
        w.optSingle[1]->setChecked(true);
        w.dtTransaction->setDate(QDate(2011, 3, 7));
        // Return is pressed twice on 7 March, and the list accepts the repeat: with 14 March it
        // holds three entries. Ticking entry 1 and deleting it removes the repeat, leaving 7 and
        // 14 March, which print as "03/07 & 03/14/2011" with a session count of 2.
        QTest::keyClick(w.dtTransaction, Qt::Key_Return);
        QTest::keyClick(w.dtTransaction, Qt::Key_Return);
        w.dtTransaction->setDate(QDate(2011, 3, 14));
        QTest::keyClick(w.dtTransaction, Qt::Key_Return);
        ASSERT_EQ(w.lstTransDates->count(), 3);
        w.lstTransDates->item(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        ASSERT_EQ(w.lstTransDates->count(), 2);
        QTest::mouseClick(w.cmdPrintWaiver, Qt::LeftButton);
        messages.answer(ui::vbYes);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(messages.last().text, "Are you sure to exit?") << "a waiver print still asks";
    });
    ASSERT_EQ(shown.size(), 2) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(shown[0].value("WhatReport").toInt(), 14);
    EXPECT_EQ(shown[0].value("ReportType").toInt(), 1);
    EXPECT_EQ(shown[0].value("WaiverType").toString(), "CO");
    EXPECT_EQ(shown[0].value("TransDate").toString(), "03/02/2011 - 03/05/2011");
    EXPECT_EQ(shown[0].value("Session").toString(), "0");
    EXPECT_EQ(shown[0].value("IdNum").toString(), "7001D");
    EXPECT_TRUE(shown[0].value("isSingleOR").toBool());
    EXPECT_EQ(shown[0].value("AmountVariousOR").toDouble(), 900.0);
    EXPECT_EQ(shown[0].value("RefNum").toString(), "OR-7'B");
    // The examinations are left out of the arguments altogether for a confinement waiver, not
    // passed as an empty string. A viewer can tell the two cases apart by whether the key is
    // there.
    EXPECT_FALSE(shown[0].contains("ExamNameVarious"));
    EXPECT_EQ(shown[1].value("ReportType").toInt(), 4);
    EXPECT_EQ(shown[1].value("WaiverType").toString(), "OPD");
    EXPECT_EQ(shown[1].value("ExamNameVarious").toString(), "CBC & X-RAY 'PA'");
    EXPECT_EQ(shown[1].value("TransDate").toString(), "03/07 & 03/14/2011");
    EXPECT_EQ(shown[1].value("Session").toString(), "2");
    EXPECT_FALSE(shown[1].value("isSingleOR").toBool());
    EXPECT_EQ(shown[1].value("AmountVariousOR").toDouble(), 12.5);
    EXPECT_EQ(scalar("SELECT isFiled FROM Davrelon.tbMedPatient WHERE IDNum = '7001D'"), "1");
}

TEST_F(DirectEntryTest, TransmittalCategoryAtTheSitesThatKeepIt) {
    state::hospital().strSiteCode = "QTB";
    open("7001D", [&](entry::frmDirect& w) {
        EXPECT_FALSE(w.memberTab.fraTrans->isHidden());
        EXPECT_EQ(w.memberTab.fraTrans->title(), "GSIS - Transmittal Category");
        EXPECT_EQ(w.memberTab.optOptions[2]->text(), "Indigent");
        EXPECT_TRUE(w.memberTab.optOptions[2]->isChecked());
        EXPECT_EQ(w.transmittalLetter(), "I");
        w.patientPanel.cmbType->setCurrentIndex(0);
        EXPECT_EQ(w.memberTab.optOptions[2]->text(), "Self Employed");
        EXPECT_EQ(w.transmittalLetter(), "S");
        w.patientPanel.cmbType->setCurrentIndex(2);
        EXPECT_TRUE(w.memberTab.fraTrans->isHidden());
        EXPECT_EQ(w.transmittalLetter(), "");
        // The letter follows the option buttons and not whether their frame can be seen. The frame
        // is still hidden here, yet switching on the first option gives "E".
        w.memberTab.optOptions[0]->setChecked(true);
        EXPECT_EQ(w.transmittalLetter(), "E");
    });
    state::hospital().strSiteCode = "ZOPH";
    open("NEW", [&](entry::frmDirect& w) {
        EXPECT_FALSE(w.doctorsTab.ZOPH[0]->isHidden());
        EXPECT_FALSE(w.doctorsTab.ZOPH[1]->isHidden());
    });
}

TEST_F(DirectEntryTest, CodeConvertersAndTabRouting) {
    open("NEW", [&](entry::frmDirect& w) {
        // The converter tells capitals from small letters: "O" gives "A", while "o" is no known
        // code and gives an empty string, as does an empty relationship code.
        EXPECT_EQ(entry::frmDirect::GetCaseString("O"), "A");
        EXPECT_EQ(entry::frmDirect::GetCaseString("o"), "");
        EXPECT_EQ(entry::frmDirect::GetRelString(""), "");
        EXPECT_EQ(entry::frmDirect::GetRelString("S"), "Spouse");
        // Neither sex chosen is no sex, never Male (the save then asks for it).
        EXPECT_EQ(w.GetSex(), "") << "no sex chosen";
        EXPECT_FALSE(w.GetPTB()) << "no PTB chosen";
        EXPECT_EQ(w.GetCase(), "");
        w.optTBDotsNo->click();
        EXPECT_FALSE(w.stMed->isTabEnabled(4)) << "\"No\" switches the tab off too";
        w.stMed->setCurrentIndex(2);
        EXPECT_TRUE(w.frmMain[2]->isEnabled());
        EXPECT_FALSE(w.frmMain[0]->isEnabled());
        // Totals follow every charge; no fee rule in the doctors grid.
        w.chargesTab.geCharges->setTextMatrix(1, 1, "100");
        w.chargesTab.geCharges->setTextMatrix(2, 2, "50.5");
        // The signal sets off the totals. Row 6 adds up each column separately, so 100 in column 1
        // becomes "100.00" and 50.5 in column 2 becomes "50.50", both with two decimals.
        emit w.chargesTab.geCharges->CellChanged();
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(6, 1), "100.00");
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(6, 2), "50.50");
        EXPECT_EQ(w.chargesTab.geCharges->TextMatrix(1, 3), "")
            << "the patient claim is typed, not computed";
    });
}

// The member tab as a clerk keys it: capitals (the employer number's too), digits only in the
// member's zip code, the Enter look-ups and where each leaves the caret, Enter moving on from
// the option buttons and pickers, Enter in the admission diagnosis to the diagnosis grid.
TEST_F(DirectEntryTest, MemberTabKeysAndLookUps) {
    // The employer has to be stored before the window opens, so that the look-up by number further
    // down has something to find.
    insert("Davrelon.tbMedEmployer", {{"EmployerNum", "EMP-1"},
                                      {"EmployerName", "ACME & SONS"},
                                      {"EmployerAddress", "Mandaue"}});
    open("NEW", [&](entry::frmDirect& w) {
        testing_support::activate(w);
        // The four checks share one window and run one after the other, so each starts from what
        // the one before it left in the entries.
        testing_support::checkMemberKeysTyping(w, true);
        testing_support::checkMemberNumberLookUps(w);
        testing_support::checkEmployerAndZipEnter(w);
        testing_support::checkEnterMovesOn(w);
    });
}

// The patient's zip-code list: a code picked moves the caret past the list button, as Enter in
// a known code does; a list left without a choice leaves it on the button.
TEST_F(DirectEntryTest, PatientZipPickMovesOn) {
    insert("Build_File.tbCoZipCode",
           {{"ZipCode", "1000"}, {"CityName", "Manila"}, {"Province", "Metro Manila"}});
    open("NEW", [&](entry::frmDirect& w) {
        testing_support::activate(w);
        testing_support::checkPatientZipPick(w, true, [&](const char* code) {
            // The answer to the zip-code dialog is queued before the dialog opens. After the
            // window closes, pending() tells whether an expected dialog failed to appear.
            dialogs.expect("frmZipCodePicker",
                           testing_support::memberKeysPickAnswer(QLatin1String(code)));
        });
    });
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(DirectEntryTest, PicturesOfTheTabs) {
    picturesOfTheTabs("7001D", QSize(1366, 740));
}

// With DAVRELON_SCREENSHOTS naming a folder, pictures of the two print option frames.
TEST_F(DirectEntryTest, PicturesOfTheOptionFrames) {
    const QString folder = qEnvironmentVariable("DAVRELON_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DAVRELON_SCREENSHOTS is not set";
    open("7001D", [&](entry::frmDirect& w) {
        w.resize(1366, 740);
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        // Lets the frame that was just shown be laid out and painted before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + "/frmDirect-fraPrint.png"));
        QTest::mouseClick(w.cmdWaiver, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + "/frmDirect-fraWaiver.png"));
    });
}

// The direct filer's window on either engine.
class DirectTimeTyping : public DirectEntryTest,
                         public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    // Hands the engine of the current run to the base fixture. The tests of this class are written
    // once and run for each engine listed at the end.
    testing_support::Backend backend() const override { return GetParam(); }
};

// A time typed into Time Admitted as a keyboard types it (Shift held for ':' and capitals), then
// Tab and Save: AM or PM after it read on the 12-hour clock, an hour above 12 on the 24-hour
// clock (an hour up to 12 without them in the half of the day the box shows); a time that does
// not exist is refused in words below the box, and Save says why and stores nothing.
TEST_P(DirectTimeTyping, TimeAdmittedIsStoredAsTypedOrRefusedInWords) {
    // The stored time is in the morning, and that matters for entries without AM or PM: "09:15:00"
    // stays 9:15 because the box shows the AM half of the day.
    const QDateTime stored = at(2011, 3, 2, 8, 30);
    // For the refused entries the kept time is empty and not looked at, since the stored 8:30 must
    // survive. "12:05:30 am" is five past midnight and becomes 0:05:30. "13:45:00 PM" is refused
    // although 13:45 alone is fine, because 13 is no hour on a 12-hour clock.
    const struct {
        const char* typed;
        QString refusal;  // "" where the time is stored
        QTime kept;
    } cases[] = {
        {"01:45:00 PM", "", {13, 45}},
        {"13:45:00", "", {13, 45}},
        {"01:45 PM", "", {13, 45}},
        {"12:05:30 am", "", {0, 5, 30}},
        {"09:15:00", "", {9, 15}},
        {"24:00:00", "24:00:00 is not a time.", {}},
        {"13:60:00", "13:60:00 is not a time.", {}},
        {"13:45:00 PM", "13:45:00 PM is not a time.", {}},
        {"01:45:00 QM", "01:45:00 QM is not a time.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // All cases use the same claim, so its admission time is put back first. Otherwise a time
        // accepted in one case would be the starting point of the next.
        db().execute("UPDATE Davrelon.tbMedPatient SET AdmDate = ? WHERE IDNum = '7001D'",
                     {stored});
        resetComponents();
        open("7001D", [&](entry::frmDirect& w) {
            testing_support::activate(w);
            // Everything else the save asks for is given, which leaves the time as the one thing
            // it can refuse.
            fillRequired(w);
            auto* box = child<QTimeEdit>(w, "dpAdmTime");
            ASSERT_TRUE(box->isEnabled());
            EXPECT_EQ(box->time(), stored.time());
            testing_support::clickIntoDateBox(*box, 1);
            // The Tab at the end leaves the box, and that is when the typed text is read and
            // either accepted or refused.
            testing_support::typeAsKeyboard(box, QString::fromLatin1(c.typed) + "\t");
            // The note may not exist yet or may exist but be hidden. Both count as no refusal and
            // are compared as an empty string.
            const auto* note = w.findChild<QLabel*>("dpAdmTimeRefusal");
            EXPECT_EQ(
                (note != nullptr && note->isVisible() ? note->text() : QString()).toStdString(),
                c.refusal.toStdString());
            const int told = messages.count();
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            if (c.refusal.isEmpty()) {
                EXPECT_TRUE(w.blnSaved) << messages.texts().mid(told).join(" / ").toStdString();
                EXPECT_EQ(box->time(), c.kept);
            } else {
                EXPECT_FALSE(w.blnSaved);
                // Messages from before the click are cut off, and the rest is compared as a whole.
                // The save must give this one reason and nothing else.
                EXPECT_EQ(messages.texts().mid(told).join(" / ").toStdString(),
                          c.refusal.toStdString())
                    << "Save stored nothing without saying why";
                EXPECT_EQ(box->time(), stored.time());
                EXPECT_TRUE(box->hasFocus());
            }
        });
        const QDateTime admitted =
            db().scalar("SELECT AdmDate FROM Davrelon.tbMedPatient WHERE IDNum = '7001D'")
                .toDateTime();
        // Read back after the window has closed. An accepted time replaces the time of day and
        // keeps the date, so "01:45 PM" gives 2 March 2011, 13:45; a refused one leaves 8:30
        // untouched.
        EXPECT_EQ(admitted, c.refusal.isEmpty() ? QDateTime(stored.date(), c.kept) : stored);
    }
}

// The last argument names each run after its engine instead of its index, so a failure report
// shows which database it came from.
INSTANTIATE_TEST_SUITE_P(Engines, DirectTimeTyping,
                         ::testing::Values(testing_support::Backend::SQLite,
                                           testing_support::Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
