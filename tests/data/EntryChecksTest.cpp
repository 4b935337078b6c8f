// The checks the stores run on what a clerk typed: tables of worked examples, each refused with
// a message that names the field, or taken exactly.
#include <gtest/gtest.h>

#include <optional>

#include "data/EntryChecks.h"

namespace {

namespace entries = data::entries;

// The message a check gives, or nothing when it takes the value.
template <class Check>
std::optional<QString> refusalOf(Check check) {
    // Only a refusal becomes a text. An exception of another type leaves the helper and fails the
    // test, so it cannot pass for a refused value.
    try {
        check();
    } catch (const data::EntryRefused& e) {
        return e.description();
    }
    return std::nullopt;
}

// Each text is checked against a limit of 50. An empty text passes, since only checkRequired asks
// for one, and exactly 50 characters are still taken. With Lines::Several a tab, a line feed and a
// carriage return are allowed, but U+0001 and the line separator U+2028 stay refused, and the
// length limit still holds.
TEST(EntryChecks, TextsWithoutControlCharactersWithinTheirLength) {
    const QString box = QStringLiteral("The name");
    const QString control = entries::controlCharacterMessage(box);
    const QString tooLong = entries::tooLongMessage(box, 50);
    struct Case {
        QString text;
        entries::Lines lines;
        std::optional<QString> refusal;
    };
    // U+202E is a format character in Unicode, not one of its control codes, so a check for
    // control codes alone would let it through; the last row keeps it refused.
    const Case cases[] = {
        {QString::fromUtf8("O'Brien \"Jr.\" & <Sons> Peña Ñ"), entries::Lines::One, std::nullopt},
        {QString(), entries::Lines::One, std::nullopt},
        {QString(50, QLatin1Char('x')), entries::Lines::One, std::nullopt},
        {QString(51, QLatin1Char('x')), entries::Lines::One, tooLong},
        {QString(2000, QLatin1Char('x')), entries::Lines::Several, tooLong},
        {QStringLiteral("A\tB"), entries::Lines::One, control},
        {QStringLiteral("A\nB"), entries::Lines::One, control},
        {QStringLiteral("A\r\nB\tC"), entries::Lines::Several, std::nullopt},
        {QStringLiteral("A") + QChar(0x01) + QStringLiteral("B"), entries::Lines::Several, control},
        {QStringLiteral("A") + QChar(0x7f), entries::Lines::One, control},
        {QStringLiteral("A") + QChar(0x85), entries::Lines::One, control},  // C1 line break
        {QStringLiteral("A") + QChar(0x2028), entries::Lines::Several, control},
        {QStringLiteral("A") + QChar(0x202e) + QStringLiteral("B"), entries::Lines::One,
         control},  // right-to-left override
    };
    for (const Case& c : cases) {
        // The expected refusals come from the same message functions the header offers, so this
        // comparison shows which refusal was given but not that its wording is right.
        EXPECT_EQ(refusalOf([&] { entries::checkText(box, c.text, 50, c.lines); }), c.refusal)
            << c.text.left(20).toStdString();
    }
    // Here the wording itself is pinned, with the field's name at the start and the limit filled
    // in.
    EXPECT_EQ(control,
              "The name holds a control character (such as a tab or a line break); "
              "please remove it.");
    EXPECT_EQ(tooLong, "The name is longer than 50 characters; please shorten it.");
    // Blanks alone do not fill in a field, while blanks around a letter do no harm.
    EXPECT_EQ(refusalOf([&] { entries::checkRequired(box, QStringLiteral("  ")); }),
              QStringLiteral("The name must be filled in."));
    EXPECT_EQ(refusalOf([&] { entries::checkRequired(box, QStringLiteral(" a ")); }), std::nullopt);
}

// The typed text is read exactly, with outer blanks and well-placed thousands commas dropped.
// Decimals count by value: 1.500 is 1.5 and passes, 1.005 needs three and is refused. The form is
// checked before the size, so 1e12 is no amount, while the same number written out in digits is
// over the limit.
TEST(EntryChecks, AmountsOfAtMostTwoDecimalsNotNegativeNotTooLarge) {
    const QString box = QStringLiteral("The case rate");
    struct Case {
        const char* typed;
        const char* amount;   // the amount taken, or nullptr when refused
        const char* refusal;  // the message's end after the field
    };
    // Each row fills just one of amount and refusal, and the filled one decides what the loop
    // checks. The row of 5 and a tab shows that control characters are looked for before outer
    // white space is dropped; trimming first would turn it into a valid 5.
    const Case cases[] = {
        {"15000", "15000", nullptr},
        {" 15,000.50 ", "15000.5", nullptr},
        {"1.500", "1.5", nullptr},
        {".5", "0.5", nullptr},
        {"", "0", nullptr},
        {"-0", "0", nullptr},
        {"99999999.99", "99999999.99", nullptr},
        {"-1", nullptr, " cannot be negative."},
        {"-1000", nullptr, " cannot be negative."},
        {"1.005", nullptr, " has more than two decimals."},
        {"1e12", nullptr, " is not an amount: type digits with at most one decimal point."},
        {"1000000000000", nullptr, " cannot be more than 99,999,999.99."},
        {"100000000", nullptr, " cannot be more than 99,999,999.99."},
        {"abc", nullptr, " is not an amount: type digits with at most one decimal point."},
        {"12abc", nullptr, " is not an amount: type digits with at most one decimal point."},
        {"1.2.3", nullptr, " is not an amount: type digits with at most one decimal point."},
        {"1,00", nullptr, " is not an amount: type digits with at most one decimal point."},
        {"(5)", nullptr, " is not an amount: type digits with at most one decimal point."},
        {"5\t", nullptr,
         " holds a control character (such as a tab or a line break); please remove it."},
        {"5\x01", nullptr,
         " holds a control character (such as a tab or a line break); please remove it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Left empty until the check returns, so a refused value cannot be mistaken for an amount
        // of zero.
        std::optional<ui::Money> taken;
        const std::optional<QString> refusal =
            refusalOf([&] { taken = entries::checkAmount(box, QString::fromLatin1(c.typed)); });
        if (c.refusal != nullptr) {
            EXPECT_EQ(refusal, box + QString::fromLatin1(c.refusal));
        } else if (c.amount != nullptr) {
            // ASSERT rather than EXPECT: after a refusal the optional is empty, and the next line
            // must not read it.
            ASSERT_EQ(refusal, std::nullopt);
            EXPECT_EQ(taken->toString(), QString::fromLatin1(c.amount));
        }
    }
    // Under the default rule an empty text is taken as 0; with required set, the same text is
    // refused.
    entries::AmountRule required;
    required.required = true;
    EXPECT_EQ(refusalOf([&] { entries::checkAmount(box, QString(), required); }),
              box + " must be filled in.");
    // Only the sign is let through by this flag; the amount is still read to its two decimals.
    entries::AmountRule signedAmount;
    signedAmount.negativeAllowed = true;
    EXPECT_EQ(entries::checkAmount(box, QStringLiteral("-12.25"), signedAmount).toString(),
              "-12.25");
    // An amount already read: the same checks.
    EXPECT_EQ(refusalOf([&] { entries::checkAmount(box, ui::Money::fromRaw(10050)); }),
              box + " has more than two decimals.");
    // The Money overload goes through the same default rule, so a negative amount is refused
    // without any text to read.
    EXPECT_EQ(refusalOf([&] { entries::checkAmount(box, ui::Money(-1)); }),
              box + " cannot be negative.");
    // A raw value counts ten-thousandths: 10100 is 1.01 and passes, while the 10050 above is 1.005
    // and needs a third decimal.
    EXPECT_EQ(refusalOf([&] { entries::checkAmount(box, ui::Money::fromRaw(10100)); }),
              std::nullopt);
}

// An empty text counts as 0 and the limit itself, 9999, is taken. The last row has twenty digits,
// more than a signed 64-bit integer can hold, and must still be refused as too large, not as
// something other than a number.
TEST(EntryChecks, CountsAreWholeNumbersFromZero) {
    const QString box = QStringLiteral("The hours");
    struct Case {
        const char* typed;
        int count;
        const char* refusal;
    };
    const Case cases[] = {
        {"24", 24, nullptr},
        {" 7 ", 7, nullptr},
        {"", 0, nullptr},
        {"9999", 9999, nullptr},
        {"10000", 0, " cannot be more than 9999."},
        {"-1", 0, " cannot be negative."},
        {"1.5", 0, " is not a whole number."},
        {"abc", 0, " is not a whole number."},
        {"12abc", 0, " is not a whole number."},
        {"1e12", 0, " is not a whole number."},
        {"99999999999999999999", 0, " cannot be more than 9999."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts at a value no row expects, so the row that expects 0 passes only if the check
        // really returned it.
        int taken = -1;
        const std::optional<QString> refusal = refusalOf(
            [&] { taken = entries::checkCount(box, QString::fromLatin1(c.typed), 9999); });
        if (c.refusal != nullptr) {
            EXPECT_EQ(refusal, box + QString::fromLatin1(c.refusal));
        } else {
            EXPECT_EQ(refusal, std::nullopt);
            EXPECT_EQ(taken, c.count);
        }
    }
    // The last argument makes the count required, and a single blank then counts as not filled in
    // instead of as 0.
    EXPECT_EQ(refusalOf([&] { entries::checkCount(box, QStringLiteral(" "), 10, true); }),
              box + " must be filled in.");
}

}  // namespace
