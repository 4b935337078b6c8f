#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace data {
class Db;
}

// The versions of a claim's lines: its compensable lines (Davrelon.Davre_Compensable), which the
// distribution window shows and saves, and its work rows (Davrelon.Davre_DumpCompensable), which
// the over-medication windows show and save. The rows of a claim are versioned together, by one
// version of the claim kept apart from them (Davrelon.Davre_LinesVersion), so that a deletion of
// the rows never takes it back. Every save that writes them moves it on and notes what it did
// (RowVersionChange): a window's own save, and each rewrite without a window's version (a
// slashing's tags and activation, a recompute, a computation's save, the rows cleared for a
// slashing afresh, a manual allocation), so that a window opened before any of them is refused in
// words that name it, and no save is told "saved" over lines its window did not show.
namespace computation::lineVersions {

enum class Lines {
    Compensable,  // Davre_Compensable: the distribution's
    Work,         // Davre_DumpCompensable: the over-medication's
};

// What moved a version on.
enum class Change {
    Distribution,    // the distribution's save
    OverMedication,  // the over-medication's save
    Slashing,        // a slashing's activation, tags or deletion
    Recompute,       // the lines rebuilt from the work rows as they stand
    Computation,     // a computation's save (the distribution put back, the slashed lines copied)
    Cleared,         // the rows deleted for a slashing afresh (Refresh, a computation opened anew)
    Allocation,      // the manual allocation's save
    Purged,          // the claim purged for good
    Deleted,         // a direct filer's claim deleted
};

// The version as a window opens the claim.
qint64 opened(data::Db& db, Lines lines, const QString& idNum);

// Inside a window's save, before anything is written: locks the claim's lines and throws
// data::RowChanged, in words naming what changed and who changed it when, when their version is
// no longer the opened one.
void check(data::Db& db, Lines lines, const QString& idNum, qint64 opened);
// The same for another window of the lines, named in the words as `window` ("its slashing").
void check(data::Db& db, Lines lines, const QString& idNum, qint64 opened, const QString& window);
// Inside a window's save, after check(): throws data::RowChanged when the claim holds none of
// the lines any more (the save would store nothing), in words saying so.
void checkStored(data::Db& db, Lines lines, const QString& idNum);
// At the end of the same save: the claim's version moves on from the opened one, with the user,
// the time and the change.
void stamp(data::Db& db, Lines lines, const QString& idNum, qint64 opened, const QString& user,
           Change change);

// A rewrite of a claim's lines without a window's version, inside its transaction: made at its
// start (the lines locked, their version read), done() at its end (the claim's version moved on,
// with the user and the change).
class Rewrite {
  public:
    Rewrite(data::Db& db, Lines lines, QString idNum);
    void done(const QString& user, Change change);
    // Done in the name of the user who moved the version last (a rewrite that undoes that
    // user's work).
    void doneAsLast(Change change);

  private:
    data::Db& db_;
    Lines lines_;
    QString idNum_;
    qint64 number_ = 0;
    QString user_;
};

// A claim's lines as a window read them to write them back later (a slashing's snapshot, put back
// as the window closes or kept by the computation's save): the version they were read at,
// followed through the moves this workstation makes of it on the same connection while the
// snapshot is kept, each once its transaction commits (the window's own slashing steps and the
// rewrites of its save). A move another workstation makes, and a save of the distribution or a
// removal of the claim made here, come between: writing the snapshot back would undo them.
class Followed {
  public:
    Followed() = default;
    // Reads the version now: before the lines are read, so that a change made between the two
    // reads is taken as coming between.
    Followed(data::Db& db, Lines lines, const QString& idNum);
    // Inside the write-back's transaction, before anything is written: locks the lines and throws
    // data::RowChanged when their version is no longer the one read or one this workstation's own
    // steps moved it to, in words naming the first change that came between, who made it and
    // when, followed by `refused` (what is not done, and what to do).
    void check(data::Db& db, const QString& refused) const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

// Every other writer of a claim's lines: `write` in one transaction (joining the caller's), the
// lines locked before it and their version moved on after it in the name of `user`.
void rewrite(data::Db& db, Lines lines, const QString& idNum, const QString& user, Change change,
             const std::function<void()>& write);

}  // namespace computation::lineVersions
