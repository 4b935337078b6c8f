#pragma once

#include <functional>

#include "server/DemoData.h"

namespace data {
class Db;
}

namespace server {

// What the making of a demo database is doing, announced as each begins.
enum class DemoStep { Schema, Data, Indexes, Statistics };

// Makes the demo database on an empty database as `davrelon-db create` does: the tables, the demo
// data, the indexes (each built on its filled table), then the planner statistics gathered whole
// (server/Statistics.h), as a hospital's databases have them once made or upgraded. `announce`
// (when given) is told each step as it begins.
DemoSummary createDemoDatabase(data::Db& db, const DemoOptions& options,
                               const std::function<void(DemoStep)>& announce = {});

}  // namespace server
