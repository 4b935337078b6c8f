// The notices, the therapy tags, the exam results and the navigation items of the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "ListWindowFixture.h"
#include "Scripted.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "state/Settings.h"
#include "ui/Commands.h"

using mainwin::frmDavrelon;
using testing_support::ListWindowTest;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using testing_support::WindowRecorder;
namespace lists = testing_support::lists;

namespace {

using ItemsTest = ListWindowTest;

// The timer handlers are called directly, so the test checks the 60-second and 500-millisecond
// intervals without waiting for them. The minute tick decides whether the notice shows and whether
// the picture timer runs; the picture timer just changes the frame.
TEST_F(ItemsTest, ReturnedClaimsNoticeShowsAtTheMinuteTickAndAnimatesOneTwo) {
    // Set before window() is first called, because the minute timer is expected to be running as
    // soon as the window exists.
    state::settings().blnAllowShowRTHClaims = true;
    lists::claim(db(), "100", "H1", "RUIZ", "ANA", "1", daysAgo(80), daysAgo(70));
    db().execute("UPDATE Davrelon.tbMedPatient SET isTagRTH = 1 WHERE IDNum = '100'");
    frmDavrelon& w = window();
    EXPECT_TRUE(w.TimerRTH()->isActive());
    EXPECT_EQ(w.TimerRTH()->interval(), 60000);
    EXPECT_TRUE(w.btnRTH()->isHidden()) << "not before the first minute";
    w.TimerRTH_Timer();
    EXPECT_FALSE(w.btnRTH()->isHidden());
    EXPECT_TRUE(w.TimerImg2()->isActive());
    EXPECT_EQ(w.TimerImg2()->interval(), 500);
    EXPECT_EQ(w.rthPicture(), 0) << "no picture before the first frame";
    QList<int> pictures;
    // The picture starts at 0 and never returns to it: five ticks give 1, 2, 1, 2, 1. An odd
    // number of ticks shows that the cycle has two frames and starts again at 1.
    for (int i = 0; i < 5; ++i) {
        w.TimerImg2_Timer();
        pictures << w.rthPicture();
    }
    EXPECT_EQ(pictures, QList<int>({1, 2, 1, 2, 1}));

    // With no tagged claim left, the next minute tick must undo both effects, hiding the button
    // and stopping the picture timer.
    db().execute("UPDATE Davrelon.tbMedPatient SET isTagRTH = 0");
    w.TimerRTH_Timer();
    EXPECT_TRUE(w.btnRTH()->isHidden());
    EXPECT_FALSE(w.TimerImg2()->isActive());
}

TEST_F(ItemsTest, NoticeButtonsOpenTheirListsAndTheElapsedNoticeIsCheckedAgain) {
    // In place before the window is made, since the notice has to be visible right after loading,
    // with no timer tick.
    state::settings().blnAllowShowElapsedClaims = true;
    db().execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, AdmDate, DcrDate, MemberType) VALUES "
        "('E1', ?, ?, '1')",
        {daysAgo(55), daysAgo(50)});
    frmDavrelon& w = window();
    ASSERT_FALSE(w.btnNotification()->isHidden());
    WindowRecorder windows;
    // The write comes before the click, but the button was checked as visible earlier, so its
    // disappearance can be put down to the check made when the list closes.
    windows.standIn({"frmNearlyElapsedClaims", "frmRTHList", "frmNoticeAdmittedPHICPx"});
    // The list window deals with the claim while it is open.
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ? WHERE IDNum = 'E1'", {now()});
    w.btnNotification()->click();
    EXPECT_TRUE(w.btnNotification()->isHidden()) << "checked again when its list closes";
    // QAbstractButton::click acts on an enabled button even while it is hidden, so this one can be
    // pressed without a returned claim in the database.
    w.btnRTH()->click();
    w.cmdNoticeToPhilhealth()->click();
    EXPECT_EQ(windows.names(),
              QStringList({"frmNearlyElapsedClaims", "frmRTHList", "frmNoticeAdmittedPHICPx"}));
}

