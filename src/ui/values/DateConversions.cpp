/*
 * Converts variants, text and day-count numbers to QDateTime and back, and does interval
 * arithmetic on dates. CDate is the way in for DateValue, DateText, DateAdd and DateDiff: it sorts
 * by the variant's type, hands text to readDateText and sends the remaining types through CDbl to
 * fromDateSerial. The text readers answer with an empty optional when the text does not fit; CDate
 * turns that into a ConversionError, IsDate into false. A time without a date sits on ZeroDate,
 * which is also day 0 of the serial numbers.
 */
#include <QRegularExpression>
#include <cmath>

#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace ui {

namespace {

// 64 bits wide, so that a day count times this value is computed in 64 bits; 25 days in
// milliseconds already exceed an int.
constexpr qint64 MsecsPerDay = 86400000;

[[noreturn]] void failDateConversion(ConversionError::Code code) {
    throw ConversionError(code);
}

const char* const MonthNames[] = {"january",   "february", "march",    "april",
                                  "may",       "june",     "july",     "august",
                                  "september", "october",  "november", "december"};

// A month's name or an abbreviation of at least three letters; 0 when the word is none.
int monthOfName(const QString& word) {
    const QString w = word.toLower();
    // Two letters can fit several months ("ma", "ju"), while three letters tell all twelve apart.
    if (w.size() < 3) {
        return 0;
    }
    for (int m = 0; m < 12; ++m) {
        // The name must start with the word, not the reverse: "sept" gives 9, "sepx" gives 0.
        if (QLatin1String(MonthNames[m]).startsWith(w)) {
            return m + 1;
        }
    }
    return 0;
}

// Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999.
int fullYear(const QString& digits) {
    const int y = digits.toInt();
    // The count of digits decides, not the value: "09" becomes 2009, but "009" stays 9 and is then
    // refused by makeDate.
    if (digits.size() <= 2) {
        return y < 30 ? 2000 + y : 1900 + y;
    }
    return y;
}

std::optional<QDate> makeDate(int year, int month, int day) {
    // Years 100 to 9999 are the range that checkedRange and fromDateSerial keep too.
    // QDate::isValid refuses days such as February 30.
    if (year < 100 || year > 9999 || !QDate::isValid(year, month, day)) {
        return std::nullopt;
    }
    return QDate(year, month, day);
}

// Reads a date without a time; the text must already be simplified. A numeric match settles the
// answer, good or bad, while the patterns with a month name let the text go on to the next pattern
// when the word is no month.
std::optional<QDate> readDatePart(const QString& text) {
    using RE = QRegularExpression;
    // The \2 demands the same separator twice, so "4/5-2009" does not match.
    static const RE numeric(QStringLiteral(R"(^(\d{1,4})([/.-])(\d{1,2})(?:\2(\d{1,4}))?$)"));
    static const RE monthFirst(
        QStringLiteral(R"(^([a-z]+)\.?\s*(\d{1,2})(?:st|nd|rd|th)?(?:\s*,?\s*(\d{2,4}))?$)"),
        RE::CaseInsensitiveOption);
    static const RE dayFirst(QStringLiteral(R"(^(\d{1,2})[\s-]*([a-z]+)\.?(?:[\s,-]*(\d{2,4}))?$)"),
                             RE::CaseInsensitiveOption);
    static const RE monthYear(QStringLiteral(R"(^([a-z]+)\.?[\s,-]*(\d{4})$)"),
                              RE::CaseInsensitiveOption);
    // Needs a blank after the weekday. The weekday is dropped without being compared with the
    // date, so a wrong one does no harm.
    static const RE weekday(QStringLiteral(R"(^(sun|mon|tue|wed|thu|fri|sat)[a-z]*\.?,?\s+)"),
                            RE::CaseInsensitiveOption);

    // Stands in for a missing year, so "2/29" is a date in leap years and refused in others.
    const int thisYear = QDate::currentDate().year();
    QString s = text;
    s.remove(weekday);
    if (const auto m = numeric.match(s); m.hasMatch()) {
        const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
        // Three or four leading digits mean a year, and then a day of one or two digits is
        // required. With fewer leading digits the first number is the month: "13/5/2009" gives
        // nothing, as it is not tried again with the day first.
        if (a.size() >= 3) {  // year first: 2009-04-05, 2009/04/05
            if (c.isEmpty() || c.size() > 2) {
                return std::nullopt;
            }
            return makeDate(a.toInt(), b.toInt(), c.toInt());
        }
        // Month first: 4/5/2009, 04-05-09, 4/5 (this year)
        return makeDate(c.isEmpty() ? thisYear : fullYear(c), a.toInt(), b.toInt());
    }
    if (const auto m = monthFirst.match(s); m.hasMatch() && monthOfName(m.captured(1))) {
        const QString y = m.captured(3);
        return makeDate(y.isEmpty() ? thisYear : fullYear(y), monthOfName(m.captured(1)),
                        m.captured(2).toInt());
    }
    // "1 PM" also has this shape. monthOfName returns 0 for "PM", which lets the text fall through
    // and be read as a time later.
    if (const auto m = dayFirst.match(s); m.hasMatch() && monthOfName(m.captured(2))) {
        const QString y = m.captured(3);
        return makeDate(y.isEmpty() ? thisYear : fullYear(y), monthOfName(m.captured(2)),
                        m.captured(1).toInt());
    }
    if (const auto m = monthYear.match(s); m.hasMatch() && monthOfName(m.captured(1))) {
        return makeDate(m.captured(2).toInt(), monthOfName(m.captured(1)), 1);
    }
    return std::nullopt;
}

// "13:45", "1:45:10 PM", "1 PM", "01:45 a.m."
std::optional<QTime> readTimePart(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})(?::(\d{1,2})(?::(\d{1,2}))?)?\s*(?:([ap])\.?(?:m\.?)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    // A bare number such as "13" is no time: it needs minutes or an a/p letter.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty())) {
        return std::nullopt;
    }
    int hour = m.captured(1).toInt();
    // Groups that did not take part are empty, and toInt makes them 0, so "1 PM" has minute and
    // second 0.
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).toInt();
    if (!m.captured(4).isEmpty()) {
        if (hour > 12) {
            return std::nullopt;
        }
        // The remainder moves 12 to 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12, 1 PM gives 13.
        hour = hour % 12 + (m.captured(4).toLower() == QLatin1String("p") ? 12 : 0);
    }
    if (!QTime::isValid(hour, minute, second)) {
        return std::nullopt;
    }
    return QTime(hour, minute, second);
}

