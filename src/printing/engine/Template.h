#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "printing/engine/Expression.h"
#include "printing/engine/Value.h"

namespace engine {

// A report template as read from its file (reports/FORMAT.md describes the file). Lengths are
// held in points (1/72 inch); x is measured from the left margin, y from the top of the band.

struct TextStyle {
    QString family = QStringLiteral("Arial");
    double size = 9.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
};

enum class ElementKind { Text, Line, Box, Image, Barcode, Subreport };

struct ElementDef {
    ElementKind kind = ElementKind::Text;
    QRectF rect;        // text, box, image, barcode, sub-report place
    QPointF from;       // line
    QPointF to;         // line
    TextTemplate text;  // text; barcode content
    TextStyle style;
    bool wrap = false;       // break lines inside the width
    bool grow = false;       // wrap and let the band grow to the text's height
    QString format;          // format of the tokens that carry none
    Condition condition;     // drawn only when true
    double lineWidth = 0.5;  // lines and borders, points; 0 draws none
    QColor fill;             // box or text background; invalid: none
    bool border = false;     // text: draw its rectangle
    bool shrink = true;      // text: drawn smaller when it does not fit; false: "#"s instead
    double minSize = 0.0;    // text: the smallest size it is drawn smaller to (0: the engine's)
    QString source;          // image file (next to the template); sub-report name
    bool showText = true;    // barcode: print the human-readable text under the bars
};

enum class BandKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};

struct BandDef {
    BandKind kind = BandKind::Detail;
    double height = 0.0;
    std::vector<ElementDef> elements;
    Condition condition;  // the band is left out when false
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool grows = false;  // some element grows
    bool hasSubreports = false;
    bool fromList = false;  // made by a <list>
};

struct GroupDef {
    TextTemplate key;  // rows with the same key text form one group
    std::vector<BandDef> header;
    std::vector<BandDef> footer;
    bool repeatHeader = false;  // the header is printed again at the top of each new page
};

struct ParamDef {
    QString name;
    ParamType type = ParamType::String;
    QVariant defaultValue;  // already of the field's type
};

struct FormulaDef {
    QString name;  // without braces and "@"
    QString text;
};

// Where the rows come from: an SQL query whose {?Param} tokens become bound values, or a
// server procedure called with its arguments.
struct DataDef {
    QString sql;                     // with "?" in place of each parameter token
    std::vector<QString> sqlParams;  // the parameter of each "?", in order
    QString procedure;
    std::vector<TextTemplate> args;
    bool empty() const { return sql.isEmpty() && procedure.isEmpty(); }
};

struct AggregateDef {
    AggFunc func = AggFunc::Sum;
    QString field;  // empty: count of rows
};

// How a sub-report receives a parameter value from the report around it when the caller sets
// none itself.
struct LinkDef {
    QString param;
    TextTemplate value;
};

struct PageSetup {
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(28.35, 28.35, 28.35, 28.35);  // points (10 mm)

    QSizeF sizePoints() const;  // oriented
    double bodyWidth() const { return sizePoints().width() - margins.left() - margins.right(); }
};

struct ReportDef {
    QString name;    // file name or sub-report name
    QString folder;  // where its images are found
    PageSetup page;
    TextStyle style;
    std::vector<ParamDef> params;
    std::vector<FormulaDef> formulas;
    DataDef data;
    std::vector<BandDef> reportHeader;
    std::vector<BandDef> pageHeader;
    std::vector<GroupDef> groups;
    std::vector<BandDef> detail;
    std::vector<BandDef> pageFooter;
    std::vector<BandDef> reportFooter;
    std::vector<std::shared_ptr<ReportDef>> subreports;
    std::vector<LinkDef> links;  // of a sub-report
    std::vector<AggregateDef> aggregates;
    bool usesTotalPages = false;  // here or in a sub-report
    // Where its pages break depends on the rows' values: a band left out by a condition, a
    // band that grows with its text, a sub-report. Otherwise the pages follow from the number
    // of rows and where the groups begin alone.
    bool pagesReadRows = true;

    std::shared_ptr<ReportDef> findSubreport(const QString& name) const;
    // Every band of the template (not of its sub-reports), in print order of the sections.
    void forEachBand(const std::function<void(BandDef&)>& f);
    void forEachBand(const std::function<void(const BandDef&)>& f) const;
    // Every token of its bands (texts, barcodes, conditions) and group keys.
    void forEachToken(const std::function<void(Token&)>& f);
    void forEachToken(const std::function<void(const Token&)>& f) const;
    const ParamDef* findParam(const QString& name) const;
    int paramIndex(const QString& name) const;  // -1 when the template has none of that name
};

// Reads a template file; a file with base="Other.rpt" starts from that template in the same
// folder. Throws ReportError when the file is missing or cannot be read.
std::shared_ptr<ReportDef> loadTemplate(const QString& path);
// The template of the file, read once and shared: read again only when the file, or a file it
// is read from (base template, sub-report), has changed since. A shared template is never
// changed by the reports that print it.
std::shared_ptr<const ReportDef> sharedTemplate(const QString& path);
// Reads a template from its text (tests, benchmarks).
std::shared_ptr<ReportDef> parseTemplate(const QByteArray& xml, const QString& name,
                                         const QString& folder);

// Points per unit of a length text: "12mm", "1.5in", "10pt", "720tw"; a bare number is mm.
double parseLength(const QString& text, bool* ok = nullptr);

}  // namespace engine
