/*
 * Sends a report's pages to a PDF file or a printer. exportPdf and printReport set up a Qt paged
 * device, wrap it in a DeviceSink and pass that to render, which takes pages one by one from the
 * Paginator and has a PagePainter draw them on the painter the sink returns. The sink relies on a
 * fixed order of calls: beginPage with numbers rising from 1, endPage after each page, finish
 * after the last.
 */
#include "printing/engine/Output.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "printing/engine/Layout.h"
#include "printing/engine/PagePainter.h"
#include "printing/engine/ReportError.h"
#include "ui/Dialogs.h"

namespace engine {

namespace {

QPageLayout layoutOf(const PageSetup& setup) {
    return QPageLayout(setup.size, setup.orientation, QMarginsF(0, 0, 0, 0));
}

// Pages on a paint device that turns pages itself (PDF writer, printer).
class DeviceSink : public PageSink {
  public:
    DeviceSink(QPagedPaintDevice& device, QString failure)
        : device_(device), failure_(std::move(failure)) {}

    QPainter& beginPage(int pageNumber) override {
        // The device already stands on its first page once the painter begins, so newPage is
        // called from page 2 on: three pages take one begin and two newPage calls.
        if (pageNumber == 1) {
            if (!painter_.begin(&device_)) {
                throw ReportError(failure_);
            }
        } else if (!device_.newPage()) {
            throw ReportError(failure_);
        }
        return painter_;
    }
    void endPage() override {}
    void finish() override {
        // A report without pages never began the painter, so there is nothing to end.
        if (painter_.isActive()) {
            painter_.end();
        }
    }

  private:
    QPagedPaintDevice& device_;
    QString failure_;
    QPainter painter_;
};

Printing::Factory& factory() {
    static Printing::Factory f;
    return f;
}

}  // namespace

int render(Report& report, PageSink& sink, const PageProgress& progress) {
    const Session session(report);
    Paginator paginator(session);
    const PagePainter painter(session);
    Page page;
    int count = 0;
    while (paginator.next(page)) {
        ++count;
        QPainter& p = sink.beginPage(count);
        // One painter serves all pages and begin() scales it for each, so without save and restore
        // page 2 would be scaled twice.
        p.save();
        const double dpi = PagePainter::begin(p);
        painter.paint(p, page, dpi);
        p.restore();
        sink.endPage();
        if (progress) {
            progress(count);
        }
    }
    sink.finish();
    return count;
}

void exportPdf(Report& report, const QString& path, const PageProgress& progress) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(layoutOf(report.definition().page));
    writer.setCreator(QStringLiteral("Davrelon"));
    writer.setTitle(QFileInfo(report.fileName()).completeBaseName());
    DeviceSink sink(writer, QStringLiteral("The file %1 cannot be written.").arg(path));
    render(report, sink, progress);
}

void printReport(Report& report, QPrinter& printer, const PageProgress& progress) {
    // Puts the origin at the paper's corner instead of the printable area's; PagePainter adds the
    // report's left margin itself.
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(report.definition().page));
    printer.setDocName(QFileInfo(report.fileName()).completeBaseName());
    DeviceSink sink(printer,
                    QStringLiteral("The printer %1 cannot print.").arg(printer.printerName()));
    render(report, sink, progress);
}

void Printing::setPrinterFactory(Factory f) {
    factory() = std::move(f);
}

std::unique_ptr<QPrinter> Printing::createPrinter() {
    if (factory()) {
        return factory()();
    }
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

bool Printing::print(Report& report, QWidget* parent, bool promptUser) {
    std::unique_ptr<QPrinter> printer = createPrinter();
    // Set before the dialog so that it opens with the report's paper; printReport sets the layout
    // again, so the report's paper also holds after the dialog.
    printer->setPageLayout(layoutOf(report.definition().page));
    if (promptUser && !ui::Dialogs::current().printerSetup(*printer, parent)) {
        return false;
    }
    printReport(report, *printer);
    return true;
}

}  // namespace engine
