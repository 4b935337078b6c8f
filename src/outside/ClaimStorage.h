#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "ui/Money.h"

namespace data {
class Db;
class RecordSet;
}  // namespace data

// Helpers shared by the parts of the claim record: the connection, keys, the two sentinel
// dates and the conversions between property values and column values.
namespace outside::claim {

// The spec's "no date": 01/01/1900. Stored as NULL, read back as this date.
inline QDate NullDate() {
    return QDate(1900, 1, 1);
}
inline QDateTime NullDateTime() {
    return QDateTime(NullDate(), QTime(0, 0));
}

// The session's connection.
data::Db& db();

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

// The date and time as the workstation writes a date-time without a format: the short date,
// then a blank and the time of day unless the time is midnight ("4/5/2009 2:30:00 PM").
QString generalDateText(const QDateTime& value);
// Reads a date text of the forms the claim windows hand over: "mm/dd/yyyy",
// "mm/dd/yyyy hh:mm:ss" (24 hours) and the general date text. Nothing for any other text.
std::optional<QDateTime> parseDateText(const QString& text);
// Reads a time of day "hh:mm:ss" (24 hours, also "hh:mm" and "h:mm:ss AM"). Nothing otherwise.
std::optional<QTime> parseTimeText(const QString& text);

// The number at the start of a text ("45", "3 M" -> 3; "" and "abc" -> 0).
int leadingNumber(const QString& text);

// "Last, First Middle" with each part trimmed and the whole right-trimmed; "" when the three
// parts are empty (no claim or member loaded).
QString personName(const QString& last, const QString& first, const QString& middle);

// The place text of a zip code ("City, Province") and its two parts; empty when unknown.
struct ZipPlace {
    QString cityName;
    QString province;
    QString placeText() const;
};
ZipPlace zipPlace(const QString& zipCode);

}  // namespace outside::claim
