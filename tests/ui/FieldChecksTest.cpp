// The checks a store runs on a value before it writes it, by worked examples.
#include <gtest/gtest.h>

#include "ui/values/FieldChecks.h"

namespace checks = ui::checks;

namespace {

// An empty refusal means the text is accepted. The limit is 10 characters, so 10 pass and 11
// don't, and the message gives the actual length. Lines::Several lets tabs and line breaks through
// but still refuses other control characters such as 0x01. Lines::One also refuses U+2028, a line
// separator outside ASCII. An empty text passes here, because being required is a separate check.
TEST(FieldChecks, TextsOfOneLineAndOfSeveral) {
    const struct {
        QString text;
        checks::Lines lines;
        QString refusal;
    } cases[] = {
        {"O'H\"&\"<Ñ>", checks::Lines::One, ""},
        {QString(10, 'A'), checks::Lines::One, ""},
        {QString(11, 'A'), checks::Lines::One,
         "Name is longer than 10 characters (it has 11). Please shorten it."},
        {QString(2000, 'A'), checks::Lines::Several,
         "Name is longer than 10 characters (it has 2000). Please shorten it."},
        {"", checks::Lines::One, ""},
        {"A\tB", checks::Lines::One,
         "Name holds a tab, a line break or another control character. Please type it again "
         "without it."},
        {"A\nB", checks::Lines::One,
         "Name holds a tab, a line break or another control character. Please type it again "
         "without it."},
        {"A\tB\r\nC", checks::Lines::Several, ""},
        {QString("A") + QChar(0x01), checks::Lines::Several,
         "Name holds a control character. Please type it again without it."},
        {QString("A") + QChar(0x7f), checks::Lines::One,
         "Name holds a tab, a line break or another control character. Please type it again "
         "without it."},
        {QString("A") + QChar(0x2028), checks::Lines::One,
         "Name holds a tab, a line break or another control character. Please type it again "
         "without it."},
        // A control character is said before the length.
        {QString(20, 'A') + QChar(0x01), checks::Lines::One,
         "Name holds a tab, a line break or another control character. Please type it again "
         "without it."},
    };
    for (const auto& c : cases) {
        // Shortened because one case is 2000 characters long and would flood the failure output.
        SCOPED_TRACE(c.text.left(30).toStdString());
        EXPECT_EQ(checks::textRefusal("Name", c.text, 10, c.lines), c.refusal);
    }
}

TEST(FieldChecks, RequiredTexts) {
    EXPECT_EQ(checks::requiredRefusal("PhilHealth #", ""),
              "PhilHealth # is a required field! Please fill out to proceed.");
    // Blanks alone count as not filled in, whereas "0" below is a real value.
    EXPECT_EQ(checks::requiredRefusal("PhilHealth #", "   "),
              "PhilHealth # is a required field! Please fill out to proceed.");
    EXPECT_EQ(checks::requiredRefusal("PhilHealth #", "0"), "");
}

TEST(FieldChecks, DatesRealAndInTheirRange) {
    // Both ends of the range are allowed. Passing the current day in as a fixed date keeps the
    // results independent of the clock.
    const QDate from(1900, 1, 1);
    const QDate today(2025, 6, 10);
    const struct {
        QDate date;
        QString refusal;
    } cases[] = {
        {QDate(1900, 1, 1), ""},
        {QDate(2025, 6, 10), ""},
        {QDate(2000, 2, 29), ""},
        {QDate(2001, 2, 29), "Birthdate is not a real date."},
        {QDate(2000, 2, 30), "Birthdate is not a real date."},
        {QDate(), "Birthdate is not a real date."},
        {QDate(1899, 12, 31), "Birthdate cannot be before 01/01/1900."},
        {QDate(2025, 6, 11), "Birthdate cannot be after 06/10/2025."},
        {QDate(2100, 1, 1), "Birthdate cannot be after 06/10/2025."},
    };
    for (const auto& c : cases) {
        // The trace is blank for the impossible dates: QDate turns 29 February 2001 into an
        // invalid date, whose text is empty. They must be reported as not real before any
        // comparison with the range.
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(checks::dateRefusal("Birthdate", c.date, from, today), c.refusal);
    }
}

TEST(FieldChecks, Amounts) {
    // Everything that isn't a plain amount of zero or more gets the first message, including an
    // empty text, an exponent and a thousands comma. The second is for amounts that are valid
    // apart from their decimals.
    const QString negative = "Fee must be an amount of 0.00 or more.";
    const QString decimals = "Fee may have no more than two decimals.";
    // Decimals past the second are refused only if they aren't zero: 100.0000 passes and 1.005
    // doesn't. Blanks around the number are ignored, and -0.00 passes because its value is zero.
    const struct {
        const char* text;
        QString refusal;
    } cases[] = {
        {"0", ""},           {"0.00", ""},          {"125.50", ""},     {"100.0000", ""},
        {" 12.3 ", ""},      {"1000000000000", ""}, {"-1", negative},   {"-0.00", ""},
        {"abc", negative},   {"", negative},        {"1e12", negative}, {"1,000", negative},
        {"1.005", decimals}, {"0.001", decimals},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(checks::amountRefusal("Fee", QString::fromLatin1(c.text)), c.refusal);
    }
}

TEST(FieldChecks, ARefusalIsThrownWithItsMessage) {
    // An empty refusal lets the caller carry on, so the result of a check can be handed straight
    // to refuseIf.
    EXPECT_NO_THROW(checks::refuseIf(QString()));
    try {
        checks::refuseIf("Name is longer than 10 characters (it has 11). Please shorten it.");
        ADD_FAILURE() << "not refused";
    } catch (const checks::FieldRefused& e) {
        EXPECT_EQ(e.message(), "Name is longer than 10 characters (it has 11). Please shorten it.");
        // what() returns a C string, so the characters are compared here rather than the pointers.
        EXPECT_STREQ(e.what(), "Name is longer than 10 characters (it has 11). Please shorten it.");
    }
}

}  // namespace
