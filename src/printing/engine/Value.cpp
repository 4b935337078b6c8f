/*
 * Reads loosely typed QVariants as the types of parameter fields and turns values back into report
 * text. Input takes one path: convertToType accepts a value whose own type fits, otherwise reads
 * its text through the readers at the top, and throws when that fails. toNumber and truthy use the
 * same readers but fall back to a default instead of throwing. Output goes through formatValue,
 * which sends numbers and plain dates through a per-thread table of finished texts and the rest
 * straight to valueFormatUncached.
 */
#include "printing/engine/Value.h"

#include <cmath>
#include <cstring>

#include "printing/engine/ReportError.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace engine {

namespace {

struct TypeName {
    ParamType type;
    const char* name;
};

// Both name lookups walk this one table, so a type added to ParamType needs a row here: without it
// paramTypeFromName cannot yield the type and paramTypeName gives an empty string for it.
constexpr TypeName typeNames[] = {
    {ParamType::String, "string"},     {ParamType::Number, "number"},
    {ParamType::Currency, "currency"}, {ParamType::Boolean, "boolean"},
    {ParamType::Date, "date"},         {ParamType::DateTime, "datetime"},
};

// Blank text counts as 0, while nullopt means the text is no number. Callers need the difference:
// toNumber turns nullopt into 0, convertToType turns it into an error.
std::optional<double> readNumber(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return 0.0;
    }
    if (const auto d = ui::ReadNumber(text)) {
        return d->toDouble();
    }
    return std::nullopt;
}

// The fixed words are tried first, then any number by its value, so "-1" is true. nullopt is left
// for other words, which truthy takes as true and convertToType refuses.
std::optional<bool> readBoolean(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("false") || t == QLatin1String("no") ||
        t == QLatin1String("0")) {
        return false;
    }
    if (t == QLatin1String("true") || t == QLatin1String("yes")) {
        return true;
    }
    if (const auto n = readNumber(t)) {
        return *n != 0.0;
    }
    return std::nullopt;
}

// Being noreturn lets the cases of convertToType end with this call; if it could return, control
// would run on into the next type's case.
[[noreturn]] void mismatch(const QVariant& value, ParamType type, const QString& field) {
    // The three texts are put in by one arg call, so a value that itself contains "%2" is shown as
    // it is and not filled in again.
    throw ReportError(QStringLiteral("The value \"%1\" does not fit the %2 parameter field %3.")
                          .arg(value.toString(), paramTypeName(type), field));
}

}  // namespace

// Case and outer blanks do not matter: " Currency " is looked up as "currency".
std::optional<ParamType> paramTypeFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    for (const TypeName& t : typeNames) {
        if (n == QLatin1String(t.name)) {
            return t.type;
        }
    }
    return std::nullopt;
}

QString paramTypeName(ParamType type) {
    for (const TypeName& t : typeNames) {
        if (t.type == type) {
            return QLatin1String(t.name);
        }
    }
    return QString();
}

// Bool is deliberately absent from the list, so callers that take Booleans as numbers test for
// them separately. A text of digits is no number here either, since the stored type decides and
// not the content.
bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

bool isDateValue(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

// Null gives 0 and a Boolean 1 or 0. Text that cannot be read also gives 0, so a caller cannot
// tell it from a real zero; convertToType reads text itself for that reason.
double toNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return 0.0;
    }
    if (isNumber(v)) {
        return v.toDouble();
    }
    if (v.metaType().id() == QMetaType::Bool) {
        return v.toBool() ? 1.0 : 0.0;
    }
    return readNumber(v.toString()).value_or(0.0);
}

// Null is false and a date is true. A text that readBoolean cannot interpret counts as true
// because it is not empty: "abc" is true, "no" and blanks are false.
bool truthy(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return false;
    }
    if (v.metaType().id() == QMetaType::Bool) {
        return v.toBool();
    }
    if (isNumber(v)) {
        return v.toDouble() != 0.0;
    }
    if (isDateValue(v)) {
        return true;
    }
    return readBoolean(v.toString()).value_or(true);
}

// Drops the time of day. When the text is no date, parseDateTime returns an invalid QDateTime
// whose date is invalid too, so callers test isValid.
QDate parseDate(const QString& text) {
    return parseDateTime(text).date();
}

QDateTime parseDateTime(const QString& text) {
    // IsDate is asked before CDate converts, so blank text and text it rejects give an invalid
    // result here without a conversion being tried.
    if (text.trimmed().isEmpty() || !ui::IsDate(text)) {
        return QDateTime();
    }
    return ui::CDate(text);
}