TEST_F(ItemsTest, ReturnedToHospitalClaimsNeedsATransmittedClaimOnTheComputedOrPostedTab) {
    lists::claim(db(), "100", "H1", "RUIZ", "ANA", "1", daysAgo(80), daysAgo(70));
    lists::claim(db(), "200", "H2", "RUIZ", "BEN", "1", daysAgo(80), daysAgo(70));
    // The two claims are alike except for this transmittal date, so it alone accounts for the
    // refusal of 100 and the opening for 200.
    db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ? WHERE IDNum = '200'",
                 {daysAgo(20)});
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn({"frmDeferredClaims"});
    ScriptedMessages messages;
    // On the first three tabs the item must stay silent; neither a message nor a window may come
    // before the Posted tab is reached.
    for (int tab : {0, 1, 2}) {
        w.ssTabMed()->setCurrentIndex(tab);
        w.runCommand("mnuRTHClaims");
    }
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(windows.opened.isEmpty());
    search(4, "RUIZ");
    clickRow(4, rowOf(4, 4, "100"));
    w.runCommand("mnuRTHClaims");
    EXPECT_EQ(messages.texts(), QStringList({"Patient claim was not yet transmitted!"}));
    clickRow(4, rowOf(4, 4, "200"));
    w.runCommand("mnuRTHClaims");
    ASSERT_EQ(windows.names(), QStringList({"frmDeferredClaims"}));
    EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), "200");
}

TEST_F(ItemsTest, ChemoOnAnOutPatientRowWritesTheVisitsMark) {
    state::rightFlags().blnAllowTagChemo = true;
    lists::person(db(), "H1", "LIM", "LEA", "F");
    lists::outPatient(db(), "321B", "H1", now());
    frmDavrelon& w = window();
    showActive();
    search(1, "LIM");
    clickRow(1, 1);
    ASSERT_TRUE(w.chkChemo()->isEnabled());
    // Queries the table at every call, so each check sees what was stored and not what the box
    // shows.
    const auto mark = [this] {
        return db().scalar("SELECT IsChemo FROM Patient_Data.tbOutPatient WHERE IDNum = '321B'");
    };
    // The column is null until someone marks the visit. A write made while the row was being shown
    // would have replaced that null with a value.
    EXPECT_TRUE(mark().isNull()) << "showing the marks writes nothing";
    QTest::mouseClick(w.chkChemo(), Qt::LeftButton);
    EXPECT_EQ(mark().toInt(), 1);
    QTest::mouseClick(w.chkChemo(), Qt::LeftButton);
    // Clearing the box stores 0; it does not put the null back.
    EXPECT_EQ(mark().toInt(), 0);
}

TEST_F(ItemsTest, TherapyBoxesFollowTheAdmissionNumberNotTheTab) {
    state::RightFlags& g = state::rightFlags();
    g.blnAllowTagHemo = g.blnAllowTagRT = g.blnAllowTagChemo = true;
    lists::person(db(), "H1", "ONG", "OLIVIA", "F");
    lists::outPatient(db(), "654B", "H1", now());
    // Gives the same visit a computed claim, so that 654B can be selected on the Computed tab
    // while its mark still belongs in tbOutPatient.
    lists::computed(db(), "654B", "H1", now());
    lists::claim(db(), "655D", "H9", "ONG", "OSCAR", "1", daysAgo(3), daysAgo(2));
    frmDavrelon& w = window();
    showActive();
    EXPECT_FALSE(w.chkHemo()->isEnabled()) << "nothing selected at load";
    // The Computed tab has to list out-patients before the search, or 654B would not be found.
    find<QRadioButton>("optInOut(1)")->setChecked(true);
    search(3, "654B");
    clickRow(3, 1);
    ASSERT_TRUE(w.chkRT()->isEnabled());
    QTest::mouseClick(w.chkRT(), Qt::LeftButton);
    EXPECT_EQ(db().scalar("SELECT IsRadiotherapy FROM Patient_Data.tbOutPatient "
                          "WHERE IDNum = '654B'")
                  .toInt(),
              1)
        << "a computed out-patient claim marks its visit";
    w.ssTabMed()->setCurrentIndex(4);
    find<QRadioButton>("optPT(2)")->setChecked(true);
    search(4, "655D");
    clickRow(4, 1);
    // Proves that a row is selected, so the disabled box below comes from the kind of claim and
    // not from an empty selection.
    ASSERT_EQ(w.strSelectedIdNum, "655D");
    EXPECT_FALSE(w.chkRT()->isEnabled()) << "a direct filer has no registration to mark";
    w.disableTherapyBoxes();
    EXPECT_FALSE(w.chkHemo()->isEnabled());
}

