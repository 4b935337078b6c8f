/*
 * Paints a report onto a QPaintDevice whose paint engine records the drawing calls instead of
 * producing pixels, so that tests can compare texts, rectangles, lines and images page by page.
 * The page sink adds a page record, points the engine at it, lends out a painter and detaches the
 * record when the page ends. The other helpers read exported files back: PDF and xlsx through
 * command line tools, RTF through a small scanner. Several of them record trouble as a non-fatal
 * test failure, so they belong inside a running test.
 */
#include "EngineSupport.h"

#include <QDir>
#include <QPrinter>

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextItem>
#include <QXmlStreamReader>

#include "printing/engine/ReportError.h"
#include "printing/engine/Template.h"

namespace printing_test {

std::shared_ptr<engine::Report> reportFrom(const QString& xml, data::Db* db, const QString& name) {
    auto def = engine::parseTemplate(xml.toUtf8(), name, QStringLiteral("."));
    auto report = std::make_shared<engine::Report>(def, name);
    report->setConnection(db);
    return report;
}

QStringList CapturedPage::textList() const {
    QStringList out;
    for (const DrawnText& t : texts) {
        out.append(t.text);
    }
    return out;
}

// Compares whole texts, with case: a page that drew "Page 1 of 2" does not have "Page 1". Use
// find() for a part of a text.
bool CapturedPage::has(const QString& text) const {
    return textList().contains(text);
}

const DrawnText* CapturedPage::find(const QString& part) const {
    for (const DrawnText& t : texts) {
        if (t.text.contains(part)) {
            return &t;
        }
    }
    return nullptr;
}

namespace {

// Claims all engine features, so QPainter hands over coordinates before its transform is applied;
// the draw methods map them with the stored transform to get device positions.
class CaptureEngine : public QPaintEngine {
  public:
    CaptureEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Qt flags the parts that changed, so transform and pen width are kept here for the draw calls
    // that follow; a part without its flag keeps its earlier value.
    void updateState(const QPaintEngineState& s) override {
        if (s.state() & QPaintEngine::DirtyTransform) {
            transform_ = s.transform();
        }
        if (s.state() & QPaintEngine::DirtyPen) {
            penWidth_ = s.pen().widthF();
        }
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        if (page != nullptr) {
            page->images.push_back(transform_.mapRect(r));
        }
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        if (page != nullptr) {
            page->images.push_back(transform_.mapRect(r));
        }
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        if (page != nullptr) {
            page->texts.push_back(DrawnText{transform_.map(p), item.text(),
                                            item.font().pointSizeF(), item.font().bold()});
        }
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count && page != nullptr; ++i) {
            page->rects.push_back(transform_.mapRect(rects[i]));
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        if (page != nullptr) {
            page->lines += count;
            for (int i = 0; i < count; ++i) {
                page->lineList.push_back(DrawnLine{transform_.map(lines[i]), penWidth_});
            }
        }
    }
    // Polygons are swallowed: a shape that reaches the engine in this form leaves no trace in the
    // page.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    CapturedPage* page = nullptr;

  private:
    QTransform transform_;
    double penWidth_ = 0.0;
};

}  // namespace

// A page-sized device of 72 dots per inch, so that positions are points.
class PageCapture::Device : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // One fixed size serves all reports, whatever page they declare. The values agree with each
    // other: 612 / 72 = 8.5 inches or 216 mm, and 1008 / 72 = 14 inches or 356 mm, rounded.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return 612;
            case PdmHeight:
                return 1008;
            case PdmWidthMM:
                return 216;
            case PdmHeightMM:
                return 356;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }
    mutable CaptureEngine engine;
};

PageCapture::PageCapture() : device_(std::make_unique<Device>()) {}
// Defined here because unique_ptr needs the complete Device to delete it, and the header merely
// declares that class.
PageCapture::~PageCapture() = default;

// Ignores the page number and keeps pages in call order. endPage() must come between two calls,
// since a paint device accepts one active painter at a time.
QPainter& PageCapture::beginPage(int) {
    pages.emplace_back();
    // Growing the vector can move the earlier pages, so the engine's pointer is taken anew after
    // emplace_back().
    device_->engine.page = &pages.back();
    painter_ = std::make_unique<QPainter>(device_.get());
    return *painter_;
}

// Ends the painter while the engine still has its page, then detaches the page. The reference
// returned by beginPage() is dead from here on.
void PageCapture::endPage() {
    painter_->end();
    painter_.reset();
    device_->engine.page = nullptr;
}

std::vector<CapturedPage> capture(engine::Report& report) {
    PageCapture c;
    engine::render(report, c);
    return std::move(c.pages);
}

