#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace data {

class Db;

// Wrong passwords typed for an account, at the login or at a supervisor prompt, counted per
// account (Davrelon.tbMedLoginFailure) on the shared database: after the first few, each further
// try of that account waits longer, on every workstation and at every prompt alike; other
// accounts are not slowed. A password that passes clears the count; failures further apart
// than an hour start it again. The waits are measured to the millisecond, so that no try comes
// even a moment before its wait is over.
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
    QDateTime last;  // the last failure, by the clock below
};

// Milliseconds the account's next try must still wait at `now`.
qint64 millisecondsLeft(const Count& count, const QDateTime& now);
// The same in whole seconds, a part of a second counted as one.
int secondsLeft(const Count& count, const QDateTime& now);

// The clock the waits are measured by: the server's (each workstation's own on SQLite), to the
// millisecond. A test installs its own; an empty clock puts the server's back. Returns the
// clock installed before.
using Clock = std::function<QDateTime(Db&)>;
Clock setClock(Clock clock);
QDateTime now(Db& db);

// The account's count; none on a database whose table is not made yet (before its upgrade).
Count read(Db& db, const QString& employeeId);
// One more wrong password for the account, now by the clock.
void countFailure(Db& db, const QString& employeeId);
// The account's password passed: its count starts again.
void clear(Db& db, const QString& employeeId);

// One try of a password for the account of a typed user ID (compared as the account store
// compares it). While the account's wait lasts nothing is checked (Wait, with what is left).
// Otherwise `check` decides: a refusal is counted for the account, a pass clears its count. The
// wait is checked and the try counted in one step, before `check` runs (a pass clears it
// afterwards; a check that throws stays counted): tries of one account made at the same moment,
// at any workstation or prompt, are each one try against the wait, so that only one of them is
// checked once a wait is over. A user ID that is no account is checked but never counted (nor
// stored: it may be a password typed in the wrong box).
struct PasswordTry {
    enum class Result { Passed, Refused, Wait };
    Result result = Result::Refused;
    qint64 waitMilliseconds = 0;
    // The wait in whole seconds, a part of a second counted as one.
    int waitSeconds() const { return static_cast<int>((waitMilliseconds + 999) / 1000); }
};
PasswordTry tryPassword(Db& db, const QString& userId, const std::function<bool()>& check);

// What a window says while an account waits: "Too many wrong passwords for this user ID: the
// password is checked in <n> second(s)."
QString waitText(int seconds);

}  // namespace loginFailures
}  // namespace data
