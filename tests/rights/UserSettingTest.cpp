/*
 * Checks how site rows and employee rows become the visible and enabled states of menu items and
 * the global right flags. Most tests store rows and run rights::applyMenuRights; where the order
 * of rows matters they hand record sets straight to applySiteRows and applyEmployeeRows. In the
 * main, site rows act on what is visible, and employee rows on what is enabled and on the flags.
 * Windows and flags keep their state between calls, so a test that runs single steps first makes a
 * full run to get a known start.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>

#include "RightsFixture.h"
#include "Scripted.h"
#include "data/Db.h"
#include "data/MenuIds.h"
#include "data/RecordSet.h"
#include "main/frmDavrelon.h"
#include "reports/frmReportList.h"
#include "rights/UserSetting.h"
#include "state/RightFlags.h"
#include "ui/Instances.h"

namespace {

using rights::MenuIdItem;
using rights::MenuWindow;
using rights::UserSetting;
constexpr MenuWindow kMainWindowItems = MenuWindow::Main;
constexpr MenuWindow kReportListWindow = MenuWindow::ReportList;

class UserSettingTest : public testing_support::RightsTest {
  protected:
    // Rows as a server returns them, in this order.
    static data::RecordSet rows(const QList<std::pair<QVariant, QVariant>>& idAndStatus) {
        // Built in memory so that the test itself fixes the order of the rows, which a query
        // without ORDER BY would not promise.
        data::RecordSet rs(
            {QStringLiteral("EmployeeID"), QStringLiteral("MenuID"), QStringLiteral("Status")});
        for (const auto& [id, status] : idAndStatus) {
            rs.addRow({QStringLiteral("EMP1"), id, status});
        }
        return rs;
    }
};

TEST_F(UserSettingTest, StatusGrantsOnlyAsATrueBit) {
    struct Case {
        QVariant status;
        bool grants;
    };
    // The type counts as well as the value: a whole number 1 or a Boolean true grants, while 1.0
    // and the text "1" do not. Of the texts only "True" grants, with that exact case and no space.
    const Case cases[] = {
        {QVariant(1), true},
        {QVariant(qlonglong(1)), true},
        {QVariant(true), true},
        {QVariant(QStringLiteral("True")), true},
        {QVariant(0), false},
        {QVariant(), false},
        {QVariant(2), false},
        {QVariant(-1), false},
        {QVariant(1.0), false},  // a number column holding 1
        {QVariant(QStringLiteral("1")), false},
        {QVariant(QStringLiteral("true")), false},
        {QVariant(QStringLiteral("True ")), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserSetting::grants(c.status), c.grants) << c.status.toString().toStdString();
    }
}

TEST_F(UserSettingTest, MenuIdMatchesOnlyItsExactDigits) {
    EXPECT_TRUE(UserSetting::addresses(QVariant(7), 7));
    EXPECT_TRUE(UserSetting::addresses(QVariant(QStringLiteral("7")), 7));
    // The text is not read as a number: "07" and "7.0" are both seven in value, yet neither
    // addresses ID 7.
    for (const char* text : {"07", " 7", "7 ", "7.0", ""}) {
        EXPECT_FALSE(UserSetting::addresses(QVariant(QString::fromLatin1(text)), 7)) << text;
    }
}

// With no site row and no employee row the controlled items are hidden and disabled as their
// marks say, the others keep the state their windows give them, and every flag is False.
TEST_F(UserSettingTest, WithoutRowsEveryMarkedItemIsHiddenAndDisabled) {
    // Raised first, so that a False at the end is not merely the value the flags started with.
    state::rightFlags().blnRightDataEntry = true;
    state::rightFlags().blnRightNewPFPayment = true;
    // The windows as they are before the rights reach them.
    mainWindow();
    ui::Instances::get<reports::frmReportList>();
    QHash<QString, std::pair<bool, bool>> before;
    // The window is part of the key because the same item name could occur in both windows. An
    // item with several IDs is stored again with the same values, as nothing changes between the
    // reads.
    const auto key = [](const MenuIdItem& m) {
        return QString::number(static_cast<int>(m.window)) + QLatin1String(m.item);
    };
    for (const auto& table : {rights::mainWindowIds(), rights::reportListIds()}) {
        for (const MenuIdItem& m : table) {
            before.insert(key(m), {visible(m.window, QLatin1String(m.item)),
                                   enabled(m.window, QLatin1String(m.item))});
        }
    }
    rights::applyMenuRights();
    for (const auto& table : {rights::mainWindowIds(), rights::reportListIds()}) {
        for (const MenuIdItem& m : table) {
            SCOPED_TRACE(testing::Message() << m.id << " " << m.item);
            const QString name = QLatin1String(m.item);
            const auto [wasVisible, wasEnabled] = before.value(key(m));
            // An item marked Hidden must be invisible afterwards; one marked Disabled stays as
            // visible as it was and loses only its Enabled.
            EXPECT_EQ(visible(m.window, name),
                      m.hide == rights::HideMark::Hidden ? false : wasVisible);
            // The condition of the ?: is the whole "or": either mark is enough to expect a
            // disabled item, and without both the earlier value must survive.
            EXPECT_EQ(enabled(m.window, name),
                      m.disable || m.hide == rights::HideMark::Disabled ? false : wasEnabled);
        }
    }
    // The first two stay disabled even when every listed ID is granted, while ID 261 can enable
    // the third; later tests show both.
    for (const char* name : {"mnu_Employer", "mnuBF_PHICAccreOfDr", "mnu_PatientLogs"}) {
        EXPECT_FALSE(enabled(kMainWindowItems, QLatin1String(name))) << name;
    }
    // Not addressed by any ID: as designed.
    for (const char* name : {"mnuBuildFile", "mnuExit", "mnuLock"}) {
        EXPECT_TRUE(visible(kMainWindowItems, QLatin1String(name)) &&
                    enabled(kMainWindowItems, QLatin1String(name)))
            << name;
    }
    for (const char* name : {"mnu_DailyCensusHemo", "mnuPaymentSummary", "mnuRTHOld"}) {
        EXPECT_TRUE(visible(kReportListWindow, QLatin1String(name)) &&
                    enabled(kReportListWindow, QLatin1String(name)))
            << name;
    }
    EXPECT_FALSE(visible(kReportListWindow, "mnuExceed"));
    EXPECT_FALSE(visible(kReportListWindow, "mnuARMTM"));
    EXPECT_TRUE(visible(kReportListWindow, "mnuPaymentSumDoc"));  // never hidden by the hide step
    EXPECT_FALSE(enabled(kReportListWindow, "mnuPaymentSumDoc"));
    state::RightFlags& g = state::rightFlags();
    // The flags are pointers to members, so the loop follows the list in clearedFlags and a flag
    // added there is checked here without a change.
    for (rights::RightFlag f : rights::clearedFlags()) {
        EXPECT_FALSE(g.*f);
    }
}

TEST_F(UserSettingTest, GrantedEverywhereShowsAndEnablesEverythingAndSetsTheFlags) {
    siteAll(1);
    rightAll("EMP1", 1);
    rights::applyMenuRights();
    for (const auto& table : {rights::mainWindowIds(), rights::reportListIds()}) {
        for (const MenuIdItem& m : table) {
            SCOPED_TRACE(testing::Message() << m.id << " " << m.item);
            const QString name = QLatin1String(m.item);
            // ID 205 only enables: "Unallocated Payment Report" is never shown.
            EXPECT_EQ(visible(m.window, name), name != QLatin1String("mnuUnallocatedPayment"));
            // An entry without the enable mark promises nothing about Enabled, so it is not
            // checked; mnu_Employer below stays disabled even with every ID granted.
            if (m.enable) {
                EXPECT_TRUE(enabled(m.window, name));
            }
        }
    }
    state::RightFlags& g = state::rightFlags();
    for (rights::RightFlag f : rights::clearedFlags()) {
        EXPECT_TRUE(g.*f);
    }
    // Neither of these two flags is in clearedFlags. The first is set by a granted row and
    // otherwise keeps its value; the second stays False although every listed ID is granted.
    EXPECT_TRUE(g.blnRightSOAComplete);
    EXPECT_FALSE(g.blnRightFeeAdjustment);
    EXPECT_TRUE(visible(kMainWindowItems, "mnu_CheckList"));
    EXPECT_FALSE(enabled(kMainWindowItems, "mnu_Employer"));
    EXPECT_FALSE(enabled(kMainWindowItems, "mnuBF_PHICAccreOfDr"));
}

// Status values as the tables hold them: only the true bit grants, and only the exact ID text
// addresses.
TEST_F(UserSettingTest, StoredStatusesAndIdsOfTheTables) {
    // Of the six site rows only 1 and the "True" of 19 take effect as grants. Status 0, null and 2
    // do not grant, and "07" is not the text of ID 7, so two of the six items asked for below are
    // visible.
    site("1", 1);
    site("2", 0);
    site("3", QVariant());
    site("5", 2);
    site("07", 1);
    site("19", QStringLiteral("True"));
    // The same rule holds for the employee: 1 and the "True" of 6 set their flags, status 2 and
    // null do not, and " 9" with its leading space is not ID 9.
    right("EMP1", "1", 1);
    right("EMP1", "2", 2);
    right("EMP1", "4", QVariant());
    right("EMP1", "6", QStringLiteral("True"));
    right("EMP1", " 9", 1);
    rights::applyMenuRights();
    EXPECT_TRUE(visible(kMainWindowItems, "mnuDataEntry"));
    EXPECT_FALSE(visible(kMainWindowItems, "mnuDirect"));
    EXPECT_FALSE(visible(kMainWindowItems, "mnuDavrelonDataEntry"));
    EXPECT_FALSE(visible(kMainWindowItems, "mnuSlashing"));
    EXPECT_FALSE(visible(kMainWindowItems, "mnuF1Cancellation"));
    EXPECT_TRUE(visible(kMainWindowItems, "mnuReason"));
    const state::RightFlags& g = state::rightFlags();
    EXPECT_TRUE(enabled(kMainWindowItems, "mnuDataEntry"));
    EXPECT_TRUE(g.blnRightDataEntry);
    EXPECT_FALSE(enabled(kMainWindowItems, "mnuDirect"));
    EXPECT_FALSE(g.blnRightAutomaticComputation);
    EXPECT_TRUE(g.blnRightForm1);
    EXPECT_FALSE(g.blnRightIndividualTagging);
}

TEST_F(UserSettingTest, TheLastRowDecidesForSharedItems) {
    // A full run on empty tables puts the items in a known state before single rows are applied by
    // hand.
    rights::applyMenuRights();
    UserSetting& u = rights::objUserSetting();
    // 250 and 251 have an item each and share mnuAgingPFAR. Every row sets the shared item anew,
    // so 1 followed by 0 leaves it disabled although mnuAgingPFAR_Month is granted, and the
    // opposite order leaves it enabled. Grants are not combined with "or".
    u.applyEmployeeRows(rows({{"250", 1}, {"251", 0}}));
    EXPECT_TRUE(enabled(kReportListWindow, "mnuAgingPFAR_Month"));
    EXPECT_FALSE(enabled(kReportListWindow, "mnuAgingPFAR_Yearly"));
    EXPECT_FALSE(enabled(kReportListWindow, "mnuAgingPFAR"));
    u.applyEmployeeRows(rows({{"251", 0}, {"250", 1}}));
    EXPECT_TRUE(enabled(kReportListWindow, "mnuAgingPFAR"));

    // 212 and 214 both set this one item: 0 then 1 enables it, 1 then 0 disables it.
    u.applyEmployeeRows(rows({{"212", 0}, {"214", 1}}));
    EXPECT_TRUE(enabled(kReportListWindow, "mnuPaymentAPVPosted"));
    u.applyEmployeeRows(rows({{"214", 1}, {"212", 0}}));
    EXPECT_FALSE(enabled(kReportListWindow, "mnuPaymentAPVPosted"));

    // Two rows for the same ID are both applied, so the second overrides the first in the item and
    // in its flag alike.
    u.applyEmployeeRows(rows({{"13", 1}, {"13", 0}}));
    EXPECT_FALSE(enabled(kMainWindowItems, "mnuPaymentEntry"));
    EXPECT_FALSE(state::rightFlags().blnRightPaymentEntry);

    // The show step follows the same rule for a shared item: 253 comes last with 0 and hides it,
    // although the item of 252 stays visible.
    u.applySiteRows(rows({{"252", 1}, {"253", 0}}));
    EXPECT_TRUE(visible(kReportListWindow, "mnu_PHICClaimsMonitoringReport_HB"));
    EXPECT_FALSE(visible(kReportListWindow, "mnu_PHICClaimsMonitoringReport_PF"));
    EXPECT_FALSE(visible(kReportListWindow, "mnu_PHICClaimsMonitoringReport"));
    u.applySiteRows(rows({{"253", 0}, {"252", 1}}));
    EXPECT_TRUE(visible(kReportListWindow, "mnu_PHICClaimsMonitoringReport"));
}

// A site row guarded by another item acts only while that item is visible at that moment.
TEST_F(UserSettingTest, GuardedSiteRowsActOnlyWhileTheirMenuIsVisible) {
    rights::applyMenuRights();  // the hide step hides "Possible Davrelon Charges"
    UserSetting& u = rights::objUserSetting();
    // Row 65 is guarded by the item that 63 shows. It comes first, while that item is still
    // hidden, and is passed over; rows are not applied again once a later row shows the guard.
    u.applySiteRows(rows({{"65", 0}, {"63", 1}}));
    EXPECT_TRUE(visible(kReportListWindow, "mnuPossibleMed"));
    EXPECT_TRUE(visible(kReportListWindow, "mnuPMCUnpaidbyYear"));  // kept: the row came too early
    // The same row now takes effect, because the call before left its guard visible.
    u.applySiteRows(rows({{"65", 0}}));
    EXPECT_FALSE(visible(kReportListWindow, "mnuPMCUnpaidbyYear"));

    // The 0 of 52 is applied before 78 is reached, so the grant of 78 no longer brings up mnuRS.
    u.applySiteRows(rows({{"52", 0}, {"78", 1}}));  // 78 needs "Receivable Status" too
    EXPECT_FALSE(visible(kReportListWindow, "mnuRS"));
    u.applySiteRows(rows({{"147", 0}}));
    EXPECT_TRUE(visible(kMainWindowItems, "mnuRadioLedger"));  // "Patient Ledger" is hidden
}

TEST_F(UserSettingTest, IdsWithTheirOwnRules) {
    mainwin::frmDavrelon& w = mainWindow();
    // Each check box starts with the opposite of its employee row: chkHemo enabled against a 0 for
    // 273, chkRT disabled against a 1 for 274. If those rows touched Enabled, both values would
    // flip and the checks below would fail.
    w.chkHemo()->setEnabled(true);
    w.chkRT()->setEnabled(false);
    site("266", 1);
    site("126", 1);
    site("273", 0);
    site("274", 1);
    site("205", 1);
    // 254 gets a site row alone, and 261, 255, 271 and 211 an employee row alone, so the checks
    // can tell which kind of row counts for an ID.
    site("254", 1);
    right("EMP1", "266", 1);
    right("EMP1", "273", 0);
    right("EMP1", "274", 1);
    right("EMP1", "205", 1);
    right("EMP1", "261", 1);
    right("EMP1", "255", 1);
    right("EMP1", "271", 1);
    right("EMP1", "211", 1);
    rights::applyMenuRights();
    const state::RightFlags& g = state::rightFlags();
    // 266 shows "Version 5 -  PNF" and enables it with its "Complete" item.
    EXPECT_TRUE(enabled(kMainWindowItems, "mnu_SOACompleteVerIII_NewFormat_PNF"));
    EXPECT_TRUE(enabled(kMainWindowItems, "mnu_SOACompleteVerIII_NewFormat_PNF_Complete"));
    // 126 shows the checklist menu with its item.
    EXPECT_TRUE(visible(kMainWindowItems, "mnu_CheckList"));
    EXPECT_TRUE(visible(kMainWindowItems, "mnuCompenseMed"));
    // 273 to 275: the site's row shows or hides the check box; the employee's row sets only
    // the flag.
    EXPECT_TRUE(w.chkHemo()->isHidden());
    EXPECT_FALSE(w.chkRT()->isHidden());
    EXPECT_TRUE(w.chkHemo()->isEnabled());
    EXPECT_FALSE(w.chkRT()->isEnabled());
    EXPECT_FALSE(g.blnAllowTagHemo);
    EXPECT_TRUE(g.blnAllowTagRT);
    // 205 enables "Unallocated Payment Report" but no site row shows it.
    EXPECT_FALSE(visible(kReportListWindow, "mnuUnallocatedPayment"));
    EXPECT_TRUE(enabled(kReportListWindow, "mnuUnallocatedPayment"));
    // 261 enables "Patient Logs".
    EXPECT_TRUE(enabled(kMainWindowItems, "mnu_PatientLogs"));
    // Flag-only IDs: the site's TB-DOTS row is cleared by the disable step; the employee's rows
    // decide.
    EXPECT_FALSE(g.blnRightTBDotsReceivable);
    EXPECT_TRUE(g.blnRightTBDotsDoctorsReceivable);
    EXPECT_TRUE(g.blnRightRefundActivate);
    EXPECT_FALSE(g.blnRightRefundSave);
}

// Without a row for ID 22 (or 123) the item and blnRightSOAComplete keep what the previous
// application left; a row sets them.
TEST_F(UserSettingTest, SoaCompleteAndOptionsKeepTheirStateWithoutARow) {
    mainwin::frmDavrelon& w = mainWindow();
    // The flag and its item start with opposite values, so the first run shows that both are left
    // alone and that neither is derived from the other.
    state::rightFlags().blnRightSOAComplete = true;
    w.menuItem("mnuSOAComplete")->setEnabled(false);
    w.menuItem("mnuOptions")->setEnabled(true);
    rights::applyMenuRights();
    EXPECT_TRUE(state::rightFlags().blnRightSOAComplete);
    EXPECT_FALSE(enabled(kMainWindowItems, "mnuSOAComplete"));
    EXPECT_TRUE(enabled(kMainWindowItems, "mnuOptions"));

    right("EMP1", "22", 1);
    right("EMP1", "123", 0);
    // Lowered by hand, so that True after the second run can come only from the new row for 22.
    state::rightFlags().blnRightSOAComplete = false;
    rights::applyMenuRights();
    EXPECT_TRUE(state::rightFlags().blnRightSOAComplete);
    EXPECT_TRUE(enabled(kMainWindowItems, "mnuSOAComplete"));
    EXPECT_FALSE(enabled(kMainWindowItems, "mnuOptions"));
}

TEST_F(UserSettingTest, RightsOfTheTrimmedEmployeeCodeOnly) {
    right("EMP1", "1", 1);
    right("EMP2", "4", 1);
    // The spaces must be gone before the rows are looked up: the grant of 1 is found, and 4,
    // granted to EMP2 alone, stays off.
    loginAs(QStringLiteral("  EMP1 "));
    rights::applyMenuRights();
    EXPECT_TRUE(state::rightFlags().blnRightDataEntry);
    EXPECT_FALSE(state::rightFlags().blnRightAutomaticComputation);
}

TEST_F(UserSettingTest, EnableStepFailsSilentlyShowStepPassesItsFailureOn) {
    right("EMP1", "1", 1);
    rights::applyMenuRights();
    // Proves that the right was in force, so that the loss checked below has a cause.
    ASSERT_TRUE(enabled(kMainWindowItems, "mnuDataEntry"));
    db().execute("DROP TABLE Davrelon.tbMedUserSetting");
    // Takes back the rights of the first run. The load that follows finds no table and grants
    // nothing, so a failed read ends with the item disabled; without this step the old grant could
    // remain.
    rights::objUserSetting().Initialize_Menu();
    EXPECT_NO_THROW(rights::objUserSetting().Load_UserSetting());
    EXPECT_FALSE(enabled(kMainWindowItems, "mnuDataEntry"));
    EXPECT_FALSE(state::rightFlags().blnRightDataEntry);

    // The site table is read by the show step, and its error leaves applyMenuRights as an
    // exception instead of being swallowed.
    db().execute("DROP TABLE Davrelon.tbMedMenu");
    EXPECT_THROW(rights::applyMenuRights(), data::DbError);
}

// The rights editor runs the enable step alone; the report list, unloaded after its last use,
// is created again by it and loads with the full four steps.
TEST_F(UserSettingTest, EnableStepAloneReachesAnUnloadedReportList) {
    site("38", 1);
    rights::applyMenuRights();
    reportList().show();
    reportList().close();
    // The closed window is deleted by a posted event. No event loop runs here, so the event is
    // delivered by hand; otherwise the old window could still be there for the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Stored after the full run, so only the enable step that follows can have read it.
    right("EMP1", "38", 1);
    rights::objUserSetting().Load_UserSetting();
    EXPECT_TRUE(visible(kReportListWindow, "mnuMedDedClaims2"));
    EXPECT_TRUE(enabled(kReportListWindow, "mnuMedDedClaims2"));
    // Nothing granted this item, so its being hidden shows that the new window went through the
    // hide step as well.
    EXPECT_FALSE(visible(kReportListWindow, "mnuDetailed"));
}

}  // namespace
