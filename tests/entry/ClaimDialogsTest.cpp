/*
 * Drives the claim, diagnosis, cancellation and patient search dialogs through their real widgets
 * against a test database. Each test inserts its rows, queues a handler for the dialog it is about
 * to open, then opens the window by name. The handler runs while the dialog is up, types and
 * clicks as a user would, and ends it with a result code. Checks then fall on three places: the
 * widgets inside the handler, the value the window hands back, and the stored rows. Message boxes
 * and nested dialogs go through the fixture's queues as well, so an answer or handler has to be
 * queued before the action that triggers it.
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
#include <QTest>

#include "PickerFixture.h"
#include "Screenshot.h"
#include "data/Db.h"
#include "entry/frmCancellation.h"
#include "entry/frmClaimProcessors.h"
#include "state/Hospital.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"

using testing_support::child;
using testing_support::doubleClickCell;
using testing_support::PickerTest;

namespace {

// Looks a widget up by object name and dereferences the result at once, so the name must exist in
// the dialog with exactly this type. The reference belongs to the dialog and should not be kept
// once the handler has returned.
QPushButton& button(QDialog& d, const char* name) {
    return *child<QPushButton>(d, name);
}
QLineEdit& line(QWidget& d, const QString& name) {
    return *child<QLineEdit>(d, name);
}
QPlainTextEdit& text(QDialog& d, const char* name) {
    return *child<QPlainTextEdit>(d, name);
}
// Sends a real mouse click instead of calling the slot, so a disabled button does not react. Tests
// that depend on a save must therefore have the button enabled first.
void click(QDialog& d, const char* name) {
    QTest::mouseClick(&button(d, name), Qt::LeftButton);
}

// Shared base for the dialog tests. It adds two shortcuts to the picker fixture: one queues a
// handler and opens a window, the other scripts the supervisor prompt that a save may raise on top
// of it.
class ClaimDialogsTest : public PickerTest {
  protected:
    // Returns what the window hands back, which is separate from the dialog code returned by the
    // handler. Handlers that close the dialog through its own button or Esc return d.result();
    // those that just look at it return QDialog::Rejected.
    QVariant open(const char* window, const ui::WindowArgs& args,
                  std::function<int(QDialog&)> handler) {
        // The handler has to be queued before the window opens, because the open call comes back
        // with the dialog's value and by then it is too late to act on the widgets.
        dialogs.expect(QString::fromLatin1(window), std::move(handler));
        return ui::Windows::open(QString::fromLatin1(window), args);
    }
    // A supervisor who validates (or refuses) at the prompt.
    void supervisor(bool validates) {
        // The outcome is given twice, as the shared hospital flag and as the dialog code, so both
        // agree whichever the caller reads. The bool is captured by value because the handler runs
        // after this method has returned. Queue it before the click that raises the prompt.
        dialogs.expect("frmTransaction_UserValidation", [validates](QDialog&) {
            state::hospital().blnUserValidated = validates;
            return validates ? QDialog::Accepted : QDialog::Rejected;
        });
    }
};

TEST_F(ClaimDialogsTest, ProceduresListShowsWrittenAndCodedProcedures) {
    // The three rows cover three cases: a padded description that must come out trimmed, a blank
    // one that must leave no empty line, and one without a written procedure.
    insert("Patient_Data.tbPatientProcedure", {{"IDNum", "1001"},
                                               {"Description", " APPENDECTOMY "},
                                               {"WrittenProcedures", "OPEN APPENDECTOMY & DRAIN"},
                                               {"SeqNo", 1}});
    insert("Patient_Data.tbPatientProcedure",
           {{"IDNum", "1001"}, {"Description", "  "}, {"SeqNo", 2}});
    insert("Patient_Data.tbPatientProcedure",
           {{"IDNum", "1001"}, {"Description", "SUTURE"}, {"SeqNo", 3}});
    open("frmProcedures", {{"IdNum", "1001"}}, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Procedures from Medical Records");
        testing_support::screenshot(d, "frmProcedures");
        EXPECT_EQ(text(d, "txtWrittenProc").toPlainText(), "OPEN APPENDECTOMY & DRAIN");
        // Each coded procedure ends with a line break, the last one too. SeqNo 2 holds blanks and
        // is skipped, so APPENDECTOMY is followed directly by SUTURE.
        EXPECT_EQ(text(d, "txtICDProc").toPlainText(), "APPENDECTOMY\nSUTURE\n");
        EXPECT_TRUE(text(d, "txtICDProc").isReadOnly());
        click(d, "cdmClose");
        return d.result();
    });
    // A patient without procedures opens with both boxes empty and no error.
    open("frmProcedures", {{"IdNum", "1002"}}, [](QDialog& d) {
        EXPECT_EQ(text(d, "txtWrittenProc").toPlainText(), "");
        EXPECT_EQ(text(d, "txtICDProc").toPlainText(), "");
        return QDialog::Rejected;
    });
}

TEST_F(ClaimDialogsTest, DiagnosisDialogHandsBackTheFirstFiveCodedAndWrittenDiagnoses) {
    // Two history rows give two written diagnoses. The admission diagnosis is shown with its
    // blanks, while the final ones come back trimmed as Diag1 and Diag2, and Diag3 stays empty.
    insert("Patient_Data.tbPatientHistory",
           {{"IDNum", "1001"}, {"AdmDiagnosis", " FEVER "}, {"FinalDiagnosis", "PNEUMONIA"}});
    insert("Patient_Data.tbPatientHistory", {{"IDNum", "1001"}, {"FinalDiagnosis", " UTI "}});
    // Seven rows, two more than the five slots checked in the result. The codes are padded, so for
    // i = 1 the stored " C1 " must come back as "C1". ICDDiagnosis gets a different text from
    // ICDDescription, which shows that the description box and ICDDesc5 are filled from
    // ICDDescription.
    for (int i = 1; i <= 7; ++i) {
        insert("Patient_Data.tbPatientDiagnosis", {{"IDNum", "1001"},
                                                   {"ICDCode", QStringLiteral(" C%1 ").arg(i)},
                                                   {"ICDDescription", QStringLiteral("D%1").arg(i)},
                                                   {"ICDDiagnosis", QStringLiteral("X%1").arg(i)},
                                                   {"SeqNo", i}});
    }
    // The key is passed with blanks around it and must still find patient 1001.
    const QVariantMap seven =
        open("frmDiagnosis", {{"IdNum", " 1001 "}}, [](QDialog& d) {
            EXPECT_EQ(text(d, "txtAdmDx").toPlainText(), " FEVER ");
            EXPECT_EQ(text(d, "txtDiagnosis").toPlainText(), "PNEUMONIA");
            testing_support::screenshot(d, "frmDiagnosis");
            // The box lists seven lines, one line break per row, although the result is checked up
            // to the fifth code.
            EXPECT_EQ(text(d, "txtICD").toPlainText().count('\n'), 7);
            EXPECT_TRUE(text(d, "txtDescription").toPlainText().startsWith("D1\nD2\n"));
            // Closing with Esc still hands the diagnoses back; this dialog needs no confirming
            // button.
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        }).toMap();
    EXPECT_EQ(seven["ICD1"], "C1");
    EXPECT_EQ(seven["ICD5"], "C5");
    EXPECT_EQ(seven["ICDDesc5"], "D5");
    EXPECT_EQ(seven["Diag1"], "PNEUMONIA");
    EXPECT_EQ(seven["Diag2"], "UTI");
    EXPECT_EQ(seven["Diag3"], "");
    const QVariantMap none = open("frmDiagnosis", {{"IdNum", "NEW"}}, [](QDialog& d) {
                                 EXPECT_EQ(text(d, "txtAdmDx").toPlainText(), "");
                                 EXPECT_EQ(text(d, "txtICD").toPlainText(), "");
                                 return QDialog::Rejected;
                             }).toMap();
    EXPECT_EQ(none["ICD1"], "");
    EXPECT_EQ(none["Diag1"], "");
}

TEST_F(ClaimDialogsTest, FinalDiagnosisIsRequiredAndSavedText) {
    // The patient row must exist beforehand, since the saved diagnosis is read back from this
    // table by the same IDNum.
    insert("Davrelon.tbMedPatient", {{"IDNum", "OP1"}});
    open("frmFinalDiagnosis", {{"IdNum", "OP1"}}, [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Final Diagnosis");
        testing_support::screenshot(d, "frmFinalDiagnosis");
        EXPECT_EQ(text(d, "txtFinalDx").toPlainText(), "");
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text, "Final Diagnosis is a required field.");
        text(d, "txtFinalDx").setPlainText("   ");
        click(d, "cmdSave");  // blanks are no diagnosis either
        // The count shows that the second click raised a message of its own; the text alone would
        // also match the one left by the first click.
        EXPECT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.last().text, "Final Diagnosis is a required field.");
        // The quote, ampersand, angle brackets and Ñ must survive the trip through the database
        // unchanged, while the outer blanks are trimmed before storing.
        text(d, "txtFinalDx").setPlainText("  GASTRITIS, A'B & <C> Ñ ");
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text, "Successfully Saved!");
        // A successful save leaves the dialog open, so the handler has to close it with the cancel
        // button.
        EXPECT_TRUE(d.isVisible());
        click(d, "cmdCancel");
        return d.result();
    });
    open("frmFinalDiagnosis", {{"IdNum", "OP1"}}, [](QDialog& d) {
        EXPECT_EQ(text(d, "txtFinalDx").toPlainText(), "GASTRITIS, A'B & <C> Ñ");
        return QDialog::Rejected;
    });
    // The save also records who made it; E100 is the user the tests run as.
    EXPECT_EQ(db().scalar("SELECT FinalDxUser FROM Davrelon.tbMedPatient WHERE IDNum = 'OP1'"),
              "E100");
    insert("Patient_Data.tbPatientHistory", {{"IDNum", "1001"}, {"AdmDiagnosis", "CHEST PAIN"}});
    // The admission diagnosis has its own window, fed from the patient history instead of the
    // claim table, and it closes on Esc.
    open("frmAdmDiagnosis", {{"IdNum", "1001"}}, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Admission Diagnosis");
        testing_support::screenshot(d, "frmAdmDiagnosis");
        EXPECT_EQ(text(d, "txtAdmDx").toPlainText(), "CHEST PAIN");
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
}

TEST_F(ClaimDialogsTest, FooterNotesAreShownSavedAndHandedBack) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}});
    // The notes travel two ways on OK: they are stored for the patient and returned to the caller
    // as a plain string.
    const QVariant footer = open("frmMedSOAFooter", {{"IdNum", "1001"}}, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Foot Notes");
        testing_support::screenshot(d, "frmMedSOAFooter");
        EXPECT_EQ(text(d, "txtFootNotes").toPlainText(), "");
        text(d, "txtFootNotes").setPlainText("PAID IN FULL - O'NEIL & <SON> Ñ");
        click(d, "cmdOK");
        return d.result();
    });
    EXPECT_EQ(footer, "PAID IN FULL - O'NEIL & <SON> Ñ");
    // Reopening and rejecting still returns the stored notes, so a caller gets the current text
    // even when the user changes nothing.
    const QVariant again = open("frmMedSOAFooter", {{"IdNum", "1001"}}, [](QDialog& d) {
        EXPECT_EQ(text(d, "txtFootNotes").toPlainText(), "PAID IN FULL - O'NEIL & <SON> Ñ");
        return QDialog::Rejected;
    });
    EXPECT_EQ(again, "PAID IN FULL - O'NEIL & <SON> Ñ");
}

TEST_F(ClaimDialogsTest, CategoryPickerSearchesByDescriptionStart) {
    // Sequence runs against the order of insertion, so finding "I" in row 1 and " E " in row 2
    // shows that the list is sorted by Sequence.
    insert("Davrelon.tbAdmPHICtable",
           {{"PHICCode", " E "}, {"PHICDescription", "EMPLOYED"}, {"Sequence", 2}});
    insert("Davrelon.tbAdmPHICtable",
           {{"PHICCode", "I"}, {"PHICDescription", "INDIGENT"}, {"Sequence", 1}});
    insert("Davrelon.tbAdmPHICtable",
           {{"PHICCode", "M"}, {"PHICDescription", "MEMBER OF OFW"}, {"Sequence", 3}});
    const QVariantMap picked = open("frmMedType", {}, [](QDialog& d) {
                                   EXPECT_EQ(d.windowTitle(), "Davrelon Type");
                                   testing_support::screenshot(d, "frmMedType");
                                   auto& grid = *child<ui::FlexGrid>(d, "GridMedType");
                                   EXPECT_EQ(grid.TextMatrix(1, 1), "I");
                                   EXPECT_EQ(grid.TextMatrix(2, 1), " E ");
                                   // Lower case "em" must match EMPLOYED but not MEMBER OF OFW,
                                   // which has the same letters one place further in. Two rows
                                   // remain: the heading and the single match.
                                   QTest::keyClicks(&line(d, "txtSearch"), "em");
                                   EXPECT_EQ(grid.TextMatrix(1, 2), "EMPLOYED");
                                   EXPECT_EQ(grid.Rows(), 2);
                                   click(d, "cmdSelect");
                                   return d.result();
                               }).toMap();
    // The grid shows the code as stored, with its blanks; the value handed back is trimmed.
    EXPECT_EQ(picked["PHICCode"], "E");
    EXPECT_EQ(picked["PHICDescription"], "EMPLOYED");
    // Cancelling returns an empty code, which is how a caller tells it from a pick.
    const QVariantMap cancelled = open("frmMedType", {}, [](QDialog& d) {
                                      click(d, "cmdCancel");
                                      return d.result();
                                  }).toMap();
    EXPECT_EQ(cancelled["PHICCode"], "");
}

TEST_F(ClaimDialogsTest, ClaimProcessorsSaveOneFormAfterTheSupervisor) {
    // Accounts of the claims department (8); the look-up prints "FIRST M. LAST".
    insert("Password.tbPasswordMain", {{"EmployeeID", "E7"},
                                       {"LastName", "SANTOS"},
                                       {"FirstName", "ANA"},
                                       {"MiddleName", "MARIE"},
                                       {"DepartmentID", "8"}});
    insert("Password.tbPasswordMain", {{"EmployeeID", "E8"},
                                       {"LastName", "CRUZ"},
                                       {"FirstName", "LEO"},
                                       {"MiddleName", "B"},
                                       {"DepartmentID", "8"}});
    open("frmClaimProcessors", {{"IdNum", " 1001 "}, {"Caption", "1001 - SANTOS, ANA"}},
         [this](QDialog& d) {
             EXPECT_EQ(d.windowTitle(), "1001 - SANTOS, ANA");
             testing_support::screenshot(d, "frmClaimProcessors");
             // The cast relies on the window name opening this very class. It gives access to the
             // box and date picker of a form type without spelling out the widget names.
             auto& w = static_cast<entry::frmClaimProcessors&>(d);
             // A patient without saved processors starts with empty codes and today's date for
             // every form type.
             for (const QString& t : entry::frmClaimProcessors::formTypes()) {
                 EXPECT_EQ(w.box(t, 0)->text(), "");
                 EXPECT_EQ(w.datePicker(t)->date(), QDate::currentDate());
             }
             // Save without a processor.
             click(d, "cmdcf3Save");
             EXPECT_EQ(messages.last().text, "Unknown. Make sure the Employee has user rights.");
             // Enter on a known code fills the name.
             QTest::keyClicks(&line(d, "txtcf3(0)"), "E7");
             QTest::keyClick(&line(d, "txtcf3(0)"), Qt::Key_Return);
             // The middle name MARIE is cut to its initial by the look-up. The employee search
             // below writes the name in another order, so the text in the box tells which of the
             // two filled it.
             EXPECT_EQ(line(d, "txtcf3(1)").text(), "ANA M. SANTOS");
             // An unknown code opens the employee search for that row; a pick fills it (the
             // typed code, looked up again, is still unknown: the pick's name stays).
             QTest::keyClicks(&line(d, "txtcf2(0)"), "ZZ");
             // Must be queued before the Return key below, since that key press opens the search
             // on top of this dialog.
             dialogs.expect("frmSearchEmployee", [](QDialog& s) {
                 auto& grid = *child<ui::FlexGrid>(s, "flxEmployee");
                 // The search lists CRUZ ahead of SANTOS although E7 was inserted first. Typing
                 // "s" then brings SANTOS to row 1, the row the double click picks.
                 EXPECT_EQ(grid.TextMatrix(1, 1), "E8");
                 testing_support::screenshot(s, "frmSearchEmployee");
                 QTest::keyClicks(&line(s, "txtSearch"), "s");
                 EXPECT_EQ(grid.TextMatrix(1, 1), "E7");
                 doubleClickCell(grid, 1, 1);
                 return s.result();
             });
             // Return is pressed in the name box, not in the code box where ZZ was typed; the
             // dialog goes by the code of the same row. The pick replaces ZZ with E7.
             QTest::keyClick(&line(d, "txtcf2(1)"), Qt::Key_Return);
             EXPECT_EQ(line(d, "txtcf2(0)").text(), "E7");
             EXPECT_EQ(line(d, "txtcf2(1)").text(), "SANTOS, ANA MARIE");
             // Enter on an empty code empties the name.
             line(d, "txtcf1(1)").setText("X");
             QTest::keyClick(&line(d, "txtcf1(0)"), Qt::Key_Return);
             EXPECT_EQ(line(d, "txtcf1(1)").text(), "");

             w.datePicker("CF3")->setDate(QDate(2026, 3, 5));
             // A refused supervisor prompt must end the save silently: no new message and no
             // stored record. The count is taken beforehand because earlier steps have already
             // raised messages.
             supervisor(false);
             const int before = messages.count();
             click(d, "cmdcf3Save");
             EXPECT_EQ(messages.count(), before);
             EXPECT_EQ(db().call("Davre_GetClaimProcessor", {"1001"}).recordCount(), 0);
             supervisor(true);
             click(d, "cmdcf3Save");
             EXPECT_EQ(messages.last().text, "Successfully Saved!");
             // The dialog is rejected after the save, so the values found on reopening come from
             // the database write and not from accepting the dialog.
             return QDialog::Rejected;
         });
    // The CF2 row was filled in above but its own save button was not pressed, so it must come
    // back empty. Saving one form does not carry the others along.
    open("frmClaimProcessors", {{"IdNum", "1001"}}, [](QDialog& d) {
        EXPECT_EQ(line(d, "txtcf3(0)").text(), "E7");
        EXPECT_EQ(line(d, "txtcf3(1)").text(), "ANA M. SANTOS");
        EXPECT_EQ(child<QDateEdit>(d, "dtpcf3")->date(), QDate(2026, 3, 5));
        EXPECT_EQ(line(d, "txtcf2(0)").text(), "");  // only CF3 was saved
        return QDialog::Rejected;
    });
}

TEST_F(ClaimDialogsTest, DialysisRegisterChecksThePinAndSaves) {
    // Status "0" makes the record inactive, which the check box must show as unticked once the
    // record is loaded.
    insert("Davrelon.tbMedPDD", {{"PDDNum", "P1"},
                                 {"PIN", "1111-2222-3333"},
                                 {"LastName", "ABAD"},
                                 {"FirstName", "ROSA"},
                                 {"Status", "0"},
                                 {"PDDRegDate", QDate(2026, 1, 5)}});
    open("frmPDD", {}, [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "PhilHealth Dialysis Database");
        testing_support::screenshot(d, "frmPDD");
        auto& grid = *child<ui::FlexGrid>(d, "flxPDDList");
        EXPECT_EQ(grid.TextMatrix(1, 1), "P1");
        EXPECT_EQ(grid.TextMatrix(1, 2), "ABAD, ROSA");
        // Saving stays disabled until a record is loaded, and the form returns to that state after
        // a successful save.
        EXPECT_FALSE(button(d, "cmdSave").isEnabled());
        // Load the record on Yes.
        messages.answer(ui::vbYes);
        doubleClickCell(grid, 1, 1);
        EXPECT_EQ(line(d, "txtLName").text(), "ABAD");
        EXPECT_EQ(child<QDateEdit>(d, "dpPDDRegDate")->date(), QDate(2026, 1, 5));
        EXPECT_FALSE(child<QCheckBox>(d, "chkActive")->isChecked());
        EXPECT_TRUE(button(d, "cmdSave").isEnabled());
        // PIN lengths: 11 refused, 12 with dashes passes.
        const struct {
            // Dashes do not count towards the length: "1111-2222-333" has 13 characters but 11
            // digits and is refused, while "ABCD-1234-5678" has 12 without its dashes and passes,
            // letters included.
            const char* pin;
            bool saved;
        } pins[] = {{"1111-2222-333", false}, {"12345678901", false}, {"ABCD-1234-5678", true}};
        // The accepted PIN has to stay last. A save clears the form and disables the button, so a
        // case after it would click in vain, and the checks below the loop expect the state a save
        // leaves behind.
        for (const auto& c : pins) {
            // The loaded record's number P1 is overwritten with P2, so the save adds a second row
            // to the list. The message says "Updated" for a new record too.
            line(d, "txtPDD").setText("P2");
            line(d, "txtLName").setText("DELA CRUZ Ñ'");
            line(d, "txtPIN").setText(c.pin);
            click(d, "cmdSave");
            EXPECT_EQ(messages.last().text,
                      c.saved ? "Successfully Updated!"
                              : "Invalid PHIC Accreditation Number! Please verify.")
                << c.pin;
        }
        EXPECT_EQ(line(d, "txtPIN").text(), "");  // cleared after the save
        EXPECT_FALSE(button(d, "cmdSave").isEnabled());
        EXPECT_EQ(grid.TextMatrix(2, 1), "P2");
        // A search that finds nothing blanks the list.
        QTest::keyClicks(&line(d, "txtSearch"), "ZZ");
        EXPECT_EQ(grid.TextMatrix(1, 1), "");
        return QDialog::Rejected;
    });
    EXPECT_EQ(db().scalar("SELECT PIN FROM Davrelon.tbMedPDD WHERE PDDNum = 'P2'"),
              "ABCD-1234-5678");
    EXPECT_EQ(db().scalar("SELECT LastName FROM Davrelon.tbMedPDD WHERE PDDNum = 'P2'"),
              "DELA CRUZ Ñ'");
}

// Starts with one active form (1001, SANTOS) and one already cancelled (1002, ABAD) with old
// remarks. Just the active one has a quality objective row, so the tests can read that table
// without naming a patient. The base set-up has to run before these inserts.
class CancellationTest : public ClaimDialogsTest {
  protected:
    void SetUp() override {
        ClaimDialogsTest::SetUp();
        insert("Davrelon.tbMedPatient",
               {{"IDNum", "1001"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}});
        insert("Davrelon.tbMedPatient",
               {{"IDNum", "1002"}, {"LastName", "ABAD"}, {"FirstName", "LEO"}});
        insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"MemberNumber", "11"}});
        insert("Davrelon.tbMedForm1", {{"IDNum", "1002"},
                                       {"MemberNumber", "22"},
                                       {"Cancelled", "1"},
                                       {"CancelledRemarks", "OLD"}});
        insert("Davrelon.tbQualityObjective", {{"IDNum", "1001"}});
    }
    // The column name is put into the SQL text because a placeholder can't stand for an
    // identifier; the id is bound as a value. A NULL column reads as an empty string here, so a
    // check against "" does not tell the two apart.
    QString form1(const char* id, const char* column) {
        return db()
            .scalar(
                QStringLiteral("SELECT %1 FROM Davrelon.tbMedForm1 WHERE IDNum = ?").arg(column),
                {id})
            .toString();
    }
};

TEST_F(CancellationTest, CancelWithRemarksThenRestore) {
    state::hospital().strSiteCode = "XWF";
    // Rows are ordered by name: row 1 is ABAD (1002, cancelled) and row 2 is SANTOS (1001,
    // active). The fixed row numbers below rest on that order.
    open("frmCancellation", {}, [this](QDialog& d) {
        auto& grid = *child<ui::FlexGrid>(d, "grdCancel");
        // The layout's heads over the data, the flags kept in the hidden eighth column.
        EXPECT_EQ(grid.Cols(), 8);
        EXPECT_EQ(grid.TextMatrix(0, 1), "Member Number ");
        EXPECT_EQ(grid.TextMatrix(0, 6), "Remarks");
        EXPECT_EQ(grid.ColWidth(3), 3000);
        // Zero width hides the flag column without removing it, so the dialog can still read
        // whether a row is cancelled: "1" for cancelled, "0" for active. Rows are hidden the same
        // way, by a height of 0.
        EXPECT_EQ(grid.ColWidth(7), 0);
        EXPECT_EQ(grid.TextMatrix(1, 7), "1");
        EXPECT_EQ(grid.TextMatrix(1, 2), "1002");
        EXPECT_EQ(grid.RowHeight(1), 0);  // cancelled rows hidden
        child<QCheckBox>(d, "ChkHideShow")->click();
        EXPECT_EQ(grid.RowHeight(1), 240);
        testing_support::screenshot(d, "frmCancellation");
        EXPECT_FALSE(child<QWidget>(d, "pc1")->isVisible());
        // Mark 1001, then Esc: nothing is written.
        doubleClickCell(grid, 2, 3);
        EXPECT_TRUE(child<QWidget>(d, "pc1")->isVisible());
        QTest::keyClick(&line(d, "txtRemarks"), Qt::Key_Escape);
        EXPECT_EQ(grid.TextMatrix(2, 7), "0");
        EXPECT_EQ(form1("1001", "UncancelledBy"), "");
        // Mark again and commit with remarks.
        doubleClickCell(grid, 2, 3);
        QTest::keyClicks(&line(d, "txtRemarks"), "dup'd & <x>");
        QTest::keyClick(&line(d, "txtRemarks"), Qt::Key_Return);
        // The row collapses as soon as it is cancelled, even though the check box has just made
        // the cancelled rows visible.
        EXPECT_EQ(grid.RowHeight(2), 0);
        EXPECT_EQ(form1("1001", "Cancelled"), "1");
        // Remarks are stored in capitals, with the quote and the markup characters kept as typed.
        EXPECT_EQ(form1("1001", "CancelledRemarks"), "DUP'D & <X>");
        EXPECT_EQ(form1("1001", "CancelledBy"), "E100");
        // Cancelling also marks the quality objective row. The query joins flag and remarks, so
        // "1" followed by the remarks checks both columns in one comparison.
        EXPECT_EQ(db().scalar("SELECT CancelForm1 || Remarks FROM Davrelon.tbQualityObjective"),
                  "1DUP'D & <X>");
        // Restore the old cancelled one.
        doubleClickCell(grid, 1, 3);
        EXPECT_EQ(form1("1002", "Cancelled"), "0");
        EXPECT_EQ(form1("1002", "CancelledRemarks"), "");
        EXPECT_EQ(form1("1002", "UncancelledBy"), "E100");
        EXPECT_EQ(messages.count(), 0);
        // The last-name search paints and moves to the row.
        QTest::keyClicks(&line(d, "txtSearch"), "aba");
        EXPECT_EQ(grid.Row(), 1);
        return QDialog::Rejected;
    });
}

// More forms than the list holds: the first ones by name, and a search reads its matches from
// the database before it moves to the first one.
TEST_F(CancellationTest, ALongListShowsItsFirstFormsAndSearchesTheRest) {
    {
        // One transaction covers the 1040 inserts, which spares a commit for each. The block
        // closes before the dialog opens, so the rows are committed by the time it reads them.
        data::Transaction tx(db());
        for (int i = 0; i < 520; ++i) {
            const QString id = QString::number(20000 + i);
            // The number in the first name is padded to three digits, A007 for i = 7, so that
            // sorting by name follows i. Without the padding A10 would sort before A2 and the row
            // checks below would fail.
            insert("Davrelon.tbMedPatient",
                   {{"IDNum", id},
                    {"LastName", "CRUZ"},
                    {"FirstName", QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'))}});
            insert("Davrelon.tbMedForm1",
                   {{"IDNum", id}, {"MemberNumber", QStringLiteral("77-%1").arg(i)}});
        }
        tx.commit();
    }
    open("frmCancellation", {}, [this](QDialog& d) {
        auto& grid = *child<ui::FlexGrid>(d, "grdCancel");
        auto& more = *child<QLabel>(d, "lblMore");
        // There are 522 forms with the two from the set-up, and the list stops at 500. ABAD takes
        // row 1 and CRUZ, A000 row 2, so row 500 holds A498; the label says that more exist.
        EXPECT_EQ(grid.Rows() - grid.FixedRows(), 500);
        EXPECT_EQ(grid.TextMatrix(1, 3), "ABAD, LEO");
        EXPECT_EQ(grid.TextMatrix(500, 3), "CRUZ, A498");
        EXPECT_EQ(more.text(), "more rows: refine the search");
        EXPECT_EQ(grid.RowHeight(1), 0);  // the cancelled form hidden
        // A name past the list's end: its forms read, the first one found and painted.
        QTest::keyClicks(&line(d, "txtSearch"), "cruz, a51");
        // "a51" matches A510 to A519, ten forms that all lie beyond the 500 loaded at first, so
        // they can't come from a search within the grid.
        EXPECT_EQ(grid.Rows() - grid.FixedRows(), 10);
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.TextMatrix(1, 3), "CRUZ, A510");
        EXPECT_EQ(grid.cellBackColor(1, 3), 0x9DD8F7u);
        EXPECT_EQ(more.text(), "");
        // By admission number, then member number.
        child<QComboBox>(d, "cmbSearch")->setCurrentIndex(1);
        line(d, "txtSearch").clear();
        EXPECT_EQ(grid.Rows() - grid.FixedRows(), 500);  // the first forms again
        // 20519 is the last form inserted and lies outside the first 500 as well. The row is read
        // through grid.Row() because the search moves there.
        QTest::keyClicks(&line(d, "txtSearch"), "20519");
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 2), "20519");
        child<QComboBox>(d, "cmbSearch")->setCurrentIndex(2);
        line(d, "txtSearch").clear();
        // Member number 77-505 belongs to i = 505, hence admission number 20505.
        QTest::keyClicks(&line(d, "txtSearch"), "77-505");
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 2), "20505");
        // A form found is cancelled as in the whole list.
        doubleClickCell(grid, grid.Row(), 3);
        QTest::keyClicks(&line(d, "txtRemarks"), "dup");
        QTest::keyClick(&line(d, "txtRemarks"), Qt::Key_Return);
        EXPECT_EQ(form1("20505", "Cancelled"), "1");
        EXPECT_EQ(form1("20505", "CancelledRemarks"), "DUP");
        EXPECT_EQ(messages.count(), 0);
        return QDialog::Rejected;
    });
}

TEST_F(ClaimDialogsTest, AdmissionSearchSendsTheCodeOfModeAndType) {
    // One patient has an in-patient and an out-patient admission, so a single name search must
    // bring up rows from both tables.
    insert("Patient_Data.tbMaster",
           {{"HospNum", "H1"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}});
    insert("Patient_Data.tbPatient",
           {{"IDNum", "5001"}, {"HospNum", "H1"}, {"AdmDate", testing_support::at(2026, 1, 2)}});
    insert("Patient_Data.tbOutPatient",
           {{"IDNum", "5002B"}, {"HospNum", "H1"}, {"AdmDate", testing_support::at(2026, 1, 1)}});
    const QVariant none = open("frmSearch", {{"Search", "santos"}}, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Searching...");
        testing_support::screenshot(d, "frmSearch");
        auto& grid = *child<ui::FlexGrid>(d, "grdAdmInfo");
        EXPECT_EQ(grid.TextMatrix(1, 3), "5001");
        EXPECT_EQ(grid.TextMatrix(2, 3), "5002B");
        child<QComboBox>(d, "cmbSearch")->setCurrentIndex(2);
        // With the mode at its third entry, this type narrows the list to the out-patient
        // admission: 5002B moves up to row 1 and row 2 reads empty.
        child<QRadioButton>(d, "OptType(2)")->click();  // code 9
        EXPECT_EQ(grid.TextMatrix(1, 3), "5002B");
        EXPECT_EQ(grid.TextMatrix(2, 3), "");
        // Nineteen characters are typed and the box holds 15 at the end. The quote turns into a
        // blank and the letters into capitals, so "x'abc" shows as "X ABC".
        QTest::keyClicks(&line(d, "txtSearch(0)"), "x'abcdefghijklmnopq");
        EXPECT_EQ(line(d, "txtSearch(0)").text().size(), 15);
        EXPECT_TRUE(line(d, "txtSearch(0)").text().contains("X ABC"));
        return QDialog::Rejected;
    });
    // Leaving without a pick gives an invalid QVariant, not an empty map, so callers can test
    // isValid().
    EXPECT_FALSE(none.isValid()) << "closed without a pick";
    const QVariantMap picked = open("frmSearch", {{"Search", "SANTOS"}}, [](QDialog& d) {
                                   doubleClickCell(*child<ui::FlexGrid>(d, "grdAdmInfo"), 1, 2);
                                   return d.result();
                               }).toMap();
    // A pick returns two keys: the hospital number of the patient and the number of the chosen
    // admission.
    EXPECT_EQ(picked.value("PatientKey").toString(), "H1");
    EXPECT_EQ(picked.value("IdNum").toString(), "5001");
}

}  // namespace

namespace {

TEST_F(ClaimDialogsTest, InPatientListPickerHandsBackTheCurrentCell) {
    insert("Patient_Data.tbMaster",
           {{"HospNum", "H1"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}});
    insert("Patient_Data.tbMaster",
           {{"HospNum", "H2"}, {"LastName", "ABAD"}, {"FirstName", "LEO"}});
    insert("Patient_Data.tbPatient",
           {{"IDNum", "5001"}, {"HospNum", "H1"}, {"AdmDate", testing_support::at(2026, 1, 2)}});
    insert("Patient_Data.tbPatient",
           {{"IDNum", "5002"}, {"HospNum", "H2"}, {"AdmDate", testing_support::at(2026, 1, 3)}});
    // "SAN" matches SANTOS but not ABAD, so a single row is filled. This grid keeps the admission
    // number in column 0, unlike the pickers above that start at column 1.
    const QVariant picked = open("frmPatientList", {{"SearchString", "SAN"}}, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Patient List ( IN-PATIENT )");
        testing_support::screenshot(d, "frmPatientList");
        auto& grid = *child<ui::FlexGrid>(d, "grdList");
        EXPECT_EQ(grid.TextMatrix(1, 0), "5001");
        EXPECT_EQ(grid.TextMatrix(2, 0), "");
        // OK returns the text of the current cell, so the column matters as much as the row;
        // another column would hand back something other than the admission number.
        grid.setRow(1);
        grid.setCol(0);
        click(d, "cmdOK");
        return d.result();
    });
    EXPECT_EQ(picked, "5001");
    // Leaving through the exit button hands back an empty string, even though an empty search text
    // was given and no cell was chosen.
    const QVariant none = open("frmPatientList", {{"SearchString", ""}}, [](QDialog& d) {
        click(d, "cmdExit");
        return d.result();
    });
    EXPECT_EQ(none, "");
}

}  // namespace
