/*
 * Checks the readers that pick one argument out of a QVariantList by position and turn it into
 * text, a date or a number. No database is involved. A missing, null or empty argument has to give
 * an empty text, an invalid date or 0 instead of an error.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include "data/ProcedureArgs.h"

namespace {

// Texts: trailing blanks are dropped as the server compares keys; leading blanks, tabs and
// inner blanks stay; null and missing arguments read as "".
TEST(ProcedureArgs, TextsLoseTheirTrailingBlanksOnly) {
    // The tab case separates the two readers: text keeps it, while trimmed removes it along with
    // blanks on both sides.
    struct Case {
        QVariant given;
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"1001", "1001", "1001"},
        {"1001   ", "1001", "1001"},
        {" 1001", " 1001", "1001"},
        {"  1001  ", "  1001", "1001"},
        {"1001\t", "1001\t", "1001"},
        {"DE LEON ", "DE LEON", "DE LEON"},
        {"", "", ""},
        {"   ", "", ""},
        {QVariant(), "", ""},
        {42, "42", "42"},
        {QVariant(QString()), "", ""},
    };
    for (const Case& c : cases) {
        // The filler at position 0 makes sure the value is taken from the requested position.
        const QVariantList args{"first", c.given};
        EXPECT_EQ(data::args::text(args, 1), c.text) << c.given.toString().toStdString();
        EXPECT_EQ(data::args::trimmed(args, 1), c.trimmed) << c.given.toString().toStdString();
    }
    const QVariantList one{"only"};
    EXPECT_EQ(data::args::text(one, 3), "");
    EXPECT_EQ(data::args::trimmed(one, 3), "");
    EXPECT_FALSE(data::args::value(one, 1).isValid());
    // A negative position gives an invalid value, just like one past the end.
    EXPECT_FALSE(data::args::value(one, -1).isValid());
    EXPECT_EQ(data::args::value(one, 0).toString(), "only");
}

TEST(ProcedureArgs, DatesAndNumbers) {
    // Positions 0 to 3 and 7 all mean 5 March 2024, so slashed texts are read month first.
    // Positions 4 to 6 hold no date, and 8 lies past the end.
    const QVariantList args{
        "03/05/2024", "2024-03-05", QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(14, 7)),
        "",           "  /  /    ", QVariant(),        "3/5/2024 2:07:00 PM"};
    for (int i : {0, 1, 2, 3, 7}) {
        EXPECT_EQ(data::args::date(args, i), QDate(2024, 3, 5)) << i;
    }
    EXPECT_EQ(data::args::dateTime(args, 3).time(), QTime(14, 7));
    for (int i : {4, 5, 6, 8}) {
        EXPECT_FALSE(data::args::date(args, i).isValid()) << i;
    }

    // Blanks around a number are ignored, so " 12.5 " reads as 12.5.
    const QVariantList amounts{"200.25", " 12.5 ", 300, 0.5, "", QVariant()};
    const double expected[] = {200.25, 12.5, 300, 0.5, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(data::args::number(amounts, i), expected[i]) << i;
    }
    EXPECT_DOUBLE_EQ(data::args::number(amounts, 9), 0);
}

}  // namespace
