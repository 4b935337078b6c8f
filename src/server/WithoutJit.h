#pragma once

#include <QString>
#include <QVariant>

#include "data/RecordSet.h"

namespace data {
class Db;
}

namespace server {

// Statements that look up each row of a period by its keys (sub-queries per row) run on
// PostgreSQL without the compilation of their expressions (JIT): the planner's cost of those
// look-ups passes the compilation's thresholds, and compiling took longer (up to seconds) than
// the whole read. The setting is restored afterwards, even after a failure (a failing reset is a
// failure of the statement). SQLite runs the statement as it stands.
data::RecordSet openWithoutJit(data::Db& db, const QString& sql, const QVariantList& values);
int executeWithoutJit(data::Db& db, const QString& sql, const QVariantList& values);

}  // namespace server
