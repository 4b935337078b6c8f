/*
 * Checks the Code 128 helpers of modBarcode, which need no database. Two functions translate
 * between symbol values and the character codes of the barcode font, and the check character is
 * built on that translation. Its sum starts at 104, adds each character's value times its
 * position, and the remainder by 103 is turned back into a character.
 */
#include <gtest/gtest.h>

#include "data/Ansi.h"
#include "data/modBarcode.h"

namespace {

TEST(Code128, ValueAndCharacterCodeMapping) {
    // Values 1 to 94 lie 32 below their codes and those from 95 on lie 50 below, so 94 gives 126
    // but 95 gives 145. Value 0 has code 128, and a negative value gives 0.
    const std::pair<int, int> toChar[] = {{0, 128},   {1, 33},    {94, 126}, {95, 145},
                                          {104, 154}, {106, 156}, {-1, 0}};
    for (const auto& [value, code] : toChar) {
        EXPECT_EQ(modBarcode::Code128ValueToChar(static_cast<qint16>(value)), code) << value;
    }
    // The way back is not a strict inverse: 127 gives 77 by the same subtraction of 50, and both
    // 32 and 0 give 0.
    const std::pair<int, int> toValue[] = {{128, 0},  {33, 1},    {126, 94}, {127, 77},
                                           {145, 95}, {156, 106}, {32, 0},   {0, 0}};
    for (const auto& [code, value] : toValue) {
        EXPECT_EQ(modBarcode::Code128CharToValue(static_cast<qint16>(code)), value) << code;
    }
}

// Lets the cases name font characters by their code, since those from 128 up cannot be typed
// reliably as literals.
QString ansi(std::initializer_list<int> codes) {
    QString s;
    for (int c : codes) {
        s += data::ansiChar(c);
    }
    return s;
}

TEST(Code128, CheckCharacters) {
    struct Case {
        QString text;
        QString check;
    };
    // The edges of the remainder matter here. Code 152 has value 102, so 104 + 102 = 206 leaves 0.
    // The ampersand has value 6, and 104 + 6 leaves 7, the apostrophe, which comes back as four of
    // them: the result can be longer than one character.
    const Case cases[] = {
        {"", "!"},                   // 104 mod 103 = 1
        {"ABC", "!"},                // 104 + 33 + 2*34 + 3*35 = 310, 310 mod 103 = 1
        {"A", "B"},                  // 137 mod 103 = 34
        {ansi({152}), ansi({128})},  // check value 0: the font's code 128
        {"~", ansi({145})},          // check value 95: code 145
        {ansi({151}), ansi({152})},  // check value 102: code 152
        {"&", "''''"},               // check value 7 is the apostrophe
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modBarcode::Code128CheckChar(c.text), c.check) << c.text.toStdString();
    }
    // A blank counts with value 0, as the character of code 128 does.
    EXPECT_EQ(modBarcode::Code128CheckChar("A B"),
              modBarcode::Code128CheckChar("A" + ansi({128}) + "B"));
}

// The weighted sum runs far beyond 16 bits, so it has to be kept in a wider type than the qint16
// the mapping functions take.
TEST(Code128, ALongTrackingNumberGivesItsCheckCharacter) {
    const QString text = QString("Z").repeated(400);
    const QString check = modBarcode::Code128CheckChar(text);
    // Z is value 58: 104 + 58 * (400 * 401 / 2) = 4651704, mod 103 = 18, code 50.
    EXPECT_EQ(check, "2");
}

}  // namespace
