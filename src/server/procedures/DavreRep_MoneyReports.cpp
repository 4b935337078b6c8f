// The data of the payment and receivable reports of the report viewer: one procedure taking the
// report's code, the period ("mm/dd/yyyy", both days included), the member-type code and title
// ("" or "ALL" in either: every type) and the report's own option. Every row is a claim of
// server/PaymentStatus.h with its Balance (claimed less paid) and Status.

#include <QDate>
#include <utility>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "server/PaymentStatus.h"
#include "server/WithoutJit.h"

namespace {

struct MoneyReport {
    const char* code;
    const char* dateColumn;  // the claim's (P) column the period is read on
    const char* condition;   // on the claim row C and its Status
    const char* order;
};

const MoneyReport moneyReports[] = {
    // discharged in the period, not fully paid, by age (days from discharge to the period's end)
    {"AGING", "P.DcrDate",
     "C.Status IN ('UNPAID', 'UNDERPAID') AND ROUND((C.HospitalClaim + C.PFClaim) * 100) > 0",
     "C.DcrDate DESC, C.PatientName, C.IDNum"},
    // the same by member type
    {"AGINGTYPE", "P.DcrDate",
     "C.Status IN ('UNPAID', 'UNDERPAID') AND ROUND((C.HospitalClaim + C.PFClaim) * 100) > 0",
     "C.MemberTypeName, C.DcrDate DESC, C.PatientName, C.IDNum"},
    // transmitted in the period, not fully paid, by age from discharge
    {"AGINGTRANS", "P.TransDate",
     "C.Status IN ('UNPAID', 'UNDERPAID') AND ROUND((C.HospitalClaim + C.PFClaim) * 100) > 0",
     "C.DcrDate DESC, C.PatientName, C.IDNum"},
    // the same by member type
    {"AGINGTRANSTYPE", "P.TransDate",
     "C.Status IN ('UNPAID', 'UNDERPAID') AND ROUND((C.HospitalClaim + C.PFClaim) * 100) > 0",
     "C.MemberTypeName, C.DcrDate DESC, C.PatientName, C.IDNum"},
    // denied by the insurer in the period
    {"DENIED", "P.DateDenied", "1 = 1", "C.MemberTypeName, C.DateDenied, C.PatientName, C.IDNum"},
    // refunded to the insurer in the period
    {"REFUNDED", "P.RefundDate", "C.TotalRefunded <> 0",
     "C.MemberTypeName, C.RefundDate, C.PatientName, C.IDNum"},
    // discharged in the period, not fully paid, by member type
    {"RECEIVABLE", "P.DcrDate",
     "C.Status IN ('UNPAID', 'UNDERPAID') AND ROUND((C.HospitalClaim + C.PFClaim) * 100) > 0",
     "C.PatientType, C.MemberTypeName, C.DcrDate, C.PatientName, C.IDNum"},
    // every claim discharged in the period, by member type
    {"LEDGER", "P.DcrDate", "1 = 1", "C.MemberTypeName, C.DcrDate, C.PatientName, C.IDNum"},
    // discharged in the period, by payment status
    {"MONITORING", "P.DcrDate", "1 = 1", "C.Status, C.DcrDate, C.PatientName, C.IDNum"},
    // with a payment to the hospital or a doctor posted in the period, by member type
    {"PAID", nullptr, "1 = 1", "C.MemberTypeName, C.PatientName, C.IDNum"},
    // discharged in the period and paid less than claimed, by member type
    {"UNDERPAID", "P.DcrDate", "C.Status = 'UNDERPAID'",
     "C.MemberTypeName, C.DcrDate, C.PatientName, C.IDNum"},
    // discharged in the period, paid more than claimed and not yet refunded, by member type
    {"REFUNDABLE", "P.DcrDate", "C.Status = 'OVERPAID' AND ROUND(C.TotalRefunded * 100) = 0",
     "C.MemberTypeName, C.DcrDate, C.PatientName, C.IDNum"},
    // discharged in the period with nothing paid: what the insurer may still pay, by member type
    {"UNPAIDCHARGES", "P.DcrDate",
     "C.Status = 'UNPAID' AND ROUND((C.HospitalClaim + C.PFClaim) * 100) > 0",
     "C.MemberTypeName, C.DcrDate, C.PatientName, C.IDNum"},
    // transmitted to the insurer in the period, with what it paid
    {"FILED", "P.TransDate", "1 = 1", "C.TransDate, C.TransmittalNum, C.PatientName, C.IDNum"},
};

// The claims with a payment to the hospital or a doctor (by either rule) posted in the period.
QString paidInThePeriod() {
    return QStringLiteral(
               " WHERE (P.IDNum IN (SELECT Y.IDNum FROM Davrelon.tbMedPayment Y WHERE "
               "Y.DatePaid >= ? AND Y.DatePaid < ?) OR P.IDNum IN (%1))")
        .arg(data::claimMoney::claimsWithDoctorPaymentSql());
}

// The year of argument 7 (1 January to the next) when arguments 1 and 2 are empty.
int moneyYear(const QVariantList& args) {
    if (!data::args::trimmed(args, 1).isEmpty() || !data::args::trimmed(args, 2).isEmpty()) {
        return 0;
    }
    const int year = static_cast<int>(data::args::number(args, 7));
    return year >= 1900 && year <= 9999 ? year : 0;
}

// The first day of the period and the day after its last; an empty period when there is none.
std::pair<QDate, QDate> moneyDates(const QVariantList& args) {
    if (const int year = moneyYear(args)) {
        return {QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    }
    const QDate from = data::args::date(args, 1);
    const QDate until = data::args::date(args, 2).addDays(1);
    if (!from.isValid() || !until.isValid()) {
        return {QDate(1900, 1, 2), QDate(1900, 1, 1)};
    }
    return {from, until};
}

// The period of arguments 1 and 2 as [first day, day after the last) on the claim's column, or on
// the payments' dates without one; none lists nothing. The WHERE clause of the claims' rows.
void moneyPeriod(QString& sql, QVariantList& values, const QVariantList& args, const char* column) {
    const auto [from, until] = moneyDates(args);
    if (column == nullptr) {
        sql += paidInThePeriod();
        values << from << until << from << until << from << until;
        return;
    }
    sql += QStringLiteral(" WHERE ") + QLatin1String(column) + QStringLiteral(" >= ? AND ") +
           QLatin1String(column) + QStringLiteral(" < ?");
    values << from << until;
}

bool moneyEveryType(const QString& code, const QString& title) {
    return code.trimmed().isEmpty() || code.contains(QLatin1String("ALL"), Qt::CaseInsensitive) ||
           title.contains(QLatin1String("ALL"), Qt::CaseInsensitive);
}

// The receivable format's patients: 1 in-patients, 2 out-patients, 3 dialysis, 4 Covid,
// 5 RT-PCR, any other every claim.
QString receivableFormat(int format) {
    switch (format) {
        case 1:
            return QStringLiteral(" AND C.PatientType = 'IN-PATIENT' AND C.isHemoProcedure = 0");
        case 2:
            return QStringLiteral(" AND C.PatientType = 'OUT-PATIENT' AND C.isHemoProcedure = 0");
        case 3:
            return QStringLiteral(" AND C.isHemoProcedure <> 0");
        case 4:
            return QStringLiteral(" AND UPPER(C.PatientCategory) = 'COVID'");
        case 5:
            return QStringLiteral(" AND UPPER(C.PatientCategory) = 'RTPCR'");
        default:
            return QString();
    }
}

// The unpaid charges' report code: 0 every patient, 1 in-patients, 2 out-patients, 3 direct
// filers, each of one member type; 4 every patient, 5 in-patients, 6 out-patients of every type.
bool unpaidChargesEveryType(const QString& code) {
    return code == QLatin1String("4") || code == QLatin1String("5") || code == QLatin1String("6");
}

QString unpaidChargesPatients(const QString& code) {
    if (code == QLatin1String("1") || code == QLatin1String("5")) {
        return QStringLiteral(" AND C.PatientType = 'IN-PATIENT'");
    }
    if (code == QLatin1String("2") || code == QLatin1String("6")) {
        return QStringLiteral(" AND C.PatientType = 'OUT-PATIENT'");
    }
    if (code == QLatin1String("3")) {
        return QStringLiteral(" AND C.PatientType = 'DIRECT FILER'");
    }
    return QString();
}

// The claim's age in days, from the day of its discharge to the day bound as the parameter.
QString moneyAgeSql(const data::Db& db, const QString& column) {
    return server::ageInDaysSql(db, column);
}

// The aging bracket of an age in days ("" without an age).
QString moneyBracketSql(const QString& age) {
    return QStringLiteral(
               "CASE WHEN %1 IS NULL THEN '' WHEN %1 <= 30 THEN '0 - 30 DAYS' WHEN %1 <= 60 THEN "
               "'31 - 60 DAYS' WHEN %1 <= 90 THEN '61 - 90 DAYS' WHEN %1 <= 120 THEN "
               "'91 - 120 DAYS' ELSE 'OVER 120 DAYS' END")
        .arg(age);
}

// The rows of the statement. PostgreSQL plans it without compiling its expressions: for the
// claims of a month that compilation took longer than the whole read.
data::RecordSet moneyRows(data::Db& db, const QString& sql, const QVariantList& values) {
    return server::openWithoutJit(db, sql, values);
}

}  // namespace

// ('report', 'start', 'end', 'member type', 'title', 'option', 'format'[, 'year'[, 'account']]):
// the claims of one report (AGING, AGINGTYPE, AGINGTRANS, AGINGTRANSTYPE, DENIED, REFUNDED,
// RECEIVABLE, LEDGER, MONITORING, PAID, UNDERPAID, REFUNDABLE, UNPAIDCHARGES, FILED) with the
// columns of the claim row, Balance, Status ('UNPAID', 'UNDERPAID', 'FULLYPAID', 'OVERPAID'),
// PatientType
// ('IN-PATIENT', 'OUT-PATIENT', 'DIRECT FILER'), Age (days from discharge to the period's last
// day) and its Bracket ("0 - 30 DAYS" ... "OVER 120 DAYS"). Option "2" keeps the TB-DOTS patients
// only (RECEIVABLE); format is the receivable format (RECEIVABLE); for UNPAIDCHARGES the option
// is the unpaid charges' report code. An account keeps the claims of that company account or of
// that hospital number. An unknown report code is an error.
DAVRELON_PROCEDURE(DavreRep_MoneyReport) {
    const QString code = data::args::trimmed(args, 0).toUpper();
    const MoneyReport* report = nullptr;
    for (const MoneyReport& r : moneyReports) {
        if (code == QLatin1String(r.code)) {
            report = &r;
        }
    }
    if (report == nullptr) {
        throw data::DbError(QStringLiteral("DavreRep_MoneyReport: no report %1").arg(code));
    }
    const QDate asOf = moneyDates(args).second.addDays(-1);
    // The claims of the period are read first, each with its amounts computed once; the
    // standing, the balance and the report's conditions are then taken from those rows (read
    // as one derived table, each condition on Status or Balance would compute the claim's
    // amounts again, row by row).
    QString sql = QStringLiteral("WITH R AS MATERIALIZED (") +
                  QString::fromLatin1(server::claimAmountRows())
                      .replace(QStringLiteral("SELECT P.IDNum,"),
                               QStringLiteral("SELECT P.IDNum, ") +
                                   server::patientTypeSql(db, QStringLiteral("P")) +
                                   QStringLiteral(" AS PatientType,"));
    QVariantList values;
    moneyPeriod(sql, values, args, report->dateColumn);
    // Age and Bracket are computed with the rows, which are then handed on as read.
    sql += QStringLiteral(") SELECT C.*, ") + moneyBracketSql(QStringLiteral("C.Age")) +
           QStringLiteral(" AS Bracket FROM (SELECT R.*, ") +
           server::paymentStatusSql(QStringLiteral("R")) +
           QStringLiteral(
               " AS Status, ROUND(R.HospitalClaim + R.PFClaim - R.HospitalPaid - R.PFPaid, "
               "2) AS Balance, ") +
           moneyAgeSql(db, QStringLiteral("R.DcrDate")) +
           QStringLiteral(" AS Age FROM R) C WHERE ") + QLatin1String(report->condition);
    values << asOf;
    const QString memberType = data::args::trimmed(args, 3);
    const QString option = data::args::trimmed(args, 5);
    const bool unpaidCharges = code == QLatin1String("UNPAIDCHARGES");
    if (!moneyEveryType(memberType, data::args::text(args, 4)) &&
        !(unpaidCharges && unpaidChargesEveryType(option))) {
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("C.MemberType") +
               QStringLiteral(" = ?");
        values << memberType;
    }
    if (unpaidCharges) {
        sql += unpaidChargesPatients(option);
    }
    // One company's patients (its account number) or one patient's (the hospital number).
    const QString account = data::args::trimmed(args, 8);
    if (!account.isEmpty()) {
        sql += QStringLiteral(
            " AND (EXISTS (SELECT 1 FROM Patient_Data.tbPatient X WHERE X.IDNum = C.IDNum AND "
            "X.Company = ?) OR EXISTS (SELECT 1 FROM Davrelon.tbMedPatient H WHERE H.IDNum = "
            "C.IDNum AND H.HospNum = ?))");
        values << account << account;
    }
    if (code == QLatin1String("RECEIVABLE")) {
        if (data::args::trimmed(args, 5) == QLatin1String("2")) {
            sql += QStringLiteral(" AND C.isTBDotsPatient <> 0");
        }
        sql += receivableFormat(static_cast<int>(data::args::number(args, 6)));
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(report->order);
    return moneyRows(db, sql, values);
}

// ('start', 'end', 'member type', 'patient type', 'option'): the doctors' fees claimed from the
// insurer for claims discharged in the period and not yet paid in full, one row per doctor and
// role of a claim (DocCode, DoctorName, IDNum, PatientName, MemberTypeName, DcrDate, PFClaim,
// PFPaid, Balance), by doctor; what is paid of a role's fee as data::doctorMoney counts it, by
// either payment rule. Patient type "I" keeps the in-patients, "O" the out-patient visits;
// option "2" the TB-DOTS patients.
DAVRELON_PROCEDURE(DavreRep_MoneyDoctors) {
    QString sql = QStringLiteral(R"sql(
SELECT F.*, F.PFClaim - F.PFPaid AS Balance FROM (
  SELECT D.DocCode, COALESCE(D.DoctorName, '') AS DoctorName, P.IDNum,
         COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ' '
           || COALESCE(P.MiddleName, '') AS PatientName,
         COALESCE(T.Name, '') AS MemberTypeName, P.MemberType, P.DcrDate,
         COALESCE(P.isTBDotsPatient, 0) AS isTBDotsPatient,
         COALESCE(D.DavrelonPF, 0) AS PFClaim, %1 AS PFPaid
  FROM Davrelon.tbMedDoctors D
  JOIN Davrelon.tbMedPatient P ON P.IDNum = D.IDNum
  LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType
  WHERE P.DcrDate >= ? AND P.DcrDate < ?
) F WHERE ROUND(F.PFPaid * 100) < ROUND(F.PFClaim * 100))sql")
                      .arg(data::doctorMoney::paidSql("D"));
    QDate from = data::args::date(args, 0);
    QDate until = data::args::date(args, 1).addDays(1);
    if (!from.isValid() || !until.isValid()) {
        from = QDate(1900, 1, 2);
        until = QDate(1900, 1, 1);
    }
    QVariantList values{from, until};
    const QString memberType = data::args::trimmed(args, 2);
    if (!moneyEveryType(memberType, QString())) {
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("F.MemberType") +
               QStringLiteral(" = ?");
        values << memberType;
    }
    const QString patientType = data::args::trimmed(args, 3).toUpper();
    if (patientType == QLatin1String("I")) {
        sql += QStringLiteral(" AND F.IDNum NOT LIKE ? AND F.IDNum NOT LIKE ?");
        values << QStringLiteral("%B") << QStringLiteral("%D");
    } else if (patientType == QLatin1String("O")) {
        sql += QStringLiteral(" AND F.IDNum LIKE ?");
        values << QStringLiteral("%B");
    }
    if (data::args::trimmed(args, 4) == QLatin1String("2")) {
        sql += QStringLiteral(" AND F.isTBDotsPatient <> 0");
    }
    sql += QStringLiteral(" ORDER BY F.DoctorName, F.DocCode, F.PatientName, F.IDNum");
    return db.open(sql, values);
}
