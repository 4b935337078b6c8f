/*
 * Reads XML report templates into ReportDef trees and answers lookups on them. A Loader checks the
 * nesting depth, parses the XML, starts from the base template or an empty definition, lays the
 * file's own elements over it, and finally numbers aggregates and checks names. Base templates and
 * sub-report files are read by a further Loader, one level deeper, which is handed the chain of
 * files already open so that circles are found. loadTemplate and parseTemplate read afresh on each
 * call, while sharedTemplate keeps results until a file behind them changes. Lengths are in points
 * throughout.
 */
#include "printing/engine/Template.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

#include "printing/engine/ReportError.h"

namespace engine {

namespace {

constexpr double pointsPerMm = 72.0 / 25.4;

// How deep templates may reach into one another: a template read as a base, from a sub-report
// file or as a sub-report written inside another is one level deeper than the one that reads
// it; the template opened is at level 0.
constexpr int maxTemplateLevel = 9;

// How deep the elements of a template file may nest. The file is read recursively, so a
// deeper one is refused before it is read at all; real templates nest a dozen levels.
constexpr int maxElementDepth = 64;

// Turns attributes of an element into values. A missing attribute gives the fallback, a malformed
// one ends the reading with an error naming the file and line. Loader sets the file name before it
// reads anything.
struct Reader {
    QString file;  // for messages

    // Being marked as not returning is what allows text() and condition() to end in a catch block
    // without a return value.
    [[noreturn]] void fail(const QDomElement& e, const QString& why) const {
        throw ReportError(QStringLiteral("The report template %1 cannot be read (line %2): %3")
                              .arg(file)
                              .arg(e.lineNumber())
                              .arg(why));
    }

    // An attribute that is present but empty is an error and does not count as missing.
    double length(const QDomElement& e, const QString& attr, double fallback) const {
        if (!e.hasAttribute(attr)) {
            return fallback;
        }
        bool ok = false;
        const double v = parseLength(e.attribute(attr), &ok);
        if (!ok) {
            fail(e, QStringLiteral("%1=\"%2\" is no length").arg(attr, e.attribute(attr)));
        }
        return v;
    }

    double number(const QDomElement& e, const QString& attr, double fallback) const {
        if (!e.hasAttribute(attr)) {
            return fallback;
        }
        bool ok = false;
        const double v = e.attribute(attr).trimmed().toDouble(&ok);
        if (!ok) {
            fail(e, QStringLiteral("%1=\"%2\" is no number").arg(attr, e.attribute(attr)));
        }
        return v;
    }

    // A present attribute is true for "true", "1" and "yes" in either case, and false for other
    // values. So shrink="no" switches off a setting whose fallback is true.
    static bool flag(const QDomElement& e, const QString& attr, bool fallback) {
        if (!e.hasAttribute(attr)) {
            return fallback;
        }
        const QString v = e.attribute(attr).trimmed().toLower();
        return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes");
    }

    TextTemplate text(const QDomElement& e, const QString& source) const {
        try {
            // The error is raised again through fail(), so that its message gains the template's
            // name and the line of the element.
            return TextTemplate::parse(source);
        } catch (const ReportError& err) {
            fail(e, err.description());
        }
    }

    Condition condition(const QDomElement& e) const {
        try {
            return Condition::parse(e.attribute(QStringLiteral("if")));
        } catch (const ReportError& err) {
            fail(e, err.description());
        }
    }

