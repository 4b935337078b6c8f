#include "server/WithoutJit.h"

#include <functional>

#include "data/Db.h"

namespace {

// Runs the statement with JIT off on PostgreSQL. The setting is reset after it: a failing reset
// fails the statement's work like any other statement of it; after a failure of the statement
// itself the reset is tried and the statement's own error passed on.
template <class Result>
Result withoutJit(data::Db& db, const std::function<Result()>& statement) {
    if (!db.isPostgres()) {
        return statement();
    }
    db.execute(QStringLiteral("SET jit = off"));
    Result result;
    try {
        result = statement();
    } catch (...) {
        try {
            db.execute(QStringLiteral("RESET jit"));
        } catch (...) {
            // The connection has failed already: the statement's error is the one reported.
        }
        throw;
    }
    db.execute(QStringLiteral("RESET jit"));
    return result;
}

}  // namespace

namespace server {

data::RecordSet openWithoutJit(data::Db& db, const QString& sql, const QVariantList& values) {
    return withoutJit<data::RecordSet>(db, [&] { return db.open(sql, values); });
}

int executeWithoutJit(data::Db& db, const QString& sql, const QVariantList& values) {
    return withoutJit<int>(db, [&] { return db.execute(sql, values); });
}

}  // namespace server
