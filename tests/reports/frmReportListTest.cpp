#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "Scripted.h"
#include "TestDb.h"
#include "data/Db.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "reports/ReportDialog.h"
#include "reports/frmReportList.h"
#include "reports/frmReportOthers.h"
#include "state/Lifetime.h"
#include "state/RightFlags.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using reports::frmReportList;

class ReportListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state::resetGlobals();
        tdb_ = std::make_unique<testing_support::TestDb>();
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), "EMP1");
        outside::components().objUserSession = session;
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        state::resetGlobals();
        tdb_.reset();
    }
    data::Db& db() { return tdb_->db(); }
    void rows(const QString& table, const QStringList& ids, int status) {
        for (const QString& id : ids) {
            if (table == "menu") {
                db().execute("INSERT INTO Davrelon.tbMedMenu (MenuID, Status) VALUES (?, ?)",
                             {id, status});
            } else {
                db().execute(
                    "INSERT INTO Davrelon.tbMedUserSetting (EmployeeID, MenuID, Status) "
                    "VALUES ('EMP1', ?, ?)",
                    {id, status});
            }
        }
    }
    // Closes the window, which unloads it.
    static void closeWindow(frmReportList& w) {
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<testing_support::TestDb> tdb_;
};

TEST_F(ReportListTest, HasItsWholeMenuBarAsDesigned) {
    frmReportList w;  // not loaded: the design
    EXPECT_EQ(w.windowTitle(), "Reports And Logbooks");
    EXPECT_EQ(w.menuItemNames().size(), 231);  // 229 items and two separator lines
    QStringList top;
    for (QAction* a : w.menuBar()->actions()) {
        top << a->objectName() + "=" + a->text();
    }
    EXPECT_EQ(top, (QStringList{"mnuReports=Reports", "mnuLogBooks=&Logbooks",
                                "mnuSpecialReports=Special Reports"}));
    EXPECT_TRUE(w.menuItem("ep13")->isSeparator());
    EXPECT_EQ(w.parentOf("mnusep17"), "mnuLogBooks");
    // Five levels deep.
    EXPECT_EQ(w.parentOf("mnuDavrePaymentByPxCompanyFullypaid"), "mnuDavrePaymentByPxCompany");
    EXPECT_EQ(w.parentOf("mnuDavrePaymentByPxCompany"), "mnuDavrePaymentByPx");
    EXPECT_EQ(w.parentOf("mnuDavrePaymentByPx"), "mnuRS");
    EXPECT_EQ(w.parentOf("mnuRS"), "mnuReports");
    EXPECT_NE(w.menu("mnuDavrePaymentByPxCompany"), nullptr);
    EXPECT_EQ(w.menuItem("mnuDoctorsFee")->text(), "Payment Summary (Doctor's Fee)");
    EXPECT_EQ(w.menuItem("mnuDcrTransAVGDaysDetailed")->text(),
              "Discharge to Transmittal Average Days - Detailed");
    int hidden = 0;
    for (const QString& name : w.menuItemNames()) {
        const QAction* a = w.menuItem(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_EQ(a->objectName(), name);
        if (!a->isVisible()) {
            ++hidden;
            EXPECT_TRUE(name == "mnuARMTM" || name == "mnuARAPM" || name == "mnuExceed")
                << name.toStdString();
        }
    }
    EXPECT_EQ(hidden, 3);
}

// Until the report dialogs exist, an item says so in the status line; items that open nothing
// stay silent, and an item under a disabled menu does not act.
TEST_F(ReportListTest, ItemsSayTheyAreNotAvailableYet) {
    frmReportList w;
    const auto othersNotBuilt = ui::Windows::absence("frmReportOthers");
    const auto viewerNotBuilt = ui::Windows::absence("frmView");
    w.menuItem("mnuDMD")->trigger();
    EXPECT_EQ(w.statusText(), "Daily Davrelon Deductions is not available yet.");
    w.menuItem("mnuHospConsultants")->trigger();
    EXPECT_EQ(w.statusText(), "List of Hospital Consultants is not available yet.");
    w.menuItem("mnuControlAndRefund")->trigger();
    EXPECT_EQ(w.statusText(), "");
    w.menuItem("mnuDenied")->setEnabled(false);
    w.menuItem("mnuDenied")->trigger();
    EXPECT_EQ(w.statusText(), "");
    w.menuItem("mnuRS")->setEnabled(false);
    w.menuItem("mnuUnderPaid")->trigger();
    EXPECT_EQ(w.statusText(), "");
}

// A handler registered for an item runs with the window as its host; the others still say
// they are not available.
TEST_F(ReportListTest, AnItemRunsTheHandlerRegisteredForIt) {
    frmReportList w;
    int ran = 0;
    auto census = ui::Commands::standIn("frmReportList", "mnuDailyMedCensusIP", [&](QWidget& host) {
        ++ran;
        EXPECT_EQ(&host, &w);
    });
    w.menuItem("mnuDailyMedCensusIP")->trigger();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(w.statusText(), "");
    const auto notBuilt = ui::Windows::absence("frmGenerateQO");
    w.menuItem("mnuGenerateQO")->trigger();
    EXPECT_EQ(w.statusText(), "Generate Quality Objective is not available yet.");
}

// Its load applies the rights of both windows; a right changed while it was closed shows at
// its next opening; a failure of its load is reported, not fatal.
TEST_F(ReportListTest, EachLoadAppliesTheRightsAgain) {
    testing_support::ScriptedMessages messages;
    rows("menu", {"188", "200", "175"}, 1);
    rows("user", {"188"}, 1);
    frmReportList& w = ui::Instances::get<frmReportList>();
    w.show();
    EXPECT_TRUE(w.menuItem("mnuReports")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuSpecialReports")->isVisible());
    EXPECT_FALSE(w.menuItem("mnuSpecialReports")->isEnabled());
    EXPECT_FALSE(w.menuItem("mnuLogBooks")->isVisible());
    EXPECT_TRUE(w.menuItem("mnu_DailyCensusHemo")->isEnabled());  // no ID: as designed
    closeWindow(w);
    ASSERT_FALSE(ui::Instances::isLoaded<frmReportList>());

    rows("user", {"200", "1"}, 1);
    frmReportList& again = ui::Instances::get<frmReportList>();
    again.show();
    EXPECT_TRUE(again.menuItem("mnuSpecialReports")->isEnabled());
    EXPECT_TRUE(state::rightFlags().blnRightDataEntry);  // the main window's rights too
    closeWindow(again);

    db().execute("DROP TABLE Davrelon.tbMedMenu");
    ui::Instances::get<frmReportList>().show();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("ERROR : "));
    EXPECT_EQ(messages.last().title, "Message");
}

// A report dialog carries its report's caption: its own where its load names one, else the
// caption of the item that opened it; never the caption of an earlier opening.
TEST_F(ReportListTest, EachDialogCarriesItsReportsCaption) {
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;
    frmReportList& w = ui::Instances::get<frmReportList>();
    w.ensureLoaded();
    struct Case {
        const char* item;
        const char* dialog;
        const char* caption;
    };
    const Case cases[] = {
        {"mnuMonthlyTransmittalList", "frmReportOthers", "Monthly Transmittal List"},  // no own
        {"mnuDenied", "frmReport", "Denied Claims"},  // its load's own
        {"mnuGeneralLedger", "frmReport", "PhilHealth Reports"},
        {"mnuCreditMemo", "frmReportOthers", "Credit Memo Report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QString seen;
        dialogs.expect(QString::fromLatin1(c.dialog), [&seen](QDialog& d) {
            seen = d.windowTitle();
            return int(QDialog::Rejected);
        });
        w.runCommand(QString::fromLatin1(c.item));
        EXPECT_EQ(seen, QString::fromLatin1(c.caption));
    }
    // Opened by another caller, the dialog shows its own caption again.
    QString seen;
    dialogs.expect("frmReportOthers", [&seen](QDialog& d) {
        seen = d.windowTitle();
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmReportOthers", {{"ReportType", 34}});
    EXPECT_EQ(seen, "Davrelon Logbook");
}

// Whether an item's window is a report dialog (which takes the item's caption) is known from its
// registration: the check creates no window.
TEST_F(ReportListTest, AReportDialogIsKnownByNameWithoutCreatingIt) {
    ASSERT_FALSE(ui::Instances::isLoaded<reports::frmReportOthers>());
    const QMetaObject* type = ui::Windows::typeOf("frmReportOthers");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->inherits(&reports::ReportDialog::staticMetaObject));
    EXPECT_FALSE(ui::Instances::isLoaded<reports::frmReportOthers>());
    EXPECT_EQ(ui::Windows::typeOf("frmReportList"), nullptr);
    EXPECT_EQ(ui::Windows::typeOf("NoSuchWindow"), nullptr);
}

}  // namespace
