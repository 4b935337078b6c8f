#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "printing/engine/Report.h"

class QPainter;
class QPrinter;
class QWidget;

namespace engine {

// Where pages go, one at a time: each page is laid out, drawn and handed on before the next
// one is made, so an output holds no more than the page being drawn.
class PageSink {
  public:
    virtual ~PageSink() = default;
    // The painter of the next page (unscaled; the renderer scales it to points).
    virtual QPainter& beginPage(int pageNumber) = 0;
    virtual void endPage() = 0;
    virtual void finish() {}
};

// Lays out and draws every page of the report into the sink; returns the number of pages.
// Throws ReportError.
int render(Report& report, PageSink& sink, const PageProgress& progress = {});

// The report as a PDF document. Throws ReportError when it cannot be written.
void exportPdf(Report& report, const QString& path, const PageProgress& progress = {});

// The report on a printer (its page size and orientation are the report's).
void printReport(Report& report, QPrinter& printer, const PageProgress& progress = {});

// Printing from the viewers: through the system's printer dialog (ui::Dialogs) or at once on
// the default printer.
class Printing {
  public:
    using Factory = std::function<std::unique_ptr<QPrinter>()>;
    // Where printers come from (tests hand out printers that write PDF files); an empty
    // factory restores the system's default printer.
    static void setPrinterFactory(Factory factory);
    static std::unique_ptr<QPrinter> createPrinter();
    // Prints the report; with promptUser the printer dialog comes first and false is returned
    // when the user cancels it. Throws ReportError.
    static bool print(Report& report, QWidget* parent, bool promptUser);
};

}  // namespace engine
