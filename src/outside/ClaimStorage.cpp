#include "outside/ClaimStorage.h"

#include <QLocale>
#include <QRegularExpression>

#include "app/Globals.h"
#include "data/Db.h"
#include "data/RecordSet.h"

namespace outside::claim {

data::Db& db() {
    return app::sqlConnection();
}

QString key(const QString& value) {
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1).isSpace()) {
        --end;
    }
    return value.left(end);
}

QString memberKey(const QString& value) {
    QString v = value;
    v.remove(QLatin1Char('-'));
    return key(v);
}

QVariant dateValue(const QDate& date) {
    if (!date.isValid() || date == NullDate()) {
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
    if (rs.isNull(column)) {
        return NullDate();
    }
    const QDate d = rs.toDate(column);
    return d.isValid() ? d : NullDate();
}

QDateTime readDateTime(const data::RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        return NullDateTime();
    }
    const QDateTime dt = rs.toDateTime(column);
    return dt.isValid() ? dt : NullDateTime();
}

ui::Money readMoney(const data::RecordSet& rs, const QString& column) {
    // SQLite keeps a NUMERIC value as a double; it is rounded to the four decimals an amount
    // has.
    return ui::Money::fromVariant(rs.value(column));
}

QString generalDateText(const QDateTime& value) {
    const QString date = value.date().toString(QStringLiteral("M/d/yyyy"));
    if (value.time() == QTime(0, 0)) {
        return date;
    }
    return date + QLatin1Char(' ') +
           QLocale::c().toString(value.time(), QStringLiteral("h:mm:ss AP"));
}

std::optional<QTime> parseTimeText(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\s*([AaPp])[Mm])?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        hour = hour % 12 + (half == QLatin1String("P") ? 12 : 0);
    }
    const QTime t(hour, minute, second);
    if (!t.isValid()) {
        return std::nullopt;
    }
    return t;
}

std::optional<QDateTime> parseDateText(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(.+))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid()) {
        return std::nullopt;
    }
    QTime t(0, 0);
    if (!m.captured(4).isEmpty()) {
        const std::optional<QTime> parsed = parseTimeText(m.captured(4));
        if (!parsed) {
            return std::nullopt;
        }
        t = *parsed;
    }
    return QDateTime(d, t);
}

int leadingNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) {
        return 0;
    }
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    return ok ? n : 0;
}

QString personName(const QString& last, const QString& first, const QString& middle) {
    if (last.trimmed().isEmpty() && first.trimmed().isEmpty() && middle.trimmed().isEmpty()) {
        return QString();
    }
    const QString name = last.trimmed() + QStringLiteral(", ") + first.trimmed() +
                         QLatin1Char(' ') + middle.trimmed();
    return key(name);
}

QString ZipPlace::placeText() const {
    if (cityName.isEmpty() && province.isEmpty()) {
        return QString();
    }
    return cityName + QStringLiteral(", ") + province;
}

ZipPlace zipPlace(const QString& zipCode) {
    const QString zip = key(zipCode);
    if (zip.isEmpty()) {
        return {};
    }
    data::RecordSet rs = db().open(
        QStringLiteral(
            "SELECT CityName, Province FROM Build_File.tbCoZipCode WHERE ZipCode = ? LIMIT 1"),
        {zip});
    if (rs.eof()) {
        return {};
    }
    return {key(rs.text(QStringLiteral("CityName"))), key(rs.text(QStringLiteral("Province")))};
}

}  // namespace outside::claim
