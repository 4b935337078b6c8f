// The lists of the report viewer's period reports, each procedure taking the list's code, the
// period as the viewer hands it over and the list's option, and returning the list's rows in
// print order: the claim lists (DavreRep_ClaimListing), the census (DavreRep_Census) and the
// claims process (DavreRep_ClaimsProcess); and the admissions' list of one day's discharges.
// Every value is bound; the SQL texts joined here are fixed per code.

#include <QDate>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/DoctorMoney.h"
#include "data/Procedures.h"
#include "server/PaymentStatus.h"
#include "server/WithoutJit.h"

namespace {

// The first day of the period and the day after its last, from arguments 1 and 2. Span 'D': the
// two days, or the day of the start without an end; 'm': the two days, or the month of the start
// without an end; 'M' the month of the start; 'Y' its year. Without a start there is no period
// (no rows).
struct ListingPeriod {
    QDate from;
    QDate until;  // excluded
};

const ListingPeriod listingNone{QDate(1900, 1, 2), QDate(1900, 1, 1)};

ListingPeriod listingPeriod(const QVariantList& args, char span) {
    const QDate from = data::args::date(args, 1);
    if (!from.isValid()) {
        return listingNone;
    }
    const QDate month(from.year(), from.month(), 1);
    const QDate to = data::args::date(args, 2);
    if (span == 'Y') {
        return {QDate(from.year(), 1, 1), QDate(from.year() + 1, 1, 1)};
    }
    if (span == 'M' || (span == 'm' && !to.isValid())) {
        return {month, month.addMonths(1)};
    }
    return {from, to.isValid() ? to.addDays(1) : from.addDays(1)};
}

// Arguments 1 and 2 as years: [1 January of the first, 1 January after the last).
ListingPeriod listingYears(const QVariantList& args) {
    const int first = static_cast<int>(data::args::number(args, 1));
    const int last = static_cast<int>(data::args::number(args, 2));
    if (first < 1900 || last > 9999 || last < first) {
        return listingNone;
    }
    return {QDate(first, 1, 1), QDate(last + 1, 1, 1)};
}

// A claim is filed within this many days of its discharge, and counts as transmitted on time
// within as many.
constexpr int listingFilingDays = 60;

const char* const listingName =
    "TRIM(COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ' ' || "
    "COALESCE(P.MiddleName, ''))";

// One row per claim: IDNum, HospNum, PatientName, MemberNumber, MemberTypeName, AdmDate,
// DcrDate, FiledDate, FiledBy, TransmittalNum, TransDate, isForm2Printed, HospitalClaim (the
// hospital's claim, as data::claimMoney counts it: the computation's, else the claim form's),
// PFClaim (the doctors' fees claimed). The amounts are looked up by the claim's number: as a
// join, PostgreSQL read every claim's amounts of the history for a year's claims.
const char* const listingClaimRows = R"sql(
SELECT P.IDNum, COALESCE(P.HospNum, '') AS HospNum, %1 AS PatientName,
       COALESCE(P.MemberNumber, '') AS MemberNumber, COALESCE(T.Name, '') AS MemberTypeName,
       P.AdmDate, P.DcrDate, P.FiledDate, COALESCE(P.FiledBy, '') AS FiledBy,
       COALESCE(P.TransmittalNum, '') AS TransmittalNum, P.TransDate,
       COALESCE(P.isForm2Printed, 0) AS isForm2Printed, %4 AS HospitalClaim, %5 AS PFClaim
FROM Davrelon.tbMedPatient P
LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType
WHERE P.%2 >= ? AND P.%2 < ? AND %3
)sql";

// The claim rows of listingClaimRows for the period column and the condition given.
QString listingClaimSql(const char* dateColumn, const char* condition) {
    const data::SqlName id("P.IDNum");
    return QString::fromLatin1(listingClaimRows)
        .arg(QLatin1String(listingName), QLatin1String(dateColumn), QLatin1String(condition),
             data::claimMoney::hospitalClaimSql(id), data::claimMoney::doctorsClaimSql(id));
}

struct ClaimListing {
    const char* code;
    const char* dateColumn;         // of tbMedPatient, the period's
    bool monthly;                   // an empty end: the month of the start
    bool byPatientKind;             // option "1" in-patients, "2" out-patient visits, else all
    const char* condition;          // on the claim P
    const char* order;              // of the rows, or of the groups
    const char* groupBy = nullptr;  // summed by these columns of the rows, named C
};

// The columns of a list summed by groups: the group's columns, then Claims (how many),
// HospitalClaim, PFClaim and TotalClaim (their sum).
const char* const listingSums =
    "COUNT(*) AS Claims, SUM(C.HospitalClaim) AS HospitalClaim, SUM(C.PFClaim) AS PFClaim, "
    "SUM(C.HospitalClaim + C.PFClaim) AS TotalClaim";

