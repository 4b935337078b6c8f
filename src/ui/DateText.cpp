/*
 * Turns a box's form and a run of typed characters into a checked date and time, keeping no state
 * between calls. The form is cut into parts, the digits into fields that line up with consecutive
 * parts, and the fields are then laid over a base moment, which gives either values or a refusal.
 * Letters for the half of the day are split off beforehand, because the field reader rejects
 * letters. Pasted text takes the same path but has to fill every section of digits.
 */
#include "ui/DateText.h"

#include <algorithm>

namespace ui {

namespace {

bool dateFormPatternLetter(QChar c) {
    return QStringLiteral("dMyhHmszaApPt").contains(c);
}

// A date as the program writes it in a refusal (the box's own form may differ).
QString refusalDateText(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

bool isDateSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char(':') || c == QLatin1Char(' ');
}

bool isDateCharacter(QChar c) {
    // isDigit is also true for the digits of other scripts; the bound of 128 leaves 0 to 9.
    return (c.isDigit() && c.unicode() < 128) || isDateSeparator(c);
}

bool formShows(const QList<DateFormPart>& parts, QDateTimeEdit::Section section) {
    return std::any_of(parts.cbegin(), parts.cend(),
                       [section](const DateFormPart& p) { return p.section == section; });
}

// Scans back from the end: in "01:45 PM " the trailing blank is passed over, "PM" is returned, and
// `rest` becomes "01:45".
QString typedHalfOfDay(const QString& typed, QString* rest) {
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1).isSpace()) {
        --end;
    }
    qsizetype start = end;
    while (start > 0 && typed.at(start - 1).isLetter()) {
        --start;
    }
    // With no letters at the end the text goes to `rest` unchanged, trailing blanks included.
    if (start == end) {
        if (rest != nullptr) {
            *rest = typed;
        }
        return {};
    }
    if (rest != nullptr) {
        qsizetype before = start;
        while (before > 0 && typed.at(before - 1).isSpace()) {
            --before;
        }
        *rest = typed.left(before);
    }
    return typed.mid(start, end - start);
}

// Walks the form once. "MM/dd/yyyy" gives three parts of widths 2, 2 and 4, with "/" after the
// first two and nothing after the last; literal text before any part goes to `leading`.
QList<DateFormPart> dateFormParts(const QString& form, QString* leading) {
    QString before;
    QList<DateFormPart> parts;
    for (qsizetype i = 0; i < form.size();) {
        const QChar c = form.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted text of the form.
            const qsizetype end = form.indexOf(QLatin1Char('\''), i + 1);
            // A quote that is never closed takes the rest of the form as text.
            const QString quoted = form.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (parts.isEmpty() ? before : parts.last().after) += quoted;
            i = end < 0 ? form.size() : end + 1;
            continue;
        }
        if (!dateFormPatternLetter(c)) {
            (parts.isEmpty() ? before : parts.last().after) += c;
            ++i;
            continue;
        }
        // A run of the same letter is one section; a run that starts with 'a' or 'A' also takes
        // 'p' and 'P', so "AP" is one section and not two.
        qsizetype j = i + 1;
        const bool amPm = c == QLatin1Char('a') || c == QLatin1Char('A');
        while (j < form.size() && (form.at(j) == c || (amPm && (form.at(j) == QLatin1Char('p') ||
                                                                form.at(j) == QLatin1Char('P'))))) {
            ++j;
        }
        // The section of each pattern letter and the digits it takes: a day or month by name
        // ("ddd", "MMM") takes none, a two-letter year two, the year four.
        struct Letter {
            char letter;
            QDateTimeEdit::Section section;
            int width;
        };
        static const Letter letters[] = {
            {'d', QDateTimeEdit::DaySection, 2},    {'M', QDateTimeEdit::MonthSection, 2},
            {'y', QDateTimeEdit::YearSection, 4},   {'h', QDateTimeEdit::HourSection, 2},
            {'H', QDateTimeEdit::HourSection, 2},   {'m', QDateTimeEdit::MinuteSection, 2},
            {'s', QDateTimeEdit::SecondSection, 2}, {'z', QDateTimeEdit::MSecSection, 3}};
        DateFormPart part;
        part.pattern = form.mid(i, j - i);
        part.section = QDateTimeEdit::AmPmSection;
        // The width does not follow the pattern's length: a single "M" takes two digits as "MM"
        // does, so that "12" fits. A letter without a row keeps a width of 0 and takes no digits.
        for (const Letter& l : letters) {
            if (c == QLatin1Char(l.letter)) {
                part.section = l.section;
                part.width = l.width;
            }
        }
        const qsizetype n = part.pattern.size();
        if ((c == QLatin1Char('d') || c == QLatin1Char('M')) && n > 2) {
            part.width = 0;
        } else if (c == QLatin1Char('y') && n == 2) {
            part.width = 2;
        }
        parts.append(part);
        i = j;
    }
    if (leading != nullptr) {
        *leading = before;
    }
    return parts;
}

