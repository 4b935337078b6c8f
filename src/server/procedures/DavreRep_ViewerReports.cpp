// The data of the period reports and letters of the second and third report viewers: one
// procedure for the claim lists and one for the payment lists, each taking the report's code
// first, then the period as the viewer hands it over ("mm/dd/yyyy", both ends included; a
// month "mm/yyyy" stands for its whole month), then the report's own value (a member-type
// code, "" / "0" / "ALL" for every type; a receipt number). Every row names its claim and
// patient ("LAST, FIRST MIDDLE"), member number, confinement dates, member type and the
// claimed and paid amounts. A period that is not one (an empty date text) lists nothing.

#include <QDate>
#include <functional>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "data/ReceiptForms.h"
#include "server/PaymentStatus.h"

namespace {

// The first day of the period and the day after its last, from a date or a month text.
struct Period {
    QDate from;
    QDate until;  // excluded
    bool valid() const { return from.isValid() && until.isValid() && from < until; }
};

QDate monthStart(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(text.trimmed(), QStringLiteral("M/yyyy"));
}

Period period(const QVariantList& args, int first) {
    Period p;
    const QString start = data::args::text(args, first);
    const QString end = data::args::text(args, first + 1);
    if (const QDate m = monthStart(start); m.isValid()) {
        p.from = m;
    } else {
        p.from = data::args::date(args, first);
    }
    if (const QDate m = monthStart(end); m.isValid()) {
        p.until = m.addMonths(1);
    } else if (const QDate d = data::args::date(args, first + 1); d.isValid()) {
        p.until = d.addDays(1);
    }
    // Without dates, the year after the report's own value: 1 January to the next.
    if (start.trimmed().isEmpty() && end.trimmed().isEmpty() && args.size() > first + 3) {
        const int year = static_cast<int>(data::args::number(args, first + 3));
        if (year >= 1900 && year <= 9999) {
            p = {QDate(year, 1, 1), QDate(year + 1, 1, 1)};
        }
    }
    return p;
}

// Every member type for these codes.
bool everyType(const QString& code) {
    return code.isEmpty() || code == QLatin1String("0") ||
           code.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
}

// The report of that code in a procedure's list; an unknown code is an error.
template <class Report, std::size_t N>
const Report& findReport(const Report (&reports)[N], const QString& code, const char* procedure) {
    for (const Report& r : reports) {
        if (code == QLatin1String(r.code)) {
            return r;
        }
    }
    throw data::DbError(QStringLiteral("%1: no report %2").arg(QLatin1String(procedure), code));
}

// Keeps the rows to the period of arguments 1 and 2 on that column (none for no period).
void addPeriod(QString& sql, QVariantList& values, const QVariantList& args,
               const QString& column) {
    Period p = period(args, 1);
    if (!p.valid()) {
        p = {QDate(1900, 1, 2), QDate(1900, 1, 1)};  // lists nothing
    }
    sql += QStringLiteral(" AND ") + column + QStringLiteral(" >= ? AND ") + column +
           QStringLiteral(" < ?");
    values << p.from << p.until;
}

// The rows with further columns, computed from each row.
data::RecordSet withColumns(data::RecordSet rows, const QStringList& added,
                            const std::function<QVariantList(const data::RecordSet&)>& compute) {
    QList<QVariantList> out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        rows.setPosition(r);
        out << (rows.rows().at(r) + compute(rows));
    }
    return data::RecordSet(rows.columns() + added, out);
}

struct ClaimReport {
    const char* code;
    const char* dateColumn;  // the column the period is read on; nullptr: no period
    const char* condition;   // on the claim row (server/PaymentStatus.h), named C
    const char* order;
    const char* status = nullptr;  // the payment status (server/PaymentStatus.h) it lists
};

