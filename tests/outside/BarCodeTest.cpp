// The barcode control draws the symbol zint encodes for its value.

#include <gtest/gtest.h>
#include <zint.h>

#include <QImage>
#include <memory>
#include <vector>

#include "outside/controls/BarCodeView.h"

namespace {

// The modules of a value's Code 128 symbol as zint encodes it: true for a bar.
std::vector<bool> zintModules(const QString& value) {
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                    &ZBarcode_Delete);
    symbol->symbology = BARCODE_CODE128;
    const QByteArray data = value.toLatin1();
    EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                              static_cast<int>(data.size())),
              ZINT_ERROR);
    std::vector<bool> modules;
    for (int x = 0; x < symbol->width; ++x) {
        modules.push_back((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1);
    }
    return modules;
}

bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The modules read off one pixel row of the drawing, from the first bar to the last.
std::vector<bool> drawnModules(const QImage& image, int y, int moduleCount) {
    int first = 0;
    while (first < image.width() && !dark(image, first, y)) {
        ++first;
    }
    int last = image.width() - 1;
    while (last > first && !dark(image, last, y)) {
        --last;
    }
    const int width = last - first + 1;
    EXPECT_EQ(width % moduleCount, 0) << "bars not in whole pixels";
    const int pixels = std::max(1, width / moduleCount);
    std::vector<bool> modules;
    for (int i = 0; i < moduleCount; ++i) {
        modules.push_back(dark(image, first + i * pixels + pixels / 2, y));
    }
    return modules;
}

TEST(BarCode, DrawsTheSymbolZintEncodesForTheValue) {
    for (const QString& value : {QStringLiteral("T-2014-000123A"), QStringLiteral("12345678"),
                                 QStringLiteral("PHIC 0001 x")}) {
        outside::BarCodeView view;
        view.resize(520, 120);
        view.setValue(value);
        EXPECT_EQ(view.ErrorText(), "");
        const QImage image = view.grab().toImage();

        std::vector<bool> expected = zintModules(value);
        // zint's symbol begins and ends with a bar; what lies between is compared module by
        // module on a row through the bars, above the text.
        ASSERT_TRUE(expected.front() && expected.back());
        EXPECT_EQ(drawnModules(image, 20, static_cast<int>(expected.size())), expected)
            << value.toStdString();
    }
}

TEST(BarCode, AnEmptyValueDrawsNothingAndARefusedOneIsReported) {
    outside::BarCodeView view;
    view.resize(300, 80);
    EXPECT_EQ(view.objectName(), "BarCode");

    for (const QString& value : {QString(), QStringLiteral("\u65e5\u672c")}) {
        view.setValue(value);
        const QImage image = view.grab().toImage();
        bool anyDark = false;
        for (int x = 0; x < image.width(); ++x) {
            anyDark = anyDark || dark(image, x, 40);
        }
        EXPECT_FALSE(anyDark) << value.toStdString();
    }
    EXPECT_NE(view.ErrorText(), "");  // Code 128 takes no Japanese

    view.setValue("A1");
    EXPECT_EQ(view.ErrorText(), "");
}

}  // namespace
