/*
 * Checks the texts Format gives for numbers, money, dates, booleans, strings and nulls under a
 * mask, and how maskKind sorts masks into number, date and literal. The large tables are plain
 * data: a loop hands each row's value and mask to Format and compares the result with the expected
 * text, so a new case is a new row. EXPECT_EQ lets the loop go on after a mismatch, and the
 * streamed mask tells which row failed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Printers.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Formats.h"

using namespace ui;

namespace {

struct NumberCase {
    double value;
    // Semicolons part the sections for positive, negative and zero values. An empty negative
    // section falls back to the first one with a minus sign, so -5 under "0.00;;\"nil\"" gives
    // "-5.00".
    const char* mask;
    const char* expected;
};

// The double 2.675 lies slightly below its decimal text, so rounding the binary value would give
// 2.67; rounding the text gives 2.68. A 0 pads a missing digit and a # leaves it out, while
// integer digits beyond the mask are kept: 1234 under "00" stays "1234".
TEST(FormatNumber, MasksOfTheProgramRoundHalvesAwayFromZero) {
    const NumberCase cases[] = {
        // halves away from zero, on the value's 15-digit text
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {12.35, "##0.0", "12.4"},
        {1234567.005, "###,###,##0.00", "1,234,567.01"},
        {1234567.005, "#########0.00", "1234567.01"},
        {999.995, "#,##0.00", "1,000.00"},
        // grouping, zeros and empty placeholders
        {0, "###,###,##0.00", "0.00"},
        {0.5, "###,###,##0.00", "0.50"},
        {-1234.5, "###,###,##0.00", "-1,234.50"},
        {1234567890, "###,##0.00", "1,234,567,890.00"},
        {123456789012.34, "#,###,###,##0.00", "123,456,789,012.34"},
        {1234.5, "#,##0", "1,235"},
        {1e20, "#########0.00", "100000000000000000000.00"},
        {5, "00", "05"},
        {7, "000", "007"},
        {1234, "00", "1234"},
        {0, "#####", ""},
        {37.6, "#########", "38"},
        {0, "#######.00", ".00"},
        {0.5, "#######.00", ".50"},
        {0, "###,###,#00.00", "00.00"},
        {5, "###,###,#00.00", "05.00"},
        {1234.5, "###,###,#00.00", "1,234.50"},
        {0, "#######00.00", "00.00"},
        {5, "#.##", "5."},
        {5.5, "0.0#", "5.5"},
        {5.555, "0.0#", "5.56"},
        {0.256, "0.00%", "25.60%"},
        // a negative value that rounds to zero keeps its sign
        {-0.001, "0.00", "-0.00"},
        // sections, literals
        {-5, "0.00;(0.00)", "(5.00)"},
        {0, "0.00;(0.00);\\Z\\e\\r\\o", "Zero"},
        {0, "0;-0;\"nil\"", "nil"},
        {-5, "0.00;;\"nil\"", "-5.00"},
        {123456789, "000-00-0000", "123-45-6789"},
        {12.5, "\"PHP \"#,##0.00", "PHP 12.50"},
        // named formats
        {1234.5, "Fixed", "1234.50"},
        {1234.5, "Standard", "1,234.50"},
        {0.5, "Percent", "50.00%"},
        {0, "Yes/No", "No"},
        {2, "True/False", "True"},
        // no mask: the plain text
        {0.1 + 0.2, "", "0.3"},
        {1234.5, "", "1234.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.mask;
    }
}

// Money rounds halves to even when it is made from a double, but a mask rounds halves away from
// zero: 0.125 prints as 0.13, where half-to-even would give 0.12.
TEST(FormatNumber, MoneyIntegersTextsAndNulls) {
    EXPECT_EQ(Format(Money(1234567.005), AmountDisplayFormat), "1,234,567.01");
    EXPECT_EQ(Format(Money(0.125), "0.00"), "0.13");
    EXPECT_EQ(Format(Money(-0.5), "0"), "-1");
    EXPECT_EQ(Format(Money(1234.5)), "1234.5");
    EXPECT_EQ(Format(1234, "#,##0"), "1,234");
    EXPECT_EQ(Format(qlonglong(12345678901), "#,##0"), "12,345,678,901");
    EXPECT_EQ(Format(QVariant(2.5), "0"), "3");
    EXPECT_EQ(Format(Money(7).toVariant(), AmountTextFormat), "7.00");
    // The mask decides how a text is read: as a number under a number mask, grouping commas
    // allowed, and as a date, month first, under a date mask.
    EXPECT_EQ(Format(QStringLiteral("1234.5"), AmountDisplayFormat), "1,234.50");
    EXPECT_EQ(Format("1234.5", AmountDisplayFormat), "1,234.50");
    EXPECT_EQ(Format("04/05/2009", CompareDateFormat), "2009/04/05");
    EXPECT_EQ(Format(QStringLiteral("1,234.5"), AmountTextFormat), "1234.50");
    EXPECT_EQ(Format(QStringLiteral(""), AmountTextFormat), "");
    // A text that does not read as a number comes back unchanged instead of raising an error.
    EXPECT_EQ(Format(QStringLiteral("abc"), "0.00"), "abc");
    EXPECT_EQ(Format(QVariant(), AmountDisplayFormat), "");
    // Without a mask a boolean prints as a word; under a number mask True counts as -1 and False
    // as 0.
    EXPECT_EQ(Format(true), "True");
    EXPECT_EQ(Format(false, "0"), "0");
    EXPECT_EQ(Format(true, "0"), "-1");
    EXPECT_THROW(Format(1.0 / 0.0, AmountDisplayFormat), ConversionError);
    EXPECT_THROW(Format(std::nan(""), AmountDisplayFormat), ConversionError);
}

struct FormatDateCase {
    const char* mask;
    const char* expected;
};

// Position, not letter case, tells months from minutes: after an hour part mm means minutes, so
// "yyyy.MM.dd.hh.mm.ss" prints 04 and then 45, and "HH:MM:SS" gives 13:45:10. An AM/PM marker
// switches the hour to the twelve-hour clock.
TEST(FormatDate, MasksOfTheProgram) {
    // For y the day of the year is 31 + 28 + 31 + 5 = 95. For ww weeks start on Sunday and 1
    // January is in week 1; Sunday 4 January opens week 2, and 5 April is 13 weeks later, hence
    // 15.
    const QDateTime dt(QDate(2009, 4, 5), QTime(13, 45, 10));  // a Sunday afternoon
    const FormatDateCase cases[] = {
        {"mm/dd/yyyy", "04/05/2009"},
        {"MM/dd/yyyy", "04/05/2009"},
        {"MM/DD/YYYY", "04/05/2009"},
        {"yyyy/mm/dd", "2009/04/05"},
        {"yyyy/MM/dd", "2009/04/05"},
        {"mm/dd/yyyy hh:mm:ss", "04/05/2009 13:45:10"},
        {"MM/dd/yyyy hh:mm am/pm", "04/05/2009 01:45 pm"},
        {"hh:mm AM/PM", "01:45 PM"},
        {"hh:mm AMPM", "01:45 PM"},
        {"Hh:Nn AM/PM", "01:45 PM"},
        {"h:nn a/p", "1:45 p"},
        {"h:nn A/P", "1:45 P"},
        {"HH:MM:SS", "13:45:10"},
        {"hh:mm:ss", "13:45:10"},
        {"yyyy.MM.dd.hh.mm.ss", "2009.04.05.13.45.10"},
        {"mmmm dd, yyyy", "April 05, 2009"},
        {"MMMM", "April"},
        {"mmm", "Apr"},
        {"dddd", "Sunday"},
        {"ddd", "Sun"},
        {"yyyy", "2009"},
        {"YYYY", "2009"},
        {"yy", "09"},
        {"MMddyyyy", "04052009"},
        {"mm/yyyy", "04/2009"},
        {"M/yyyy", "4/2009"},
        {"mm/dd", "04/05"},
        {"m/d/yy", "4/5/09"},
        {"q", "2"},
        {"y", "95"},
        {"w", "1"},
        {"ww", "15"},
        {"\\H\\o\\u\\r: h", "Hour: 13"},
        {"\"at\" hh:nn", "at 13:45"},
        {"Short Date", "4/5/2009"},
        {"Long Date", "Sunday, April 05, 2009"},
        {"Medium Date", "05-Apr-09"},
        {"General Date", "4/5/2009 1:45:10 PM"},
        {"Long Time", "1:45:10 PM"},
        {"Short Time", "13:45"},
        {"ddddd ttttt", "4/5/2009 1:45:10 PM"},
        {"c", "4/5/2009 1:45:10 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(dt, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected)) << c.mask;
    }
}

TEST(FormatDate, TwelveHourClockMidnightAndNoon) {
    EXPECT_EQ(Format(QDateTime(QDate(2009, 4, 5), QTime(0, 30)), "hh:mm AM/PM"), "12:30 AM");
    EXPECT_EQ(Format(QDateTime(QDate(2009, 4, 5), QTime(12, 0)), "hh:mm AM/PM"), "12:00 PM");
    EXPECT_EQ(Format(QDateTime(QDate(2009, 4, 5), QTime(0, 30)), "hh:mm"), "00:30");
    // A QDate carries no time, so "General Date" leaves the time part out rather than printing
    // midnight.
    EXPECT_EQ(Format(QDate(2009, 4, 5), "General Date"), "4/5/2009");
    EXPECT_EQ(Format(QDate(2009, 4, 5)), "4/5/2009");
}

TEST(FormatDate, TextsNullsAndSerials) {
    EXPECT_EQ(Format(QStringLiteral("04/05/2009"), CompareDateFormat), "2009/04/05");
    EXPECT_EQ(Format(QStringLiteral("4/5/2009 1:45 PM"), "hh:mm AMPM"), "01:45 PM");
    EXPECT_EQ(Format(QStringLiteral(""), ClaimDateFormat), "");
    EXPECT_EQ(Format(QStringLiteral(""), "hh:mm AMPM"), "");
    // The blanks and slashes of an unfilled date box are not a date, so they come back as they
    // are, while an empty text or a null gives an empty text.
    EXPECT_EQ(Format(QStringLiteral("  /  /    "), ClaimDateFormat), "  /  /    ");
    EXPECT_EQ(Format(QVariant(), ClaimDateFormat), "");
    EXPECT_EQ(Format(QDate(), ClaimDateFormat), "");
    EXPECT_EQ(Format(QVariant(QDate(2009, 4, 5)), ClaimDateFormat), "04/05/2009");
    // Numbers count days from 30 December 1899, so 1 is the 31st; the other way round, 1 January
    // 1900 under a number mask is 2.
    EXPECT_EQ(Format(1, ClaimDateFormat), "12/31/1899");
    EXPECT_EQ(Format(QDate(1900, 1, 1), "0"), "2");
}

// NullDate is a valid date and prints as one, unlike an invalid QDate(), which prints as nothing.
// ZeroDate, day 0 of the day count, lies two days before it.
TEST(FormatDate, NullDateTextIsTheNullDate) {
    EXPECT_EQ(Format(NullDate, ClaimDateFormat), NullDateText);
    EXPECT_EQ(NullDateText, "01/01/1900");
    EXPECT_EQ(ZeroDate, QDate(1899, 12, 30));
}

// The slashes in "##/##/####" do not make it a date, because a # comes first. Named formats are
// known by their whole name, and letters inside quotes do not count as placeholders.
TEST(MaskKind, FirstPlaceholderDecides) {
    EXPECT_EQ(maskKind(AmountDisplayFormat), MaskKind::Number);
    EXPECT_EQ(maskKind(ClaimDateFormat), MaskKind::Date);
    EXPECT_EQ(maskKind("hh:mm AMPM"), MaskKind::Date);
    EXPECT_EQ(maskKind("##/##/####"), MaskKind::Number);
    EXPECT_EQ(maskKind("Standard"), MaskKind::Number);
    EXPECT_EQ(maskKind("Long Date"), MaskKind::Date);
    EXPECT_EQ(maskKind("\"text\""), MaskKind::Literal);
}

}  // namespace
