/*
 * Checks Money, an amount held as a qint64 count of ten-thousandths, so that 1 is raw 10000. The
 * tests cover making amounts from doubles, texts and variants, calculating with them, turning them
 * into text, and storing them in a database column and reading them back. Comparing raw counts or
 * Money values shows a difference of a single ten-thousandth. The database tests run once per
 * backend, and SetUp creates their table before the test body uses it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Printers.h"
#include "TestDb.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Money.h"

using testing_support::Backend;
using testing_support::TestDb;
using ui::ConversionError;
using ui::Money;

namespace {

struct FromDoubleCase {
    double value;
    qint64 raw;
};

// The scaled value is rounded: 1.23455 becomes 12345.5 and goes up to the even 12346, while
// 1.23465 becomes 12346.5 and goes down to the same 12346. Negative amounts follow the same rule:
// -20000.5 gives -20000 and -20001.5 gives -20002.
TEST(Money, FromDoubleRoundsToFourDecimalsHalvesToEven) {
    const FromDoubleCase cases[] = {
        {0.1, 1000},        {1234567.005, 12345670050},
        {1.23455, 12346},   {1.23465, 12346},
        {-2.00005, -20000}, {-2.00015, -20002},
        {0.00004, 0},       {0.30000000000000004, 3000},
        {-0.0, 0},          {99999999999.9999, 999999999999999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Money(c.value).raw(), c.raw) << c.value;
    }
    // The raw count ends near 9.2e18, so 1e300 does not fit, and NaN has no count at all; both
    // raise an error instead of giving some amount.
    EXPECT_THROW(Money(1e300), ConversionError);
    EXPECT_THROW(Money(std::numeric_limits<double>::quiet_NaN()), ConversionError);
}

// Adding raw counts loses nothing: 0.1 + 0.2 is 1000 + 2000 = 3000, and a thousand times 100 is
// 100000, which is 10. The same sums in doubles would drift.
TEST(Money, SumsAndDifferencesAreExact) {
    EXPECT_EQ(Money(0.1) + Money(0.2), Money(0.3));
    Money total;
    for (int i = 0; i < 1000; ++i) {
        total += Money(0.01);
    }
    EXPECT_EQ(total, Money(10));
    EXPECT_EQ(Money(1234567.89) - Money(1234567.88), Money(0.01));
    EXPECT_EQ(-Money(2.5), Money(-2.5));
    EXPECT_LT(Money(-0.0001), Money(0));
    EXPECT_GT(Money(0.0001), 0);
    EXPECT_EQ(Money(3), 3);
}

// The results are worked out while the table is being built, so an exception from one of them ends
// the test before the first comparison.
struct ArithmeticCase {
    Money result;
    Money expected;
    const char* what;
};

TEST(Money, ProductsAndQuotientsRoundToEven) {
    const ArithmeticCase cases[] = {
        {Money(1.5) * Money(1.5), Money(2.25), "1.5 * 1.5"},
        {Money::fromRaw(1) * Money::fromRaw(5000), Money(0), "0.0001 * 0.5 = 0.00005 -> 0"},
        {Money::fromRaw(3) * Money::fromRaw(5000), Money::fromRaw(2), "0.00015 -> 0.0002"},
        {Money(10) / 3, Money(3.3333), "10 / 3"},
        {Money(2) / 3, Money(0.6667), "2 / 3"},
        {Money(-2) / 3, Money(-0.6667), "-2 / 3"},
        {Money(1000) * 0.35, Money(350), "amount times a rate"},
        {Money(100) * 3, Money(300), "times a whole number"},
        {Money(1) / 0.3, Money(3.3333), "divided by a double"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
}

TEST(Money, OverflowAndDivisionByZeroAreErrors) {
    const Money max = Money::fromRaw(std::numeric_limits<qint64>::max());
    EXPECT_THROW(max + Money::fromRaw(1), ConversionError);
    EXPECT_THROW(max * 2, ConversionError);
    // The lowest qint64 has no positive counterpart, so negating it overflows.
    EXPECT_THROW(-Money::fromRaw(std::numeric_limits<qint64>::min()), ConversionError);
    // EXPECT_THROW would check just the type; catching the error by hand lets its code and
    // description be compared too.
    try {
        (void)(Money(1) / Money(0));
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.code(), ConversionError::DivisionByZero);
        EXPECT_EQ(e.description(), "Division by zero");
    }
}

struct ParseCase {
    const char* text;
    // The expected raw count, or nullopt where parse must refuse the text.
    std::optional<qint64> raw;
};

// Outer blanks, a sign and an exponent are accepted, a grouping comma is not. Extra decimals round
// to even: 1.23445 is 12344.5 and gives 12344. A number out of range yields nullopt here, not an
// exception.
TEST(Money, ParsesPlainDecimalTextOnly) {
    const ParseCase cases[] = {
        {"1234.5678", 12345678},
        {" -0.25 ", -2500},
        {"+7", 70000},
        {".5", 5000},
        {"1.23456", 12346},
        {"1.23445", 12344},
        {"1.5E+3", 15000000},
        {"1,234", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12x", std::nullopt},
        {"-", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Money> m = Money::parse(QString::fromUtf8(c.text));
        // ASSERT ends the test on a mismatch, so *c.raw below is read only when it holds a value.
        ASSERT_EQ(m.has_value(), c.raw.has_value()) << c.text;
        if (m) {
            EXPECT_EQ(m->raw(), *c.raw) << c.text;
        }
    }
}

TEST(Money, TextIsExactWithoutTrailingZeros) {
    EXPECT_EQ(Money(1234.5).toString(), "1234.5");
    EXPECT_EQ(Money(-0.25).toString(), "-0.25");
    EXPECT_EQ(Money(0).toString(), "0");
    EXPECT_EQ(Money::fromRaw(1).toString(), "0.0001");
    EXPECT_EQ(Money::fromRaw(-10000).toString(), "-1");
    // The lowest raw count is a trap for code that negates first and prints digits afterwards, as
    // its magnitude does not fit in a qint64.
    EXPECT_EQ(Money::fromRaw(std::numeric_limits<qint64>::min()).toString(),
              "-922337203685477.5808");
    EXPECT_DOUBLE_EQ(Money(1234.5678).toDouble(), 1234.5678);
}

// A null variant counts as 0, even when it has a type, but an empty text is an error. A boolean
// true is -1, as it is in Format.
TEST(Money, FromVariantReadsNullsNumbersAndText) {
    const std::pair<QVariant, Money> cases[] = {
        {QVariant(), Money(0)},
        {QVariant(QMetaType(QMetaType::Double)), Money(0)},
        {QVariant(5), Money(5)},
        {QVariant(qlonglong(123456789012)), Money::fromRaw(1234567890120000)},
        {QVariant(2.675), Money(2.675)},
        {QVariant(QStringLiteral("12.34")), Money(12.34)},
        {QVariant(QStringLiteral(" 0.1 ")), Money(0.1)},
        {Money(7.5).toVariant(), Money(7.5)},
        {QVariant(true), Money(-1)},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Money::fromVariant(value), expected) << value.toString().toStdString();
    }
    EXPECT_THROW(Money::fromVariant(QStringLiteral("abc")), ConversionError);
    EXPECT_THROW(Money::fromVariant(QStringLiteral("")), ConversionError);
    EXPECT_THROW(Money::fromVariant(QStringLiteral("1.2.3")), ConversionError);
}

TEST(Money, VariantConvertsToItsExactText) {
    const QVariant v = Money(1234567.0051).toVariant();
    EXPECT_TRUE(v.canConvert<QString>());
    EXPECT_EQ(v.toString(), "1234567.0051");
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234567.0051);
}

class MoneyDbTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        // Must come after tdb_ is set, since it dereferences the pointer, and before the table is
        // created.
        REQUIRE_BACKEND(*tdb_);
        tdb_->db().execute("CREATE TABLE Davrelon.tbTestMoney (ID INTEGER, Amount NUMERIC(18,4))");
    }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(MoneyDbTest, BindsAndReadsBackExactly) {
    data::Db& db = tdb_->db();
    const Money amounts[] = {Money(1234567.0051), Money(0.1) + Money(0.2), Money(-0.0001),
                             Money::fromRaw(99999999999999)};
    // IDs run from 1 in array order, so ORDER BY ID returns the rows in the order of amounts and
    // the loop below can compare them pairwise.
    int id = 0;
    for (const Money& m : amounts) {
        db.execute("INSERT INTO Davrelon.tbTestMoney (ID, Amount) VALUES (?, ?)",
                   {++id, m.toVariant()});
    }
    data::RecordSet rs = db.open("SELECT ID, Amount FROM Davrelon.tbTestMoney ORDER BY ID");
    ASSERT_EQ(rs.recordCount(), 4);
    for (const Money& m : amounts) {
        EXPECT_EQ(Money::fromVariant(rs.value("Amount")), m);
        rs.moveNext();
    }
    // The second row was stored as 0.1 + 0.2; finding it by equality with 0.3 shows that neither
    // the stored nor the bound amount carries a binary remainder.
    EXPECT_EQ(
        db.scalar("SELECT ID FROM Davrelon.tbTestMoney WHERE Amount = ?", {Money(0.3).toVariant()})
            .toInt(),
        2);
    // 1234567.0051 + 0.3 = 1234567.3051, added up by the database itself.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(Amount) FROM Davrelon.tbTestMoney WHERE "
                                           "ID IN (1, 2)")),
              Money(1234567.3051));
}

// GoogleTest puts the returned name into the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, MoneyDbTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
