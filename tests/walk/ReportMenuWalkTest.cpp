// From the main window to a printed report, as a clerk goes: "Reports and Logbooks", an item
// of the report list, its period dialog, Generate, and the viewer's Print, on the demo
// hospital; the page is read back.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QToolButton>

#include "PdfPrinters.h"
#include "WalkFixture.h"
#include "reports/frmReportList.h"

namespace {

using testing_support::PdfPrinters;
using walk::Backend;
using walk::child;
using walk::DemoDay;

class ReportMenuWalk : public DemoDay {
  protected:
    // Chooses the report list's item, gives its dialog the demo's last 30 days and generates;
    // `viewer` prints what it shows. Returns the printed page's text.
    QString printFromReportList(const char* item, const char* dialog, const char* viewer) {
        PdfPrinters printers(out_.path());
        dialogs.setPrinterSetupResult(true);
        dialogs.expect("frmReportList", [&](QDialog& list) {
            dialogs.expect(QString::fromLatin1(dialog), [&](QDialog& d) {
                child<QDateEdit>(d, "dpStart")->setDate(QDate::currentDate().addDays(-30));
                child<QDateEdit>(d, "dpEnd")->setDate(QDate::currentDate());
                dialogs.expect(QString::fromLatin1(viewer), [](QDialog& v) {
                    QTest::mouseClick(child<QToolButton>(v, "cmdViewerPrint"), Qt::LeftButton);
                    v.reject();
                    return int(QDialog::Rejected);
                });
                QTest::mouseClick(child<QPushButton>(d, "cmdGenerate"), Qt::LeftButton);
                d.reject();
                return int(QDialog::Rejected);
            });
            static_cast<reports::frmReportList&>(list)
                .menuItem(QString::fromLatin1(item))
                ->trigger();
            list.reject();
            return int(QDialog::Rejected);
        });
        choose("mnuReportAndLogBooks");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(printers.printed(), 1) << item;
        return printers.files.isEmpty() ? QString() : pdfPages(printers.files.last()).join("\n");
    }
};

// The daily deductions: the user's work rows prepared for the viewer and removed after it.
TEST_P(ReportMenuWalk, DailyDeductionsPrintAndLeaveNoWorkRows) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const QString page = printFromReportList("mnuDMD", "frmReportOthers", "frmView");
    EXPECT_TRUE(page.contains("DAILY PHILHEALTH DEDUCTIONS")) << page.toStdString();
    EXPECT_TRUE(page.contains("Grand Total")) << "the demo's claims of the period are listed";
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedRepDailyDavrelon").toInt(), 0);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
}

// The denied claims of the period, through the payment and receivable dialog.
TEST_P(ReportMenuWalk, DeniedClaimsPrint) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const QString page = printFromReportList("mnuDenied", "frmReport", "frmView");
    EXPECT_TRUE(page.contains("DENIED CLAIMS")) << page.toStdString();
    EXPECT_TRUE(page.contains("denied " + QDate::currentDate().addDays(-30).toString("MM/dd/yyyy")))
        << "the period chosen in the dialog";
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
}

// An item that opens the viewer by name, without a dialog: the list of hospital consultants.
TEST_P(ReportMenuWalk, ConsultantsOpenStraightIntoTheViewer) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    PdfPrinters printers(out_.path());
    dialogs.setPrinterSetupResult(true);
    dialogs.expect("frmReportList", [&](QDialog& list) {
        dialogs.expect("frmView", [](QDialog& v) {
            EXPECT_EQ(v.windowTitle(), "LIST OF HOSPITAL CONSULTANTS");
            QTest::mouseClick(child<QToolButton>(v, "cmdViewerPrint"), Qt::LeftButton);
            v.reject();
            return int(QDialog::Rejected);
        });
        static_cast<reports::frmReportList&>(list).menuItem("mnuHospConsultants")->trigger();
        EXPECT_EQ(static_cast<reports::frmReportList&>(list).statusText(), "");
        list.reject();
        return int(QDialog::Rejected);
    });
    choose("mnuReportAndLogBooks");
    EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    ASSERT_EQ(printers.printed(), 1);
    const QString page = pdfPages(printers.files.last()).join("\n");
    EXPECT_TRUE(page.contains("CONSULTANT", Qt::CaseInsensitive)) << page.toStdString();
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportMenuWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