// The claim lists by report code.
const ClaimReport claimReports[] = {
    // transmitted in the period, not yet received by the insurer
    {"UNRECEIVED", "TransDate", "C.TransmittalNum <> '' AND C.PHICReceived IS NULL",
     "C.TransDate, C.PatientName, C.IDNum"},
    // discharged in the period, nothing paid
    {"UNPAID", "DcrDate", "1 = 1", "C.DcrDate, C.PatientName, C.IDNum", "UNPAID"},
    // discharged in the period, paid less than claimed
    {"UNDERPAID", "DcrDate", "1 = 1", "C.MemberTypeName, C.DcrDate, C.PatientName, C.IDNum",
     "UNDERPAID"},
    // discharged in the period, not yet transmitted
    {"INPROGRESS", "DcrDate", "C.TransmittalNum = ''", "C.DcrDate, C.PatientName, C.IDNum"},
    // every claim discharged in the period
    {"DISCHARGED", "DcrDate", "1 = 1", "C.DcrDate, C.PatientName, C.IDNum"},
    // discharged in the period with a tracking number
    {"TRACKING", "DcrDate", "C.TrackingNumber <> ''", "C.PatientName, C.IDNum"},
    // discharged in the period, Claim Form 2 never printed
    {"NOCF2", "DcrDate", "C.isForm2Printed = 0", "C.DcrDate, C.PatientName, C.IDNum"},
    // refunded in the period
    {"REFUNDS", "RefundDate", "C.TotalRefunded <> 0", "C.RefundDate, C.PatientName, C.IDNum"},
    // returned to the hospital in the period
    {"RTH", "RTHDate", "1 = 1", "C.RTHDate, C.PatientName, C.IDNum"},
    // discharged in the period, paid more than claimed
    {"OVERPAID", "DcrDate", "1 = 1", "C.DcrDate, C.PatientName, C.IDNum", "OVERPAID"},
    // package claims discharged in the period
    {"PACKAGE", "DcrDate", "C.PackageID > 1", "C.DcrDate, C.PatientName, C.IDNum"},
    // discharged in the period with an operating-room claim
    {"OPERATIONS", "DcrDate", "C.MedOR > 0", "C.DcrDate, C.PatientName, C.IDNum"},
    // discharged in the period with a credit memo
    {"CREDITMEMO", "DcrDate", "C.CMNumber <> ''", "C.CMNumber, C.IDNum"},
    // discharged in the period with a balance, for their aging by year of discharge
    {"AGINGDCR", "DcrDate", "C.HospitalPaid + C.PFPaid < C.HospitalClaim + C.PFClaim",
     "C.DcrDate, C.PatientName, C.IDNum"},
    // transmitted in the period with a balance, for their aging by year of transmittal
    {"AGINGTRANS", "TransDate", "C.HospitalPaid + C.PFPaid < C.HospitalClaim + C.PFClaim",
     "C.TransDate, C.PatientName, C.IDNum"},
    // the patient's visits in the period: the patient of the admission number given in place
    // of the member type (LEDGER)
    {"LEDGER", "AdmDate", "1 = 1", "C.AdmDate, C.IDNum"},
    // discharged in the period, of one patient type instead of a member type (AVAILMENT)
    {"AVAILMENT", "DcrDate", "1 = 1", "C.DcrDate, C.PatientName, C.IDNum"},
    // every claim without any payment, whenever discharged
    {"WITHOUTPAYMENT", nullptr, "C.HospitalPaid + C.PFPaid = 0 AND C.HospitalClaim > 0",
     "C.DcrDate, C.PatientName, C.IDNum"},
    // direct-filer claims discharged in the period and not yet transmitted, by the last day
    // they may be filed; IN, OUT or DIALYSIS in place of the member type keeps one kind
    {"DIRECTFILER", "DcrDate", "C.TransDate IS NULL AND C.TransmittalNum = '' AND C.IDNum LIKE ?",
     "C.DcrDate, C.PatientName, C.IDNum"},
};

// A claim is filed within this many days of the discharge.
constexpr int filingDays = 60;