// Tries the whole text as a date, then as a time, then each split into two parts. Dates themselves
// may contain blanks, so the whole text has to be tried before any split.
std::optional<QDateTime> readDateText(const QString& text) {
    // Leaves single blanks between words and none at the ends, which the patterns and the split
    // below count on.
    const QString s = text.simplified();
    if (s.isEmpty()) {
        return std::nullopt;
    }
    if (const auto date = readDatePart(s)) {
        return QDateTime(*date, QTime(0, 0));
    }
    if (const auto time = readTimePart(s)) {
        return QDateTime(ZeroDate, *time);
    }
    // A date and a time, in either order, split at a blank.
    for (qsizetype i = s.indexOf(QLatin1Char(' ')); i > 0; i = s.indexOf(QLatin1Char(' '), i + 1)) {
        // A split that fails on one side moves on to the next blank. In "Mar 5 2009 1 PM", "Mar 5"
        // is a date but "2009 1 PM" is no time; two blanks further, "Mar 5 2009" and "1 PM" both
        // fit.
        const QString left = s.left(i), right = s.mid(i + 1);
        if (const auto date = readDatePart(left)) {
            if (const auto time = readTimePart(right)) {
                return QDateTime(*date, *time);
            }
        }
        if (const auto time = readTimePart(left)) {
            if (const auto date = readDatePart(right)) {
                return QDateTime(*date, *time);
            }
        }
    }
    return std::nullopt;
}

bool isNullValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return true;
    }
    // In Qt 6 a variant holding an invalid QDateTime or QDate does not itself count as null, so
    // the content is checked as well.
    if (value.metaType().id() == QMetaType::QDateTime) {
        return !value.toDateTime().isValid();
    }
    if (value.metaType().id() == QMetaType::QDate) {
        return !value.toDate().isValid();
    }
    return false;
}

