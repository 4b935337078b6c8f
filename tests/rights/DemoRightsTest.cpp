/*
 * Checks the rights written by loadDemoRights, first as rows in the database and then by their
 * effect on the menus. The table test runs once for each backend and compares the menu ids and the
 * number of rights granted to the accounts. The menu test needs a fixed order: load the rights,
 * log in, call applyMenuRights, then read the menu entries and rightFlags.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <set>

#include "RightsFixture.h"
#include "TestDb.h"
#include "data/Db.h"
#include "main/frmDavrelon.h"
#include "reports/frmReportList.h"
#include "rights/UserSetting.h"
#include "server/DemoRights.h"
#include "state/RightFlags.h"
#include "ui/Instances.h"

namespace {

using testing_support::Backend;
using testing_support::TestDb;

class DemoRightsTablesTest : public ::testing::TestWithParam<Backend> {};

TEST_P(DemoRightsTablesTest, EveryMenuIdIsListedOnceAndTheAccountsDiffer) {
    TestDb tdb(GetParam());
    REQUIRE_BACKEND(tdb);
    data::Db& db = tdb.db();
    server::loadDemoRights(db);
    // If the second load added rows instead, the grant counts below would exceed the number of
    // ids.
    server::loadDemoRights(db);  // loading again replaces the rows
    std::set<int> ids;
    const data::RecordSet menu = db.open("SELECT MenuID, Status FROM Davrelon.tbMedMenu");
    for (int r = 0; r < menu.recordCount(); ++r) {
        ids.insert(data::variantText(menu.at(r, 0)).toInt());
        EXPECT_EQ(menu.at(r, 1).toInt(), 1);
    }
    std::set<int> expected;
    for (int id = 1; id <= 277; ++id) {
        // Leaves out 223 and the 24 ids from 226 to 249, so 277 - 25 = 252 ids remain; 224 and 225
        // are still expected.
        if (id == 223 || (id >= 226 && id <= 249)) {
            continue;
        }
        expected.insert(id);
    }
    // Comparing whole sets catches a missing id as well as an unexpected one.
    EXPECT_EQ(ids, expected);
    // Every tab of the rights editor has items.
    for (const auto& [group, type] : QList<std::pair<QString, QString>>{
             {"", "1"}, {"A", "2"}, {"B", "2"}, {"C", "2"}, {"D", "2"}, {"E", "2"}, {"F", "2"}}) {
        EXPECT_GT(db.call("Davre_GetUserMenu", {"1001", group, type}).recordCount(), 0)
            << group.toStdString();
    }
    const auto granted = [&](const QString& employee) {
        return db
            .scalar(
                "SELECT COUNT(*) FROM Davrelon.tbMedUserSetting WHERE EmployeeID = ? AND "
                "Status = 1",
                {employee})
            .toInt();
    };
    // Accounts 1000 and 1002 hold one granted row for each expected id, 252 in all; 1001 must have
    // fewer.
    EXPECT_EQ(granted("1000"), static_cast<int>(expected.size()));
    EXPECT_EQ(granted("1002"), static_cast<int>(expected.size()));
    EXPECT_LT(granted("1001"), granted("1002"));
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoRightsTablesTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

class DemoRightsMenusTest : public testing_support::RightsTest {};

TEST_F(DemoRightsMenusTest, TheClerkAndTheSupervisorSeeDifferentMenus) {
    server::loadDemoRights(db());
    struct Expect {
        const char* employee;
        bool payments;
        bool specialReports;
    };
    // The order matters: 1002 comes first with the wider rights, so the pass for 1001 also shows
    // that applyMenuRights takes away what the earlier login had enabled.
    for (const Expect& e : {Expect{"1002", true, true}, Expect{"1001", false, false}}) {
        SCOPED_TRACE(e.employee);
        loginAs(QLatin1String(e.employee));
        rights::applyMenuRights();
        // Checked for visibility, not for being enabled: the entry shows for both accounts, while
        // blnRightPaymentEntry differs between them.
        EXPECT_TRUE(visible(rights::MenuWindow::Main, "mnuPaymentEntry"));
        EXPECT_EQ(enabled(rights::MenuWindow::Main, "mnuBatchPayment"), e.payments);
        EXPECT_EQ(enabled(rights::MenuWindow::Main, "mnuUserSetting"), e.payments);
        EXPECT_EQ(state::rightFlags().blnRightPaymentEntry, e.payments);
        EXPECT_EQ(state::rightFlags().blnRightDeletePayment, e.payments);
        EXPECT_EQ(enabled(rights::MenuWindow::ReportList, "mnuSpecialReports"), e.specialReports);
        EXPECT_TRUE(enabled(rights::MenuWindow::ReportList, "mnuLogBooks"));
        EXPECT_TRUE(enabled(rights::MenuWindow::Main, "mnuDataEntry"));
    }
}

}  // namespace
