/*
 * Tests that a save is all or nothing. A trial run inside a transaction that is rolled back counts
 * the statements through the statement hook; further runs throw from that hook at each position in
 * turn, and text snapshots of the tables are compared.
 */
#include "SaveChecks.h"

#include <gtest/gtest.h>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/StatementHook.h"

namespace testing_support {

QStringList tableSnapshot(data::Db& db, const QStringList& tables) {
    QStringList out;
    for (const QString& table : tables) {
        const data::RecordSet rs = db.open("SELECT * FROM " + table);
        QStringList rows;
        for (const QVariantList& row : rs.rows()) {
            QStringList cells;
            for (const QVariant& v : row) {
                cells << v.toString();
            }
            rows << cells.join('|');
        }
        // The SELECT names no order, so unsorted rows could differ between two equal snapshots.
        rows.sort();
        out << table + ": " + rows.join(" / ");
    }
    return out;
}

int expectEachFailureLeavesTables(data::Db& db, const QStringList& tables,
                                  const std::function<void()>& save) {
    int statements = 0;
    db.beginTransaction();
    data::setStatementHook([&](const QString&) { ++statements; });
    save();
    data::setStatementHook({});
    db.rollback();

    const QStringList before = tableSnapshot(db, tables);
    for (int failAt = 1; failAt <= statements; ++failAt) {
        SCOPED_TRACE(failAt);
        int seen = 0;
        data::setStatementHook([&](const QString& what) {
            if (++seen == failAt) {
                throw data::DbError("injected failure at " + what);
            }
        });
        EXPECT_THROW(save(), data::DbError);
        // The hook holds `seen` by reference, so it must go before that counter does.
        data::setStatementHook({});
        EXPECT_EQ(db.transactionDepth(), 0);
        EXPECT_EQ(tableSnapshot(db, tables), before);
        // EXPECT_EQ does not stop the test; later runs would start from altered tables.
        if (tableSnapshot(db, tables) != before) {
            return 0;
        }
    }
    return statements;
}

}  // namespace testing_support
