// The main window's statement prints driven by their menu items, keys and buttons: the
// statements of account, the toolbar's charges statement, the insurer summaries and ledgers
// beside the window, and the credit memo.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "ListData.h"
#include "ListWindowFixture.h"
#include "Scripted.h"
#include "printing/frmView.h"
#include "printing/frmView3.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "ui/Commands.h"
#include "ui/Windows.h"

using mainwin::frmDavrelon;
using testing_support::ListWindowTest;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
namespace lists = testing_support::lists;

namespace {

// Holds the steps the print tests share. selectComputedClaim() leaves one claim selected in the
// window; record() queues the answers to the modal viewers, which fill seen_ and status_ in the
// order they open.
class StatementPrintsTest : public ListWindowTest {
  protected:
    // A computed in-patient claim 100 of "DELA CRUZ, ANA" with its bill, selected on the
    // computed tab.
    void selectComputedClaim() {
        state::rightFlags().blnRightSOAComplete = true;  // the user's statement right
        lists::person(db(), "H1", "DELA CRUZ", "ANA");
        lists::inPatient(db(), "100", "H1", daysAgo(8), daysAgo(3));
        lists::claim(db(), "100", "H1", "DELA CRUZ", "ANA", "1", daysAgo(8), daysAgo(3));
        lists::computed(db(), "100", "H1", daysAgo(1));
        db().execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Amount) VALUES "
            "('100', 'RA01', 'RA', 1500.25)");
        // The first call creates and loads the window, so the right and the rows above have to be
        // set before it.
        window();
        showActive();
        find<QCheckBox>("chkRecent")->setChecked(false);
        search(3, "DELA");
        // Column 1 of this list holds the admission number. The row is looked up by it, so the
        // click does not depend on the list's order.
        clickRow(3, rowOf(3, 1, "100"));
    }

    // Records what each modal viewer was asked for: kind, report type, admission, template.
    void record(int count) {
        // One expectation answers one opening, so count has to match the number of viewers the
        // test opens; one left over shows up in pending().
        for (int i = 0; i < count; ++i) {
            dialogs_.expect("frmView", [this](QDialog& d) {
                auto& v = static_cast<printing::frmView&>(d);
                // Read while the viewer is open. A line looks like "58/9 100 name.rpt", with "-"
                // in place of the file name when the viewer has no report.
                seen_ << QStringLiteral("%1/%2 %3 %4")
                             .arg(v.WhatReport())
                             .arg(v.ReportType())
                             .arg(v.IdNum(), v.report() ? v.report()->fileName() : "-");
                // The panel is blank again once the print is over, so its text can only be caught
                // from inside the dialog.
                status_ << window().statusPanelText(1);
                return QDialog::Rejected;
            });
        }
    }

    ScriptedDialogs dialogs_;
    ScriptedMessages messages_;
    QStringList seen_;
    QStringList status_;
};

