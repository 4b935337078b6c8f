/*
 * Converts between variants, texts, doubles and money amounts by way of Decimal, so that rounding
 * and scaling work on decimal digits. Apart from a few shortcuts, CDbl, CInt, CLng, CCur and CBool
 * meet in toDecimal, which picks a reading by the variant's type and hands texts to ReadNumber;
 * the caller then brings the result into its own type. ReadNumber wants the whole text to be a
 * number, whereas Val takes the number the text starts with, and both try readRadix before decimal
 * digits.
 */
#include "ui/values/Conversions.h"

#include <cmath>

#include "ui/values/Formats.h"

namespace ui {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

[[noreturn]] void fail(ConversionError::Code code) {
    throw ConversionError(code);
}

// "&H..." (hexadecimal), "&O..." or "&..." (octal) at the start of text, blanks already
// removed. A value that fits 16 bits is a signed 16-bit number, else a signed 32-bit one
// (&HFFFF is -1). Reads as many digits as there are; nothing when there is no digit.
std::optional<qint64> readRadix(QStringView text, qsizetype* used) {
    if (text.size() < 2 || text[0] != QLatin1Char('&')) {
        return std::nullopt;
    }
    int base = 8;
    qsizetype i = 1;
    if (text[1] == QLatin1Char('H') || text[1] == QLatin1Char('h')) {
        base = 16;
        ++i;
    } else if (text[1] == QLatin1Char('O') || text[1] == QLatin1Char('o')) {
        ++i;
    }
    const qsizetype start = i;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i].toLower();
        // Starts as base, meaning "no digit here", so a foreign character and a digit too large
        // for the base, such as 8 in octal, stop the loop alike.
        int digit = base;
        if (isDigit(c)) {
            digit = c.digitValue();
        } else if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) {
            digit = 10 + (c.unicode() - 'a');
        }
        if (digit >= base) {
            break;
        }
        value = value * base + digit;
        // Checked after every digit, so value is within 32 bits before the next multiplication and
        // the 64-bit product cannot wrap. "&H1F" goes 1, then 1 * 16 + 15 = 31.
        if (value > 0xFFFFFFFFull) {
            fail(ConversionError::Overflow);
        }
    }
    if (i == start) {
        return std::nullopt;
    }
    *used = i;
    // &H8000 gives -32768, but &H10000 needs 17 bits and gives 65536; &HFFFFFFFF is -1 again.
    if (value <= 0xFFFF) {
        return static_cast<qint16>(static_cast<quint16>(value));
    }
    return static_cast<qint32>(static_cast<quint32>(value));
}

Decimal checkedFromDouble(double value) {
    if (!std::isfinite(value)) {
        fail(ConversionError::Overflow);
    }
    return Decimal::fromDouble(value);
}

double checkedDouble(const Decimal& d) {
    const double value = d.toDouble();
    if (!std::isfinite(value)) {
        fail(ConversionError::Overflow);
    }
    return value;
}

// Any value as exact digits, for the number conversions.
Decimal toDecimal(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        fail(ConversionError::InvalidUseOfNull);
    }
    switch (value.metaType().id()) {
        case QMetaType::Bool:
            // True counts as -1, so CInt(true) is -1.
            return Decimal::fromScaled(value.toBool() ? -1 : 0, 0);
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return Decimal::fromScaled(value.toLongLong(), 0);
        // Unsigned 64-bit values may exceed qint64, so these go through double, at the price of
        // the low digits of very large ones.
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return checkedFromDouble(value.toDouble());
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            std::optional<Decimal> d = ReadNumber(value.toString());
            if (!d) {
                fail(ConversionError::TypeMismatch);
            }
            return *d;
        }
        // A date counts as its serial at midnight. A bare QTime has no case here and ends as a
        // type mismatch.
        case QMetaType::QDate:
            return checkedFromDouble(toDateSerial(QDateTime(value.toDate(), QTime(0, 0))));
        case QMetaType::QDateTime:
            return checkedFromDouble(toDateSerial(value.toDateTime()));
        default:
            break;
    }
    // A custom type gets its id at run time, so it cannot be a case label. raw() counts
    // ten-thousandths: 15000 is 1.5.
    if (value.metaType() == QMetaType::fromType<Money>()) {
        return Decimal::fromScaled(value.value<Money>().raw(), 4);
    }
    fail(ConversionError::TypeMismatch);
}

qint64 wholeNumber(const QVariant& value, qint64 low, qint64 high) {
    // Rounding comes before the range check, so CInt(32767.6) becomes 32768 and overflows. An
    // empty result from toScaled counts as overflow too.
    const std::optional<qint64> n = toDecimal(value).toScaled(0);
    if (!n || *n < low || *n > high) {
        fail(ConversionError::Overflow);
    }
    return *n;
}

}  // namespace

double Round(double value, int digits) {
    if (digits < 0) {
        fail(ConversionError::InvalidProcedureCall);
    }
    return checkedFromDouble(value).roundedToEven(digits).toDouble();
}

Money Round(Money value, int digits) {
    if (digits < 0) {
        fail(ConversionError::InvalidProcedureCall);
    }
    const Decimal d = Decimal::fromScaled(value.raw(), 4).roundedToEven(digits);
    // When the rounded amount has no scaled form, the amount is returned unrounded rather than as
    // an error.
    return Money::fromRaw(d.toScaled(4).value_or(value.raw()));
}

double Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (!isBlank(c)) {
            s.append(c);
        }
    }
    qsizetype used = 0;
    // Whatever follows the radix digits is ignored, so used is not looked at: "&H1Fz" gives 31.
    if (const std::optional<qint64> radix = readRadix(s, &used)) {
        return static_cast<double>(*radix);
    }
    // [sign] digits [. digits] [E|D [sign] digits]
    qsizetype i = 0;
    QString plain;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        plain.append(s[i++]);
    }
    bool anyDigit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            anyDigit = true;
            plain.append(s[i]);
        } else if (s[i] == QLatin1Char('.') && !point) {
            point = true;
            plain.append(s[i]);
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return 0.0;
    }
    if (i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        qsizetype j = i + 1;
        // D marks an exponent just as E does, and is rewritten as E for Decimal::parse.
        QString exponent = QStringLiteral("E");
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) {
            exponent.append(s[j++]);
        }
        const qsizetype start = j;
        while (j < s.size() && isDigit(s[j])) {
            exponent.append(s[j++]);
        }
        // Without digits after it the exponent is left out, so "12e" and "12e+" both give 12.
        if (j > start) {
            plain += exponent;
        }
    }
    return checkedDouble(Decimal::parse(plain).value_or(Decimal{}));
}

std::optional<Decimal> ReadNumber(const QString& text) {
    QStringView s = QStringView(text).trimmed();
    bool negative = false;
    // Parentheses stand for a minus sign and exclude a written one: "(5)" is -5, while "(-5)"
    // gives nothing.
    if (s.size() >= 2 && s.front() == QLatin1Char('(') && s.back() == QLatin1Char(')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (!s.isEmpty() && (s.front() == QLatin1Char('+') || s.front() == QLatin1Char('-'))) {
        if (negative) {
            return std::nullopt;
        }
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1).trimmed();
    } else if (!s.isEmpty() && (s.back() == QLatin1Char('+') || s.back() == QLatin1Char('-'))) {
        if (negative) {
            return std::nullopt;
        }
        negative = s.back() == QLatin1Char('-');
        s = s.chopped(1).trimmed();
    }
    if (s.isEmpty()) {
        return std::nullopt;
    }
    std::optional<Decimal> d;
    qsizetype used = 0;
    if (const std::optional<qint64> radix = readRadix(s, &used)) {
        // Leftover characters refuse the text here: "&H1Fz" gives nothing, though Val reads it as
        // 31.
        if (used != s.size()) {
            return std::nullopt;
        }
        d = Decimal::fromScaled(*radix, 0);
    } else {
        // Thousands separators may stand anywhere among the whole digits, after the first.
        QString plain;
        qsizetype i = 0;
        // Commas are dropped only up to the first other character: "1,234.5" becomes "1234.5", and
        // a comma after the point stays in the rest for Decimal::parse to judge.
        while (i < s.size() && (isDigit(s[i]) || (s[i] == QLatin1Char(',') && i > 0))) {
            if (s[i] != QLatin1Char(',')) {
                plain.append(s[i]);
            }
            ++i;
        }
        plain += s.mid(i);
        // The one permitted sign is already gone. Decimal::parse takes a sign itself, so "--5"
        // would otherwise get through as 5.
        if (plain.isEmpty() || plain.front() == QLatin1Char('+') ||
            plain.front() == QLatin1Char('-')) {
            return std::nullopt;
        }
        d = Decimal::parse(plain);
    }
    if (d && negative) {
        // Flipped rather than set, as a radix number can already be negative: "-&HFFFF" is 1.
        d->negative = !d->negative;
    }
    return d;
}

bool IsNumeric(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return false;
    }
    switch (value.metaType().id()) {
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return ReadNumber(value.toString()).has_value();
        // Dates are turned away here even though CDbl converts a QDate to its serial.
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime:
            return false;
        default:
            break;
    }
    if (value.metaType() == QMetaType::fromType<Money>()) {
        return true;
    }
    return value.canConvert<double>();
}

double CDbl(const QVariant& value) {
    const int type = value.metaType().id();
    // Returned as it is: a trip through decimal digits could change the value. Infinities and NaN
    // are therefore not refused here.
    if (type == QMetaType::Double || type == QMetaType::Float) {
        return value.toDouble();
    }
    return checkedDouble(toDecimal(value));
}

int CInt(const QVariant& value) {
    return static_cast<int>(wholeNumber(value, -32768, 32767));
}

int CLng(const QVariant& value) {
    return static_cast<int>(
        wholeNumber(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

Money CCur(const QVariant& value) {
    // Four decimals are kept as a whole number: "1,234.5678" gives a raw value of 12345678.
    const std::optional<qint64> raw = toDecimal(value).toScaled(4);
    if (!raw) {
        fail(ConversionError::Overflow);
    }
    return Money::fromRaw(*raw);
}

bool CBool(const QVariant& value) {
    if (value.metaType().id() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // The words are tried first because toDecimal would refuse them. Other texts must be
        // numbers, so "0" is false and "yes" throws a type mismatch.
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return !toDecimal(value).isZero();
}

QString CStr(double value) {
    // Infinity and NaN have no digits to print, so they count as Overflow.
    if (!std::isfinite(value)) {
        fail(ConversionError::Overflow);
    }
    return FormatNumber(Decimal::fromDouble(value), QString());
}

QString CStr(Money value) {
    return value.toString();
}

QString Str(double value) {
    return value < 0 ? CStr(value) : QLatin1Char(' ') + CStr(value);
}

QString Str(Money value) {
    return value < 0 ? value.toString() : QLatin1Char(' ') + value.toString();
}

}  // namespace ui
