#include "data/LoginFailures.h"

#include <algorithm>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data::loginFailures {

namespace {

// Does the database have the table yet (it is added by the upgrade, which runs after the
// login of the first start of a new version)?
bool loginFailureTableExists(Db& db) {
    if (db.isPostgres()) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                        "table_schema = 'davrelon' AND "
                                        "table_name = 'tbmedloginfailure'"))
                   .toInt() > 0;
    }
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.sqlite_master WHERE type = "
                                    "'table' AND name = 'tbMedLoginFailure'"))
               .toInt() > 0;
}

}  // namespace

int waitAfter(int failures) {
    if (failures < kFreeTries) {
        return 0;
    }
    const int doublings = failures - kFreeTries;
    // 2^9 is past the longest wait already.
    return doublings >= 9 ? kLongestWait : std::min(kLongestWait, 1 << doublings);
}

int secondsLeft(const Count& count, const QDateTime& now) {
    if (count.failures <= 0 || !count.last.isValid()) {
        return 0;
    }
    const qint64 since = count.last.secsTo(now);
    if (since > kQuietSeconds) {
        return 0;
    }
    // A clock set back since the failure does not make the wait longer than it is.
    return static_cast<int>(std::clamp<qint64>(
        waitAfter(count.failures) - std::max<qint64>(since, 0), 0, kLongestWait));
}

Count read(Db& db, const QString& employeeId) {
    Count count;
    if (!loginFailureTableExists(db)) {
        return count;
    }
    const RecordSet rs = db.open(QStringLiteral("SELECT Failures, LastFailureAt FROM "
                                                "Davrelon.tbMedLoginFailure WHERE EmployeeID = ?"),
                                 {employeeId});
    if (rs.recordCount() > 0) {
        count.failures = rs.at(0, 0).toInt();
        count.last = rs.toDateTime(QStringLiteral("LastFailureAt"));
    }
    return count;
}

void countFailure(Db& db, const QString& employeeId) {
    if (!loginFailureTableExists(db)) {
        return;
    }
    const QDateTime now = db.serverNow();
    // One statement, so that two workstations counting at once both count.
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedLoginFailure AS f (EmployeeID, Failures, "
                       "LastFailureAt) VALUES (?, 1, ?) ON CONFLICT (EmployeeID) DO UPDATE SET "
                       "Failures = CASE WHEN f.LastFailureAt < ? THEN 1 ELSE f.Failures + 1 END, "
                       "LastFailureAt = excluded.LastFailureAt"),
        {employeeId, now, now.addSecs(-kQuietSeconds)});
}

void clear(Db& db, const QString& employeeId) {
    if (!loginFailureTableExists(db)) {
        return;
    }
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedLoginFailure WHERE EmployeeID = ?"),
               {employeeId});
}

}  // namespace data::loginFailures
