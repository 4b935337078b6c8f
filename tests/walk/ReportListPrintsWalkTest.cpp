// Five items of "Reports and Logbooks" printed to PDF one after the other, as a clerk goes on
// the demo hospital: each preview carries its own report's caption (never the caption of the
// report shown before it in the same viewer), opens at a readable size within the office's
// screen with its buttons beside the viewer's own, not over the page, and prints the page the
// clerk asked for. The dialogs' dates are typed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QToolButton>

#include "PdfPrinters.h"
#include "WalkFixture.h"
#include "reports/frmReportList.h"

namespace {

using testing_support::PdfPrinters;
using walk::Backend;
using walk::child;
using walk::DemoDay;

// One item of the list: its dialog (none: the item opens the viewer itself) with what the clerk
// does there, the viewer, the captions seen and a text of the printed page.
struct PrintedItem {
    const char* item;
    const char* dialog;
    const char* dialogCaption;
    std::function<void(QDialog&)> fill;
    const char* generate;
    const char* viewer;
    const char* previewCaption;
    const char* page;
};

// A date typed into a date box as the clerk types it: tabbed into (its month chosen), then the
// digits, each section moving on to the next when full.
void typeDate(QDateEdit* box, const QDate& date) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, date.toString(QStringLiteral("MMddyyyy")));
    EXPECT_EQ(box->date(), date) << box->objectName().toStdString();
}

// The preview: the window within the screen and large enough to read a page; "&Print" and
// "&More" in the viewer's toolbar, clear of the page.
void expectReadablePreview(QDialog& v) {
    const QRect screen = v.screen()->availableGeometry();
    EXPECT_LE(v.width(), screen.width());
    EXPECT_LE(v.height() + 32, screen.height());
    EXPECT_GE(v.width(), 1000) << "a page is read at full width";
    EXPECT_GE(v.height(), 700);
    const QWidget* page = child<QScrollArea>(v, "scrPage");
    const QRect pageAt(page->mapTo(&v, QPoint(0, 0)), page->size());
    for (const char* name : {"cmdPrint", "cmdMore"}) {
        const QPushButton* b = child<QPushButton>(v, name);
        const QRect at(b->mapTo(&v, QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible()) << name;
        EXPECT_FALSE(at.intersects(pageAt)) << name << " over the page";
        EXPECT_TRUE(v.rect().contains(at)) << name;
    }
}

class ReportListPrintsWalk : public DemoDay {};

TEST_P(ReportListPrintsWalk, FiveItemsEachWithItsOwnCaptionPrintedToPdf) {
    const QDate today = QDate::currentDate();
    const PrintedItem items[] = {
        {"mnuBlankForm1", nullptr, nullptr, {}, nullptr, "frmView2", "New Claim Form 1", ""},
        {"mnu_ExpringPHICDoctors",
         nullptr,
         nullptr,
         {},
         nullptr,
         "frmView2",
         "List of Doctors for Expiry",
         ""},
        {"mnuHospConsultants",
         nullptr,
         nullptr,
         {},
         nullptr,
         "frmView",
         "LIST OF HOSPITAL CONSULTANTS",
         "CONSULTANT"},
        {"mnuDenied", "frmReport", "Denied Claims",
         [&](QDialog& d) {
             typeDate(child<QDateEdit>(d, "dpStart"), today.addDays(-30));
             typeDate(child<QDateEdit>(d, "dpEnd"), today);
             QCheckBox* all = child<QCheckBox>(d, "chkViewAll");
             all->setFocus();
             QTest::keyClick(all, Qt::Key_Space);
             EXPECT_TRUE(all->isChecked());
         },
         "cmdGenerate", "frmView", "Denied Claims", "DENIED CLAIMS, ALL MEMBERSHIP TYPES"},
        {"mnuDetailTransmittalRep", "frmReportByMonth", "Details of Monthly Transmittal",
         [](QDialog&) {}, "cmdOptions(0)", "frmView", "MONTHLY TRANSMITTAL REPORT", ""},
    };
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    PdfPrinters printers(out_.path());
    dialogs.setPrinterSetupResult(true);
    QStringList captions;
    for (const PrintedItem& item : items) {
        SCOPED_TRACE(item.item);
        const int printedBefore = printers.printed();
        dialogs.expect("frmReportList", [&](QDialog& list) {
            EXPECT_EQ(list.windowTitle(), "Reports And Logbooks");
            const auto preview = [&](QDialog& v) {
                captions << v.windowTitle();
                EXPECT_EQ(v.windowTitle(), QString::fromLatin1(item.previewCaption));
                expectReadablePreview(v);
                QTest::mouseClick(child<QPushButton>(v, "cmdPrint"), Qt::LeftButton);
                if (v.isVisible()) {
                    v.reject();
                }
                return int(QDialog::Rejected);
            };
            if (item.dialog == nullptr) {
                dialogs.expect(QString::fromLatin1(item.viewer), preview);
            } else {
                dialogs.expect(QString::fromLatin1(item.dialog), [&](QDialog& d) {
                    EXPECT_EQ(d.windowTitle(), QString::fromLatin1(item.dialogCaption));
                    item.fill(d);
                    dialogs.expect(QString::fromLatin1(item.viewer), preview);
                    QPushButton* generate =
                        child<QPushButton>(d, QString::fromLatin1(item.generate));
                    generate->setFocus();
                    QTest::keyClick(generate, Qt::Key_Space);
                    d.reject();
                    return int(QDialog::Rejected);
                });
            }
            static_cast<reports::frmReportList&>(list)
                .menuItem(QString::fromLatin1(item.item))
                ->trigger();
            list.reject();
            return int(QDialog::Rejected);
        });
        choose("mnuReportAndLogBooks");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        ASSERT_EQ(printers.printed(), printedBefore + 1)
            << messages.texts().join(" / ").toStdString();
        const QString page = pdfPages(printers.files.last()).join("\n");
        EXPECT_FALSE(page.trimmed().isEmpty());
        if (*item.page != '\0') {
            EXPECT_TRUE(page.contains(QString::fromLatin1(item.page), Qt::CaseInsensitive))
                << page.left(1500).toStdString();
        }
    }
    EXPECT_EQ(captions.size(), 5);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportListPrintsWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
