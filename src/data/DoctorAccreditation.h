#pragma once

#include <QDate>
#include <QString>

#include "data/RecordSet.h"
#include "data/RowVersions.h"

namespace data {

class Db;

// The doctors' insurer accreditation kept in the doctor master (Build_File.tbcoDoctor): the
// accreditation number and the first and last day of its validity.
namespace accreditation {

// The doctors whose code ("Code") or name ("Name", or an empty column) starts with the text.
RecordSet loadDoctors(Db& db, const QString& search, const QString& column);
// One doctor: PHICNum, PHICValidFrom, PHICValidTo, DocName, Specialization, code and the
// row's RowVersion.
RecordSet loadDoctorInfo(Db& db, const QString& code);

// "This doctor's accreditation", keyed by the doctor's code.
const rowVersions::RowKind& doctorKind();

// What an entry lacks before it may be saved.
enum class Fault {
    None,
    Number,  // not 12 to 14 characters after trimming (dashes counted)
    Dates,   // a date not set (01/01/1900 or none), or the end before the start
};
Fault check(const QString& number, const QDate& from, const QDate& to);
// The window's message of a fault: "Invalid PHIC Accreditation Number! Please verify." or
// "Invalid Philhealth Validation Date! Please verify."; "" for none.
QString faultMessage(Fault fault);
// The no-date value of the pickers.
QDate noDate();

// The log remark: "Dr. <code>; Validation Date <from> - <to>; AccrNo. <number>", the dates as
// mm/dd/yyyy.
QString remark(const QString& code, const QDate& from, const QDate& to, const QString& number);

// Stores the number and the dates of the doctor and the log row of the user, in one
// transaction, after the checks above (EntryRefused with the fault's message; a number holding
// a control character is refused too). Refused (RowChanged) when another workstation saved
// the doctor's accreditation since it was loaded at `opened`. Throws (nothing written) on a
// failure.
void save(Db& db, const QString& user, const QString& code, const QString& number,
          const QDate& from, const QDate& to, qint64 opened);

}  // namespace accreditation
}  // namespace data