    // Takes the inherited style by value and changes what the element sets. Called in turn for the
    // report, the band and the element, this passes a font set on <report> down to each text that
    // names no other.
    TextStyle style(const QDomElement& e, TextStyle s) const {
        if (e.hasAttribute(QStringLiteral("font"))) {
            s.family = e.attribute(QStringLiteral("font"));
        }
        s.size = number(e, QStringLiteral("size"), s.size);
        s.bold = flag(e, QStringLiteral("bold"), s.bold);
        s.italic = flag(e, QStringLiteral("italic"), s.italic);
        s.underline = flag(e, QStringLiteral("underline"), s.underline);
        if (e.hasAttribute(QStringLiteral("color"))) {
            s.color = QColor(e.attribute(QStringLiteral("color")));
        }
        // Horizontal and vertical alignment are kept apart so that setting one leaves the other
        // inherited: a band with align="right" and a text in it with valign="bottom" give right
        // and bottom together.
        Qt::Alignment h = s.align & Qt::AlignHorizontal_Mask;
        Qt::Alignment v = s.align & Qt::AlignVertical_Mask;
        const QString a = e.attribute(QStringLiteral("align")).toLower();
        if (a == QLatin1String("left")) {
            h = Qt::AlignLeft;
        } else if (a == QLatin1String("center")) {
            h = Qt::AlignHCenter;
        } else if (a == QLatin1String("right")) {
            h = Qt::AlignRight;
        } else if (a == QLatin1String("justify")) {
            h = Qt::AlignJustify;
        } else if (!a.isEmpty()) {
            fail(e, QStringLiteral("align=\"%1\" is not left, center, right or justify").arg(a));
        }
        const QString va = e.attribute(QStringLiteral("valign")).toLower();
        if (va == QLatin1String("top")) {
            v = Qt::AlignTop;
        } else if (va == QLatin1String("middle")) {
            v = Qt::AlignVCenter;
        } else if (va == QLatin1String("bottom")) {
            v = Qt::AlignBottom;
        } else if (!va.isEmpty()) {
            fail(e, QStringLiteral("valign=\"%1\" is not top, middle or bottom").arg(va));
        }
        s.align = h | v;
        return s;
    }
};

// The text content of an element: blanks and line breaks of the file run together into one
// blank; <br/> breaks the line.
QString contentText(const QDomElement& e) {
    QString out;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isText() || n.isCDATASection()) {
            out += n.nodeValue();
        } else if (n.isElement() && n.toElement().tagName() == QLatin1String("br")) {
            // U+2028 marks the break while blanks are run together, because \s in a
            // QRegularExpression without Unicode properties does not match it. A newline put here
            // would be lost in the next step.
            out += QChar(0x2028);
        }
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    out.replace(blanks, QStringLiteral(" "));
    // trimmed() also removes U+2028, so a <br/> at the very start or end leaves no empty line.
    out = out.trimmed();
    // The blanks beside a break go with it, longest pattern first: "Name: <br/> Ward" becomes
    // "Name:", a newline and "Ward". Two breaks with a blank between them still give two newlines.
    out.replace(QStringLiteral(" \u2028 "), QStringLiteral("\n"));
    out.replace(QStringLiteral(" \u2028"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\u2028 "), QStringLiteral("\n"));
    out.replace(QChar(0x2028), QLatin1Char('\n'));
    return out;
}

// Here ok must not be null, unlike in parseLength. When the text is not understood, A4 is returned
// with ok set to false, and the caller has to check the flag.
QPageSize pageSizeFrom(const QString& text, bool* ok) {
    *ok = true;
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("a4")) {
        return QPageSize(QPageSize::A4);
    }
    if (t == QLatin1String("letter")) {
        return QPageSize(QPageSize::Letter);
    }
    if (t == QLatin1String("legal")) {
        return QPageSize(QPageSize::Legal);
    }
    if (t == QLatin1String("long")) {
        return QPageSize(QSizeF(8.5, 13.0), QPageSize::Inch, QStringLiteral("Long"));
    }
    // Any other size is width, "x" and height, each with its own unit: "8.5in x 11in" is 612 by
    // 792 points, and "210x297" is in millimetres. Zero and negative sides are refused.
    const QStringList parts = t.split(QLatin1Char('x'));
    if (parts.size() == 2) {
        bool okW = false;
        bool okH = false;
        const double w = parseLength(parts[0], &okW);
        const double h = parseLength(parts[1], &okH);
        if (okW && okH && w > 0 && h > 0) {
            // ExactMatch keeps the size as written; the constructor's default would let a nearly
            // equal standard size take its place.
            return QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch);
        }
    }
    *ok = false;
    return QPageSize(QPageSize::A4);
}

// The line where the elements of a file first nest deeper than maxElementDepth, or 0. A file
// that is no well-formed XML is left to the reader to describe.
qint64 tooDeepAt(const QByteArray& xml) {
    QXmlStreamReader x(xml);
    int depth = 0;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        // The root element counts as depth 1, so 64 levels pass and the 65th is reported. The
        // stream reader builds no tree, which is why the check can run before the file is parsed
        // into one.
        if (t == QXmlStreamReader::StartElement && ++depth > maxElementDepth) {
            return x.lineNumber();
        }
        if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return 0;
}

// What tells a template file from another: its full path, links resolved where it exists.
QString keyOf(const QString& path) {
    // The canonical path is empty for a file that does not exist, for example when a template is
    // given as text. The cleaned absolute path then serves as the key.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A template file being read, and those it is read for.
struct Reading {
    QString key;   // the file's full path, to recognise it
    QString name;  // as the template names it, for messages
};

// Reads one template file together with the sub-reports written inside it. Each further file gets
// a Loader of its own, so the level, the chain and the file name used in messages belong to the
// file being read.
class Loader {
  public:
    Loader(QString folder, int level, std::vector<Reading> chain,
           std::shared_ptr<QStringList> filesRead = {})
        : folder_(std::move(folder)),
          level_(level),
          chain_(std::move(chain)),
          filesRead_(std::move(filesRead)) {}

    // The steps build on one another: the name is needed for messages, the depth check must
    // precede the DOM, the base must be complete before the file's own elements replace parts of
    // it, and finish() needs the merged result.
    std::shared_ptr<ReportDef> read(const QByteArray& xml, const QString& name) {
        r_.file = name;
        if (const qint64 line = tooDeepAt(xml); line > 0) {
            throw ReportError(
                QStringLiteral("The report template %1 cannot be read (line %2): its elements "
                               "nest more than %3 levels deep")
                    .arg(name)
                    .arg(line)
                    .arg(maxElementDepth));
        }
        QDomDocument doc;
        QString message;
        int line = 0;
        int column = 0;
        if (!doc.setContent(xml, &message, &line, &column)) {
            throw ReportError(QStringLiteral("The report template %1 cannot be read (line %2): %3")
                                  .arg(name)
                                  .arg(line)
                                  .arg(message));
        }
        const QDomElement root = doc.documentElement();
        if (root.tagName() != QLatin1String("report")) {
            r_.fail(root, QStringLiteral("the file holds no <report>"));
        }
        std::shared_ptr<ReportDef> def;
        if (root.hasAttribute(QStringLiteral("base"))) {
            const QString base = root.attribute(QStringLiteral("base"));
            def = readOther(root, base, QStringLiteral("too many base templates"),
                            QStringLiteral("its base template %1 is missing").arg(base));
        } else {
            def = std::make_shared<ReportDef>();
        }
        // A definition taken from a base still carries the base's name. It is replaced before
        // reading goes on, so that errors found in finish() name the derived template.
        def->name = name;
        def->folder = folder_;
        readReport(root, *def, true);
        // A base has already been through finish() in its own Loader. It has to run again, because
        // replaced bands may add or remove aggregates and sub-reports.
        finish(*def);
        return def;
    }

  private:
    // Lays the children of an element over def in file order. top is false for a sub-report
    // written in place, whose page attributes are not read because it uses the page of its parent.
    // The page and style come first: bands start from def.style and default widths depend on the
    // page.
    void readReport(const QDomElement& root, ReportDef& def, bool top) {
        if (top) {
            readPage(root, def.page);
        }
        def.style = r_.style(root, def.style);
        // The first <group> of a file discards the groups of the base, later ones are added. A
        // <list> clears the groups itself and sets the flag, so a <group> after it joins the
        // groups of the list.
        bool groupsReplaced = false;
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            if (tag == QLatin1String("parameters")) {
                for (QDomElement p = e.firstChildElement(QStringLiteral("param")); !p.isNull();
                     p = p.nextSiblingElement(QStringLiteral("param"))) {
                    readParam(p, def);
                }
            } else if (tag == QLatin1String("param")) {
                readParam(e, def);
            } else if (tag == QLatin1String("formula")) {
                readFormula(e, def);
            } else if (tag == QLatin1String("data")) {
                readData(e, def);
            } else if (tag == QLatin1String("reportHeader")) {
                // Assigning a list with one band replaces what the base had. If an element of this
                // kind is repeated in a file, the last one counts.
                def.reportHeader = {readBand(e, BandKind::ReportHeader, def)};
            } else if (tag == QLatin1String("pageHeader")) {
                setSection(def.pageHeader, readBand(e, BandKind::PageHeader, def), true);
            } else if (tag == QLatin1String("detail")) {
                // This also replaces the row made by an earlier <list>, whereas the list's page
                // heading and grand total survive through setSection.
                def.detail = {readBand(e, BandKind::Detail, def)};
            } else if (tag == QLatin1String("pageFooter")) {
                def.pageFooter = {readBand(e, BandKind::PageFooter, def)};
            } else if (tag == QLatin1String("reportFooter")) {
                setSection(def.reportFooter, readBand(e, BandKind::ReportFooter, def), false);
            } else if (tag == QLatin1String("group")) {
                if (!groupsReplaced) {
                    def.groups.clear();
                    groupsReplaced = true;
                }
                def.groups.push_back(readGroup(e, def));
            } else if (tag == QLatin1String("list")) {
                readList(e, def);
                groupsReplaced = true;
            } else if (tag == QLatin1String("subreport")) {
                readSubreport(e, def);
            } else if (tag == QLatin1String("link")) {
                LinkDef l;
                l.param = e.attribute(QStringLiteral("param"));
                l.value = r_.text(e, e.attribute(QStringLiteral("value")));
                def.links.push_back(std::move(l));
            } else {
                r_.fail(e, QStringLiteral("<%1> is not part of a report").arg(tag));
            }
        }
    }

    // A section written in the file replaces the one of a base template; the bands that a
    // <list> made stay (the page heading after the file's own band, the grand total before).
    static void setSection(std::vector<BandDef>& section, BandDef band, bool ownFirst) {
        std::vector<BandDef> kept;
        for (BandDef& b : section) {
            if (b.fromList) {
                kept.push_back(std::move(b));
            }
        }
        if (ownFirst) {
            kept.insert(kept.begin(), std::move(band));
        } else {
            kept.push_back(std::move(band));
        }
        section = std::move(kept);
    }

    // Called before a list adds its own bands, so a list that replaces one from the base, or an
    // earlier one in the file, does not leave two headings or two grand totals.
    static void dropListBands(std::vector<BandDef>& section) {
        section.erase(std::remove_if(section.begin(), section.end(),
                                     [](const BandDef& b) { return b.fromList; }),
                      section.end());
    }

    // Each attribute that is missing leaves the value of the base, so a derived template can
    // change the orientation alone.
    void readPage(const QDomElement& root, PageSetup& page) {
        if (root.hasAttribute(QStringLiteral("page"))) {
            bool ok = false;
            page.size = pageSizeFrom(root.attribute(QStringLiteral("page")), &ok);
            if (!ok) {
                r_.fail(root, QStringLiteral("page=\"%1\" is no paper size")
                                  .arg(root.attribute(QStringLiteral("page"))));
            }
        }
        const QString o = root.attribute(QStringLiteral("orientation")).toLower();
        if (o == QLatin1String("landscape")) {
            page.orientation = QPageLayout::Landscape;
        } else if (o == QLatin1String("portrait")) {
            page.orientation = QPageLayout::Portrait;
        } else if (!o.isEmpty()) {
            r_.fail(root, QStringLiteral("orientation=\"%1\" is not portrait or landscape").arg(o));
        }
        if (root.hasAttribute(QStringLiteral("margins"))) {
            const QStringList parts =
                root.attribute(QStringLiteral("margins")).split(QLatin1Char(','));
            std::vector<double> v;
            for (const QString& p : parts) {
                bool ok = false;
                v.push_back(parseLength(p, &ok));
                if (!ok) {
                    r_.fail(root, QStringLiteral("margins=\"%1\" are no lengths")
                                      .arg(root.attribute(QStringLiteral("margins"))));
                }
            }
            // One length applies to all sides. Four are taken in the order of QMarginsF: left,
            // top, right, bottom.
            if (v.size() == 1) {
                page.margins = QMarginsF(v[0], v[0], v[0], v[0]);
            } else if (v.size() == 4) {
                page.margins = QMarginsF(v[0], v[1], v[2], v[3]);
            } else {
                r_.fail(root, QStringLiteral("margins take one length or four"));
            }
        }
    }

    void readParam(const QDomElement& e, ReportDef& def) {
        ParamDef p;
        p.name = e.attribute(QStringLiteral("name"));
        if (p.name.isEmpty()) {
            r_.fail(e, QStringLiteral("a parameter field has no name"));
        }
        const QString typeName = e.attribute(QStringLiteral("type"), QStringLiteral("string"));
        const auto type = paramTypeFromName(typeName);
        if (!type) {
            r_.fail(e, QStringLiteral("type=\"%1\" is no parameter type").arg(typeName));
        }
        p.type = *type;
        try {
            // Without a default a null QVariant is converted, which keeps a missing default
            // distinct from an empty string when convertToType is called.
            p.defaultValue = convertToType(e.hasAttribute(QStringLiteral("default"))
                                               ? QVariant(e.attribute(QStringLiteral("default")))
                                               : QVariant(),
                                           p.type, p.name);
        } catch (const ReportError& err) {
            r_.fail(e, err.description());
        }
        // A parameter of the same name is overwritten where it stands, so a derived template can
        // change a default without shifting the positions that paramIndex returns.
        for (ParamDef& existing : def.params) {
            if (existing.name.compare(p.name, Qt::CaseInsensitive) == 0) {
                existing = p;
                return;
            }
        }
        def.params.push_back(std::move(p));
    }

    void readFormula(const QDomElement& e, ReportDef& def) {
        FormulaDef f;
        f.name = e.attribute(QStringLiteral("name"));
        // The name may be written as it is used in a text: "{@Total}" loses its braces and then
        // the "@", leaving "Total". A plain "Total" passes through unchanged.
        if (f.name.startsWith(QLatin1Char('{'))) {
            f.name = f.name.mid(1, f.name.size() - 2);
        }
        if (f.name.startsWith(QLatin1Char('@'))) {
            f.name = f.name.mid(1);
        }
        if (f.name.isEmpty()) {
            r_.fail(e, QStringLiteral("a formula field has no name"));
        }
        f.text = e.text().trimmed();
        for (FormulaDef& existing : def.formulas) {
            if (existing.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                existing = f;
                return;
            }
        }
        def.formulas.push_back(std::move(f));
    }

    // Describes either a stored procedure with its arguments or a query. The procedure attribute
    // decides, and the text of the element is then not read as SQL. The result replaces the base's
    // data source as a whole.
    void readData(const QDomElement& e, ReportDef& def) {
        DataDef d;
        if (e.hasAttribute(QStringLiteral("procedure"))) {
            d.procedure = e.attribute(QStringLiteral("procedure"));
            for (QDomElement a = e.firstChildElement(QStringLiteral("arg")); !a.isNull();
                 a = a.nextSiblingElement(QStringLiteral("arg"))) {
                d.args.push_back(r_.text(a, contentText(a)));
            }
        } else {
            const TextTemplate sql = r_.text(e, contentText(e));
            // Parameter fields become placeholders, with their names kept in the same order: "ward
            // = {?Ward} and day >= {?From}" gives "ward = ? and day >= ?" and the names Ward,
            // From. A field used twice is listed twice. The values themselves do not enter the
            // text here, and finish() checks that the names are defined.
            for (const TextSegment& p : sql.segments()) {
                if (!p.isToken) {
                    d.sql += p.literal;
                } else if (p.token.kind == TokenKind::Param) {
                    d.sql += QLatin1Char('?');
                    d.sqlParams.push_back(p.token.name);
                } else {
                    r_.fail(e,
                            QStringLiteral("only parameter fields {?Name} can stand in a query"));
                }
            }
            if (d.sql.trimmed().isEmpty()) {
                r_.fail(e, QStringLiteral("<data> holds no query"));
            }
        }
        def.data = std::move(d);
    }

    // Attributes common to the kinds are read first, then those of the tag. def supplies the body
    // width for default sizes, so its page must already be set.
    ElementDef readElement(const QDomElement& e, const ReportDef& def, const TextStyle& bandStyle) {
        ElementDef el;
        const QString tag = e.tagName();
        el.style = r_.style(e, bandStyle);
        el.condition = r_.condition(e);
        el.format = e.attribute(QStringLiteral("format"));
        el.lineWidth = r_.number(e, QStringLiteral("thick"), el.lineWidth);
        if (e.hasAttribute(QStringLiteral("fill"))) {
            el.fill = QColor(e.attribute(QStringLiteral("fill")));
        }
        const double x = r_.length(e, QStringLiteral("x"), 0.0);
        const double y = r_.length(e, QStringLiteral("y"), 0.0);
        // The default width reaches from x to the right edge of the body. An x at or beyond that
        // edge still gives 1 point, so the default rectangle does not become empty or reversed.
        const double defaultW = std::max(def.page.bodyWidth() - x, 1.0);
        // Default height of one line, for example 12.5 points for a 10-point font.
        const double lineHeight = el.style.size * 1.25;
        if (tag == QLatin1String("text")) {
            el.kind = ElementKind::Text;
            el.rect = QRectF(x, y, r_.length(e, QStringLiteral("w"), defaultW),
                             r_.length(e, QStringLiteral("h"), lineHeight));
            el.text = r_.text(e, contentText(e));
            el.grow = Reader::flag(e, QStringLiteral("grow"), false);
            // A growing text has to wrap, since otherwise it could not gain lines; grow="true"
            // therefore overrides wrap="false".
            el.wrap = el.grow || Reader::flag(e, QStringLiteral("wrap"), false);
            el.border = Reader::flag(e, QStringLiteral("border"), false);
            el.shrink = Reader::flag(e, QStringLiteral("shrink"), true);
            el.minSize = r_.number(e, QStringLiteral("minSize"), 0.0);
        } else if (tag == QLatin1String("line")) {
            el.kind = ElementKind::Line;
            // A line is written in one of three ways, tested in this order: two end points when x1
            // is present, a vertical line when h is, else a horizontal one of width w. If both h
            // and w are given, the line is vertical.
            if (e.hasAttribute(QStringLiteral("x1"))) {
                el.from = QPointF(r_.length(e, QStringLiteral("x1"), 0.0),
                                  r_.length(e, QStringLiteral("y1"), 0.0));
                el.to = QPointF(r_.length(e, QStringLiteral("x2"), 0.0),
                                r_.length(e, QStringLiteral("y2"), 0.0));
            } else if (e.hasAttribute(QStringLiteral("h"))) {
                el.from = QPointF(x, y);
                el.to = QPointF(x, y + r_.length(e, QStringLiteral("h"), 0.0));
            } else {
                el.from = QPointF(x, y);
                el.to = QPointF(x + r_.length(e, QStringLiteral("w"), defaultW), y);
            }
            // A line may be drawn upwards or to the left. The normalised rectangle gives readBand
            // a proper bottom edge, while from and to keep the direction.
            el.rect = QRectF(el.from, el.to).normalized();
        } else if (tag == QLatin1String("box")) {
            el.kind = ElementKind::Box;
            el.rect = QRectF(x, y, r_.length(e, QStringLiteral("w"), defaultW),
                             r_.length(e, QStringLiteral("h"), lineHeight));
        } else if (tag == QLatin1String("image")) {
            el.kind = ElementKind::Image;
            el.rect = QRectF(x, y, r_.length(e, QStringLiteral("w"), 20 * pointsPerMm),
                             r_.length(e, QStringLiteral("h"), 20 * pointsPerMm));
            el.source = e.attribute(QStringLiteral("src"));
            if (el.source.isEmpty()) {
                r_.fail(e, QStringLiteral("an image has no src"));
            }
        } else if (tag == QLatin1String("barcode")) {
            el.kind = ElementKind::Barcode;
            const QString type = e.attribute(QStringLiteral("type"), QStringLiteral("code128"));
            if (type.compare(QLatin1String("code128"), Qt::CaseInsensitive) != 0) {
                r_.fail(e, QStringLiteral("type=\"%1\": only code128 barcodes are made").arg(type));
            }
            el.rect = QRectF(x, y, r_.length(e, QStringLiteral("w"), 60 * pointsPerMm),
                             r_.length(e, QStringLiteral("h"), 12 * pointsPerMm));
            el.text = r_.text(e, contentText(e));
            el.showText = Reader::flag(e, QStringLiteral("text"), true);
        } else if (tag == QLatin1String("subreport")) {
            el.kind = ElementKind::Subreport;
            el.source = e.attribute(QStringLiteral("name"));
            // Height 0, because the space a sub-report needs is not known from the template.
            el.rect = QRectF(x, y, r_.length(e, QStringLiteral("w"), defaultW), 0.0);
        } else {
            r_.fail(e, QStringLiteral("<%1> is no element of a band").arg(tag));
        }
        return el;
    }

    BandDef readBand(const QDomElement& e, BandKind kind, const ReportDef& def) {
        BandDef b;
        b.kind = kind;
        b.condition = r_.condition(e);
        b.newPageBefore = Reader::flag(e, QStringLiteral("newPageBefore"), false);
        b.newPageAfter = Reader::flag(e, QStringLiteral("newPageAfter"), false);
        const TextStyle bandStyle = r_.style(e, def.style);
        // Without a height attribute the band ends at its lowest element: a text from 0 to 12.5
        // points and a line at 14 points give 14. Sub-reports do not count, and a band without
        // elements gets 0. A given height is used as it is, even if elements reach below it.
        double bottom = 0.0;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            ElementDef el = readElement(c, def, bandStyle);
            if (el.kind != ElementKind::Subreport) {
                bottom = std::max(bottom, el.rect.bottom());
            }
            b.elements.push_back(std::move(el));
        }
        b.height = r_.length(e, QStringLiteral("height"), bottom);
        return b;
    }

