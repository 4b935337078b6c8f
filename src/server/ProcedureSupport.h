#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/RecordSet.h"

// What the server procedures have in common besides reading their arguments (data::args).
namespace server::proc {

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

// "Last, First Middle" of a row's LastName, FirstName and MiddleName, each trimmed.
QString listName(const data::RecordSet& row);

// "LAST, FIRST MIDDLE", each part trimmed; the last name alone when there is no given name.
QString personName(const QString& last, const QString& first, const QString& middle);

// A result of one row.
data::RecordSet oneRow(const QStringList& columns, const QVariantList& values);

}  // namespace server::proc
