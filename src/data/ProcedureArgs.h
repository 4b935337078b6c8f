#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Reading the arguments of a server procedure (data::Procedures), the one way every procedure
// reads them. Callers pass values by position, often pasted from a window untrimmed; the server
// compares texts without their trailing blanks (data::lookup::key), so that is how a text
// argument is read.
namespace data::args {

// Argument i as the caller passed it, or an invalid QVariant when the caller passed fewer.
QVariant value(const QVariantList& args, int i);

// Argument i as text without its trailing blanks; leading blanks count, as they do on the
// server. Null and missing read as "".
QString text(const QVariantList& args, int i);

// Argument i as text without blanks at either end. Only for the procedures whose callers paste
// a leading blank into an argument that must still find its row (each says which).
QString trimmed(const QVariantList& args, int i);

// Argument i as a date: a QDate or QDateTime, or a text "mm/dd/yyyy" (with or without leading
// zeros and a time of day) or "yyyy-MM-dd"; an invalid value when it is none of these.
QDateTime dateTime(const QVariantList& args, int i);
QDate date(const QVariantList& args, int i);

// Argument i as a number: a number, or a text that reads as one; 0 for "" and null.
double number(const QVariantList& args, int i);

}  // namespace data::args
