// The checks every store runs on typed values, by tables of hostile and valid values.
#include <gtest/gtest.h>

#include "data/FieldChecks.h"

namespace {

using data::FieldCheck;

TEST(FieldChecks, Texts) {
    const QString tab = QStringLiteral("DELA\tCRUZ");
    const QString soh = QStringLiteral("ANA") + QChar(1);
    const struct {
        QString value;
        int maxLength;
        bool multiLine;
        const char* message;
    } cases[] = {
        {"O'HARA \"JR\" & <SONS> Ñ", 60, false, ""},
        {"", 60, false, ""},
        {QString(60, 'A'), 60, false, ""},
        {QString(61, 'A'), 60, false, "Name is longer than 60 characters; please shorten it."},
        {QString(2000, 'A'), 0, false, ""},
        {tab, 60, false,
         "Name holds a tab, a line break or another control character; please retype it."},
        {soh, 60, false,
         "Name holds a tab, a line break or another control character; please retype it."},
        {QStringLiteral("line one\r\nline two\tend"), 60, true, ""},
        {soh, 60, true, "Name holds a control character; please retype it."},
        {QStringLiteral("A") + QChar(0x7f), 60, true,
         "Name holds a control character; please retype it."},
        {QStringLiteral("A") + QChar(0x85), 60, false,
         "Name holds a tab, a line break or another control character; please retype it."},
    };
    for (const auto& c : cases) {
        FieldCheck check;
        check.text("Name", c.value, c.maxLength, c.multiLine);
        EXPECT_EQ(check.message(), c.message) << c.value.toStdString();
        EXPECT_EQ(check.passed(), QString(c.message).isEmpty());
    }
}

TEST(FieldChecks, Amounts) {
    const struct {
        const char* value;
        bool negativeAllowed;
        const char* message;
    } cases[] = {
        {"", false, ""},
        {"0", false, ""},
        {"1,234.50", false, ""},
        {" 12.5 ", false, ""},
        {"1.50", false, ""},
        {"1.500", false, ""},
        {"999999999.99", false, ""},
        {"-1", true, ""},
        {"-0", false, ""},
        {"1.005", false, "Fee has more than two decimals: 1.005."},
        {"-1", false, "Fee cannot be negative: -1."},
        {"(5)", false, "Fee cannot be negative: (5)."},
        {"1e12", false, "Fee is too large: 1e12."},
        {"1000000000", true, "Fee is too large: 1000000000."},
        {"abc", false, "Fee is not an amount: \"abc\"."},
        {"12abc", false, "Fee is not an amount: \"12abc\"."},
        {"&H1F", false, "Fee is not an amount: \"&H1F\"."},
        {"1.2.3", false, "Fee is not an amount: \"1.2.3\"."},
    };
    for (const auto& c : cases) {
        FieldCheck check;
        check.amount("Fee", c.value, {.negativeAllowed = c.negativeAllowed});
        EXPECT_EQ(check.message(), c.message) << c.value;
    }
    FieldCheck required;
    required.amount("Fee", " ", {.required = true});
    EXPECT_EQ(required.message(), "Fee is required.");
}

TEST(FieldChecks, Dates) {
    const QDate from(1900, 1, 1), to(2024, 6, 15);
    const struct {
        QDate value;
        bool noDateAllowed;
        const char* message;
    } cases[] = {
        {{2024, 6, 15}, false, ""},
        {{1900, 1, 1}, false, ""},
        {{1900, 1, 1}, true, ""},
        {{}, true, ""},
        {{1899, 12, 30}, true, ""},
        {{1899, 12, 30}, false, "Birthdate (12/30/1899) is before 01/01/1900."},
        {{}, false, "Birthdate is not a date."},
        {{1899, 12, 31}, false, "Birthdate (12/31/1899) is before 01/01/1900."},
        {{2100, 1, 1}, false, "Birthdate (01/01/2100) is after 06/15/2024."},
        {{2024, 6, 16}, true, "Birthdate (06/16/2024) is after 06/15/2024."},
    };
    for (const auto& c : cases) {
        FieldCheck check;
        check.date("Birthdate", c.value, from, to, c.noDateAllowed);
        EXPECT_EQ(check.message(), c.message) << c.value.toString().toStdString();
    }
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

TEST(FieldChecks, TheFirstRefusalIsTheOneThrown) {
    FieldCheck check;
    check.required("Philhealth #", "")
        .text("Last Name", QString(100, 'A'), 60)
        .refuseIf(true, "Something else.");
    EXPECT_EQ(check.message(), "Philhealth # is required.");
    try {
        check.throwFirst();
        FAIL() << "nothing thrown";
    } catch (const data::ValueRefused& e) {
        EXPECT_EQ(e.description(), "Philhealth # is required.");
    }
    EXPECT_NO_THROW(FieldCheck().text("Name", "ANA", 60).throwFirst());
}

}  // namespace
