/*
 * Writes a report to a workbook with one sheet, turning texts placed freely on a page into columns
 * and rows. The columns are fixed first, from the left edges found in the template and its
 * sub-reports. Then the page header bands and the stream of body bands are evaluated one at a
 * time, and each is split into rows by the height of its texts. Numbers stay numbers where an
 * element shows a single value, so the sheet can calculate with them. Rows go out strictly
 * downwards, and the writer must be closed explicitly for a failed write to be reported.
 */
#include "printing/engine/XlsxExport.h"

#include <xlsxwriter.h>

#include <QFileInfo>
#include <map>

#include "printing/engine/Layout.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"

namespace engine {

namespace {

constexpr double columnTolerance = 4.0;  // points: texts this close start in one column
constexpr double rowTolerance = 2.0;     // points: texts this close stand on one row

// Page numbers mean nothing in a sheet: texts that show them are left out.
bool showsPageNumbers(const ElementDef& el) {
    // One page token is enough to leave out the whole element, including fixed words around it
    // such as "Page".
    for (const TextSegment& p : el.text.segments()) {
        if (p.isToken && p.token.kind == TokenKind::Special &&
            (p.token.special == SpecialField::PageNumber ||
             p.token.special == SpecialField::TotalPages)) {
            return true;
        }
    }
    return false;
}

// Left edges of the texts of a template and its sub-reports (at their places), sorted.
void collectEdges(const ReportDef& def, double offset, std::vector<double>& edges) {
    def.forEachBand([&](const BandDef& b) {
        if (b.kind == BandKind::PageFooter) {
            return;
        }
        for (const ElementDef& el : b.elements) {
            if ((el.kind == ElementKind::Text || el.kind == ElementKind::Barcode) &&
                !showsPageNumbers(el)) {
                edges.push_back(offset + el.rect.x());
            } else if (el.kind == ElementKind::Subreport) {
                if (const auto sub = def.findSubreport(el.source)) {
                    // The offsets add up through nested sub-reports: a text at 20 in a sub-report
                    // placed at 100 gives the edge 120.
                    collectEdges(*sub, offset + el.rect.x(), edges);
                }
            }
        }
    });
}

// One text on its way to the sheet. y is measured within its band, which is enough because rows
// are formed band by band, while x includes the band's own offset so that it can be compared with
// the column starts.
struct Cell {
    double y = 0;
    double x = 0;
    QVariant value;  // a number, or the text
    QString format;
    bool bold = false;
    Qt::Alignment align;
};

// Owns the workbook from the constructor until close or the destructor; copying is barred because
// two owners would close the same workbook twice.
class Writer {
  public:
    Writer(const QString& path, const QString& sheetName) {
        lxw_workbook_options options{};
        // In this mode libxlsxwriter holds one row in memory and writes it out when the next
        // begins, so earlier rows cannot be changed. writeRow keeps to this by only counting
        // upwards.
        options.constant_memory = LXW_TRUE;
        path_ = QFile::encodeName(path);
        workbook_ = workbook_new_opt(path_.constData(), &options);
        if (workbook_ == nullptr) {
            throw ReportError(QStringLiteral("The file %1 cannot be written.").arg(path));
        }
        const QByteArray name = sheetName.toUtf8();
        sheet_ = workbook_add_worksheet(workbook_, name.isEmpty() ? nullptr : name.constData());
        // The library can still refuse a cleaned name, for example one that starts with an
        // apostrophe. The second call lets it choose a default name.
        if (sheet_ == nullptr) {
            sheet_ = workbook_add_worksheet(workbook_, nullptr);
        }
    }
    // Releases the workbook when an exception leaves the export before close. The library's error
    // is dropped here, since a destructor should not throw.
    ~Writer() {
        if (workbook_ != nullptr) {
            workbook_close(workbook_);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Each column reaches to the next start and the last one to the page width. Starts at 0 and
    // 105 make the first column 20 characters wide. The minimum of 4 also covers a last start at
    // or beyond the page width, where the difference is zero or negative.
    void setColumns(const std::vector<double>& starts, double pageWidth) {
        for (size_t i = 0; i < starts.size(); ++i) {
            const double end = i + 1 < starts.size() ? starts[i + 1] : pageWidth;
            // About 5.25 points to a character of the default font.
            const double chars = std::max(4.0, (end - starts[i]) / 5.25);
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                                 chars, nullptr);
        }
    }

    void writeRow(const std::vector<std::pair<int, Cell>>& cells) {
        for (const auto& [col, cell] : cells) {
            lxw_format* f = format(cell);
            const auto c = static_cast<lxw_col_t>(col);
            // The stored type decides between number and text, so numbers must arrive as doubles.
            // Other values are written as strings, and a text such as "007" keeps its zeros.
            if (cell.value.metaType().id() == QMetaType::Double) {
                worksheet_write_number(sheet_, row_, c, cell.value.toDouble(), f);
            } else {
                const QByteArray text = cell.value.toString().toUtf8();
                worksheet_write_string(sheet_, row_, c, text.constData(), f);
            }
        }
        ++row_;
    }

    void close(const QString& path) {
        const lxw_error err = workbook_close(workbook_);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared before
        // the throw; otherwise the destructor would close it again.
        workbook_ = nullptr;
        if (err != LXW_NO_ERROR) {
            throw ReportError(QStringLiteral("The file %1 cannot be written: %2")
                                  .arg(path, QString::fromUtf8(lxw_strerror(err))));
        }
    }

  private:
    // Cells that look alike share one format object, which belongs to the workbook. The number
    // format is ignored for texts, so they differ only by weight and alignment.
    lxw_format* format(const Cell& cell) {
        const bool number = cell.value.metaType().id() == QMetaType::Double;
        const QString numFormat = number ? cell.format : QString();
        const int align = static_cast<int>(cell.align & Qt::AlignHorizontal_Mask);
        // The mask is filled in last because it may contain a percent sign, which a later arg
        // could take for a place marker. A bold, right-aligned amount gives "1|2|#,##0.00".
        const QString key = QStringLiteral("%1|%2|%3").arg(cell.bold).arg(align).arg(numFormat);
        auto it = formats_.find(key);
        if (it != formats_.end()) {
            return it->second;
        }
        lxw_format* f = workbook_add_format(workbook_);
        if (cell.bold) {
            format_set_bold(f);
        }
        if (align & Qt::AlignRight) {
            format_set_align(f, LXW_ALIGN_RIGHT);
        } else if (align & Qt::AlignHCenter) {
            format_set_align(f, LXW_ALIGN_CENTER);
        }
        if (!numFormat.isEmpty()) {
            const QByteArray nf = numFormat.toUtf8();
            format_set_num_format(f, nf.constData());
        }
        formats_.emplace(key, f);
        return f;
    }

    QByteArray path_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_row_t row_ = 0;
    std::map<QString, lxw_format*> formats_;
};

// Takes out the characters Excel forbids in sheet names and then cuts to its limit of 31. The
// result may be empty, which the Writer handles by asking for a default name.
QString sheetNameOf(const Report& report) {
    QString name = QFileInfo(report.fileName()).completeBaseName();
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (const QChar c : forbidden) {
        name.remove(c);
    }
    return name.left(31);
}

}  // namespace

void exportXlsx(Report& report, const QString& path) {
    const Session session(report);
    const FrameData& main = session.main();
    std::vector<double> edges;
    collectEdges(*main.def, 0.0, edges);
    std::sort(edges.begin(), edges.end());
    std::vector<double> starts;
    for (double e : edges) {
        // Relies on the sorted order. An edge is compared with the start of the current column and
        // not with the edge before it, so close edges cannot chain on: of 10, 13 and 16, 13 falls
        // under 10, but 16 is 6 points away and opens a column.
        if (starts.empty() || e - starts.back() > columnTolerance) {
            starts.push_back(e);
        }
    }
    // Keeps at least one column for a template without usable texts.
    if (starts.empty()) {
        starts.push_back(0.0);
    }
    // Takes the last start that lies at most the tolerance to the right of x: with starts 10 and
    // 30, 27 goes to column 1 and 25 to column 0. An x left of all starts gets column 0.
    auto columnOf = [&starts](double x) {
        int col = 0;
        for (size_t i = 0; i < starts.size(); ++i) {
            if (starts[i] <= x + columnTolerance) {
                col = static_cast<int>(i);
            }
        }
        return col;
    };

    Writer writer(path, sheetNameOf(report));
    writer.setColumns(starts, main.def->page.bodyWidth());
    PageInfo page;
    // The sheet is treated as a single page, so conditions and texts that ask for the page see 1
    // of 1.
    page.number = 1;
    page.total = 1;

    // Evaluates the visible elements of one band into cells, groups these into rows and writes
    // them. A band that yields no cell writes no row, so hidden or empty bands leave no gap.
    auto writeBand = [&](const BandInstance& b) {
        const BandScope scope(*b.frame, b.row, b.aggs.get(), &page);
        std::vector<Cell> cells;
        for (const ElementDef& el : b.band->elements) {
            if ((el.kind != ElementKind::Text && el.kind != ElementKind::Barcode) ||
                showsPageNumbers(el) || !el.condition.evaluate(scope)) {
                continue;
            }
            Cell c;
            c.y = el.rect.y();
            c.x = b.x + el.rect.x();
            c.bold = el.style.bold;
            c.align = el.style.align;
            const Token* single = el.text.singleToken();
            const QVariant v = single != nullptr ? evaluate(*single, scope) : QVariant();
            // Only a text made of a single token can stay a number; "Total: " before the token
            // makes it text. A barcode is kept as text even when its value is a number.
            if (el.kind == ElementKind::Text && single != nullptr && isNumber(v)) {
                c.value = v.toDouble();
                c.format = single->format.isEmpty() ? el.format : single->format;
                // The token's own mask comes before the element's. If the chosen one is no number
                // mask, such as a date mask or none, the scope's default for the token takes its
                // place.
                if (!isNumberMask(c.format)) {
                    c.format = scope.defaultFormat(*single);
                }
            } else {
                const QString text = evaluateText(el.text, scope, el.format);
                // An empty text is dropped here, or it would take a cell and add a stray space
                // when joined with a neighbour. A number 0 is kept.
                if (text.isEmpty()) {
                    continue;
                }
                c.value = text;
            }
            cells.push_back(std::move(c));
        }
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b2) {
            return a.y < b2.y || (a.y == b2.y && a.x < b2.x);
        });
        size_t i = 0;
        while (i < cells.size()) {
            const double rowY = cells[i].y;
            std::vector<Cell> line;
            // Heights are measured from the first cell of the row: with 10, 11.5 and 12.5, 11.5
            // joins the row at 10, and 12.5 is 2.5 away and starts the next.
            while (i < cells.size() && cells[i].y - rowY <= rowTolerance) {
                line.push_back(cells[i]);
                ++i;
            }
            // Needed because the first sort puts height before x: a cell at height 10 and x 200
            // precedes one at height 11 and x 50. The joining below looks only at the last cell
            // and needs columns in rising order.
            std::sort(line.begin(), line.end(),
                      [](const Cell& a, const Cell& b2) { return a.x < b2.x; });
            std::vector<std::pair<int, Cell>> row;
            for (Cell& c : line) {
                const int col = columnOf(c.x);
                if (!row.empty() && row.back().first >= col) {
                    // Two texts in one column: the second joins the first.
                    Cell& prev = row.back().second;
                    // Both values are formatted before joining, so 1234.5 under "#,##0.00"
                    // followed by "USD" becomes the text "1,234.50 USD". The cell is no longer a
                    // number and keeps the weight and alignment of the first.
                    prev.value = formatValue(prev.value, prev.format) + QLatin1Char(' ') +
                                 formatValue(c.value, c.format);
                    prev.format.clear();
                } else {
                    row.emplace_back(col, std::move(c));
                }
            }
            writer.writeRow(row);
        }
    };

    // The page header is written once at the top, with the first row and the report's totals as
    // its data. Its conditions are tested here, while bands from the stream are written without a
    // further test.
    const RowRef headerRow = main.row(0);
    for (const BandDef& band : main.def->pageHeader) {
        BandInstance b;
        b.band = &band;
        b.frame = &main;
        b.row = headerRow;
        b.aggs = main.reportAggs;
        const BandScope scope(main, headerRow, b.aggs.get(), &page);
        if (band.condition.evaluate(scope)) {
            writeBand(b);
        }
    }
    BandStream stream(main);
    BandInstance b;
    // peek fills the band without removing it, so pop must follow or the same band would be
    // written again.
    while (stream.peek(b)) {
        writeBand(b);
        stream.pop();
    }
    // Called explicitly because a failure to write the file shows up here and is thrown, whereas
    // the destructor would pass over it.
    writer.close(path);
}

}  // namespace engine
