#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace data {

class Db;

// The numbering service: every number that two workstations may draw at the same moment (a new
// direct-filer claim, the next payment of a claim, a transmittal) is drawn here, from one row of
// Davrelon.tbMedCounter that holds the last number the counter gave.
//
// The drawing statement takes that row inside the caller's transaction (an UPDATE ... RETURNING;
// on SQLite every transaction holds the database's write lock from its start), so a second
// workstation waits until the first one's transaction ends. A transaction that is rolled back
// gives its number back: no number is skipped, and none is ever given twice.
struct Counter {
    // Where the numbers already given are also kept.
    enum class Stored {
        // Only this counter gives the numbers: the stored ones are read once, when the counter
        // row is missing (an existing database), and the counter row is the authority after.
        ByThisCounterOnly,
        // Other paths store numbers of this kind as well (rows posted elsewhere, numbers given
        // before the counter existed): every drawing also passes the largest number stored.
        AlsoElsewhere,
        // The numbers are the stored rows' own (a master file whose largest number plus 1 is
        // the next, and whose highest row may be deleted): the counter row is taken only as
        // the lock, and every drawing gives the largest number stored plus 1, so a deleted
        // highest number is given again.
        LargestStoredOnly,
    };

    // Names the counter ("DirectFilerClaim", "PaymentOrder", ...).
    QString name;
    // "" for a counter of the whole hospital; an admission number for one numbering per claim.
    QString key;
    Stored stored = Stored::ByThisCounterOnly;
    // The largest number already stored (0 when there is none); read under the counter's lock.
    std::function<qint64(Db&)> largestStored;
};

// A counter the hospital also keeps in a table of its own, where a supervisor may set the next
// number by hand (both read under the counter's lock):
// - nextNumber: the number that table names as the next one (0 when it names none);
// - isStored: whether a stored record already holds a number.
// A number set below the counter's next one is given when no stored record holds it: the
// counter keeps its place, and the numbers after the hand-set one are given the same way until
// one of them is stored; then the counter goes on from its place. A hand-set number that is
// stored is passed over, and the counter gives its own next number.
struct SetByHand {
    std::function<qint64(Db&)> nextNumber;
    std::function<bool(Db&, qint64)> isStored;
};

// Draws the counter's next number inside the transaction open on db and returns it. The number
// belongs to the caller once the transaction commits; a rollback gives it back. Throws DbError
// when no transaction is open (a number drawn outside one could not be given back) and when a
// statement fails.
qint64 drawNumber(Db& db, const Counter& counter, const SetByHand& byHand = {});

}  // namespace data
