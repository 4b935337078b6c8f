#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <concepts>

#include "ui/values/Decimal.h"
#include "ui/values/Money.h"

// Format: number masks ("###,###,##0.00") with halves rounded AWAY FROM ZERO, date masks
// ("mm/dd/yyyy", "hh:mm AM/PM", "mmmm dd, yyyy") and the named formats, as a workstation with US
// English regional settings writes them.
namespace ui {

// Amounts as windows show them, and as they are written into grids and statements.
inline const QString AmountDisplayFormat = QStringLiteral("###,###,##0.00");
inline const QString AmountTextFormat = QStringLiteral("#########0.00");
// Dates as they travel (month first), and as they are compared as texts.
inline const QString ClaimDateFormat = QStringLiteral("mm/dd/yyyy");
inline const QString CompareDateFormat = QStringLiteral("yyyy/mm/dd");
// The stored "no date", and its text.
inline const QDate NullDate{1900, 1, 1};
inline const QString NullDateText = QStringLiteral("01/01/1900");
// Day 0 of the date serial numbers; a time alone is a time on this day.
inline const QDate ZeroDate{1899, 12, 30};

// Number masks: "0" a digit or 0, "#" a digit or nothing, "." the decimal point, "," anywhere
// before the point groups thousands, "%" multiplies by 100; sections "positive;negative;zero";
// "\x" and "quoted" texts and any other character are literal. A negative value without its
// own section gets "-" in front (also "-0.00" when it rounds to zero).
// Named: "General Number", "Fixed", "Standard", "Percent", "Yes/No", "True/False", "On/Off".
//
// Date masks (letters in any case): d dd ddd dddd ddddd (short date) dddddd (long date),
// m mm mmm mmmm (minutes when right after an hour), yy yyyy, y (day of year), q, w, ww,
// h hh (12-hour when the mask has AM/PM, AMPM, A/P, am/pm or a/p), n nn, s ss, ttttt, c, "/"
// and ":". Named: "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time".
//
// An empty mask gives the plain text (CStr for numbers, DateText for dates). A number with a
// date mask is a date serial, a date with a number mask its serial. A text is formatted as the
// number or date it reads as, and returned unchanged when it reads as neither ("" stays "").
// A null value gives "". An infinite or undefined double (a division by zero) throws
// ConversionError (Overflow).
QString Format(const QVariant& value, const QString& mask = QString());
QString Format(Money value, const QString& mask = QString());
QString Format(double value, const QString& mask = QString());
// "True"/"False", or -1/0 with a mask. Takes a bool only (a text literal must not become one).
template <typename T>
requires std::same_as<T, bool> QString Format(T value, const QString& mask = QString()) {
    return Format(QVariant(value), mask);
}
QString Format(int value, const QString& mask = QString());
QString Format(qlonglong value, const QString& mask = QString());
QString Format(const QDate& date, const QString& mask = QString());
QString Format(const QDateTime& dateTime, const QString& mask = QString());

// The engines behind Format, for callers that hold exact digits or need no dispatch.
QString FormatNumber(const Decimal& value, const QString& mask);
QString FormatDateTime(const QDateTime& value, const QString& mask);

// What a mask formats: a number mask, a date mask, or neither (literal text only).
enum class MaskKind { Number, Date, Literal };
MaskKind maskKind(const QString& mask);

}  // namespace ui