const ClaimListing claimListings[] = {
    // filed on the day
    {"FILED", "FiledDate", false, true, "COALESCE(P.isFiled, 0) = 1",
     "P.FiledDate, PatientName, P.IDNum"},
    // discharged in the period, Claim Form 2 never printed
    {"UNPRINTED", "DcrDate", false, true, "COALESCE(P.isForm2Printed, 0) = 0",
     "P.DcrDate, PatientName, P.IDNum"},
    // discharged in the period, not yet in a transmittal
    {"UNTRANSMITTED", "DcrDate", false, true, "COALESCE(P.TransmittalNum, '') = ''",
     "P.DcrDate, PatientName, P.IDNum"},
    // transmitted in the period, by transmittal (sorted by its value: the period's index finds
    // the rows, not a walk along every transmittal)
    {"TRANSMITTED", "TransDate", true, false, "COALESCE(P.TransmittalNum, '') <> ''",
     "COALESCE(P.TransmittalNum, ''), P.TransDate, PatientName, P.IDNum"},
    // transmitted in the period, summed by membership
    {"TRANSMITTEDBYTYPE", "TransDate", true, false, "COALESCE(P.TransmittalNum, '') <> ''",
     "C.MemberTypeName", "C.MemberTypeName"},
    // the transmittals of the period, each summed, by date
    {"TRANSMITTALS", "TransDate", true, false, "COALESCE(P.TransmittalNum, '') <> ''",
     "MIN(C.TransDate), C.TransmittalNum", "C.TransmittalNum"},
};

QString patientKindCondition(const QString& option, QVariantList& values) {
    if (option == QLatin1String("1")) {
        values << QStringLiteral("%B");
        return QStringLiteral(" AND P.IDNum NOT LIKE ?");
    }
    if (option == QLatin1String("2")) {
        values << QStringLiteral("%B");
        return QStringLiteral(" AND P.IDNum LIKE ?");
    }
    return QString();
}

// The insurer's admissions of the period (a member number used) for which no claim was made.
// The patient's name and the claim are looked up by the admission's keys: as a join and an
// anti-join, PostgreSQL read the whole master file and every claim number up to the period's.
// A patient without a master row is named "," (the name's parts all empty).
data::RecordSet untaggedAdmissions(data::Db& db, const ListingPeriod& p) {
    return server::openWithoutJit(
        db,
        QStringLiteral(
            "SELECT A.IDNum, COALESCE(A.HospNum, '') AS HospNum, "
            "COALESCE((SELECT %1 FROM Patient_Data.tbMaster P WHERE P.HospNum = A.HospNum), ',') "
            "AS PatientName, COALESCE(A.Used_PHICMemberNumber, '') AS MemberNumber, A.AdmDate, "
            "A.DcrDate, COALESCE(A.RoomID, '') AS RoomID FROM Patient_Data.tbPatient A "
            "WHERE A.AdmDate >= ? AND A.AdmDate < ? AND COALESCE(A.Used_PHICMemberNumber, '') "
            "<> '' AND COALESCE((SELECT 1 FROM Davrelon.tbMedPatient C WHERE C.IDNum = "
            "A.IDNum), 0) = 0 ORDER BY A.AdmDate, PatientName, A.IDNum")
            .arg(QLatin1String(listingName)),
        {p.from, p.until});
}

// The doctors' insurer patients discharged in the period, one row per doctor, role and claim
// with the role's fee and what is paid of it (data::doctorMoney, by either payment rule); the
// option keeps one doctor's code.
data::RecordSet doctorPatients(data::Db& db, const ListingPeriod& p, const QString& doctor) {
    QString sql =
        QStringLiteral(
            "SELECT COALESCE(D.DocCode, '') AS DocCode, COALESCE(D.DoctorName, '') AS DoctorName, "
            "P.IDNum, %1 AS PatientName, COALESCE(P.MemberNumber, '') AS MemberNumber, "
            "COALESCE(T.Name, '') AS MemberTypeName, P.AdmDate, P.DcrDate, "
            "COALESCE(D.DavrelonPF, 0) AS PFClaim, %2 AS PFPaid FROM Davrelon.tbMedPatient P "
            "JOIN Davrelon.tbMedDoctors D ON D.IDNum = P.IDNum LEFT JOIN Davrelon.tbMedType T ON "
            "CAST(T.code AS TEXT) = P.MemberType WHERE P.DcrDate >= ? AND P.DcrDate < ?")
            .arg(QLatin1String(listingName), data::doctorMoney::paidSql("D"));
    QVariantList values{p.from, p.until};
    if (!doctor.isEmpty()) {
        sql += QStringLiteral(" AND D.DocCode = ?");
        values << doctor;
    }
    sql += QStringLiteral(" ORDER BY DoctorName, DocCode, P.DcrDate, PatientName, P.IDNum");
    return db.open(sql, values);
}

// The claims discharged in the period summed by membership: Claims, InPatients, OutPatients,
// HospitalClaim, PFClaim, Paid (hospital and doctors) and the claims of each payment standing
// (Unpaid, UnderPaid, FullyPaid, OverPaid).
data::RecordSet membershipSums(data::Db& db, const ListingPeriod& p) {
    const QString status = server::paymentStatusSql(QStringLiteral("C"));
    const auto count = [&status](const char* code) {
        return QStringLiteral("SUM(CASE WHEN %1 = '%2' THEN 1 ELSE 0 END)")
            .arg(status, QLatin1String(code));
    };
    return db.open(
        QStringLiteral(
            "SELECT C.MemberTypeName, COUNT(*) AS Claims, SUM(CASE WHEN C.IDNum LIKE ? THEN 0 "
            "ELSE 1 END) AS InPatients, SUM(CASE WHEN C.IDNum LIKE ? THEN 1 ELSE 0 END) AS "
            "OutPatients, SUM(C.HospitalClaim) AS HospitalClaim, SUM(C.PFClaim) AS PFClaim, "
            "SUM(C.HospitalPaid + C.PFPaid) AS Paid, %1 AS Unpaid, %2 AS UnderPaid, %3 AS "
            "FullyPaid, %4 AS OverPaid FROM (%5) C WHERE C.DcrDate >= ? AND C.DcrDate < ? "
            "GROUP BY C.MemberTypeName ORDER BY C.MemberTypeName")
            .arg(count("UNPAID"), count("UNDERPAID"), count("FULLYPAID"), count("OVERPAID"),
                 QLatin1String(server::claimAmountRows())),
        {QStringLiteral("%B"), QStringLiteral("%B"), p.from, p.until});
}

