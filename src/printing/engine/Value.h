#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace engine {

// The value type of a parameter field.
enum class ParamType { String, Number, Currency, Boolean, Date, DateTime };

// "string", "number", "currency", "boolean", "date", "datetime"; nullopt for another word.
std::optional<ParamType> paramTypeFromName(const QString& name);
QString paramTypeName(ParamType type);

// Converts a value given to a parameter field (text, Boolean, integer, double, date) to the
// field's type. Texts are read the way the windows write them: numbers with thousands
// separators, "True"/"False", dates as month/day/year or ISO. An empty text is an empty
// string, 0, False or no date. Throws ReportError naming the field when the value cannot be
// read as its type.
QVariant convertToType(const QVariant& value, ParamType type, const QString& fieldName);

// Value helpers shared by expressions and outputs.
bool isNumber(const QVariant& v);
bool isDateValue(const QVariant& v);
double toNumber(const QVariant& v);  // 0 for a value that is not a number
bool truthy(const QVariant& v);      // True, non-zero numbers, texts other than "", "0", "False"
// A text read as a date (and time) the way the windows write them (month first); invalid when
// the text is no date.
QDate parseDate(const QString& text);
QDateTime parseDateTime(const QString& text);

// The text of a value under a format (the masks of ui::Format):
// - numbers: "#,##0.00", "###,###,##0.00", "#######.00", sections "pos;neg;zero"; halves are
//   rounded away from zero;
// - dates and times: "mm/dd/yyyy", "mm/dd/yyyy hh:mm AM/PM", "mmmm d, yyyy";
// - Booleans: "yes text;no text" (default "True" and "False").
// A format that does not fit the value (a number mask on a text, a date mask on a number) is
// ignored. Without one: numbers as they are, dates "mm/dd/yyyy", times "mm/dd/yyyy hh:mm
// AM/PM", null "".
QString formatValue(const QVariant& value, const QString& format = QString());
bool isNumberMask(const QString& format);

}  // namespace engine
