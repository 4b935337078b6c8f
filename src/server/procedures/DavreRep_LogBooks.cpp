// The logbooks' work rows of one user: the laboratory, X-ray and operating-room logbooks of the
// insurer's patients (Davrelon.tbMedRepLogBook, one book per BookType) and the claims logbook
// (Davrelon.tbMedRepClaimsLog). Each filling procedure takes ('start', 'end', 'EmployeeCode'),
// the period as the windows hand it over ("mm/dd/yyyy", both days included), and replaces the
// user's rows of its book in one transaction: a failure leaves the rows as they were, and one
// user's rows never touch another's. SeqNo numbers the rows from 1 in the order they print.

#include <QDate>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "server/WithoutJit.h"

namespace {

// The first day of the period and the day after its last; an error when it is no period.
struct LogBookPeriod {
    QDate from;
    QDate until;  // excluded
};

LogBookPeriod logBookPeriod(const QVariantList& args, const char* procedure) {
    const QDate from = data::args::date(args, 0);
    const QDate to = data::args::date(args, 1);
    if (!from.isValid() || !to.isValid() || to < from) {
        throw data::DbError(QStringLiteral("%1: \"%2\" to \"%3\" is no period.")
                                .arg(QLatin1String(procedure), data::args::text(args, 0),
                                     data::args::text(args, 1)));
    }
    return {from, to.addDays(1)};
}

// The user's code, required: rows without one would be every user's.
QString logBookUser(const QVariantList& args, int i, const char* procedure) {
    const QString user = data::args::trimmed(args, i);
    if (user.isEmpty()) {
        throw data::DbError(QStringLiteral("%1: no user code.").arg(QLatin1String(procedure)));
    }
    return user;
}

const char* const logBookName =
    "COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ' ' || "
    "COALESCE(P.MiddleName, '')";

// The bill lines of one revenue centre charged in the period to a claim of the insurer, in-
// and out-patient, numbered by day, admission and line. The lines are found through the revenue
// centre and day; each line's attending doctor (one a claim) is looked up by its admission: as a
// join, PostgreSQL read every doctor of the history to match a month's lines.
void fillSectionBook(data::Db& db, const QString& user, const char* book, const char* revenue,
                     const LogBookPeriod& p) {
    const QString lines = QStringLiteral(
        "SELECT IDNum, Description, TransDate, Amount, RefNum FROM %1 "
        "WHERE RevenueID = ? AND TransDate >= ? AND TransDate < ?");
    const QString sql =
        QStringLiteral(
            "INSERT INTO Davrelon.tbMedRepLogBook (UserID, BookType, IDNum, HospNum, "
            "PatientName, ExamName, Doctor, MemberType, ExamDate, Amount, SeqNo) "
            "SELECT ?, ?, L.IDNum, COALESCE(P.HospNum, ''), %1, COALESCE(L.Description, ''), "
            "COALESCE((SELECT D.DoctorName FROM Davrelon.tbMedDoctors D WHERE D.IDNum = L.IDNum "
            "AND D.DocType = 'P'), ''), COALESCE(T.Name, ''), L.TransDate, "
            "COALESCE(L.Amount, 0), ROW_NUMBER() OVER (ORDER BY L.TransDate, L.IDNum, L.RefNum) "
            "FROM (%2 UNION ALL %3) L "
            "JOIN Davrelon.tbMedPatient P ON P.IDNum = L.IDNum "
            "LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType")
            .arg(QLatin1String(logBookName), lines.arg(QStringLiteral("Billing.tbBillDailyBill")),
                 lines.arg(QStringLiteral("Billing.tbBillOPDailyOut")));
    db.execute(sql, {user, QLatin1String(book), QLatin1String(revenue), p.from, p.until,
                     QLatin1String(revenue), p.from, p.until});
}

void clearBook(data::Db& db, const QString& user, const char* book) {
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.tbMedRepLogBook WHERE UserID = ? AND BookType = ?"),
        {user, QLatin1String(book)});
}

data::RecordSet sectionBook(data::Db& db, const QVariantList& args, const char* procedure,
                            const char* book, const char* revenue) {
    const LogBookPeriod p = logBookPeriod(args, procedure);
    const QString user = logBookUser(args, 2, procedure);
    data::Transaction tx(db);
    clearBook(db, user, book);
    fillSectionBook(db, user, book, revenue, p);
    tx.commit();
    return {};
}

}  // namespace

// ('EmployeeCode'): empties the user's laboratory logbook.
DAVRELON_PROCEDURE(DavreRep_DeleteLabLogBook) {
    clearBook(db, logBookUser(args, 0, "DavreRep_DeleteLabLogBook"), "LAB");
    return {};
}

// ('EmployeeCode'): empties the user's X-ray logbook.
DAVRELON_PROCEDURE(DavreRep_DeleteXrayLogBook) {
    clearBook(db, logBookUser(args, 0, "DavreRep_DeleteXrayLogBook"), "XRAY");
    return {};
}

