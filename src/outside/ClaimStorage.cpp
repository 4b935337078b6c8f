/*
 * Converts between the values a claim record holds and what its columns and texts carry. On the
 * way to the database an invalid date or the no-date value becomes an empty QVariant; on the way
 * back NULL or an invalid date becomes the no-date value again, so the column readers never return
 * an invalid date. The two text readers share one parser and tell a date from a time of day by the
 * date part of its result.
 */
#include "outside/ClaimStorage.h"

#include "data/Db.h"
#include "data/RecordSet.h"
#include "outside/Lookup.h"
#include "ui/values/Conversions.h"

namespace outside::claim {

QString key(const QString& value) {
    return rtrimmed(value);
}

QString memberKey(const QString& value) {
    QString v = value;
    // Dashes go wherever they stand: "12-3456-7 " becomes "1234567".
    v.remove(QLatin1Char('-'));
    return rtrimmed(v);
}

QVariant dateValue(const QDate& date) {
    if (!date.isValid() || date == ui::NullDate) {
        return {};
    }
    return date;
}

QVariant dateTimeValue(const QDateTime& dateTime) {
    if (!dateTime.isValid() || dateTime == NullDateTime()) {
        return {};
    }
    return dateTime;
}

QDate readDate(const data::RecordSet& rs, const QString& column) {
    const QDate d = rs.isNull(column) ? QDate() : rs.toDate(column);
    return d.isValid() ? d : ui::NullDate;
}

QDateTime readDateTime(const data::RecordSet& rs, const QString& column) {
    const QDateTime dt = rs.isNull(column) ? QDateTime() : rs.toDateTime(column);
    return dt.isValid() ? dt : NullDateTime();
}

ui::Money readMoney(const data::RecordSet& rs, const QString& column) {
    // SQLite keeps a NUMERIC value as a double; it is rounded to the four decimals an amount
    // has.
    return ui::Money::fromVariant(rs.value(column));
}

std::optional<QDateTime> readDateText(const QString& text) {
    if (!ui::IsDate(text)) {
        return std::nullopt;
    }
    const QDateTime dt = ui::CDate(text);
    // A time alone is no date.
    if (dt.date() == ui::ZeroDate && !text.contains(QLatin1Char('/')) &&
        !text.contains(QLatin1Char('-'))) {
        // "08:30" parses to the zero date and is refused here, while a text that writes the zero
        // date out with slashes or dashes is kept.
        return std::nullopt;
    }
    return dt;
}

std::optional<QTime> readTimeText(const QString& text) {
    if (!ui::IsDate(text)) {
        return std::nullopt;
    }
    const QDateTime dt = ui::CDate(text);
    if (dt.date() != ui::ZeroDate) {
        return std::nullopt;  // a date, not a time of day
    }
    return dt.time();
}

QString displayName(const QString& last, const QString& first, const QString& middle) {
    // Without this test three blank parts would come out as a lone comma, which personName puts
    // after the last name.
    if (last.trimmed().isEmpty() && first.trimmed().isEmpty() && middle.trimmed().isEmpty()) {
        return QString();
    }
    return outside::personName(last, first, middle);
}

}  // namespace outside::claim
