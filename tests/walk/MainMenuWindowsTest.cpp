// Every item of the main window that opens a window of another area opens the real window on
// the demo hospital, chosen from the menu bar as the user chooses it (with the list row the
// item acts on selected first).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include "WalkFixture.h"

namespace {

using walk::Backend;
using walk::child;

// The row an item acts on: a tab, and the admission to select on it (found by the SQL).
struct Item {
    const char* item;
    const char* window;
    int tab;           // -1: the tab showing at start
    const char* pick;  // SQL giving the admission number to select, or nullptr
    int column;        // the list's admission-number column
};

// The demo's claims an item acts on: computed, posted, transmitted, a visit to compute.
const char* const kComputed =
    "SELECT A.IDNum FROM Davrelon.tbMedActual A JOIN Patient_Data.tbPatient P ON P.IDNum = "
    "A.IDNum WHERE A.DateComputed >= ? ORDER BY A.IDNum";
const char* const kPosted =
    "SELECT C.IDNum FROM Davrelon.tbMedPatient C JOIN Patient_Data.tbPatient P ON P.IDNum = "
    "C.IDNum WHERE C.DcrDate >= ? ORDER BY C.IDNum";
const char* const kTransmitted =
    "SELECT C.IDNum FROM Davrelon.tbMedPatient C JOIN Patient_Data.tbPatient P ON P.IDNum = "
    "C.IDNum WHERE C.TransDate IS NOT NULL AND C.DcrDate >= ? ORDER BY C.IDNum";
const char* const kVisit =
    "SELECT O.IDNum FROM Patient_Data.tbOutPatient O WHERE O.AdmDate >= ? AND O.DcrDate IS NOT "
    "NULL AND NOT EXISTS (SELECT 1 FROM Davrelon.tbMedActual A WHERE A.IDNum = O.IDNum) AND "
    "EXISTS (SELECT 1 FROM Davrelon.tbMedForm1 F WHERE F.IDNum = O.IDNum) ORDER BY O.IDNum";

const Item kItems[] = {
    {"mnuF1Cancellation", "frmCancellation", -1, nullptr, 0},
    {"mnuTransmittalReport", "frmTransmittalReport", 3, nullptr, 0},
    {"mnuTBDotsTransmittalReport", "frmTransmittalTBDots", 3, nullptr, 0},
    {"mnu_PDD", "frmPDD", -1, nullptr, 0},
    {"mnuReportAndLogBooks", "frmReportList", -1, nullptr, 0},
    {"mnuTransmittedClaims", "frmViewTransmittal", -1, nullptr, 0},
    {"mnuPHICBatchReceived", "frmViewTransmittal", -1, nullptr, 0},
    {"mnuPHICCaseRates", "frmLookUp", -1, nullptr, 0},
    {"mnuBatchPrinting", "frmContinuousPrint", -1, nullptr, 0},
    {"mnuReprintP34", "frmFiledClaimsPrint", -1, nullptr, 0},
    {"mnu_ClaimProcessor", "frmClaimProcessors", 3, kComputed, 1},
    {"mnuDavrelonDataEntry", "frmEntryACR", 3, kComputed, 1},
    {"mnuMaternityEntry", "frmMaternity", 3, kComputed, 1},
    {"mnuPHICReceived", "frmPHICReceived", 4, kPosted, 4},
    {"mnuRTHClaims", "frmDeferredClaims", 4, kTransmitted, 4},
    {"mnuAutomaticComputation", "frmMedComputationOPACR", 1, kVisit, 1},
};

// A window that opened: closed again at once (without the question some windows ask first).
int closeAtOnce(QDialog& d) {
    d.QDialog::done(QDialog::Rejected);
    return QDialog::Rejected;
}

class MainMenuWindows : public walk::DemoDayOf<std::tuple<Backend, int>> {};

TEST_P(MainMenuWindows, OpenTheirWindow) {
    const Item& item = kItems[std::get<1>(GetParam())];
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    // The claims of the case-rate era (a number finds a claim whatever its date).
    const QDateTime since(QDate(2013, 9, 1), QTime(0, 0));
    if (item.tab >= 0) {
        main().ssTabMed()->setCurrentIndex(item.tab);
    }
    if (item.tab == 3) {
        // The claims computed any day, not only today's.
        child<QCheckBox>(main(), "chkRecent")->setChecked(false);
    } else if (item.tab == 1) {
        // The visits of past days, not only today's.
        QTest::mouseClick(child<QRadioButton>(main(), "optPast"), Qt::LeftButton, {}, QPoint(8, 8));
    }
    if (item.pick != nullptr) {
        const QString id = value(QString::fromLatin1(item.pick), {since}).toString().trimmed();
        ASSERT_FALSE(id.isEmpty()) << "the demo has no claim for " << item.item;
        search(item.tab, id);
        const int row = rowOf(item.tab, item.column, id);
        ASSERT_GT(row, 0) << id.toStdString();
        clickRow(item.tab, row);
    }
    dialogs.expect(QString::fromLatin1(item.window), closeAtOnce);
    choose(item.item);
    EXPECT_EQ(dialogs.executed().mid(1).join(' ').toStdString(), item.window)
        << "status: " << main().statusPanelText(1).toStdString()
        << "; messages: " << messages.texts().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Items, MainMenuWindows,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Range(0,
                                                             static_cast<int>(std::size(kItems)))),
                         [](const auto& p) {
                             return testing_support::backendName(std::get<0>(p.param)) + "_" +
                                    kItems[std::get<1>(p.param)].item;
                         });

}  // namespace
