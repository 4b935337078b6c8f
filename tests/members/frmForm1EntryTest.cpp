/*
 * Exercises the Claim Form 1 entry window from opening to saving, by working its widgets and then
 * reading the tables it wrote. A test first puts rows, settings or replaced procedures in place,
 * then opens the window for an admission number, since much of what is shown or locked is decided
 * on opening. Pickers, supervisor prompts and message answers are queued ahead of the click that
 * raises them. A window that has hidden itself is the sign of a completed save, while a refused or
 * failed one must stay visible with its entries and leave the tables as they were.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <optional>

#include "Form1Inputs.h"
#include "Form1WindowFixture.h"
#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "data/Procedures.h"
#include "members/frmForm1Entry.h"
#include "server/ProcedureSupport.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using form1_test::Form1WindowTest;
using testing_support::at;
using testing_support::child;

namespace {

// Compares the text colour in the label's palette with pure red; another shade of red does not
// count.
bool isRed(QWidget* label) {
    return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

TEST_F(Form1WindowTest, ANewFormOpensWithItsDefaults) {
    members::frmForm1Entry& w = openFor("1001");
    testing_support::screenshot(w, "frmForm1Entry-member");
    EXPECT_EQ(box(w, "txtMember(7)").text(), "DELA CRUZ, JUAN");
    EXPECT_EQ(box(w, "txtPatInfo(1)").text(), "H1");
    EXPECT_EQ(box(w, "txtPatInfo(2)").text(), "301");
    EXPECT_EQ(box(w, "txtPxPIN").text(), "5551");
    EXPECT_EQ(the<QComboBox>(w, "cmbType").currentIndex(), 0);
    EXPECT_EQ(the<QComboBox>(w, "cmbType").currentText(), "SSS");
    EXPECT_EQ(the<QDateEdit>(w, "dtpReceived").date(), QDate::currentDate());
    EXPECT_EQ(the<QDateEdit>(w, "dtpFrom").date(), QDate::currentDate());
    EXPECT_EQ(the<QDateEdit>(w, "dtpTo").date(), QDate::currentDate());
    EXPECT_EQ(box(w, "txtMember(15)").text(), "ANA SANTOS");
    // Neither sex is preselected, so that a forgotten choice can be noticed on Save instead of
    // passing as an answer.
    EXPECT_FALSE(the<QRadioButton>(w, "optPat(0)").isChecked());
    EXPECT_FALSE(the<QRadioButton>(w, "optPat(1)").isChecked());
    for (int i = 0; i < 4; ++i) {
        QRadioButton& o = the<QRadioButton>(w, QStringLiteral("optRelative(%1)").arg(i));
        EXPECT_FALSE(o.isChecked());
        EXPECT_TRUE(o.isEnabled());
    }
    EXPECT_TRUE(the<QGroupBox>(w, "fraMemberInfo").isEnabled());
    // This frame depends on the membership type, and the type a new form starts with, SSS at index
    // 0, leaves it closed.
    EXPECT_FALSE(the<QGroupBox>(w, "fraOWWAIndigent").isEnabled());
    // The header is shown, not typed into, except the patient's own PIN.
    EXPECT_TRUE(box(w, "txtPxPIN").isEnabled());
    EXPECT_FALSE(box(w, "txtPatInfo(0)").isEnabled());
    EXPECT_FALSE(box(w, "txtMember(7)").isEnabled());
    // The doctor's block is hidden where accreditation is not checked; Save is open.
    EXPECT_FALSE(the<QGroupBox>(w, "Frame6").isVisible());
    EXPECT_TRUE(the<QPushButton>(w, "cmdCheckMDR").isEnabled());
    QTabWidget& tabs = the<QTabWidget>(w, "SSTab1");
    // The names follow the order of the tabs. The loop starts at 1 because the first tab was
    // captured right after opening, and it runs to the tab count, so a tab added to the window
    // needs a name here too.
    const char* shots[] = {"frmForm1Entry-member", "frmForm1Entry-others",
                           "frmForm1Entry-confinements", "frmForm1Entry-account",
                           "frmForm1Entry-owwa"};
    for (int t = 1; t < tabs.count(); ++t) {
        tabs.setCurrentIndex(t);
        testing_support::screenshot(w, shots[t]);
    }
    // The texts are streamed so that a failure shows which message came up, not just how many.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

TEST_F(Form1WindowTest, NoAdmissionChosenOpensAnEmptyWindow) {
    members::frmForm1Entry& w = openFor("");
    EXPECT_EQ(box(w, "txtPatInfo(0)").text(), "");
    // With no admission there is nothing to attach a member or employer to, so both frames stay
    // closed.
    EXPECT_FALSE(the<QGroupBox>(w, "fraMemberInfo").isEnabled());
    EXPECT_FALSE(the<QGroupBox>(w, "fraEmployer").isEnabled());
}

TEST_F(Form1WindowTest, AStoredFormIsShownWhole) {
    storedForm();
    // Must be set before opening: it brings up the doctor's block and makes Save depend on the
    // doctor's accreditation. The stored doctor passes, hence the open Save and the label that is
    // not red.
    state::settings().blnEnablePFPHICValidCF1 = true;
    members::frmForm1Entry& w = openFor("1001");
    EXPECT_EQ(box(w, "txtMemNumber").text(), "12345");
    // The boxes are found by object name, index included, and the indexes do not follow the
    // screen: 12 is the last name, 5 the first name, 11 the street, 6 the place belonging to the
    // zip code and 14 the employer's name.
    EXPECT_EQ(box(w, "txtMember(12)").text(), "DELA CRUZ");
    EXPECT_EQ(box(w, "txtMember(5)").text(), "MARIA");
    EXPECT_EQ(box(w, "txtMember(11)").text(), "5 LUNA");
    EXPECT_EQ(box(w, "txtMember(6)").text(), "QUEZON CITY, NCR");
    EXPECT_EQ(the<QComboBox>(w, "cmbType").currentText(), "GSIS");
    EXPECT_EQ(the<QDateEdit>(w, "dtpBday").date(), QDate(1979, 2, 3));
    EXPECT_TRUE(the<QRadioButton>(w, "optPat(1)").isChecked());
    EXPECT_TRUE(the<QRadioButton>(w, "optRelative(1)").isChecked());
    EXPECT_EQ(box(w, "txtEmplrNumber").text(), "EMP1");
    EXPECT_EQ(box(w, "txtMember(14)").text(), "ACME");
    EXPECT_EQ(box(w, "txtAttdngDr").text(), "REYES, JOSE");
    EXPECT_EQ(the<QDateEdit>(w, "dtpReceived").date(), QDate(2024, 5, 6));
    EXPECT_EQ(the<QDateEdit>(w, "dtpFrom").date(), QDate(2024, 1, 1));
    EXPECT_TRUE(the<QGroupBox>(w, "Frame6").isVisible());
    EXPECT_TRUE(the<QPushButton>(w, "cmdCheckMDR").isEnabled());
    EXPECT_FALSE(isRed(&the<QLabel>(w, "lblAttdngDoc")));
    // Asked again while open, it comes forward as it stands.
    box(w, "txtMember(12)").setText("TYPED");
    ui::Windows::open(QStringLiteral("frmForm1Entry"));
    // Comparing addresses proves that no second window was made, and the typed text below proves
    // that the stored form was not loaded over the entries.
    EXPECT_EQ(ui::Instances::existing<members::frmForm1Entry>(), &w);
    EXPECT_EQ(box(w, "txtMember(12)").text(), "TYPED");
}

TEST_F(Form1WindowTest, WithoutADoctorSaveWaitsWhereTheDoctorIsChecked) {
    state::settings().blnEnablePFPHICValidCF1 = true;
    members::frmForm1Entry& w = openFor("1001");
    EXPECT_FALSE(the<QPushButton>(w, "cmdCheckMDR").isEnabled());
    EXPECT_TRUE(isRed(&the<QLabel>(w, "lblAttdngDoc")));
    // A cancelled pick list still checks the doctor in the boxes: none, nothing changes.
    pick("frmDoctorPicker", "");
    // With no code in the boxes the check has no doctor to look up, so there is no reminder and
    // Save stays as it was.
    click(w, "cmdAttdngDr");
    EXPECT_FALSE(the<QPushButton>(w, "cmdCheckMDR").isEnabled());
    EXPECT_EQ(messages.count(), 0);
    // A doctor without accreditation: the reminder, Save stays closed.
    pick("frmDoctorPicker", "88");
    click(w, "cmdAttdngDr");
    EXPECT_EQ(messages.last().text,
              "Dr. LIM, ROSA is a Non-Philhealth Accredited. No Philhealth Validity Period "
              "found.");
    EXPECT_EQ(messages.last().title, "REMINDERS!!");
    EXPECT_FALSE(the<QPushButton>(w, "cmdCheckMDR").isEnabled());
    // An accredited doctor opens it; cancelling the list afterwards checks that doctor again.
    pick("frmDoctorPicker", "77");
    click(w, "cmdAttdngDr");
    EXPECT_TRUE(the<QPushButton>(w, "cmdCheckMDR").isEnabled());
    EXPECT_FALSE(isRed(&the<QLabel>(w, "lblAttdngDoc")));
    // The cancelled list must not wipe the doctor: code 77 stays in its box, and checking it again
    // gives the same open Save.
    pick("frmDoctorPicker", "");
    click(w, "cmdAttdngDr");
    EXPECT_EQ(box(w, "txtAttdngDrCode").text(), "77");
    EXPECT_TRUE(the<QPushButton>(w, "cmdCheckMDR").isEnabled());
}

TEST_F(Form1WindowTest, FinalCallLocksFollowTheModuleSettings) {
    storedForm();
    // Answers 1 whatever the arguments are, so each opening below takes the claim as being at its
    // final call and only the module setting decides what is locked.
    const auto finalCall = data::Procedures::standIn(
        "fn_isFinalCall",
        [](data::Db&, const QVariantList&) { return server::proc::oneRow({"isFinalCall"}, {1}); });
    struct Case {
        const char* setting;
        // Each flag tells whether that part stays enabled. Setting 5 locks the member's number and
        // type, 6 the patient's PIN and 7 the employer, and each leaves the other two open.
        bool member, employer, pin;
    } const cases[] = {
        {"5", false, true, true}, {"6", true, true, false}, {"7", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Removes the setting of the round before, so that one lock at a time is in force.
        db().execute("DELETE FROM Davrelon.tbMed_ModuleSettings");
        insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", c.setting}, {"ModSet_Status", 1}});
        members::frmForm1Entry& w = openFor("1001");
        EXPECT_EQ(box(w, "txtMemNumber").isEnabled(), c.member);
        EXPECT_EQ(the<QComboBox>(w, "cmbType").isEnabled(), c.member);
        EXPECT_EQ(the<QGroupBox>(w, "fraEmployer").isEnabled(), c.employer);
        EXPECT_EQ(box(w, "txtPxPIN").isEnabled(), c.pin);
        // An open window is only brought forward as it stands, so it is closed to let the next
        // round load with its own setting.
        w.close();
    }
}

TEST_F(Form1WindowTest, ATransmittedClaimKeepsItsMembershipType) {
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ?", {at(2024, 6, 20)});
    members::frmForm1Entry& w = openFor("1001");
    // Filling the type box while the form loads must not set off the warning; it belongs to a
    // change made by the clerk.
    EXPECT_EQ(messages.count(), 0);
    QComboBox& type = the<QComboBox>(w, "cmbType");
    type.setCurrentIndex(2);
    EXPECT_EQ(messages.last().text,
              "You cannot make adjustment on Membership Type. Patient's Claim is already "
              "transmitted");
    // The warning does not turn the box back: index 2 stays selected, and what is held back is the
    // frame that depends on the type.
    EXPECT_EQ(type.currentIndex(), 2);
    EXPECT_FALSE(the<QGroupBox>(w, "fraOWWAIndigent").isEnabled());
    // Cleared while the window is open. The next change of type goes through without a restart,
    // which shows that the transmittal date is looked up at each change and not remembered from
    // the opening.
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = NULL");
    type.setCurrentIndex(3);
    EXPECT_TRUE(the<QGroupBox>(w, "fraOWWAIndigent").isEnabled());
    type.setCurrentIndex(1);
    EXPECT_FALSE(the<QGroupBox>(w, "fraOWWAIndigent").isEnabled());
}

TEST_F(Form1WindowTest, MemberEmployerAndZipLookUps) {
    members::frmForm1Entry& w = openFor("1001");
    // The dash is dropped on entry, and the number then brings in the name, address, employer and
    // birth date together.
    enter(w, "txtMemNumber", "12-345");
    EXPECT_EQ(box(w, "txtMemNumber").text(), "12345");
    EXPECT_EQ(box(w, "txtMember(5)").text(), "MARIA");
    EXPECT_EQ(box(w, "txtMember(6)").text(), "QUEZON CITY, NCR");
    EXPECT_EQ(box(w, "txtMember(14)").text(), "ACME");
    EXPECT_EQ(the<QDateEdit>(w, "dtpBday").date(), QDate(1979, 2, 3));
    // The look-up leaves the membership type alone: it is still the one the form opened with,
    // although this member is on file as GSIS.
    EXPECT_EQ(the<QComboBox>(w, "cmbType").currentIndex(), 0);
    // Lower case is typed as upper case.
    box(w, "txtMember(8)").clear();
    QTest::keyClicks(&box(w, "txtMember(8)"), "reyes");
    EXPECT_EQ(box(w, "txtMember(8)").text(), "REYES");
    // An employer number not on file empties its name and address for a new one.
    enter(w, "txtEmplrNumber", "NEW9");
    // Name and address are emptied so that the details of the employer before, ACME in MAKATI,
    // cannot be left standing under a number they do not belong to.
    EXPECT_EQ(box(w, "txtMember(14)").text(), "");
    EXPECT_EQ(box(w, "txtMember(13)").text(), "");
    enter(w, "txtEmplrNumber", "EMP1");
    EXPECT_EQ(box(w, "txtMember(13)").text(), "MAKATI");
    // The zip code: an unknown one keeps the place, an emptied one clears it.
    QLineEdit& zip = box(w, "txtMember(9)");
    zip.clear();
    EXPECT_EQ(box(w, "txtMember(6)").text(), "");
    QTest::keyClicks(&zip, "1100");
    EXPECT_EQ(box(w, "txtMember(6)").text(), "QUEZON CITY, NCR");
    // Leaves "110", which is no known code. Codes pass through such partial values while they are
    // being typed, so the place is kept until a known code replaces it or the box is emptied.
    QTest::keyClick(&zip, Qt::Key_Backspace);
    EXPECT_EQ(box(w, "txtMember(6)").text(), "QUEZON CITY, NCR");
    // The pick list fills the member as the number does.
    enter(w, "txtMemNumber", "");
    the<QComboBox>(w, "cmbType").setCurrentIndex(1);  // the member's type, GSIS
    pick("frmMemberPicker", "12-345");
    // The number box was emptied above, so the 12345 seen next can only have come from the picked
    // row.
    click(w, "cmdMemberList");
    EXPECT_EQ(box(w, "txtMemNumber").text(), "12345");
    EXPECT_EQ(box(w, "txtMember(11)").text(), "5 LUNA");
}

TEST_F(Form1WindowTest, TheSearchLoadsThePickedAdmission) {
    // A second admission of patient H1, this one as an outpatient, so that the search result has
    // to draw on more than the inpatient record 1001.
    insert("Patient_Data.tbOutPatient",
           {{"IDNum", "2001B"}, {"HospNum", "H1"}, {"AdmDate", at(2024, 7, 2, 9)}});
    members::frmForm1Entry& w = openFor("");
    dialogs.expect("frmSearch", [](QDialog& d) {
        // The dialog is handed the search text and hands back the picked row through dynamic
        // properties. The text arrives in upper case although "juan" was typed.
        EXPECT_EQ(d.property("Search").toString(), "JUAN");
        d.setProperty("PatientKey", "H1");  // the row picked
        d.setProperty("IdNum", "2001B");
        return QDialog::Accepted;
    });
    QTest::keyClicks(&box(w, "TextSearch"), "juan");
    QTest::keyClick(&box(w, "TextSearch"), Qt::Key_Return);
    EXPECT_EQ(box(w, "txtPatInfo(0)").text(), "2001B");
    EXPECT_TRUE(box(w, "txtPatInfo(0)").isEnabled());
    ui::FlexGrid& list = the<ui::FlexGrid>(w, "grdListConsultation");
    // One heading row and the two admissions of the patient, not just the one picked.
    EXPECT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.TextMatrix(1, 1), "1001");
    EXPECT_EQ(list.TextMatrix(2, 1), "2001B");
}

TEST_F(Form1WindowTest, SavedFormsReopenWithEverything) {
    members::frmForm1Entry& w = openFor("1001");
    // No relationship: the label turns red and the clerk is told, nothing else happens.
    enter(w, "txtMemNumber", "12-345");
    // Save stops at the first field that is missing. The sex is not chosen either, but only the
    // relationship is reported, so one message is expected here and the next one after the
    // following Save.
    click(w, "cmdCheckMDR");
    EXPECT_TRUE(isRed(&the<QLabel>(w, "lblMember(1)")));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "Relationship is a required field! Please fill out to proceed.");
    messages.clear();
    EXPECT_TRUE(w.isVisible());
    click(w, "optRelative(2)");
    the<QComboBox>(w, "cmbType").setCurrentIndex(2);
    the<QDateEdit>(w, "dtpFrom").setDate(QDate(2024, 3, 1));
    the<QDateEdit>(w, "dtpReceived").setDate(QDate(2024, 6, 3));
    // Holds characters that tend to get damaged on the way: a quote for SQL, an ampersand and
    // angle brackets for markup, and a letter outside ASCII. The reopened form must show the very
    // same text.
    box(w, "txtMember(12)").setText("O'HARA & <CO> Ñ");
    // Neither sex chosen: asked for, never taken for one.
    click(w, "cmdCheckMDR");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Sex is a required field! Please fill out to proceed.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedForm1").toInt(), 0);
    messages.clear();
    click(w, "optPat(1)");
    click(w, "cmdCheckMDR");
    EXPECT_FALSE(isRed(&the<QLabel>(w, "lblMember(1)")));
    // Reading the window after it has closed relies on the object outliving its own closing; it is
    // hidden, not destroyed, at this point.
    EXPECT_FALSE(w.isVisible()) << messages.texts().join("\n").toStdString();
    // A save writes the number in two places, the patient's registration and the form itself, and
    // both must agree.
    EXPECT_EQ(value("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient"), "12345");
    EXPECT_EQ(value("SELECT MemberNumber FROM Davrelon.tbMedForm1"), "12345");

    members::frmForm1Entry& again = openFor("1001");
    EXPECT_EQ(box(again, "txtMember(12)").text(), "O'HARA & <CO> Ñ");
    EXPECT_EQ(the<QComboBox>(again, "cmbType").currentText(), "OWWA");
    EXPECT_TRUE(the<QRadioButton>(again, "optRelative(2)").isChecked());
    EXPECT_TRUE(the<QRadioButton>(again, "optPat(1)").isChecked());
    EXPECT_EQ(the<QDateEdit>(again, "dtpFrom").date(), QDate(2024, 3, 1));
    EXPECT_EQ(the<QDateEdit>(again, "dtpReceived").date(), QDate(2024, 6, 3));
    // The employer was never typed in this test: the number came with the member look-up and still
    // has to be stored with the form.
    EXPECT_EQ(box(again, "txtEmplrNumber").text(), "EMP1");
}

// Save checks the form first and says which field to mend; the supervisor is asked only for a
// complete form, once a Save; a refused supervisor writes nothing.
TEST_F(Form1WindowTest, ChecksComeFirstAndTheSupervisorIsAskedOncePerSave) {
    state::hospital().blnAllowUserVerification = true;
    members::frmForm1Entry& w = openFor("1001");
    // Relationship and sex are chosen beforehand, which leaves the PhilHealth number as the one
    // required field still open.
    click(w, "optRelative(2)");
    click(w, "optPat(0)");
    // Qt reports a focus widget only while a window of the application is active, so without this
    // line the focus check below would fail even if the window had set the focus correctly.
    QApplication::setActiveWindow(&w);
    click(w, "cmdCheckMDR");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "PhilHealth # is a required field! Please fill out to proceed.");
    EXPECT_EQ(QApplication::focusWidget(), &box(w, "txtMemNumber"));
    EXPECT_FALSE(dialogs.pending());
    // Only the keys are sent, with no look-up to follow, so the dash stays in the box and is
    // expected in the stored number at the end.
    QTest::keyClicks(&box(w, "txtMemNumber"), "12-345");
    // A birth date the box cannot take is not typed: the box keeps to its range.
    EXPECT_EQ(the<QDateEdit>(w, "dtpBday").maximumDate(), QDate::currentDate());
    EXPECT_EQ(the<QDateEdit>(w, "dtpBday").minimumDate(), QDate(1900, 1, 1));
    // Counts the prompts over both Saves. The scripts capture it by reference, which holds because
    // they run before this test returns.
    int asked = 0;
    dialogs.expect("frmTransaction_UserValidation", [&asked](QDialog& d) {
        ++asked;
        QTest::keyClick(&d, Qt::Key_Escape);
        return QDialog::Rejected;
    });
    messages.clear();
    click(w, "cmdCheckMDR");
    EXPECT_EQ(asked, 1);
    // Turning the supervisor prompt away is no error, so it ends the save without a message.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedForm1").toInt(), 0);
    dialogs.expect("frmTransaction_UserValidation", [&asked](QDialog&) {
        ++asked;
        state::hospital().blnUserValidated = true;
        return QDialog::Accepted;
    });
    click(w, "cmdCheckMDR");
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(w.isVisible()) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(value("SELECT MemberNumber FROM Davrelon.tbMedForm1"), "12-345");
    // Version 1 means that the form has been written once, so the refused attempt before it left
    // no trace.
    EXPECT_EQ(value("SELECT RowVersion FROM Davrelon.tbMedForm1").toInt(), 1);
}

// Another workstation saved the admission's Claim Form 1 since this window opened it: the save
// is refused with who saved and when, nothing is written, the entries stay on screen.
TEST_F(Form1WindowTest, AFormSavedElsewhereSinceItOpenedIsRefusedAndKeptOnScreen) {
    storedForm();
    members::frmForm1Entry& w = openFor("1001");
    box(w, "txtMember(12)").setText("MINE");
    {
        // A second connection to the same database plays the other workstation. The block ends its
        // life before the window saves, so it cannot hold on to the database meanwhile.
        data::Db other(db().location());
        claims::form1::saveForm1(other, members_test::form1SavedBy("E200", "1001", "THEIRS", 0));
    }
    // Counted after the other save, which may log something itself; any increase from here on
    // would come from the refused one.
    const int logs = value("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt();
    click(w, "cmdCheckMDR");
    ASSERT_GE(messages.count(), 1);
    // Only the beginning is compared, because the time of the other save follows and differs from
    // run to run.
    EXPECT_TRUE(messages.last().text.startsWith("This Claim Form 1 was changed by E200 at "))
        << messages.last().text.toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(box(w, "txtMember(12)").text(), "MINE");
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedMember"), "THEIRS");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), logs);
}

TEST_F(Form1WindowTest, ARelationshipUnlikeTheRecordIsConfirmed) {
    storedForm();
    const auto recorded = data::Procedures::standIn(
        "Davre_CheckPrevPHIC_Relationship", [](data::Db&, const QVariantList&) {
            // The record says "S", which agrees with option 1. Option 0 therefore raises the
            // question, and option 1 further down saves without one.
            return server::proc::oneRow({"Relationship"}, {"S"});
        });
    members::frmForm1Entry& w = openFor("1001");
    click(w, "optRelative(0)");
    // The answers are used in the order of the messages: OK to the notice, No to going on, OK to
    // the advice to verify. The No is what keeps the form from being saved.
    messages.answer(ui::vbOK).answer(ui::vbNo).answer(ui::vbOK);
    click(w, "cmdCheckMDR");
    ASSERT_EQ(messages.count(), 3) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(messages.shown()[0].text,
              "Double check the Patient's relationship to the Member, it's not the same with "
              "the previous data.");
    EXPECT_EQ(messages.shown()[1].text, "Do you want to proceed?");
    EXPECT_EQ(messages.shown()[1].title, "WARNING");
    EXPECT_EQ(messages.shown()[2].text, "Please verify and make adjustments.");
    EXPECT_TRUE(w.isVisible());
    messages.clear();
    click(w, "optRelative(1)");
    click(w, "cmdCheckMDR");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Form1WindowTest, AFailedSaveWritesNothingAndStaysOpen) {
    storedForm();
    // The return type is spelled out because the body only throws; left to deduction it would be
    // void and not fit a procedure that returns records.
    const auto failing = data::Procedures::standIn(
        "Davre_SaveMemberRelationship", [](data::Db&, const QVariantList&) -> data::RecordSet {
            throw data::DbError(QStringLiteral("disk full"));
        });
    members::frmForm1Entry& w = openFor("1001");
    box(w, "txtMember(12)").setText("CHANGED");
    click(w, "cmdCheckMDR");
    EXPECT_TRUE(messages.last().text.startsWith("Unable to save. Please check "));
    EXPECT_TRUE(messages.last().text.contains("disk full"));
    EXPECT_TRUE(w.isVisible());
    // The changed name must not remain in the member table although a later or earlier part of the
    // same save failed: the save takes effect as a whole or not at all.
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedMember"), "DELA CRUZ");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 0);
}

TEST_F(Form1WindowTest, DeletingTheSecondOfThreeRowsKeepsEachRowsKey) {
    storedForm();
    // Gives the rows telling contents, HOSP 1 to HOSP 3 at 100, 200 and 300, so that a mix-up
    // after the deletion shows in the values.
    for (int order : {1, 2, 3}) {
        insert("Davrelon.tbPHICOtherHospital",
               {{"MemberNumber", "12345"},
                {"OrderNum", order},
                {"ConfinementPeriod", "01/02/2020-01/03/2020"},
                {"HospitalName", QStringLiteral("HOSP %1").arg(order)},
                {"RoomAndBoard", 100 * order}});
    }
    members::frmForm1Entry& w = openFor("1001");
    ui::FlexGrid& grid = *w.otherHospitals();
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(3, 2), "HOSP 3");
    EXPECT_EQ(grid.TextMatrix(3, 7), "0");
    grid.setRow(2);
    grid.setCol(1);
    click(w, "cmdDelete");
    ASSERT_EQ(grid.Rows(), 3);
    // HOSP 3 has moved up from row 3 to row 2. Its visible number and the one kept in column 11
    // must move with it, or the save would address a row that is no longer there.
    EXPECT_EQ(grid.TextMatrix(2, 0), "2");
    EXPECT_EQ(grid.TextMatrix(2, 11), "2");
    // The row leaves the table at once, before any Save.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbPHICOtherHospital").toInt(), 2);
    // Changes the room and board of the moved row. After Save the 333.00 has to be found with HOSP
    // 3 under order number 2, and HOSP 1 must be untouched.
    grid.setTextMatrix(2, 3, "333.00");
    click(w, "cmdCheckMDR");
    EXPECT_FALSE(w.isVisible()) << messages.texts().join("\n").toStdString();
    const data::RecordSet rs = db().open(
        "SELECT OrderNum, HospitalName, RoomAndBoard FROM Davrelon.tbPHICOtherHospital "
        "ORDER BY OrderNum");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.at(0, 1).toString(), "HOSP 1");
    EXPECT_EQ(rs.at(1, 0).toInt(), 2);
    EXPECT_EQ(rs.at(1, 1).toString(), "HOSP 3");
    EXPECT_DOUBLE_EQ(rs.at(1, 2).toDouble(), 333.0);
}

TEST_F(Form1WindowTest, OtherHospitalCellsAreTypedAndConfirmed) {
    storedForm();
    members::frmForm1Entry& w = openFor("1001");
    // A widget on a tab that is not in front does not count as visible, so the editor checks below
    // need this tab selected first.
    the<QTabWidget>(w, "SSTab1").setCurrentIndex(1);
    ui::FlexGrid& grid = *w.otherHospitals();
    grid.setRow(1);
    grid.setCol(1);
    grid.DblClick();
    QLineEdit& period = box(w, "txtMBCondate");
    ASSERT_TRUE(period.isVisible());
    // Both halves are proper dates, but the period ends two days before it starts, and that is
    // enough to refuse it.
    period.setText("01/05/2020-01/03/2020");
    QTest::keyClick(&period, Qt::Key_Return);
    EXPECT_EQ(messages.last().text, "Invalid Date Format");
    // Crosses the end of a year. Compared as text, "12/28/2019" would come after "01/03/2020", so
    // accepting it requires comparing real dates.
    period.setText("12/28/2019-01/03/2020");
    QTest::keyClick(&period, Qt::Key_Return);
    // Enter on an accepted cell stores it and moves to the next column, which is how the test gets
    // from the period to the name and on to the amount in column 3.
    EXPECT_EQ(grid.Col(), 2);
    QLineEdit& entry = box(w, "txtEntry");
    QTest::keyClicks(&entry, "st. luke");
    QTest::keyClick(&entry, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 2), "ST. LUKE");
    // An amount cell takes every key; Enter refuses what is no amount, naming the cell, the
    // editor keeping the text and the cell what it held; an amount is stored as "0.00".
    const struct {
        const char* typed;
        const char* refusal;  // "" stored
        const char* stored;
    } amounts[] = {
        {"12,5a", "Room and Board (row 1) is not an amount: \"12,5a\".", ""},
        {"-1", "Room and Board (row 1) cannot be negative.", ""},
        {"12.345", "Room and Board (row 1) has more than two decimals.", ""},
        {"99999999999", "Room and Board (row 1) cannot be more than 999,999,999.99.", ""},
        {"1,234.5", "", "1234.50"},
    };
    // What the cell held before any attempt; each refusal must leave exactly this.
    const QString before = grid.TextMatrix(1, 3);
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.typed);
        messages.clear();
        // A refused text stays in the editor, so it is removed before the next one is typed;
        // otherwise the two would run together.
        entry.selectAll();
        QTest::keyClick(&entry, Qt::Key_Backspace);
        QTest::keyClicks(&entry, a.typed);
        EXPECT_EQ(entry.text(), a.typed) << "every key taken";
        QTest::keyClick(&entry, Qt::Key_Return);
        // Looks at the first character: an empty refusal text marks the amount that is accepted.
        // That case has to stay last, because accepting it moves the editor on to column 4 and a
        // further amount would land in another cell.
        if (*a.refusal != 0) {
            EXPECT_EQ(messages.texts(), QStringList{a.refusal});
            EXPECT_EQ(grid.Col(), 3);
            EXPECT_EQ(entry.text(), a.typed);
            EXPECT_EQ(grid.TextMatrix(1, 3), before);
        } else {
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(grid.TextMatrix(1, 3), a.stored);
        }
    }
    // Enter with nothing typed in the next amount cell stores a zero amount in the same
    // two-decimal form.
    QTest::keyClick(&entry, Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 4), "0.00");
}

}  // namespace

namespace {

TEST_F(Form1WindowTest, RefreshDeletesTheEntryAfterTheQuestion) {
    storedForm();
    members::frmForm1Entry& w = openFor("1001");
    // The No comes first, to show that the stored form is still there before the Yes removes it.
    messages.answer(ui::vbNo);
    click(w, "btnRefresh");
    EXPECT_EQ(messages.last().text, "Are you sure?");
    EXPECT_EQ(messages.last().title, "WARNING");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedForm1").toInt(), 1);
    messages.answer(ui::vbYes);
    click(w, "btnRefresh");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedForm1").toInt(), 0);
    // The admission number can still be read from the closed window, so the code that opened it
    // can tell which admission it was about.
    EXPECT_EQ(w.IdNum(), "1001");
}

TEST_F(Form1WindowTest, TheAdmittingCategoryIsUpdatedAndLogged) {
    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "M1"}, {"PHICDescription", "MEMBER"}});
    members::frmForm1Entry& w = openFor("1001");
    QLineEdit& code = box(w, "txtMedCode");
    QTest::keyClicks(&code, "m1");
    // The description is looked up by the code exactly as it stands in the box, so lower case
    // finds nothing here.
    EXPECT_EQ(box(w, "txtMedDescription").text(), "");
    code.setText("M1");
    EXPECT_EQ(box(w, "txtMedDescription").text(), "MEMBER");
    // Put back to lower case on purpose: the update turns it into "M1" before storing and logging,
    // and the box shows that form afterwards.
    code.setText("m1");
    click(w, "cmdUpdateDavrelon");
    EXPECT_EQ(messages.last().text, "Membership updated.");
    EXPECT_EQ(value("SELECT DavrelonType FROM Patient_Data.tbPatient"), "M1");
    EXPECT_EQ(value("SELECT Remarks FROM Davrelon.tbMedLogs"),
              "Form 1: Update 1001 DavrelonType to M1");
    // A cancelled pick list changes and stores nothing.
    dialogs.expect("frmMedType", [](QDialog&) { return QDialog::Rejected; });
    click(w, "cmdHelp");
    EXPECT_EQ(box(w, "txtMedCode").text(), "M1");
    // Still the one entry from the update above.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 1);
}

TEST_F(Form1WindowTest, RelationshipOptionsFillTheMemberOfANewForm) {
    members::frmForm1Entry& w = openFor("1001");
    // Option 0 copies the patient's own name, address, birth date and sex into the member's boxes.
    click(w, "optRelative(0)");
    EXPECT_EQ(box(w, "txtMember(12)").text(), "DELA CRUZ");
    EXPECT_EQ(box(w, "txtMember(11)").text(), "12 RIZAL ST");
    EXPECT_EQ(the<QDateEdit>(w, "dtpBday").date(), QDate(1980, 7, 1));
    EXPECT_TRUE(the<QRadioButton>(w, "optPat(0)").isChecked());
    // With another relationship the copied details would belong to the wrong person, so they are
    // taken out again. Both sex options end up unchecked, and the birth date, which cannot be
    // blank, falls back to the earliest date the box allows.
    click(w, "optRelative(2)");
    EXPECT_EQ(box(w, "txtMember(12)").text(), "");
    EXPECT_EQ(box(w, "txtMember(9)").text(), "");
    EXPECT_FALSE(the<QRadioButton>(w, "optPat(0)").isChecked());
    EXPECT_FALSE(the<QRadioButton>(w, "optPat(1)").isChecked());
    EXPECT_EQ(the<QDateEdit>(w, "dtpBday").date(), QDate(1900, 1, 1));
}

TEST_F(Form1WindowTest, AnotherMembersAvailmentsLeaveTheClaimsMember) {
    storedForm();
    // A past admission claimed under a different member number, 7-7, by the same patient H1.
    insert("Davrelon.tbMedForm1", {{"IDNum", "900"}, {"MemberNumber", "7-7"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "900"},
                                     {"HospNum", "H1"},
                                     {"AdmDate", at(2023, 2, 1)},
                                     {"DcrDate", at(2023, 2, 3)}});
    members::frmForm1Entry& w = openFor("1001");
    ui::FlexGrid& grid = the<ui::FlexGrid>(w, "grdMemberAccountList");
    EXPECT_EQ(grid.TextMatrix(1, 0), "1001");
    // Two boxes with similar names are involved: this one only chooses whose availments are
    // listed, while txtMemNumber, checked below, holds the member of the claim and must not follow
    // it.
    enter(w, "txtMemberNumber", "7-7");
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "900");
    EXPECT_EQ(grid.TextMatrix(1, 2), "02/01/2023");
    EXPECT_EQ(box(w, "txtMemNumber").text(), "12345");
    enter(w, "txtMemberNumber", "NONE");
    // A number without availments leaves the heading and one blank row, not a grid of headings
    // alone.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
}

}  // namespace

namespace {

TEST_F(Form1WindowTest, WithEClaimsPhase1TheMemberIsCheckedAndTheWindowStays) {
    storedForm();
    // Both values are in place before the window opens. With this phase on, a successful Save also
    // runs the member check, and the window stays open afterwards, unlike in the other save tests.
    state::hospital().blnActivatePhase1 = true;
    state::hospital().strHospitalCode = "H0001";
    members::frmForm1Entry& w = openFor("1001");
    box(w, "txtMemNumber").setText("12-345/6");
    click(w, "optRelative(1)");
    click(w, "cmdCheckMDR");
    EXPECT_TRUE(w.isVisible()) << messages.texts().join("\n").toStdString();
    // The wait frame is hidden and Save is open again, so the check has finished and given the
    // form back to the clerk.
    EXPECT_FALSE(the<QGroupBox>(w, "fraWait").isVisible());
    EXPECT_TRUE(the<QPushButton>(w, "cmdCheckMDR").isEnabled());
    const data::RecordSet log =
        db().open("SELECT UserID, MemberPIN, RequestKind FROM Davrelon.tbMedEClaimsLog");
    ASSERT_EQ(log.recordCount(), 1);
    // The request carries the number without any separators: "12-345/6" loses both the dash and
    // the slash and becomes "123456".
    EXPECT_EQ(log.text("MemberPIN"), "123456");
    EXPECT_EQ(log.text("UserID"), "E100");
    EXPECT_EQ(log.toInt("RequestKind"), 0);
    // The number is saved as typed, without its dashes where the registration keeps it.
    EXPECT_EQ(value("SELECT MemberNumber FROM Davrelon.tbMedForm1"), "12-345/6");
    // Here only the dash is taken out and the slash stays, so one typed number is expected in
    // three different forms: request log, form and registration.
    EXPECT_EQ(value("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient"), "12345/6");
}

}  // namespace
