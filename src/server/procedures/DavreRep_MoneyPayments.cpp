// The data of the payment registers of the report viewer: one row per payment the insurer made
// on a claim, to the hospital (tbMedPayment) or of one role's fee to a doctor (the doctors'
// fee payments of either rule, data::claimMoney), with the claim's amounts and payment standing
// of server/PaymentStatus.h.

#include <QDate>
#include <QStringList>
#include <optional>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "data/ReceiptForms.h"
#include "server/PaymentStatus.h"

namespace {

// The payments of either payee in the same columns: %1 the condition on the hospital's
// payments, %2 the doctors' fee payments of the scope. The payee's name is found by the claim
// and the doctor (the name taken as a value, so that no planner walks the index of the doctors'
// codes and names through every claim of the doctor for it).
const char* const registerPaymentsSql = R"sql(
SELECT Y.IDNum, COALESCE(Y.ORNumber, '') AS ORNumber, COALESCE(Y.APVNum, '') AS APVNum,
       Y.DatePaid, 'HOSPITAL' AS Payee, '' AS DocCode, '' AS DocType,
       COALESCE(Y.Amount, 0) AS Amount, COALESCE(Y.Tax, 0) AS Tax,
       COALESCE(Y.Amount, 0) - COALESCE(Y.Tax, 0) AS Net, 0 AS WithDeduction, 'H' AS PayeeKind
FROM Davrelon.tbMedPayment Y WHERE %1
UNION ALL
SELECT Fees.IDNum, Fees.ORNumber, Fees.APV AS APVNum, Fees.DatePaid,
       COALESCE((SELECT MAX(CAST(D.DoctorName AS TEXT)) FROM Davrelon.tbMedDoctors D
                 WHERE D.IDNum = Fees.IDNum AND D.DocCode = Fees.DocCode), Fees.DocCode) AS Payee,
       Fees.DocCode, Fees.DocType, Fees.Amount, Fees.WTax AS Tax, Fees.Net, Fees.WithDeduction,
       'D' AS PayeeKind
FROM (%2) Fees
)sql";

// The conditions on the payments of a scope: on the hospital's (Y), the doctors' payment
// register (Z) and the paid doctor rows (D), with their values.
struct RegisterScope {
    QString hospital;
    QString doctors;
    QString rows;            // "": none of them
    QVariantList values;     // of the hospital's and the register's conditions, each
    QVariantList rowValues;  // of the doctor rows' condition
};

// The condition on the payments of one table (alias) of a receipt number, under any stored form
// of the number, paid on the day [from, until) when one is given; its values appended.
QString receiptScope(char alias, const QString& number, const std::optional<QDate>& from,
                     const QDate& until, QVariantList& values) {
    QString sql =
        data::receiptMatch(QStringLiteral("%1.ORNumber").arg(QLatin1Char(alias)), number, values);
    if (from) {
        sql += QStringLiteral(" AND %1.DatePaid >= ? AND %1.DatePaid < ?").arg(QLatin1Char(alias));
        values << *from << until;
    }
    return sql;
}

