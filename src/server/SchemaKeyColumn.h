#pragma once

#include <QString>

namespace data {
class Db;
}

namespace server {

// Adds to a table of SQLite that has rows the key column the database fills itself (the
// schema files' AUTOID: an INTEGER PRIMARY KEY AUTOINCREMENT, which SQLite adds to no stored
// table): the table is made again with the key first and its other columns as it declares
// them, its rows copied in the order it holds them (each takes the next number), and its
// indexes and triggers made again as they were. Inside the caller's transaction.
void addKeyColumn(data::Db& db, const QString& database, const QString& table,
                  const QString& column);

}  // namespace server
