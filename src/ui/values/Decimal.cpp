/*
 * Does decimal arithmetic on digit strings, so that no binary fraction enters the rounding. Values
 * come in through parse, which fromDouble uses too, or through fromScaled, and leave as text,
 * double or scaled integer. The functions that build new digits end in normalize, which leaves
 * zero as two empty strings. The sign is kept apart and may be set on a zero, so tests for a
 * negative value must ask isZero as well.
 */
#include "ui/values/Decimal.h"

#include <QChar>
#include <algorithm>
#include <limits>

namespace ui {

namespace {

// Takes ASCII digits alone, unlike QChar::isDigit, which accepts digits of other scripts. The
// carry in rounded relies on this, as it adds 1 to the character code.
bool isDecimalDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

// Infinity and NaN give text that parse refuses, and so become 0.
Decimal Decimal::fromDouble(double value) {
    // "d.dddddddddddddde+XX": fifteen significant digits, correctly rounded.
    return parse(QString::number(value, 'e', 14)).value_or(Decimal{});
}

Decimal Decimal::fromScaled(qint64 raw, int scale) {
    Decimal d;
    d.negative = raw < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    QString digits = QString::number(magnitude);
    // Pads until at least one digit stands before the point: 5 with scale 2 becomes "005", split
    // into "0" and "05", which is 0.05.
    if (digits.size() <= scale) {
        digits = QString(scale + 1 - digits.size(), QLatin1Char('0')) + digits;
    }
    d.whole = digits.left(digits.size() - scale);
    d.fraction = digits.right(scale);
    d.normalize();
    return d;
}

// The whole text must be used up; blanks are not skipped. ".5" and "5." are accepted, "." is not.
// In "1.5e3" the digits are "15" with the point at 1, and shifted(3) makes 1500 of it.
std::optional<Decimal> Decimal::parse(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    Decimal d;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        d.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    QString digits;
    qsizetype point = -1;
    for (; i < n; ++i) {
        if (isDecimalDigit(text[i])) {
            // The point is kept as a position among the digits. A second point ends the loop and
            // is refused below as leftover text.
            digits.append(text[i]);
        } else if (text[i] == QLatin1Char('.') && point < 0) {
            point = digits.size();
        } else {
            break;
        }
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    if (point < 0) {
        point = digits.size();
    }
    qsizetype exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negativeExponent = text[i] == QLatin1Char('-');
            ++i;
        }
        const qsizetype start = i;
        // Six digits at most keep the sum small; a seventh stays unread, and the text is refused.
        while (i < n && isDecimalDigit(text[i]) && i - start < 6) {
            exponent = exponent * 10 + text[i].digitValue();
            ++i;
        }
        if (i == start) {
            return std::nullopt;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
        // Beyond this a double is infinite or zero anyway; keeps the digit strings short.
        exponent = std::clamp<qsizetype>(exponent, -400, 400);
    }
    if (i != n) {
        return std::nullopt;
    }
    d.whole = digits.left(point);
    d.fraction = digits.mid(point);
    // Also called with exponent 0, as it strips the surplus zeros.
    return d.shifted(static_cast<int>(exponent));
}

// Ignores the sign, so "-0" is zero.
bool Decimal::isZero() const {
    for (QChar c : whole + fraction) {
        if (c != QLatin1Char('0')) {
            return false;
        }
    }
    return true;
}

Decimal Decimal::roundedAwayFromZero(int decimals) const {
    return rounded(decimals, false);
}

Decimal Decimal::roundedToEven(int decimals) const {
    return rounded(decimals, true);
}

Decimal Decimal::rounded(int decimals, bool toEven) const {
    decimals = std::max(decimals, 0);
    if (fraction.size() <= decimals) {
        return *this;
    }
    const QString kept = fraction.left(decimals);
    const QStringView rest = QStringView(fraction).mid(decimals);
    bool up = rest[0] > QLatin1Char('5');
    if (rest[0] == QLatin1Char('5')) {
        bool beyondHalf = false;
        for (QChar c : rest.mid(1)) {
            beyondHalf = beyondHalf || c != QLatin1Char('0');
        }
        if (beyondHalf || !toEven) {
            up = true;
        } else {
            // With no decimals kept, the last digit comes from the whole part: 2.5 gives 2 and 3.5
            // gives 4. For 0.5 there is no digit at all, which counts as an even 0.
            const QString all = whole + kept;
            const int last = all.isEmpty() ? 0 : all.back().digitValue();
            up = last % 2 == 1;
        }
    }
    QString digits = whole + kept;
    if (up) {
        // Carries through trailing nines: 9.995 to two decimals has the digits "999", which turn
        // to "000" and then "1000".
        qsizetype k = digits.size() - 1;
        while (k >= 0 && digits[k] == QLatin1Char('9')) {
            digits[k] = QLatin1Char('0');
            --k;
        }
        if (k < 0) {
            digits.prepend(QLatin1Char('1'));
        } else {
            digits[k] = QChar(digits[k].unicode() + 1);
        }
    }
    Decimal d;
    d.negative = negative;
    // Split from the right, because the carry may have added a digit in front: "1000" gives 10 and
    // 00.
    d.whole = digits.left(digits.size() - decimals);
    d.fraction = digits.right(decimals);
    d.normalize();
    return d;
}

// Moves the point and fills with zeros where it leaves the digits: 0.05 by 3 places has digits
// "05" and point 3, becomes "050", and normalizes to 50.
Decimal Decimal::shifted(int places) const {
    QString digits = whole + fraction;
    qsizetype point = whole.size() + places;
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (point > digits.size()) {
        digits.append(QString(point - digits.size(), QLatin1Char('0')));
    }
    Decimal d;
    d.negative = negative;
    d.whole = digits.left(point);
    d.fraction = digits.mid(point);
    d.normalize();
    return d;
}

double Decimal::toDouble() const {
    QString text = negative ? QStringLiteral("-") : QString();
    text += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty()) {
        text += QLatin1Char('.') + fraction;
    }
    return text.toDouble();
}

QString Decimal::toString() const {
    // Keeps a negative zero from being written as "-0".
    if (isZero()) {
        return QStringLiteral("0");
    }
    QString text = negative ? QStringLiteral("-") : QString();
    text += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty()) {
        text += QLatin1Char('.') + fraction;
    }
    return text;
}