// The direct filers of one patient kind (IN, OUT, DIALYSIS; any other text keeps them all).
QString directFilerKind(const QString& kind) {
    if (kind.compare(QLatin1String("IN"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral(" AND C.isHemoProcedure = 0 AND C.PatientKind <> 2");
    }
    if (kind.compare(QLatin1String("OUT"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral(" AND C.isHemoProcedure = 0 AND C.PatientKind = 2");
    }
    if (kind.compare(QLatin1String("DIALYSIS"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral(" AND C.isHemoProcedure <> 0");
    }
    return QString();
}

}  // namespace

// ('report', 'start', 'end', 'member type'[, 'year']): the claims of one claim list (UNRECEIVED,
// UNPAID, UNDERPAID, INPROGRESS, DISCHARGED, TRACKING, NOCF2, REFUNDS, RTH, OVERPAID, PACKAGE,
// OPERATIONS, CREDITMEMO, AGINGDCR, AGINGTRANS, LEDGER, AVAILMENT, WITHOUTPAYMENT, DIRECTFILER)
// with the columns of the claim rows above and Balance (claimed less paid); AVAILMENT takes a
// patient type, LEDGER an admission number (its patient's visits) and DIRECTFILER a patient kind
// in place of the member type; the aging lists add Year (of discharge or transmittal) and Age (its
// days to the last day of the period); DIRECTFILER adds LastDay, the last day of filing. An
// unknown report code is an error. Without start and end, the year given last is the period.
DAVRELON_PROCEDURE(DavreRep_ViewerClaims) {
    const QString code = data::args::text(args, 0).toUpper();
    const ClaimReport& report = findReport(claimReports, code, "DavreRep_ViewerClaims");
    QString sql = QStringLiteral(
                      "SELECT C.*, C.HospitalClaim + C.PFClaim - C.HospitalPaid - "
                      "C.PFPaid AS Balance FROM (") +
                  QLatin1String(server::claimAmountRows()) + QStringLiteral(") C WHERE ") +
                  QLatin1String(report.condition);
    QVariantList values;
    if (report.status != nullptr) {
        sql += QStringLiteral(" AND ") + server::paymentStatusSql(QStringLiteral("C")) +
               QStringLiteral(" = ?");
        values << QString::fromLatin1(report.status);
    }
    if (code == QLatin1String("DIRECTFILER")) {
        values << QStringLiteral("%D");
    }
    // A patient's ledger asked for without a period (the main window's ledgers) lists every
    // visit.
    const bool wholeLedger = code == QLatin1String("LEDGER") &&
                             data::args::text(args, 1).trimmed().isEmpty() &&
                             data::args::text(args, 2).trimmed().isEmpty();
    if (report.dateColumn != nullptr && !wholeLedger) {
        addPeriod(sql, values, args, QStringLiteral("C.") + QLatin1String(report.dateColumn));
    }
    const QString memberType = data::args::text(args, 3).trimmed();
    if (code == QLatin1String("DIRECTFILER")) {
        sql += directFilerKind(memberType);
    } else if (code == QLatin1String("LEDGER")) {
        sql += QStringLiteral(
            " AND C.IDNum IN (SELECT V.IDNum FROM Davrelon.tbMedPatient V WHERE V.HospNum = "
            "(SELECT O.HospNum FROM Davrelon.tbMedPatient O WHERE O.IDNum = ?))");
        values << memberType;
    } else if (code == QLatin1String("AVAILMENT")) {
        // Patient type "2" in-patients, "3" out-patient visits, any other every claim.
        if (memberType == QLatin1String("2")) {
            sql += QStringLiteral(" AND C.IDNum NOT LIKE ?");
            values << QStringLiteral("%B");
        } else if (memberType == QLatin1String("3")) {
            sql += QStringLiteral(" AND C.IDNum LIKE ?");
            values << QStringLiteral("%B");
        }
    } else if (!everyType(memberType)) {
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("C.MemberType") +
               QStringLiteral(" = ?");
        values << memberType;
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(report.order);
    data::RecordSet rows = db.open(sql, values);
    if (code == QLatin1String("DIRECTFILER")) {
        return withColumns(rows, {QStringLiteral("LastDay")}, [](const data::RecordSet& row) {
            const QDate discharged = row.toDateTime(QStringLiteral("DcrDate")).date();
            return QVariantList{discharged.isValid() ? QVariant(discharged.addDays(filingDays))
                                                     : QVariant()};
        });
    }
    if (!code.startsWith(QLatin1String("AGING"))) {
        return rows;
    }
    const QDate asOf = period(args, 1).until.addDays(-1);
    const QString dateColumn = QLatin1String(report.dateColumn);
    return withColumns(
        rows, {QStringLiteral("Year"), QStringLiteral("Age")}, [&](const data::RecordSet& row) {
            const QDate from = row.toDateTime(dateColumn).date();
            if (!from.isValid()) {
                return QVariantList{QString(), QVariant()};
            }
            return QVariantList{QString::number(from.year()),
                                asOf.isValid() ? QVariant(from.daysTo(asOf)) : QVariant()};
        });
}

namespace {

// One row per insurer payment of a claim (hospital share), with its claim; %1 the doctors' fees
// paid under its receipt.
const char* const paymentRowsSql = R"sql(
SELECT Y.IDNum,
       COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ' '
         || COALESCE(P.MiddleName, '') AS PatientName,
       COALESCE(P.MemberNumber, '') AS MemberNumber, COALESCE(T.Name, '') AS MemberTypeName,
       P.MemberType, P.AdmDate, P.DcrDate, COALESCE(Y.ORNumber, '') AS ORNumber,
       COALESCE(Y.APVNum, '') AS APVNum, Y.DatePaid, COALESCE(Y.Amount, 0) AS Amount,
       COALESCE(Y.Tax, 0) AS Tax, COALESCE(Y.RoomBoardAmt, 0) AS RoomBoardAmt,
       COALESCE(Y.DrugAmt, 0) AS DrugAmt, COALESCE(Y.OthersAmt, 0) AS OthersAmt,
       COALESCE(Y.ORAmt, 0) AS ORAmt,
       COALESCE((SELECT MIN(F.AccomodationType) FROM Davrelon.tbMedConfinementInfo F
                 WHERE F.IDNum = Y.IDNum), '') AS AccomodationType,
       %1 AS PFAmount
FROM Davrelon.tbMedPayment Y
JOIN Davrelon.tbMedPatient P ON P.IDNum = Y.IDNum
LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType
)sql";

// The doctors' fees paid under the receipt of the hospital's payment Y, by either rule: the
// register's payments under it, else the payments on the claim's doctor rows under it.
QString feesPaidUnderTheReceipt() {
    return QStringLiteral(
               "COALESCE((SELECT SUM(Z.Amount) FROM Davrelon.tbMedDoctorPayment Z "
               "WHERE Z.IDNum = Y.IDNum AND Z.ORNumber = Y.ORNumber), 0) + "
               "COALESCE((SELECT SUM(D.Payment) FROM Davrelon.tbMedDoctors D "
               "WHERE D.IDNum = Y.IDNum AND %1 = Y.ORNumber AND %2), 0)")
        .arg(data::plans::filterOnly("D.ORNumber"), data::claimMoney::paidDoctorRowSql("D"));
}

// One row per doctor's-fee payment of one role's fee, by either rule, paid in the period, with
// the doctor and the claim (the name taken as a value, so that no planner walks the index of the
// doctors' codes and names through every claim of the doctor for it); its values the first day
// and the day after the last, twice.
QString doctorPaymentRows() {
    return QStringLiteral(R"sql(
SELECT Fees.IDNum,
       COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ' '
         || COALESCE(P.MiddleName, '') AS PatientName,
       COALESCE(P.MemberNumber, '') AS MemberNumber, COALESCE(T.Name, '') AS MemberTypeName,
       P.MemberType, P.AdmDate, P.DcrDate, Fees.ORNumber, Fees.APV AS APVNum, Fees.DatePaid,
       Fees.Amount, Fees.WTax AS Tax, Fees.Net, Fees.DocCode, Fees.DocType,
       COALESCE((SELECT MIN(CAST(D.DoctorName AS TEXT)) FROM Davrelon.tbMedDoctors D
                 WHERE D.IDNum = Fees.IDNum AND D.DocCode = Fees.DocCode), '') AS DoctorName
FROM (%1) Fees
JOIN Davrelon.tbMedPatient P ON P.IDNum = Fees.IDNum
LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType
)sql")
        .arg(data::claimMoney::doctorPaymentsSql(
            QStringLiteral("Z.DatePaid >= ? AND Z.DatePaid < ?"),
            QStringLiteral("D.DatePaid >= ? AND D.DatePaid < ?")));
}

// Whose payments a payment list lists.
enum class Paid { Hospital, Doctors };

struct PaymentReport {
    const char* code;
    Paid rows;
    bool byPeriod;       // paid in the period
    const char* filter;  // further condition on C; "?" takes the report's own value
    const char* order;
    bool byReceipt;  // the payments of the receipt number given as the report's value
};

const PaymentReport paymentReports[] = {
    // payments of the period by voucher
    {"APV", Paid::Hospital, true, nullptr, "C.APVNum, C.DatePaid, C.PatientName, C.IDNum", false},
    // payments of the period with the days from discharge to payment (Days)
    {"AGING", Paid::Hospital, true, nullptr, "C.DatePaid, C.PatientName, C.IDNum", false},
    // payments of the period not split into the charge categories
    {"UNALLOCATED", Paid::Hospital, true, "C.RoomBoardAmt + C.DrugAmt + C.OthersAmt + C.ORAmt = 0",
     "C.DatePaid, C.PatientName", false},
    // the payments of one official receipt, under any stored form of its number
    {"OR", Paid::Hospital, false, nullptr, "C.PatientName, C.IDNum", true},
    // the payments of one official receipt on its date
    {"ORDATE", Paid::Hospital, true, nullptr, "C.PatientName, C.IDNum", true},
    // payments of the period for out-patient visits
    {"OPD", Paid::Hospital, true, "C.IDNum LIKE ?", "C.DatePaid, C.PatientName, C.IDNum", false},
    // payments of the period from which tax was withheld
    {"TAX", Paid::Hospital, true, "C.Tax <> 0", "C.DatePaid, C.PatientName, C.IDNum", false},
    // doctors' fee payments of the period for out-patient visits (dialysis machine fees)
    {"DOCTORSOPD", Paid::Doctors, true, "C.IDNum LIKE ?",
     "C.DoctorName, C.DatePaid, C.PatientName, C.IDNum, C.DocType", false},
    // doctors' fee payments of the period
    {"DOCTORS", Paid::Doctors, true, nullptr,
     "C.DoctorName, C.DatePaid, C.PatientName, C.IDNum, C.DocType", false},
    // payments of the period for claims of service (non-private) patients, with the doctors'
    // fees paid under the same receipt (PFAmount)
    {"SERVICE", Paid::Hospital, true, "UPPER(C.AccomodationType) = 'N'",
     "C.ORNumber, C.PatientName, C.IDNum", false},
};

}  // namespace

// ('report', 'start', 'end', 'value'): the payments of one payment list (APV, AGING,
// UNALLOCATED, OR and ORDATE of the receipt number given as value, OPD, TAX, DOCTORSOPD,
// DOCTORS, SERVICE) with the columns of the payment rows above; AGING adds Days, the days from
// discharge to payment.
DAVRELON_PROCEDURE(DavreRep_ViewerPayments) {
    const QString code = data::args::text(args, 0).toUpper();
    const PaymentReport& report = findReport(paymentReports, code, "DavreRep_ViewerPayments");
    QString sql = QStringLiteral("SELECT C.* FROM (");
    QVariantList values;
    if (report.rows == Paid::Doctors) {
        // The period read inside, by each rule's own index of the days paid.
        Period p = period(args, 1);
        if (!p.valid()) {
            p = {QDate(1900, 1, 2), QDate(1900, 1, 1)};  // lists nothing
        }
        sql += doctorPaymentRows() + QStringLiteral(") C WHERE 1 = 1");
        values << p.from << p.until << p.from << p.until;
    } else {
        sql += QString::fromLatin1(paymentRowsSql).arg(feesPaidUnderTheReceipt()) +
               QStringLiteral(") C WHERE 1 = 1");
        if (report.byPeriod) {
            addPeriod(sql, values, args, QStringLiteral("C.DatePaid"));
        }
    }
    if (report.filter != nullptr) {
        const QString filter = QLatin1String(report.filter);
        sql += QStringLiteral(" AND ") + filter;
        if (code == QLatin1String("OPD") || code == QLatin1String("DOCTORSOPD")) {
            values << QStringLiteral("%B");
        } else if (filter.contains(QLatin1Char('?'))) {
            values << data::args::text(args, 3).trimmed();
        }
    }
    if (report.byReceipt) {
        const QString receipt = data::args::text(args, 3).trimmed();
        sql += QStringLiteral(" AND ") +
               data::receiptMatch(QStringLiteral("C.ORNumber"), receipt, values);
        if (!report.byPeriod && !receipt.isEmpty()) {
            // The claims of the receipt first, through the receipts' index: the same rows.
            sql += QStringLiteral(
                       " AND C.IDNum IN (SELECT R.IDNum FROM Davrelon.tbMedPayment R WHERE ") +
                   data::receiptMatch(QStringLiteral("R.ORNumber"), receipt, values) +
                   QStringLiteral(")");
        }
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(report.order);
    data::RecordSet rows = db.open(sql, values);
    if (code != QLatin1String("AGING")) {
        return rows;
    }
    return withColumns(rows, {QStringLiteral("Days")}, [](const data::RecordSet& row) {
        const QDate discharged = row.toDateTime(QStringLiteral("DcrDate")).date();
        const QDate paid = row.toDateTime(QStringLiteral("DatePaid")).date();
        return QVariantList{discharged.isValid() && paid.isValid()
                                ? QVariant(discharged.daysTo(paid))
                                : QVariant()};
    });
}

// ('year'): the patients whose confinements discharged in that year add up to more than 45
// days, one row per confinement (IDNum, HospNum, PatientName, AdmDate, DcrDate, Days) with the
// patient's total (TotalDays), by patient. Days of a confinement: from the admission day to the
// discharge day, the admission day counted and the discharge day not (at least one day).
DAVRELON_PROCEDURE(DavreRep_ViewerExceedBenefit) {
    const int year = static_cast<int>(data::args::number(args, 0));
    const QStringList columns{QStringLiteral("IDNum"),       QStringLiteral("HospNum"),
                              QStringLiteral("PatientName"), QStringLiteral("AdmDate"),
                              QStringLiteral("DcrDate"),     QStringLiteral("Days"),
                              QStringLiteral("TotalDays")};
    if (year < 1900 || year > 9999) {
        return data::RecordSet(columns);
    }
    const data::RecordSet rs = db.open(
        QStringLiteral(
            "SELECT P.IDNum, P.HospNum, COALESCE(P.LastName, '') || ', ' || "
            "COALESCE(P.FirstName, '') || ' ' || COALESCE(P.MiddleName, '') AS PatientName, "
            "P.AdmDate, P.DcrDate FROM Davrelon.tbMedPatient P WHERE P.DcrDate >= ? AND "
            "P.DcrDate < ? AND P.AdmDate IS NOT NULL AND P.HospNum IS NOT NULL "
            "ORDER BY P.HospNum, P.AdmDate, P.IDNum"),
        {QDate(year, 1, 1), QDate(year + 1, 1, 1)});
    // Rows of one patient are together; a patient's rows are kept when the total passes 45.
    QList<QVariantList> out;
    QList<QVariantList> patient;
    qint64 total = 0;
    auto flush = [&] {
        if (total > 45) {
            for (QVariantList& row : patient) {
                row << total;
                out << row;
            }
        }
        patient.clear();
        total = 0;
    };
    QString current;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString hospNum = rs.at(r, QStringLiteral("HospNum")).toString();
        if (hospNum != current) {
            flush();
            current = hospNum;
        }
        const QDate adm = rs.at(r, QStringLiteral("AdmDate")).toDateTime().date();
        const QDate dcr = rs.at(r, QStringLiteral("DcrDate")).toDateTime().date();
        const qint64 days = std::max<qint64>(1, adm.daysTo(dcr));
        total += days;
        patient << QVariantList{rs.at(r, 0),
                                hospNum,
                                rs.at(r, QStringLiteral("PatientName")),
                                rs.at(r, QStringLiteral("AdmDate")),
                                rs.at(r, QStringLiteral("DcrDate")),
                                days};
    }
    flush();
    return data::RecordSet(columns, out);
}