// What the claims discharged in the period claim of each charge category (data::claimMoney: the
// computation's share, else the claim form's): Category, Claims (those claiming some of it) and
// Amount, in the claim form's order.
data::RecordSet claimedServices(data::Db& db, const ListingPeriod& p) {
    static const char* const categories[][2] = {{"X.RoomBoard", "Room and Board"},
                                                {"X.Drugs", "Drugs and Medicines"},
                                                {"X.Others", "X-ray, Laboratory and Others"},
                                                {"X.OperatingRoom", "Operating Room"},
                                                {"X.PF", "Professional Fees"}};
    QStringList sums;
    for (const auto& c : categories) {
        sums << QStringLiteral("SUM(CASE WHEN %1 > 0 THEN 1 ELSE 0 END), SUM(%1)")
                    .arg(QLatin1String(c[0]));
    }
    using data::claimMoney::hospitalClaimOfCategorySql;
    const data::SqlName id("P.IDNum");
    const data::RecordSet totals = db.open(
        QStringLiteral("SELECT %1 FROM (SELECT %2 AS RoomBoard, %3 AS Drugs, %4 AS Others, %5 AS "
                       "OperatingRoom, %6 AS PF FROM Davrelon.tbMedPatient P WHERE P.DcrDate >= ? "
                       "AND P.DcrDate < ?) X")
            .arg(sums.join(QStringLiteral(", ")), hospitalClaimOfCategorySql(id, 1),
                 hospitalClaimOfCategorySql(id, 2), hospitalClaimOfCategorySql(id, 3),
                 hospitalClaimOfCategorySql(id, 4), data::claimMoney::doctorsClaimSql(id)),
        {p.from, p.until});
    QList<QVariantList> rows;
    for (int i = 0; i < 5; ++i) {
        rows << QVariantList{QString::fromLatin1(categories[i][1]), totals.at(0, 2 * i).toInt(),
                             totals.at(0, 2 * i + 1).toDouble()};
    }
    return data::RecordSet(
        {QStringLiteral("Category"), QStringLiteral("Claims"), QStringLiteral("Amount")}, rows);
}

// The claims discharged in the period with the steps of their processing (tbQualityObjective),
// the days from discharge to transmittal (DaysToTransmit, empty while not transmitted) and
// whether they kept within the target (Within: "Yes", "No" or "").
data::RecordSet qualitySteps(data::Db& db, const ListingPeriod& p) {
    data::RecordSet rows = db.open(
        QStringLiteral(
            "SELECT P.IDNum, %1 AS PatientName, P.DcrDate, Q.Step1Date, Q.Step2Date, Q.Step3Date, "
            "COALESCE(Q.TransmittedDate, P.TransDate) AS TransmittedDate, "
            "COALESCE(P.TransmittalNum, '') AS TransmittalNum FROM Davrelon.tbMedPatient P "
            "LEFT JOIN Davrelon.tbQualityObjective Q ON Q.IDNum = P.IDNum "
            "WHERE P.DcrDate >= ? AND P.DcrDate < ? ORDER BY P.DcrDate, PatientName, P.IDNum")
            .arg(QLatin1String(listingName)),
        {p.from, p.until});
    QList<QVariantList> out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        rows.setPosition(r);
        const QDate discharged = rows.toDateTime(QStringLiteral("DcrDate")).date();
        const QDate sent = rows.toDateTime(QStringLiteral("TransmittedDate")).date();
        QVariantList row = rows.rows().at(r);
        if (discharged.isValid() && sent.isValid()) {
            const qint64 days = discharged.daysTo(sent);
            row << days
                << (days <= listingFilingDays ? QStringLiteral("Yes") : QStringLiteral("No"));
        } else {
            row << QVariant() << QString();
        }
        out << row;
    }
    return data::RecordSet(
        rows.columns() + QStringList{QStringLiteral("DaysToTransmit"), QStringLiteral("Within")},
        out);
}

// The claims in no transmittal whose last day of filing (LastDay, the discharge day and 60
// days) falls in the period, with that day; or, summed, one row per last day with Claims,
// HospitalClaim, PFClaim, TotalClaim.
data::RecordSet lapsingClaims(data::Db& db, const ListingPeriod& p, bool summed) {
    const QString rows =
        listingClaimSql("DcrDate", "COALESCE(P.TransmittalNum, '') = '' AND P.TransDate IS NULL");
    const QVariantList values{p.from.addDays(-listingFilingDays),
                              p.until.addDays(-listingFilingDays)};
    data::RecordSet claims = server::openWithoutJit(
        db, rows + QStringLiteral(" ORDER BY P.DcrDate, PatientName, P.IDNum"), values);
    QList<QVariantList> out;
    for (int r = 0; r < claims.recordCount(); ++r) {
        claims.setPosition(r);
        const QDate lastDay =
            claims.toDateTime(QStringLiteral("DcrDate")).date().addDays(listingFilingDays);
        const double hospital = claims.toDouble(QStringLiteral("HospitalClaim"));
        const double pf = claims.toDouble(QStringLiteral("PFClaim"));
        if (!summed) {
            out << (claims.rows().at(r) + QVariantList{lastDay});
        } else if (!out.isEmpty() && out.last().at(0).toDate() == lastDay) {
            QVariantList& day = out.last();
            day[1] = day[1].toInt() + 1;
            day[2] = day[2].toDouble() + hospital;
            day[3] = day[3].toDouble() + pf;
            day[4] = day[4].toDouble() + hospital + pf;
        } else {
            out << QVariantList{lastDay, 1, hospital, pf, hospital + pf};
        }
    }
    if (summed) {
        return data::RecordSet(
            {QStringLiteral("LastDay"), QStringLiteral("Claims"), QStringLiteral("HospitalClaim"),
             QStringLiteral("PFClaim"), QStringLiteral("TotalClaim")},
            out);
    }
    return data::RecordSet(claims.columns() + QStringList{QStringLiteral("LastDay")}, out);
}

