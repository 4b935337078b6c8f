/*
 * Turns settings columns of a record set into typed values. Each reader first goes through
 * required(), which refuses a missing or null value, and then converts; a failed conversion is
 * rethrown as DbError, so callers handle one error type. The record set is held by reference and
 * must outlive the reader.
 */
#include "data/SettingValues.h"

#include "data/DbError.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"

namespace data {

QVariant SettingValues::required(const QString& column) const {
    const QVariant v = rs_.value(column);
    if (!v.isValid() || v.isNull()) {
        throw DbError(QStringLiteral("The hospital setting %1 has no value.").arg(column));
    }
    return v;
}

QString SettingValues::text(const QString& column) const {
    return variantText(required(column));
}

// The caller supplies the name used in the message, so the same reading also serves texts that do
// not come from a settings column.
bool textToBoolean(const QString& text, const QString& what) {
    try {
        return ui::CBool(text);
    } catch (const ui::ConversionError&) {
        throw DbError(
            QStringLiteral("The value \"%1\" of %2 is not True or False.").arg(text, what));
    }
}

bool SettingValues::boolean(const QString& column) const {
    return textToBoolean(variantText(required(column)), column);
}

qint16 SettingValues::int16(const QString& column) const {
    try {
        return static_cast<qint16>(ui::CInt(required(column)));
    } catch (const ui::ConversionError&) {
        throw DbError(
            QStringLiteral("The hospital setting %1 is not a number from -32768 to 32767.")
                .arg(column));
    }
}

QDateTime SettingValues::date(const QString& column) const {
    const QVariant v = required(column);
    QDateTime dt;
    // Only a variant that already holds a date or a date-time is accepted. A plain date gets
    // midnight as its time; a date held as text leaves dt invalid and is refused below.
    if (v.metaType().id() == QMetaType::QDate) {
        dt = QDateTime(v.toDate(), QTime(0, 0));
    } else if (v.metaType().id() == QMetaType::QDateTime) {
        dt = v.toDateTime();
    }
    if (!dt.isValid()) {
        throw DbError(QStringLiteral("The hospital setting %1 is not a date.").arg(column));
    }
    return dt;
}

}  // namespace data
