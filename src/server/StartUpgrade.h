#pragma once

#include <QString>
#include <functional>

namespace data {
class Db;
}

namespace server {

// The upgrade the program runs as it starts, on the session's connection: a database made by an
// earlier version gets what it lacks of the schema (upgradeSchema), the statistics of the
// indexes made (gatherStatisticsOf), then the whole statistics of the tables read before the
// clerk's first list where they are missing or no longer fit (gatherStartStatistics).
// `progress` is told, as it begins, each step that changes the database, in the words the
// splash shows; a database that lacks nothing is only read and nothing is told.
void upgradeAtStart(data::Db& db, const std::function<void(const QString&)>& progress = {});

}  // namespace server
