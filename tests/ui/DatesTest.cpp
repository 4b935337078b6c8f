/*
 * Pins down, by worked examples, how texts, numbers and date values are read as dates, written
 * back as text, shifted and subtracted. Most tests loop over a table of inputs and expected
 * results and print the input on failure, so one bad row doesn't hide the others. The conversions
 * also feed each other: DateAdd and DateDiff take date texts as well as date values, and a text
 * that can't be read ends in a ConversionError.
 */
#include <gtest/gtest.h>

#include "Printers.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

using namespace ui;

namespace {

// Left-out time parts are zero, so at(2009, 4, 5) is midnight, which the formatting tests treat as
// a date without a time.
QDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, n, s));
}

struct DateCase {
    const char* text;
    QDateTime expected;
};

TEST(CDate, ReadsDatesMonthFirst) {
    // A leading four-digit year switches to year, month, day; otherwise numeric dates put the
    // month first. Two-digit years split between centuries: 09 gives 2009 but 30 gives 1930. 12:00
    // AM is midnight and 12:30 PM stays 12:30. A time alone lands on ZeroDate, and a time may also
    // come before the date.
    const DateCase cases[] = {
        {"04/05/2009", at(2009, 4, 5)},
        {"4/5/2009", at(2009, 4, 5)},
        {"  04/05/2009  ", at(2009, 4, 5)},
        {"04-05-2009", at(2009, 4, 5)},
        {"04/05/2009 13:45:10", at(2009, 4, 5, 13, 45, 10)},
        {"04/05/2009 1:45 PM", at(2009, 4, 5, 13, 45)},
        {"4/5/2009 1:45:10 pm", at(2009, 4, 5, 13, 45, 10)},
        {"04/05/2009 12:00 AM", at(2009, 4, 5)},
        {"04/05/2009 12:30 PM", at(2009, 4, 5, 12, 30)},
        {"2009-04-05", at(2009, 4, 5)},
        {"2009/04/05", at(2009, 4, 5)},
        {"2009-04-05 13:45:10", at(2009, 4, 5, 13, 45, 10)},
        {"April 5, 2009", at(2009, 4, 5)},
        {"Apr 5 2009", at(2009, 4, 5)},
        {"Sunday, April 05, 2009", at(2009, 4, 5)},
        {"5-Apr-2009", at(2009, 4, 5)},
        {"05-Apr-09", at(2009, 4, 5)},
        {"4/5/09", at(2009, 4, 5)},
        {"4/5/30", at(1930, 4, 5)},
        {"02/29/2008", at(2008, 2, 29)},
        {"01/01/1900", at(1900, 1, 1)},
        {"13:45", QDateTime(ZeroDate, QTime(13, 45))},
        {"1:45:10 PM", QDateTime(ZeroDate, QTime(13, 45, 10))},
        {"13:45 04/05/2009", at(2009, 4, 5, 13, 45)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDate(QString::fromUtf8(c.text)), c.expected) << c.text;
        EXPECT_TRUE(IsDate(QString::fromUtf8(c.text))) << c.text;
    }
}

TEST(CDate, RefusesWhatIsNotADate) {
    // An impossible month isn't retried as a day, so 13/05/2009 is refused rather than read as 13
    // May. An hour of 13 can't be combined with PM, a bare "1234" isn't taken as a serial number,
    // and "Ma" fits both March and May.
    const char* refused[] = {"  /  /    ",
                             "",
                             "13/05/2009",
                             "02/30/2009",
                             "02/29/2009",
                             "abc",
                             "04/05/2009 25:00",
                             "4/5/2009 13:45 PM",
                             "1234",
                             "04/05/2009 x",
                             "Ma 5, 2009"};
    for (const char* text : refused) {
        EXPECT_FALSE(IsDate(QString::fromUtf8(text))) << text;
        // The exception is caught by hand because its code and description are checked too;
        // reaching ADD_FAILURE means CDate returned a value.
        try {
            CDate(QString::fromUtf8(text));
            ADD_FAILURE() << "read as a date: " << text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.code(), ConversionError::TypeMismatch) << text;
            EXPECT_EQ(e.description(), "Type mismatch");
        }
    }
    EXPECT_THROW(CDate(QVariant()), ConversionError);
    EXPECT_FALSE(IsDate(QVariant()));
    EXPECT_FALSE(IsDate(QDateTime()));
    // A number isn't a date to IsDate, although CDate converts one, as the next test shows with
    // 2.5.
    EXPECT_FALSE(IsDate(5));
}