// Each case goes in the same order: null gives the type's empty value, a value of a fitting type
// is taken directly, and what is left is read as text or ends in mismatch. The result holds the
// field's own type, a double for both Number and Currency.
QVariant convertToType(const QVariant& value, ParamType type, const QString& fieldName) {
    const bool null = !value.isValid() || value.isNull();
    const int id = value.metaType().id();
    switch (type) {
        case ParamType::String:
            if (null) {
                return QString();
            }
            // Tested before the general text conversion because QVariant would write "true" in
            // small letters.
            if (id == QMetaType::Bool) {
                return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            }
            if (isNumber(value) || isDateValue(value)) {
                return formatValue(value);
            }
            return value.toString();
        case ParamType::Number:
        case ParamType::Currency:
            if (null) {
                return 0.0;
            }
            // A Boolean is accepted for a numeric field as 1 or 0 and does not pass through its
            // text.
            if (isNumber(value) || id == QMetaType::Bool) {
                return toNumber(value);
            }
            if (const auto n = readNumber(value.toString())) {
                return *n;
            }
            mismatch(value, type, fieldName);
        case ParamType::Boolean:
            if (null) {
                return false;
            }
            if (id == QMetaType::Bool || isNumber(value)) {
                return truthy(value);
            }
            if (const auto b = readBoolean(value.toString())) {
                return *b;
            }
            mismatch(value, type, fieldName);
        case ParamType::Date:
            if (null) {
                return QDate();
            }
            if (id == QMetaType::QDate) {
                return value.toDate();
            }
            if (id == QMetaType::QDateTime) {
                return value.toDateTime().date();
            }
            // Blank text means no date and must be caught before parsing, which would report it as
            // a mismatch.
            if (!isNumber(value) && value.toString().trimmed().isEmpty()) {
                return QDate();
            }
            if (const QDate d = parseDate(value.toString()); d.isValid()) {
                return d;
            }
            mismatch(value, type, fieldName);
        case ParamType::DateTime:
            if (null) {
                return QDateTime();
            }
            if (id == QMetaType::QDateTime) {
                return value.toDateTime();
            }
            if (id == QMetaType::QDate) {
                // A plain date becomes midnight of that day.
                return QDateTime(value.toDate(), QTime(0, 0));
            }
            if (!isNumber(value) && value.toString().trimmed().isEmpty()) {
                return QDateTime();
            }
            if (const QDateTime dt = parseDateTime(value.toString()); dt.isValid()) {
                return dt;
            }
            if (const QDate d = parseDate(value.toString()); d.isValid()) {
                return QDateTime(d, QTime(0, 0));
            }
            mismatch(value, type, fieldName);
    }
    // Reached only by a type outside the enumeration, since the cases above return or throw.
    return value;
}

bool isNumberMask(const QString& format) {
    return !format.isEmpty() && ui::maskKind(format) == ui::MaskKind::Number;
}

namespace {

// A number or a date with its mask: a report prints the same amounts and dates on many rows,
// and reading a mask costs more than looking its text up.
struct ValueFormatKey {
    // Tells a date from a number when the other fields agree: the number 0 and Julian day 0 under
    // one mask would otherwise be the same key.
    bool date = false;
    double number = 0.0;
    qint64 day = 0;
    QString format;
    // Numbers are compared by their bytes. With == a NaN would not match itself and would be added
    // again at every use, and 0.0 and -0.0 would share one text. For dates the number is left out,
    // as it is in qHash, so equal keys hash alike.
    bool operator==(const ValueFormatKey& o) const {
        return date == o.date && day == o.day && format == o.format &&
               (date || std::memcmp(&number, &o.number, sizeof number) == 0);
    }
};

size_t qHash(const ValueFormatKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.date, k.date ? 0.0 : k.number, k.day, k.format);
}

QString valueFormatUncached(const QVariant& value, const QString& format);

// The value must be the one the key was built from, because the text made from it is stored under
// that key. The table belongs to the thread, so no lock is needed, and the text is returned as a
// copy that outlives a later clear.
QString valueFormatKept(ValueFormatKey key, const QVariant& value) {
    // The texts of the values seen last; a report of many different values starts again.
    constexpr qsizetype keptTexts = 4096;
    thread_local QHash<ValueFormatKey, QString> texts;
    const auto found = texts.constFind(key);
    if (found != texts.constEnd()) {
        return *found;
    }
    if (texts.size() >= keptTexts) {
        texts.clear();
    }
    // Made before the insert, which moves the key and its format away.
    QString text = valueFormatUncached(value, key.format);
    texts.insert(std::move(key), text);
    return text;
}

}  // namespace

QString formatValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull()) {
        return QString();
    }
    const int id = value.metaType().id();
    if (id != QMetaType::Bool && isNumber(value)) {
        // Every kind of number is formatted as its double.
        return valueFormatKept(ValueFormatKey{false, value.toDouble(), 0, format}, value);
    }
    // Only plain dates are kept. The key holds a day without a time, so two QDateTime values of
    // one day would get the same text.
    if (id == QMetaType::QDate) {
        return valueFormatKept(ValueFormatKey{true, 0.0, value.toDate().toJulianDay(), format},
                               value);
    }
    return valueFormatUncached(value, format);
}

namespace {

QString valueFormatUncached(const QVariant& value, const QString& format) {
    const int id = value.metaType().id();
    if (id == QMetaType::Bool) {
        // With "Paid;Unpaid", provided it is no number mask, true prints the first part and false
        // the second. A number mask with sections also has semicolons, so it is ruled out and the
        // default words are printed.
        if (format.contains(QLatin1Char(';')) && !isNumberMask(format)) {
            return value.toBool() ? format.section(QLatin1Char(';'), 0, 0)
                                  : format.section(QLatin1Char(';'), 1, 1);
        }
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    try {
        if (isNumber(value)) {
            // A mask of another kind is replaced by an empty one, so the number still prints in
            // its plain form.
            return ui::Format(value.toDouble(), isNumberMask(format) ? format : QString());
        }
        const bool dateMask = !format.isEmpty() && ui::maskKind(format) == ui::MaskKind::Date;
        if (id == QMetaType::QDate) {
            const QDate d = value.toDate();
            return d.isValid() ? ui::Format(d, dateMask ? format : QStringLiteral("mm/dd/yyyy"))
                               : QString();
        }
        if (id == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            return dt.isValid()
                       ? ui::Format(dt,
                                    dateMask ? format : QStringLiteral("mm/dd/yyyy hh:mm AM/PM"))
                       : QString();
        }
    } catch (const ui::ConversionError&) {
        // An infinite or undefined number prints nothing.
        return QString();
    }
    // Texts end here with their format unused.
    return value.toString();
}

}  // namespace

}  // namespace engine
