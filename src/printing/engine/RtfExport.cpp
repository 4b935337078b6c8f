/*
 * Turns the pages a Paginator hands out into RTF and writes them straight to disk. exportRtf runs
 * the loop and stays one page ahead, because the writer has to know whether a page break follows.
 * An RtfWriter is used in a fixed order: the constructor opens the file and writes the header with
 * its font and colour tables, page() adds one page per call, and finish() closes the outer group
 * and reports write errors. The tables filled at the start are shared state: text runs refer to
 * them by number. Coordinates stay in points until they are put into a control word as twips.
 */
#include "printing/engine/RtfExport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cmath>

#include "printing/engine/Barcode.h"
#include "printing/engine/Layout.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"

namespace engine {

namespace {

// A twip is a twentieth of a point. Rounding instead of cutting off matters for millimetre sizes:
// 10 mm is 28.346 points or 566.93 twips, and becomes 567.
int twips(double points) {
    return static_cast<int>(std::lround(points * 20.0));
}

class RtfWriter {
  public:
    RtfWriter(const QString& path, const ReportDef& def) : file_(path), setup_(def.page) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw ReportError(
                QStringLiteral("The file %1 cannot be written: %2").arg(path, file_.errorString()));
        }
        // The fonts and colours of every element are declared before the first page.
        collectStyles(def);
        // The tables go out here once and cannot be extended later, so a style that collectStyles
        // misses would get a number with no entry behind it.
        writeHeader();
    }

    // Text and pictures are gathered in one string and lines and boxes in another, so a single
    // pass over the bands can still put all drawings of the page ahead of its frames.
    void page(const Page& page, const Session& session, const Measurer& measurer, bool last) {
        QString out;
        QString drawings;
        for (const PlacedBand& pb : page.bands) {
            const BandInstance& b = pb.band;
            // Element positions are relative to their band. The left margin is added here because
            // the RTF page itself has margins of zero; pb.y is used as the position on the paper
            // as it stands.
            const double left = setup_.margins.left() + b.x;
            const BandScope scope(*b.frame, b.row, b.aggs.get(), &page.info);
            for (const ElementDef& el : b.band->elements) {
                // The condition is evaluated for the row this band was placed with, so the same
                // element may appear in one detail band and be absent from the next.
                if (el.kind == ElementKind::Subreport || !el.condition.evaluate(scope)) {
                    continue;
                }
                const QRectF r = el.rect.translated(left, pb.y);
                switch (el.kind) {
                    case ElementKind::Text: {
                        const QString text = evaluateText(el.text, scope, el.format);
                        // The background comes before the test for empty text, so an empty field
                        // still shows its border or fill. A width of 0 asks rectangle() for a fill
                        // without an outline.
                        if (el.border || el.fill.isValid()) {
                            drawings += rectangle(r, el.border ? el.lineWidth : 0.0, el.fill);
                        }
                        if (text.isEmpty()) {
                            break;
                        }
                        double h = r.height();
                        // A growing text takes the larger of its designed and its measured height,
                        // and its frame height is then a minimum, so a reader whose fonts run
                        // wider can still extend it.
                        if (el.grow) {
                            h = std::max(h, measurer.textHeight(el, text));
                        }
                        out += frame(r.left(), r.top(), r.width(), h, !el.grow) +
                               textRun(el.style, text) + QStringLiteral("\\par}\n");
                        break;
                    }
                    case ElementKind::Line:
                        drawings += line(el.from + QPointF(left, pb.y), el.to + QPointF(left, pb.y),
                                         el.lineWidth);
                        break;
                    case ElementKind::Box:
                        drawings += rectangle(r, el.lineWidth, el.fill);
                        break;
                    case ElementKind::Image: {
                        // The definition of the band's own frame is passed, not that of the main
                        // report. A null image leaves no frame behind.
                        const QImage& img = session.image(*b.frame->def, el.source);
                        if (!img.isNull()) {
                            out += frame(r.left(), r.top(), r.width(), r.height(), true) +
                                   picture(img, r.size()) + QStringLiteral("\\par}\n");
                        }
                        break;
                    }
                    case ElementKind::Barcode: {
                        // Barcodes are drawn into a bitmap at 300 dots per inch. A box of 60 by 12
                        // mm is 170.08 by 34.02 points and gives 708 by 141 pixels; picture()
                        // still receives the size in points, so the printed size does not depend
                        // on the resolution.
                        const double dpi = 300.0;
                        QImage img(static_cast<int>(r.width() * dpi / 72.0),
                                   static_cast<int>(r.height() * dpi / 72.0), QImage::Format_RGB32);
                        img.setDotsPerMeterX(qRound(dpi / 0.0254));
                        img.setDotsPerMeterY(qRound(dpi / 0.0254));
                        img.fill(Qt::white);
                        {
                            // The inner block ends the painter before the image is encoded; a
                            // QPainter must not be active on an image while it is read. The scale
                            // lets the barcode be painted in points.
                            QPainter p(&img);
                            p.scale(dpi / 72.0, dpi / 72.0);
                            Barcode::paint(p, QRectF(QPointF(0, 0), r.size()),
                                           evaluateText(el.text, scope, el.format), el.showText,
                                           Measurer::font(el.style, dpi), el.style.color);
                        }
                        out += frame(r.left(), r.top(), r.width(), r.height(), true) +
                               picture(img, r.size()) + QStringLiteral("\\par}\n");
                        break;
                    }
                    case ElementKind::Subreport:
                        break;
                }
            }
        }
        // Drawing objects need a paragraph to hang on. This one is held to an exact line height of
        // 20 twips, one point, with a one-point font, so that it takes up next to no room on the
        // page.
        QString pageText = QStringLiteral("{\\pard\\plain\\sl-20\\slmult0\\fs2 ") + drawings +
                           QStringLiteral("\\par}\n") + out;
        // A break after the last page would add an empty one, hence the flag from exportRtf.
        if (!last) {
            pageText += QStringLiteral("{\\pard\\plain\\sl-20\\slmult0\\fs2\\page\\par}\n");
        }
        // Latin-1 loses nothing here: rtfEscape has turned the characters beyond ASCII into
        // control words, and pictures are hexadecimal digits.
        file_.write(pageText.toLatin1());
    }

