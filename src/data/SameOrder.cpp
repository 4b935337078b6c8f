/*
 * Collects sort keys in the order of the calls, the first call's ranking highest.
 */
#include "data/SameOrder.h"

#include "data/Db.h"

namespace data {

SameOrder::SameOrder(const Db& db) : postgres_(db.isPostgres()) {}

SameOrder& SameOrder::text(const QString& expression) {
    // IS NULL is false for present values, and false sorts before true.
    keys_ << QStringLiteral("(%1 IS NULL)").arg(expression)
          << (postgres_ ? QStringLiteral("(%1) COLLATE ucs_basic").arg(expression) : expression);
    return *this;
}

SameOrder& SameOrder::value(const QString& expression) {
    keys_ << QStringLiteral("(%1 IS NULL)").arg(expression) << expression;
    return *this;
}

}  // namespace data
