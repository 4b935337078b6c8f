/*
 * Builds the SQL text that lists claims with their amounts and payment standing, and decides the
 * same standing in C++. Column fragments are joined into two SELECTs over the claim row P, and
 * withClaimFigures puts the amounts into both. The wider SELECT becomes derived table C of the
 * statement that fills the underpaid list, filtered through paymentStatusSql. No query runs here:
 * callers execute the text and bind its "?" values, and Db is asked only which engine the text is
 * for.
 */
#include "server/PaymentStatus.h"

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "ui/values/Cents.h"

namespace server {

namespace {

// The claim row's columns, in their order: the patient's (IDNum first), the claim's record, its
// dialysis flag, its credit memos, its four figures (%1 to %4).
const char* const claimPatientColumns = R"sql(
       COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ' '
         || COALESCE(P.MiddleName, '') AS PatientName,
       COALESCE(P.MemberNumber, '') AS MemberNumber, P.MemberType,
       COALESCE(T.Name, '') AS MemberTypeName,
       P.AdmDate, P.DcrDate,)sql";

// Needs the aliases A and K, so a SELECT with these columns must also take claimRecordJoins.
const char* const claimRecordColumns = R"sql(
       COALESCE(P.TrackingNumber, '') AS TrackingNumber,
       COALESCE(P.TransmittalNum, '') AS TransmittalNum, P.TransDate, P.PHICReceived,
       P.RTHDate, COALESCE(P.RTHRemarks, '') AS RTHRemarks, P.DateDenied,
       COALESCE(P.ReasonDenied, '') AS ReasonDenied, P.RefundDate,
       COALESCE(P.TotalRefunded, 0) AS TotalRefunded,
       COALESCE(P.isForm2Printed, 0) AS isForm2Printed, COALESCE(A.PackageID, 1) AS PackageID,
       COALESCE(A.MedOR, 0) AS MedOR, COALESCE(A.PatientKind, 1) AS PatientKind,
       COALESCE(P.isTBDotsPatient, 0) AS isTBDotsPatient,
       COALESCE(K.PatientCategory, '') AS PatientCategory,)sql";

// A subquery instead of a join, so that several confinement rows do not repeat the claim; a claim
// with none gives 0.
const char* const claimDialysisColumn = R"sql(
       COALESCE((SELECT MAX(F.isHemoProcedure) FROM Davrelon.tbMedConfinementInfo F
                 WHERE F.IDNum = P.IDNum), 0) AS isHemoProcedure,)sql";

// Several memos fold into one lowest number and one total. Each amount has its own COALESCE
// because a null would make the memo's whole sum null: 100 + null + 50 + null counts as 150.
const char* const claimMemoColumns = R"sql(
       COALESCE((SELECT MIN(M.CMNumber) FROM Davrelon.tbMedCM M WHERE M.IdNum = P.IDNum), '')
         AS CMNumber,
       COALESCE((SELECT SUM(COALESCE(M.CMRoomBoard, 0) + COALESCE(M.CMDrugs, 0)
                            + COALESCE(M.CMOthers, 0) + COALESCE(M.CMOR, 0))
                 FROM Davrelon.tbMedCM M WHERE M.IdNum = P.IDNum), 0) AS CMTotal,)sql";

// Comes after the other column fragments, as it has no trailing comma and opens the FROM that the
// joins continue.
const char* const claimFigureColumns = R"sql(
       %1 AS HospitalClaim, %2 AS PFClaim, %3 AS HospitalPaid, %4 AS PFPaid
FROM Davrelon.tbMedPatient P)sql";

const char* const claimRecordJoins = R"sql(
LEFT JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum
LEFT JOIN Davrelon.tbMedPackage K ON K.PackageID = A.PackageID)sql";

const char* const claimTypeJoin = R"sql(
LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType
)sql";

// The four figures of the claim row P, as every other window and list counts them.
QString withClaimFigures(const QString& sql) {
    // Ties each figure's SQL to the outer claim row, so the SELECT must name tbMedPatient P.
    const data::SqlName id("P.IDNum");
    // One arg call fills the four places together, so a "%" inside an inserted figure is not taken
    // for a place.
    return QString(sql).arg(
        data::claimMoney::hospitalClaimSql(id), data::claimMoney::doctorsClaimSql(id),
        data::claimMoney::hospitalPaidSql(id), data::claimMoney::doctorsPaidSql(id));
}

}  // namespace

// The text is built on the first call and kept in a static, so the returned pointer stays valid
// for later callers.
const char* claimAmountRows() {
    static const QByteArray rows =
        withClaimFigures(QStringLiteral("\nSELECT P.IDNum,") + QLatin1String(claimPatientColumns) +
                         QLatin1String(claimRecordColumns) + QLatin1String(claimDialysisColumn) +
                         QLatin1String(claimMemoColumns) + QLatin1String(claimFigureColumns) +
                         QLatin1String(claimRecordJoins) + QLatin1String(claimTypeJoin))
            .toLatin1();
    return rows.constData();
}

// Leaves out claimRecordJoins because no column taken here reads A or K.
QString claimFigureRows(const data::Db& db) {
    return withClaimFigures(
        QStringLiteral("SELECT P.IDNum, ") + patientTypeSql(db, QStringLiteral("P")) +
        QStringLiteral(" AS PatientType,") + QLatin1String(claimPatientColumns) +
        QLatin1String(claimDialysisColumn) + QLatin1String(claimFigureColumns) +
        QLatin1String(claimTypeJoin));
}

