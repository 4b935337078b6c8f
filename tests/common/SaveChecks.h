#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace data {
class Db;
}

namespace testing_support {

// Every row of the tables, read whole and sorted, one line per table: what a failed save must
// leave unchanged.
QStringList tableSnapshot(data::Db& db, const QStringList& tables);

// Runs `save` once to count its statements, then once more for each statement with a failure
// injected at it: every run must throw data::DbError, leave no transaction open and the tables
// as they were. Returns the number of statements (0 when a check failed).
int expectEachFailureLeavesTables(data::Db& db, const QStringList& tables,
                                  const std::function<void()>& save);

}  // namespace testing_support
