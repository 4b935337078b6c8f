// The numbers one official receipt is stored under: the cashier's form the payment windows store,
// the bare number an older version stored as the clerk typed it, with or without the "N" of a
// hospital whose receipts carry it, in either letter case.
#include <gtest/gtest.h>

#include "data/ReceiptForms.h"

namespace {

TEST(ReceiptForms, ATypedNumberMatchesEveryFormItIsStoredUnder) {
    const struct {
        const char* number;
        QStringList matches;
        QStringList others;
    } cases[] = {
        {"OR5000039",
         {"OR5000039", "5000039", "or5000039", "Or5000039", " 5000039 "},
         {"OR50000390", "500003", "OR5000040", "ORX5000039"}},
        {"5000039", {"OR5000039", "5000039", "or5000039"}, {"OR5000039N", "5000039N"}},
        {"or5000039", {"OR5000039", "5000039"}, {"OROR5000039"}},
        // A receipt that carries the "N" was also stored without it.
        {"OR5000039N",
         {"OR5000039N", "5000039N", "5000039n", "OR5000039", "5000039", "or5000039n"},
         {"OR5000039NN"}},
        {" OR-7001 ", {"OR-7001", "-7001", "or-7001"}, {"OR-700", "OR7001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        for (const QString& stored : c.matches) {
            EXPECT_TRUE(data::sameReceipt(QString::fromLatin1(c.number), stored))
                << stored.toStdString();
        }
        for (const QString& stored : c.others) {
            EXPECT_FALSE(data::sameReceipt(QString::fromLatin1(c.number), stored))
                << stored.toStdString();
        }
    }
    EXPECT_EQ(data::receiptForms("or123n"), QStringList({"OR123N", "123N", "123", "OR123"}));
}

TEST(ReceiptForms, TheConditionBindsEachFormOnceAgainstTheUpperCasedColumn) {
    QVariantList params{QStringLiteral("first")};
    EXPECT_EQ(data::receiptMatch(QStringLiteral("Y.ORNumber"), QStringLiteral("or123"), params),
              QStringLiteral("UPPER(Y.ORNumber) IN (?, ?)"));
    EXPECT_EQ(params, QVariantList({"first", "OR123", "123"}));
    params.clear();
    for (const bool postgres : {false, true}) {
        params.clear();
        EXPECT_EQ(data::receiptsMatch(postgres, QStringLiteral("Y.ORNumber"),
                                      {"OR123", "123", "OR9N"}, params),
                  postgres
                      ? QStringLiteral("UPPER(Y.ORNumber) IN (SELECT value FROM "
                                       "json_array_elements_text(CAST(? AS json)))")
                      : QStringLiteral("UPPER(Y.ORNumber) IN (SELECT value FROM json_each(?))"));
        EXPECT_EQ(params, QVariantList({R"(["OR123","123","OR9N","9N","9","OR9"])"}));
    }
}

// A start ending in the hospital's "N" also finds its receipt stored without the "N", whole.
TEST(ReceiptForms, ATypedStartIsSearchedWithAndWithoutItsOR) {
    const struct {
        const char* start;
        QStringList starts;
        QStringList whole;
    } cases[] = {
        {"", {""}, {}},
        {"o", {"O"}, {}},
        {"OR", {"OR"}, {}},
        {"59", {"OR59", "59"}, {}},
        {"or59", {"OR59", "59"}, {}},
        {" OR5900011 ", {"OR5900011", "5900011"}, {}},
        {"X", {"ORX", "X"}, {}},
        {"OR5000548N", {"OR5000548N", "5000548N"}, {"5000548", "OR5000548"}},
        {" 5000548n", {"OR5000548N", "5000548N"}, {"5000548", "OR5000548"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::receiptStarts(QString::fromLatin1(c.start)), c.starts) << c.start;
        EXPECT_EQ(data::receiptWholeForms(QString::fromLatin1(c.start)), c.whole) << c.start;
    }
}

// The register lists a receipt once whatever forms its payments are stored under, by a number
// under which every one of them is found.
TEST(ReceiptForms, AReceiptStoredUnderSeveralFormsIsShownByOneNumber) {
    const struct {
        QStringList stored;
        const char* key;
        const char* shown;
    } cases[] = {
        {{"5000039"}, "OR5000039", "5000039"},
        {{"OR5000039", "5000039", "or5000039"}, "OR5000039", "OR5000039"},
        {{"5000039", "OR5000039N"}, "OR5000039", "OR5000039N"},
        {{"5000039n", "5000039"}, "OR5000039", "OR5000039N"},
        {{"XR-1"}, "ORXR-1", "XR-1"},
        {{"N0001"}, "ORN0001", "N0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.join(", ").toStdString());
        const QString shown = data::receiptShownNumber(c.stored);
        EXPECT_EQ(shown, c.shown);
        for (const QString& stored : c.stored) {
            EXPECT_EQ(data::receiptKey(stored), c.key) << stored.toStdString();
            EXPECT_TRUE(data::sameReceipt(shown, stored)) << stored.toStdString();
        }
    }
}

}  // namespace
