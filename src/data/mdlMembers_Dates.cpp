/*
 * Reads admission, discharge and operation dates and returns them as text, with "" standing for no
 * usable date. The ending or kind of the admission number selects the table where registrations
 * are spread over several. GetValidDischargeDate accepts a discharge only if
 * IsDischargeAfterAdmission agrees, while GetDischargeDate returns what is stored. The first and
 * last out-discharge dates ask HasOutDischarges before they query, and they treat rows without a
 * date differently.
 */
#include "data/mdlMembers_Dates.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "data/Shared.h"

namespace mdlMembers {

using data::connection;
using data::lookup::key;
using data::lookup::SharedRecordset;

namespace {

// The server's no-date value: a missing date read through isnull(date, '').
const QDateTime& noDate() {
    static const QDateTime d(QDate(1900, 1, 1), QTime(0, 0));
    return d;
}

}  // namespace

QString GetAdmDate(const QString& IdNum) {
    // The last character picks the table: "1001B" reads tbOutPatient, "1001D" reads tbMedPatient,
    // and anything else, such as "1001", stays with tbPatient. The comparison is case-sensitive.
    QString table = QStringLiteral("Patient_Data.tbPatient");
    if (IdNum.endsWith(QLatin1Char('B'))) {
        table = QStringLiteral("Patient_Data.tbOutPatient");
    } else if (IdNum.endsWith(QLatin1Char('D'))) {
        table = QStringLiteral("Davrelon.tbMedPatient");
    }
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT AdmDate FROM ") + table + QStringLiteral(" WHERE IDNum = ?"),
        {key(IdNum)});
    if (rs.recordCount() < 1) {
        return QStringLiteral("");
    }
    return data::lookup::monthFirst(rs.toDate(QStringLiteral("AdmDate")));
}

QString GetValidDischargeDate(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared3);
    const data::RecordSet& rs =
        shared.open(QStringLiteral("SELECT AdmDate, DcrDate FROM ") +
                        data::lookup::registrationTable(IdNum) + QStringLiteral(" WHERE IDNum = ?"),
                    {key(IdNum)});
    if (rs.recordCount() < 1) {
        return QStringLiteral("");
    }
    // A null admission is turned into the no-date value, so null and a stored 1 January 1900 at
    // midnight are both rejected by the one test that follows.
    const QDateTime admission =
        rs.isNull(QStringLiteral("AdmDate")) ? noDate() : rs.toDateTime(QStringLiteral("AdmDate"));
    if (admission == noDate()) {
        return QStringLiteral("");
    }
    // A missing discharge also becomes 1 January 1900. That lies before any later admission, so
    // the comparison below turns it down without a test of its own.
    const QDateTime discharge =
        rs.isNull(QStringLiteral("DcrDate")) ? noDate() : rs.toDateTime(QStringLiteral("DcrDate"));
    if (!IsDischargeAfterAdmission(discharge, admission, IdNum)) {
        return QStringLiteral("");
    }
    return data::lookup::generalDate(discharge);
}

bool IsDischargeAfterAdmission(const QDateTime& Discharge, const QDateTime& Admission,
                               const QString& IdNum) {
    // An in-patient must leave later than the exact time of admission; equal times fail.
    if (data::lookup::isInPatient(IdNum)) {
        return Discharge > Admission;
    }
    // For the others only the day of admission counts. Admitted on 3 May at 14:30, a discharge
    // stored as 3 May 00:00 passes, and one of 2 May 23:59 does not.
    return Discharge >= QDateTime(Admission.date(), QTime(0, 0));
}

// The stored discharge is not compared with the admission, so this can return a date for which
// GetValidDischargeDate gives "".
QString GetDischargeDate(const QString& IdNum) {
    const data::RecordSet rs = connection().open(QStringLiteral("SELECT DcrDate FROM ") +
                                                     data::lookup::registrationTable(IdNum) +
                                                     QStringLiteral(" WHERE IDNum = ?"),
                                                 {key(IdNum)});
    QString result;
    if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("DcrDate"))) {
        result = data::lookup::generalDate(rs.toDateTime(QStringLiteral("DcrDate")));
    }
    return result;
}

QString GetOperationDate(const QString& IdNum, const QString& DoctorCode) {
    Q_UNUSED(DoctorCode);
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT OperationDate FROM Station.tbNurseDischargeNotice WHERE IDNum = ?"),
        {key(IdNum)});
    if (rs.recordCount() < 1) {
        return QStringLiteral("");
    }
    return data::lookup::monthFirst(rs.toDate(QStringLiteral("OperationDate")));
}

bool HasOutDischarges(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared4);
    return shared
               .open(QStringLiteral("SELECT IDNum FROM Davrelon.tbDavreOutDischarges "
                                    "WHERE IDNum = ?"),
                     {key(IdNum)})
               .recordCount() > 0;
}

// Puts the same question as HasOutDischarges through lookup::hasRows, without taking recShared4
// here. A change to the condition has to be made in both.
bool HasOutDischargeRecords(const QString& IdNum) {
    return data::lookup::hasRows(QStringLiteral("SELECT IDNum FROM Davrelon.tbDavreOutDischarges "
                                                "WHERE IDNum = ?"),
                                 {key(IdNum)});
}

QString GetLastOutDischargeDate(const QString& IdNum) {
    if (!HasOutDischarges(IdNum)) {
        return QStringLiteral("");
    }
    // HasOutDischarges has finished with recShared4 before it is taken here. MAX gives one row
    // even when it finds no dates, so the row count is not tested.
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs =
        shared.open(QStringLiteral("SELECT MAX(DateDischarges) AS Discharge "
                                   "FROM Davrelon.tbDavreOutDischarges WHERE IDNum = ?"),
                    {key(IdNum)});
    // Rows that all lack a date give "", as no rows do.
    return data::lookup::generalDate(rs.toDateTime(QStringLiteral("Discharge")));
}

QString GetFirstOutDischargeDate(const QString& IdNum) {
    if (!HasOutDischarges(IdNum)) {
        return QStringLiteral("");
    }
    data::Db& db = connection();
    SharedRecordset shared(data::shared().recShared4);
    // The rows are fetched singly because MIN would skip those without a date, and here such rows
    // take part in the comparison.
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT DateDischarges FROM Davrelon.tbDavreOutDischarges WHERE IDNum = ?"),
        {key(IdNum)});
    // A row without a date counts as the server's current date and time.
    QDateTime earliest;
    // Filled at the first undated row and then reused, so all undated rows compare as the same
    // moment and the server is not asked when every row has a date.
    QDateTime now;
    for (int row = 0; row < rs.recordCount(); ++row) {
        // The column is read by position, so DateDischarges must stay first in the SELECT.
        const QVariant v = rs.at(row, 0);
        QDateTime value;
        if (!v.isValid() || v.isNull()) {
            if (!now.isValid()) {
                now = db.serverNow();
            }
            value = now;
        } else {
            // A value that holds only a date is set to midnight, which lets it be compared with
            // values that carry a time.
            value = v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                          : v.toDateTime();
        }
        // The first row is taken whatever it holds. With an undated row and one of 3 May, read on
        // 10 May, the result is 3 May; with the undated row alone it is the server's current time.
        if (!earliest.isValid() || value < earliest) {
            earliest = value;
        }
    }
    return data::lookup::generalDate(earliest);
}

}  // namespace mdlMembers
