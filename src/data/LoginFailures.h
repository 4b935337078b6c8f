#pragma once

#include <QDateTime>
#include <QString>

namespace data {

class Db;

// Wrong passwords typed at the login, counted per account (Davrelon.tbMedLoginFailure) on the
// shared database: after the first few, each further try of that account waits longer, on
// every workstation alike; other accounts are not slowed. A login that succeeds clears the
// count; failures further apart than an hour start it again.
namespace loginFailures {

// Wrong passwords in a row that cost no wait.
constexpr int kFreeTries = 3;
// The longest wait between two tries, in seconds.
constexpr int kLongestWait = 300;
// Seconds after which an account's earlier failures no longer count.
constexpr int kQuietSeconds = 3600;

// Seconds the next try waits after this many wrong passwords in a row: none after the first
// kFreeTries, then 1, 2, 4, 8 ... up to kLongestWait.
int waitAfter(int failures);

struct Count {
    int failures = 0;
    QDateTime last;  // the last failure, by the server's clock
};

// Seconds the account's next try must still wait at `now` (the server's clock).
int secondsLeft(const Count& count, const QDateTime& now);

// The account's count; none on a database whose table is not made yet (before its upgrade).
Count read(Db& db, const QString& employeeId);
// One more wrong password for the account, now by the server's clock.
void countFailure(Db& db, const QString& employeeId);
// The account logged in: its count starts again.
void clear(Db& db, const QString& employeeId);

}  // namespace loginFailures
}  // namespace data
