// The out-patient case-rate computation's look-ups: the visit's billing date against the
// server's, the days since the patient's previous visit and the benefits the patient already
// used in the visit's year.
#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "ui/values/Formats.h"

namespace {

QDateTime registrationDate(data::Db& db, const QString& id) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?"), {id});
    return rs.recordCount() == 0 ? QDateTime() : rs.toDateTime(QStringLiteral("AdmDate"));
}

// The visit's hospital number and admission number as sent ('HospNum', 'IdNum').
struct VisitArgs {
    QString hospNum;
    QString id;
};
VisitArgs visitArgs(const QVariantList& args) {
    return {data::args::text(args, 0).trimmed(), data::args::text(args, 1).trimmed()};
}

}  // namespace

// ('IdNum') -> one row: BillingDate (null while the visit's bill is open) and ServerDate (now),
// both timestamps; no row for an unknown visit.
DAVRELON_PROCEDURE(Davre_GetBillingDateAndSysDateOP) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT BillingDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
                {data::args::text(args, 0).trimmed()});
    const QStringList columns{QStringLiteral("BillingDate"), QStringLiteral("ServerDate")};
    if (rs.recordCount() == 0) {
        return data::RecordSet(columns);
    }
    const QVariant billing = rs.value(QStringLiteral("BillingDate"));
    return server::proc::oneRow(columns, {billing.isNull() ? QVariant() : billing, db.serverNow()});
}

// ('HospNum', 'IdNum') -> DaysDiffer: the days from the discharge of the patient's latest
// earlier out-patient visit to this visit's registration (0 when there is none).
DAVRELON_PROCEDURE(Davre_GetOPConfinedDaysDiffer) {
    const VisitArgs visit = visitArgs(args);
    const QDateTime registered = registrationDate(db, visit.id);
    qint64 days = 0;
    if (registered.isValid()) {
        const QVariant discharged = db.scalar(
            QStringLiteral("SELECT MAX(DcrDate) FROM Patient_Data.tbOutPatient WHERE HospNum = ? "
                           "AND IDNum <> ? AND DcrDate IS NOT NULL AND AdmDate < ?"),
            {visit.hospNum, visit.id, registered});
        if (!discharged.isNull() && discharged.isValid()) {
            days = discharged.toDateTime().date().daysTo(registered.date());
        }
    }
    return server::proc::oneRow({QStringLiteral("DaysDiffer")}, {static_cast<int>(days)});
}

// ('HospNum', 'IdNum') -> the patient's other computed out-patient visits of the visit's
// calendar year: IDNum, Confinement ("mm/dd/yyyy-mm/dd/yyyy"), Room, Drugs, Others, OR, Days
// and Type ("HEMO" for a hemodialysis visit, else "OPD"); at most 200, by registration.
DAVRELON_PROCEDURE(Davre_GetBenefitsListOP) {
    const VisitArgs visit = visitArgs(args);
    const QStringList columns{QStringLiteral("IDNum"),  QStringLiteral("Confinement"),
                              QStringLiteral("Room"),   QStringLiteral("Drugs"),
                              QStringLiteral("Others"), QStringLiteral("OR"),
                              QStringLiteral("Days"),   QStringLiteral("Type")};
    const QDateTime registered = registrationDate(db, visit.id);
    if (!registered.isValid()) {
        return data::RecordSet(columns);
    }
    const QDate firstDay(registered.date().year(), 1, 1);
    QList<QVariantList> rows;
    for (data::RecordSet r = db.open(
             QStringLiteral(
                 "SELECT O.IDNum, O.AdmDate, O.DcrDate, COALESCE(A.MedRoomBoard, 0) AS Room, "
                 "COALESCE(A.MedDrug, 0) AS Drugs, COALESCE(A.MedOthers, 0) AS Others, "
                 "COALESCE(A.MedOR, 0) AS OperatingRoom, COALESCE(M.PatientDays, 0) AS Days, "
                 "COALESCE(O.ishemodialysis, 0) AS Hemo FROM Patient_Data.tbOutPatient O JOIN "
                 "Davrelon.tbMedActual A ON A.IDNum = O.IDNum LEFT JOIN Davrelon.tbMedPatient M "
                 "ON M.IDNum = O.IDNum WHERE O.HospNum = ? AND O.IDNum <> ? AND O.AdmDate >= ? "
                 "AND O.AdmDate < ? ORDER BY O.AdmDate LIMIT 200"),
             {visit.hospNum, visit.id, QDateTime(firstDay, QTime()),
              QDateTime(firstDay.addYears(1), QTime())});
         !r.eof(); r.moveNext()) {
        const QString period = ui::Format(r.value(QStringLiteral("AdmDate")), ui::ClaimDateFormat) +
                               QLatin1Char('-') +
                               ui::Format(r.value(QStringLiteral("DcrDate")), ui::ClaimDateFormat);
        rows.append({r.text(QStringLiteral("IDNum")), period, r.toDouble(QStringLiteral("Room")),
                     r.toDouble(QStringLiteral("Drugs")), r.toDouble(QStringLiteral("Others")),
                     r.toDouble(QStringLiteral("OperatingRoom")),
                     r.value(QStringLiteral("Days")).toInt(),
                     r.value(QStringLiteral("Hemo")).toInt() == 1 ? QStringLiteral("HEMO")
                                                                  : QStringLiteral("OPD")});
    }
    return data::RecordSet(columns, rows);
}
