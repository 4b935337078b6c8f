#pragma once

#include <QString>

#include "data/SqlName.h"

// How a statement says which of its conditions lead the read, so that its plan is the one it was
// written for whatever statistics the database has: none (a database as it was made or
// upgraded), a sample, or a full ANALYZE.
namespace data::plans {

// `column` (e.g. "p.MemberType") as the operand of a condition that narrows the rows a statement
// reads but must never choose how they are found. A membership type or a status holds a fifth of
// the history or more: read through an index on it first, a list of one day's claims of a type
// reads every claim of that type. Written through this, no index on the column serves the
// condition, and the statement reads its rows through the key, date or name it was written for.
//
// The column is cast to its own type (`type`, as the schema declares the column). On SQLite the
// cast is an expression that no index serves, compared exactly as the column itself would be (a
// cast keeps the column's affinity, which the unary + drops). On PostgreSQL a cast to a column's
// own type is no cast at all: the server's planner chooses by the statistics it keeps.
inline QString filterOnly(SqlName column, const char* type = "TEXT") {
    return QStringLiteral("CAST(%1 AS %2)").arg(column.text(), QLatin1String(type));
}
// The same of a column of the table under `alias` ("p", "MemberType": CAST(p.MemberType ...)).
inline QString filterOnlyColumnOf(SqlName alias, SqlName column, const char* type = "TEXT") {
    return QStringLiteral("CAST(%1.%2 AS %3)")
        .arg(alias.text(), column.text(), QLatin1String(type));
}

}  // namespace data::plans