// Twelve prints are expected: six by key, five by menu item, and version 1 once more after the
// site code changes.
TEST_F(StatementPrintsTest, StatementItemsAndKeysPrintTheSelectedAdmission) {
    selectComputedClaim();
    frmDavrelon& w = window();
    // The keys of versions 3 to 5, then the items without a key.
    record(12);
    // In this order the keys give report types 9, 8, 11, 10, 12 and 13, the first six lines of the
    // expected text.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_F11, Qt::NoModifier},      {Qt::Key_F12, Qt::NoModifier},
                {Qt::Key_F8, Qt::NoModifier},       {Qt::Key_F9, Qt::NoModifier},
                {Qt::Key_F11, Qt::ControlModifier}, {Qt::Key_F12, Qt::ControlModifier}};
    for (const auto& k : keys) {
        showActive();  // the closed viewer gives the focus back
        QTest::keyClick(&w, k.key, k.modifiers);
    }
    // The ledger statement of version 1 asks its footer first.
    auto footer = ui::Windows::standIn(
        "frmMedSOAFooter",
        ui::WindowEntry{[](const ui::WindowArgs&) { return QVariant("Thank you."); }, {}});
    for (const char* item : {"mnu_SOACompleteVer2", "mnu_SOACompleteVer3_Preprinted",
                             "mnu_SOACompleteVer3", "mnu_SOAPreprinted", "mnu_SOACompleteVer1"}) {
        w.menuItem(item)->trigger();
    }
    // The same menu item now takes another path: before this it gave 21/2, at this site it gives
    // 58/1.
    state::hospital().strSiteCode = "KORVAN";
    w.menuItem("mnu_SOACompleteVer1")->trigger();
    EXPECT_FALSE(dialogs_.pending());
    // Joined into one text, so the order of the prints is checked along with their contents. Where
    // the viewer does not know kind 21, the ledger line ends in "-".
    EXPECT_EQ(
        seen_.join('\n').toStdString(),
        "58/9 100 SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_Preprinted.rpt\n"
        "58/8 100 SOA_Summarized_Columns_PHIC_New_SPLIT_VAT_NewFormat.rpt\n"
        "58/11 100 SOA_Summarized_Columns_PHIC_New_Split_VAT_NEWFORMAT_SPLITPHCS_"
        "Preprinted.rpt\n"
        "58/10 100 SOA_Summarized_Columns_PHIC_New_Split_VAT_NEWFORMAT_SPLITPHCS.rpt\n"
        "58/12 100 SOA_Summarized_Columns_PHIC_New_SPLIT_VAT_NewFormat_PNF_Preprinted.rpt\n"
        "58/13 100 SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_PNF.rpt\n"
        "58/4 100 SOA_Summarized_Columns_PHIC_New_SPLIT.rpt\n"
        "58/7 100 SOA_Summarized_Columns_PHIC_New_Split_VAT_Preprinted.rpt\n"
        "58/6 100 SOA_Summarized_Columns_PHIC_New_SPLIT_VAT.rpt\n"
        // the pre-printed statement at a site of its own
        "58/3 100 SOA_Summarized_Columns_PHIC_New_preprinted.rpt\n"
        // version 1 elsewhere: the ledger statement kind
        "21/2 100 " +
            std::string(printing::frmView::hasKind(21) ? "SOA_CompleteDepartmental.rpt" : "-") +
            "\n"
            "58/1 100 SOA_Summarized_Columns_PHIC_New.rpt");
    EXPECT_EQ(status_.size(), 12);
    EXPECT_EQ(status_.count("Generating Report"), 12);
    // After the last viewer closes, the window has cleared its status text and taken back any wait
    // cursor.
    EXPECT_EQ(w.statusPanelText(1), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The statement rows of the user were loaded for the statement (hospital and the cents).
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Amount) FROM Billing.tbBillSOAWork WHERE IDNum = "
                                 "'100' AND UserID = 'EMP1'")
                         .toDouble(),
                     1500.25);

    // The maternity statement has no layout of its own: the viewer says it cannot open it,
    // whatever the last caller printed.
    record(1);
    w.runCommand("mnuSOAMaternity");
    // The viewer still opens, which is why one dialog is queued. Its type is 0, not the 1 left by
    // the print before, and it has no report.
    EXPECT_EQ(seen_.last().toStdString(), "58/0 100 -");
    ASSERT_FALSE(messages_.texts().isEmpty());
    EXPECT_TRUE(messages_.texts().last().startsWith("Unable to open the report!"));
}

// No patient is added and no row is clicked. Each command has to return quietly, with no dialog,
// no message and no status text left behind.
TEST_F(StatementPrintsTest, NoSelectionPrintsNothing) {
    frmDavrelon& w = window();
    showActive();
    w.ssTabMed()->setCurrentIndex(4);
    for (const char* item : {"mnu_SOACompleteVer2", "mnu_SOAPreprinted", "mnuPHICSummaryVer1",
                             "mnuChemoLedger", "mnuHemoLedger", "cmdPrintCM"}) {
        w.runCommand(item);
    }
    w.tbDavrelon_ButtonClick(9);
    EXPECT_TRUE(dialogs_.executed().isEmpty());
    EXPECT_EQ(messages_.count(), 0);
    EXPECT_EQ(w.statusPanelText(1), "");
}

TEST_F(StatementPrintsTest, SummariesAndLedgersOpenBesideTheWindowAndStayUsable) {
    selectComputedClaim();
    frmDavrelon& w = window();
    // A marker text: the modal prints blank this panel when they finish, while the viewers beside
    // the window must leave it alone.
    w.setStatusPanelText(1, "kept");
    w.runCommand("mnuPHICSummaryVer2");
    w.runCommand("mnuChemoLedger");
    EXPECT_TRUE(dialogs_.executed().isEmpty()) << "nothing modal";
    QStringList shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Hidden viewers are skipped, so only those the two commands left open are listed. Each is
        // closed here so that it does not stay on screen for the modal print below.
        if (auto* v = qobject_cast<printing::frmView*>(top); v != nullptr && v->isVisible()) {
            shown << QStringLiteral("%1/%2 %3 %4")
                         .arg(v->WhatReport())
                         .arg(v->ReportType())
                         .arg(v->windowTitle(), v->report() ? v->report()->fileName() : "-");
            v->close();
        }
    }
    // Qt promises no order for its top-level widgets, so the lines are sorted before the
    // comparison; "39/3" then comes before "58/5".
    shown.sort();
    EXPECT_EQ(shown, QStringList({"39/3 CHEMOTHERAPY PATIENT LEDGER DavreHemoReport.rpt",
                                  "58/5 Summarized Statement Of Accounts "
                                  "SOA_Summarized_Columns_PHIC_SPLIT.rpt"}));
    EXPECT_EQ(w.statusPanelText(1), "kept");
    // The modal viewer is not the one shown beside the window.
    record(1);
    w.menuItem("mnu_SOACompleteVer2")->trigger();
    EXPECT_EQ(seen_.size(), 1);
}

