/*
 * Keeps the running numbers in the single row of tbMedIndexNumber and tells whether a claim has
 * taken a number. A Column selects an entry of ready-made statements, so column names do not come
 * from input. The writers first make sure the row exists, because an UPDATE on an empty table
 * would change nothing. Reading, testing and storing a number are separate calls, so a caller that
 * needs them to act as one must guard the whole sequence itself.
 */
#include "data/TransmittalCounter.h"

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data::transmittalCounter {

namespace {

struct CounterStatements {
    const char* name;
    const char* select;
    const char* update;
};

const CounterStatements& counterStatementsOf(Column column) {
    // Indexed by the numeric value of Column, so the entries must stay in the enum's order:
    // TransNumFFS is 2 and picks the third entry.
    static const CounterStatements all[] = {
        {"TransNum", "SELECT TransNum FROM Davrelon.tbMedIndexNumber LIMIT 1",
         "UPDATE Davrelon.tbMedIndexNumber SET TransNum = ?"},
        {"RefiledNum", "SELECT RefiledNum FROM Davrelon.tbMedIndexNumber LIMIT 1",
         "UPDATE Davrelon.tbMedIndexNumber SET RefiledNum = ?"},
        {"TransNumFFS", "SELECT TransNumFFS FROM Davrelon.tbMedIndexNumber LIMIT 1",
         "UPDATE Davrelon.tbMedIndexNumber SET TransNumFFS = ?"},
        {"RefiledNumFFS", "SELECT RefiledNumFFS FROM Davrelon.tbMedIndexNumber LIMIT 1",
         "UPDATE Davrelon.tbMedIndexNumber SET RefiledNumFFS = ?"},
        {"TransNumCaseRate", "SELECT TransNumCaseRate FROM Davrelon.tbMedIndexNumber LIMIT 1",
         "UPDATE Davrelon.tbMedIndexNumber SET TransNumCaseRate = ?"},
        {"RefiledNumCaseRate", "SELECT RefiledNumCaseRate FROM Davrelon.tbMedIndexNumber LIMIT 1",
         "UPDATE Davrelon.tbMedIndexNumber SET RefiledNumCaseRate = ?"},
        {"Sequence", "SELECT Sequence FROM Davrelon.tbMedIndexNumber LIMIT 1",
         "UPDATE Davrelon.tbMedIndexNumber SET Sequence = ?"},
    };
    return all[static_cast<int>(column)];
}

// The counter table's one row, created empty when it is missing.
void ensureRow(Db& db) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbMedIndexNumber")).toInt() == 0) {
        // Only TransNum is named, and it gets a null; the other columns take their defaults.
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedIndexNumber (TransNum) VALUES (?)"),
                   {QVariant(QMetaType::fromType<QString>())});
    }
}

}  // namespace

QString name(Column column) {
    return QString::fromLatin1(counterStatementsOf(column).name);
}

QVariant value(Db& db, Column column) {
    return db.scalar(QString::fromLatin1(counterStatementsOf(column).select));
}

void set(Db& db, Column column, const QString& value) {
    ensureRow(db);
    // The statement has no WHERE clause and relies on the table holding a single row.
    db.execute(QString::fromLatin1(counterStatementsOf(column).update), {value});
}

void setSequence(Db& db, const QString& sequence, const QString& year) {
    ensureRow(db);
    // Both columns change in one statement, so no reader sees the new sequence beside the old
    // year.
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedIndexNumber SET Sequence = ?, YearNow = ?"),
               {sequence, year});
}

bool claimHolds(Db& db, ClaimNumber which, const QString& number) {
    // Only existence matters, so LIMIT 1 lets the search stop at the first match.
    const QString sql =
        which == ClaimNumber::Refiled
            ? QStringLiteral("SELECT 1 FROM Davrelon.tbMedPatient WHERE RefiledNum = ? LIMIT 1")
            : QStringLiteral(
                  "SELECT 1 FROM Davrelon.tbMedPatient WHERE TransmittalNum = ? LIMIT 1");
    return !db.open(sql, {number}).eof();
}

}  // namespace data::transmittalCounter