namespace {

// Waits up to 60000 ms. A program that cannot start, hangs or crashes gives a test failure and an
// empty string; a non-zero exit code gives a failure too, but the output is still returned.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not run";
        return QString();
    }
    if (p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

QString pdfText(const QString& path) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int pdfPages(const QString& path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Reads the shared strings first, because the sheet refers to them by index, then walks the sheet
// and files each value under the reference of the cell last opened.
QMap<QString, XlsxCell> xlsxCells(const QString& path) {
    QMap<QString, XlsxCell> cells;
    const QString sheet =
        run(QStringLiteral("unzip"),
            {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    QProcess shared;
    // Started without run(), so a workbook lacking this part gives no test failure and leaves
    // strings empty.
    shared.start(QStringLiteral("unzip"),
                 {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    shared.waitForFinished(60000);
    QStringList strings;
    {
        QXmlStreamReader x(shared.readAllStandardOutput());
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                // One entry may be split into several formatted runs; joining them keeps one list
                // item per entry, on which the indexes depend.
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                strings.append(current);
                inSi = false;
            }
        }
    }
    QXmlStreamReader x(sheet);
    QString ref;
    QString type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            if (type == QLatin1String("s")) {
                // The value is a zero-based index: 2 picks the third string. An index beyond the
                // list gives an empty text.
                cells[ref] = XlsxCell{strings.value(v.toInt()), false};
            } else if (type == QLatin1String("str")) {
                cells[ref] = XlsxCell{v, false};
            } else {
                cells[ref] = XlsxCell{v, true};
            }
        } else if (x.isStartElement() && x.name() == QLatin1String("t")) {
            cells[ref] = XlsxCell{x.readElementText(), false};
        }
    }
    return cells;
}

QString rtfText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return QString();
    }
    const QString rtf = QString::fromLatin1(f.readAll());
    QString out;
    // Groups that hold no text: font and colour tables, pictures, drawing objects.
    std::vector<bool> skip{false};
    int ucSkip = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            // A nested group inherits the state of the one around it, and the closing brace pops
            // back to that. The initial entry stands for the level outside the groups.
            skip.push_back(skip.back());
            continue;
        }
        if (c == QLatin1Char('}')) {
            skip.pop_back();
            continue;
        }
        if (c == QLatin1Char('\\')) {
            const QChar n = i + 1 < rtf.size() ? rtf[i + 1] : QChar();
            if (n == QLatin1Char('\\') || n == QLatin1Char('{') || n == QLatin1Char('}')) {
                if (!skip.back()) {
                    out += n;
                }
                ++i;
                continue;
            }
            if (n == QLatin1Char('*')) {
                skip.back() = true;
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter()) {
                ++j;
            }
            // For "\fs18 Hi" the word is "fs" and the number "18"; the space after it belongs to
            // the control word, so the text starts at "Hi".
            const QString word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && (rtf[k] == QLatin1Char('-') || rtf[k].isDigit())) {
                ++k;
                while (k < rtf.size() && rtf[k].isDigit()) {
                    ++k;
                }
            }
            const QString number = rtf.mid(j, k - j);
            if (k < rtf.size() && rtf[k] == QLatin1Char(' ')) {
                ++k;
            }
            i = k - 1;
            if (word == QLatin1String("fonttbl") || word == QLatin1String("colortbl") ||
                word == QLatin1String("pict")) {
                skip.back() = true;
            } else if (skip.back()) {
                continue;
            } else if (word == QLatin1String("u")) {
                // The number is a signed 16-bit value: -4064 stands for code unit 61472.
                out += QChar(static_cast<char16_t>(static_cast<qint16>(number.toInt())));
                ucSkip = 1;
            } else if (word == QLatin1String("par") || word == QLatin1String("line")) {
                out += QLatin1Char('\n');
            } else if (word == QLatin1String("tab")) {
                out += QLatin1Char('\t');
            } else if (word == QLatin1String("page")) {
                out += QLatin1Char('\f');
            }
            continue;
        }
        // Line ends in the file merely wrap the source; real breaks come from control words.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            continue;
        }
        if (ucSkip > 0) {
            --ucSkip;
            continue;
        }
        if (!skip.back()) {
            out += c;
        }
    }
    return out;
}

void printToPdfFiles(const QString& folder, QStringList& files) {
    engine::Printing::setPrinterFactory([folder, &files] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        // Numbering follows the list length: an empty list gives print1.pdf, the next print gives
        // print2.pdf. The factory runs after this function has returned, so files is held by
        // reference.
        files.append(QDir(folder).filePath(QStringLiteral("print%1.pdf").arg(files.size() + 1)));
        p->setOutputFileName(files.last());
        return p;
    });
}

}  // namespace printing_test
