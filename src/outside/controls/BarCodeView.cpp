/*
 * Draws a text as a Code 128 barcode with zint. encode turns the text into a list of rectangles
 * and strings, and the static paint scales these into the target rectangle, on the widget or on
 * another painter. setValue encodes once just to learn the error text, and paintEvent encodes the
 * stored value again when the widget is drawn.
 */
#include "outside/controls/BarCodeView.h"

#include <zint.h>

#include <QFont>
#include <QPainter>
#include <cmath>
#include <memory>

namespace outside {

namespace {

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// The value encoded and laid out by zint as rectangles and strings; null with the reason when
// zint refuses the value.
Symbol encode(const QString& value, QString* error) {
    // The deleter travels with the pointer, so the zint symbol is released on each return path,
    // the refusals included.
    Symbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol) {
        if (error) {
            *error = QStringLiteral("The barcode could not be prepared.");
        }
        return Symbol(nullptr, &ZBarcode_Delete);
    }
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    symbol->show_hrt = 1;
    const QByteArray data = value.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
        static_cast<int>(data.size()), 0);
    // Results below ZINT_ERROR are warnings and still give a usable symbol. The vector is tested
    // as well because paint dereferences it without a further check.
    if (result >= ZINT_ERROR || !symbol->vector) {
        if (error) {
            *error = QString::fromUtf8(symbol->errtxt);
        }
        return Symbol(nullptr, &ZBarcode_Delete);
    }
    return symbol;
}

}  // namespace

BarCodeView::BarCodeView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BarCode"));
    // Qt then skips clearing the background, so paintEvent has to fill the whole widget itself
    // before it draws the symbol.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarCodeView::setValue(const QString& value) {
    value_ = value;
    errorText_.clear();
    if (!value.isEmpty()) {
        encode(value, &errorText_);
    }
    update();
}

QSize BarCodeView::sizeHint() const {
    return QSize(240, 60);
}

void BarCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // No error is passed here, as setValue has already stored it. A refused value leaves just the
    // window colour.
    paint(painter, QRectF(rect()), value_);
}

bool BarCodeView::paint(QPainter& painter, const QRectF& rect, const QString& value,
                        QString* error) {
    if (error) {
        error->clear();
    }
    if (value.isEmpty() || rect.isEmpty()) {
        return true;
    }
    const Symbol symbol = encode(value, error);
    if (!symbol) {
        return false;
    }
    const zint_vector& vector = *symbol->vector;
    // One module is the narrowest bar; scale so that it covers whole device pixels.
    float module = vector.width;
    for (const zint_vector_rect* bar = vector.rectangles; bar; bar = bar->next) {
        module = std::min(module, bar->width);
    }
    const double deviceWidth = rect.width() * painter.device()->devicePixelRatioF();
    // Rounding down keeps the bars equally sharp. With 240 device pixels, a vector width of 200
    // and a module of 2, 2.4 becomes 2, so at a pixel ratio of 1 sx is 1 and the symbol is 200
    // wide with 20 left over on each side. With 80 device pixels the result would be 0, so the
    // fraction 0.8 is used instead.
    double pixelsPerModule = std::floor(deviceWidth * module / vector.width);
    if (pixelsPerModule < 1) {
        pixelsPerModule = deviceWidth * module / vector.width;
    }
    const double sx = pixelsPerModule / module / painter.device()->devicePixelRatioF();
    const double sy = rect.height() / vector.height;
    const double left = std::round(rect.left() + (rect.width() - vector.width * sx) / 2);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(left, rect.top(), vector.width * sx, rect.height()), Qt::white);
    for (const zint_vector_rect* bar = vector.rectangles; bar; bar = bar->next) {
        painter.fillRect(
            QRectF(left + bar->x * sx, rect.top() + bar->y * sy, bar->width * sx, bar->height * sy),
            Qt::black);
    }
    painter.setPen(Qt::black);
    for (const zint_vector_string* text = vector.strings; text; text = text->next) {
        QFont font = painter.font();
        // The smaller of the two scales keeps the caption within the symbol when it is stretched
        // unevenly; a pixel size must be at least 1.
        font.setPixelSize(std::max(1, static_cast<int>(text->fsize * std::min(sx, sy))));
        painter.setFont(font);
        const QString caption = QString::fromUtf8(reinterpret_cast<const char*>(text->text));
        const double width = painter.fontMetrics().horizontalAdvance(caption);
        double x = left + text->x * sx;
        // 0 centres the caption on its x position, 2 ends it there, and other values start it
        // there.
        if (text->halign == 0) {
            x -= width / 2;
        } else if (text->halign == 2) {
            x -= width;
        }
        painter.drawText(QPointF(x, rect.top() + text->y * sy), caption);
    }
    painter.restore();
    return true;
}

}  // namespace outside
