#pragma once

#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace ui {

// How a date box reads a date typed or pasted into it, shared by ui::DateBox and
// ui::DateTimeBox: the box's form read section by section, the digits typed read as fields of
// its sections, and the date and time they make checked as a clerk's date is checked.

// One section of a box's form: its type, the digits it takes (0: typed as letters, or not at
// all), its pattern, and the text between it and the next section.
struct DateFormPart {
    QDateTimeEdit::Section section = QDateTimeEdit::NoSection;
    int width = 0;
    QString pattern;
    QString after;
};

// The sections of a box's form ("MM/dd/yyyy", "MM/dd/yyyy hh:mm:ss"); `leading` receives the
// form's text before the first section.
QList<DateFormPart> dateFormParts(const QString& form, QString* leading = nullptr);

// The characters a clerk types into a date: digits and the separators between its sections.
bool isDateSeparator(QChar c);
bool isDateCharacter(QChar c);

// Whether a form has a section of the type `section`.
bool formShows(const QList<DateFormPart>& parts, QDateTimeEdit::Section section);

// The letters typed after a time ("PM", "am", "P"; "" when none); `rest` receives what was typed
// before them, the blanks before the letters dropped. Letters that stand anywhere else stay in
// `rest`, which then reads as no date.
QString typedHalfOfDay(const QString& typed, QString* rest);

// The typed characters read as fields, section by section from `first`; false when they run
// past the last section, into one that takes no digits, or hold a letter. `firstWidth`, when not 0,
// is the digits the first section takes instead of its own.
bool readDateFields(const QList<DateFormPart>& parts, const QString& typed, int first,
                    QStringList& fields, int firstWidth = 0);

// What typed fields make: the date and the time taken, or why they are refused ("" when taken).
struct DateReading {
    QDate date;
    QTime time;
    QString refusal;
};

// A date of a form that shows no day (a year, or a month and a year), outside `earliest` to
// `latest` only by what the form does not show, is the nearest of the two (a year box limited
// to 1 January takes that year whatever day it holds); any other date is returned as it is.
QDate withinShownRange(const QList<DateFormPart>& parts, const QDate& date, const QDate& earliest,
                       const QDate& latest);

// The date and the time that `fields` typed from section `start` make of `base` (the sections
// not typed keep base's; a date and time typed from the first section to an hour or a minute is
// on the whole minute or hour), refused when they are no date or time ("<text> is not a date.",
// "<text> is not a time." in a form of a time alone), the year has fewer digits than its
// section ("Type the year with 4 digits.") or the date is outside `earliest` to `latest` ("Type
// a date from 01/01/1900 to 12/31/2099."). A form that shows no day keeps base's day where the
// month has it, else the month's last, within the range as withinShownRange keeps it.
// The hour is read as 24-hour time ("13:45", "00:30"; 24 and above refused); `halfOfDay`, the
// letters typed after it (typedHalfOfDay), reads an hour from 1 to 12 as AM or PM ("01:45 PM" is
// 13:45) and refuses any other hour or letters. In a form that shows AM or PM, an hour from 1 to
// 12 typed without them keeps base's half of the day.
DateReading readDate(const QList<DateFormPart>& parts, const QStringList& fields, int start,
                     const QDateTime& base, const QString& text, const QDate& earliest,
                     const QDate& latest, const QString& halfOfDay = QString());

// A whole text pasted into a box of the form `form`, read strictly: every section of digits
// typed, in the form's order (AM or PM after the time, where the form shows them, may be left
// out), or the text is no date ("<text> is not a date."); then read as readDate reads.
DateReading readPastedDate(const QString& form, const QString& pasted, const QDateTime& base,
                           const QDate& earliest, const QDate& latest);

}  // namespace ui