    GroupDef readGroup(const QDomElement& e, const ReportDef& def) {
        GroupDef g;
        QString key = e.attribute(QStringLiteral("key"));
        if (key.isEmpty()) {
            r_.fail(e, QStringLiteral("a group has no key"));
        }
        g.key = r_.text(e, key);
        g.repeatHeader = Reader::flag(e, QStringLiteral("repeat"), false);
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.tagName() == QLatin1String("header")) {
                g.header.push_back(readBand(c, BandKind::GroupHeader, def));
            } else if (c.tagName() == QLatin1String("footer")) {
                g.footer.push_back(readBand(c, BandKind::GroupFooter, def));
            } else {
                r_.fail(c, QStringLiteral("a group holds only <header> and <footer>"));
            }
        }
        // The page break is a property of the first header band. A group without a header gets an
        // empty one to carry it.
        if (Reader::flag(e, QStringLiteral("newPage"), false)) {
            if (g.header.empty()) {
                BandDef b;
                b.kind = BandKind::GroupHeader;
                g.header.push_back(b);
            }
            g.header.front().newPageBefore = true;
        }
        return g;
    }

    // A plain list: columns side by side, optional groups with subtotals, a grand total, and a
    // standard heading (hospital name and address, title, print date, page numbers).
    void readList(const QDomElement& e, ReportDef& def) {
        const TextStyle listStyle = r_.style(e, def.style);
        const double rowHeight = r_.length(e, QStringLiteral("rowHeight"), listStyle.size * 1.5);
        const double pad = 1.5;
        struct Column {
            QString title;
            QString cell;
            QString field;
            double x = 0;
            double w = 0;
            Qt::Alignment align = Qt::AlignLeft;
            QString format;
            QString total;
            bool shrink = true;
        };
        std::vector<Column> columns;
        struct ListGroup {
            QString key;
            QString label;
            bool repeat = false;
            bool newPage = false;
        };
        std::vector<ListGroup> groups;
        double x = 0;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.tagName() == QLatin1String("column")) {
                Column col;
                const QString field = c.attribute(QStringLiteral("field"));
                // A plain field="Amount" gives the cell "{Amount}". A field that already contains
                // a brace is used as a template text; its plain name then stays empty and it can
                // have no total, because the total's token is built from that name.
                col.cell =
                    field.contains(QLatin1Char('{')) ? field : QStringLiteral("{%1}").arg(field);
                col.field = field.contains(QLatin1Char('{')) ? QString() : field;
                col.title = c.attribute(QStringLiteral("title"), field);
                col.w = r_.length(c, QStringLiteral("width"), 25 * pointsPerMm);
                // Columns are placed one after another: with widths of 30 and 25 mm the second
                // starts at 85.04 points. Their sum later becomes the length of the rules; it is
                // not compared with the width of the page.
                col.x = x;
                x += col.w;
                col.align = r_.style(c, listStyle).align & Qt::AlignHorizontal_Mask;
                col.format = c.attribute(QStringLiteral("format"));
                col.total = c.attribute(QStringLiteral("total")).toLower();
                col.shrink = Reader::flag(c, QStringLiteral("shrink"), true);
                if (!col.total.isEmpty() && col.field.isEmpty()) {
                    r_.fail(c, QStringLiteral("a total needs a plain field name"));
                }
                columns.push_back(std::move(col));
            } else if (c.tagName() == QLatin1String("group")) {
                ListGroup g;
                g.key = c.attribute(QStringLiteral("key"));
                if (g.key.isEmpty()) {
                    r_.fail(c, QStringLiteral("a group has no key"));
                }
                g.label = c.attribute(QStringLiteral("label"), g.key);
                g.repeat = Reader::flag(c, QStringLiteral("repeat"), false);
                g.newPage = Reader::flag(c, QStringLiteral("newPage"), false);
                groups.push_back(std::move(g));
            } else {
                r_.fail(c, QStringLiteral("a list holds only <column> and <group>"));
            }
        }
        if (columns.empty()) {
            r_.fail(e, QStringLiteral("a list has no columns"));
        }
        // Builds a text element from the list's style with centred vertical alignment. The content
        // goes through the template parser, so column titles and group labels may contain fields
        // as well. Errors point to the line of the <list>, not of the column.
        auto text = [&](const QString& content, double tx, double ty, double tw, double th,
                        Qt::Alignment align, bool bold, double sizeDelta = 0.0,
                        const QString& format = QString(), bool shrink = true) {
            ElementDef el;
            el.kind = ElementKind::Text;
            el.style = listStyle;
            el.style.bold = bold;
            el.style.size += sizeDelta;
            el.style.align = align | Qt::AlignVCenter;
            el.rect = QRectF(tx, ty, tw, th);
            el.text = r_.text(e, content);
            el.format = format;
            el.shrink = shrink;
            return el;
        };
        auto line = [](double ly, double lw) {
            ElementDef el;
            el.kind = ElementKind::Line;
            el.from = QPointF(0, ly);
            el.to = QPointF(lw, ly);
            el.rect = QRectF(el.from, el.to).normalized();
            el.lineWidth = 0.5;
            return el;
        };
        const double width = x;
        const double bodyWidth = def.page.bodyWidth();
        const bool hasTotals = std::any_of(columns.begin(), columns.end(),
                                           [](const Column& c) { return !c.total.isEmpty(); });

        BandDef heading;
        heading.kind = BandKind::PageHeader;
        double y = 0;
        // Any value other than "standard" leaves out the title block, and the heading then
        // consists of the column titles between their two rules.
        if (e.attribute(QStringLiteral("header"), QStringLiteral("standard")) ==
            QLatin1String("standard")) {
            // The same 3 points are passed to text() below as the size difference, so the height
            // fits the enlarged font. The two numbers must change together, as must the 2 of the
            // list's own title.
            const double big = listStyle.size + 3;
            heading.elements.push_back(text(QStringLiteral("{ReportTitle}"), 0, y, bodyWidth,
                                            big * 1.4, Qt::AlignHCenter, true, 3));
            y += big * 1.4;
            heading.elements.push_back(text(QStringLiteral("{ReportComments}"), 0, y, bodyWidth,
                                            rowHeight, Qt::AlignHCenter, false));
            y += rowHeight;
            if (e.hasAttribute(QStringLiteral("title"))) {
                const double t = listStyle.size + 2;
                heading.elements.push_back(text(e.attribute(QStringLiteral("title")), 0, y,
                                                bodyWidth, t * 1.5, Qt::AlignHCenter, true, 2));
                y += t * 1.5;
            }
            heading.elements.push_back(text(QStringLiteral("Printed: {PrintDate}"), 0, y,
                                            bodyWidth / 2, rowHeight, Qt::AlignLeft, false));
            heading.elements.push_back(text(QStringLiteral("Page {PageNumber} of {TotalPages}"),
                                            bodyWidth / 2, y, bodyWidth / 2, rowHeight,
                                            Qt::AlignRight, false));
            y += rowHeight * 1.5;
        }
        heading.elements.push_back(line(y, width));
        for (const Column& c : columns) {
            heading.elements.push_back(
                text(c.title, c.x + pad, y, c.w - 2 * pad, rowHeight, c.align, true));
        }
        y += rowHeight;
        heading.elements.push_back(line(y, width));
        // With a 10-point font, default row height and a title, the block takes 18.2 + 15 + 18 +
        // 22.5 = 73.7 points. The column titles end at 88.7, and the band is 90.7 high with 2
        // points of space below the rule.
        heading.height = y + 2;
        // The mark lets a <pageHeader> read later, in this file or a derived one, keep this band
        // beside its own.
        heading.fromList = true;
        dropListBands(def.pageHeader);
        def.pageHeader.push_back(std::move(heading));

        BandDef row;
        row.kind = BandKind::Detail;
        row.height = rowHeight;
        for (const Column& c : columns) {
            row.elements.push_back(text(c.cell, c.x + pad, 0, c.w - 2 * pad, rowHeight, c.align,
                                        false, 0, c.format, c.shrink));
        }
        def.detail = {row};

        // Makes the total line for a group or for the whole report. Only the kind and label
        // differ; the tokens are the same and carry the format and alignment of their column, so
        // figures stand under the cells they add up.
        auto totals = [&](BandKind kind, const QString& label) {
            BandDef b;
            b.kind = kind;
            b.fromList = true;
            b.height = rowHeight + 2;
            b.elements.push_back(line(1, width));
            b.elements.push_back(
                text(label, pad, 1, columns.front().w - 2 * pad, rowHeight, Qt::AlignLeft, true));
            for (const Column& c : columns) {
                if (!c.total.isEmpty()) {
                    // With total="sum" and field="Amount" the text is "{sum:Amount}". finish()
                    // later gives the token its aggregate number.
                    b.elements.push_back(text(QStringLiteral("{%1:%2}").arg(c.total, c.field),
                                              c.x + pad, 1, c.w - 2 * pad, rowHeight, c.align, true,
                                              0, c.format, c.shrink));
                }
            }
            return b;
        };
        def.groups.clear();
        for (const ListGroup& lg : groups) {
            GroupDef g;
            g.key = r_.text(e, lg.key);
            g.repeatHeader = lg.repeat;
            BandDef h;
            h.kind = BandKind::GroupHeader;
            h.height = rowHeight;
            h.newPageBefore = lg.newPage;
            h.elements.push_back(
                text(lg.label, pad, 0, width - 2 * pad, rowHeight, Qt::AlignLeft, true));
            g.header.push_back(std::move(h));
            // Groups get a subtotal line only if some column has a total; otherwise they have a
            // header and no footer.
            if (hasTotals) {
                g.footer.push_back(totals(BandKind::GroupFooter, QStringLiteral("Total")));
            }
            def.groups.push_back(std::move(g));
        }
        dropListBands(def.reportFooter);
        if (hasTotals) {
            // Placed in front, so the grand total follows the last row directly and the report's
            // own footer bands come after it.
            def.reportFooter.insert(def.reportFooter.begin(),
                                    totals(BandKind::ReportFooter, QStringLiteral("Grand Total")));
        }
    }

    // A sub-report comes from a file or is written in place, and both end in def.subreports under
    // the name of this element. Bands refer to it by that name, which may differ from the file's.
    void readSubreport(const QDomElement& e, ReportDef& def) {
        const QString name = e.attribute(QStringLiteral("name"));
        if (name.isEmpty()) {
            r_.fail(e, QStringLiteral("a sub-report has no name"));
        }
        std::shared_ptr<ReportDef> sub;
        if (e.hasAttribute(QStringLiteral("file"))) {
            const QString file = e.attribute(QStringLiteral("file"));
            sub = readOther(e, file, tooManySubreports,
                            QStringLiteral("the sub-report file %1 is missing").arg(file));
            // These links are added after those the file defines itself, so one file can be linked
            // differently at each place that uses it.
            for (QDomElement l = e.firstChildElement(QStringLiteral("link")); !l.isNull();
                 l = l.nextSiblingElement(QStringLiteral("link"))) {
                LinkDef link;
                link.param = l.attribute(QStringLiteral("param"));
                link.value = r_.text(l, l.attribute(QStringLiteral("value")));
                sub->links.push_back(std::move(link));
            }
        } else {
            // The check of readOther is repeated because a sub-report written in place does not
            // pass through it, although it counts as a level.
            if (level_ >= maxTemplateLevel) {
                r_.fail(e, tooManySubreports);
            }
            sub = std::make_shared<ReportDef>();
            sub->folder = folder_;
            // Starts from the parent's page and from its style as read so far, so the nested bands
            // inherit fonts and default widths.
            sub->page = def.page;
            sub->style = def.style;
            // The same Loader reads the nested element, so its level is raised for the duration.
            // An error leaves it raised, which does no harm because the exception ends the whole
            // load.
            ++level_;
            readReport(e, *sub, false);
            --level_;
        }
        sub->name = name;
        sub->page = def.page;
        // For a file this is the second pass, now under the name given here. finish() resets what
        // it computes, so running it again is harmless.
        finish(*sub);
        // The last definition of a name counts, regardless of case. A derived template can thus
        // replace a sub-report of its base.
        for (auto& existing : def.subreports) {
            if (existing->name.compare(name, Qt::CaseInsensitive) == 0) {
                existing = sub;
                return;
            }
        }
        def.subreports.push_back(std::move(sub));
    }

    // Numbers the aggregates, marks growing bands and checks the names the template uses.
    void finish(ReportDef& def) {
        // Reset first, since a definition from a base or a sub-report file has been numbered
        // before and old entries would otherwise remain.
        def.aggregates.clear();
        def.usesTotalPages = false;
        auto number = [&def](Token& t) {
            if (t.kind == TokenKind::Special && t.special == SpecialField::TotalPages) {
                def.usesTotalPages = true;
            }
            if (t.kind != TokenKind::Aggregate) {
                return;
            }
            // Equal function and field, ignoring case, share one aggregate. If a group footer and
            // the report footer both show {sum:Amount}, both tokens get index 0, and the next
            // different aggregate gets 1.
            for (size_t i = 0; i < def.aggregates.size(); ++i) {
                if (def.aggregates[i].func == t.func &&
                    def.aggregates[i].field.compare(t.name, Qt::CaseInsensitive) == 0) {
                    t.aggIndex = static_cast<int>(i);
                    return;
                }
            }
            def.aggregates.push_back(AggregateDef{t.func, t.name});
            t.aggIndex = static_cast<int>(def.aggregates.size() - 1);
        };
        def.forEachToken(number);
        def.forEachBand([&def](BandDef& b) {
            b.grows = false;
            b.hasSubreports = false;
            for (const ElementDef& el : b.elements) {
                b.grows = b.grows || el.grow;
                if (el.kind != ElementKind::Subreport) {
                    continue;
                }
                b.hasSubreports = true;
                // Checked here and not while reading the band, because the <subreport> may be
                // defined further down in the file.
                if (!def.findSubreport(el.source)) {
                    throw ReportError(QStringLiteral("The report template %1 places the sub-report "
                                                     "%2, which it does not define.")
                                          .arg(def.name, el.source));
                }
            }
        });
        // Set as soon as there is a sub-report, or a band that has a condition, grows or places a
        // sub-report. A condition on a single element does not count.
        def.pagesReadRows = !def.subreports.empty();
        def.forEachBand([&def](const BandDef& b) {
            def.pagesReadRows =
                def.pagesReadRows || !b.condition.empty() || b.grows || b.hasSubreports;
        });
        // A sub-report is checked against its own parameters; those of its parent are not
        // searched.
        for (const QString& p : def.data.sqlParams) {
            if (def.findParam(p) == nullptr) {
                throw ReportError(QStringLiteral("The query of %1 uses the parameter field %2, "
                                                 "which the template does not define.")
                                      .arg(def.name, p));
            }
        }
        // Sub-reports are finished before their parent, so a total page count used at any depth
        // reaches the report on top.
        for (const auto& sub : def.subreports) {
            def.usesTotalPages = def.usesTotalPages || sub->usesTotalPages;
        }
    }

    // Reads another template of the folder that the element names (a base template or a
    // sub-report file), one level deeper. A file that is already being read (the templates
    // include one another) and a level beyond maxTemplateLevel are refused.
    std::shared_ptr<ReportDef> readOther(const QDomElement& e, const QString& file,
                                         const QString& tooDeep, const QString& missing) {
        const Reading next{keyOf(QDir(folder_).filePath(file)), file};
        const auto same = [&next](const Reading& r) { return r.key == next.key; };
        // The chain holds only the files still being read, so using the same sub-report file twice
        // side by side is allowed. If a.xml includes b.xml and that includes a.xml, the message
        // shows "a.xml > b.xml > a.xml". This test precedes the one for depth, so a circle is
        // reported as such.
        if (std::any_of(chain_.begin(), chain_.end(), same)) {
            QStringList names;
            for (const Reading& r : chain_) {
                names.append(r.name);
            }
            names.append(file);
            r_.fail(e, QStringLiteral("the templates include one another: %1")
                           .arg(names.join(QStringLiteral(" > "))));
        }
        if (level_ >= maxTemplateLevel) {
            r_.fail(e, tooDeep);
        }
        // Names are resolved against the folder of the template first opened, even when the file
        // naming them lies in a subfolder.
        QFile f(QDir(folder_).filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            r_.fail(e, missing);
        }
        std::vector<Reading> chain = chain_;
        chain.push_back(next);
        const QString name = r_.file;
        if (filesRead_) {
            // The nested Loaders share this one list, so files at every depth are recorded for
            // sharedTemplate.
            filesRead_->append(f.fileName());
        }
        auto def =
            Loader(folder_, level_ + 1, std::move(chain), filesRead_).read(f.readAll(), file);
        r_.file = name;
        return def;
    }

    const QString tooManySubreports = QStringLiteral("too many nested sub-reports");
    QString folder_;
    // Also raised while a sub-report written in place is read. 0 is the file opened, and at
    // maxTemplateLevel no further template may be entered.
    int level_;                   // of the template being read
    std::vector<Reading> chain_;  // the files being read, from the one opened to this one
    std::shared_ptr<QStringList> filesRead_;  // every file read for the template, when kept
    Reader r_;
};