TEST_F(ItemsTest, ExamResultsShowForTheSelectedRowOnly) {
    lists::person(db(), "H1", "YAP", "YOLI", "F");
    lists::inPatient(db(), "431", "H1", daysAgo(2));
    // One laboratory charge and one room charge on the same admission. The dialog must list the
    // first and leave out the second, which is why one line is expected.
    db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Description, TransDate) "
        "VALUES ('431', 'CBC', 'LB', 'Complete blood count', ?), "
        "('431', 'RB', 'RB', 'Room and board', ?)",
        {daysAgo(1), daysAgo(1)});
    frmDavrelon& w = window();
    showActive();
    ScriptedDialogs dialogs;
    // Run before any search, with no dialog scripted, so that an opening at this point would
    // appear in the executed list.
    w.runCommand("mnuViewResults");
    EXPECT_TRUE(dialogs.executed().isEmpty()) << "an empty list shows nothing";
    search(0, "YAP");
    // Minus one cannot be a row count, so if the handler never ran the check below fails with a
    // value that says so.
    int lines = -1;
    dialogs.expect("frmResults", [&lines](QDialog& d) {
        auto* grid = d.findChild<ui::FlexGrid*>("grdResults");
        // Rows counts the heading rows too, so the fixed rows are taken off to leave the result
        // lines.
        lines = grid->Rows() - grid->FixedRows();
        EXPECT_EQ(grid->TextMatrix(1, 2), "Complete blood count");
        return int(QDialog::Rejected);
    });
    w.runCommand("mnuViewResults");
    EXPECT_EQ(lines, 1) << "the examinations only";
    EXPECT_EQ(w.strSelectedIdNum, "431");
}

// Before the forms' implementation date the Claim Form 3 items open its dialog on the computed
// claim whose row is current when the item runs: a click on another row, then the item, shows
// the other claim.
TEST_F(ItemsTest, ClaimForm3ShowsTheClaimOfTheRowCurrentWhenItsItemRuns) {
    lists::person(db(), "H1", "REYES", "ANA", "F");
    lists::person(db(), "H2", "REYES", "BEN");
    // Each claim needs its admission, its claim row and its computation. The differing dates also
    // give the two rows different text in column 3, which a later assertion relies on.
    lists::inPatient(db(), "301", "H1", daysAgo(9), daysAgo(6));
    lists::inPatient(db(), "302", "H2", daysAgo(8), daysAgo(3));
    lists::claim(db(), "301", "H1", "REYES", "ANA", "1", daysAgo(9), daysAgo(6));
    lists::claim(db(), "302", "H2", "REYES", "BEN", "1", daysAgo(8), daysAgo(3));
    lists::computed(db(), "301", "H1", daysAgo(1));
    lists::computed(db(), "302", "H2", daysAgo(1));
    frmDavrelon& w = window();
    showActive();
    find<QCheckBox>("chkRecent")->setChecked(false);
    search(3, "REYES");
    ASSERT_EQ(columnOf(3, 1).size(), 2);
    // The server date of 31 May 2012 is put before the forms date of 1 January 2013, which is the
    // condition for these items to open this dialog.
    state::settings().datFormsImplementationDate = QDateTime(QDate(2013, 1, 1), QTime(0, 0));
    state::hospital().datServerDate = QDateTime(QDate(2012, 5, 31), QTime(0, 0));
    ScriptedDialogs dialogs;
    QStringList shown;
    const auto record = [&shown](QDialog& d) {
        QStringList heading;
        for (int i : {4, 5, 6}) {
            const auto* label = d.findChild<QLabel*>(QStringLiteral("lblHeading(%1)").arg(i));
            // A missing label is recorded as text, so it appears as a mismatch in the comparison
            // instead of a null pointer being followed.
            heading << (label != nullptr ? label->text() : QStringLiteral("no label"));
        }
        shown << heading.join(QLatin1Char('|'));
        return int(QDialog::Rejected);
    };
    // Builds the heading the dialog should show from the clicked row: columns 1, 0 and 3
    // correspond to headings 4, 5 and 6. Each part begins with a space because the labels do, and
    // the cell text is trimmed first.
    const auto expected = [this](int row) {
        return QStringList({" " + list(3)->TextMatrix(row, 1).trimmed(),
                            " " + list(3)->TextMatrix(row, 0).trimmed(),
                            " " + list(3)->TextMatrix(row, 3).trimmed()})
            .join(QLatin1Char('|'));
    };
    const int ana = rowOf(3, 1, "301");
    const int ben = rowOf(3, 1, "302");
    // If both rows held the same text here, this part of the heading could not tell one claim from
    // the other.
    ASSERT_NE(list(3)->TextMatrix(ana, 3), list(3)->TextMatrix(ben, 3));
    // The order goes to the second claim and back to the first, so a dialog that kept the claim it
    // first showed would fail at the second step, and one that kept the second would fail at the
    // third.
    const struct {
        int row;
        const char* item;
    } steps[] = {{ana, "mnuCF3NonMCP"}, {ben, "mnuCF3NonMCP"}, {ana, "mnuCF3MCP"}};
    QStringList wanted;
    for (const auto& step : steps) {
        clickRow(3, step.row);
        QAction* item = w.menuItem(QLatin1String(step.item));
        ASSERT_TRUE(item->isEnabled()) << step.item;
        // Scripted anew for each step and before the trigger, because the dialog is executed
        // inside trigger().
        dialogs.expect("frmClaimForm3", record);
        item->trigger();
        wanted << expected(step.row);
    }
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(shown, wanted);
    // value() gives an empty string when the list is too short, so a dialog that never opened is
    // reported as a failed check.
    EXPECT_TRUE(shown.value(0).contains("ANA")) << shown.value(0).toStdString();
    EXPECT_TRUE(shown.value(1).contains("BEN")) << shown.value(1).toStdString();
}