    // Closes the group opened by \rtf1 in the header. QFile buffers its output, so a full disk may
    // show only at the flush; the check must therefore come before close().
    void finish() {
        file_.write("}\n");
        if (!file_.flush() || file_.error() != QFileDevice::NoError) {
            throw ReportError(QStringLiteral("The file %1 cannot be written: %2")
                                  .arg(file_.fileName(), file_.errorString()));
        }
        file_.close();
    }

    RtfWriter(const RtfWriter&) = delete;
    RtfWriter& operator=(const RtfWriter&) = delete;

  private:
    void collectStyles(const ReportDef& def) {
        def.forEachBand([this](const BandDef& b) {
            for (const ElementDef& el : b.elements) {
                fontIndex(el.style.family);
                colorIndex(el.style.color);
            }
        });
        // Sub-reports are walked too, at whatever depth, since their bands are written with the
        // same two tables.
        for (const auto& sub : def.subreports) {
            collectStyles(*sub);
        }
    }

    void writeHeader() {
        const QSizeF size = setup_.sizePoints();
        QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i) {
            head += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(rtfEscape(fonts_[i]));
        }
        // The empty entry before the first semicolon is number 0, the automatic colour. The listed
        // colours therefore start at 1.
        head += QStringLiteral("}\n{\\colortbl;");
        for (const QColor& c : colors_) {
            head += QStringLiteral("\\red%1\\green%2\\blue%3;")
                        .arg(c.red())
                        .arg(c.green())
                        .arg(c.blue());
        }
        // All margins are zero because frames and drawings are placed from the edge of the paper.
        // sizePoints() has already swapped the sides for landscape; \landscape only states the
        // orientation.
        head +=
            QStringLiteral("}\n\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0%3\n")
                .arg(twips(size.width()))
                .arg(twips(size.height()))
                .arg(setup_.orientation == QPageLayout::Landscape ? QStringLiteral("\\landscape")
                                                                  : QString());
        file_.write(head.toLatin1());
    }

    // Opens a group that the caller closes after adding the content and \par. A minus sign makes
    // the height exact, without it the height is a minimum: 20 points give \absh-400 or \absh400.
    // At least 1 twip is written because 0 means automatic size in RTF.
    static QString frame(double x, double y, double w, double h, bool exact) {
        return QStringLiteral("{\\pard\\plain\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh%4%5")
            .arg(twips(x))
            .arg(twips(y))
            .arg(std::max(twips(w), 1))
            .arg(exact ? QStringLiteral("-") : QString())
            .arg(std::max(twips(h), 1));
    }

    int fontIndex(const QString& family) {
        int i = static_cast<int>(fonts_.indexOf(family));
        if (i < 0) {
            fonts_.append(family);
            i = static_cast<int>(fonts_.size() - 1);
        }
        return i;
    }

    // Returns the number for \cf, one more than the position in the list. Colours are compared
    // without their alpha, which an RTF colour table cannot hold, so two that differ only in that
    // share an entry.
    int colorIndex(const QColor& c) {
        for (int i = 0; i < colors_.size(); ++i) {
            if (colors_[i].rgb() == c.rgb()) {
                return i + 1;
            }
        }
        colors_.append(c);
        return static_cast<int>(colors_.size());
    }

    // \fs counts half points, so 9.5 points become \fs19. Left alignment needs no word of its own,
    // since the \pard of the frame resets to it.
    QString textRun(const TextStyle& s, const QString& text) {
        QString run = QStringLiteral("\\f%1\\fs%2\\cf%3")
                          .arg(fontIndex(s.family))
                          .arg(std::lround(s.size * 2))
                          .arg(colorIndex(s.color));
        if (s.bold) {
            run += QStringLiteral("\\b");
        }
        if (s.italic) {
            run += QStringLiteral("\\i");
        }
        if (s.underline) {
            run += QStringLiteral("\\ul");
        }
        if (s.align & Qt::AlignHCenter) {
            run += QStringLiteral("\\qc");
        } else if (s.align & Qt::AlignRight) {
            run += QStringLiteral("\\qr");
        } else if (s.align & Qt::AlignJustify) {
            run += QStringLiteral("\\qj");
        }
        // The blank ends the last control word and is not shown. Without it a text "2024" after \b
        // would be read as \b2024.
        return run + QLatin1Char(' ') + rtfEscape(text);
    }

    static QString drawingFrame(double x, double y, double w, double h) {
        return QStringLiteral("\\dpx%1\\dpy%2\\dpxsize%3\\dpysize%4")
            .arg(twips(x))
            .arg(twips(y))
            .arg(twips(w))
            .arg(twips(h));
    }

    // The end points are given relative to the box around the line, which keeps its direction.
    // From (10,30) to (50,10) the box starts at (10,10) and the points are (0,20) and (40,0), or
    // 0,400 and 800,0 in twips.
    QString line(QPointF a, QPointF b, double width) {
        if (width <= 0) {
            return QString();
        }
        const QRectF box = QRectF(a, b).normalized();
        return QStringLiteral(
                   "{\\*\\do\\dobxpage\\dobypage\\dpline\\dpptx%1\\dppty%2\\dpptx%3"
                   "\\dppty%4%5\\dplinew%6\\dplinecor0\\dplinecog0\\dplinecob0}")
            .arg(twips(a.x() - box.left()))
            .arg(twips(a.y() - box.top()))
            .arg(twips(b.x() - box.left()))
            .arg(twips(b.y() - box.top()))
            .arg(drawingFrame(box.left(), box.top(), box.width(), box.height()))
            .arg(twips(width));
    }

    // No outline and no fill are both stated explicitly, so the look does not depend on a reader's
    // defaults for drawing objects.
    QString rectangle(const QRectF& r, double width, const QColor& fill) {
        QString s = QStringLiteral("{\\*\\do\\dobxpage\\dobypage\\dprect") +
                    drawingFrame(r.left(), r.top(), r.width(), r.height());
        if (width > 0) {
            s +=
                QStringLiteral("\\dplinew%1\\dplinecor0\\dplinecog0\\dplinecob0").arg(twips(width));
        } else {
            s += QStringLiteral("\\dplinehollow");
        }
        if (fill.isValid()) {
            s += QStringLiteral("\\dpfillfgcr%1\\dpfillfgcg%2\\dpfillfgcb%3\\dpfillpat1")
                     .arg(fill.red())
                     .arg(fill.green())
                     .arg(fill.blue());
        } else {
            s += QStringLiteral("\\dpfillpat0");
        }
        return s + QLatin1Char('}');
    }

    // Encodes the image as PNG in memory and writes it as hexadecimal digits, two for each byte.
    // \picw and \pich are pixels, while the goal sizes are twips and decide how large the picture
    // appears.
    static QString picture(const QImage& img, const QSizeF& size) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                   .arg(img.width())
                   .arg(img.height())
                   .arg(twips(size.width()))
                   .arg(twips(size.height())) +
               QString::fromLatin1(png.toHex()) + QStringLiteral("}");
    }

    QFile file_;
    PageSetup setup_;
    // The position in this list is the number used with \f, so entries are appended and not moved.
    QStringList fonts_;
    QList<QColor> colors_;
};

}  // namespace

QString rtfEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\line ");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\tab ");
        } else if (c == QLatin1Char('\r')) {
            // Dropping the carriage return makes a Windows line end give one \line instead of two.
            continue;
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += c;
        } else {
            // \uN takes a signed 16-bit number; "?" is what a reader without Unicode shows.
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
        }
    }
    return out;
}

void exportRtf(Report& report, const QString& path) {
    // The session is built before the writer opens the file, so a failure while building it leaves
    // an existing file at the path untouched.
    const Session session(report);
    Paginator paginator(session);
    const Measurer measurer;
    RtfWriter writer(path, *session.main().def);
    Page page;
    Page next;
    // With two pages, the first is written once the second is known to exist, so it gets a break;
    // the next call finds nothing more and the second is written as the last. The swap reuses both
    // Page objects. A report without pages yields just the header and the closing brace.
    bool have = paginator.next(page);
    while (have) {
        const bool more = paginator.next(next);
        writer.page(page, session, measurer, !more);
        std::swap(page, next);
        have = more;
    }
    writer.finish();
}

}  // namespace engine
