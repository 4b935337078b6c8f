/*
 * Draws a text as a Code 128 barcode. paint() strips the framing of a barcode-font string with
 * payload(), has encode() turn the data into a row of dark and light modules through the zint
 * library, and scales that row to the rectangle. When encoding fails, it writes the data as plain
 * text instead.
 */
#include "printing/engine/Barcode.h"

#include <zint.h>

#include <QFontMetricsF>
#include <QPainter>

namespace engine {

namespace {

constexpr char16_t startB = 0x0161;  // Start B in the barcode font
constexpr char16_t stop = 0x0153;    // Stop in the barcode font

// Frees the zint symbol on every return path of encode(). Copying is barred because two owners
// would delete the same symbol.
struct ZintSymbol {
    zint_symbol* s = ZBarcode_Create();
    ~ZintSymbol() { ZBarcode_Delete(s); }
    ZintSymbol() = default;
    ZintSymbol(const ZintSymbol&) = delete;
    ZintSymbol& operator=(const ZintSymbol&) = delete;
};

}  // namespace

QString Barcode::payload(const QString& text) {
    if (text.size() >= 3 && text.front() == QChar(startB) && text.back() == QChar(stop)) {
        // Start, data, check character, stop.
        return text.mid(1, text.size() - 3);
    }
    return text;
}

Barcode::Symbol Barcode::encode(const QString& data) {
    Symbol out;
    if (data.isEmpty()) {
        out.error = QStringLiteral("There is no text to encode.");
        return out;
    }
    // toLatin1() below can carry only codes up to 0xFF; a higher one would be lost and the bars
    // would encode a different text.
    for (const QChar c : data) {
        if (c.unicode() > 0xFF) {
            out.error = QStringLiteral("The character %1 cannot be encoded in Code 128.").arg(c);
            return out;
        }
    }
    ZintSymbol z;
    if (z.s == nullptr) {
        out.error = QStringLiteral("The barcode library is not available.");
        return out;
    }
    z.s->symbology = BARCODE_CODE128;
    z.s->input_mode = DATA_MODE;
    const QByteArray bytes = data.toLatin1();
    const int rc = ZBarcode_Encode(z.s, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still usable.
    if (rc >= ZINT_ERROR) {
        out.error = QString::fromLatin1(z.s->errtxt);
        return out;
    }
    out.modules.reserve(static_cast<size_t>(z.s->width));
    for (int col = 0; col < z.s->width; ++col) {
        // zint packs eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
        out.modules.push_back(((z.s->encoded_data[0][col >> 3] >> (col & 7)) & 1) != 0);
    }
    return out;
}

void Barcode::paint(QPainter& painter, const QRectF& rect, const QString& text, bool showText,
                    const QFont& font, const QColor& color) {
    const QString data = payload(text);
    const Symbol symbol = encode(data);
    painter.save();
    if (!symbol.ok()) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignCenter, data);
        painter.restore();
        return;
    }
    double textHeight = 0.0;
    if (showText) {
        textHeight = QFontMetricsF(font, painter.device()).height();
    }
    // Ten modules of quiet zone on each side.
    const double count = static_cast<double>(symbol.modules.size()) + 20.0;
    // A symbol of 68 modules in a rectangle 176 wide gives 176 / 88 = 2 per module, so the first
    // bar starts 20 from the left edge.
    const double module = rect.width() / count;
    // The bars keep at least half the height: with a height of 30 and text of 20 they get 15, not
    // 10, and the text has the other 15.
    const double barHeight = std::max(rect.height() - textHeight, rect.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    size_t i = 0;
    while (i < symbol.modules.size()) {
        if (!symbol.modules[i]) {
            ++i;
            continue;
        }
        // Adjoining dark modules are drawn as one rectangle, so no seams appear inside a bar when
        // the module width is fractional.
        size_t j = i;
        while (j < symbol.modules.size() && symbol.modules[j]) {
            ++j;
        }
        painter.drawRect(QRectF(rect.left() + (10.0 + static_cast<double>(i)) * module, rect.top(),
                                static_cast<double>(j - i) * module, barHeight));
        i = j;
    }
    if (showText) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(
            QRectF(rect.left(), rect.top() + barHeight, rect.width(), rect.height() - barHeight),
            Qt::AlignHCenter | Qt::AlignTop, data);
    }
    painter.restore();
}

}  // namespace engine