RegisterScope registerScope(const QVariantList& args) {
    const QString scope = data::args::trimmed(args, 0).toUpper();
    const QString number = data::args::trimmed(args, 5);
    if (scope == QLatin1String("APV")) {
        // A doctor row keeps no voucher number: the older rule's payments have none.
        return {
            QStringLiteral("Y.APVNum = ?"), QStringLiteral("Z.APV = ?"), QString(), {number}, {}};
    }
    if (scope == QLatin1String("ADMISSION")) {
        return {QStringLiteral("Y.IDNum = ?"),
                QStringLiteral("Z.IDNum = ?"),
                QStringLiteral("D.IDNum = ?"),
                {number},
                {number}};
    }
    QDate from = data::args::date(args, 1);
    QDate until = data::args::date(args, 2).addDays(1);
    if (scope == QLatin1String("OR") || scope == QLatin1String("ORDATE")) {
        std::optional<QDate> day;
        if (scope == QLatin1String("ORDATE")) {
            // One receipt of one day.
            until = from.addDays(1);
            if (!from.isValid()) {
                from = QDate(1900, 1, 2);
                until = QDate(1900, 1, 1);
            }
            day = from;
        }
        RegisterScope s;
        QVariantList registerValues;  // the same as the hospital's
        s.hospital = receiptScope('Y', number, day, until, s.values);
        s.doctors = receiptScope('Z', number, day, until, registerValues);
        s.rows = receiptScope('D', number, day, until, s.rowValues);
        return s;
    }
    if (scope != QLatin1String("PERIOD")) {
        throw data::DbError(QStringLiteral("DavreRep_MoneyPayments: no scope %1").arg(scope));
    }
    if (!from.isValid() || !until.isValid()) {
        from = QDate(1900, 1, 2);
        until = QDate(1900, 1, 1);
    }
    const QString c = QStringLiteral("%1.DatePaid >= ? AND %1.DatePaid < ?");
    return {c.arg(QLatin1Char('Y')),
            c.arg(QLatin1Char('Z')),
            c.arg(QLatin1Char('D')),
            {from, until},
            {from, until}};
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

// Each order ends on every column of the payment, so that rows alike in its leading columns
// (two doctors paid on one claim by one receipt on one day, say) come out in one order on both
// engines, whichever way the statement reads them.
QString registerOrder(const QString& order) {
    const QString o = order.trimmed().toUpper();
    QString leading;
    if (o == QLatin1String("TYPE")) {
        leading = QStringLiteral(
            "C.MemberTypeName, C.PatientName, X.IDNum, X.PayeeKind DESC, X.Payee, X.DatePaid, "
            "X.ORNumber, X.APVNum, X.DocCode, X.DocType");
    } else if (o == QLatin1String("DOCTOR")) {
        leading = QStringLiteral(
            "X.Payee, X.DocCode, C.PatientName, X.IDNum, X.DatePaid, X.DocType, X.PayeeKind DESC, "
            "X.ORNumber, X.APVNum");
    } else if (o == QLatin1String("OR")) {
        leading = QStringLiteral(
            "X.ORNumber, C.PatientName, X.IDNum, X.PayeeKind DESC, X.Payee, X.DatePaid, X.APVNum, "
            "X.DocCode, X.DocType");
    } else {
        // Sorted, not read along the DatePaid index: the receipt's or voucher's index finds the
        // rows.
        leading = QStringLiteral(
            "COALESCE(X.DatePaid, X.DatePaid), X.ORNumber, C.PatientName, X.IDNum, X.PayeeKind "
            "DESC, X.DocCode, X.APVNum, X.DocType");
    }
    return leading + QStringLiteral(", X.Amount, X.Tax, X.Net, X.WithDeduction");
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
// DatePaid, Payee ("HOSPITAL" or the doctor's name), DocCode, DocType (the role the doctor's
// fee is paid for; "" for the hospital and a payment recorded without it), Amount, Tax, Net,
// WithDeduction, PayeeKind ("H", "D"), PatientName, MemberNumber, MemberType, MemberTypeName,
// PatientType, AdmDate, DcrDate, isHemoProcedure, HospitalClaim, PFClaim, HospitalPaid, PFPaid,
// Balance, Status. An unknown scope is an error.
DAVRELON_PROCEDURE(DavreRep_MoneyPayments) {
    const RegisterScope scope = registerScope(args);
    const QString claims = server::claimFigureRows(db);
    const QString doctorPayments = data::claimMoney::doctorPaymentsSql(scope.doctors, scope.rows);
    // The scope's payments are read once (X), then their claims, each claim's amounts computed
    // once (C): read as a derived table, every mention of an amount (the row's, the balance's,
    // the standing's) computed the claim's amounts again, for each of its payments. Only the
    // claims of the scope's payments: PostgreSQL would otherwise build the amounts of every
    // claim; and only the claim's columns the register gives. Each payment then looks its claim
    // up (CROSS JOIN: SQLite keeps the payments outside), which sorts the claims for the look-up
    // rather than the payments; the order's last columns make the rows' order one on both engines.
    QString sql =
        QStringLiteral("WITH X AS MATERIALIZED (") +
        QString::fromLatin1(registerPaymentsSql).arg(scope.hospital, doctorPayments) +
        QStringLiteral("), C AS MATERIALIZED (") + claims +
        QStringLiteral(
            " WHERE P.IDNum IN (SELECT X.IDNum FROM X)) SELECT X.*, C.PatientName, "
            "C.MemberNumber, C.MemberType, C.MemberTypeName, C.PatientType, C.AdmDate, C.DcrDate, "
            "C.isHemoProcedure, C.HospitalClaim, C.PFClaim, C.HospitalPaid, C.PFPaid, "
            "ROUND(C.HospitalClaim + C.PFClaim - C.HospitalPaid - C.PFPaid, 2) AS Balance, ") +
        server::paymentStatusSql(QStringLiteral("C")) +
        QStringLiteral(" AS Status FROM X CROSS JOIN C WHERE C.IDNum = X.IDNum");
    QVariantList values = scope.values + scope.values + scope.rowValues;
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
