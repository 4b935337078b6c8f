#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/RecordSet.h"

// What the server procedures have in common: reading their arguments as the original server
// converted them.
namespace server::proc {

// Argument i as a key: text with its trailing blanks removed (the server compared texts
// without them; leading blanks count).
QString keyArg(const QVariantList& args, int i);
// Argument i as text without blanks at either end.
QString trimmedArg(const QVariantList& args, int i);
// Argument i as a date: a QDate or QDateTime, or a text "mm/dd/yyyy" (with or without leading
// zeros and a time of day) or "yyyy-MM-dd"; an invalid QDateTime when it is none of these.
QDateTime dateTimeArg(const QVariantList& args, int i);
QDate dateArg(const QVariantList& args, int i);
// Argument i as a number: a number, or a text that reads as one; 0 for "" and null.
double numberArg(const QVariantList& args, int i);

// The same readings for a text.
QDateTime readDateTime(const QString& text);

// True when the admission number ends in a digit (an in-patient admission).
bool isInPatient(const QString& idNum);
// Where an admission lives: the in-patient admission (number ending in a digit), the claim of
// a direct filer ("D"), else the out-patient visit.
QString admissionTable(const QString& idNum);
// The registration and billing tables of the two-way kind rule (see data::lookup).
QString registrationTable(const QString& idNum);
QString billTable(const QString& idNum);
// The number without dashes.
QString withoutDashes(const QString& memberNumber);

// A result of one row.
data::RecordSet oneRow(const QStringList& columns, const QVariantList& values);

}  // namespace server::proc
