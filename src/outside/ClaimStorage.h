#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace data {
class Db;
class RecordSet;
}  // namespace data

// Helpers shared by the parts of the claim record: keys, the "no date" and
// the conversions between property values and column values.
namespace outside::claim {

// The "no date" (01/01/1900) as a date-time: stored as NULL, read back as this value.
inline QDateTime NullDateTime() {
    return QDateTime(ui::NullDate, QTime(0, 0));
}

// A key as the database compares it: trailing blanks removed, leading blanks kept.
QString key(const QString& value);
// A member number as the member look-up compares it: dashes and trailing blanks removed.
QString memberKey(const QString& value);

// Column values of dates: NULL for NullDate (and for an invalid value), the value otherwise.
QVariant dateValue(const QDate& date);
QVariant dateTimeValue(const QDateTime& dateTime);
// Column reads: NULL is NullDate; the zero date and every other date come back unchanged.
QDate readDate(const data::RecordSet& rs, const QString& column);
QDateTime readDateTime(const data::RecordSet& rs, const QString& column);

// An amount column (NULL reads as 0).
ui::Money readMoney(const data::RecordSet& rs, const QString& column);

// A date text of the forms the windows hand over ("mm/dd/yyyy", "mm/dd/yyyy hh:mm:ss", the
// general date text); nothing for a text that is no date.
std::optional<QDateTime> readDateText(const QString& text);
// A time of day "hh:mm:ss" (also "h:mm:ss AM"); nothing for any other text.
std::optional<QTime> readTimeText(const QString& text);

// "Last, First Middle"; "" when no part is given (nothing loaded).
QString displayName(const QString& last, const QString& first, const QString& middle);

}  // namespace outside::claim