// The operations of the period on the insurer's patients (the operating room's records), with
// the surgeon and what he performed; of one section of the operating room when the option
// names one (an operating-room charge of the admission on an item of that section).
data::RecordSet sectionOperations(data::Db& db, const ListingPeriod& p, const QString& section) {
    QString sql =
        QStringLiteral(
            "SELECT O.IdNum AS IDNum, O.OperationDate, %1 AS PatientName, "
            "COALESCE(P.MemberNumber, '') AS MemberNumber, COALESCE(T.Name, '') AS MemberTypeName, "
            "COALESCE(D.DoctorName, '') AS Surgeon, COALESCE(D.ServicePerformed, P.RVS, '') AS "
            "Operation, COALESCE(A.MedOR, 0) AS ORClaim FROM Station.tbORMasterFile O "
            "JOIN Davrelon.tbMedPatient P ON P.IDNum = O.IdNum "
            "LEFT JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum "
            "LEFT JOIN Davrelon.tbMedDoctors D ON D.IDNum = P.IDNum AND D.DocType = 'S' "
            "LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType "
            "WHERE O.OperationDate >= ? AND O.OperationDate < ?")
            .arg(QLatin1String(listingName));
    QVariantList values{p.from, p.until};
    if (!section.isEmpty()) {
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill L JOIN Build_File.tbCoChargeItem "
            "I ON I.RevenueCode = L.RevenueID AND I.ItemCode = L.ItemID WHERE L.IDNum = O.IdNum "
            "AND L.RevenueID = 'OR' AND I.SectionID = ?)");
        values << section;
    }
    sql += QStringLiteral(" ORDER BY O.OperationDate, PatientName, O.IdNum");
    return db.open(sql, values);
}

}  // namespace

// ('code', 'start', 'end', 'option'): the rows of one claim list. FILED (the claims filed on
// the day), UNPRINTED (discharged in the period, Claim Form 2 not printed), UNTRANSMITTED
// (discharged in the period, in no transmittal) and TRANSMITTED (transmitted in the period; an
// empty end: the month of the start) give the claim columns above; TRANSMITTEDBYTYPE and
// TRANSMITTALS sum the transmitted claims by membership (MemberTypeName) and by transmittal
// (TransmittalNum, TransDate), each with Claims, HospitalClaim, PFClaim and TotalClaim; the first
// three of one patient kind by the option ("1" in-patients, "2" out-patient visits, any other
// both); UNTAGGED gives the insurer's admissions of the period without a claim (IDNum, HospNum,
// PatientName, MemberNumber, AdmDate, DcrDate, RoomID); DISCHARGES the day's discharges that
// sp_Adm_DailyDischarges listed for the start day; DOCTORPATIENTS the doctors' patients
// discharged in the period (DocCode, DoctorName, IDNum, PatientName, MemberNumber,
// MemberTypeName, AdmDate, DcrDate, PFClaim, PFPaid), of one doctor's code when the option
// gives one; MEMBERSHIPS the claims discharged in the period summed by membership; SERVICES what
// they claim of each charge category; QUALITY their processing steps and days to transmittal;
// LAPSING the claims in no transmittal whose last day of filing falls in the period (the claim
// columns and LastDay), LAPSINGBYDAY the same summed by last day; OPERATIONS the operations of
// the period (an empty end: the month of the start) of the section the option names (IDNum,
// OperationDate, PatientName, MemberNumber, MemberTypeName, Surgeon, Operation, ORClaim).
// An unknown code is an error.
DAVRELON_PROCEDURE(DavreRep_ClaimListing) {
    const QString code = data::args::trimmed(args, 0).toUpper();
    if (code == QLatin1String("UNTAGGED")) {
        return untaggedAdmissions(db, listingPeriod(args, 'D'));
    }
    if (code == QLatin1String("DOCTORPATIENTS")) {
        return doctorPatients(db, listingPeriod(args, 'D'), data::args::trimmed(args, 3));
    }
    if (code == QLatin1String("MEMBERSHIPS")) {
        return membershipSums(db, listingPeriod(args, 'D'));
    }
    if (code == QLatin1String("SERVICES")) {
        return claimedServices(db, listingPeriod(args, 'D'));
    }
    if (code == QLatin1String("QUALITY")) {
        return qualitySteps(db, listingPeriod(args, 'D'));
    }
    if (code == QLatin1String("LAPSING") || code == QLatin1String("LAPSINGBYDAY")) {
        return lapsingClaims(db, listingPeriod(args, 'D'), code == QLatin1String("LAPSINGBYDAY"));
    }
    if (code == QLatin1String("OPERATIONS")) {
        return sectionOperations(db, listingPeriod(args, 'm'), data::args::trimmed(args, 3));
    }
    if (code == QLatin1String("DISCHARGES")) {
        const ListingPeriod p = listingPeriod(args, 'D');
        return db.open(QStringLiteral("SELECT IDNum, HospNum, PatientName, RoomID, DavrelonType, "
                                      "DcrDate FROM Patient_Data.tbDailyDischarges WHERE "
                                      "ReportDate >= ? AND ReportDate < ? ORDER BY DcrDate, "
                                      "PatientName, IDNum"),
                       {p.from, p.until});
    }
    for (const ClaimListing& l : claimListings) {
        if (code != QLatin1String(l.code)) {
            continue;
        }
        const ListingPeriod p = listingPeriod(args, l.monthly ? 'm' : 'D');
        QVariantList values{p.from, p.until};
        QString sql = listingClaimSql(l.dateColumn, l.condition);
        if (l.byPatientKind) {
            sql += patientKindCondition(data::args::trimmed(args, 3), values);
        }
        if (l.groupBy != nullptr) {
            const QString by = QLatin1String(l.groupBy);
            const QString first = by == QLatin1String("C.TransmittalNum")
                                      ? QStringLiteral("MIN(C.TransDate) AS TransDate, ")
                                      : QString();
            sql = QStringLiteral("SELECT %1 AS %2, %3%4 FROM (%5) C GROUP BY %1")
                      .arg(by, by.mid(2), first, QLatin1String(listingSums), sql);
        }
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(l.order);
        return server::openWithoutJit(db, sql, values);
    }
    throw data::DbError(QStringLiteral("DavreRep_ClaimListing: no list %1").arg(code));
}