// The first template read: the file opened (or the text given under that name).
Loader firstLoader(const QString& folder, const QString& name,
                   std::shared_ptr<QStringList> filesRead = {}) {
    // The chain starts with the template itself, so one that names itself as base or sub-report is
    // caught at once.
    return Loader(folder, 0, {Reading{keyOf(QDir(folder).filePath(name)), name}},
                  std::move(filesRead));
}

// A file as it was when a template was read from it: its time and size.
struct TemplateFileStamp {
    QString path;
    QDateTime modified;
    qint64 size = -1;

    static TemplateFileStamp of(const QString& path) {
        const QFileInfo info(path);
        // A file that does not exist gets size -1, which no existing file has, so its removal or
        // return counts as a change.
        return {path, info.lastModified(), info.exists() ? info.size() : -1};
    }
    bool unchanged() const {
        const TemplateFileStamp now = of(path);
        return now.modified == modified && now.size == size;
    }
};

// A template read once, with the files it was read from.
struct SharedTemplate {
    std::shared_ptr<const ReportDef> def;
    std::vector<TemplateFileStamp> files;
};

}  // namespace

QSizeF PageSetup::sizePoints() const {
    const QSizeF s = size.size(QPageSize::Point);
    // Width and height are swapped whatever their proportions: A4 in landscape is 842 by 595
    // points. The size in the template is therefore the one for portrait.
    return orientation == QPageLayout::Landscape ? QSizeF(s.height(), s.width()) : s;
}