// ('start', 'end', 'EmployeeCode'): the laboratory examinations ('LB' lines) of the period.
DAVRELON_PROCEDURE(DavreRep_LabLogBook) {
    return sectionBook(db, args, "DavreRep_LabLogBook", "LAB", "LB");
}

// ('start', 'end', 'EmployeeCode'): the X-ray examinations ('XR' lines) of the period.
DAVRELON_PROCEDURE(DavreRep_XrayLogBook) {
    return sectionBook(db, args, "DavreRep_XrayLogBook", "XRAY", "XR");
}

// ('start', 'end', 'EmployeeCode'): the operations of the period on the insurer's patients, from
// the operating room's records, with the surgeon, the operation he performed (else the claim's
// procedure code) and the operating-room claim. The surgeon (one a claim) and the claim's
// amounts are looked up by the operation's admission: as joins, PostgreSQL read every doctor
// and every claim's amounts of the history to match a year's operations.
DAVRELON_PROCEDURE(DavreRep_OrLogBook) {
    const LogBookPeriod p = logBookPeriod(args, "DavreRep_OrLogBook");
    const QString user = logBookUser(args, 2, "DavreRep_OrLogBook");
    const auto surgeon = [](const char* column) {
        return QStringLiteral(
                   "(SELECT S.%1 FROM Davrelon.tbMedDoctors S WHERE S.IDNum = O.IdNum "
                   "AND S.DocType = 'S')")
            .arg(QLatin1String(column));
    };
    data::Transaction tx(db);
    clearBook(db, user, "OR");
    server::executeWithoutJit(
        db,
        QStringLiteral("INSERT INTO Davrelon.tbMedRepLogBook (UserID, BookType, IDNum, HospNum, "
                       "PatientName, ExamName, Doctor, MemberType, ExamDate, Amount, SeqNo) "
                       "SELECT ?, 'OR', O.IdNum, COALESCE(P.HospNum, ''), %1, "
                       "COALESCE(NULLIF(%2, ''), P.RVS, ''), COALESCE(%3, ''), "
                       "COALESCE(T.Name, ''), O.OperationDate, COALESCE((SELECT A.MedOR FROM "
                       "Davrelon.tbMedActual A WHERE A.IDNum = O.IdNum), 0), "
                       "ROW_NUMBER() OVER (ORDER BY O.OperationDate, O.IdNum) "
                       "FROM Station.tbORMasterFile O "
                       "JOIN Davrelon.tbMedPatient P ON P.IDNum = O.IdNum "
                       "LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType "
                       "WHERE O.OperationDate >= ? AND O.OperationDate < ?")
            .arg(QLatin1String(logBookName), surgeon("ServicePerformed"), surgeon("DoctorName")),
        {user, p.from, p.until});
    tx.commit();
    return {};
}

namespace {

// The claims of the claims logbook: discharged in the period, with their member, transmittal and
// the hospital's and doctors' claims (data::claimMoney), numbered from 1 by discharge. The columns
// of Davrelon.tbMedRepClaimsLog after UserID, in its order, then the claim's columns `more` adds.
QString claimsLogSelect(const QString& more = QString()) {
    return QStringLiteral(
               "SELECT P.IDNum, %1 AS PatientName, COALESCE(P.MemberNumber, '') AS MemberNumber, "
               "COALESCE(T.Name, '') AS MemberType, P.AdmDate, P.DcrDate, P.TransDate, "
               "%3 AS HospitalClaim, %4 AS PFClaim, "
               "ROW_NUMBER() OVER (ORDER BY P.DcrDate, P.IDNum) AS SeqNo%2 "
               "FROM Davrelon.tbMedPatient P "
               "LEFT JOIN Davrelon.tbMedType T ON CAST(T.code AS TEXT) = P.MemberType "
               "WHERE P.DcrDate >= ? AND P.DcrDate < ?")
        .arg(QLatin1String(logBookName), more,
             data::claimMoney::hospitalClaimSql(data::SqlName("P.IDNum")),
             data::claimMoney::doctorsClaimSql(data::SqlName("P.IDNum")));
}

}  // namespace

// ('StartDate', 'EndDate', 'EmployeeCode'): fills the user's claims logbook.
DAVRELON_PROCEDURE(DavreRep_LogBook) {
    const LogBookPeriod p = logBookPeriod(args, "DavreRep_LogBook");
    const QString user = logBookUser(args, 2, "DavreRep_LogBook");
    data::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedRepClaimsLog WHERE UserID = ?"), {user});
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedRepClaimsLog (UserID, IDNum, PatientName, "
                              "MemberNumber, MemberType, AdmDate, DcrDate, TransDate, "
                              "HospitalClaim, PFClaim, SeqNo) SELECT ?, L.* FROM (%1) L")
                   .arg(claimsLogSelect()),
               {user, p.from, p.until});
    tx.commit();
    return {};
}

