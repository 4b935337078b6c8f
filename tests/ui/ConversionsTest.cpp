/*
 * Drives the number conversions through tables of inputs and expected results: rounding, reading
 * numbers out of texts and variants, and writing them back as text. Inputs a conversion must
 * refuse go through errorOf, which turns the thrown ConversionError into its code, so a refusal is
 * compared like any other value. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Printers.h"
#include "ui/values/Conversions.h"

using namespace ui;

namespace {

// Runs f and returns the code of the ConversionError it throws (0 when it throws none).
template <typename F>
int errorOf(F f) {
    // Only ConversionError is caught; another exception escapes and fails the test. Since 0 means
    // nothing was thrown, it cannot also serve as an error code.
    try {
        f();
    } catch (const ConversionError& e) {
        return e.code();
    }
    return 0;
}

struct RoundCase {
    double value;
    int digits;
    double expected;
};

TEST(Round, HalvesGoToEven) {
    // Ties are judged on the decimal figure, not its binary form: the double 2.675 lies slightly
    // below 2.675, yet two digits must give 2.68. 1234567.005 is a tie too and goes down to the
    // even .00.
    const RoundCase cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {2.675, 2, 2.68},
        {1.23456, 3, 1.235},
        {1234.5678, 2, 1234.57},
        {-0.125, 2, -0.12},
        {0.1 + 0.2, 2, 0.3},
        {1234567.005, 2, 1234567.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Round(c.value, c.digits), c.expected) << c.value << ", " << c.digits;
    }
    // Money counts ten-thousandths, so 0.125 is held exactly as 1250 and these are true ties.
    // Without a digits argument it rounds to whole units.
    EXPECT_EQ(Round(Money(0.125), 2), Money(0.12));
    EXPECT_EQ(Round(Money(0.135), 2), Money(0.14));
    EXPECT_EQ(Round(Money(-2.5)), Money(-2));
    EXPECT_EQ(errorOf([] { Round(1.5, -1); }), ConversionError::InvalidProcedureCall);
}

struct ValCase {
    const char* text;
    double expected;
};

TEST(Val, ReadsTheLeadingNumber) {
    // Val never refuses these texts: it stops at the first character that doesn't fit and gives 0
    // if no number was read. Blanks are skipped even inside a number ("12 e 2" is 12e2, 1200), but
    // a comma ends it. &HFFFF is read as a signed 16-bit value, -1, while &H10000 needs more bits
    // and stays 65536.
    const ValCase cases[] = {
        {"12abc", 12}, {"  1 2 3", 123},  {"abc", 0},    {"1e3", 1000},  {"-12.5x", -12.5},
        {".5", 0.5},   {"1,234", 1},      {"&HFF", 255}, {"&HFFFF", -1}, {"&H10000", 65536},
        {"&O17", 15},  {"&17", 15},       {"&H", 0},     {"", 0},        {"1.2.3", 1.2},
        {"1e", 1},     {"12 e 2", 1200},  {"+5", 5},     {"1d2", 100},   {"\t7\n", 7},
        {"- 4", -4},   {"0012.50", 12.5}, {"$5", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(CDbl, ReadsWholeNumbersWithSeparatorsAndRefusesTheRest) {
    // Commas need not group by threes ("12,34" is 1234), but one before the first digit or after
    // the decimal point is refused, as are two signs at once, such as "(-5)".
    const ValCase accepted[] = {
        {"1,234.50", 1234.5}, {" 12 ", 12}, {"-1,000", -1000},
        {"(5)", -5},          {"5-", -5},   {"+3", 3},
        {"1e3", 1000},        {".5", 0.5},  {"5.", 5},
        {"&H10", 16},         {"- 7", -7},  {"12,34", 1234},
    };
    for (const auto& c : accepted) {
        EXPECT_DOUBLE_EQ(CDbl(QString::fromUtf8(c.text)), c.expected) << c.text;
        // IsNumeric has to agree with CDbl on each text here, so a caller can test before
        // converting.
        EXPECT_TRUE(IsNumeric(QString::fromUtf8(c.text))) << c.text;
    }
    const char* refused[] = {"12x", "",    " ",    "1.2.3",     "abc", "  /  /    ",
                             ",5",  "--5", "(-5)", "1,234.5,6", "5 5x"};
    for (const char* text : refused) {
        EXPECT_EQ(errorOf([&] { CDbl(QString::fromUtf8(text)); }), ConversionError::TypeMismatch)
            << text;
        EXPECT_FALSE(IsNumeric(QString::fromUtf8(text))) << text;
    }
    EXPECT_EQ(errorOf([] { CDbl(QVariant()); }), ConversionError::InvalidUseOfNull);
    EXPECT_DOUBLE_EQ(CDbl("1,234.50"), 1234.5);  // a literal text is a text
    EXPECT_TRUE(CBool("True"));
    EXPECT_DOUBLE_EQ(CDbl(5), 5);
    EXPECT_DOUBLE_EQ(CDbl(0.1 + 0.2), 0.1 + 0.2);
    EXPECT_DOUBLE_EQ(CDbl(Money(12.34).toVariant()), 12.34);
    EXPECT_FALSE(IsNumeric(QVariant()));
    EXPECT_FALSE(IsNumeric(QDate(2009, 4, 5)));
    EXPECT_TRUE(IsNumeric(7));
}

TEST(CInt, HalvesToEvenWithinSixteenBits) {
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, -32768.5 goes to the
    // even -32768 and fits, but 32767.5 goes to 32768 and overflows.
    const std::pair<QVariant, int> cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {QStringLiteral("2.5"), 2},
        {32767.4, 32767},
        {-32768.5, -32768},
        {QStringLiteral(" 1,234 "), 1234},
        {true, -1},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CInt(value), expected) << value.toString().toStdString();
    }
    EXPECT_EQ(errorOf([] { CInt(32767.5); }), ConversionError::Overflow);
    EXPECT_EQ(errorOf([] { CInt(QStringLiteral("40000")); }), ConversionError::Overflow);
    EXPECT_EQ(errorOf([] { CInt(QStringLiteral("abc")); }), ConversionError::TypeMismatch);
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_EQ(CLng(QStringLiteral("-2,147,483,648")), std::numeric_limits<int>::min());
    EXPECT_EQ(errorOf([] { CLng(2147483648.0); }), ConversionError::Overflow);
}

TEST(CCur, TextsAreReadExactly) {
    EXPECT_EQ(CCur(QStringLiteral("1,234.5678")), Money::fromRaw(12345678));
    EXPECT_EQ(CCur(QStringLiteral("(0.1)")), Money(-0.1));
    // Exact in Money, 1000 + 2000 = 3000 ten-thousandths, where the same sum in doubles misses
    // 0.3.
    EXPECT_EQ(CCur(0.1) + CCur(0.2), CCur(QStringLiteral("0.3")));
    // 1.00005 is 10000.5 ten-thousandths, a tie that goes to the even 10000.
    EXPECT_EQ(CCur(QStringLiteral("1.00005")), Money(1));
    EXPECT_EQ(errorOf([] { CCur(QVariant()); }), ConversionError::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CCur(QStringLiteral("x")); }), ConversionError::TypeMismatch);
    EXPECT_EQ(errorOf([] { CCur(1e300); }), ConversionError::Overflow);
}

TEST(CBool, WordsAndNumbers) {
    // The words are matched in either case with blanks around them ignored; a numeric text counts
    // as true unless it is zero. An empty text is refused, not taken as false.
    const std::pair<QVariant, bool> cases[] = {
        {QStringLiteral("True"), true},
        {QStringLiteral("false"), false},
        {QStringLiteral(" TRUE "), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("0"), false},
        {QStringLiteral("-1"), true},
        {0.0, false},
        {2, true},
        {true, true},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CBool(value), expected) << value.toString().toStdString();
    }
    EXPECT_EQ(errorOf([] { CBool(QStringLiteral("yes")); }), ConversionError::TypeMismatch);
    EXPECT_EQ(errorOf([] { CBool(QStringLiteral("")); }), ConversionError::TypeMismatch);
}

TEST(CStr, FifteenSignificantDigits) {
    // Fifteen digits hide the binary remainder of 0.1 + 0.2. 1e15 would need sixteen digits, so it
    // switches to an exponent, as does 1e-5, while 0.0001 stays plain.
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"},    {1234.5, "1234.5"}, {1e-5, "1E-05"},
        {0.0001, "0.0001"},    {1e15, "1E+15"},    {123456789012345.0, "123456789012345"},
        {-2.5, "-2.5"},        {0, "0"},           {1.0 / 3, "0.333333333333333"},
        {-1.5e-7, "-1.5E-07"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CStr(value), expected) << value;
    }
    EXPECT_EQ(CStr(Money(1500)), "1500");
    EXPECT_EQ(CStr(Money::fromRaw(1)), "0.0001");
    // Str keeps a place for the sign: a blank before zero and positive numbers, which CStr does
    // not write.
    EXPECT_EQ(Str(400.0), " 400");
    EXPECT_EQ(Str(-2.5), "-2.5");
    EXPECT_EQ(Str(Money(0)), " 0");
    EXPECT_EQ(Str(Money(-400)), "-400");
}

}  // namespace
