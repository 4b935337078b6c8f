#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "server/Schema.h"

namespace data {
class Db;
}

// The planner statistics of the hospital's databases, kept the way each engine recommends. The
// program's statements read their rows through the indexes they were written for whatever the
// statistics say (data/PlanHints.h); the statistics keep the planner's other choices sound.
//
// - `davrelon-db create` and `davrelon-db upgrade` gather them whole, once (gatherStatistics).
// - An upgrade at start-up gathers those of the indexes it made, on a database that has
//   statistics: an index without them beside analysed ones looks cheaper than it is. On SQLite it
//   then gathers whole those of the tables the program reads before the clerk's first list that
//   lack them or have sampled ones (gatherStartStatistics): once, since a table whose every
//   index has statistics is left alone by the closings' "PRAGMA optimize".
// - On SQLite every connection of the program runs "PRAGMA optimize" as it closes, which gathers
//   them again, within a small limit of rows, for the tables it used whose statistics are
//   missing or old (data::Db::Close); on PostgreSQL the server's autovacuum keeps them.
namespace server {

// Gathers the statistics of every table and index: SQLite's ANALYZE of each file (no limit of
// rows), PostgreSQL's ANALYZE of the database.
void gatherStatistics(data::Db& db);

// Gathers the statistics of the indexes an upgrade made, when the database has statistics at
// all (one that has none stays so, its plans as they were): SQLite's ANALYZE of each index,
// PostgreSQL's ANALYZE of each table (an index on an expression has the statistics of the
// expression gathered with its table).
void gatherStatisticsOf(data::Db& db, const QList<MadeIndex>& made);

// The tables the program reads before the clerk's first list: the main window's lists and
// notices, the transmittal list of a day, the payment register and the lists of a month, as
// {database, table}.
struct FirstReadTable {
    const char* database;
    const char* table;
};
const QList<FirstReadTable>& firstReadTables();

// On SQLite, gathers whole the statistics of each of firstReadTables() that holds rows and lacks
// statistics (of itself or of one of its indexes) or has sampled ones (the closings' "PRAGMA
// optimize" estimates each index's rows on its own, where a whole ANALYZE records the table's
// rows for all). `announce` is told the tables before they are gathered. Returns them as
// "Database.table" (none on PostgreSQL, whose server keeps its statistics itself). A database
// the workstation may not write keeps its statistics.
QStringList gatherStartStatistics(data::Db& db,
                                  const std::function<void(const QStringList&)>& announce = {});

}  // namespace server
