#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace ui {

// A number held as its decimal digits, so that rounding and formatting work on the digits a
// person reads rather than on the nearest binary fraction. Used by Money, the formats and the
// conversions.
struct Decimal {
    bool negative = false;
    QString whole;     // integer digits without leading zeros; empty for 0
    QString fraction;  // fraction digits, possibly with trailing zeros

    // The value's text with 15 significant digits, the text a double is read as before it is
    // formatted or rounded (0.1 + 0.2 gives 0.3, 2.675 gives 2.675).
    static Decimal fromDouble(double value);
    // raw / 10^scale, exactly.
    static Decimal fromScaled(qint64 raw, int scale);
    // Plain number text: [+|-]digits[.digits][E[+|-]digits], at least one digit.
    static std::optional<Decimal> parse(QStringView text);

    bool isZero() const;
    // Rounded to the given number of decimals, halves away from zero / halves to even.
    Decimal roundedAwayFromZero(int decimals) const;
    Decimal roundedToEven(int decimals) const;
    // The value times 10^places.
    Decimal shifted(int places) const;

    double toDouble() const;
    // Plain text without exponent or trailing fraction zeros ("-12.5", "0").
    QString toString() const;
    // The value times 10^scale as an integer, rounded to even; nothing when it does not fit.
    std::optional<qint64> toScaled(int scale) const;

  private:
    Decimal rounded(int decimals, bool toEven) const;
    void normalize();
};

}  // namespace ui
