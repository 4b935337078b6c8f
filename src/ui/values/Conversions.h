#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "ui/values/ConversionError.h"
#include "ui/values/Decimal.h"
#include "ui/values/Money.h"

// The conversions of values and texts. Texts are read the way a workstation with US English
// regional settings reads them: "." decimal point, "," thousands separator, dates month first.
// Failures throw ConversionError ("Type mismatch", "Overflow", "Invalid use of Null" for a null
// value).
namespace ui {

// ---- Numbers

// Rounds to the given number of decimals with halves to EVEN, on the value's 15-digit text:
// Round(2.5) = 2, Round(3.5) = 4, Round(0.125, 2) = 0.12. Negative digits are an error.
double Round(double value, int digits = 0);
Money Round(Money value, int digits = 0);

// The leading number of a text: blanks, tabs and line breaks are skipped anywhere, reading
// stops at the first other character; "&H1F" and "&O17" are hexadecimal and octal; 0 when the
// text does not begin with a number. Val("12abc") = 12, Val(" 1 2 3") = 123, Val("1e3") = 1000.
double Val(const QString& text);

// The full numeric reading of a text, exact: blanks around, a sign before or after, a
// negative amount in parentheses, thousands separators, a decimal point, an exponent,
// "&H"/"&O". Nothing when the whole text is not one number ("12x", "", "1.2.3").
std::optional<Decimal> ReadNumber(const QString& text);

// True when the value is a number or a text that the full numeric reading accepts.
bool IsNumeric(const QVariant& value);

// A number, or a text read with ReadNumber, as a double; throws TypeMismatch for other texts.
double CDbl(const QVariant& value);
// Whole numbers with halves to even: CInt(2.5) = 2. CInt is 16-bit (Overflow outside
// -32768..32767), CLng 32-bit.
int CInt(const QVariant& value);
int CLng(const QVariant& value);
// An amount, exact for texts ("1,234.5678"); doubles round to four decimals.
Money CCur(const QVariant& value);
// "True"/"False" (any case) or a number (non-zero is True); else TypeMismatch.
bool CBool(const QVariant& value);
// A number as plain text with up to 15 significant digits: 0.1 + 0.2 gives "0.3", 1234.5
// gives "1234.5", 1e-5 gives "1E-05".
QString CStr(double value);
// An amount as its exact plain text: "1234.5", "0.0001".
QString CStr(Money value);
// CStr with one leading blank when the number is not negative (" 1234.5", "-2").
QString Str(double value);
QString Str(Money value);

// ---- Dates

// A date, date-time or text as a date-time. Texts are read month first: "4/5/2009",
// "04/05/2009", "04/05/2009 13:45:10", "04/05/2009 1:45 PM", "4/5/09", "2009-04-05",
// "2009/04/05", "April 5, 2009", "5-Apr-2009", a time alone ("13:45", on the zero date).
// A number counts days from the zero date. The blank mask "  /  /    " is not a date.
QDateTime CDate(const QVariant& value);
bool IsDate(const QVariant& value);
// The date part of CDate.
QDate DateValue(const QVariant& value);

// Date serial numbers: days from the zero date, the time of day as the fraction.
double toDateSerial(const QDateTime& value);
QDateTime fromDateSerial(double serial);

// The general date text: the short date "M/d/yyyy", then a blank and "h:mm:ss AM" unless the
// time is midnight ("4/5/2009", "4/5/2009 1:45:10 PM"); a time on the zero date alone
// ("1:45:10 PM"). An empty text for a null value.
QString DateText(const QVariant& value);

// Adds a number of intervals ("yyyy" years, "q" quarters, "m" months, "ww" weeks, "d"/"y"/"w"
// days, "h" hours, "n" minutes, "s" seconds); a month-end day stays within its month
// (1/31 + 1 month is 2/28). Other intervals: InvalidProcedureCall.
QDateTime DateAdd(const QString& interval, qint64 number, const QVariant& date);
// The number of interval boundaries from the first to the second date-time: "d" counts
// calendar days (times ignored), "m" months (days ignored), "yyyy" years, "ww" Sundays,
// "w" whole weeks, "h"/"n"/"s" hours, minutes, seconds crossed. Negative when the second
// is earlier.
qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2);

}  // namespace ui
