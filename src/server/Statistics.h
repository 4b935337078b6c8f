#pragma once

#include <QList>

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
//   statistics: an index without them beside analysed ones looks cheaper than it is.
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

}  // namespace server