// Adds on the clock face, carrying whole days into the date. The division rounds down, so that the
// rest lies within one day: 00:30 less one hour is -1800000, which gives days -1 and rest
// 84600000, or 23:30 the day before.
QDateTime addMsecs(const QDateTime& value, qint64 msecs) {
    const qint64 total = value.time().msecsSinceStartOfDay() + msecs;
    const qint64 days =
        total >= 0 ? total / MsecsPerDay : -((-total + MsecsPerDay - 1) / MsecsPerDay);
    const qint64 rest = total - days * MsecsPerDay;
    return QDateTime(value.date().addDays(days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(rest)));
}

// Passes a result through or throws, so DateAdd can wrap each of its results in it.
QDateTime checkedRange(const QDateTime& value) {
    if (!value.isValid() || value.date().year() < 100 || value.date().year() > 9999) {
        failDateConversion(ConversionError::InvalidProcedureCall);
    }
    return value;
}

// Counts of whole units since the zero date, for boundary counting.
qint64 unitIndex(const QDateTime& value, qint64 msecsPerUnit) {
    const qint64 msecs =
        ZeroDate.daysTo(value.date()) * MsecsPerDay + value.time().msecsSinceStartOfDay();
    // Rounds down rather than toward zero; otherwise the units just before and just after the zero
    // date would share index 0. With hours, 23:30 on the day before gives -1 and 00:30 on the zero
    // date gives 0.
    return msecs >= 0 ? msecs / msecsPerUnit : -((-msecs + msecsPerUnit - 1) / msecsPerUnit);
}

}  // namespace

// Null and invalid values throw InvalidUseOfNull, unreadable text throws TypeMismatch. A QDateTime
// comes back as it is, without a check of its year.
QDateTime CDate(const QVariant& value) {
    if (isNullValue(value)) {
        failDateConversion(ConversionError::InvalidUseOfNull);
    }
    switch (value.metaType().id()) {
        case QMetaType::QDateTime:
            return value.toDateTime();
        case QMetaType::QDate:
            return QDateTime(value.toDate(), QTime(0, 0));
        case QMetaType::QTime:
            return QDateTime(ZeroDate, value.toTime());
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const std::optional<QDateTime> d = readDateText(value.toString());
            if (!d) {
                failDateConversion(ConversionError::TypeMismatch);
            }
            return *d;
        }
        default:
            return fromDateSerial(CDbl(value));
    }
}

// Answers false for numbers, although CDate takes them as serials; false here does not mean that
// CDate would fail.
bool IsDate(const QVariant& value) {
    if (isNullValue(value)) {
        return false;
    }
    switch (value.metaType().id()) {
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime:
            return true;
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return readDateText(value.toString()).has_value();
        default:
            return false;
    }
}

// A value that is a time alone gives ZeroDate. Errors from CDate pass through.
QDate DateValue(const QVariant& value) {
    return CDate(value).date();
}

// The fraction is the time of day as a magnitude, pointing away from zero. One day before the zero
// date at 06:00 is -1.25, not -0.75, and fromDateSerial reads it the same way.
double toDateSerial(const QDateTime& value) {
    const qint64 days = ZeroDate.daysTo(value.date());
    const double fraction = static_cast<double>(value.time().msecsSinceStartOfDay()) / MsecsPerDay;
    return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}