// A field ends when it has its full width or at a character that is not a digit, so "01022026" and
// "1/2/2026" both give three fields in "MM/dd/yyyy". `first` must not be negative. After false,
// `fields` may hold the part read so far and is not to be used.
bool readDateFields(const QList<DateFormPart>& parts, const QString& typed, int first,
                    QStringList& fields, int firstWidth) {
    fields.clear();
    QString field;
    int section = first;
    for (const QChar c : typed) {
        if (!c.isDigit()) {
            if (c.isLetter()) {
                return false;
            }
            // Only an unfinished field is closed here. The separator after a full field, or a
            // second one in a row, is passed over, so it does not skip a section.
            if (!field.isEmpty()) {
                fields << field;
                field.clear();
                ++section;
            }
            continue;
        }
        if (section >= parts.size() || parts[section].width == 0) {
            return false;
        }
        field += c;
        // With a `firstWidth` of 1 in "MM/yyyy", "22027" splits into "2" and "2027" instead of
        // "22" and "027".
        const int width = section == first && firstWidth > 0 ? firstWidth : parts[section].width;
        if (field.size() == width) {
            fields << field;
            field.clear();
            ++section;
        }
    }
    // A short last field is still returned; whether it is enough is for the caller to judge.
    if (!field.isEmpty()) {
        fields << field;
    }
    return true;
}

QDate withinShownRange(const QList<DateFormPart>& parts, const QDate& date, const QDate& earliest,
                       const QDate& latest) {
    const auto shows = [&parts](QDateTimeEdit::Section section) {
        return formShows(parts, section);
    };
    // Only a form with a year and no day hides something that can be adjusted here; an invalid
    // date passes through for the caller to refuse.
    if (!date.isValid() || shows(QDateTimeEdit::DaySection) || !shows(QDateTimeEdit::YearSection)) {
        return date;
    }
    const bool showsMonth = shows(QDateTimeEdit::MonthSection);
    // Two dates are alike when the form would show them the same.
    const auto alike = [showsMonth](const QDate& a, const QDate& b) {
        return a.year() == b.year() && (!showsMonth || a.month() == b.month());
    };
    // In "MM/yyyy" with a latest date of 12/18/2026, 12/31/2026 becomes 12/18/2026, while
    // 01/05/2027 is in another month and comes back unchanged.
    if (date > latest && alike(date, latest)) {
        return latest;
    }
    if (date < earliest && alike(date, earliest)) {
        return earliest;
    }
    return date;
}

