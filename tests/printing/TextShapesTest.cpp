// Lines of text shaped once and drawn again from their shapes: the same page as drawText.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include "printing/engine/Layout.h"
#include "printing/engine/PagePainter.h"
#include "printing/engine/Template.h"
#include "printing/engine/TextShapes.h"

using engine::TextShapes;

namespace {

// A recording of a page's painter calls on a device of a given resolution: two recordings
// with the same bytes drew the same texts with the same fonts at the same places, and cut
// them at the same rectangles.
class ShapesTestPicture : public QPicture {
  public:
    explicit ShapesTestPicture(int dpi) : dpi_(dpi) {}

  protected:
    int metric(PaintDeviceMetric m) const override {
        if (m == PdmDpiX || m == PdmDpiY || m == PdmPhysicalDpiX || m == PdmPhysicalDpiY) {
            return dpi_;
        }
        return QPicture::metric(m);
    }

  private:
    int dpi_;
};

struct ShapesTestCase {
    const char* text;
    double size;
    bool bold;
    int align;
    QRectF rect;  // points
};

constexpr int shapesTestLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int shapesTestRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr int shapesTestCenter = Qt::AlignHCenter | Qt::AlignVCenter;

// Amounts, names, dates and labels in the boxes of a register, at the sizes of the templates;
// boxes lower or narrower than their text (drawText cuts the text at the box), and every
// alignment.
const ShapesTestCase shapesTestCases[] = {
    {"1,234,567.89", 8.0, false, shapesTestRight, QRectF(40, 20, 60, 11)},
    {"PATIENT 123, NAME OF THE PATIENT", 8.0, false, shapesTestLeft, QRectF(100, 20, 140, 11)},
    {"03/15/2014", 8.0, false, shapesTestLeft, QRectF(240, 20.3, 50, 11)},
    {"Transmittal T-0040", 9.0, true, shapesTestLeft, QRectF(10, 40.7, 200, 12)},
    {"Grand Total", 8.5, true, shapesTestRight, QRectF(10, 60, 80.25, 10.5)},
    {"Page 12 of 260", 7.5, false, shapesTestCenter, QRectF(300, 80, 100, 10)},
    {"REGISTER OF TRANSMITTED CLAIMS", 12.0, true, shapesTestCenter, QRectF(30, 100, 500, 16)},
    {"Ñandú Überstraße Peña", 9.0, false, Qt::AlignLeft | Qt::AlignTop, QRectF(30, 130, 200, 14)},
    {"  leading spaces", 9.0, false, Qt::AlignRight | Qt::AlignBottom, QRectF(30, 150, 200, 14)},
    {"A text lower than its box", 10.0, false, shapesTestLeft, QRectF(30, 170, 200, 6)},
    {"A text wider than its narrow box", 10.0, false, shapesTestRight, QRectF(30, 190, 40, 14)},
    {"fi fl ffi AV To Wa", 11.0, false, shapesTestCenter, QRectF(30, 210, 41, 13)},
    {"0.00", 6.0, false, shapesTestRight, QRectF(330, 210, 31.7, 8.2)},
};

engine::TextStyle shapesTestStyle(const ShapesTestCase& c) {
    engine::TextStyle style;
    style.size = c.size;
    style.bold = c.bold;
    return style;
}

// Draws every case, by drawText or from the shapes, as the engine sets up a page.
void shapesTestDraw(QPainter& painter, bool fromShapes, const TextShapes& shapes,
                    const engine::Measurer& measurer) {
    const double dpi = engine::PagePainter::begin(painter);
    for (const ShapesTestCase& c : shapesTestCases) {
        const QString text = QString::fromUtf8(c.text);
        const QFont& font = measurer.cachedFont(shapesTestStyle(c), dpi);
        painter.setFont(font);
        painter.setPen(Qt::black);
        if (fromShapes) {
            ASSERT_TRUE(TextShapes::drawsOnOneLine(painter, c.align, text)) << c.text;
            TextShapes::draw(painter, c.rect, c.align, shapes.shape(painter, font, text));
        } else {
            painter.drawText(c.rect, c.align, text);
        }
    }
}

QByteArray shapesTestRecording(int dpi, bool fromShapes) {
    ShapesTestPicture picture(dpi);
    const engine::Measurer measurer;
    const TextShapes shapes;
    QPainter painter(&picture);
    // Drawn three times: the first time each text is laid out and let go of, the second time
    // its shape is kept, the third time it is drawn from the shape kept.
    for (int i = 0; i < 3; ++i) {
        shapesTestDraw(painter, fromShapes, shapes, measurer);
    }
    painter.end();
    return QByteArray(picture.data(), picture.size());
}

QImage shapesTestImage(int dpi, bool fromShapes) {
    QImage image(612 * dpi / 72, 260 * dpi / 72, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    const engine::Measurer measurer;
    const TextShapes shapes;
    QPainter painter(&image);
    shapesTestDraw(painter, fromShapes, shapes, measurer);
    painter.end();
    return image;
}

TEST(TextShapes, AShapeDrawsWhatDrawTextDrawsOnEveryDevice) {
    for (const int dpi : {50, 72, 300, 1200}) {
        SCOPED_TRACE(dpi);
        const QByteArray drawn = shapesTestRecording(dpi, false);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_TRUE(shapesTestRecording(dpi, true) == drawn);
    }
    for (const int dpi : {50, 200}) {
        SCOPED_TRACE(dpi);
        EXPECT_TRUE(shapesTestImage(dpi, true) == shapesTestImage(dpi, false));
    }
    // Among the cases, texts lower and wider than their boxes: drawText cuts them at the box.
    const engine::Measurer measurer;
    QImage measuring(1, 1, QImage::Format_ARGB32);
    measuring.setDotsPerMeterX(qRound(72 / 0.0254));
    measuring.setDotsPerMeterY(qRound(72 / 0.0254));
    const ShapesTestCase& lower = shapesTestCases[9];
    const ShapesTestCase& wider = shapesTestCases[10];
    EXPECT_GT(QFontMetricsF(measurer.cachedFont(shapesTestStyle(lower), 72), &measuring).height(),
              lower.rect.height());
    EXPECT_GT(QFontMetricsF(measurer.cachedFont(shapesTestStyle(wider), 72), &measuring)
                  .horizontalAdvance(QString::fromUtf8(wider.text)),
              wider.rect.width());
}

TEST(TextShapes, AShapeIsMeasuredAsTheMeasurerMeasuresItsText) {
    QImage measuring(1, 1, QImage::Format_ARGB32);
    measuring.setDotsPerMeterX(qRound(engine::Measurer::measureDpi / 0.0254));
    measuring.setDotsPerMeterY(qRound(engine::Measurer::measureDpi / 0.0254));
    for (const int dpi : {50, 72, 1200}) {
        ShapesTestPicture device(dpi);
        const engine::Measurer measurer;
        const TextShapes shapes;
        QPainter painter(&device);
        const double deviceDpi = engine::PagePainter::begin(painter);
        for (const ShapesTestCase& c : shapesTestCases) {
            const QString text = QString::fromUtf8(c.text);
            const engine::TextStyle style = shapesTestStyle(c);
            const QFont& font = measurer.cachedFont(style, deviceDpi);
            painter.setFont(font);
            const QFontMetricsF fm(engine::Measurer::font(style, engine::Measurer::measureDpi),
                                   &measuring);
            EXPECT_EQ(shapes.shape(painter, font, text).advance, fm.horizontalAdvance(text))
                << c.text << " at " << dpi << " dpi";
        }
    }
}

TEST(TextShapes, ATextSeenAgainIsShapedOnceAndTheShapesKeptStayBounded) {
    ShapesTestPicture device(1200);
    const engine::Measurer measurer;
    const TextShapes shapes;
    QPainter painter(&device);
    const double dpi = engine::PagePainter::begin(painter);
    engine::TextStyle style;
    const QFont& font = measurer.cachedFont(style, dpi);
    painter.setFont(font);
    const QString amount = QStringLiteral("1,000.00");
    // A text seen once (a name, a number) is laid out for its one drawing and not kept.
    const double advance = shapes.shape(painter, font, amount).advance;
    EXPECT_GT(advance, 0.0);
    EXPECT_EQ(shapes.size(), 0);
    // Seen again, its shape is kept, and drawn again wherever the text repeats.
    const TextShapes::Shape* first = &shapes.shape(painter, font, amount);
    EXPECT_EQ(first->advance, advance);
    EXPECT_EQ(shapes.size(), 1);
    for (int i = 0; i < 5000; ++i) {
        shapes.shape(painter, font, QStringLiteral("PATIENT %1").arg(i));
    }
    EXPECT_EQ(shapes.size(), 1);
    int most = 0;
    for (int i = 0; i < 20000; ++i) {
        // Texts that repeat once each: every one is kept, and the oldest let go of.
        shapes.shape(painter, font, QStringLiteral("NAME %1").arg(i));
        shapes.shape(painter, font, QStringLiteral("NAME %1").arg(i));
        // An amount that repeats on every tenth row keeps its shape.
        if (i % 10 == 0) {
            EXPECT_EQ(&shapes.shape(painter, font, amount), first) << i;
        }
        most = std::max(most, shapes.size());
    }
    EXPECT_GT(most, 2048);
    EXPECT_LE(most, 4096);
    // Another font is another shape.
    engine::TextStyle bold = style;
    bold.bold = true;
    const QFont& boldFont = measurer.cachedFont(bold, dpi);
    painter.setFont(boldFont);
    shapes.shape(painter, boldFont, amount);
    EXPECT_NE(&shapes.shape(painter, boldFont, amount), first);
}

TEST(TextShapes, TextsDrawnOtherwiseAreLeftToDrawText) {
    ShapesTestPicture device(72);
    QPainter painter(&device);
    struct Case {
        const char* text;
        int flags;
        bool oneLine;
    };
    const Case cases[] = {
        {"1,000.00", shapesTestRight, true},
        {"", shapesTestRight, false},
        {"two\nlines", shapesTestLeft, false},
        {"a\ttab", shapesTestLeft, false},
        {"a space at the end ", shapesTestLeft, false},
        {"wrapped", shapesTestLeft | Qt::TextWordWrap, false},
        {"justified", Qt::AlignJustify, false},
        {"&mnemonic", shapesTestLeft | Qt::TextShowMnemonic, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextShapes::drawsOnOneLine(painter, c.flags, QString::fromUtf8(c.text)),
                  c.oneLine)
            << c.text;
    }
    QFont underlined = painter.font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    EXPECT_FALSE(TextShapes::drawsOnOneLine(painter, shapesTestLeft, QStringLiteral("1,000.00")));
    painter.setFont(QFont());
    painter.setLayoutDirection(Qt::RightToLeft);
    EXPECT_FALSE(TextShapes::drawsOnOneLine(painter, shapesTestLeft, QStringLiteral("1,000.00")));
}

}  // namespace
