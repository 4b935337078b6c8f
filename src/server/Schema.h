#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace data {
class Db;
}

namespace server {

// Creates the tables of the hospital's databases from the schema files (one file per
// database, Database.sql), which are built into the program, and writes their seed rows. The same
// files serve SQLite and PostgreSQL: on SQLite an index is written the way SQLite names it, and
// "AUTOID" is each backend's own counter column.
void createSchema(data::Db& db);

// An index the upgrade made: its database, table and name as the schema files write them.
struct MadeIndex {
    QString database;
    QString table;
    QString name;
};

// Creates the indexes of the schema files that a database made by an earlier version of the
// program lacks (its tables and data stay as they are). Returns those it made.
QList<MadeIndex> createMissingIndexes(data::Db& db);

// Brings a database made by an earlier version of the program up to this one's tables: adds the
// tables and columns added since (null in the rows already stored) and the missing indexes, and
// drops the indexes this version no longer has because others serve their reads. Idempotent: a
// database that has them is only read, so that workstations starting at once on a shared
// database neither lock its tables nor need the right to change them. Run at start-up and by
// `davrelon-db upgrade`. Returns the indexes it made (for their statistics, see
// server/Statistics.h).
QList<MadeIndex> upgradeSchema(data::Db& db);

// The statements of one schema file as the backend runs them.
QStringList schemaStatements(const QString& database, bool postgres);

// The rows some tables start with (Database.seed.sql), written by createSchema after the
// tables: fixed codes every hospital begins with.
QStringList seedStatements(const QString& database);

}  // namespace server