// Starts from base's values, overwrites those that were typed, and checks the result as a whole at
// the end. The fields must fit the parts from `start` on, as they do after readDateFields answers
// true, because the parts are indexed without a check.
DateReading readDate(const QList<DateFormPart>& parts, const QStringList& fields, int start,
                     const QDateTime& base, const QString& text, const QDate& earliest,
                     const QDate& latest, const QString& halfOfDay) {
    DateReading reading;
    const bool showsDate = formShows(parts, QDateTimeEdit::DaySection) ||
                           formShows(parts, QDateTimeEdit::MonthSection) ||
                           formShows(parts, QDateTimeEdit::YearSection);
    const QString notADate =
        QStringLiteral("%1 is not a %2.")
            .arg(text, showsDate ? QStringLiteral("date") : QStringLiteral("time"));
    int year = base.date().year();
    int month = base.date().month();
    int day = base.date().day();
    int hour = base.time().hour();
    int minute = base.time().minute();
    int second = base.time().second();
    bool hourTyped = false;
    for (int f = 0; f < fields.size(); ++f) {
        const DateFormPart& part = parts[start + f];
        const int value = fields[f].toInt();
        switch (part.section) {
            case QDateTimeEdit::YearSection:
                // Refused before anything else is checked, so that "26" in a four-digit section is
                // not taken as the year 26.
                if (fields[f].size() < part.width) {
                    reading.refusal =
                        QStringLiteral("Type the year with %1 digits.").arg(part.width);
                    return reading;
                }
                // A two-digit year stays in base's century: "31" over 2026 is 2031, and "05" over
                // 1999 is 1905.
                year = part.width == 2 ? base.date().year() / 100 * 100 + value : value;
                break;
            case QDateTimeEdit::MonthSection:
                month = value;
                break;
            case QDateTimeEdit::DaySection:
                day = value;
                break;
            case QDateTimeEdit::HourSection:
                hour = value;
                hourTyped = true;
                break;
            case QDateTimeEdit::MinuteSection:
                minute = value;
                break;
            case QDateTimeEdit::SecondSection:
                second = value;
                break;
            default:
                break;
        }
    }
    // A time typed from its hour is on the whole minute or hour it stops at.
    for (qsizetype i = start + fields.size(); hourTyped && i < parts.size(); ++i) {
        // Only sections after the last typed one are cleared: over 09:45:30, "13" gives 13:00:00
        // and "13:20" gives 13:20:00. Minutes typed without an hour leave the seconds as they
        // were.
        if (parts[i].section == QDateTimeEdit::MinuteSection) {
            minute = 0;
        } else if (parts[i].section == QDateTimeEdit::SecondSection) {
            second = 0;
        }
    }
    if (!halfOfDay.isEmpty()) {
        const QString half = halfOfDay.toUpper();
        const bool pm = half == QLatin1String("P") || half == QLatin1String("PM");
        const bool am = half == QLatin1String("A") || half == QLatin1String("AM");
        // AM or PM after the hour the box held reads it on a 12-hour clock.
        int clockHour = hour;
        // Base's hour runs from 0 to 23 and would fail the check below, so it is first turned into
        // a clock hour: 15 becomes 3, and 0 becomes 12.
        if (!hourTyped) {
            clockHour = hour % 12 == 0 ? 12 : hour % 12;
        }
        if ((!am && !pm) || clockHour < 1 || clockHour > 12) {
            reading.refusal = notADate;
            return reading;
        }
        // The remainder turns 12 into 0 before the half is added: 12 AM is 0, 12 PM is 12 and 1 PM
        // is 13.
        hour = clockHour % 12 + (pm ? 12 : 0);
    } else if (hourTyped && hour >= 1 && hour <= 12 &&
               formShows(parts, QDateTimeEdit::AmPmSection)) {
        // With 14:00 held, "3" is read as 15. An hour of 0 or above 12 does not come here and
        // stays as 24-hour time.
        hour = hour % 12 + (base.time().hour() >= 12 ? 12 : 0);
    }
    // A form that shows no day (a year, or a month and a year) keeps the day the base has where
    // the month typed has it, else the month's last: a year typed on 29 February is that year's
    // February.
    if (!formShows(parts, QDateTimeEdit::DaySection) && QDate(year, month, 1).isValid()) {
        // Over 01/31/2026, "02/2027" gets day 28, the smaller of 31 and 28. A month such as 13
        // skips this and is refused below.
        day = std::min(day, QDate(year, month, 1).daysInMonth());
    }
    // Brought into the range before the checks, or a date could be refused for a day the box does
    // not show.
    const QDate date = withinShownRange(parts, QDate(year, month, day), earliest, latest);
    const QTime time(hour, minute, second);
    // Validity is checked before the range, so that a date that does not exist is called no date
    // rather than one out of range.
    if (!date.isValid() || !time.isValid()) {
        reading.refusal = notADate;
    } else if (date < earliest || date > latest) {
        reading.refusal = QStringLiteral("Type a date from %1 to %2.")
                              .arg(refusalDateText(earliest), refusalDateText(latest));
    } else {
        reading.date = date;
        reading.time = time;
    }
    return reading;
}

DateReading readPastedDate(const QString& form, const QString& pasted, const QDateTime& base,
                           const QDate& earliest, const QDate& latest) {
    const QString text = pasted.trimmed();
    const QList<DateFormPart> parts = dateFormParts(form);
    QString digits;
    const QString half = typedHalfOfDay(text, &digits);
    const auto sectionsOfDigits = std::count_if(parts.cbegin(), parts.cend(),
                                                [](const DateFormPart& p) { return p.width > 0; });
    QStringList fields;
    // In "MM/dd/yyyy", "12/18" gives two fields for three sections and fails. "2026-12-18" fails
    // too: "20", "26" and "12" use up the sections and "18" runs past the last.
    const bool whole = (half.isEmpty() || formShows(parts, QDateTimeEdit::HourSection)) &&
                       std::all_of(digits.cbegin(), digits.cend(), isDateCharacter) &&
                       readDateFields(parts, digits, 0, fields) &&
                       fields.size() == sectionsOfDigits &&
                       std::all_of(parts.cbegin(), parts.cend(), [](const DateFormPart& p) {
                           // A section written as a name, such as "MMM", takes no digits, so a
                           // form that has one accepts no pasted text.
                           return p.width > 0 || p.section == QDateTimeEdit::AmPmSection;
                       });
    if (!whole) {
        return {{}, {}, QStringLiteral("%1 is not a date.").arg(text)};
    }
    return readDate(parts, fields, 0, base, text, earliest, latest, half);
}

}  // namespace ui
