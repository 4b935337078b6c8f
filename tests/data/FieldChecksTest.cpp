// The checks every store runs on typed values, by tables of hostile and valid values: each
// refused with a message that names the field, or taken exactly.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "data/FieldChecks.h"

namespace {

using data::FieldCheck;
using data::Lines;

// The message a check gives, or nothing when it takes the value.
template <class Check>
std::optional<QString> refusalOf(Check check) {
    // Catches only ValueRefused, so any other exception goes on to fail the test instead of being
    // read as a refusal.
    try {
        check();
    } catch (const data::ValueRefused& e) {
        return e.description();
    }
    return std::nullopt;
}

// Every row is put through four ways of asking the same question: the function that returns a
// message, the plain yes or no on control characters, the collecting FieldCheck and the throwing
// checkText. They must agree, since a caller may use any of them. An empty message stands for a
// value that is taken.
TEST(FieldChecks, TextsWithoutControlCharactersWithinTheirLength) {
    // Two wordings, because a field of several lines allows tabs and line breaks; naming them
    // there would send the clerk after the wrong character.
    const QString oneLine =
        "Name holds a tab, a line break or another control character; please retype it.";
    const QString severalLines = "Name holds a control character; please retype it.";
    const QString tooLong = "Name is longer than 60 characters; please shorten it.";
    const QString soh = QStringLiteral("ANA") + QChar(1);
    // A longest of 0 means no limit, as the row of 2000 letters taken with 0 shows. The last row
    // breaks both rules, with 81 characters against 60 and a U+0001 at the end, and fixes which of
    // the two is told.
    const struct {
        QString value;
        int longest;
        Lines lines;
        QString message;
    } cases[] = {
        {"O'HARA \"JR\" & <SONS> Ñ", 60, Lines::One, ""},
        {QString::fromUtf8("O'Brien \"Jr.\" & <Sons> Peña Ñ"), 60, Lines::One, ""},
        {"", 60, Lines::One, ""},
        {QString(60, 'A'), 60, Lines::One, ""},
        {QString(61, 'A'), 60, Lines::One, tooLong},
        {QString(2000, 'A'), 60, Lines::Several, tooLong},
        {QString(2000, 'A'), 0, Lines::One, ""},
        {"DELA\tCRUZ", 60, Lines::One, oneLine},
        {"A\nB", 60, Lines::One, oneLine},
        {soh, 60, Lines::One, oneLine},
        {"line one\r\nline two\tend", 60, Lines::Several, ""},
        {soh, 60, Lines::Several, severalLines},
        {QStringLiteral("A") + QChar(0x7f), 60, Lines::Several, severalLines},
        {QStringLiteral("A") + QChar(0x7f), 60, Lines::One, oneLine},
        {QStringLiteral("A") + QChar(0x85), 60, Lines::One, oneLine},  // C1 line break
        {QStringLiteral("A") + QChar(0x2028), 60, Lines::Several, severalLines},
        {QStringLiteral("A") + QChar(0x2028), 60, Lines::One, oneLine},
        {QStringLiteral("A") + QChar(0x202e) + QStringLiteral("B"), 60, Lines::One,
         oneLine},  // right-to-left override
        // A control character is said before the length.
        {QString(80, 'A') + QChar(0x01), 60, Lines::One, oneLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.left(30).toStdString());
        EXPECT_EQ(data::textRefusal("Name", c.value, c.longest, c.lines), c.message);
        // True just when the refusal is about a control character; a text that is merely too long
        // must give false.
        EXPECT_EQ(data::hasControlCharacter(c.value, c.lines),
                  c.message == oneLine || c.message == severalLines);
        // FieldCheck keeps its refusal instead of throwing, so its message and its passed() are
        // read after the call and must tell the same story.
        FieldCheck check;
        check.text("Name", c.value, c.longest, c.lines);
        EXPECT_EQ(check.message(), c.message);
        EXPECT_EQ(check.passed(), c.message.isEmpty());
        const std::optional<QString> thrown =
            refusalOf([&] { data::checkText("Name", c.value, c.longest, c.lines); });
        // A check that did not throw gives no value, which is turned into an empty text to match
        // the table's sign for a taken value.
        EXPECT_EQ(thrown.value_or(QString()), c.message);
    }
}

// Blanks alone count as empty, but a typed 0 is an answer and passes.
TEST(FieldChecks, RequiredTexts) {
    const QString required = "PhilHealth # is a required field! Please fill out to proceed.";
    EXPECT_EQ(data::requiredRefusal("PhilHealth #", ""), required);
    EXPECT_EQ(data::requiredRefusal("PhilHealth #", "   "), required);
    EXPECT_EQ(data::requiredRefusal("PhilHealth #", "0"), "");
    EXPECT_EQ(refusalOf([] { data::checkRequired("PhilHealth #", " "); }), required);
    EXPECT_EQ(refusalOf([] { data::checkRequired("PhilHealth #", " a "); }), std::nullopt);
}

// The same reading rules hold for the returned message and the thrown one. Unlike the range
// refusals, a refusal for bad form quotes the text as typed, so the clerk sees what was not
// understood; a control character is reported without a quote.
TEST(FieldChecks, AmountsOfAtMostTwoDecimalsNotNegativeNotTooLarge) {
    const QString box = QStringLiteral("The case rate");
    struct Case {
        const char* typed;
        const char* amount;   // the amount taken, or nullptr when refused
        const char* refusal;  // the message's end after the field
    };
    // Each row sets either the amount or the refusal. A comma must stand before a group of three
    // digits, so 15,000.50 is read and 1,00 is not. &H1F, a hexadecimal form in Basic dialects, is
    // quoted back and not read as 31. -0 is taken as 0 and does not count as negative.
    const Case cases[] = {
        {"15000", "15000", nullptr},
        {" 15,000.50 ", "15000.5", nullptr},
        {"1.500", "1.5", nullptr},
        {"1.50", "1.5", nullptr},
        {".5", "0.5", nullptr},
        {"", "0", nullptr},
        {"-0", "0", nullptr},
        {"99999999.99", "99999999.99", nullptr},
        {"-1", nullptr, " cannot be negative."},
        {"-1000", nullptr, " cannot be negative."},
        {"1.005", nullptr, " has more than two decimals."},
        {"0.001", nullptr, " has more than two decimals."},
        {"1e12", nullptr, " is not an amount: \"1e12\"."},
        {"1000000000000", nullptr, " cannot be more than 99,999,999.99."},
        {"100000000", nullptr, " cannot be more than 99,999,999.99."},
        {"abc", nullptr, " is not an amount: \"abc\"."},
        {"12abc", nullptr, " is not an amount: \"12abc\"."},
        {"&H1F", nullptr, " is not an amount: \"&H1F\"."},
        {"1.2.3", nullptr, " is not an amount: \"1.2.3\"."},
        {"1,00", nullptr, " is not an amount: \"1,00\"."},
        {"(5)", nullptr, " is not an amount: \"(5)\"."},
        {"5\t", nullptr,
         " holds a tab, a line break or another control character; please retype it."},
        {"5\x01", nullptr,
         " holds a tab, a line break or another control character; please retype it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        std::optional<ui::Money> taken;
        const std::optional<QString> refusal =
            refusalOf([&] { taken = data::checkAmount(box, typed); });
        // The returned message is empty where checkAmount throws nothing, and otherwise has
        // exactly the thrown text.
        EXPECT_EQ(data::amountRefusal(box, typed), refusal.value_or(QString()));
        if (c.refusal != nullptr) {
            EXPECT_EQ(refusal, box + QString::fromLatin1(c.refusal));
        } else {
            // Stops the test on an unexpected refusal, since the next line reads the optional that
            // only a taken amount fills.
            ASSERT_EQ(refusal, std::nullopt);
            EXPECT_EQ(taken->toString(), QString::fromLatin1(c.amount));
        }
    }
    // With required set, a lone blank is refused in the words of the required check instead of
    // being read as 0.
    data::AmountRule required;
    required.required = true;
    EXPECT_EQ(refusalOf([&] { data::checkAmount(box, QString(" "), required); }),
              box + " is a required field! Please fill out to proceed.");
    // Allowing negatives keeps both sign and cents: -12.25 comes back unchanged.
    data::AmountRule signedAmount;
    signedAmount.negativeAllowed = true;
    EXPECT_EQ(data::checkAmount(box, QStringLiteral("-12.25"), signedAmount).toString(), "-12.25");
    // An amount already read: the same checks.
    EXPECT_EQ(refusalOf([&] { data::checkAmount(box, ui::Money::fromRaw(10050)); }),
              box + " has more than two decimals.");
    // Money built from -1 skips the text reading, yet the default rule still refuses its sign.
    EXPECT_EQ(refusalOf([&] { data::checkAmount(box, ui::Money(-1)); }),
              box + " cannot be negative.");
    // Raw values are in ten-thousandths, so 10100 is 1.01, a whole number of cents, and passes;
    // 10050 would be 1.005.
    EXPECT_EQ(refusalOf([&] { data::checkAmount(box, ui::Money::fromRaw(10100)); }), std::nullopt);
}

// The amounts of a claim or a computation go up to 999,999,999.99; a number the window has read
// already is checked as its plain text.
TEST(FieldChecks, ClaimAmounts) {
    // The limit is inclusive, and the flag for negatives changes the sign rule alone: 1000000000
    // is refused with the flag set.
    const struct {
        const char* value;
        bool negativeAllowed;
        const char* message;
    } cases[] = {
        {"999999999.99", false, ""},
        {"-1", true, ""},
        {"1000000000", true, "Fee cannot be more than 999,999,999.99."},
        {"-1", false, "Fee cannot be negative."},
    };
    for (const auto& c : cases) {
        FieldCheck check;
        check.amount("Fee", c.value, data::claimAmountRule(c.negativeAllowed));
        EXPECT_EQ(check.message(), c.message) << c.value;
    }
    // A double is judged by its shortest plain text: 1.005 has no exact binary form, yet it must
    // be refused for its three decimals. 1e12 becomes a number over the limit here, though the
    // typed text 1e12 is no amount. Infinity has no digits to show, so its message quotes nothing.
    const struct {
        double value;
        const char* message;
    } numbers[] = {
        {1500.5, ""},
        {-1, "Fee cannot be negative."},
        {1.005, "Fee has more than two decimals."},
        {1e12, "Fee cannot be more than 999,999,999.99."},
        {std::numeric_limits<double>::infinity(), "Fee is not an amount."},
    };
    for (const auto& c : numbers) {
        // Without a rule given, a double gets the claim limit of 999,999,999.99 and no negatives.
        EXPECT_EQ(FieldCheck().amount("Fee", c.value).message(), c.message) << c.value;
    }
}

// An amount typed into a grid's cell is kept in the form every reading of a cell takes whole;
// what is no amount is kept as typed, for its refusal to quote.
TEST(FieldChecks, AnAmountsPlainTextIsWhatACellKeeps) {
    // Only outer blanks and valid thousands commas are dropped. The decimals are not tidied, so
    // 12.500 and -.5 stay as they are. In 1,00 the comma does not mark a thousand, so the text is
    // kept whole; dropping it would turn a refused entry into 100.
    const std::pair<const char*, const char*> cases[] = {
        {"1,234.50", "1234.50"},
        {" 15,000.50 ", "15000.50"},
        {"-1,000", "-1000"},
        {"12.500", "12.500"},
        {"-.5", "-.5"},
        {"75", "75"},
        {"", ""},
        {"1e3", "1e3"},
        {"1,00", "1,00"},
        {"12abc", "12abc"},
        {"5\t", "5\t"},
    };
    for (const auto& [typed, kept] : cases) {
        EXPECT_EQ(data::plainAmountText(QString::fromLatin1(typed)), QString::fromLatin1(kept))
            << typed;
    }
}

// What a window computes while the clerk types reads a text as the box's rule takes it: an amount,
// or nothing for a text the box refuses, however long (never a number the program cannot hold).
// What a clerk pastes into a box or cell of one line: one copied spreadsheet cell is its figure
// without the line break that closes it; anything else keeps every tab and line break of a figure
// (refused whole), and a text takes each as a blank.
TEST(FieldChecks, APastedCopiedCellIsItsFigureAndAPastedTextKeepsItsWordsApart) {
    // A figure loses one closing line break, and only when no other tab or break is left: 100,
    // tab, 200 and a line end is kept whole, so its tab and break still get it refused. A line
    // loses the closing break too, and each other break or tab becomes one blank. CR and LF
    // together are one break, but LF then CR are two, so 75 followed by them gives "75 ". U+0001
    // is no break and stays. Its literal is split because the B after \x01 would be read as
    // another hex digit.
    const struct {
        const char* pasted;
        const char* figure;
        const char* line;
    } cases[] = {
        {"2000\r\n", "2000", "2000"},
        {"2000\n", "2000", "2000"},
        {"2000\r", "2000", "2000"},
        {"1,250.50\u2029", "1,250.50", "1,250.50"},
        {" 75 \r\n", " 75 ", " 75 "},
        {"2000", "2000", "2000"},
        {"\r\n", "", ""},
        {"", "", ""},
        {"75\r\n\r\n", "75\r\n\r\n", "75 "},
        {"75\n\r", "75\n\r", "75 "},
        {"\n75", "\n75", " 75"},
        {"100\t200", "100\t200", "100 200"},
        {"100\t200\r\n", "100\t200\r\n", "100 200"},
        {"75\t\r\n", "75\t\r\n", "75 "},
        {"12\r\n34", "12\r\n34", "12 34"},
        {"PNEUMONIA T12\nSEPSIS\tA41.9\r\n", "PNEUMONIA T12\nSEPSIS\tA41.9\r\n",
         "PNEUMONIA T12 SEPSIS A41.9"},
        {"A\u2028B", "A\u2028B", "A B"},
        // A word processor's manual line break (vertical tab), a page break (form feed) and
        // U+0085 are line breaks too.
        {"PNEUMONIA\vSEPSIS", "PNEUMONIA\vSEPSIS", "PNEUMONIA SEPSIS"},
        {"A\fB\u0085C", "A\fB\u0085C", "A B C"},
        {"2000\v", "2000", "2000"},
        {"12\f34", "12\f34", "12 34"},
        {"A\x01"
         "B",
         "A\x01"
         "B",
         "A\x01"
         "B"},
    };
    for (const auto& c : cases) {
        // The table's separators such as U+2029 take several bytes in a narrow literal, so they
        // are decoded as UTF-8; Latin-1 would give one character for each byte.
        const QString pasted = QString::fromUtf8(c.pasted);
        EXPECT_EQ(data::pastedFigure(pasted), QString::fromUtf8(c.figure)) << c.pasted;
        EXPECT_EQ(data::pastedLine(pasted), QString::fromUtf8(c.line)) << c.pasted;
    }
    // A copied cell pasted before a word: its closing line break keeps the two words apart;
    // before a blank it is left out, as at the end of the text.
    EXPECT_EQ(data::pastedLine(QStringLiteral("PNEUMONIA\r\n"), QLatin1Char('S')), "PNEUMONIA ");
    // The second argument is the character that will follow the pasted text. A vertical tab at the
    // end is treated like CR and LF here: it becomes the blank that keeps PNEUMONIA apart from the
    // next word.
    EXPECT_EQ(data::pastedLine(QStringLiteral("PNEUMONIA\v"), QLatin1Char('S')), "PNEUMONIA ");
    EXPECT_EQ(data::pastedLine(QStringLiteral("PNEUMONIA\r\n"), QLatin1Char(' ')), "PNEUMONIA");
}

// No value means refused, which differs from an accepted 0: an empty box and one of blanks both
// give 0. Nothing here throws, and a lone sign, a lone point, nan and inf are refused along with
// the other texts that are no amounts.
TEST(FieldChecks, AnAcceptedAmountIsWhatTheRuleTakesAndNothingElse) {
    struct Case {
        QString typed;
        bool negativeAllowed;
        // Held in 64 bits because the largest accepted amount, 999,999,999.99, is 99,999,999,999
        // cents, far beyond a 32-bit integer.
        std::optional<qint64> cents;
    };
    // Sixteen digits fit a signed 64-bit integer, but no longer once scaled by the 10,000 raw
    // units of a whole; twenty digits do not fit even unscaled. Both must be refused, not wrapped
    // round into a number that looks valid.
    const QString digits16 = QStringLiteral("1234567890123456");
    const QString digits20 = QStringLiteral("12345678901234567890");
    const QString digits40 = digits20 + digits20;
    const Case cases[] = {
        {QStringLiteral(""), false, 0},
        {QStringLiteral("  "), false, 0},
        {QStringLiteral("1,012.50"), false, 101250},
        {QStringLiteral(" 999999999.99 "), false, 99999999999},
        {QStringLiteral("1000000000"), false, std::nullopt},
        {digits16, false, std::nullopt},
        {digits20, false, std::nullopt},
        {digits40, false, std::nullopt},
        {QStringLiteral("-") + digits40, true, std::nullopt},
        {QStringLiteral("1e3"), false, std::nullopt},
        {QStringLiteral("1e400"), false, std::nullopt},
        {QStringLiteral("12.345"), false, std::nullopt},
        {QStringLiteral("12.340"), false, 1234},
        {QStringLiteral("-1"), false, std::nullopt},
        {QStringLiteral("-1"), true, -100},
        {QStringLiteral("-"), false, std::nullopt},
        {QStringLiteral("."), false, std::nullopt},
        {QStringLiteral(".5"), false, 50},
        {QStringLiteral("12abc"), false, std::nullopt},
        {QStringLiteral("nan"), false, std::nullopt},
        {QStringLiteral("inf"), false, std::nullopt},
        {QString(100000, QLatin1Char('9')), false, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ui::Money> read =
            data::acceptedAmount(c.typed, data::claimAmountRule(c.negativeAllowed));
        // Both sides must agree on whether there is a value, so the expected cents can be read
        // below once an amount was accepted. Only 50 characters are printed, as one row is 100,000
        // digits long.
        ASSERT_EQ(read.has_value(), c.cents.has_value()) << c.typed.left(50).toStdString();
        if (read) {
            // Raw units are hundredths of a cent: 1,012.50 is 101,250 cents and so 10,125,000 raw.
            EXPECT_EQ(read->raw(), *c.cents * 100) << c.typed.toStdString();
        }
    }
    // The rule's own limit: 99,999,999.99 by default.
    EXPECT_EQ(data::acceptedAmount(QStringLiteral("99999999.99")),
              ui::Money::fromRaw(999999999900));
    // One cent above the default limit. The claim rule has a higher limit, so the rule passed in
    // decides the outcome.
    EXPECT_EQ(data::acceptedAmount(QStringLiteral("100000000")), std::nullopt);
    data::AmountRule required;
    required.required = true;
    // The empty text that gives 0 under a rule that does not require it gives no value here.
    EXPECT_EQ(data::acceptedAmount(QString(), required), std::nullopt);
}

// Outer blanks are dropped and an empty text counts as 0. A number too long for any built-in
// integer is still told as over the limit, while 1e12 is refused for its form before its size
// matters.
TEST(FieldChecks, CountsAreWholeNumbersFromZero) {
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
        // No row expects -1, so the empty text's 0 must have come from the check and not from the
        // starting value.
        int taken = -1;
        const std::optional<QString> refusal =
            refusalOf([&] { taken = data::checkCount(box, QString::fromLatin1(c.typed), 9999); });
        if (c.refusal != nullptr) {
            EXPECT_EQ(refusal, box + QString::fromLatin1(c.refusal));
        } else {
            EXPECT_EQ(refusal, std::nullopt);
            EXPECT_EQ(taken, c.count);
        }
    }
    // The fourth argument requires an entry, so a blank is refused in the same words as a required
    // text.
    EXPECT_EQ(refusalOf([&] { data::checkCount(box, QStringLiteral(" "), 10, true); }),
              box + " is a required field! Please fill out to proceed.");
}

// Both bounds are part of the range. Allowing no date lets through an invalid QDate and also
// 12/30/1899, the zero date of OLE Automation, which is otherwise refused as too early. It does
// not open the range: 06/16/2024 is still refused for being a day late. 02/29/2001 is no real day,
// so QDate holds it as invalid and it is told as not a date.
TEST(FieldChecks, DatesRealAndInTheirRange) {
    const QDate from(1900, 1, 1), to(2024, 6, 15);
    const struct {
        QDate value;
        bool noDateAllowed;
        const char* message;
    } cases[] = {
        {{2024, 6, 15}, false, ""},
        {{1900, 1, 1}, false, ""},
        {{2000, 2, 29}, false, ""},
        {{1900, 1, 1}, true, ""},
        {{}, true, ""},
        {{1899, 12, 30}, true, ""},
        {{2001, 2, 29}, false, "Birthdate is not a date."},
        {{2000, 2, 30}, false, "Birthdate is not a date."},
        {{}, false, "Birthdate is not a date."},
        {{1899, 12, 30}, false, "Birthdate (12/30/1899) is before 01/01/1900."},
        {{1899, 12, 31}, false, "Birthdate (12/31/1899) is before 01/01/1900."},
        {{2100, 1, 1}, false, "Birthdate (01/01/2100) is after 06/15/2024."},
        {{2024, 6, 16}, true, "Birthdate (06/16/2024) is after 06/15/2024."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString(Qt::ISODate).toStdString());
        FieldCheck check;
        check.date("Birthdate", c.value, from, to, c.noDateAllowed);
        EXPECT_EQ(check.message(), c.message);
        // dateRefusal is called without a flag for a missing date, so only the rows that require
        // one can be compared with it.
        if (!c.noDateAllowed) {
            EXPECT_EQ(data::dateRefusal("Birthdate", c.value, from, to), c.message);
        }
    }
    // No bound where none is given.
    EXPECT_EQ(data::dateRefusal("Date received", QDate(2100, 1, 1), {}, {}), "");
    // Typed dates are read as month, day and year. An empty text passes, unlike a missing QDate
    // without the flag. A text that is no real day is quoted back as typed, while 01/01/1899 is a
    // real day and is refused by the range instead.
    const struct {
        const char* value;
        const char* message;
    } texts[] = {
        {"", ""},
        {"02/29/2024", ""},
        {"02/30/2024", "Date is not a date: \"02/30/2024\"."},
        {"abc", "Date is not a date: \"abc\"."},
        {"01/01/1899", "Date (01/01/1899) is before 01/01/1900."},
    };
    for (const auto& c : texts) {
        FieldCheck check;
        check.dateText("Date", c.value, from, to);
        EXPECT_EQ(check.message(), c.message) << c.value;
    }
}

// All three links of the chain refuse, and the later ones must not replace the first message. The
// order in which a caller chains its checks is therefore the order in which the clerk is told of
// them.
TEST(FieldChecks, TheFirstRefusalIsTheOneThrown) {
    FieldCheck check;
    check.required("Philhealth #", "")
        .text("Last Name", QString(100, 'A'), 60)
        .refuseIf(true, "Something else.");
    const QString first = "Philhealth # is a required field! Please fill out to proceed.";
    EXPECT_EQ(check.message(), first);
    // Nothing is thrown while the checks are collected; throwFirst raises the kept message as a
    // ValueRefused.
    EXPECT_EQ(refusalOf([&] { check.throwFirst(); }), first);
    // With no refusal kept, throwFirst simply returns, so a caller can end every chain with it.
    EXPECT_NO_THROW(FieldCheck().text("Name", "ANA", 60).throwFirst());
    // An empty message means no refusal, which lets a caller pass on the result of a refusal
    // function without testing it first.
    EXPECT_NO_THROW(data::refuseIf(QString()));
    EXPECT_EQ(refusalOf([] { data::refuseIf("Name is longer than 10 characters."); }),
              "Name is longer than 10 characters.");
    // A refusal is a database error to the callers that catch those.
    try {
        data::refuseIf("Refused.");
    } catch (const data::DbError& e) {
        // The text is the same through description() and what(), so a handler that knows only
        // DbError or std::exception still shows the clerk's message.
        EXPECT_EQ(e.description(), "Refused.");
        EXPECT_STREQ(e.what(), "Refused.");
    }
}

}  // namespace
