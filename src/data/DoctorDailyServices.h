#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace data {
class Db;

// The out-patient services a doctor gave on the days of a visit (Davrelon.tbDavreOutDischarges):
// the dates of each doctor of the claim's computation, in their order, and the patient group.
namespace dailyservices {

// Is the doctor one of the doctors of the claim's computation.
bool isDoctorOfComputation(Db& db, const QString& idNum, const QString& doctorId);

// The patient group stored with the visit's dates (1 when stored without one); none when the
// visit has no dates.
std::optional<int> patientGroupOf(Db& db, const QString& idNum);

// One stored date of a doctor's services.
struct ServiceDate {
    int orderNum = 0;
    // Invalid when the stored date is empty.
    QDate date;
};
// The stored dates of the doctor on the visit, in their order.
QList<ServiceDate> datesOf(Db& db, const QString& idNum, const QString& doctorId);

// Removes every stored date of the doctor on the visit.
void removeDates(Db& db, const QString& idNum, const QString& doctorId);
// Removes the doctor's stored date of that order on the visit.
void removeDate(Db& db, const QString& idNum, const QString& doctorId, int orderNum);

}  // namespace dailyservices
}  // namespace data