// The hemodialysis ledger asks its period for the selected admission, then hands the second
// viewer the admission, the period and the ledger's title.
TEST_F(StatementPrintsTest, HemodialysisLedgerAsksThePeriodOfTheSelectedAdmission) {
    selectComputedClaim();
    frmDavrelon& w = window();
    QStringList viewed;
    auto viewer = ui::Windows::standIn(
        "frmView2", ui::WindowEntry{[&](const ui::WindowArgs& args) {
                                        for (auto it = args.begin(); it != args.end(); ++it) {
                                            viewed << it.key() + "=" + it.value().toString();
                                        }
                                        return QVariant();
                                    },
                                    {}});
    dialogs_.expect("frmReportOthers", [](QDialog& d) {
        d.findChild<QDateEdit*>("dpStart")->setDate(QDate(2024, 3, 1));
        d.findChild<QDateEdit*>("dpEnd")->setDate(QDate(2024, 3, 31));
        QTest::mouseClick(d.findChild<QPushButton*>("cmdGenerate"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays for another period";
        return QDialog::Rejected;
    });
    w.runCommand("mnuHemoLedger");
    // The arguments are compared in key order, capitals before small letters, which puts strtype
    // last. The dates arrive as month/day/year text; a QDate turned into a string here would read
    // 2024-03-31.
    EXPECT_EQ(viewed, QStringList({"Direct=false", "EndDate=03/31/2024", "IdNum=100",
                                   "StartDate=03/01/2024", "Title=HEMODIALYSIS REPORTS",
                                   "WhatReport=19", "strtype=1"}));
    EXPECT_EQ(messages_.count(), 0);
}

TEST_F(StatementPrintsTest, ToolbarStatementFillsAndClearsTheUsersChargesRows) {
    selectComputedClaim();
    frmDavrelon& w = window();
    // Stays -1 if the viewer never opens, which cannot be mistaken for a count of rows.
    int rowsWhileOpen = -1;
    dialogs_.expect("frmView", [&](QDialog& d) {
        auto& v = static_cast<printing::frmView&>(d);
        seen_ << QStringLiteral("%1 %2 %3").arg(v.WhatReport()).arg(v.IdNum(), v.UserID());
        status_ << w.statusPanelText(1);
        // The count has to be taken while the viewer is open, because the charges rows exist only
        // for the length of the print: one row here, none in the whole table afterwards.
        rowsWhileOpen = db().scalar(
                                "SELECT COUNT(*) FROM Davrelon.tbMedRepCharges WHERE IDNum = "
                                "'100' AND UserID = 'EMP1'")
                            .toInt();
        return QDialog::Rejected;
    });
    w.tbDavrelon_ButtonClick(9);
    EXPECT_EQ(seen_, QStringList({"1 100 EMP1"}));
    EXPECT_EQ(status_, QStringList({"Generating Report"}));
    EXPECT_EQ(rowsWhileOpen, 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedRepCharges").toInt(), 0);
    EXPECT_EQ(w.statusPanelText(1), "");
}

TEST_F(StatementPrintsTest, CreditMemoOnlyForAClaimWithItsMark) {
    // Set before selectComputedClaim(), which creates the window, so the window loads with this
    // site code.
    state::hospital().strSiteCode = "ZOPH";
    selectComputedClaim();
    frmDavrelon& w = window();
    EXPECT_TRUE(w.cmdPrintCM()->isVisible());
    // The claim has no tbMedCM row yet, so the click opens nothing although the button is visible.
    QTest::mouseClick(w.cmdPrintCM(), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.executed().isEmpty()) << "no credit memo";

    db().execute(
        "INSERT INTO Davrelon.tbMedCM (IdNum, CMNumber, CMDrugs) VALUES ('100', "
        "'CM-1', 300.5)");
    // The claim is searched and selected again after the insert, so the second click works on a
    // selection made when the memo row already exists.
    search(3, "DELA");
    clickRow(3, rowOf(3, 1, "100"));
    QString asked;
    dialogs_.expect("frmView3", [&](QDialog& d) {
        auto& v = static_cast<printing::frmView3&>(d);
        asked = QStringLiteral("%1 %2").arg(v.WhatReport()).arg(v.IdNum());
        return QDialog::Rejected;
    });
    QTest::mouseClick(w.cmdPrintCM(), Qt::LeftButton);
    // Viewer kind 18 for admission 100, the claim selected in the list.
    EXPECT_EQ(asked, "18 100");
    EXPECT_FALSE(dialogs_.pending());
}

}  // namespace