// ('StartDate', 'EndDate', 'StartCount'[, 'TYPE']): the claims of the claims logbook as they
// stand, for the hospitals whose logbook reads the claims themselves: the columns of the user's
// claims logbook and CaseNo, the row's number counted from StartCount, TransmittalNum and
// PHICReceived; in logbook order, or by member type first when the fourth argument is "TYPE".
DAVRELON_PROCEDURE(DavreRep_LogBookClaims) {
    const LogBookPeriod p = logBookPeriod(args, "DavreRep_LogBookClaims");
    const qint64 start = qint64(data::args::number(args, 2));
    const bool byType = data::args::trimmed(args, 3).toUpper() == QLatin1String("TYPE");
    // The transmittal columns come with the claim's row (joined to the claims again, a month's
    // rows made PostgreSQL read every claim of the history).
    return db.open(
        QStringLiteral("SELECT L.IDNum, L.PatientName, L.MemberNumber, L.MemberType, L.AdmDate, "
                       "L.DcrDate, L.TransDate, L.HospitalClaim, L.PFClaim, L.SeqNo, "
                       "L.SeqNo + ? - 1 AS CaseNo, L.TransmittalNum, L.PHICReceived FROM (%1) L "
                       "ORDER BY %2L.SeqNo")
            .arg(claimsLogSelect(QStringLiteral(
                     ", COALESCE(P.TransmittalNum, '') AS TransmittalNum, P.PHICReceived")),
                 byType ? QStringLiteral("L.MemberType, ") : QString()),
        {start, p.from, p.until});
}

namespace {

// The admissions of the insurer's patients (a member number used at admission, or a claim) in
// the period, from the in-patient admissions or the emergency-room visits. The patient's name
// (from the patients' master file, else from the claim) and the claim are looked up by the
// admission's keys: as joins, PostgreSQL read the whole master file and every claim of the
// history for a month's admissions.
QString admissionsLogSelect(bool emergencyRoom) {
    const QString claim = QStringLiteral("FROM Davrelon.tbMedPatient P WHERE P.IDNum = A.IDNum");
    return QStringLiteral(
               "SELECT A.IDNum, A.HospNum, A.AdmDate, A.DcrDate, "
               "COALESCE((SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') "
               "|| ' ' || COALESCE(M.MiddleName, '') FROM Patient_Data.tbMaster M "
               "WHERE M.HospNum = A.HospNum), (SELECT %1 %5), ',  ') AS PatientName, "
               "COALESCE(NULLIF(A.Used_PHICMemberNumber, ''), (SELECT P.MemberNumber %5), '') "
               "AS MemberNumber, "
               "%2 AS Room, COALESCE(A.AttendingDr1, '') AS Doctor, "
               "ROW_NUMBER() OVER (ORDER BY A.AdmDate, A.IDNum) + ? AS CaseNo "
               "FROM %3 A "
               "WHERE A.AdmDate >= ? AND A.AdmDate < ? "
               "AND (COALESCE(A.Used_PHICMemberNumber, '') <> '' OR EXISTS (SELECT 1 %5))%4 "
               "ORDER BY A.AdmDate, A.IDNum")
        .arg(QLatin1String(logBookName),
             emergencyRoom ? QStringLiteral("COALESCE(A.ERNum, '')")
                           : QStringLiteral("COALESCE(A.RoomID, '')"),
             emergencyRoom ? QStringLiteral("Patient_Data.tbOutPatient")
                           : QStringLiteral("Patient_Data.tbPatient"),
             emergencyRoom ? QStringLiteral(" AND COALESCE(A.ERNum, '') <> ''") : QString(), claim);
}

}  // namespace

// ('ADMISSION' | 'ER', 'start', 'end', 'CaseStart'): the admission logbook or the emergency-room
// logbook of the insurer's patients admitted in the period, numbered after CaseStart (the cases
// of an earlier print); Room is the room, or the emergency-room number.
DAVRELON_PROCEDURE(DavreRep_AdmissionLogBook) {
    const QString book = data::args::trimmed(args, 0).toUpper();
    if (book != QLatin1String("ADMISSION") && book != QLatin1String("ER")) {
        throw data::DbError(QStringLiteral("DavreRep_AdmissionLogBook: no logbook %1").arg(book));
    }
    const QVariantList period = {data::args::value(args, 1), data::args::value(args, 2)};
    const LogBookPeriod p = logBookPeriod(period, "DavreRep_AdmissionLogBook");
    const qint64 caseStart = qint64(data::args::number(args, 3));
    return server::openWithoutJit(db, admissionsLogSelect(book == QLatin1String("ER")),
                                  {caseStart, p.from, p.until});
}
