/*
 * Queries and deletes a doctor's service dates on a visit, one SQL statement per function. None of
 * them opens a transaction, so a caller that needs several to succeed together has to provide it.
 */
#include "data/DoctorDailyServices.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"

namespace data::dailyservices {

using lookup::key;

// Asks the computation's own doctor table, not the stored dates, so a doctor without dates can
// still be found. Several matching rows count the same as one.
bool isDoctorOfComputation(Db& db, const QString& idNum, const QString& doctorId) {
    return db.open(QStringLiteral("SELECT DoctorID FROM Davrelon.tbMedActualDoctor "
                                  "WHERE DoctorID = ? AND IDNum = ?"),
                   {key(doctorId), key(idNum)})
               .recordCount() > 0;
}

// The group lives on the date rows themselves: a row with a null group gives 1, while no row at
// all gives nullopt.
std::optional<int> patientGroupOf(Db& db, const QString& idNum) {
    const RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(GroupNum, 1) AS GroupNum "
                                                "FROM Davrelon.tbDavreOutDischarges "
                                                "WHERE IDNum = ? LIMIT 1"),
                                 {key(idNum)});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return rs.toInt(QStringLiteral("GroupNum"));
}

QList<ServiceDate> datesOf(Db& db, const QString& idNum, const QString& doctorId) {
    const RecordSet rs =
        db.open(QStringLiteral("SELECT OrderNum, DateDischarges FROM Davrelon.tbDavreOutDischarges "
                               "WHERE IDNum = ? AND DocID = ? ORDER BY OrderNum"),
                {key(idNum), doctorId});
    QList<ServiceDate> dates;
    for (int k = 0; k < rs.recordCount(); ++k) {
        dates.append({rs.at(k, QStringLiteral("OrderNum")).toInt(),
                      rs.at(k, QStringLiteral("DateDischarges")).toDate()});
    }
    return dates;
}

// Once the visit's last rows go, patientGroupOf() has no group left to report.
void removeDates(Db& db, const QString& idNum, const QString& doctorId) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbDavreOutDischarges "
                              "WHERE IDNum = ? AND DocID = ?"),
               {key(idNum), doctorId});
}

// The other rows keep their numbers: removing 2 from 1, 2, 3 leaves 1 and 3.
void removeDate(Db& db, const QString& idNum, const QString& doctorId, int orderNum) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbDavreOutDischarges "
                              "WHERE IDNum = ? AND DocID = ? AND OrderNum = ?"),
               {key(idNum), doctorId, orderNum});
}

}  // namespace data::dailyservices
