#include "data/LoginFailures.h"

#include <algorithm>
#include <cstdlib>

#include "data/Db.h"
#include "data/LookupSupport.h"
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

Clock& loginFailureClock() {
    static Clock clock;
    return clock;
}

// A moment as the table keeps it: its UTC time, to the millisecond (a bound date and time would
// lose the part of a second). A local time would be two moments in the hour a summer-time zone
// repeats, and the hour's quiet would be counted from the wrong one.
QString loginFailureTime(const QDateTime& at) {
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// A stored moment (a UTC time, as loginFailureTime writes it) as milliseconds since 1970 UTC, in
// SQL: read so, no local time is made of it on the way.
QString loginFailureMilliseconds(const Db& db, const QString& column) {
    return db.isPostgres()
               ? QStringLiteral("CAST(EXTRACT(EPOCH FROM %1) * 1000 AS BIGINT)").arg(column)
               : QStringLiteral("CAST(ROUND((julianday(%1) - 2440587.5) * 86400000.0) AS INTEGER)")
                     .arg(column);
}

// The place of a bound time in a statement: PostgreSQL reads the text as a timestamp; SQLite
// keeps it as the text its other times are.
QString loginFailureTimeMark(const Db& db) {
    return db.isPostgres() ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
}

// One more failure of the account at `at`; failures further apart than the quiet time start
// the count again, and so does a last failure more than the quiet time ahead (a clock set back).
// One statement, so that two workstations counting at once both count.
void countFailureAt(Db& db, const QString& employeeId, const QDateTime& at) {
    const QString mark = loginFailureTimeMark(db);
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedLoginFailure AS f (EmployeeID, Failures, "
                              "LastFailureAt) VALUES (?, 1, %1) ON CONFLICT (EmployeeID) DO UPDATE "
                              "SET Failures = CASE WHEN f.LastFailureAt < %1 OR f.LastFailureAt > "
                              "%1 THEN 1 ELSE f.Failures + 1 END, LastFailureAt = "
                              "excluded.LastFailureAt")
                   .arg(mark),
               {employeeId, loginFailureTime(at), loginFailureTime(at.addSecs(-kQuietSeconds)),
                loginFailureTime(at.addSecs(kQuietSeconds))});
}

// Claims the account's next try: in one transaction that holds the account's count, its wait
// is checked and, when it is over, the try is counted as a failure at once (a password that
// passes clears the count afterwards). A try of the same account at the same moment, on this
// workstation or another, waits for the count and then finds this try counted: each try is
// one try against the wait. Returns 0 when the try is claimed, else the milliseconds the
// account must still wait (nothing is counted).
qint64 claimTry(Db& db, const QString& employeeId) {
    Transaction tx(db);
    // The account's row, made when it has none, is held to the end of the transaction (on
    // SQLite the transaction holds the database's write lock already).
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedLoginFailure AS f (EmployeeID, "
                              "Failures, LastFailureAt) VALUES (?, 0, %1) ON CONFLICT "
                              "(EmployeeID) DO UPDATE SET Failures = f.Failures")
                   .arg(loginFailureTimeMark(db)),
               {employeeId, loginFailureTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)))});
    const QDateTime at = now(db);
    const qint64 left = millisecondsLeft(read(db, employeeId), at);
    if (left > 0) {
        return left;
    }
    countFailureAt(db, employeeId, at);
    tx.commit();
    return 0;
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

qint64 millisecondsLeft(const Count& count, const QDateTime& now) {
    if (count.failures <= 0 || !count.last.isValid()) {
        return 0;
    }
    const qint64 since = count.last.msecsTo(now);
    // Failures an hour's quiet ago no longer count, nor does one more than an hour ahead of the
    // clock (a clock set back by as much).
    if (std::abs(since) > qint64(kQuietSeconds) * 1000) {
        return 0;
    }
    // A clock set back since the failure does not make the wait longer than it is.
    const qint64 wait = qint64(waitAfter(count.failures)) * 1000;
    return std::clamp<qint64>(wait - std::max<qint64>(since, 0), 0, wait);
}

int secondsLeft(const Count& count, const QDateTime& now) {
    return static_cast<int>((millisecondsLeft(count, now) + 999) / 1000);
}

Clock setClock(Clock clock) {
    Clock before = std::move(loginFailureClock());
    loginFailureClock() = std::move(clock);
    return before;
}

QDateTime now(Db& db) {
    if (loginFailureClock()) {
        return loginFailureClock()(db);
    }
    // To the millisecond: a time cut or rounded to the second could shorten a wait by up to
    // a second (a failure late in a second, a try early in the next).
    // On PostgreSQL the clock's time, not the start of the transaction it may be read in (a try
    // reads it once it holds its account's count).
    // As milliseconds since 1970 UTC: a local time read as text is two moments in the hour a
    // summer-time zone repeats.
    const QVariant milliseconds = db.scalar(
        db.isPostgres()
            ? QStringLiteral("SELECT CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 AS BIGINT)")
            : QStringLiteral("SELECT %1")
                  .arg(loginFailureMilliseconds(db, QStringLiteral("'now'"))));
    return QDateTime::fromMSecsSinceEpoch(milliseconds.toLongLong());
}

Count read(Db& db, const QString& employeeId) {
    Count count;
    if (!loginFailureTableExists(db)) {
        return count;
    }
    const RecordSet rs = db.open(
        QStringLiteral("SELECT Failures, %1 AS LastFailure FROM Davrelon.tbMedLoginFailure WHERE "
                       "EmployeeID = ?")
            .arg(loginFailureMilliseconds(db, QStringLiteral("LastFailureAt"))),
        {employeeId});
    if (rs.recordCount() > 0) {
        count.failures = rs.at(0, 0).toInt();
        count.last = QDateTime::fromMSecsSinceEpoch(rs.at(0, 1).toLongLong());
    }
    return count;
}

void countFailure(Db& db, const QString& employeeId) {
    if (!loginFailureTableExists(db)) {
        return;
    }
    countFailureAt(db, employeeId, now(db));
}

void clear(Db& db, const QString& employeeId) {
    if (!loginFailureTableExists(db)) {
        return;
    }
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedLoginFailure WHERE EmployeeID = ?"),
               {employeeId});
}

PasswordTry tryPassword(Db& db, const QString& userId, const std::function<bool()>& check) {
    PasswordTry outcome;
    const RecordSet account = db.open(
        QStringLiteral("SELECT EmployeeID FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
        {lookup::key(userId)});
    const QString employeeId =
        account.recordCount() > 0 ? account.text(QStringLiteral("EmployeeID")) : QString();
    const bool counted = !employeeId.isEmpty() && loginFailureTableExists(db);
    if (counted) {
        outcome.waitMilliseconds = claimTry(db, employeeId);
        if (outcome.waitMilliseconds > 0) {
            outcome.result = PasswordTry::Result::Wait;
            return outcome;
        }
    }
    // The try is counted already (a check that fails with an error stays counted).
    const bool passed = check();
    if (counted && passed) {
        clear(db, employeeId);
    }
    outcome.result = passed ? PasswordTry::Result::Passed : PasswordTry::Result::Refused;
    return outcome;
}

QString waitText(int seconds) {
    return QStringLiteral(
               "Too many wrong passwords for this user ID: the password is checked in %1.")
        .arg(seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds));
}

}  // namespace data::loginFailures