TEST(CDate, DatesAndSerialNumbers) {
    EXPECT_EQ(CDate("04/05/2009"), at(2009, 4, 5));  // a literal text is a text
    EXPECT_TRUE(IsDate("04/05/2009"));
    EXPECT_EQ(CDate(QDate(2009, 4, 5)), at(2009, 4, 5));
    EXPECT_EQ(CDate(at(2009, 4, 5, 1, 2, 3)), at(2009, 4, 5, 1, 2, 3));
    // The whole part counts days and the fraction is the share of a day: 2 is 1 January 1900 and
    // .5 is noon. Day 0 is therefore 30 December 1899.
    EXPECT_EQ(CDate(2.5), at(1900, 1, 1, 12));
    EXPECT_DOUBLE_EQ(toDateSerial(at(1900, 1, 1, 12)), 2.5);
    // 13:45:10 is 49510/86400 of a day, which a double can't hold exactly, so the way back has to
    // land on the same second again.
    EXPECT_EQ(fromDateSerial(toDateSerial(at(2009, 4, 5, 13, 45, 10))), at(2009, 4, 5, 13, 45, 10));
    EXPECT_EQ(DateValue(QStringLiteral("04/05/2009 13:45")), QDate(2009, 4, 5));
}

TEST(CDate, NullDateTextRoundTrips) {
    // The null date has a text of its own that must survive reading and formatting unchanged, just
    // as an ordinary day does.
    EXPECT_EQ(DateValue(NullDateText), NullDate);
    EXPECT_EQ(Format(DateValue(NullDateText), ClaimDateFormat), NullDateText);
    const QDate someDay(2014, 12, 31);
    EXPECT_EQ(DateValue(Format(someDay, ClaimDateFormat)), someDay);
}

TEST(DateText, ShortDateAndTimeUnlessMidnight) {
    // Midnight drops the time and ZeroDate drops the date, so one second past midnight is enough
    // to bring the time back. A text is converted first, which removes its leading zeros. Null and
    // invalid values give an empty text instead of an error.
    const std::pair<QVariant, const char*> cases[] = {
        {at(2009, 4, 5, 13, 45, 10), "4/5/2009 1:45:10 PM"},
        {at(2009, 4, 5), "4/5/2009"},
        {QDate(2009, 12, 25), "12/25/2009"},
        {at(2009, 4, 5, 0, 0, 1), "4/5/2009 12:00:01 AM"},
        {at(2009, 4, 5, 12, 0), "4/5/2009 12:00:00 PM"},
        {QDateTime(ZeroDate, QTime(13, 45, 10)), "1:45:10 PM"},
        {QStringLiteral("04/05/2009"), "4/5/2009"},
        {QVariant(), ""},
        {QDateTime(), ""},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(DateText(value), QString::fromUtf8(expected)) << expected;
    }
}

struct AddCase {
    const char* interval;
    qint64 number;
    QDateTime from;
    QDateTime expected;
};

