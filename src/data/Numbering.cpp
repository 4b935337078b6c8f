#include "data/Numbering.h"

#include <algorithm>
#include <optional>

#include "data/Db.h"

namespace data {

namespace {

// Takes the counter row and moves it on by one, returning the number it now holds; nothing
// when the counter has no row yet. The row stays locked until the transaction ends.
std::optional<qint64> advance(Db& db, const Counter& counter) {
    RecordSet rs = db.open(QStringLiteral("UPDATE Davrelon.tbMedCounter "
                                          "SET LastNumber = LastNumber + 1 "
                                          "WHERE CounterName = ? AND CounterKey = ? "
                                          "RETURNING LastNumber"),
                           {counter.name, counter.key});
    if (rs.eof()) {
        return std::nullopt;
    }
    return rs.at(0, 0).toLongLong();
}

// Creates the missing counter row, holding 0 until the first number is stored. False when
// another workstation created it first (its transaction has ended by then: the insert waits
// for it).
bool create(Db& db, const Counter& counter) {
    return db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedCounter "
                                     "(CounterName, CounterKey, LastNumber) VALUES (?, ?, 0) "
                                     "ON CONFLICT DO NOTHING"),
                      {counter.name, counter.key}) == 1;
}

void store(Db& db, const Counter& counter, qint64 number) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedCounter SET LastNumber = ? "
                              "WHERE CounterName = ? AND CounterKey = ?"),
               {number, counter.name, counter.key});
}

qint64 largestStored(Db& db, const Counter& counter) {
    return counter.largestStored ? std::max<qint64>(0, counter.largestStored(db)) : 0;
}

}  // namespace

qint64 drawNumber(Db& db, const Counter& counter, const SetByHand& byHand) {
    if (db.transactionDepth() == 0) {
        throw DbError(QStringLiteral("The number of %1 is drawn only inside a transaction.")
                          .arg(counter.name));
    }
    std::optional<qint64> taken = advance(db, counter);
    bool created = false;
    if (!taken) {
        // The first drawing of this counter: the row is created, and its first number follows
        // the numbers already stored, read while the new row is held.
        created = create(db, counter);
        taken = created ? std::optional<qint64>(1) : advance(db, counter);
        if (!taken) {
            throw DbError(
                QStringLiteral("The counter of %1 could not be taken.").arg(counter.name));
        }
    }
    qint64 number = *taken;
    if (counter.stored == Counter::Stored::LargestStoredOnly) {
        number = largestStored(db, counter) + 1;
        store(db, counter, number);
        return number;
    }
    if (created || counter.stored == Counter::Stored::AlsoElsewhere) {
        const qint64 next = largestStored(db, counter) + 1;
        if (created || next > number) {
            number = std::max(number, next);
            store(db, counter, number);
        }
    }
    if (byHand.nextNumber && byHand.isStored) {
        const qint64 set = byHand.nextNumber(db);
        if (set > 0 && set < number && !byHand.isStored(db, set)) {
            // Set back by hand to a free number: it is given out of turn, and the counter
            // keeps the place it had before this drawing.
            store(db, counter, number - 1);
            number = set;
        }
    }
    return number;
}

}  // namespace data
