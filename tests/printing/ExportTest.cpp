/*
 * Exports one sixty-line register to PDF, XLSX and RTF, reads the written files back to compare
 * pages, text and cells, then drives the on-screen viewer and its print button. The fixture builds
 * the table, the report and a temporary folder anew for each test, so options set on the report do
 * not carry over. Export tests fill in the export options first and then call Export, whose
 * failures surface as exceptions. Viewer tests set the report source, call ViewReport and only
 * then click toolbar buttons, with dialog answers scripted beforehand.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "EngineSupport.h"
#include "PdfPrinters.h"
#include "Scripted.h"
#include "TestDb.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportViewer.h"
#include "printing/engine/RtfExport.h"
#include "printing/engine/XlsxExport.h"

using printing_test::reportFrom;

namespace {

// A register of lines in two groups, with totals, over several pages.
const char* const registerTemplate = R"(
<report page="Letter" size="9">
  <param name="TITLE" default="REGISTER"/>
  <data>SELECT Grp, Item, Amount, Note FROM Davrelon.tbExportLines ORDER BY Grp, Seq</data>
  <list title="{?TITLE}" rowHeight="18pt">
    <group key="{Grp}" label="Group {Grp}"/>
    <column field="Item" title="Item" width="60"/>
    <column field="Note" title="Note" width="60"/>
    <column field="Amount" title="Amount" width="30" align="right" format="#,##0.00" total="sum"/>
  </list>
</report>)";

class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data::Db& db = tdb_.db();
        db.execute(
            "CREATE TABLE Davrelon.tbExportLines (Grp TEXT, Item TEXT, Note TEXT, Amount "
            "NUMERIC(18,4), Seq INTEGER)");
        data::Transaction tx(db);
        // Amounts are i * 1000.25, so the totals can be checked by hand: 1 to 30 add up to 465,
        // giving 465,116.25 for A, and 31 to 60 add up to 1,365, giving 1,365,341.25 for B. Only
        // the first row has a note, made of a non-ASCII letter and of braces and a backslash,
        // which are control characters in RTF.
        for (int i = 1; i <= 60; ++i) {
            db.execute(
                "INSERT INTO Davrelon.tbExportLines (Grp, Item, Note, Amount, Seq) VALUES (?, ?, "
                "?, ?, ?)",
                {i <= 30 ? "A" : "B", QStringLiteral("Item %1").arg(i),
                 i == 1 ? QStringLiteral("Peña {x} \\ 100%") : QString(), i * 1000.25, i});
        }
        tx.commit();
        report_ = reportFrom(registerTemplate, &db, "Register.rpt");
        report_->setReportTitle("DEMO HOSPITAL");
        report_->setReportComments("1 Rizal Street, Manila");
        // A fixed date keeps the printed text the same on whatever day the tests run.
        report_->setPrintDate(QDate(2014, 3, 5));
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

    // Members are destroyed in reverse order, so the report goes before the database whose address
    // it was given.
    testing_support::TestDb tdb_;
    QTemporaryDir dir_;
    std::shared_ptr<engine::Report> report_;
};

TEST_F(ExportTest, PdfHasEveryPageAndItsText) {
    const QString path = file("register.pdf");
    report_->ExportOptions().DestinationType = engine::crEDTDiskFile;
    report_->ExportOptions().FormatType = engine::crEFTPortableDocFormat;
    report_->ExportOptions().DiskFileName = path;
    report_->Export(false);
    const int pages = printing_test::pdfPages(path);
    EXPECT_EQ(pages, report_->pageCount());
    EXPECT_GE(pages, 2);
    const QString text = printing_test::pdfText(path);
    EXPECT_TRUE(text.contains("DEMO HOSPITAL"));
    EXPECT_TRUE(text.contains("1 Rizal Street, Manila"));
    EXPECT_TRUE(text.contains("Item 60"));
    EXPECT_TRUE(text.contains("Peña {x} \\ 100%"));
    EXPECT_TRUE(text.contains("Printed: 03/05/2014"));
    // One arg() call fills both %1 markers, so this looks for the last page's own number, such as
    // "Page 3 of 3".
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    EXPECT_TRUE(text.contains("465,116.25"));    // group A
    EXPECT_TRUE(text.contains("1,365,341.25"));  // group B
    EXPECT_TRUE(text.contains("1,830,457.50"));  // grand total
    // The count is case-sensitive, so the report name "Register.rpt" could not add to it.
    EXPECT_EQ(text.count("REGISTER"), pages);    // the heading on every page
}

TEST_F(ExportTest, SpreadsheetHasTheCellsWithNumbersAsNumbers) {
    const QString path = file("register.xlsx");
    report_->ExportOptions().FormatType = engine::crEFTExcel80;
    report_->ExportOptions().DiskFileName = path;
    report_->Export();
    const auto cells = printing_test::xlsxCells(path);
    ASSERT_FALSE(cells.isEmpty());
    // The heading once, then the column titles, then the first group.
    EXPECT_EQ(cells.value("A1").text, "DEMO HOSPITAL");
    EXPECT_EQ(cells.value("A2").text, "1 Rizal Street, Manila");
    EXPECT_EQ(cells.value("A3").text, "REGISTER");
    int titleRow = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        // The exact match passes over "Item 1" and the other rows. What follows the column letter
        // is the row, so "A6" gives 6; if no title is found, the row stays 0 and the assertion
        // below stops the test.
        if (it.value().text == "Item" && it.key().startsWith('A')) {
            titleRow = it.key().mid(1).toInt();
        }
    }
    ASSERT_GT(titleRow, 3);
    // A cell that is absent comes back as a default value, so a missing row fails a comparison
    // instead of ending the run.
    auto at = [&](char col, int row) {
        return cells.value(QStringLiteral("%1%2").arg(col).arg(row));
    };
    EXPECT_EQ(at('B', titleRow).text, "Note");
    EXPECT_EQ(at('C', titleRow).text, "Amount");
    EXPECT_EQ(at('A', titleRow + 1).text, "Group A");
    EXPECT_EQ(at('A', titleRow + 2).text, "Item 1");
    EXPECT_EQ(at('B', titleRow + 2).text, "Peña {x} \\ 100%");
    // The cell must be stored as a number, not as the formatted text "1,000.25", or a spreadsheet
    // could not add it up.
    EXPECT_TRUE(at('C', titleRow + 2).number);
    EXPECT_DOUBLE_EQ(at('C', titleRow + 2).text.toDouble(), 1000.25);
    // 30 lines of A, its total, the header of B.
    EXPECT_EQ(at('A', titleRow + 32).text, "Total");
    EXPECT_DOUBLE_EQ(at('C', titleRow + 32).text.toDouble(), 465116.25);
    EXPECT_EQ(at('A', titleRow + 33).text, "Group B");
    // Counted from the titles: header of A at 1, its lines at 2 to 31, total at 32, header of B at
    // 33, its lines at 34 to 63, total at 64, grand total at 65.
    EXPECT_EQ(at('A', titleRow + 65).text, "Grand Total");
    EXPECT_DOUBLE_EQ(at('C', titleRow + 65).text.toDouble(), 1830457.5);
    // No page heading is repeated in the sheet.
    int headings = 0;
    for (const auto& c : cells) {
        headings += c.text == "DEMO HOSPITAL" ? 1 : 0;
    }
    EXPECT_EQ(headings, 1);
}

TEST_F(ExportTest, RichTextHasTheTextOfEveryPageEscaped) {
    const QString path = file("register.rtf");
    report_->ExportOptions().FormatType = engine::crEFTRichText;
    report_->ExportOptions().DiskFileName = path;
    report_->Export();
    const QString text = printing_test::rtfText(path);
    EXPECT_TRUE(text.contains("DEMO HOSPITAL"));
    EXPECT_TRUE(text.contains("Item 60"));
    EXPECT_TRUE(text.contains("Peña {x} \\ 100%")) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains("1,830,457.50"));
    // A form feed stands between pages and not after the last one, hence the one added.
    EXPECT_EQ(text.count('\f') + 1, report_->pageCount());
    // Braces and backslashes get a backslash, line breaks and tabs become control words, and other
    // characters are written as their decimal code with "?" for readers without Unicode: ä is 228,
    // € is 8364.
    EXPECT_EQ(engine::rtfEscape("a{b}\\c\nd\tä€"), "a\\{b\\}\\\\c\\line d\\tab \\u228?\\u8364?");
}

TEST_F(ExportTest, ExportFailuresAreReportErrors) {
    report_->ExportOptions().DiskFileName = file("no/such/folder/x.pdf");
    for (int format :
         {engine::crEFTPortableDocFormat, engine::crEFTExcel80, engine::crEFTRichText}) {
        report_->ExportOptions().FormatType = format;
        EXPECT_THROW(report_->Export(), engine::ReportError) << format;
    }
    report_->ExportOptions().FormatType = 99;
    // This path can be written to, so the error has to come from the unknown format and not from
    // the folder.
    report_->ExportOptions().DiskFileName = file("x.doc");
    EXPECT_THROW(report_->Export(), engine::ReportError);
}

using testing_support::PdfPrinters;

TEST_F(ExportTest, TheViewerShowsPagesAndPrintsThroughThePrinterDialog) {
    testing_support::ScriptedDialogs dialogs;
    PdfPrinters printers(dir_.path());
    engine::ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.setReportSource(report_);
    viewer.ViewReport();
    const int pages = report_->pageCount();
    EXPECT_EQ(viewer.pageCount(), pages);
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_FALSE(viewer.pageImage().isNull());
    auto* next = viewer.findChild<QToolButton*>("cmdNextPage");
    auto* last = viewer.findChild<QToolButton*>("cmdLastPage");
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(viewer.currentPage(), 2);
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(viewer.currentPage(), pages);
    EXPECT_FALSE(last->isEnabled());
    const QImage page = viewer.pageImage();
    viewer.setZoom(200);
    // Doubling holds because the viewer starts at 100; two pixels are left for rounding.
    EXPECT_NEAR(viewer.pageImage().width(), page.width() * 2, 2);

    // The toolbar's print button: the dialog is cancelled, then accepted.
    auto* print = viewer.findChild<QToolButton*>("cmdViewerPrint");
    ASSERT_NE(print, nullptr);
    dialogs.setPrinterSetupResult(false);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(dialogs.printerSetupCount(), 1);
    EXPECT_EQ(printers.printed(), 0);
    dialogs.setPrinterSetupResult(true);
    QTest::mouseClick(print, Qt::LeftButton);
    // This has to stop the test on failure, since the next line takes the last of the printed
    // files.
    ASSERT_EQ(printers.printed(), 1);
    EXPECT_EQ(printing_test::pdfPages(printers.files.last()), pages);
}

TEST_F(ExportTest, ThePrintHookCanCancelThePrint) {
    testing_support::ScriptedDialogs dialogs;
    dialogs.setPrinterSetupResult(true);
    PdfPrinters printers(dir_.path());
    engine::ReportViewer viewer;
    viewer.setReportSource(report_);
    viewer.ViewReport();
    int asked = 0;
    bool allow = false;
    // The signal passes its flag by reference, so the handler's answer is back with the viewer
    // when the emit returns. With false, not even the printer dialog may open.
    QObject::connect(&viewer, &engine::ReportViewer::PrintButtonClicked, [&](bool& useDefault) {
        ++asked;
        useDefault = allow;
    });
    auto* print = viewer.findChild<QToolButton*>("cmdViewerPrint");
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialogs.printerSetupCount(), 0);
    EXPECT_EQ(printers.printed(), 0);
    allow = true;
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(printers.printed(), 1);
}

TEST_F(ExportTest, APrinterThatFailsGivesAMessage) {
    testing_support::ScriptedDialogs dialogs;
    testing_support::ScriptedMessages messages;
    dialogs.setPrinterSetupResult(true);
    // The factory hands each new printer over to its caller. This one writes to a folder that does
    // not exist, so printing cannot start.
    engine::Printing::setPrinterFactory([] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName("/no/such/folder/print.pdf");
        return p;
    });
    engine::ReportViewer viewer;
    viewer.setReportSource(report_);
    viewer.ViewReport();
    QTest::mouseClick(viewer.findChild<QToolButton*>("cmdViewerPrint"), Qt::LeftButton);
    // The factory is shared by the whole program, so it is put back before the assertions: a
    // failing ASSERT leaves the test at once and would leave the broken printer to later tests.
    engine::Printing::setPrinterFactory({});
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("The printer"));
}

}  // namespace
