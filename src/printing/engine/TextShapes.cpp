#include "printing/engine/TextShapes.h"

#include <QPainter>
#include <QTextLine>
#include <QTextOption>

namespace engine {

namespace {

// The shapes a turn keeps before the older ones are let go of.
constexpr qsizetype shapesPerTurn = 2048;

// A line as wide as drawText lays out a line that does not wrap.
constexpr double unwrappedLineWidth = 0x01000000;

}  // namespace

bool TextShapes::drawsOnOneLine(const QPainter& painter, int flags, const QString& text) {
    constexpr int laidOutOtherwise =
        Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced | Qt::TextExpandTabs |
        Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextForceLeftToRight |
        Qt::TextForceRightToLeft | Qt::TextDontPrint | Qt::AlignJustify | Qt::AlignBaseline;
    if (text.isEmpty() || (flags & laidOutOtherwise) != 0 ||
        painter.layoutDirection() == Qt::RightToLeft || text.isRightToLeft() ||
        painter.font().underline() || painter.font().strikeOut() || painter.font().overline()) {
        return false;
    }
    if (text.back().isSpace()) {
        return false;
    }
    for (const QChar c : text) {
        // Line and paragraph breaks, tabs, and the separator of a text's length variants.
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x9c || u == 0x2028 || u == 0x2029) {
            return false;
        }
    }
    return true;
}

const TextShapes::Shape& TextShapes::shape(QPainter& painter, const QFont& font,
                                           const QString& text) const {
    Key key{&font, text};
    if (const auto found = current_.constFind(key); found != current_.constEnd()) {
        return **found;
    }
    std::shared_ptr<Shape> kept;
    if (const auto older = older_.constFind(key); older != older_.constEnd()) {
        kept = *older;
    }
    if (!kept) {
        // Never 0, the hash of an empty slot.
        const size_t print = qHash(key, 0) | 1U;
        size_t& slot = seen_[print % seen_.size()];
        if (slot != print) {
            slot = print;
            layOut(scratch_, painter, text);
            return scratch_;
        }
    }
    if (current_.size() >= shapesPerTurn) {
        older_ = std::move(current_);
        current_ = Shapes();
    }
    if (kept) {
        const Shape& out = *kept;
        current_.insert(std::move(key), std::move(kept));
        return out;
    }
    auto made = std::make_shared<Shape>();
    layOut(*made, painter, text);
    const Shape& out = *made;
    current_.insert(std::move(key), std::move(made));
    return out;
}

void TextShapes::layOut(Shape& shape, QPainter& painter, const QString& text) {
    // Laid out as drawText lays out a line that does not wrap, in the font the painter draws
    // with (the font given, resolved for the painter's device).
    QTextLayout& layout = shape.layout;
    layout.setText(text);
    layout.setFont(painter.font());
    QTextOption option = layout.textOption();
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(unwrappedLineWidth);
    line.setPosition(QPointF(0.0, 0.0));
    layout.endLayout();
    shape.advance = line.horizontalAdvance();
    shape.width = line.naturalTextWidth();
    shape.height = line.ascent() + line.descent();
}

void TextShapes::draw(QPainter& painter, const QRectF& rect, int flags, const Shape& shape) {
    const bool clips = (flags & Qt::TextDontClip) == 0;
    if (rect.isEmpty() && clips) {
        return;
    }
    double y = 0.0;
    if ((flags & Qt::AlignBottom) != 0) {
        y = rect.height() - shape.height;
    } else if ((flags & Qt::AlignVCenter) != 0) {
        y = (rect.height() - shape.height) / 2;
    }
    double x = 0.0;
    if ((flags & Qt::AlignRight) != 0) {
        x = rect.width() - shape.width;
    } else if ((flags & Qt::AlignHCenter) != 0) {
        x = (rect.width() - shape.width) / 2;
    }
    // Cut at the rectangle when the text goes outside it.
    const bool cut =
        clips && !rect.contains(QRectF(rect.x() + x, rect.y() + y, shape.width, shape.height));
    if (cut) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    // The line is placed by its advance.
    x = 0.0;
    if ((flags & Qt::AlignRight) != 0) {
        x = rect.width() - shape.advance;
    } else if ((flags & Qt::AlignHCenter) != 0) {
        x = (rect.width() - shape.advance) / 2;
    }
    shape.layout.lineAt(0).draw(&painter, QPointF(rect.x() + x, rect.y() + y));
    if (cut) {
        painter.restore();
    }
}

}  // namespace engine
