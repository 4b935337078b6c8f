/*
 * Drives the claim status windows as a user would and then reads the database to see what they
 * stored. A test inserts its claims, takes a window from the shared instances, sets its claim
 * number or period, and queues a handler that clicks and types once the window opens. Message
 * boxes and further dialogs are answered from scripts, which have to be queued before the action
 * that raises them. The state of the hospital and the window instances are shared between tests,
 * so the fixture sets the user flags before each test and unloads the windows after it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "LookupDb.h"
#include "Scripted.h"
#include "state/Hospital.h"
#include "status/frmBatchUpdateDeniedClaims.h"
#include "status/frmDeferredClaims.h"
#include "status/frmDenied.h"
#include "status/frmNearlyElapsedClaims.h"
#include "status/frmNoticeAdmittedPHICPx.h"
#include "status/frmPHICReceived.h"
#include "status/frmStatusofClaims.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::Backend;
using testing_support::child;
using testing_support::LookupDb;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// The windows and their procedures on both database engines.
class StatusWindows : public testing_support::BackendTest {
  protected:
    // The tests start with a validated user and with verification switched off. Both flags are
    // shared state that some tests change, so they are set again each time; a refused prompt in
    // one test would otherwise carry over into the next.
    void SetUp() override {
        BackendTest::SetUp();
        state::hospital().blnUserValidated = true;
        state::hospital().blnAllowUserVerification = false;
    }
    // The windows are unloaded before the base fixture is torn down, so the next test does not
    // meet the claim number or the contents left in a window by this one.
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
    // Returns a single value, so a query without a WHERE clause is only meaningful in a test that
    // has one claim.
    QVariant value(const QString& sql) { return fx().db().scalar(sql); }
    // Inserts a claim with nothing but its number and then sets each further column by its own
    // UPDATE. A column name cannot be a bound parameter, so it is placed in the text of the
    // statement, while the value and the number are bound.
    void claim(const char* id,
               const std::initializer_list<std::pair<const char*, QVariant>>& more = {}) {
        testing_support::Row base = {{"IDNum", id}};
        fx().insert("Davrelon.tbMedPatient", base);
        for (const auto& [column, v] : more) {
            fx().db().execute(
                QStringLiteral("UPDATE Davrelon.tbMedPatient SET %1 = ? WHERE IDNum = ?")
                    .arg(QLatin1String(column)),
                {v, QString::fromLatin1(id)});
        }
    }
    // Shows the window as its caller does and lets `drive` work it.
    template <class T>
    void run(T& window, std::function<void(QDialog&)> drive) {
        // The handler has to be queued before the window is shown, because showModal returns only
        // after the handler has worked the window. That is also why the handlers may capture local
        // variables of the test by reference.
        dialogs.expect(window.objectName(), [drive](QDialog& d) {
            // DAVRELON_SHOTS=<folder>: a picture of each window as it opens.
            const QString shots = qEnvironmentVariable("DAVRELON_SHOTS");
            // Without the variable no picture is taken. The file carries the object name of the
            // window, so a later opening of the same window replaces the earlier picture.
            if (!shots.isEmpty()) {
                d.grab().save(QDir(shots).filePath(d.objectName() + ".png"));
            }
            drive(d);
            return QDialog::Accepted;
        });
        window.showModal();
    }

    // Each test gets a fresh fixture object, so the recorded messages and the queued handlers
    // start anew.
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
};

// Types into a date box that has an input mask. The old text is deleted first and the cursor put
// at the start, so that the digits fill the mask from its first place: 12311994 becomes 12/31/1994
// without typing the slashes.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    box->setCursorPosition(0);
    QTest::keyClicks(box, text);
}

TEST_P(StatusWindows, DenialDatesFromNineteenNinetyFiveOnAndBlankBoxesSendEmptyTexts) {
    // The claim has an approval date but no appeal date, which is the combination that makes the
    // window leave the approval box blank.
    claim("1001", {{"DateDenied", QDate(2020, 1, 2)}, {"DateApproved", QDate(2020, 3, 3)}});
    auto& w = ui::Instances::get<status::frmDenied>();
    w.setIdNum("1001");
    w.setPatientName("DELA CRUZ, JUAN");
    run(w, [&](QDialog& d) {
        EXPECT_EQ(child<QLabel>(d, "lblPatInfo(1)")->text(), "1001");
        auto* denied = child<QLineEdit>(d, "dtDenied");
        EXPECT_EQ(denied->displayText(), "01/02/2020");
        // No appeal: the approval stays empty.
        EXPECT_EQ(child<QLineEdit>(d, "dtApproved")->displayText(), "  /  /    ");
        // The last day before the accepted range. The save must be refused with a message, bring
        // the focus back to the box and leave the window open for the second attempt.
        typeInto(child<QLineEdit>(d, "dtAppeal"), "12311994");
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{"Invalid date!"});
        EXPECT_TRUE(child<QLineEdit>(d, "dtAppeal")->hasFocus());
        // An empty column may come back as an invalid or as a null value, and either one counts as
        // nothing stored.
        EXPECT_FALSE(value("SELECT DateAppealMain FROM Davrelon.tbMedPatient").isValid() &&
                     !value("SELECT DateAppealMain FROM Davrelon.tbMedPatient").isNull());
        // The first accepted day, typed over the refused one.
        typeInto(child<QLineEdit>(d, "dtAppeal"), "01011995");
        // The apostrophe and the semicolon must arrive in the column unchanged.
        QTest::keyClicks(child<QLineEdit>(d, "txtReasonDenied"), "O'NEIL; DROP");
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
    });
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(value("SELECT DateAppealMain FROM Davrelon.tbMedPatient").toDate(),
              QDate(1995, 1, 1));
    // Saving wrote the blank approval box over the stored March 3, 2020.
    EXPECT_TRUE(value("SELECT DateApproved FROM Davrelon.tbMedPatient").isNull());
    EXPECT_EQ(value("SELECT ReasonDeniedMain FROM Davrelon.tbMedPatient").toString(),
              "O'NEIL; DROP");
}

TEST_P(StatusWindows, PrintingTheDenialLetterMarksItAndHandsTypeTwoToTheViewer) {
    claim("1002");
    QVariantMap viewerArgs;
    // The viewer is replaced by a function that keeps the arguments it is opened with, so the test
    // can check what would be printed.
    auto viewer = ui::Windows::standIn("frmView2", {[&](const ui::WindowArgs& a) {
                                                        viewerArgs = a;
                                                        return QVariant();
                                                    },
                                                    {}});
    // Verification is on here, so printing first asks for the user; the second handler below
    // answers that prompt.
    state::hospital().blnAllowUserVerification = true;
    auto& w = ui::Instances::get<status::frmDenied>();
    w.setIdNum("1002");
    dialogs.expect("frmDenied", [&](QDialog& d) {
        QTest::mouseClick(child<QRadioButton>(d, "optLetter(1)"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
        return QDialog::Accepted;
    });
    // This handler names no window and takes the dialog opened by the click in the first one. It
    // must be queued now, since that click happens inside showModal.
    dialogs.expect([](QDialog&) {
        state::hospital().blnUserValidated = true;
        return QDialog::Accepted;
    });
    w.showModal();
    // The second letter option marks isLetterPrinted and must leave the mark of the other letter
    // empty.
    EXPECT_EQ(value("SELECT isLetterPrinted FROM Davrelon.tbMedPatient").toInt(), 1);
    EXPECT_TRUE(value("SELECT isLetterPrintedRTH FROM Davrelon.tbMedPatient").isNull());
    EXPECT_EQ(viewerArgs.value("ReportType").toInt(), 2);
    EXPECT_EQ(viewerArgs.value("WhatReport").toInt(), 29);
    EXPECT_EQ(viewerArgs.value("IdNum").toString(), "1002");
}

TEST_P(StatusWindows, ARefusedPromptPrintsAndMarksNothing) {
    claim("1003");
    state::hospital().blnAllowUserVerification = true;
    auto& w = ui::Instances::get<status::frmDenied>();
    w.setIdNum("1003");
    dialogs.expect("frmDenied", [&](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
        // By now the prompt has been opened and refused within the click, and the denial window
        // must still be there.
        EXPECT_TRUE(d.isVisible());
        return QDialog::Rejected;
    });
    dialogs.expect([](QDialog&) {
        // The fixture leaves the user validated, so the refusal has to withdraw that as well as
        // reject the dialog.
        state::hospital().blnUserValidated = false;
        return QDialog::Rejected;
    });
    w.showModal();
    EXPECT_TRUE(value("SELECT isLetterPrintedRTH FROM Davrelon.tbMedPatient").isNull());
}

TEST_P(StatusWindows, BatchDenialCaptionIsTheYearTwoBack) {
    // Only the year counts: the last day of 2024 gives 2022, and the day after it gives 2023.
    EXPECT_EQ(status::frmBatchUpdateDeniedClaims::captionFor(QDate(2024, 12, 31)),
              "2022 Downwards");
    EXPECT_EQ(status::frmBatchUpdateDeniedClaims::captionFor(QDate(2025, 1, 1)), "2023 Downwards");
}

TEST_P(StatusWindows, BatchDenialMarksTheTickedUnpaidClaimsWithTheCaptionAndUser) {
    // Three years back is earlier than the year of the caption whenever the test runs: in 2025 the
    // claims are of 2022 and the caption says 2023.
    const QDateTime old(QDate(QDate::currentDate().year() - 3, 5, 1), QTime(10, 0));
    for (const char* id : {"2001", "2002"}) {
        claim(id, {{"DcrDate", old}, {"TransDate", old}, {"LastName", "REYES"}});
        fx().insert("Davrelon.tbMedActual", {{"IDNum", id}, {"MedRoomBoard", 1000}});
    }
    auto& w = ui::Instances::get<status::frmBatchUpdateDeniedClaims>();
    run(w, [&](QDialog& d) {
        // Searching is possible only after one of the payment options has been chosen.
        EXPECT_FALSE(child<QPushButton>(d, "cmdSearch")->isEnabled());
        QTest::mouseClick(child<QRadioButton>(d, "optUnderPaid(1)"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "cmdSearch"), Qt::LeftButton);
        EXPECT_EQ(w.strtype(), "1");
        auto* grid = child<ui::FlexGrid>(d, "grdClaims");
        // One heading row and two claims. A failing ASSERT leaves only this handler; the checks
        // after the window has closed still run.
        ASSERT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->TextMatrix(1, 4), "2001");
        EXPECT_EQ(child<QLabel>(d, "lblRemaining")->text(), "2");
        // The two claims have 1,000 each for room and board.
        EXPECT_EQ(child<QLabel>(d, "lblClaim")->text(), "2,000.00");
        grid->setRow(2);
        // The double click acts on the current row, so the row is set first; column 13 then holds
        // the tick.
        emit grid->DblClick();
        EXPECT_EQ(grid->TextMatrix(2, 13), "1");
        QTest::mouseClick(child<QPushButton>(d, "cmdBatchUpdate"), Qt::LeftButton);
        // The updated claim leaves the list, and the heading and claim 2001 remain.
        EXPECT_EQ(grid->Rows(), 2);
    });
    EXPECT_EQ(value("SELECT IsDenied FROM Davrelon.tbMedPatient WHERE IDNum = '2002'").toInt(), 1);
    // The expected remark is computed from today's date, so the check does not age with the
    // calendar.
    EXPECT_EQ(
        value("SELECT DeniedRemarks FROM Davrelon.tbMedPatient WHERE IDNum = '2002'").toString(),
        status::frmBatchUpdateDeniedClaims::captionFor(QDate::currentDate()));
    EXPECT_EQ(value("SELECT DeniedBy FROM Davrelon.tbMedPatient WHERE IDNum = '2002'").toString(),
              "E100");
    // The claim without a tick must not be touched by the batch.
    EXPECT_TRUE(value("SELECT IsDenied FROM Davrelon.tbMedPatient WHERE IDNum = '2001'").isNull());
}

TEST_P(StatusWindows, TaggingReturnedClaimsStoresDateAndTrimmedRemarkAndUntaggingClearsThem) {
    claim("3001");
    auto& w = ui::Instances::get<status::frmDeferredClaims>();
    w.setIdNum("3001");
    run(w, [&](QDialog& d) {
        // A claim not yet tagged offers saving, and there is nothing to untag.
        EXPECT_EQ(child<QPushButton>(d, "cmdSave")->text(), "&Save");
        EXPECT_FALSE(child<QPushButton>(d, "cmdUntaggedRTH")->isEnabled());
        child<QDateEdit>(d, "dtpRTH")->setDate(QDate(2024, 2, 29));
        // The blanks around the remark must be gone when it is stored, while the one between the
        // words stays.
        QTest::keyClicks(child<QPlainTextEdit>(d, "txtRTHRemarks"), "  LACKING CF4  ");
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
    });
    EXPECT_EQ(value("SELECT isTagRTH FROM Davrelon.tbMedPatient").toInt(), 1);
    EXPECT_EQ(value("SELECT RTHDate FROM Davrelon.tbMedPatient").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(value("SELECT RTHRemarks FROM Davrelon.tbMedPatient").toString(), "LACKING CF4");
    // The same window is opened again without setting the claim number, so it has to keep the
    // number and read the stored tag afresh.
    run(w, [&](QDialog& d) {
        EXPECT_EQ(child<QPushButton>(d, "cmdSave")->text(), "&Update");
        EXPECT_EQ(child<QPlainTextEdit>(d, "txtRTHRemarks")->toPlainText(), "LACKING CF4");
        EXPECT_EQ(child<QDateEdit>(d, "dtpRTH")->date(), QDate(2024, 2, 29));
        QTest::mouseClick(child<QPushButton>(d, "cmdUntaggedRTH"), Qt::LeftButton);
    });
    // Untagging sets the flag to 0 but empties the date and the remark to null.
    EXPECT_EQ(value("SELECT isTagRTH FROM Davrelon.tbMedPatient").toInt(), 0);
    EXPECT_TRUE(value("SELECT RTHDate FROM Davrelon.tbMedPatient").isNull());
    EXPECT_TRUE(value("SELECT RTHRemarks FROM Davrelon.tbMedPatient").isNull());
}

TEST_P(StatusWindows, ReceiptWritesTheFirstReceiptOrOnlyTheRefiledOne) {
    // The first claim was never refiled and the second was; both already have a receipt date, so
    // the difference in what is shown comes from TagRefiled.
    claim("4001", {{"PHICReceived", at(2024, 1, 5, 13, 0)}});
    claim("4002", {{"TagRefiled", 1}, {"PHICReceived", at(2024, 1, 5)}});
    auto& w = ui::Instances::get<status::frmPHICReceived>();
    w.setIdNum("4001");
    run(w, [&](QDialog& d) {
        // Not refiled: today, whatever is stored.
        EXPECT_EQ(child<QDateEdit>(d, "dtpDateReceived")->date(), QDate::currentDate());
        child<QDateEdit>(d, "dtpDateReceived")->setDate(QDate(2024, 3, 1));
        QTest::mouseClick(child<QPushButton>(d, "CmdSave"), Qt::LeftButton);
    });
    // For a claim that was not refiled, the chosen date replaces the stored receipt.
    EXPECT_EQ(
        value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '4001'").toDateTime(),
        at(2024, 3, 1));
    w.setIdNum("4002");
    run(w, [&](QDialog& d) {
        // A refiled claim shows its first receipt as stored and gets a second box for the new
        // date.
        EXPECT_EQ(child<QDateEdit>(d, "dtpDateReceived")->date(), QDate(2024, 1, 5));
        EXPECT_TRUE(child<QDateEdit>(d, "dtpRefiledDateReceived")->isVisible());
        child<QDateEdit>(d, "dtpRefiledDateReceived")->setDate(QDate(2024, 4, 2));
        QTest::mouseClick(child<QPushButton>(d, "CmdSave"), Qt::LeftButton);
    });
    EXPECT_EQ(value("SELECT PHICRefiledReceived FROM Davrelon.tbMedPatient WHERE IDNum = '4002'")
                  .toDate(),
              QDate(2024, 4, 2));
    // Saving the refiled receipt must leave the first one as it was.
    EXPECT_EQ(
        value("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = '4002'").toDateTime(),
        at(2024, 1, 5));
}

TEST_P(StatusWindows, APeriodsStatusIncludesItsFirstAndLastDays) {
    // The claims sit on both edges of March: its first instant and its last second belong to the
    // period, while the second before and the instant after do not. An end date compared as
    // midnight of March 31 would lose claim 5002.
    claim("5001", {{"TransDate", at(2024, 3, 1, 0, 0)}, {"ReasonDenied", "NO CF4"}});
    claim("5002", {{"TransDate", at(2024, 3, 31, 23, 59, 59)}});
    claim("5003", {{"TransDate", at(2024, 4, 1, 0, 0)}});
    claim("5004", {{"TransDate", at(2024, 2, 29, 23, 59, 59)}});
    auto& w = ui::Instances::get<status::frmStatusofClaims>();
    w.setStartDate("03/01/2024");
    w.setEndDate("03/31/2024");
    run(w, [&](QDialog& d) {
        auto* grid = child<ui::FlexGrid>(d, "grdClaimStatus");
        ASSERT_EQ(grid->Rows(), 3);
        // The heading is compared exactly, with its spelling and the blank at its end.
        EXPECT_EQ(grid->TextMatrix(0, 1), "Transmital Date ");
        EXPECT_EQ(grid->TextMatrix(1, 0), "5001");
        EXPECT_EQ(grid->TextMatrix(1, 1), "03/01/2024");
        EXPECT_EQ(grid->TextMatrix(1, 4), "NO CF4");
        EXPECT_EQ(grid->TextMatrix(2, 0), "5002");
    });
}

TEST_P(StatusWindows, TaggingANoticeAsPrintedAsksFirstAndNoWritesNothing) {
    fx().insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "P1"}, {"PHICDescription", "EMPLOYED"}});
    fx().insert("Patient_Data.tbMaster",
                {{"HospNum", "H1"}, {"LastName", "DELA CRUZ"}, {"FirstName", "JUAN"}});
    fx().insert("Patient_Data.tbPatient", {{"IDNum", "123"},
                                           {"HospNum", "H1"},
                                           {"DavrelonType", "P1"},
                                           {"AdmDate", at(2024, 5, 1, 8)}});
    auto& w = ui::Instances::get<status::frmNoticeAdmittedPHICPx>();
    // The answers are used in order: the first double click is refused and the second confirmed.
    messages.answer(ui::vbNo).answer(ui::vbYes);
    run(w, [&](QDialog& d) {
        auto* grid = child<ui::FlexGrid>(d, "gePatientList");
        ASSERT_EQ(grid->TextMatrix(1, 1), "123");
        EXPECT_EQ(grid->TextMatrix(1, 0), "1");
        EXPECT_FALSE(child<QCheckBox>(d, "chkAllDates")->isVisible());
        grid->setRow(1);
        emit grid->DblClick();
        // After the refusal no row may exist; the same double click then writes exactly one.
        EXPECT_EQ(fx().count("Davrelon.tbmed_PBEF"), 0);
        emit grid->DblClick();
        EXPECT_EQ(fx().count("Davrelon.tbmed_PBEF"), 1);
        // Tagged: out of the unprinted list.
        EXPECT_EQ(grid->TextMatrix(1, 1), "");
        // The only patient has left the list, so this search runs on an empty grid. The count of
        // two messages below shows that it raises none.
        QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), "X");
    });
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.texts()[0],
              "Do you want to tag patient 123: DELA CRUZ, JUAN as printed(PBEF)?");
    EXPECT_EQ(value("SELECT userid FROM Davrelon.tbmed_PBEF").toString(), "E100");
}

TEST_P(StatusWindows, NearlyElapsedClaimsAreThoseDischargedFortyFiveToFiftyNineDaysAgo) {
    fx().insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "EMPLOYED"}});
    fx().insert("Davrelon.tbMedType", {{"code", 2}, {"Name", "INDIGENT"}});
    // The ages are counted from the date of the database server, which may differ from that of the
    // machine running the test.
    const QDate today = fx().db().serverNow().date();
    // One claim lies on each bound and one a day outside each, so a bound shifted by a day in
    // either direction changes the list.
    const std::pair<const char*, int> ages[] = {
        {"6044", 44}, {"6045", 45}, {"6059", 59}, {"6060", 60}};
    for (const auto& [id, days] : ages) {
        claim(id, {{"DcrDate", QDateTime(today.addDays(-days), QTime(12, 0))},
                   {"MemberType", "1"},
                   {"LastName", "SANTOS"}});
    }
    auto& w = ui::Instances::get<status::frmNearlyElapsedClaims>();
    run(w, [&](QDialog& d) {
        auto* grid = child<ui::FlexGrid>(d, "grdElapsed");
        ASSERT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->TextMatrix(1, 0), "1");
        // The claim discharged longest ago comes first, so 59 days stands above 45.
        EXPECT_EQ(grid->TextMatrix(1, 1), "6059");
        EXPECT_EQ(grid->TextMatrix(2, 0), "2");
        EXPECT_EQ(grid->TextMatrix(2, 1), "6045");
        EXPECT_EQ(grid->ColWidth(6), 0);
        // All the claims have member type 1, so choosing the other type empties the list.
        child<QComboBox>(d, "cmbType")->setCurrentIndex(1);
        EXPECT_EQ(grid->TextMatrix(1, 1), "");
    });
}

// cmdPart34 of a nearly elapsed claim gives the viewer the claim's values only:
// the same after another print that set a report type and figures of its own.
TEST_P(StatusWindows, NearlyElapsedPartsPrintTheSameAfterAnotherPrint) {
    fx().insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "EMPLOYED"}});
    const QDate today = fx().db().serverNow().date();
    // Fifty days lies within the 45 to 59 that the window lists.
    claim("6050", {{"DcrDate", QDateTime(today.addDays(-50), QTime(12, 0))},
                   {"MemberType", "1"},
                   {"LastName", "SANTOS"}});
    // Opens the list, prints the parts of its first claim and returns the viewer's properties as
    // name=value texts. The viewer's handler is queued just before the click that opens it, and a
    // property without a value still gives an entry, so both runs can be compared in full.
    const auto printParts = [&] {
        QStringList shown;
        run(ui::Instances::get<status::frmNearlyElapsedClaims>(), [&](QDialog& d) {
            child<ui::FlexGrid>(d, "grdElapsed")->setRow(1);
            dialogs.expect("frmView", [&shown](QDialog& v) {
                for (const char* name : {"WhatReport", "ReportType", "IdNum", "PatientName",
                                         "TotalDeduction", "TotalPF", "HospNum", "RoomID"}) {
                    shown << QString::fromLatin1(name) + "=" + v.property(name).toString();
                }
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdPart34"), Qt::LeftButton);
        });
        return shown;
    };
    const QStringList first = printParts();
    // Without these two checks, a pair of equally empty lists would pass the comparison at the
    // end.
    EXPECT_TRUE(first.contains("WhatReport=2")) << first.join(", ").toStdString();
    EXPECT_TRUE(first.contains("IdNum=6050")) << first.join(", ").toStdString();
    dialogs.expect("frmView", [](QDialog&) { return int(QDialog::Rejected); });
    // Opens the same viewer for another claim with a report type, a deduction, a hospital number
    // and a room of its own. None of these may show up in the second printing of the parts.
    ui::Windows::open("frmView", {{"WhatReport", 2},
                                  {"ReportType", 1},
                                  {"IdNum", "6051"},
                                  {"TotalDeduction", "1500"},
                                  {"HospNum", "H-9"},
                                  {"RoomID", "R-9"}});
    messages.clear();
    EXPECT_EQ(printParts().join(", ").toStdString(), first.join(", ").toStdString());
}

TEST_P(StatusWindows, TheReturnedClaimsListNumbersItsRows) {
    claim("7001", {{"isTagRTH", 1}, {"RTHDate", QDate(2024, 1, 2)}, {"LastName", "LIM"}});
    claim("7002", {{"isTagRTH", 1}, {"RTHDate", QDate(2024, 1, 3)}});
    // The flag is 0 here, so this claim must stay off the list.
    claim("7003", {{"isTagRTH", 0}});
    auto& w = ui::Instances::get<status::frmRTHList>();
    run(w, [&](QDialog& d) {
        auto* grid = child<ui::FlexGrid>(d, "grdRTH");
        ASSERT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->TextMatrix(1, 0), "1");
        EXPECT_EQ(grid->TextMatrix(1, 1), "7001");
        EXPECT_EQ(grid->TextMatrix(1, 2), "LIM");
        EXPECT_EQ(grid->TextMatrix(2, 0), "2");
        EXPECT_EQ(grid->ColWidth(6), 0);
    });
}

// The list shows the oldest returns up to the bound of the name lists and says when more exist.
TEST_P(StatusWindows, TheReturnedClaimsListIsBoundedAndSaysWhenMoreExist) {
    struct Case {
        int returned;
        int shown;
        const char* note;
    };
    // One claim more than the bound, and then exactly as many as the bound.
    const Case cases[] = {{501, 500, "more rows: the 500 oldest returns are shown"},
                          {500, 500, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returned);
        // Both cases run in one test on the same table, so the rows of the case before are
        // removed.
        fx().db().execute("DELETE FROM Davrelon.tbMedPatient");
        // Returned on one day, in the order of their admission numbers (7001, 7002, ...), and
        // one claim returned a day earlier, the first of the list.
        fx().db().execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Davrelon.tbMedPatient (IDNum, isTagRTH, RTHDate) "
            "SELECT CAST(7000 + i AS VARCHAR(10)), 1, ? FROM n",
            {c.returned - 1, QDate(2024, 1, 3)});
        // This claim completes the count: 500 and this one make 501. It is inserted last and has
        // the highest number, so only its earlier date can put it first.
        claim("9999", {{"isTagRTH", 1}, {"RTHDate", QDate(2024, 1, 2)}});
        auto& w = ui::Instances::get<status::frmRTHList>();
        run(w, [&](QDialog& d) {
            auto* grid = child<ui::FlexGrid>(d, "grdRTH");
            ASSERT_EQ(grid->Rows(), c.shown + 1);
            EXPECT_EQ(grid->TextMatrix(1, 1), "9999");
            EXPECT_EQ(grid->TextMatrix(2, 1), "7001");
            EXPECT_EQ(grid->TextMatrix(c.shown, 0), QString::number(c.shown));
            // Row 1 holds 9999 and row n holds 7000 + n - 1, so row 500 holds 7499. With 501
            // claims returned, 7500 is the one left out.
            EXPECT_EQ(grid->TextMatrix(c.shown, 1), QString::number(7000 + c.shown - 1));
            EXPECT_EQ(child<QLabel>(d, "lblMore")->text(), c.note);
        });
    }
}

// Tests with parameters run only once they are instantiated; this line runs each test above for
// each engine.
INSTANTIATE_BACKENDS(StatusWindows);

}  // namespace
