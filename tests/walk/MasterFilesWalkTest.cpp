// The master-file windows chosen from the main window's menus on the demo hospital, as a
// supervisor does: each opens, and the scale opened for browsing shows no OK button.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "WalkFixture.h"
#include "state/Globals.h"

namespace {

using walk::Backend;
using walk::child;

class MasterFilesWalk : public walk::DemoDay {};

TEST_P(MasterFilesWalk, EachMasterFileItemOpensItsWindow) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const struct {
        const char* item;
        const char* window;
    } items[] = {
        {"mnuBuildFileLogs", "frmBuildFileLogs"},
        {"mnuHospitalInfo", "frmHospInfo"},
        {"mnuSignatories", "frmSignatory"},
        {"mnuPurging", "frmPurging"},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        dialogs.expect(QString::fromLatin1(i.window), [](QDialog& d) {
            d.reject();
            return QDialog::Rejected;
        });
        choose(i.item);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        // The demo hospital's account and newborn package are on file: no list, no complaint.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" / ").toStdString();
    }
    // The classification: the newer or the older window by the hospital's setting.
    const QString build = state::globals().blnAllowBuildFileNew ? QStringLiteral("frmBuildFilesNew")
                                                                : QStringLiteral("frmBuildFiles");
    dialogs.expect(build, [](QDialog& d) {
        EXPECT_GT(child<ui::FlexGrid>(d, "flexMSHList(0)")->Rows(), 1);
        d.reject();
        return QDialog::Rejected;
    });
    choose("mnuBuildFilesClassification");
    EXPECT_FALSE(dialogs.pending());
    // The scale for browsing: no OK; a code is still accepted by Enter.
    dialogs.expect("frmRVS", [](QDialog& d) {
        EXPECT_FALSE(child<QPushButton>(d, "cmdOK")->isVisible());
        auto* tree = child<QTreeWidget>(d, "tvRVS");
        EXPECT_GT(tree->topLevelItem(0)->childCount(), 0);
        d.reject();
        return QDialog::Rejected;
    });
    choose("mnu_RUVPoints");
    EXPECT_FALSE(dialogs.pending());
}

INSTANTIATE_TEST_SUITE_P(Backends, MasterFilesWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
