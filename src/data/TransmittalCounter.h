#pragma once

#include <QString>
#include <QVariant>

namespace data {
class Db;
}

// The hospital's transmittal counter table (one row) and the numbers its claims hold, each
// read and written through a fixed statement.
namespace data::transmittalCounter {

// The counters of the table.
enum class Column {
    TransNum,
    RefiledNum,
    TransNumFFS,
    RefiledNumFFS,
    TransNumCaseRate,
    RefiledNumCaseRate,
    Sequence,
};

// The column's name, as the counter's lock names it.
QString name(Column column);
// The counter's stored value (null when the table has no row).
QVariant value(Db& db, Column column);
// Stores the counter's value, the table's row made first when it is missing.
void set(Db& db, Column column, const QString& value);
// The running sequence with the year it belongs to, the row made first when it is missing.
void setSequence(Db& db, const QString& sequence, const QString& year);

// Which number of a claim is asked about.
enum class ClaimNumber { Transmittal, Refiled };
// Whether a claim already holds the number.
bool claimHolds(Db& db, ClaimNumber which, const QString& number);

}  // namespace data::transmittalCounter