std::shared_ptr<ReportDef> ReportDef::findSubreport(const QString& n) const {
    const QString wanted = n.trimmed();
    for (const auto& s : subreports) {
        if (s->name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return s;
        }
    }
    return nullptr;
}

// Visits the bands of this report, not those of its sub-reports. The order is fixed and decides
// which number an aggregate gets in finish(): headers, groups, detail, page footer, report footer.
void ReportDef::forEachBand(const std::function<void(BandDef&)>& f) {
    for (auto* section : {&reportHeader, &pageHeader}) {
        for (BandDef& b : *section) {
            f(b);
        }
    }
    for (GroupDef& g : groups) {
        for (BandDef& b : g.header) {
            f(b);
        }
        for (BandDef& b : g.footer) {
            f(b);
        }
    }
    for (auto* section : {&detail, &pageFooter, &reportFooter}) {
        for (BandDef& b : *section) {
            f(b);
        }
    }
}

void ReportDef::forEachBand(const std::function<void(const BandDef&)>& f) const {
    // The cast lets both versions share one walk. It changes nothing, because the wrapper hands
    // each band on as const.
    const_cast<ReportDef*>(this)->forEachBand([&f](BandDef& b) { f(b); });
}

// Covers group keys, the conditions of bands and elements, and element texts. Link values,
// procedure arguments, formula texts and sub-reports are not visited, so their tokens are not
// numbered through this call.
void ReportDef::forEachToken(const std::function<void(Token&)>& f) {
    auto segments = [&f](TextTemplate& t) {
        for (TextSegment& p : t.segments()) {
            if (p.isToken) {
                f(p.token);
            }
        }
    };
    for (GroupDef& g : groups) {
        segments(g.key);
    }
    forEachBand([&](BandDef& b) {
        b.condition.forEachToken(f);
        for (ElementDef& el : b.elements) {
            el.condition.forEachToken(f);
            segments(el.text);
        }
    });
}

