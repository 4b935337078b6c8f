/*
 * Draws laid-out pages with a painter whose unit is the point. begin() sets the scale for a page
 * and returns the resolution, which the caller passes back to paint() because fonts are made for
 * it. paint() goes through the page's bands, and paintBand() evaluates each element's condition
 * and text against the band's row before drawing it. Texts, line widths and boxes are therefore
 * all given in points, whatever the device.
 */
#include "printing/engine/PagePainter.h"

#include <QPaintDevice>
#include <QPainter>

#include "printing/engine/Barcode.h"

namespace engine {

double PagePainter::begin(QPainter& painter) {
    // Width and height are scaled by their own resolutions. At 1200 dpi the factor is 1200 / 72,
    // about 16.67, so 72 units cover one inch.
    const double dpi = painter.device()->logicalDpiY();
    painter.scale(painter.device()->logicalDpiX() / 72.0, dpi / 72.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    return dpi;
}

void PagePainter::paint(QPainter& painter, const Page& page, double deviceDpi) const {
    for (const PlacedBand& b : page.bands) {
        paintBand(painter, b.band, b.y, page.info, deviceDpi);
    }
}

void PagePainter::paintBand(QPainter& painter, const BandInstance& b, double y,
                            const PageInfo& page, double deviceDpi) const {
    // Elements are placed relative to their band: with a left margin of 36 and a band x of 10, an
    // element at 5 is drawn at 51. No top margin is added here, so y must already be the band's
    // place on the page.
    const double left = session_.page().margins.left() + b.x;
    const BandScope scope(*b.frame, b.row, b.aggs.get(), &page);
    for (const ElementDef& el : b.band->elements) {
        // Sub-report elements draw nothing themselves, and an element whose condition is false for
        // this row is left out whole, with its fill and border.
        if (el.kind == ElementKind::Subreport || !el.condition.evaluate(scope)) {
            continue;
        }
        QRectF r = el.rect.translated(left, y);
        switch (el.kind) {
            case ElementKind::Text: {
                const QString text = evaluateText(el.text, scope, el.format);
                if (el.grow) {
                    // The box only ever gets taller: in a box 20 points high, text needing 32
                    // makes it 32, while text needing 12 leaves it at 20. This comes before the
                    // fill and border so that they take the final height.
                    r.setHeight(std::max(r.height(), measurer_.textHeight(el, text)));
                }
                if (el.fill.isValid()) {
                    painter.fillRect(r, el.fill);
                }
                // Qt draws a pen of width 0 as a one-pixel line, so a zero width has to be skipped
                // to give no border.
                if (el.border && el.lineWidth > 0) {
                    painter.setPen(QPen(el.style.color, el.lineWidth));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(r);
                }
                // Tested after the fill and border, so an empty text still shows its box.
                if (text.isEmpty()) {
                    break;
                }
                const QRectF area = Measurer::textArea(el, r);
                if (!el.wrap && !el.grow) {
                    // A line that fits at its own size is drawn from its shape, made once for
                    // every place the text repeats and measured by it.
                    const QFont& own = measurer_.cachedFont(el.style, deviceDpi);
                    const int flags = static_cast<int>(el.style.align);
                    painter.setFont(own);
                    if (TextShapes::drawsOnOneLine(painter, flags, text)) {
                        const TextShapes::Shape& shape = shapes_.shape(painter, own, text);
                        // A text too wide for the area leaves this branch undrawn and goes on to
                        // fit() below, as does one that cannot be drawn on one line.
                        if (Measurer::fitsAtOwnSize(shape.advance, area)) {
                            painter.setPen(el.style.color);
                            TextShapes::draw(painter, area, flags, shape);
                            break;
                        }
                    }
                }
                const FittedText fitted = measurer_.fit(el, area, text);
                // Works on a copy because the element belongs to the template; only the size
                // changes, to the one fit() chose. The text and the wrap flag must come from the
                // same result, or the drawing would differ from what was measured.
                TextStyle style = el.style;
                style.size = fitted.size;
                painter.setFont(measurer_.cachedFont(style, deviceDpi));
                painter.setPen(el.style.color);
                int flags = static_cast<int>(el.style.align);
                if (fitted.wrap) {
                    flags |= Qt::TextWordWrap;
                }
                painter.drawText(area, flags, fitted.text);
                break;
            }
            case ElementKind::Line:
                if (el.lineWidth > 0) {
                    // Flat caps end the line exactly at its end points; square caps would lengthen
                    // it by half its width at each end.
                    painter.setPen(QPen(el.style.color, el.lineWidth, Qt::SolidLine, Qt::FlatCap));
                    painter.drawLine(el.from + QPointF(left, y), el.to + QPointF(left, y));
                }
                break;
            case ElementKind::Box:
                painter.setPen(el.lineWidth > 0 ? QPen(el.style.color, el.lineWidth)
                                                : QPen(Qt::NoPen));
                painter.setBrush(el.fill.isValid() ? QBrush(el.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(r);
                break;
            case ElementKind::Image: {
                const QImage& img = session_.image(*b.frame->def, el.source);
                if (img.isNull()) {
                    break;
                }
                QSizeF s = img.size();
                // Fits the image into the box without distortion and centres it: a 400 by 200
                // image in a 100 by 100 box becomes 100 by 50, with 25 points free above and
                // below.
                s.scale(r.size(), Qt::KeepAspectRatio);
                const QRectF target(r.left() + (r.width() - s.width()) / 2,
                                    r.top() + (r.height() - s.height()) / 2, s.width(), s.height());
                painter.drawImage(target, img);
                break;
            }
            case ElementKind::Barcode:
                Barcode::paint(painter, r, evaluateText(el.text, scope, el.format), el.showText,
                               Measurer::font(el.style, deviceDpi), el.style.color);
                break;
            case ElementKind::Subreport:
                break;
        }
    }
}

}  // namespace engine
