#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace ui {

// An amount of money with exactly four decimal places (ten-thousandths in a 64-bit integer):
// sums of amounts are exact (0.1 + 0.2 == 0.3). Arithmetic
// that leaves the range throws ConversionError (Overflow); a division by zero throws
// ConversionError (DivisionByZero).
class Money {
  public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    // Whole units: Money m = 5;
    constexpr Money(int units) : raw_(static_cast<qint64>(units) * Scale) {}
    // Rounded to four decimals, halves to even, from the value's 15-digit text.
    explicit Money(double value);
    // From ten-thousandths: fromRaw(12345) is 1.2345.
    static constexpr Money fromRaw(qint64 tenThousandths) {
        Money m;
        m.raw_ = tenThousandths;
        return m;
    }
    // Plain decimal text ("-1234.5678", blanks around allowed, more decimals rounded to
    // even); nothing for any other text.
    static std::optional<Money> parse(QStringView text);
    // A database or control value: null or invalid is 0, anything else converts as CCur does
    // (whole numbers, doubles, Money, number texts); a text that is no number throws
    // ConversionError (TypeMismatch).
    static Money fromVariant(const QVariant& value);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    // Exact text without trailing zeros, the plain text of an amount: "1234.5", "-0.25", "0".
    QString toString() const;
    // This amount in a QVariant (binds as its exact text, see the converters in Money.cpp).
    QVariant toVariant() const;

    Money operator-() const;
    Money& operator+=(Money other);
    Money& operator-=(Money other);
    Money& operator*=(Money other);
    Money& operator/=(Money other);

    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    // Exact product and quotient, rounded to four decimals (halves to even).
    friend Money operator*(Money a, Money b) { return a *= b; }
    friend Money operator/(Money a, Money b) { return a /= b; }
    friend Money operator*(Money a, int b) { return a *= Money(b); }
    friend Money operator*(int a, Money b) { return b *= Money(a); }
    friend Money operator/(Money a, int b) { return a /= Money(b); }
    // With a double factor the product is computed in double and rounded to Money, as an
    // amount times a rate was computed and stored back into an amount.
    friend Money operator*(Money a, double b) { return Money(a.toDouble() * b); }
    friend Money operator*(double a, Money b) { return Money(a * b.toDouble()); }
    friend Money operator/(Money a, double b);

    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr auto operator<=>(Money a, Money b) = default;

    // Registers the QVariant converters (to QString and double); done once, automatically.
    static void registerMetaType();

  private:
    qint64 raw_ = 0;
};

}  // namespace ui

Q_DECLARE_METATYPE(ui::Money)
