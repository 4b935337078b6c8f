// The master-file windows chosen from the main window's menus on the demo hospital, as a
// supervisor does: each opens, and the scale opened for browsing shows no OK button.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "Screenshot.h"
#include "WalkFixture.h"
#include "state/Settings.h"
#include "ui/Windows.h"

namespace {

using walk::Backend;
using walk::child;

class MasterFilesWalk : public walk::DemoDay {};

// A picture of the window on each page of each of its tabs (DAVRELON_SCREENSHOTS), the tabs
// left as they were.
void shootEveryMasterFileTab(QDialog& d, const char* window) {
    int n = 0;
    for (QTabWidget* tabs : d.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            testing_support::screenshot(
                d, QStringLiteral("%1_%2_%3").arg(window).arg(n).arg(page).toLatin1().constData());
        }
        tabs->setCurrentIndex(shown);
        ++n;
    }
    testing_support::screenshot(d, window);
}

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
        dialogs.expect(QString::fromLatin1(i.window), [&i](QDialog& d) {
            shootEveryMasterFileTab(d, i.window);
            d.reject();
            return QDialog::Rejected;
        });
        choose(i.item);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        // The demo hospital's account and newborn package are on file: no list, no complaint.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" / ").toStdString();
    }
    // The classification: the newer or the older window by the hospital's setting.
    const QString build = state::settings().blnAllowBuildFileNew
                              ? QStringLiteral("frmBuildFilesNew")
                              : QStringLiteral("frmBuildFiles");
    dialogs.expect(build, [&build](QDialog& d) {
        EXPECT_GT(child<ui::FlexGrid>(d, "flexMSHList(0)")->Rows(), 1);
        shootEveryMasterFileTab(d, build.toLatin1().constData());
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
    // A pick after browsing has its OK again.
    dialogs.expect("frmRVS", [](QDialog& d) {
        EXPECT_TRUE(child<QPushButton>(d, "cmdOK")->isVisible());
        d.reject();
        return QDialog::Rejected;
    });
    ui::Windows::open(QStringLiteral("frmRVS"));
    EXPECT_FALSE(dialogs.pending());
}

INSTANTIATE_TEST_SUITE_P(Backends, MasterFilesWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
