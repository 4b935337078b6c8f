#pragma once

#include <QLineF>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "printing/engine/Output.h"
#include "printing/engine/Report.h"

namespace data {
class Db;
}

namespace printing_test {

// A report from a template text, reading through the given connection.
std::shared_ptr<engine::Report> reportFrom(const QString& xml, data::Db* db = nullptr,
                                           const QString& name = QStringLiteral("Test.rpt"));

// What a page drew: texts at their baseline points and filled or stroked rectangles, in
// points from the page's top left corner.
struct DrawnText {
    QPointF at;
    QString text;
    double size = 0.0;  // points
    bool bold = false;
};
struct DrawnLine {
    QLineF line;
    double width = 0.0;  // points
};
struct CapturedPage {
    std::vector<DrawnText> texts;
    std::vector<QRectF> rects;
    int lines = 0;
    std::vector<DrawnLine> lineList;  // the same lines with their ends
    std::vector<QRectF> images;
    QStringList textList() const;
    bool has(const QString& text) const;
    // The first drawn text that contains the part, or nullptr.
    const DrawnText* find(const QString& part) const;
};

// Printers for the viewers' prints: each print writes a PDF file into the folder, whose path
// is appended to files (both must outlive the prints). Undone by setPrinterFactory({}).
void printToPdfFiles(const QString& folder, QStringList& files);

// Renders every page of a report into memory and keeps what each page drew.
class PageCapture : public engine::PageSink {
  public:
    PageCapture();
    ~PageCapture() override;
    QPainter& beginPage(int pageNumber) override;
    void endPage() override;
    std::vector<CapturedPage> pages;

  private:
    class Device;
    std::unique_ptr<Device> device_;
    std::unique_ptr<QPainter> painter_;
};

std::vector<CapturedPage> capture(engine::Report& report);

// Text of a PDF (pdftotext -layout) and its page count (pdfinfo).
QString pdfText(const QString& path);
int pdfPages(const QString& path);
// The cells of the first sheet of an .xlsx, read with unzip: "A1" -> its text, and whether
// it is stored as a number.
struct XlsxCell {
    QString text;
    bool number = false;
};
QMap<QString, XlsxCell> xlsxCells(const QString& path);
// The plain text of an RTF document: control words dropped, \uN and escapes decoded.
QString rtfText(const QString& path);

}  // namespace printing_test
