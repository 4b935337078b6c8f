// The user's rows of the deductions and claims reports: the computed claims discharged in the
// period with the insurer's share by charge category and the doctors' fees, prepared by the
// report dialog before the viewer opens and removed after it closes. Each preparation replaces
// the user's rows of its variant in one transaction.

#include <QDate>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "server/PaymentStatus.h"

namespace {

// ('start', 'end', 'EmployeeCode'), dates "mm/dd/yyyy", both days included; patientType keeps
// the claims of one patient type ('IN-PATIENT', 'OUT-PATIENT'), empty every claim.
data::RecordSet prepareDeductions(data::Db& db, const QVariantList& args, const char* variant,
                                  const char* patientType) {
    const QDate from = data::args::date(args, 0);
    const QDate last = data::args::date(args, 1);
    const QString user = data::args::trimmed(args, 2);
    QString sql = QStringLiteral(R"sql(
INSERT INTO Davrelon.tbMedRepDailyDavrelon (UserID, Variant, IDNum, PatientName, MemberType,
  DcrDate, RoomBoard, Drugs, Others, ORAmt, PF, Total)
SELECT ?, ?, C.IDNum, C.PatientName, C.MemberTypeName, C.DcrDate, C.RoomBoard, C.Drugs,
       C.Others, C.ORAmt, C.PF, C.RoomBoard + C.Drugs + C.Others + C.ORAmt + C.PF
FROM (
  SELECT P.IDNum, )sql") +
                  server::patientTypeSql(db, QStringLiteral("P")) +
                  QStringLiteral(R"sql( AS PatientType,
         COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ' '
           || COALESCE(P.MiddleName, '') AS PatientName,
         COALESCE(T.Name, '') AS MemberTypeName, P.DcrDate,
         COALESCE(A.MedRoomBoard, 0) AS RoomBoard, COALESCE(A.MedDrug, 0) AS Drugs,
         COALESCE(A.MedOthers, 0) AS Others, COALESCE(A.MedOR, 0) AS ORAmt,
         )sql") + data::claimMoney::doctorsClaimSql(data::SqlName("P.IDNum")) +
                  QStringLiteral(R"sql( AS PF
  FROM Davrelon.tbMedPatient P
  JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum
  LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType
  WHERE P.DcrDate >= ? AND P.DcrDate < ?
) C)sql");
    QVariantList values{user, QString::fromLatin1(variant)};
    if (from.isValid() && last.isValid()) {
        values << from << last.addDays(1);
    } else {
        values << QDate(1900, 1, 2) << QDate(1900, 1, 1);  // no period, no rows
    }
    if (patientType != nullptr) {
        sql += QStringLiteral(" WHERE C.PatientType = ?");
        values << QString::fromLatin1(patientType);
    }
    data::Transaction transaction(db);
    db.execute(QStringLiteral(
                   "DELETE FROM Davrelon.tbMedRepDailyDavrelon WHERE UserID = ? AND Variant = ?"),
               {user, QString::fromLatin1(variant)});
    db.execute(sql, values);
    transaction.commit();
    return data::RecordSet();
}

}  // namespace

// ('start', 'end', 'EmployeeCode'): the deductions register of the period (variant DAILY).
DAVRELON_PROCEDURE(DavreRep_DailyDavrelon) {
    return prepareDeductions(db, args, "DAILY", nullptr);
}

// The same for the daily deductions report (variant ACTUAL).
DAVRELON_PROCEDURE(DavreRep_DailyDavrelonActual) {
    return prepareDeductions(db, args, "ACTUAL", nullptr);
}

// The same for the deductions and claims report of every patient (ALL), of the in-patients
// (IP) and of the out-patient visits (OP).
DAVRELON_PROCEDURE(DavreRep_DailyDavrelonNew) {
    return prepareDeductions(db, args, "ALL", nullptr);
}
DAVRELON_PROCEDURE(DavreRep_IPDailyDavrelonNew) {
    return prepareDeductions(db, args, "IP", "IN-PATIENT");
}
DAVRELON_PROCEDURE(DavreRep_OPDailyDavrelonNew) {
    return prepareDeductions(db, args, "OP", "OUT-PATIENT");
}

// ('EmployeeCode'): removes the user's rows of every variant.
DAVRELON_PROCEDURE(DavreRep_DeleteDailyDavrelon) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedRepDailyDavrelon WHERE UserID = ?"),
               {data::args::trimmed(args, 0)});
    return data::RecordSet();
}