// Rounding to whole cents keeps binary fractions from deciding the comparison. Zero paid is tested
// first, so a claim of 0 with 0 paid is 'UNPAID', not 'FULLYPAID'. The figures must not be null:
// no WHEN would match and ELSE would answer.
QString paymentStatusSql(const QString& alias) {
    const QString paid = QStringLiteral("ROUND((%1.HospitalPaid + %1.PFPaid) * 100)").arg(alias);
    const QString claimed =
        QStringLiteral("ROUND((%1.HospitalClaim + %1.PFClaim) * 100)").arg(alias);
    return QStringLiteral(
               "(CASE WHEN %1 = 0 THEN 'UNPAID' WHEN %1 < %2 THEN 'UNDERPAID' "
               "WHEN %1 = %2 THEN 'FULLYPAID' ELSE 'OVERPAID' END)")
        .arg(paid, claimed);
}

// The stored HospitalClaim is hospital plus doctors' claim. With 8000 + 2000 claimed and 5000 +
// 2000 paid, the row holds 10000, 7000 and a balance of 3000; an overpaid claim's balance is
// negative. The text ends inside its WHERE, which lets the caller append conditions, whose values
// bind after the standing's code.
QString underpaidFillSql(const data::Db& db) {
    return QStringLiteral(
               "INSERT INTO Davrelon.Davre_Underpaid (IDnum, PatientName, MemberNumber, "
               "HospitalClaim, Payments, Balance, Confinement, UserID, ReportKind, MemberType, "
               "PatientType) SELECT C.IDNum, C.PatientName, C.MemberNumber, "
               "C.HospitalClaim + C.PFClaim, C.HospitalPaid + C.PFPaid, "
               "C.HospitalClaim + C.PFClaim - C.HospitalPaid - C.PFPaid, ") +
           dateTextSql(db, QStringLiteral("C.AdmDate")) + QStringLiteral(" || ' - ' || ") +
           dateTextSql(db, QStringLiteral("C.DcrDate")) + QStringLiteral(", ?, ?, ?, ? FROM (") +
           QLatin1String(claimAmountRows()) + QStringLiteral(") C WHERE ") +
           paymentStatusSql(QStringLiteral("C")) + QStringLiteral(" = ?");
}

// There is no default case, so a compiler that checks enum switches can point out a status added
// later. OverPaid leaves the switch for the final return, which gives every path a value.
QString paymentStatusCode(PaymentStatus status) {
    switch (status) {
        case PaymentStatus::Unpaid:
            return QStringLiteral("UNPAID");
        case PaymentStatus::UnderPaid:
            return QStringLiteral("UNDERPAID");
        case PaymentStatus::FullyPaid:
            return QStringLiteral("FULLYPAID");
        case PaymentStatus::OverPaid:
            break;
    }
    return QStringLiteral("OVERPAID");
}

// Must test in the same order as paymentStatusSql, or a list and a single claim could disagree. In
// cents, 99.99 paid of 100.00 is 9999 < 10000, UnderPaid.
PaymentStatus paymentStatusOf(double claimed, double paid) {
    const qint64 p = ui::centsOf(paid);
    const qint64 c = ui::centsOf(claimed);
    if (p == 0) {
        return PaymentStatus::Unpaid;
    }
    if (p < c) {
        return PaymentStatus::UnderPaid;
    }
    return p == c ? PaymentStatus::FullyPaid : PaymentStatus::OverPaid;
}

// "12345" is 'IN-PATIENT', "12345B" 'OUT-PATIENT', "12345D" 'DIRECT FILER'. SQLite has no built-in
// regular expression match, so there the digits test asks that no character be a non-digit. The
// '%B' and '%D' patterns survive arg, which replaces only numbered places.
QString patientTypeSql(const data::Db& db, const QString& alias) {
    const QString digitsOnly = db.isPostgres()
                                   ? QStringLiteral("%1.IDNum ~ '^[0-9]+$'").arg(alias)
                                   : QStringLiteral("%1.IDNum NOT GLOB '*[^0-9]*'").arg(alias);
    return QStringLiteral(
               "CASE WHEN %1 THEN 'IN-PATIENT' WHEN %2.IDNum LIKE '%B' THEN 'OUT-PATIENT' "
               "WHEN %2.IDNum LIKE '%D' THEN 'DIRECT FILER' ELSE 'OTHER' END")
        .arg(digitsOnly, alias);
}

// On SQLite, date() drops the column's time before subtracting: from 15:30 on the 1st to the 4th
// is 3 days, where the raw difference of about 2.35 would be cut to 2.
QString ageInDaysSql(const data::Db& db, const QString& column) {
    return db.isPostgres()
               ? QStringLiteral("CAST(? AS DATE) - CAST(%1 AS DATE)").arg(column)
               : QStringLiteral("CAST(julianday(?) - julianday(date(%1)) AS INTEGER)").arg(column);
}

// A null date gives '', which keeps text joined to it with || from becoming null as a whole, as in
// the confinement of underpaidFillSql.
QString dateTextSql(const data::Db& db, const QString& column) {
    if (db.isPostgres()) {
        return QStringLiteral("COALESCE(TO_CHAR(%1, 'MM/DD/YYYY'), '')").arg(column);
    }
    return QStringLiteral("COALESCE(STRFTIME('%m/%d/%Y', %1), '')").arg(column);
}

}  // namespace server
