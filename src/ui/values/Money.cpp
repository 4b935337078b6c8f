/*
 * Does the arithmetic of amounts held as ten-thousandths, and their conversions. The operators
 * widen to 128 bits, products and quotients are brought back to four decimals by divideToEven, and
 * checked narrows the result or throws. Doubles and texts come in through Decimal instead.
 */
#include "ui/values/Money.h"

#include <cmath>

#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"
#include "ui/values/Decimal.h"

namespace ui {

namespace {

// Wide enough for the product of two 64-bit amounts, so the range needs testing only once, at the
// end.
__extension__ using Wide = __int128;

Money checked(Wide raw) {
    if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min()) {
        throw ConversionError(ConversionError::Overflow);
    }
    return Money::fromRaw(static_cast<qint64>(raw));
}

// numerator / denominator rounded to the nearest integer, halves to even.
Wide divideToEven(Wide numerator, Wide denominator) {
    if (denominator == 0) {
        throw ConversionError(ConversionError::DivisionByZero);
    }
    // With the denominator positive, the sign of the remainder is the sign of the exact quotient.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    const bool negative = remainder < 0;
    if (negative) {
        remainder = -remainder;
    }
    // Comparing the doubled remainder finds halves without fractions: 25000 / 10000 stays 2, 35000
    // / 10000 becomes 4.
    const Wide twice = remainder * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        // The direction comes from the remainder because the quotient may be 0: -6000 / 10000
        // truncates to 0 and must become -1.
        quotient += negative ? -1 : 1;
    }
    return quotient;
}

// Registers the converters at program start. toVariant and fromVariant register too, as start-up
// code elsewhere may run before this line.
const bool registeredAtStart = (Money::registerMetaType(), true);

}  // namespace

Money::Money(double value) {
    if (!std::isfinite(value)) {
        throw ConversionError(ConversionError::Overflow);
    }
    const std::optional<qint64> raw = Decimal::fromDouble(value).toScaled(4);
    if (!raw) {
        throw ConversionError(ConversionError::Overflow);
    }
    raw_ = *raw;
}

std::optional<Money> Money::parse(QStringView text) {
    const std::optional<Decimal> d = Decimal::parse(text.trimmed());
    if (!d) {
        return std::nullopt;
    }
    const std::optional<qint64> raw = d->toScaled(4);
    if (!raw) {
        return std::nullopt;
    }
    return fromRaw(*raw);
}

Money Money::fromVariant(const QVariant& value) {
    registerMetaType();
    if (!value.isValid() || value.isNull()) {
        return Money();
    }
    return CCur(value);
}

QString Money::toString() const {
    return Decimal::fromScaled(raw_, 4).toString();
}

QVariant Money::toVariant() const {
    registerMetaType();
    return QVariant::fromValue(*this);
}

Money Money::operator-() const {
    // Widened before negating, since the lowest 64-bit value has no positive counterpart; it ends
    // as Overflow.
    return checked(-static_cast<Wide>(raw_));
}

Money& Money::operator+=(Money other) {
    *this = checked(static_cast<Wide>(raw_) + other.raw_);
    return *this;
}

Money& Money::operator-=(Money other) {
    *this = checked(static_cast<Wide>(raw_) - other.raw_);
    return *this;
}

// The raw product carries the scale twice, so one is divided out: 1.5 * 0.25 is 15000 * 2500 /
// 10000 = 3750, or 0.375. When checked throws, this amount is unchanged.
Money& Money::operator*=(Money other) {
    *this = checked(divideToEven(static_cast<Wide>(raw_) * other.raw_, Scale));
    return *this;
}

// The dividend is scaled first to keep four decimals: 1 / 3 is 100000000 / 30000, rounded to 3333.
// A zero divisor throws in divideToEven.
Money& Money::operator/=(Money other) {
    *this = checked(divideToEven(static_cast<Wide>(raw_) * Scale, other.raw_));
    return *this;
}

Money operator/(Money a, double b) {
    // Without this test the infinite quotient would be reported by the constructor as Overflow.
    if (b == 0.0) {
        throw ConversionError(ConversionError::DivisionByZero);
    }
    return Money(a.toDouble() / b);
}

void Money::registerMetaType() {
    static const bool done = [] {
        QMetaType::registerConverter<Money, QString>(&Money::toString);
        QMetaType::registerConverter<Money, double>(&Money::toDouble);
        return true;
    }();
    Q_UNUSED(done);
}

}  // namespace ui