TEST(DateAdd, IntervalsKeepMonthEndsWithinTheMonth) {
    // A day that the target month lacks becomes that month's last day: 30 November plus one
    // quarter would be 30 February, so it gives 28 February. The time of day is kept, "n" stands
    // for minutes, and the case of the letter doesn't matter.
    const AddCase cases[] = {
        {"m", 1, at(2009, 1, 31), at(2009, 2, 28)},
        {"m", 1, at(2008, 1, 31), at(2008, 2, 29)},
        {"m", -1, at(2009, 3, 31, 8), at(2009, 2, 28, 8)},
        {"M", 13, at(2009, 4, 5), at(2010, 5, 5)},
        {"yyyy", 1, at(2008, 2, 29), at(2009, 2, 28)},
        {"q", 1, at(2009, 11, 30), at(2010, 2, 28)},
        {"d", -1, at(2009, 3, 1), at(2009, 2, 28)},
        {"d", 90, at(2009, 1, 1, 10), at(2009, 4, 1, 10)},
        {"ww", 2, at(2009, 4, 5), at(2009, 4, 19)},
        {"h", 12, at(2009, 4, 5, 13, 45), at(2009, 4, 6, 1, 45)},
        {"n", -50, at(2009, 4, 5, 0, 30), at(2009, 4, 4, 23, 40)},
        {"s", 86400, at(2009, 4, 5, 1), at(2009, 4, 6, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateAdd(c.interval, c.number, c.from), c.expected)
            << c.interval << " " << c.number;
    }
    // The last day of a month: its first day plus one month, minus one day.
    EXPECT_EQ(DateAdd("d", -1, DateAdd("m", 1, QStringLiteral("04/01/2009"))), at(2009, 4, 30));
    EXPECT_THROW(DateAdd("x", 1, at(2009, 4, 5)), ConversionError);
    // The result would fall in the year 11009, which is refused with an exception.
    EXPECT_THROW(DateAdd("yyyy", 9000, at(2009, 4, 5)), ConversionError);
}

struct DiffCase {
    const char* interval;
    QDateTime from;
    QDateTime to;
    qint64 expected;
};

TEST(DateDiff, CountsBoundariesCrossed) {
    // What counts is the boundaries passed, not the time elapsed: two minutes across midnight are
    // one day, and 22 hours within a day are none. Months ignore the day, so December 2008 to
    // January 2010 is 2 * 12 - 11 = 13. "ww" counts Sundays passed, while "w" counts full weeks:
    // 13 days give 1.
    const DiffCase cases[] = {
        {"d", at(2009, 4, 5, 23, 59), at(2009, 4, 6, 0, 1), 1},
        {"d", at(2009, 4, 5, 1), at(2009, 4, 5, 23), 0},
        {"D", at(2009, 4, 6), at(2009, 4, 5, 12), -1},
        {"d", at(2008, 12, 31), at(2009, 3, 31), 90},
        {"m", at(2009, 1, 31), at(2009, 2, 1), 1},
        {"m", at(2008, 12, 15), at(2010, 1, 1), 13},
        {"m", at(2009, 4, 30), at(2009, 4, 1), 0},
        {"yyyy", at(2008, 12, 31), at(2009, 1, 1), 1},
        {"q", at(2009, 3, 31), at(2009, 4, 1), 1},
        {"h", at(2009, 4, 5, 13, 59), at(2009, 4, 5, 14, 0), 1},
        {"h", at(2009, 4, 5, 23, 30), at(2009, 4, 6, 0, 10), 1},
        {"n", at(2009, 4, 5, 13, 59, 59), at(2009, 4, 5, 14, 0, 0), 1},
        {"s", at(2009, 4, 5), at(2009, 4, 6), 86400},
        {"ww", at(2009, 4, 4), at(2009, 4, 5), 1},
        {"ww", at(2009, 4, 5), at(2009, 4, 11), 0},
        {"w", at(2009, 4, 1), at(2009, 4, 14), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateDiff(c.interval, c.from, c.to), c.expected)
            << c.interval << " " << c.from.toString(Qt::ISODate).toStdString() << " "
            << c.to.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(DateDiff("d", QStringLiteral("04/05/2009"), QStringLiteral("04/15/2009")), 10);
    EXPECT_THROW(DateDiff("d", QStringLiteral("  /  /    "), at(2009, 4, 5)), ConversionError);
    // The interval is checked even when both dates are equal, so an unknown letter can't pass as a
    // difference of 0.
    EXPECT_THROW(DateDiff("x", at(2009, 4, 5), at(2009, 4, 5)), ConversionError);
}

}  // namespace
