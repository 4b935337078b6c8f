/*
 * Turns numbers, dates, booleans and texts into text by a mask. The Format overloads reduce their
 * value to a Decimal or a QDateTime; formatDecimal and formatDate then ask maskKind which engine
 * the mask needs and cross over through the date serial when value and mask disagree. Texts take a
 * third path, formatText, which first tries to read them as a number or a date.
 */
#include "ui/values/Formats.h"

#include <cmath>

#include "ui/values/Conversions.h"
#include "ui/values/MaskText.h"

namespace ui {

namespace {

// True when the mask is one of the names, in any case.
template <std::size_t N>
bool isNamed(const QString& mask, const char* const (&names)[N]) {
    const QString key = mask.toLower();
    return std::any_of(std::begin(names), std::end(names),
                       [&key](const char* n) { return key == QLatin1String(n); });
}

// Kept in lower case because isNamed lowers the mask only. Without this list the scan in maskKind
// would take "Fixed" for a date mask, because of its "d". namedNumberFormat answers the same
// names, so the two must change together.
const char* const NumberNames[] = {"general number", "fixed",      "standard", "percent",
                                   "yes/no",         "true/false", "on/off"};
const char* const DateNames[] = {"general date", "long date",   "medium date", "short date",
                                 "long time",    "medium time", "short time"};

QString formatDecimal(const Decimal& value, const QString& mask) {
    // Only a date mask diverts a number: an empty or purely literal mask stays with FormatNumber.
    // With a date mask 1.5 is noon on 31 December 1899.
    if (maskKind(mask) == MaskKind::Date) {
        return FormatDateTime(fromDateSerial(value.toDouble()), mask);
    }
    return FormatNumber(value, mask);
}

QString formatDate(const QDateTime& value, const QString& mask) {
    // The mirror of formatDecimal: a purely literal mask stays with the value's own kind, here the
    // date engine.
    if (!mask.isEmpty() && maskKind(mask) == MaskKind::Number) {
        return FormatNumber(Decimal::fromDouble(toDateSerial(value)), mask);
    }
    return FormatDateTime(value, mask);
}

QString formatText(const QString& text, const QString& mask) {
    if (mask.isEmpty()) {
        return text;
    }
    const MaskKind kind = maskKind(mask);
    // A number reading is tried before a date reading, so a mask of literals alone sees a text
    // that reads as both as a number. With a date mask the number reading is skipped: a text of
    // digits is not taken for a date serial.
    if (kind != MaskKind::Date) {
        if (const std::optional<Decimal> d = ReadNumber(text)) {
            return FormatNumber(*d, mask);
        }
    }
    if (kind != MaskKind::Number && IsDate(text)) {
        return FormatDateTime(CDate(text), mask);
    }
    return text;
}

}  // namespace

MaskKind maskKind(const QString& mask) {
    if (isNamed(mask, NumberNames)) {
        return MaskKind::Number;
    }
    if (isNamed(mask, DateNames)) {
        return MaskKind::Date;
    }
    // The first token decides: a mask is typed by its first placeholder.
    for (qsizetype i = 0; i < mask.size();) {
        QString literal;
        // Quoted and escaped characters must not type the mask: "Due" in quotes before 0 is a
        // number mask, while a bare Due 0 is a date mask by its "D".
        if (readMaskLiteral(mask, i, literal)) {
            continue;
        }
        const QChar c = mask[i].toLower();
        if (QStringLiteral("0#.%").contains(c)) {
            return MaskKind::Number;
        }
        // Of these prefixes only ttttt changes the outcome, as it holds no other date letter; the
        // AM/PM forms would be recognised by their "/" or "m" a step later.
        const QStringView rest = QStringView(mask).mid(i);
        if (QStringLiteral("dmyhnswqc/:").contains(c) ||
            rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive) ||
            rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive) ||
            rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
            rest.startsWith(QLatin1String("ttttt"), Qt::CaseInsensitive)) {
            return MaskKind::Date;
        }
        ++i;
    }
    return MaskKind::Literal;
}

QString Format(const QVariant& value, const QString& mask) {
    if (!value.isValid() || value.isNull()) {
        return QString();
    }
    switch (value.metaType().id()) {
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return formatText(value.toString(), mask);
        case QMetaType::QDate:
            return formatDate(QDateTime(value.toDate(), QTime(0, 0)), mask);
        case QMetaType::QDateTime:
            return formatDate(value.toDateTime(), mask);
        case QMetaType::QTime:
            // Placed on day 0, a time has a serial below 1: 06:00 with the mask "0.00" gives 0.25.
            return formatDate(QDateTime(ZeroDate, value.toTime()), mask);
        case QMetaType::Bool:
            if (mask.isEmpty()) {
                return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            }
            // True counts as -1, so the mask "0" shows "-1" and "Yes/No" shows "Yes".
            return formatDecimal(Decimal::fromScaled(value.toBool() ? -1 : 0, 0), mask);
        case QMetaType::Double:
        case QMetaType::Float:
            return Format(value.toDouble(), mask);
        default:
            break;
    }
    // Money's type id is assigned at run time, so it cannot be a case label above.
    if (value.metaType() == QMetaType::fromType<Money>()) {
        return Format(value.value<Money>(), mask);
    }
    // Integers have no case above and arrive here. A value that cannot become one is returned as
    // its own text, without regard to the mask.
    if (value.canConvert<qlonglong>()) {
        return Format(value.toLongLong(), mask);
    }
    return value.toString();
}

QString Format(Money value, const QString& mask) {
    // The stored integer goes over with its four decimals and never passes through a double, so
    // halves are exact: 1.2250 with "0.00" gives 1.23.
    return formatDecimal(Decimal::fromScaled(value.raw(), 4), mask);
}

QString Format(double value, const QString& mask) {
    if (!std::isfinite(value)) {
        throw ConversionError(ConversionError::Overflow);
    }
    if (mask.isEmpty()) {
        return CStr(value);
    }
    return formatDecimal(Decimal::fromDouble(value), mask);
}

QString Format(int value, const QString& mask) {
    return formatDecimal(Decimal::fromScaled(value, 0), mask);
}

QString Format(qlonglong value, const QString& mask) {
    return formatDecimal(Decimal::fromScaled(value, 0), mask);
}

QString Format(const QDate& date, const QString& mask) {
    if (!date.isValid()) {
        return QString();
    }
    return formatDate(QDateTime(date, QTime(0, 0)), mask);
}

QString Format(const QDateTime& dateTime, const QString& mask) {
    if (!dateTime.isValid()) {
        return QString();
    }
    return formatDate(dateTime, mask);
}

}  // namespace ui
