#pragma once

#include <QDateTime>
#include <QString>

// The dates of one confinement: admission, discharge, operation and doctors' service dates.
namespace mdlMembers {

// The admission date as "mm/dd/yyyy" by the three-way kind of the number (digit: in-patient;
// "B": out-patient visit; "D": direct-filer claim; anything else: in-patient); "" when none.
QString GetAdmDate(const QString& IdNum);
// The discharge date-time as general date text when it is valid for the admission (later
// than the admission for an in-patient, on or after its day for any other kind); else "".
QString GetValidDischargeDate(const QString& IdNum);
// The discharge rule of GetValidDischargeDate (used by the members of this module).
bool IsDischargeAfterAdmission(const QDateTime& Discharge, const QDateTime& Admission,
                               const QString& IdNum);
// The discharge date-time as general date text, "" when none.
QString GetDischargeDate(const QString& IdNum);
// The operation date of the nurses' discharge notice as "MM/dd/yyyy"; the second argument is
// not read.
QString GetOperationDate(const QString& IdNum, const QString& DoctorCode = QString());
// Has the confinement doctors' service dates on record (used by the members of this module).
bool HasOutDischarges(const QString& IdNum);
// The same question for the other modules.
bool HasOutDischargeRecords(const QString& IdNum);
// The latest doctors' service discharge date as general date text; "" when none.
QString GetLastOutDischargeDate(const QString& IdNum);
// The earliest doctors' service discharge date (a missing date counting as the server's now)
// as general date text; "" when the confinement has none on record.
QString GetFirstOutDischargeDate(const QString& IdNum);

}  // namespace mdlMembers