// ('mm/dd/yyyy'): lists the admissions discharged on that day (in-patients of the admissions'
// records, with the patient's name and the insurer's membership) for the day's discharges
// report, in place of the day's earlier list; in one transaction.
DAVRELON_PROCEDURE(sp_Adm_DailyDischarges) {
    const QDate day = data::args::date(args, 0);
    if (!day.isValid()) {
        throw data::DbError(QStringLiteral("sp_Adm_DailyDischarges: \"%1\" is no date.")
                                .arg(data::args::text(args, 0)));
    }
    data::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Patient_Data.tbDailyDischarges WHERE ReportDate = ?"),
               {day});
    db.execute(
        QStringLiteral(
            "INSERT INTO Patient_Data.tbDailyDischarges (ReportDate, IDNum, HospNum, PatientName, "
            "RoomID, DavrelonType, DcrDate) SELECT ?, A.IDNum, COALESCE(A.HospNum, ''), %1, "
            "COALESCE(A.RoomID, ''), COALESCE(A.DavrelonType, ''), A.DcrDate "
            "FROM Patient_Data.tbPatient A LEFT JOIN Patient_Data.tbMaster P ON P.HospNum = "
            "A.HospNum WHERE A.DcrDate >= ? AND A.DcrDate < ?")
            .arg(QLatin1String(listingName)),
        {day, day, day.addDays(1)});
    tx.commit();
    return {};
}

// The census of the insurer's patients and the lists of their claims not yet transmitted, as
// the report viewer's census kinds read them. Patient types, as the census dialogs number them:
// 1 in-patients (the admissions), 2 out-patient visits not on dialysis, 3 dialysis visits (the
// visit's hemodialysis flag or a hemodialysis number), 4 COVID and 5 RT-PCR patients (by the
// category of their claim's package); 6, 0 and any other number every type. The insurer's
// patients are those admitted with a member number or with a claim. Every value is bound.

namespace {

const char* const censusName =
    "TRIM(COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || "
    "COALESCE(M.MiddleName, ''))";

// One visit kind of the census: its type name, the name expression, place column, table,
// condition, order among the kinds and the category expression. The patient's name, the claim
// and its package's category are looked up by the visit's keys: as joins, PostgreSQL read the
// whole master file or every claim of the history for a month's admissions. A patient without
// a master row is named "," (the name's parts all empty).
const char* const censusVisits = R"sql(
SELECT '%1' AS PatientType, %6 AS TypeOrder, V.IDNum AS IDNum, COALESCE(V.HospNum, '') AS HospNum,
       COALESCE((SELECT %2 FROM Patient_Data.tbMaster M WHERE M.HospNum = V.HospNum), ',') AS PatientName,
       V.AdmDate AS AdmDate, V.DcrDate AS DcrDate, COALESCE(%3, '') AS Place,
       COALESCE(V.Used_PHICMemberNumber,
                (SELECT C.MemberNumber FROM Davrelon.tbMedPatient C WHERE C.IDNum = V.IDNum), '') AS MemberNumber,
       COALESCE(V.DavrelonType, '') AS DavrelonType, COALESCE(%7, '') AS Category
FROM %4 V
WHERE V.AdmDate >= ? AND V.AdmDate < ?
  AND (COALESCE(V.Used_PHICMemberNumber, '') <> ''
       OR EXISTS (SELECT 1 FROM Davrelon.tbMedPatient C WHERE C.IDNum = V.IDNum)) AND %5
)sql";

// The category of the package of the visit's claim (COVID, RTPCR), if any.
const char* const censusCategory =
    "(SELECT K.PatientCategory FROM Davrelon.tbMedActual A JOIN Davrelon.tbMedPackage K ON "
    "K.PackageID = A.PackageID WHERE A.IDNum = V.IDNum)";

const char* const censusDialysis =
    "(COALESCE(V.ishemodialysis, 0) = 1 OR COALESCE(V.HemoNum, '') <> '')";