void ReportDef::forEachToken(const std::function<void(const Token&)>& f) const {
    const_cast<ReportDef*>(this)->forEachToken([&f](Token& t) { f(t); });
}

const ParamDef* ReportDef::findParam(const QString& n) const {
    const int i = paramIndex(n);
    // The pointer goes into the params vector and becomes invalid when parameters are added.
    return i < 0 ? nullptr : &params[static_cast<size_t>(i)];
}

int ReportDef::paramIndex(const QString& n) const {
    const QString wanted = n.trimmed();
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Converts to points; a number without a unit is in millimetres. "10" gives 28.35, "1in" 72,
// "240tw" 12 and ".5cm" 14.17. Negative values are accepted and left to the caller, a decimal
// comma or a plus sign is not. On failure the result is 0 and ok, if given, is false.
double parseLength(const QString& text, bool* ok) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(-?\\d+(?:\\.\\d*)?|-?\\.\\d+)\\s*(mm|cm|in|pt|tw)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch()) {
        if (ok != nullptr) {
            *ok = false;
        }
        return 0.0;
    }
    if (ok != nullptr) {
        *ok = true;
    }
    const double v = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    if (unit == QLatin1String("in")) {
        return v * 72.0;
    }
    if (unit == QLatin1String("pt")) {
        return v;
    }
    if (unit == QLatin1String("tw")) {
        return v / 20.0;
    }
    if (unit == QLatin1String("cm")) {
        return v * 10.0 * pointsPerMm;
    }
    return v * pointsPerMm;
}

