/*
 * Builds the FROM and WHERE text of the claim notices together with the values to bind, so that
 * one Filter serves both a listing and a test for existence. claimColumns() gives the columns to
 * select in front of that text, while any() selects a constant there and stops at the first row.
 * Binding is by position, so a condition appended to fromWhere must have its value appended to
 * params in the same step.
 */
#include "data/ClaimNotices.h"

#include <QDateTime>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/PlanHints.h"

namespace data::notices {

namespace {
const char* const kClaimWithShare = "FROM Davrelon.tbMedPatient p ";
}

// The range is half-open, so a discharge at any hour of its last day counts. With today 31 March
// of a common year the bounds are 31 January and 15 February: discharges from 31 January to the
// end of 14 February, 59 to 45 days back.
Filter nearlyElapsedClaims(const QDate& today, const QString& memberType) {
    // Read through the index on (TransDate, DcrDate): only the untransmitted claims of the
    // fifteen days, however many claims lie behind them.
    Filter filter{
        QLatin1String(kClaimWithShare) +
            QStringLiteral("WHERE p.TransDate IS NULL AND p.DcrDate >= ? "
                           "AND p.DcrDate < ?"),
        {QDateTime(today.addDays(-59), QTime(0, 0)), QDateTime(today.addDays(-44), QTime(0, 0))}};
    const QString type = memberType.trimmed();
    if (!type.isEmpty() && type != QLatin1String("0")) {
        filter.fromWhere +=
            QStringLiteral(" AND ") + plans::filterOnly("p.MemberType") + QStringLiteral(" = ?");
        filter.params << type;
    }
    return filter;
}

Filter returnedClaims() {
    return {QLatin1String(kClaimWithShare) + QStringLiteral("WHERE p.isTagRTH = 1"), {}};
}

Filter admittedMembersAwaitingNotice(Db& db) {
    Filter filter{QStringLiteral("FROM Patient_Data.tbPatient p "
                                 "JOIN Davrelon.tbAdmPHICTable c ON c.PHICCode = p.DavrelonType "
                                 "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                                 "WHERE p.DcrDate IS NULL AND NOT EXISTS "
                                 "(SELECT 1 FROM Davrelon.tbmed_PBEF b WHERE b.idnum = p.IDNum)"),
                  {}};
    const QVariant start = db.scalar(QStringLiteral(
        "SELECT isAllowShowAdmittedPHICPx_ImplementationDate FROM Davrelon.tbMedHospital "
        "LIMIT 1"));
    // A missing row, a NULL or an unreadable date adds no condition, so the notice then covers
    // admissions of every date.
    if (start.isValid() && !start.isNull() && start.toDate().isValid()) {
        filter.fromWhere += QStringLiteral(" AND p.AdmDate >= ?");
        filter.params << QDateTime(start.toDate(), QTime(0, 0));
    }
    return filter;
}

QString claimColumns() {
    return QStringLiteral(
               "p.IDNum, p.LastName, p.FirstName, p.MiddleName, p.MemberNumber, p.AdmDate, "
               "p.DcrDate, %1 AS Claims")
        .arg(claimMoney::hospitalClaimSql(SqlName("p.IDNum")));
}

bool any(Db& db, const Filter& filter) {
    return db
        .scalar(QStringLiteral("SELECT 1 ") + filter.fromWhere + QStringLiteral(" LIMIT 1"),
                filter.params)
        .isValid();
}

}  // namespace data::notices