// The census rows of the period of one patient type: PatientType, IDNum, HospNum, PatientName,
// AdmDate, DcrDate, Place (room or emergency-room number), MemberNumber, DavrelonType and
// Category (COVID, RTPCR or empty), by type, admission and name.
data::RecordSet censusRows(data::Db& db, const ListingPeriod& p, int type) {
    QStringList parts;
    QVariantList values;
    const auto add = [&](const char* name, const char* place, const char* table,
                         const QString& condition) {
        parts << QString::fromLatin1(censusVisits)
                     .arg(QLatin1String(name), QLatin1String(censusName), QLatin1String(place),
                          QLatin1String(table), condition, QString::number(parts.size() + 1),
                          QLatin1String(censusCategory));
        values << p.from << p.until;
    };
    QString category = QStringLiteral("1 = 1");
    if (type == 4 || type == 5) {
        category = QStringLiteral("COALESCE(%1, '') = '%2'")
                       .arg(QLatin1String(censusCategory),
                            type == 4 ? QStringLiteral("COVID") : QStringLiteral("RTPCR"));
    }
    const bool every = type < 1 || type > 3;
    if (type == 1 || every) {
        add("IN-PATIENT", "V.RoomID", "Patient_Data.tbPatient", category);
    }
    if (type == 2 || every) {
        add("OUT-PATIENT", "V.ERNum", "Patient_Data.tbOutPatient",
            QStringLiteral("NOT ") + QLatin1String(censusDialysis) + QStringLiteral(" AND ") +
                category);
    }
    if (type == 3 || every) {
        add("DIALYSIS", "V.HemoNum", "Patient_Data.tbOutPatient",
            QLatin1String(censusDialysis) + QStringLiteral(" AND ") + category);
    }
    return server::openWithoutJit(
        db,
        parts.join(QStringLiteral(" UNION ALL ")) +
            QStringLiteral(" ORDER BY TypeOrder, AdmDate, PatientName, IDNum"),
        values);
}

// The census rows of the period counted by month of admission: Month (its first day),
// InPatients, OutPatients, Dialysis, Total.
data::RecordSet censusByMonth(data::Db& db, const ListingPeriod& p) {
    data::RecordSet rows = censusRows(db, p, 0);
    QList<QVariantList> months;
    for (QDate m = p.from; m < p.until; m = m.addMonths(1)) {
        months << QVariantList{m, 0, 0, 0, 0};
    }
    for (int r = 0; r < rows.recordCount(); ++r) {
        rows.setPosition(r);
        const QDate adm = rows.toDateTime(QStringLiteral("AdmDate")).date();
        const int i = (adm.year() - p.from.year()) * 12 + adm.month() - p.from.month();
        if (i < 0 || i >= months.size()) {
            continue;
        }
        const QString type = rows.at(r, QStringLiteral("PatientType")).toString();
        const int column = type == QLatin1String("IN-PATIENT")    ? 1
                           : type == QLatin1String("OUT-PATIENT") ? 2
                                                                  : 3;
        months[i][column] = months[i][column].toInt() + 1;
        months[i][4] = months[i][4].toInt() + 1;
    }
    return data::RecordSet(
        {QStringLiteral("Month"), QStringLiteral("InPatients"), QStringLiteral("OutPatients"),
         QStringLiteral("Dialysis"), QStringLiteral("Total")},
        months);
}

// The claims discharged in the period in no transmittal, of one patient type, with the last day
// of filing (LastDay) and the attending doctor (Doctor); direct filers ("D" claims) only, or
// every claim but theirs.
data::RecordSet untransmittedClaims(data::Db& db, const ListingPeriod& p, int type,
                                    bool directFilers, bool byDoctor) {
    QString sql = QStringLiteral(
                      "SELECT C.IDNum, C.PatientName, C.MemberNumber, C.MemberTypeName, "
                      "C.AdmDate, C.DcrDate, C.HospitalClaim, C.PFClaim, COALESCE((SELECT "
                      "MIN(D.DoctorName) FROM Davrelon.tbMedDoctors D WHERE D.IDNum = C.IDNum "
                      "AND D.DocType = 'P'), '') AS Doctor FROM (") +
                  QLatin1String(server::claimAmountRows()) +
                  QStringLiteral(
                      ") C LEFT JOIN Patient_Data.tbOutPatient V ON V.IDNum = C.IDNum "
                      "WHERE C.DcrDate >= ? AND C.DcrDate < ? AND C.TransmittalNum = '' AND "
                      "C.TransDate IS NULL AND C.IDNum ") +
                  (directFilers ? QStringLiteral("LIKE ?") : QStringLiteral("NOT LIKE ?"));
    QVariantList values{p.from, p.until, QStringLiteral("%D")};
    const QString dialysis = QStringLiteral(
        "(C.isHemoProcedure <> 0 OR COALESCE(V.ishemodialysis, 0) = 1 OR "
        "COALESCE(V.HemoNum, '') <> '')");
    if (type == 1) {
        sql += QStringLiteral(" AND C.IDNum NOT LIKE ? AND NOT ") + dialysis;
        values << QStringLiteral("%B");
    } else if (type == 2) {
        sql += QStringLiteral(" AND C.IDNum LIKE ? AND NOT ") + dialysis;
        values << QStringLiteral("%B");
    } else if (type == 3) {
        sql += QStringLiteral(" AND ") + dialysis;
    } else if (type == 4 || type == 5) {
        sql += QStringLiteral(" AND C.PatientCategory = ?");
        values << (type == 4 ? QStringLiteral("COVID") : QStringLiteral("RTPCR"));
    }
    sql += byDoctor ? QStringLiteral(" ORDER BY Doctor, C.DcrDate, C.PatientName, C.IDNum")
                    : QStringLiteral(" ORDER BY C.DcrDate, C.PatientName, C.IDNum");
    data::RecordSet rows = db.open(sql, values);
    QList<QVariantList> out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        rows.setPosition(r);
        const QDate discharged = rows.toDateTime(QStringLiteral("DcrDate")).date();
        out << (rows.rows().at(r) + QVariantList{discharged.addDays(listingFilingDays)});
    }
    return data::RecordSet(rows.columns() + QStringList{QStringLiteral("LastDay")}, out);
}

}  // namespace