// Each navigation item opens its window by name with its values, or says it is not available.
TEST_F(ItemsTest, NavigationItemsOpenTheirWindowsOrSaySo) {
    struct Case {
        const char* item;
        const char* window;
        ui::WindowArgs args;
    };
    // The arguments are compared as a whole, so an empty set means that the item must pass
    // nothing. No row is selected in this test, which is why the availment items are expected to
    // pass empty keys.
    const QList<Case> cases{
        {"mnu_PMRF", "frmPMRF", {}},
        {"mnuF1Cancellation", "frmCancellation", {}},
        {"mnuPurging", "frmPurging", {}},
        {"mnuPettyCashVoucher", "frmPettyCash", {}},
        {"mnuBatchPayment", "frmPaymentBatchEntry", {}},
        {"mnuPreviousMemberAvailment", "frmMemberAccount", {{"IdNum", ""}}},
        {"mnuPreviousPatientAvailment", "frmPatientAccount", {{"HospNum", ""}, {"IdNum", ""}}},
        {"mnuBatchUpdate", "frmBatchUpdateDeniedClaims", {}},
        {"mnuTransmittalReport", "frmTransmittalReport", {}},
        {"mnuTBDotsTransmittalReport", "frmTransmittalTBDots", {}},
        {"mnuMMHR", "frmMandatory", {}},
        {"mnuBuildCaseRates", "frmBuildICD", {}},
        {"mnuBF_PHICAccreOfDr", "frmBuildFilePHICDoc", {}},
        {"mnu_PDD", "frmPDD", {}},
        {"mnuSignatories", "frmSignatory", {}},
        {"mnuBuildFileLogs", "frmBuildFileLogs", {}},
        {"mnuCompenseMed", "frmVwCompenseMed", {}},
        {"mnuHospitalInfo", "frmHospInfo", {}},
        {"mnuDeleteMember", "frmDeleteMember", {{"DeleteType", true}}},
        {"mnuDeleteEmployer", "frmDeleteMember", {{"DeleteType", false}}},
        {"mnuTransmittedClaims", "frmViewTransmittal", {{"ViewType", "View"}}},
        {"mnuPHICBatchReceived", "frmViewTransmittal", {{"ViewType", "Tagging"}}},
        {"mnu_RUVPoints", "frmRVS", {{"Browse", true}}},
        {"mnuPHICCaseRates", "frmLookUp", {{"strPatType", ""}, {"strCase", "5"}, {"Browse", true}}},
        {"mnuBuildFilesClassification", "frmBuildFiles", {}},
    };
    frmDavrelon& w = window();
    for (const Case& c : cases) {
        if (ui::Commands::find("frmDavrelon", c.item) != nullptr) {
            continue;  // served by its own area
        }
        if (!ui::Windows::has(c.window)) {
            // Emptied so that the message left by the item before cannot satisfy the check.
            w.setStatusPanelText(1, "");
            w.runCommand(c.item);
            EXPECT_EQ(w.statusPanelText(1), ui::MenuTree::plainCaption(w.menuItem(c.item)->text()) +
                                                " is not available yet.")
                << c.item;
        }
        WindowRecorder windows;
        windows.standIn({c.window});
        w.runCommand(c.item);
        ASSERT_EQ(windows.names(), QStringList({c.window})) << c.item;
        EXPECT_EQ(windows.opened[0].args, c.args) << c.item;
    }
    // Changed after the window was made and after the same item opened frmBuildFiles, so the next
    // run has to take the new value into account.
    state::settings().blnAllowBuildFileNew = true;
    WindowRecorder windows;
    // Both targets are registered, so the recorded name shows which of them the setting chose.
    windows.standIn({"frmBuildFilesNew", "frmBuildFiles"});
    w.runCommand("mnuBuildFilesClassification");
    EXPECT_EQ(windows.names(), QStringList({"frmBuildFilesNew"})) << "the setting as loaded";
}

