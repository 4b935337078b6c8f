#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace data {
class Db;
}

namespace server {

// When createSchema makes the indexes of the schema files.
enum class SchemaIndexes {
    // With their tables: a database that the program fills row by row as it works.
    WithTables,
    // Not at all: the caller fills the tables first, then makes them with createMissingIndexes,
    // each built in one pass over its filled table, its pages in order (an index filled row by
    // row with its table has its pages spread over the whole file).
    Later,
};

// Creates the tables of the hospital's databases from the schema files (one file per
// database, Database.sql), which are built into the program, and writes their seed rows. The same
// files serve SQLite and PostgreSQL: on SQLite an index is written the way SQLite names it, and
// "AUTOID" is each backend's own counter column.
void createSchema(data::Db& db, SchemaIndexes indexes = SchemaIndexes::WithTables);

// After rows were written with the keys the database counts (AUTOID) named (the demo's bill
// lines): each counter goes on after the highest key stored. SQLite's counters follow their
// tables by themselves; PostgreSQL's sequences are set.
void continueKeyCounters(data::Db& db);

// An index the upgrade made: its database, table and name as the schema files write them.
struct MadeIndex {
    QString database;
    QString table;
    QString name;
};

// What an upgrade changed, each list in the order it was changed.
struct SchemaChanges {
    QStringList tables;          // "Database.table" made, with the rows it starts with
    QStringList columns;         // "Database.table.column" added
    QList<MadeIndex> indexes;    // made
    QStringList droppedIndexes;  // "Database.index" dropped
    int rows = 0;                // rows written in the tables made
    // claims whose stored bill lines (work rows, compensable lines, statement lines, computed
    // rows) were numbered by their bill lines, once the bill lines had their own numbers
    int numberedClaims = 0;
    // the stored lines no bill line matched, each named with the number it kept or that it was
    // left out
    QStringList unplacedLines;
    bool isEmpty() const;
    // A line for each change, as davrelon-db upgrade prints them.
    QStringList lines() const;
};

// Creates the indexes of the schema files that the database lacks, on the tables it has (its
// tables and data stay as they are). Returns those it made.
QList<MadeIndex> createMissingIndexes(data::Db& db);

// Brings a database made by an earlier version of the program up to this one's schema files:
// makes every table it lacks, with the rows the table starts with (Database.seed.sql), adds
// every column its tables lack (null in the rows already stored), makes every index it lacks,
// then drops the indexes this version no longer has because others serve their reads. Tables
// and columns first, in the order of the schema files, then (once the bill lines were given
// their numbers) the claims' stored lines numbered by them (server/LineNumbersUpgrade.h), then
// the indexes, then the drops. What a
// database lacks is read first; a database that lacks nothing is only read, so that
// workstations starting at once on a shared database neither lock it nor need the right to
// change it. Otherwise the changes are made in one transaction that reads again, under the
// database's write lock, what is still missing: two workstations upgrading at once make each
// change once. Run at start-up and by `davrelon-db upgrade`. `beginning` (when given) is told
// once, before the first change, that changes follow.
SchemaChanges upgradeSchema(data::Db& db, const std::function<void()>& beginning = {});

// The statements of one schema file as the backend runs them.
QStringList schemaStatements(const QString& database, bool postgres);

// The rows some tables start with (Database.seed.sql), written by createSchema after the
// tables: fixed codes every hospital begins with.
QStringList seedStatements(const QString& database);

}  // namespace server