// ('code', 'start', 'end', patient type): CENSUS the insurer's patients admitted in the period
// (without an end, the day of the start) of the patient type; MONTH the same for the month of
// the start, every type; YEAR the year of the start counted by month; UNTRANSMITTED,
// DIRECTFILERS and BYDOCTOR the claims discharged in the period in no transmittal of the
// patient type (every claim but the direct filers', the direct filers', the first by attending
// doctor), with LastDay, the last day of filing. An unknown code is an error.
DAVRELON_PROCEDURE(DavreRep_Census) {
    const QString code = data::args::trimmed(args, 0).toUpper();
    const int type = static_cast<int>(data::args::number(args, 3));
    if (code == QLatin1String("CENSUS")) {
        return censusRows(db, listingPeriod(args, 'D'), type);
    }
    if (code == QLatin1String("MONTH")) {
        return censusRows(db, listingPeriod(args, 'M'), 0);
    }
    if (code == QLatin1String("YEAR")) {
        return censusByMonth(db, listingPeriod(args, 'Y'));
    }
    if (code == QLatin1String("UNTRANSMITTED") || code == QLatin1String("DIRECTFILERS") ||
        code == QLatin1String("BYDOCTOR")) {
        return untransmittedClaims(db, listingPeriod(args, 'D'), type,
                                   code == QLatin1String("DIRECTFILERS"),
                                   code == QLatin1String("BYDOCTOR"));
    }
    throw data::DbError(QStringLiteral("DavreRep_Census: no list %1").arg(code));
}

// The claims process reports of the report viewer: the laboratory's daily logbook of the
// insurer's patients, the classification of the claims of a period and, over whole years, the
// process performance and the days from discharge to transmittal. Years come as their decimal
// texts and stand for [1 January of the first, 1 January after the last). Every value is bound.

namespace {

const char* const processName =
    "TRIM(COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ' ' || "
    "COALESCE(P.MiddleName, ''))";

// The revenue centre's lines of the period charged to the insurer's claims, in-patients' for
// option 1, out-patient visits' for option 2: CaseNo (from the case after caseStart), TransDate,
// IDNum, HospNum, PatientName, MemberNumber, MemberTypeName, ExamName, Amount.
data::RecordSet laboratoryLines(data::Db& db, const ListingPeriod& p, int option,
                                const QString& revenue, qint64 caseStart) {
    const QString table = option == 2 ? QStringLiteral("Billing.tbBillOPDailyOut")
                                      : QStringLiteral("Billing.tbBillDailyBill");
    return db.open(
        QStringLiteral(
            "SELECT CAST(ROW_NUMBER() OVER (ORDER BY L.TransDate, L.IDNum, L.RefNum) + ? AS "
            "INTEGER) AS CaseNo, "
            "L.TransDate, L.IDNum, COALESCE(P.HospNum, '') AS HospNum, %1 AS PatientName, "
            "COALESCE(P.MemberNumber, '') AS MemberNumber, COALESCE(T.Name, '') AS "
            "MemberTypeName, COALESCE(L.Description, '') AS ExamName, COALESCE(L.Amount, 0) AS "
            "Amount FROM %2 L JOIN Davrelon.tbMedPatient P ON P.IDNum = L.IDNum "
            "LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType "
            "WHERE L.RevenueID = ? AND L.TransDate >= ? AND L.TransDate < ? "
            "ORDER BY L.TransDate, L.IDNum, L.RefNum")
            .arg(QLatin1String(processName), table),
        {caseStart, revenue, p.from, p.until});
}

// The claims discharged in the period by case type and membership: CaseType, MemberTypeName,
// InPatients, OutPatients, Claims, HospitalClaim, PFClaim.
data::RecordSet claimsClassification(data::Db& db, const ListingPeriod& p) {
    return db.open(
        QStringLiteral(
            "SELECT C.CaseType, C.MemberTypeName, SUM(CASE WHEN C.IDNum LIKE ? THEN 0 ELSE 1 "
            "END) AS InPatients, SUM(CASE WHEN C.IDNum LIKE ? THEN 1 ELSE 0 END) AS "
            "OutPatients, COUNT(*) AS Claims, SUM(C.HospitalClaim) AS HospitalClaim, "
            "SUM(C.PFClaim) AS PFClaim FROM (SELECT X.*, COALESCE(P.CaseType, '') AS CaseType "
            "FROM (%1) X JOIN Davrelon.tbMedPatient P ON P.IDNum = X.IDNum WHERE P.DcrDate >= ? "
            "AND P.DcrDate < ?) C GROUP BY C.CaseType, C.MemberTypeName "
            "ORDER BY C.CaseType, C.MemberTypeName")
            .arg(QLatin1String(server::claimAmountRows())),
        {QStringLiteral("%B"), QStringLiteral("%B"), p.from, p.until});
}

// The claims discharged in the period with their days to transmittal, in discharge order:
// IDNum, PatientName, MemberTypeName, DcrDate, TransDate, TransmittalNum, Days (empty while not
// transmitted), Paid, Denied, Returned; option "2" keeps the RT-PCR claims only, "1" leaves them
// out, any other keeps every claim.
data::RecordSet processClaims(data::Db& db, const ListingPeriod& p, const QString& option) {
    QString sql = QStringLiteral(
                      "SELECT C.IDNum, C.PatientName, C.MemberTypeName, C.DcrDate, C.TransDate, "
                      "C.TransmittalNum, C.HospitalPaid + C.PFPaid AS Paid, CASE WHEN "
                      "C.DateDenied IS NULL THEN 0 ELSE 1 END AS Denied, CASE WHEN C.RTHDate IS "
                      "NULL THEN 0 ELSE 1 END AS Returned FROM (") +
                  QLatin1String(server::claimAmountRows()) +
                  QStringLiteral(") C WHERE C.DcrDate >= ? AND C.DcrDate < ?");
    QVariantList values{p.from, p.until};
    if (option == QLatin1String("2")) {
        sql += QStringLiteral(" AND C.PatientCategory = ?");
        values << QStringLiteral("RTPCR");
    } else if (option == QLatin1String("1")) {
        sql += QStringLiteral(" AND C.PatientCategory <> ?");
        values << QStringLiteral("RTPCR");
    }
    data::RecordSet rows =
        db.open(sql + QStringLiteral(" ORDER BY C.DcrDate, C.PatientName, C.IDNum"), values);
    QList<QVariantList> out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        rows.setPosition(r);
        const QDate discharged = rows.toDateTime(QStringLiteral("DcrDate")).date();
        const QDate sent = rows.toDateTime(QStringLiteral("TransDate")).date();
        out << (rows.rows().at(r) +
                QVariantList{sent.isValid() ? QVariant(discharged.daysTo(sent)) : QVariant()});
    }
    return data::RecordSet(rows.columns() + QStringList{QStringLiteral("Days")}, out);
}

