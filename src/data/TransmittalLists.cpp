/*
 * Builds and runs the queries behind the transmittal lists. Each function starts from a fixed
 * SELECT, appends conditions as the fields of its question ask, and collects the bound values
 * alongside. Placeholders are matched by position, so a condition and its value must be added in
 * the same order; moving one without the other binds values to the wrong columns. Dates are
 * compared as ranges from midnight up to, but not including, the next midnight, which covers every
 * time of the day.
 */
#include "data/TransmittalLists.h"

#include <QDateTime>

#include "data/CaseKinds.h"
#include "data/Db.h"
#include "data/PlanHints.h"

namespace data::transmittals {

namespace {

QDateTime startOf(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

RecordSet workList(Db& db, const WorkListQuery& q) {
    QString sql = QStringLiteral(
        "SELECT IdNum AS \"Adm. #\", PatientName AS \"Patient Name\", MemberName AS "
        "\"Member Name\", PackageID, TrackingNumber, isRefiled, MemberType "
        "FROM Davrelon.Davre_DumpTransmittal WHERE ");
    QVariantList values;
    // This placeholder comes first in the text, so its value goes in before the refiled flag and
    // the member type. The trailing AND needs a condition after it, which each case of the switch
    // supplies.
    if (q.pbef) {
        sql += QStringLiteral("isPBEF = ? AND ");
        values << *q.pbef;
    }
    // A null tracking number counts as empty, so each claim falls on exactly one side of the box.
    const QString tracking = q.eClaims ? QStringLiteral("COALESCE(TrackingNumber, '') <> ''")
                                       : QStringLiteral("COALESCE(TrackingNumber, '') = ''");
    switch (q.kind) {
        case WorkListQuery::Kind::FeeForService:
            // A claim with no PackageID counts as package 1, so it is listed here and not under
            // case rate.
            sql += QStringLiteral("COALESCE(PackageID, 1) = 1 AND ") + tracking;
            break;
        case WorkListQuery::Kind::CaseRate:
            sql += QStringLiteral("COALESCE(PackageID, 1) <> 1 AND ") + tracking;
            break;
        case WorkListQuery::Kind::Every:
            // The tracking number plays no part here; the always-true test only completes the
            // WHERE or AND left open above.
            sql += QStringLiteral("1 = 1");
            break;
    }
    sql += QStringLiteral(" AND isRefiled = ? AND MemberType = ?");
    values << (q.refiled ? QStringLiteral("1") : QStringLiteral("0")) << q.memberType;
    if (q.hemo) {
        sql += *q.hemo ? QStringLiteral(" AND ishemo = 1") : QStringLiteral(" AND ishemo = 0");
    }
    if (q.alphabetical) {
        sql += QStringLiteral(" ORDER BY PatientName");
    }
    // LIMIT has to follow ORDER BY. With both, the ten rows are the first ten by patient name.
    if (q.firstTen) {
        sql += QStringLiteral(" LIMIT 10");
    }
    return db.open(sql, values);
}

int transmittalNumbersOfDate(Db& db, const NumberCount& q) {
    // Refiled claims are counted by their refiled date, except with the admission-date box.
    const QString dateColumn =
        q.refiled && !q.admDate ? QStringLiteral("A.RefiledDate") : QStringLiteral("A.TransDate");
    QString sql = QStringLiteral(
                      "SELECT COUNT(DISTINCT A.TransmittalNum) FROM Davrelon.tbMedPatient A "
                      "WHERE ") +
                  dateColumn + QStringLiteral(" >= ? AND ") + dateColumn + QStringLiteral(" < ?");
    // For a transDate on the 5th the range runs from the 5th at 00:00 up to, but not including,
    // the 6th at 00:00.
    QVariantList values{startOf(q.transDate), startOf(q.transDate.addDays(1))};
    if (q.admDate) {
        sql += QStringLiteral(" AND A.AdmDate >= ? AND A.AdmDate < ?");
        values << startOf(*q.admDate) << startOf(q.admDate->addDays(1));
    }
    // The case kind replaces the member type test. Its condition is complete text without a
    // placeholder, so nothing is added to values.
    if (!q.caseKind.isEmpty()) {
        sql += QStringLiteral(" AND ") + caseKindCondition(q.caseKind, "A");
    } else {
        sql += QStringLiteral(" AND ") + plans::filterOnly("A.MemberType") + QStringLiteral(" = ?");
        values << q.memberType;
    }
    // A claim with no batch counts as batch 1 and, in the next condition, one with no batch type
    // counts as "O".
    sql += q.refiled ? QStringLiteral(" AND COALESCE(A.RefiledBatch, 1) = ?")
                     : QStringLiteral(" AND COALESCE(A.TransBatch, 1) = ?");
    values << q.listKind;
    sql += QStringLiteral(" AND COALESCE(A.BatchType, 'O') = ?");
    values << q.batchType;
    sql += q.refiled ? QStringLiteral(" AND A.TagRefiled = 1")
                     : QStringLiteral(" AND A.TagTransmittal = 1");
    // COUNT(DISTINCT) already skips nulls; this also keeps out the empty text, which would count
    // as one more number.
    sql += QStringLiteral(" AND COALESCE(A.TransmittalNum, '') <> ''");
    if (q.category) {
        sql += QStringLiteral(" AND ") + plans::filterOnly("A.TransMemberType") +
               QStringLiteral(" = ?");
        values << *q.category;
    }
    return db.scalar(sql, values).toInt();
}

RecordSet batchesOfDate(Db& db, const BatchQuery& q) {
    const QString number =
        q.refiled ? QStringLiteral("a.RefiledNum") : QStringLiteral("a.TransmittalNum");
    const QString dateColumn =
        q.refiled ? QStringLiteral("a.RefiledDate") : QStringLiteral("a.TransDate");
    QString sql = QStringLiteral("SELECT '' AS Mark, COALESCE(") + number +
                  QStringLiteral(
                      ", '') AS Number FROM Davrelon.tbMedPatient a LEFT OUTER JOIN "
                      "Davrelon.tbMedActual b ON a.IDNum = b.IDNum WHERE ") +
                  dateColumn + QStringLiteral(" >= ? AND ") + dateColumn + QStringLiteral(" < ?");
    QVariantList values{startOf(q.transDate), startOf(q.transDate.addDays(1))};
    // A null PackageID meets neither test, so a claim with no tbMedActual row is dropped wherever
    // this filter is added, even though the join is an outer one.
    const QString packageFilter = q.package ? QStringLiteral(" AND b.PackageID <> 1")
                                            : QStringLiteral(" AND b.PackageID = 1");
    if (!q.caseKind.isEmpty()) {
        sql += QStringLiteral(" AND ") + caseKindCondition(q.caseKind, "a") +
               QStringLiteral(" AND COALESCE(a.TransmittalNum, '') <> ''");
        if (q.caseKind != QLatin1String("3")) {
            sql += packageFilter;
        }
    } else {
        if (q.admissionMonth) {
            // The admission month, to its last day (29 February included).
            const QDate first(q.admissionMonth->year(), q.admissionMonth->month(), 1);
            // Only the year and month of admissionMonth matter. For December the upper bound is 1
            // January of the next year, because addMonths carries into the year.
            sql += QStringLiteral(" AND a.AdmDate >= ? AND a.AdmDate < ?");
            values << startOf(first) << startOf(first.addMonths(1));
        }
        sql += QStringLiteral(" AND ") + plans::filterOnly("a.MemberType") +
               QStringLiteral(" = ? AND COALESCE(") + number + QStringLiteral(", '') <> ''") +
               packageFilter;
        values << q.memberType;
        if (q.pbef) {
            sql += QStringLiteral(" AND a.isPBEF = ?");
            values << *q.pbef;
        }
        if (q.category) {
            sql += QStringLiteral(" AND ") + plans::filterOnly("a.TransMemberType") +
                   QStringLiteral(" = ?");
            values << *q.category;
        }
    }
    // Grouping leaves one row for each number, however many claims share it.
    sql += QStringLiteral(" GROUP BY ") + number + QStringLiteral(" ORDER BY ") + number;
    return db.open(sql, values);
}

RecordSet transmittalsOfDate(Db& db, const QDate& date, const QString& memberType,
                             const std::optional<QVariant>& pbef) {
    QVariantList params{startOf(date), startOf(date.addDays(1)), memberType};
    QString sql = QStringLiteral(
                      "SELECT DISTINCT '' AS Mark, TransmittalNum AS TransNum FROM "
                      "Davrelon.tbMedPatient WHERE TransDate >= ? AND TransDate < ? AND ") +
                  plans::filterOnly("MemberType") +
                  QStringLiteral(" = ? AND COALESCE(TransmittalNum, '') <> ''");
    if (pbef) {
        sql += QStringLiteral(" AND isPBEF = ?");
        params << *pbef;
    }
    // With SELECT DISTINCT, PostgreSQL sorts only by selected expressions, so the order uses the
    // selected alias.
    sql += QStringLiteral(" ORDER BY TransNum");
    return db.open(sql, params);
}

RecordSet patientsOfTransmittal(Db& db, const QString& transmittalNum) {
    // Joining with a null gives null, so the name becomes an empty text when the patient row, the
    // last name or the first name is missing. "Last", "First" and "Middle" read as "Last, First
    // M"; a missing middle name only leaves out the initial. The second test on the number makes
    // an empty transmittalNum match nothing.
    return db.open(
        QStringLiteral(
            "SELECT a.IDNum, COALESCE(b.LastName || ', ' || b.FirstName || ' ' || "
            "SUBSTR(COALESCE(b.MiddleName, ''), 1, 1), '') AS Patient "
            "FROM Davrelon.tbMedPatient a LEFT JOIN Patient_Data.tbMaster b "
            "ON a.HospNum = b.HospNum WHERE a.TransmittalNum = ? AND a.TransmittalNum <> '' "
            "ORDER BY a.IDNum"),
        {transmittalNum});
}

}  // namespace data::transmittals
