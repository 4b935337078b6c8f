// How a text is fitted into its box (Measurer::fit).

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "printing/engine/Layout.h"

namespace engine {

namespace {

// A text that fits to a twentieth of a point fits.
constexpr double slack = 0.05;
// A text that does not fit its box at its own size keeps this clear of the box's side, so that it
// does not meet the next field's text.
constexpr double clearance = 1.0;
// The sizes tried below a text's own: quarter points.
constexpr double step = 0.25;
const QChar ellipsis(0x2026);

// How many lines of the font the height holds (one at least).
int linesIn(double height, const QFontMetricsF& fm) {
    if (height + slack < fm.height()) {
        return 1;
    }
    return 1 + static_cast<int>(std::floor((height + slack - fm.height()) / fm.lineSpacing()));
}

// The words of a paragraph on lines no wider than the width (a word wider than it on a line of
// its own).
QStringList wrapWords(const QString& paragraph, const QFontMetricsF& fm, double width) {
    QStringList out;
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || fm.horizontalAdvance(longer) <= width + slack) {
            line = longer;
        } else {
            out.append(line);
            line = word;
        }
    }
    out.append(line);
    return out;
}

// The text on as many lines as the box holds, each line no wider than the box; a line too wide
// and the last line of a text that goes on are cut with "…".
QString cut(const QString& text, const QFontMetricsF& fm, const QSizeF& box, bool wrap) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (wrap) {
            lines += wrapWords(paragraph, fm, box.width());
        } else {
            lines.append(paragraph);
        }
    }
    const qsizetype room = linesIn(box.height(), fm);
    const bool goesOn = lines.size() > room;
    if (goesOn) {
        lines.resize(room);
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool last = goesOn && i == lines.size() - 1;
        lines[i] =
            fm.elidedText(last ? lines[i] + ellipsis : lines[i], Qt::ElideRight, box.width());
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

bool Measurer::fitsAtOwnSize(double advance, const QRectF& area) {
    return advance <= area.width() + slack;
}

FittedText Measurer::fit(const ElementDef& el, const QRectF& area, const QString& text) const {
    if (text.isEmpty() || el.grow) {
        return FittedText{text, el.style.size, el.wrap};
    }
    double w = area.width();
    const double h = area.height();
    const int align = static_cast<int>(el.style.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    const bool oneLine = !text.contains(QLatin1Char('\n'));
    TextStyle style = el.style;
    const auto fits = [&](const QFontMetricsF& fm, bool wrap) {
        if (!wrap && oneLine) {
            return advance(style, text) <= w + slack;
        }
        const QRectF b =
            fm.boundingRect(QRectF(0, 0, w, 1e6), align | (wrap ? int(Qt::TextWordWrap) : 0), text);
        return b.width() <= w + slack && b.height() <= std::max(h, fm.height()) + slack;
    };

    const double own = el.style.size;
    // A caption the template already sets below the minimum may give up a fifth of its size; a
    // text with a smallest size of its own (a name that must print whole) goes down to it.
    const double smallest = !el.shrink           ? own
                            : el.minSize > 0.0   ? std::min(own, el.minSize)
                            : own >= minimumSize ? minimumSize
                                                 : own * 0.8;
    double size = own;
    while (true) {
        style.size = size;
        const QFontMetricsF& fm = metrics(style);
        if (fits(fm, el.wrap)) {
            return FittedText{text, size, el.wrap};
        }
        // A box high enough for more lines takes the text on them.
        if (!el.wrap && linesIn(h, fm) > 1 && fits(fm, true)) {
            return FittedText{text, size, true};
        }
        if (size <= smallest) {
            break;
        }
        size = std::max(smallest, std::ceil(size / step - 1.0) * step);
        w = std::max(area.width() - clearance, 1.0);
    }

    style.size = smallest;
    const QFontMetricsF& fm = metrics(style);
    if (!el.shrink) {
        const double hash = fm.horizontalAdvance(QLatin1Char('#'));
        const int count = std::max(1, static_cast<int>(std::floor((w + slack) / hash)));
        return FittedText{QString(count, QLatin1Char('#')), smallest, false};
    }
    const bool wrap = el.wrap || linesIn(h, fm) > 1;
    return FittedText{cut(text, fm, QSizeF(w, h), wrap), smallest, false};
}

}  // namespace engine