TEST_F(ItemsTest, ItemsOfTheSelectedClaimCheckTheirClaimFirst) {
    for (const char* id : {"100", "200D"}) {
        // Both claims share a surname, and the number serves as the first name. That is where the
        // caption checked at the end, 100 - SY, 100, gets its parts.
        lists::claim(db(), id, "H1", "SY", QLatin1String(id), "1", daysAgo(8), daysAgo(3));
    }
    // The two settings act separately. Setting 22 decides whether payments for direct filers are
    // accepted, and setting 21 chooses between frmPaymentListNew at 1 and frmPaymentList at 0.
    db().execute(
        "INSERT INTO Davrelon.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES ('21', 1), "
        "('22', 0)");
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn({"frmPaymentListNew", "frmPaymentList", "frmReason", "frmClaimProcessors",
                     "frmSlashingInfo", "frmPHICReceived"});
    ScriptedMessages messages;

    // Not on the Posted tab, or nothing selected: nothing at all.
    for (const char* item : {"mnuPaymentEntry", "mnuReason", "mnuSlashing", "mnuPHICReceived"}) {
        w.runCommand(item);
    }
    w.tbDavrelon_ButtonClick(7);
    EXPECT_TRUE(windows.opened.isEmpty());
    EXPECT_EQ(messages.count(), 0);
    // Tested here just while the item has no command registered for it; with one, its behaviour
    // belongs to that command.
    if (ui::Commands::find("frmDavrelon", "mnu_ClaimProcessor") == nullptr) {
        w.runCommand("mnu_ClaimProcessor");
        EXPECT_EQ(messages.texts(), QStringList({"Please select a patient."}));
        // Without this the selection message would still stand at the head of the texts compared
        // for the direct filer.
        messages.clear();
    }

    w.ssTabMed()->setCurrentIndex(4);
    find<QRadioButton>("optPT(2)")->setChecked(true);
    search(4, "SY");
    clickRow(4, rowOf(4, 4, "200D"));
    w.runCommand("mnuPaymentEntry");
    w.runCommand("mnuReason");
    EXPECT_EQ(messages.texts(), QStringList({"Posting payments for direct filers is not available.",
                                             "You can't post reason for direct filers."}));
    EXPECT_TRUE(windows.opened.isEmpty());
    // Changed while the row stays selected. The item that was refused a moment ago now opens
    // frmPaymentListNew, and after the second update frmPaymentList, with no reload of the window
    // in between.
    db().execute(
        "UPDATE Davrelon.tbMed_ModuleSettings SET ModSet_Status = 1 WHERE ModSet_ID = '22'");
    w.runCommand("mnuPaymentEntry");
    db().execute(
        "UPDATE Davrelon.tbMed_ModuleSettings SET ModSet_Status = 0 WHERE ModSet_ID = '21'");
    w.runCommand("mnuPaymentEntry");
    EXPECT_EQ(windows.names(), QStringList({"frmPaymentListNew", "frmPaymentList"}))
        << "the module settings read afresh";
    EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), "200D");

    windows.opened.clear();
    // 100 is not a direct filer, so the list has to be switched before the search can find it.
    find<QRadioButton>("optPT(0)")->setChecked(true);
    search(4, "SY");
    clickRow(4, rowOf(4, 4, "100"));
    w.runCommand("mnuReason");
    w.runCommand("mnuSlashing");
    w.runCommand("mnuPHICReceived");
    // The reason item refused 200D and opens for 100, so the refusal depends on the kind of claim
    // and not on the tab.
    EXPECT_EQ(windows.names(), QStringList({"frmReason", "frmSlashingInfo", "frmPHICReceived"}));
    if (ui::Commands::find("frmDavrelon", "mnu_ClaimProcessor") == nullptr) {
        windows.opened.clear();
        w.runCommand("mnu_ClaimProcessor");
        ASSERT_EQ(windows.names(), QStringList({"frmClaimProcessors"}));
        EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), "100");
        EXPECT_EQ(windows.opened[0].args.value("Caption").toString(), "100 - SY, 100");
    }
}

}  // namespace
