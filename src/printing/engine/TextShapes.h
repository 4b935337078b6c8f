#pragma once

#include <QHash>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <array>
#include <memory>

class QFont;
class QPainter;

namespace engine {

// Lines of text shaped once per font and drawn again from their shapes. A report draws the same
// amounts, dates and labels on many rows: QPainter::drawText lays each of them out again for
// every row, this keeps the layout and places its line where drawText places it, so the page is
// the same (the same glyphs at the same places, with their characters for the PDF's text).
class TextShapes {
  public:
    // A text laid out on one line in the painter's font.
    struct Shape {
        QTextLayout layout;
        double advance = 0.0;  // the line's advance: the width the text is fitted by
        double width = 0.0;    // its natural width
        double height = 0.0;   // ascent and descent
    };

    // Whether QPainter::drawText(rect, flags, text) draws the text on one line laid out as a
    // shape is, so that draw() draws the same: no line breaks, tabs or spaces at its end, no
    // wrapping, justification or baseline alignment, written left to right (the painter's
    // direction is not right to left), not underlined.
    static bool drawsOnOneLine(const QPainter& painter, int flags, const QString& text);

    // The shape of the text in the painter's current font; font is the font the painter was
    // last given (setFont) and stays alive as long as this cache. A shape stays valid until
    // the next call.
    const Shape& shape(QPainter& painter, const QFont& font, const QString& text) const;

    // Draws the shape in the rectangle as QPainter::drawText(rect, flags, text) draws its text.
    static void draw(QPainter& painter, const QRectF& rect, int flags, const Shape& shape);

    // The shapes kept (for tests).
    int size() const { return static_cast<int>(current_.size() + older_.size()); }

  private:
    struct Key {
        const QFont* font = nullptr;
        QString text;
        bool operator==(const Key& o) const { return font == o.font && text == o.text; }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.font, k.text); }
    using Shapes = QHash<Key, std::shared_ptr<Shape>>;

    static void layOut(Shape& shape, QPainter& painter, const QString& text);

    // The shapes used since the last turn, and those of the turn before: a text not drawn for
    // two turns is let go of, one that repeats stays.
    mutable Shapes current_;
    mutable Shapes older_;
    // The texts seen lately, one hash a slot: a text is kept from the second time it is seen.
    // Most texts of a register are seen once (names, numbers); they are laid out in the one
    // scratch shape and let go of at the next text, as drawText does.
    mutable std::array<size_t, 4096> seen_{};
    mutable Shape scratch_;
};

}  // namespace engine