// The claims of the period counted by month of discharge: Month (its first day), Claims,
// Transmitted, OnTime (within the target), AverageDays (of the transmitted), Paid, Denied,
// Returned.
data::RecordSet processByMonth(data::Db& db, const ListingPeriod& p, const QString& option) {
    data::RecordSet claims = processClaims(db, p, option);
    QList<QVariantList> months;
    QList<qint64> days;
    for (QDate m = p.from; m < p.until; m = m.addMonths(1)) {
        months << QVariantList{m, 0, 0, 0, QVariant(), 0.0, 0, 0};
        days << 0;
    }
    for (int r = 0; r < claims.recordCount(); ++r) {
        claims.setPosition(r);
        const QDate dcr = claims.toDateTime(QStringLiteral("DcrDate")).date();
        const qsizetype i = (dcr.year() - p.from.year()) * 12 + dcr.month() - p.from.month();
        if (i < 0 || i >= months.size()) {
            continue;
        }
        QVariantList& m = months[i];
        m[1] = m[1].toInt() + 1;
        const QVariant d = claims.at(r, QStringLiteral("Days"));
        if (!d.isNull()) {
            m[2] = m[2].toInt() + 1;
            m[3] = m[3].toInt() + (d.toLongLong() <= listingFilingDays ? 1 : 0);
            days[i] += d.toLongLong();
            m[4] = double(days[i]) / m[2].toInt();
        }
        m[5] = m[5].toDouble() + claims.at(r, QStringLiteral("Paid")).toDouble();
        m[6] = m[6].toInt() + claims.at(r, QStringLiteral("Denied")).toInt();
        m[7] = m[7].toInt() + claims.at(r, QStringLiteral("Returned")).toInt();
    }
    return data::RecordSet(
        {QStringLiteral("Month"), QStringLiteral("Claims"), QStringLiteral("Transmitted"),
         QStringLiteral("OnTime"), QStringLiteral("AverageDays"), QStringLiteral("Paid"),
         QStringLiteral("Denied"), QStringLiteral("Returned")},
        months);
}

}  // namespace

// ('code', 'start', 'end', 'option'[, 'revenue', cases before]): LABORATORY the revenue
// centre's lines (argument 4, e.g. 'LB') of the period (dates) for the insurer's in-patients
// (option 1) or out-patient visits (2), numbered after the cases of argument 5; CLASSIFICATION the
// claims discharged in the period (dates) by case type and membership; CLAIMS the claims discharged
// in the years (start and end years) with their days from discharge to transmittal; MONTHS the same
// counted by month of discharge. CLAIMS and MONTHS take the RT-PCR option ("2" those claims only,
// "1" all but them). An unknown code is an error.
DAVRELON_PROCEDURE(DavreRep_ClaimsProcess) {
    const QString code = data::args::trimmed(args, 0).toUpper();
    if (code == QLatin1String("LABORATORY")) {
        return laboratoryLines(
            db, listingPeriod(args, 'D'), static_cast<int>(data::args::number(args, 3)),
            data::args::trimmed(args, 4), static_cast<qint64>(data::args::number(args, 5)));
    }
    if (code == QLatin1String("CLASSIFICATION")) {
        return claimsClassification(db, listingPeriod(args, 'D'));
    }
    if (code == QLatin1String("CLAIMS")) {
        return processClaims(db, listingYears(args), data::args::trimmed(args, 3));
    }
    if (code == QLatin1String("MONTHS")) {
        return processByMonth(db, listingYears(args), data::args::trimmed(args, 3));
    }
    throw data::DbError(QStringLiteral("DavreRep_ClaimsProcess: no list %1").arg(code));
}
