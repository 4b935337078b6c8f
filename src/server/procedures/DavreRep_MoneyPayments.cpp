// The data of the payment registers of the report viewer: one row per payment the insurer made
// on a claim, to the hospital (tbMedPayment) or to a doctor (tbMedDoctorPayment), with the
// claim's amounts and payment standing of server/PaymentStatus.h.

#include <QDate>
#include <QStringList>

#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "server/PaymentStatus.h"

namespace {

// The payments of either table, in the same columns; %1 is the condition of each.
const char* const registerPaymentsSql = R"sql(
SELECT Y.IDNum, COALESCE(Y.ORNumber, '') AS ORNumber, COALESCE(Y.APVNum, '') AS APVNum,
       Y.DatePaid, 'HOSPITAL' AS Payee, '' AS DocCode, COALESCE(Y.Amount, 0) AS Amount,
       COALESCE(Y.Tax, 0) AS Tax, COALESCE(Y.Amount, 0) - COALESCE(Y.Tax, 0) AS Net,
       0 AS WithDeduction, 'H' AS PayeeKind
FROM Davrelon.tbMedPayment Y WHERE %1
UNION ALL
SELECT Y.IDNum, COALESCE(Y.ORNumber, '') AS ORNumber, COALESCE(Y.APV, '') AS APVNum,
       Y.DatePaid,
       COALESCE((SELECT MAX(D.DoctorName) FROM Davrelon.tbMedDoctors D
                 WHERE D.IDNum = Y.IDNum AND D.DocCode = Y.DocCode), Y.DocCode, '') AS Payee,
       COALESCE(Y.DocCode, '') AS DocCode, COALESCE(Y.Amount, 0) AS Amount,
       COALESCE(Y.WTax, 0) AS Tax,
       COALESCE(Y.Net, COALESCE(Y.Amount, 0) - COALESCE(Y.WTax, 0)) AS Net,
       COALESCE(Y.WithDeduction, 0) AS WithDeduction, 'D' AS PayeeKind
FROM Davrelon.tbMedDoctorPayment Y WHERE %2
)sql";

// The condition on the payments of a scope, with its values (once per table).
struct RegisterScope {
    QString hospital;
    QString doctors;
    QVariantList values;
};

RegisterScope registerScope(const QVariantList& args) {
    const QString scope = data::args::trimmed(args, 0).toUpper();
    const QString number = data::args::trimmed(args, 5);
    if (scope == QLatin1String("OR")) {
        return {QStringLiteral("Y.ORNumber = ?"), QStringLiteral("Y.ORNumber = ?"), {number}};
    }
    if (scope == QLatin1String("APV")) {
        return {QStringLiteral("Y.APVNum = ?"), QStringLiteral("Y.APV = ?"), {number}};
    }
    if (scope == QLatin1String("ADMISSION")) {
        return {QStringLiteral("Y.IDNum = ?"), QStringLiteral("Y.IDNum = ?"), {number}};
    }
    QDate from = data::args::date(args, 1);
    QDate until = data::args::date(args, 2).addDays(1);
    if (scope == QLatin1String("ORDATE")) {
        // One receipt of one day.
        until = from.addDays(1);
        if (!from.isValid()) {
            from = QDate(1900, 1, 2);
            until = QDate(1900, 1, 1);
        }
        const QString c = QStringLiteral("Y.ORNumber = ? AND Y.DatePaid >= ? AND Y.DatePaid < ?");
        return {c, c, {number, from, until}};
    }
    if (scope != QLatin1String("PERIOD")) {
        throw data::DbError(QStringLiteral("DavreRep_MoneyPayments: no scope %1").arg(scope));
    }
    if (!from.isValid() || !until.isValid()) {
        from = QDate(1900, 1, 2);
        until = QDate(1900, 1, 1);
    }
    const QString c = QStringLiteral("Y.DatePaid >= ? AND Y.DatePaid < ?");
    return {c, c, {from, until}};
}

// The patients of a patient-type text ("Inpatient", "Outpatient", "Dialysis"; any other: all).
QString registerPatients(const QString& patientType) {
    const QString t = patientType.trimmed().toUpper();
    if (t == QLatin1String("INPATIENT")) {
        return QStringLiteral(" AND C.PatientType = 'IN-PATIENT' AND C.isHemoProcedure = 0");
    }
    if (t == QLatin1String("OUTPATIENT")) {
        return QStringLiteral(" AND C.PatientType = 'OUT-PATIENT' AND C.isHemoProcedure = 0");
    }
    if (t == QLatin1String("DIALYSIS")) {
        return QStringLiteral(" AND C.isHemoProcedure <> 0");
    }
    return QString();
}

QString registerOrder(const QString& order) {
    const QString o = order.trimmed().toUpper();
    if (o == QLatin1String("TYPE")) {
        return QStringLiteral(
            "C.MemberTypeName, C.PatientName, X.IDNum, X.PayeeKind DESC, X.Payee");
    }
    if (o == QLatin1String("DOCTOR")) {
        return QStringLiteral("X.Payee, X.DocCode, C.PatientName, X.IDNum, X.DatePaid");
    }
    if (o == QLatin1String("OR")) {
        return QStringLiteral("X.ORNumber, C.PatientName, X.IDNum, X.PayeeKind DESC, X.Payee");
    }
    // Sorted, not read along the DatePaid index: the receipt's or voucher's index finds the rows.
    return QStringLiteral(
        "COALESCE(X.DatePaid, X.DatePaid), X.ORNumber, C.PatientName, X.IDNum, X.PayeeKind DESC");
}

}  // namespace