QDateTime fromDateSerial(double serial) {
    // Must come before the casts, since converting a NaN or an oversized double to an integer is
    // undefined. The year check below sets the exact limits.
    if (!std::isfinite(serial) || std::abs(serial) > 3e6) {
        failDateConversion(ConversionError::Overflow);
    }
    const double days = std::trunc(serial);
    // Rounding can reach a full day, which is no valid QTime: 0.999999999999 rounds to 86400000
    // and is held at 86399999, the last millisecond. The date does not move on.
    const qint64 msecs =
        std::min<qint64>(std::llround(std::abs(serial - days) * MsecsPerDay), MsecsPerDay - 1);
    const QDateTime value(ZeroDate.addDays(static_cast<qint64>(days)),
                          QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
    if (value.date().year() < 100 || value.date().year() > 9999) {
        failDateConversion(ConversionError::Overflow);
    }
    return value;
}

// Null gives an empty text instead of the error that CDate would throw; unreadable text still
// throws.
QString DateText(const QVariant& value) {
    if (isNullValue(value)) {
        return QString();
    }
    return FormatDateTime(CDate(value), QStringLiteral("General Date"));
}

QDateTime DateAdd(const QString& interval, qint64 number, const QVariant& date) {
    const QDateTime d = CDate(date);
    const QString unit = interval.toLower();
    // The limit keeps the cast to int and 3 * n below within int, and the millisecond products
    // within qint64.
    if (std::abs(number) > 10000000) {
        failDateConversion(ConversionError::InvalidProcedureCall);
    }
    const int n = static_cast<int>(number);
    if (unit == QLatin1String("yyyy")) {
        return checkedRange(QDateTime(d.date().addYears(n), d.time()));
    }
    if (unit == QLatin1String("q")) {
        return checkedRange(QDateTime(d.date().addMonths(3 * n), d.time()));
    }
    // addMonths falls back to the last day of a shorter month: January 31, 2009 plus 1 gives
    // February 28, 2009.
    if (unit == QLatin1String("m")) {
        return checkedRange(QDateTime(d.date().addMonths(n), d.time()));
    }
    // All three add single days. "w" is not a week here; "ww" is.
    if (unit == QLatin1String("d") || unit == QLatin1String("y") || unit == QLatin1String("w")) {
        return checkedRange(QDateTime(d.date().addDays(n), d.time()));
    }
    if (unit == QLatin1String("ww")) {
        return checkedRange(QDateTime(d.date().addDays(7 * number), d.time()));
    }
    if (unit == QLatin1String("h")) {
        return checkedRange(addMsecs(d, number * 3600000));
    }
    if (unit == QLatin1String("n")) {
        return checkedRange(addMsecs(d, number * 60000));
    }
    if (unit == QLatin1String("s")) {
        return checkedRange(addMsecs(d, number * 1000));
    }
    failDateConversion(ConversionError::InvalidProcedureCall);
}

// Counts from date1 to date2, negative when date2 is earlier. Apart from "w", the units count
// boundaries crossed, not time elapsed: December 31 to January 1 is 1 for "yyyy", "q", "m" and "d"
// alike.
qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2) {
    const QDateTime a = CDate(date1);
    const QDateTime b = CDate(date2);
    const QDate da = a.date(), db = b.date();
    const QString unit = interval.toLower();
    if (unit == QLatin1String("yyyy")) {
        return db.year() - da.year();
    }
    if (unit == QLatin1String("q")) {
        // Numbers the quarters in one row across years: December 2008 is 8035 and January 2009 is
        // 8036.
        return (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    }
    if (unit == QLatin1String("m")) {
        return (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    }
    if (unit == QLatin1String("d") || unit == QLatin1String("y")) {
        return da.daysTo(db);
    }
    // Full spans of seven days, cut toward zero: 13 days give 1, and -13 give -1.
    if (unit == QLatin1String("w")) {
        return da.daysTo(db) / 7;
    }
    // Qt numbers Monday 1 to Sunday 7, so % 7 is the days since Sunday. Saturday to the next day
    // gives 1, Sunday to the Saturday after it gives 0.
    if (unit == QLatin1String("ww")) {
        // Sundays crossed: the distance between the Sundays that start the two weeks.
        const QDate weekA = da.addDays(-(da.dayOfWeek() % 7));
        const QDate weekB = db.addDays(-(db.dayOfWeek() % 7));
        return weekA.daysTo(weekB) / 7;
    }
    // From 10:59 to 11:00 is 1 hour, because the index changes, though one minute passed.
    if (unit == QLatin1String("h")) {
        return unitIndex(b, 3600000) - unitIndex(a, 3600000);
    }
    if (unit == QLatin1String("n")) {
        return unitIndex(b, 60000) - unitIndex(a, 60000);
    }
    if (unit == QLatin1String("s")) {
        return unitIndex(b, 1000) - unitIndex(a, 1000);
    }
    failDateConversion(ConversionError::InvalidProcedureCall);
}

}  // namespace ui
