/*
 * Looks up one admission or out-patient visit together with its patient's master record and
 * reshapes it into a single display row. The kind of number decides which table is read, one query
 * joins the patient, and the age is worked out here rather than in SQL.
 */
#include <algorithm>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> "Patient Name", Confinement, HospNum, IdNum, BirthDate, Age, RoomID,
// DavrelonType, PxPIN: the admission (or out-patient visit) with its patient. Age is the whole
// years from the birth date to the admission; PxPIN the patient's own PIN. No row for an
// unknown number.
DAVRELON_PROCEDURE(Davre_GetForm1PatientInfo) {
    const QString id = data::args::trimmed(args, 0);
    const bool inPatient = server::proc::isInPatient(id);
    const QString table = inPatient ? QStringLiteral("Patient_Data.tbPatient")
                                    : QStringLiteral("Patient_Data.tbOutPatient");
    // The out-patient query selects an empty literal in place of A.RoomID, so both queries yield
    // the same columns.
    const QString room =
        inPatient ? QStringLiteral("COALESCE(A.RoomID, '')") : QStringLiteral("''");
    // The left join keeps an admission whose HospNum has no master row; its birth date is then
    // null and its age 0.
    data::RecordSet rs = db.open(
        QStringLiteral("SELECT TRIM(COALESCE(M.LastName, '')) || ', ' || "
                       "TRIM(COALESCE(M.FirstName, '')) || ' ' || TRIM(COALESCE(M.MiddleName, '')) "
                       "AS PatientName, A.AdmDate, A.HospNum, A.IDNum, M.BirthDate, ") +
            room +
            QStringLiteral(" AS RoomID, COALESCE(A.DavrelonType, '') AS DavrelonType, "
                           "COALESCE(M.Own_PHICMemberNumber, '') AS PxPIN FROM ") +
            table +
            QStringLiteral(" A LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum "
                           "WHERE A.IDNum = ?"),
        {id});
    data::RecordSet result(
        {QStringLiteral("Patient Name"), QStringLiteral("Confinement"), QStringLiteral("HospNum"),
         QStringLiteral("IdNum"), QStringLiteral("BirthDate"), QStringLiteral("Age"),
         QStringLiteral("RoomID"), QStringLiteral("DavrelonType"), QStringLiteral("PxPIN")});
    if (rs.recordCount() > 0) {
        const QDate birth = rs.toDate(QStringLiteral("BirthDate"));
        const QDate admitted = rs.toDateTime(QStringLiteral("AdmDate")).date();
        int age = 0;
        if (birth.isValid() && admitted.isValid()) {
            age = admitted.year() - birth.year();
            // Counting days from the first of the month keeps a 29 February birthday valid in
            // common years: born 29/02/2000 and admitted 28/02/2023, the birthday falls on
            // 01/03/2023, so 23 drops to 22.
            if (QDate(admitted.year(), birth.month(), 1).addDays(birth.day() - 1) > admitted)
                --age;
        }
        // Values must follow the column order of result. A birth date after the admission gives a
        // negative age, shown as 0, the same as a missing date.
        result.addRow({rs.text(QStringLiteral("PatientName")).trimmed(),
                       rs.value(QStringLiteral("AdmDate")), rs.text(QStringLiteral("HospNum")),
                       rs.text(QStringLiteral("IDNum")), rs.value(QStringLiteral("BirthDate")),
                       std::max(age, 0), rs.text(QStringLiteral("RoomID")),
                       rs.text(QStringLiteral("DavrelonType")), rs.text(QStringLiteral("PxPIN"))});
    }
    return result;
}