// ('scope', 'start', 'end', 'member type', 'title', 'number', 'payee', 'patient type', 'status',
// 'doctor', 'deduction', 'order'): the insurer's payments of one scope: OR (the receipt
// 'number'), APV (the voucher 'number'), ORDATE (the receipt 'number' paid on 'start'), ADMISSION
// (the admission 'number'), PERIOD (paid from 'start' to 'end', both days included). Member type
// and title as DavreRep_MoneyReport reads them ("" or "ALL": every type); payee "H" the hospital's
// payments, "D" the doctors', any other both; patient type "Inpatient", "Outpatient", "Dialysis"
// or any other for all; status one payment standing of the claim ('UNDERPAID', ...) or every;
// doctor one doctor's code; deduction "1" the doctors' fees paid with the tax deducted, "2"
// without. Order TYPE (member type), DOCTOR, OR, or by date. Columns: IDNum, ORNumber, APVNum,
// DatePaid, Payee ("HOSPITAL" or the doctor's name), DocCode, Amount, Tax, Net, WithDeduction,
// PayeeKind ("H", "D"), PatientName, MemberNumber, MemberType, MemberTypeName, PatientType,
// AdmDate, DcrDate, isHemoProcedure, HospitalClaim, PFClaim, HospitalPaid, PFPaid, Balance,
// Status. An unknown scope is an error.
DAVRELON_PROCEDURE(DavreRep_MoneyPayments) {
    const RegisterScope scope = registerScope(args);
    const QString claims = QString::fromLatin1(server::claimAmountRows())
                               .replace(QStringLiteral("SELECT P.IDNum,"),
                                        QStringLiteral("SELECT P.IDNum, ") +
                                            server::patientTypeSql(db, QStringLiteral("P")) +
                                            QStringLiteral(" AS PatientType,"));
    QString sql =
        QStringLiteral(
            "SELECT X.*, C.PatientName, C.MemberNumber, C.MemberType, C.MemberTypeName, "
            "C.PatientType, C.AdmDate, C.DcrDate, C.isHemoProcedure, C.HospitalClaim, C.PFClaim, "
            "C.HospitalPaid, C.PFPaid, ROUND(C.HospitalClaim + C.PFClaim - C.HospitalPaid - "
            "C.PFPaid, 2) AS Balance, ") +
        server::paymentStatusSql(QStringLiteral("C")) + QStringLiteral(" AS Status FROM (") +
        QString::fromLatin1(registerPaymentsSql).arg(scope.hospital, scope.doctors) +
        QStringLiteral(") X JOIN (") + claims +
        // Only the claims of the scope's payments: without it PostgreSQL builds the amounts of
        // every claim before the join (7 s for a month at 500,000 admissions).
        QStringLiteral(
            " WHERE P.IDNum IN (SELECT Y.IDNum FROM Davrelon.tbMedPayment Y WHERE %1 "
            "UNION SELECT Y.IDNum FROM Davrelon.tbMedDoctorPayment Y WHERE %2)")
            .arg(scope.hospital, scope.doctors) +
        QStringLiteral(") C ON C.IDNum = X.IDNum WHERE 1 = 1");
    QVariantList values = scope.values + scope.values + scope.values + scope.values;
    const QString memberType = data::args::trimmed(args, 3);
    const QString title = data::args::text(args, 4);
    if (!memberType.isEmpty() && !memberType.contains(QLatin1String("ALL"), Qt::CaseInsensitive) &&
        !title.contains(QLatin1String("ALL"), Qt::CaseInsensitive)) {
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("C.MemberType") +
               QStringLiteral(" = ?");
        values << memberType;
    }
    const QString payee = data::args::trimmed(args, 6).toUpper();
    if (payee == QLatin1String("H") || payee == QLatin1String("D")) {
        sql += QStringLiteral(" AND X.PayeeKind = ?");
        values << payee;
    }
    sql += registerPatients(data::args::text(args, 7));
    const QString status = data::args::trimmed(args, 8).toUpper();
    if (!status.isEmpty()) {
        sql += QStringLiteral(" AND ") + server::paymentStatusSql(QStringLiteral("C")) +
               QStringLiteral(" = ?");
        values << status;
    }
    const QString doctor = data::args::trimmed(args, 9);
    if (!doctor.isEmpty()) {
        sql += QStringLiteral(" AND X.DocCode = ?");
        values << doctor;
    }
    const QString deduction = data::args::trimmed(args, 10);
    if (deduction == QLatin1String("1") || deduction == QLatin1String("2")) {
        sql += QStringLiteral(" AND X.PayeeKind = 'D' AND X.WithDeduction ") +
               (deduction == QLatin1String("1") ? QStringLiteral("<> 0") : QStringLiteral("= 0"));
    }
    sql += QStringLiteral(" ORDER BY ") + registerOrder(data::args::text(args, 11));
    return db.open(sql, values);
}
