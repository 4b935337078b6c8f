/*
 * Writes a date and time as text by a mask such as "m/d/yyyy" or by a format name. FormatDateTime
 * settles General Date itself, swaps other names for their masks, then has tokenize cut the mask
 * into tokens and render write them out in order. The two steps are apart because an AM/PM mark
 * anywhere in the mask changes how an hour before it is written. Some tokens stand for a whole
 * format, and for these render calls FormatDateTime again with a fixed mask.
 */
#include <QList>

#include "ui/values/Formats.h"
#include "ui/values/MaskText.h"

namespace ui {

namespace {

// Fixed English names, indexed by month - 1. The short form is the first three letters.
const char* const FormatMonthNames[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
// Sunday comes first, to match the weekday number 0 to 6 that render computes.
const char* const DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

// What one token writes. The switch in render has no default, so a kind added here writes nothing
// until it gets a case there.
enum class DatePart {
    Literal,
    Day,
    Day0,
    DayShort,
    DayLong,
    ShortDate,
    LongDate,
    Weekday,
    WeekOfYear,
    Month,
    Month0,
    MonthShort,
    MonthLong,
    Quarter,
    DayOfYear,
    Year2,
    Year4,
    Hour,
    Hour0,
    Minute,
    Minute0,
    Second,
    Second0,
    LongTime,
    General,
    AmPmUpper,   // AM/PM
    AmPmLower,   // am/pm
    APUpper,     // A/P
    APLower,     // a/p
    AmPmSystem,  // AMPM: the workstation's designators
};

struct DateToken {
    DatePart part;
    QString text;  // Literal only
};

// Counts how many times the letter at i repeats (any case), at most max.
qsizetype runLength(const QString& mask, qsizetype i, qsizetype max) {
    const QChar c = mask[i].toLower();
    qsizetype n = 0;
    // At least 1 for a valid i, so callers may index their tables with n - 1. A longer run is cut:
    // seven d's give one token for six and another for one.
    while (i + n < mask.size() && mask[i + n].toLower() == c && n < max) {
        ++n;
    }
    return n;
}

// The view avoids copying the rest of the mask at every position.
bool startsWith(const QString& mask, qsizetype i, QLatin1String what) {
    return QStringView(mask).mid(i).startsWith(what, Qt::CaseInsensitive);
}

// Walks the mask once, taking the longest code at each position. Letter case matters just for the
// AM/PM and A/P marks, whose first letter picks upper or lower case.
QList<DateToken> tokenize(const QString& mask) {
    QList<DateToken> tokens;
    // Joins neighbouring literal text into one token.
    auto literal = [&tokens](const QString& text) {
        if (!tokens.isEmpty() && tokens.last().part == DatePart::Literal) {
            tokens.last().text += text;
        } else {
            tokens.append(DateToken{DatePart::Literal, text});
        }
    };
    auto add = [&tokens](DatePart part) { tokens.append(DateToken{part, QString()}); };
    bool seenHour = false;     // "m" right after an hour means minutes ...
    bool wroteMinute = false;  // ... once
    for (qsizetype i = 0; i < mask.size();) {
        QString text;
        // Gets the first look at each position, so text it takes is not read as codes. It has to
        // move i forward, since the loop adds nothing itself.
        if (readMaskLiteral(mask, i, text)) {
            literal(text);
            continue;
        }
        const QChar c = mask[i].toLower();
        // The marks are tested before the single letters. Otherwise the "a" would become literal
        // text and the "m" a month or minute.
        if (startsWith(mask, i, QLatin1String("am/pm"))) {
            add(mask[i] == QLatin1Char('a') ? DatePart::AmPmLower : DatePart::AmPmUpper);
            i += 5;
        } else if (startsWith(mask, i, QLatin1String("ampm"))) {
            add(DatePart::AmPmSystem);
            i += 4;
        } else if (startsWith(mask, i, QLatin1String("a/p"))) {
            add(mask[i] == QLatin1Char('a') ? DatePart::APLower : DatePart::APUpper);
            i += 3;
        } else if (c == QLatin1Char('d')) {
            // The run length picks the entry: "d" 5, "dd" 05, "ddd" Sun, "dddd" Sunday, then the
            // short date for five and the long date for six.
            const qsizetype n = runLength(mask, i, 6);
            static const DatePart days[] = {DatePart::Day,       DatePart::Day0,
                                            DatePart::DayShort,  DatePart::DayLong,
                                            DatePart::ShortDate, DatePart::LongDate};
            add(days[n - 1]);
            // A day code ends the wait for minutes: in "h d m" the m is a month.
            seenHour = false;
            i += n;
        } else if (c == QLatin1Char('m')) {
            const qsizetype n = runLength(mask, i, 4);
            // In "h:mm m/d" the first run is minutes and the later m is the month, as minutes are
            // taken from m once per mask. Three or four letters are month names even after an
            // hour.
            if (n <= 2 && seenHour && !wroteMinute) {
                add(n == 1 ? DatePart::Minute : DatePart::Minute0);
                wroteMinute = true;
            } else {
                static const DatePart months[] = {DatePart::Month, DatePart::Month0,
                                                  DatePart::MonthShort, DatePart::MonthLong};
                add(months[n - 1]);
            }
            i += n;
        } else if (c == QLatin1Char('y')) {
            const qsizetype n = runLength(mask, i, 4);
            if (n == 4) {
                add(DatePart::Year4);
                i += 4;
            } else if (n >= 2) {
                // Three letters are read as two plus one: "yyy" writes the two-digit year and then
                // the day of the year.
                add(DatePart::Year2);
                i += 2;
            } else {
                add(DatePart::DayOfYear);
                i += 1;
            }
        } else if (c == QLatin1Char('h')) {
            const qsizetype n = runLength(mask, i, 2);
            add(n == 1 ? DatePart::Hour : DatePart::Hour0);
            seenHour = true;
            i += n;
        } else if (c == QLatin1Char('n')) {
            // Minutes by their own letter, with no dependence on a preceding hour.
            const qsizetype n = runLength(mask, i, 2);
            add(n == 1 ? DatePart::Minute : DatePart::Minute0);
            i += n;
        } else if (c == QLatin1Char('s')) {
            const qsizetype n = runLength(mask, i, 2);
            add(n == 1 ? DatePart::Second : DatePart::Second0);
            i += n;
        } else if (c == QLatin1Char('w')) {
            const qsizetype n = runLength(mask, i, 2);
            add(n == 1 ? DatePart::Weekday : DatePart::WeekOfYear);
            i += n;
        } else if (c == QLatin1Char('q')) {
            add(DatePart::Quarter);
            i += 1;
        } else if (c == QLatin1Char('c')) {
            add(DatePart::General);
            // Five letters are needed; a shorter run of t is literal text.
            i += 1;
        } else if (c == QLatin1Char('t') && runLength(mask, i, 5) == 5) {
            add(DatePart::LongTime);
            i += 5;
        } else {
            // Anything that is no code stands for itself, one character at a time, so the loop
            // moves on for every input.
            literal(QString(mask[i]));
            i += 1;
        }
    }
    return tokens;
}

// The marks that put the hour on the twelve-hour clock in render.
bool isAmPm(DatePart p) {
    return p == DatePart::AmPmUpper || p == DatePart::AmPmLower || p == DatePart::APUpper ||
           p == DatePart::APLower || p == DatePart::AmPmSystem;
}

QString two(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The value must hold a valid date, because the name tables are indexed by its month and weekday,
// and an invalid QDate has month 0.
QString render(const QList<DateToken>& tokens, const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    // Looks at all tokens before writing, since in "h:nn AMPM" the hour comes before the mark that
    // changes it.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(),
                                        [](const DateToken& k) { return isAmPm(k.part); });
    // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = twelveHour ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
    const bool pm = t.hour() >= 12;
    const int weekday = d.dayOfWeek() % 7;  // Sunday 0
    const QString month = QLatin1String(FormatMonthNames[d.month() - 1]);
    const QString day = QLatin1String(DayNames[weekday]);
    QString out;
    for (const DateToken& k : tokens) {
        switch (k.part) {
            case DatePart::Literal:
                out += k.text;
                break;
            case DatePart::Day:
                out += QString::number(d.day());
                break;
            case DatePart::Day0:
                out += two(d.day());
                break;
            case DatePart::DayShort:
                out += day.left(3);
                break;
            case DatePart::DayLong:
                out += day;
                break;
            case DatePart::ShortDate:
                // The inner mask holds no token that calls back again, so the nesting ends. The
                // inner call also decides on its own clock: the long time writes 1 PM, yet leaves
                // an outer "h" at 13.
                out += FormatDateTime(value, QStringLiteral("m/d/yyyy"));
                break;
            case DatePart::LongDate:
                out += FormatDateTime(value, QStringLiteral("dddd, mmmm dd, yyyy"));
                break;
            case DatePart::Weekday:
                out += QString::number(weekday + 1);
                break;
            case DatePart::WeekOfYear: {
                // Week 1 is the one holding January 1, and weeks start on Sunday. January 1, 2009
                // is a Thursday, so jan1 is 4: January 3 gives (2 + 4) / 7 + 1 = 1, and Sunday,
                // January 4 gives (3 + 4) / 7 + 1 = 2.
                const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7;
                out += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
                break;
            }
            case DatePart::Month:
                out += QString::number(d.month());
                break;
            case DatePart::Month0:
                out += two(d.month());
                break;
            case DatePart::MonthShort:
                out += month.left(3);
                break;
            case DatePart::MonthLong:
                out += month;
                break;
            case DatePart::Quarter:
                // Integer division groups the months by three: March gives 2 / 3 + 1 = 1, April 3
                // / 3 + 1 = 2.
                out += QString::number((d.month() - 1) / 3 + 1);
                break;
            case DatePart::DayOfYear:
                out += QString::number(d.dayOfYear());
                break;
            case DatePart::Year2:
                // Padded, so 2005 writes 05 and not 5.
                out += two(d.year() % 100);
                break;
            case DatePart::Year4:
                out += QString::number(d.year());
                break;
            case DatePart::Hour:
                out += QString::number(hour);
                break;
            case DatePart::Hour0:
                out += two(hour);
                break;
            case DatePart::Minute:
                out += QString::number(t.minute());
                break;
            case DatePart::Minute0:
                out += two(t.minute());
                break;
            case DatePart::Second:
                out += QString::number(t.second());
                break;
            case DatePart::Second0:
                out += two(t.second());
                break;
            case DatePart::LongTime:
                out += FormatDateTime(value, QStringLiteral("h:nn:ss AMPM"));
                break;
            case DatePart::General:
                out += FormatDateTime(value, QStringLiteral("General Date"));
                break;
            case DatePart::AmPmUpper:
            // Both kinds write the same fixed texts; no regional setting is read.
            case DatePart::AmPmSystem:
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
                break;
            case DatePart::AmPmLower:
                out += pm ? QStringLiteral("pm") : QStringLiteral("am");
                break;
            case DatePart::APUpper:
                out += pm ? QStringLiteral("P") : QStringLiteral("A");
                break;
            case DatePart::APLower:
                out += pm ? QStringLiteral("p") : QStringLiteral("a");
                break;
        }
    }
    return out;
}

// The masks of the named date formats, with US English regional settings.
QString namedDateMask(const QString& name) {
    // The names must be lower case here, as the key is lowered before comparing. "short time" has
    // no AM/PM mark and therefore shows hours from 00 to 23.
    static const std::pair<const char*, const char*> named[] = {
        {"long date", "dddd, mmmm dd, yyyy"}, {"medium date", "dd-mmm-yy"},
        {"short date", "m/d/yyyy"},           {"long time", "h:nn:ss AMPM"},
        {"medium time", "hh:nn AMPM"},        {"short time", "hh:nn"},
    };
    const QString key = name.toLower();
    for (const auto& [n, m] : named) {
        if (key == QLatin1String(n)) {
            return QLatin1String(m);
        }
    }
    // Empty tells FormatDateTime that the mask is no name and is to be used as written. "General
    // Date" is not in the table because it is handled before this call.
    return {};
}

}  // namespace

// An empty mask means General Date.
QString FormatDateTime(const QDateTime& value, const QString& mask) {
    if (mask.isEmpty() || mask.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0) {
        // The short date, then the time unless it is midnight; a time alone on the zero date.
        const bool midnight = value.time() == QTime(0, 0);
        // Tested before the zero date, so midnight on the zero date shows as a date and the result
        // is not empty. The comparison is exact: half a second past midnight still writes 12:00:00
        // AM.
        if (midnight) {
            return FormatDateTime(value, QStringLiteral("m/d/yyyy"));
        }
        const QString time = FormatDateTime(value, QStringLiteral("h:nn:ss AMPM"));
        if (value.date() == ZeroDate) {
            return time;
        }
        return FormatDateTime(value, QStringLiteral("m/d/yyyy")) + QLatin1Char(' ') + time;
    }
    const QString named = namedDateMask(mask);
    return render(tokenize(named.isEmpty() ? mask : named), value);
}

}  // namespace ui
