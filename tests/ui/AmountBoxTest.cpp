// The amount boxes: what a clerk types, pastes or drops stays an amount; a zero the program
// wrote takes the first key in its place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "ui/AmountBox.h"

namespace {

TEST(AmountBoxText, KeepsAmountsAndRefusesTheRest) {
    const struct {
        const char* text;
        int decimals;
        const char* kept;  // nullptr: refused
    } cases[] = {
        {"", 2, ""},
        {".", 2, "."},
        {"1500", 2, "1500"},
        {"1500.5", 2, "1500.5"},
        {"1500.50", 2, "1500.50"},
        {"1500.505", 2, nullptr},
        {"1500.505", 4, "1500.505"},
        {"0.001", 2, nullptr},
        {"1,250.50", 2, "1250.50"},
        {" 12.00 ", 2, " 12.00 "},
        {"1.2.3", 2, nullptr},
        {"-1", 2, nullptr},
        {"1e12", 2, nullptr},
        {"abc", 2, nullptr},
        {"12\t", 2, "12\t"},
        {"\xd9\xa3", 2, nullptr},  // an Arabic-Indic three
    };
    for (const auto& c : cases) {
        const std::optional<QString> kept =
            ui::amountBoxText(QString::fromUtf8(c.text), c.decimals);
        if (c.kept == nullptr) {
            EXPECT_FALSE(kept.has_value()) << c.text;
        } else {
            ASSERT_TRUE(kept.has_value()) << c.text;
            EXPECT_EQ(*kept, QString::fromUtf8(c.kept)) << c.text;
        }
    }
}

// Keys typed into an amount box, from the text the program wrote, with the caret where a click
// at the end puts it.
TEST(AmountBox, TypedKeysAsAClerkTypesThem) {
    const struct {
        const char* shown;  // what the program wrote into the box
        const char* typed;
        const char* result;
    } cases[] = {
        {"", "1500", "1500"},
        {"0.00", "1", "1"},  // the zero's place taken, not a third decimal refused
        {"0.00", "1500.75", "1500.75"},
        {".00", "12", "12"},
        {"0.00", ".5", ".5"},
        {"12.50", "7", "12.50"},  // a third decimal is refused
        {"12.5", "7", "12.57"},
        {"", "12.345", "12.34"},
        {"", "1.2.3", "1.23"},
        {"", "abc-1", "1"},
        {"", "1,250", "1250"},
        {"250.00", "0", "250.00"},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        box.setMaxLength(10);
        ui::makeAmountBox(&box);
        box.setText(QString::fromLatin1(c.shown));
        box.end(false);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.result)) << c.shown << " + " << c.typed;
    }
}

// A digit typed before the point of a full amount is taken: the decimals rule counts only the
// digits after it. Tab into the box selects it, so typing replaces the amount.
TEST(AmountBox, DigitsBeforeThePointAndAWholeSelection) {
    QLineEdit box;
    ui::makeAmountBox(&box);
    box.setText(QStringLiteral("12.50"));
    box.setCursorPosition(1);
    QTest::keyClicks(&box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), "192.50");
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("75"));
    EXPECT_EQ(box.text(), "75");
}

// A pasted amount is taken (its separators dropped); a pasted text that is no amount is not.
TEST(AmountBox, PasteTakesAnAmountOnly) {
    QLineEdit box;
    ui::makeAmountBox(&box);
    QApplication::clipboard()->setText(QStringLiteral("1,250.50"));
    box.paste();
    EXPECT_EQ(box.text(), "1250.50");
    box.clear();
    QApplication::clipboard()->setText(QStringLiteral("12 pesos"));
    box.paste();
    EXPECT_EQ(box.text(), "");
    QApplication::clipboard()->setText(QStringLiteral("3.999"));
    box.paste();
    EXPECT_EQ(box.text(), "");
}

}  // namespace
