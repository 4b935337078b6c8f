#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace engine {

// Code 128 barcodes, encoded by zint.
class Barcode {
  public:
    // The data a barcode text stands for. The claim form hands its barcode text framed for a
    // barcode font: the start character U+0161, the data, its check character and the stop
    // character U+0153; such a text gives the data between them. Any other text is the data.
    static QString payload(const QString& text);

    struct Symbol {
        std::vector<bool> modules;  // true: a dark module; start, data, check and stop
        QString error;              // why the text could not be encoded
        bool ok() const { return error.isEmpty() && !modules.empty(); }
    };
    // The modules of the Code 128 symbol of a text (Latin-1 characters).
    static Symbol encode(const QString& data);

    // Draws the bars of the text in the rectangle, with the data under them when asked; a text
    // that cannot be encoded is drawn as text.
    static void paint(QPainter& painter, const QRectF& rect, const QString& text, bool showText,
                      const QFont& font, const QColor& color);
};

}  // namespace engine