// Pads the fraction to the scale and reads all digits as one integer: 12.5 with scale 2 is "12"
// and "50", so 1250.
std::optional<qint64> Decimal::toScaled(int scale) const {
    const Decimal r = roundedToEven(scale);
    QString digits = r.whole + r.fraction.leftJustified(scale, QLatin1Char('0'));
    // Leading zeros would otherwise count toward the limit of 19 digits.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0')) {
        digits.remove(0, 1);
    }
    // The largest qint64 has 19 digits, and any number of 19 digits fits a quint64, so the exact
    // comparison can follow below.
    if (digits.size() > 19) {
        return std::nullopt;
    }
    bool ok = false;
    const quint64 magnitude = digits.isEmpty() ? 0 : digits.toULongLong(&ok);
    if (!digits.isEmpty() && !ok) {
        return std::nullopt;
    }
    if (magnitude > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
    }
    const auto value = static_cast<qint64>(magnitude);
    return r.negative ? -value : value;
}

// Strips zeros at both outer ends and leaves the sign alone. toString depends on it, as it writes
// the fraction as held.
void Decimal::normalize() {
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == QLatin1Char('0')) {
        ++lead;
    }
    whole.remove(0, lead);
    qsizetype end = fraction.size();
    while (end > 0 && fraction[end - 1] == QLatin1Char('0')) {
        --end;
    }
    fraction.truncate(end);
}

}  // namespace ui