// Reads the file on each call and returns a definition of the caller's own, which may be changed.
std::shared_ptr<ReportDef> loadTemplate(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw ReportError(QStringLiteral("The report template %1 was not found.")
                              .arg(QDir::toNativeSeparators(path)));
    }
    const QFileInfo info(path);
    return firstLoader(info.absolutePath(), info.fileName()).read(f.readAll(), info.fileName());
}

// For a template held in memory. The folder is still needed to find base templates and sub-report
// files, and the name stands in messages and in the check for circular includes.
std::shared_ptr<ReportDef> parseTemplate(const QByteArray& xml, const QString& name,
                                         const QString& folder) {
    return firstLoader(folder, name).read(xml, name);
}

// Returns a definition shared between callers, hence const. Under the lock, a stored one is reused
// only if none of its files has changed in time or size since it was stamped.
std::shared_ptr<const ReportDef> sharedTemplate(const QString& path) {
    static QMutex guard;
    static QHash<QString, SharedTemplate> read;
    const QString key = keyOf(path);
    {
        // The lock ends with this block, so reading a template does not hold up other threads. Two
        // threads may then read the same file at once; the later insert replaces the earlier, and
        // both results stay valid through their shared pointers.
        const QMutexLocker lock(&guard);
        const auto found = read.constFind(key);
        if (found != read.constEnd() &&
            std::all_of(found->files.begin(), found->files.end(),
                        [](const TemplateFileStamp& f) { return f.unchanged(); })) {
            return found->def;
        }
    }
    // Stamped before reading, so that a file changed while it is read is read again next time.
    SharedTemplate entry;
    entry.files.push_back(TemplateFileStamp::of(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw ReportError(QStringLiteral("The report template %1 was not found.")
                              .arg(QDir::toNativeSeparators(path)));
    }
    const QFileInfo info(path);
    auto others = std::make_shared<QStringList>();
    entry.def = firstLoader(info.absolutePath(), info.fileName(), others)
                    .read(f.readAll(), info.fileName());
    // Base templates and sub-report files are stamped as well, so a change in one of them causes
    // the templates built on it to be read again.
    for (const QString& other : *others) {
        entry.files.push_back(TemplateFileStamp::of(other));
    }
    const QMutexLocker lock(&guard);
    // Reached only after a complete read. If reading throws, nothing is stored and the next call
    // tries again.
    read.insert(key, entry);
    return entry.def;
}

}  // namespace engine
