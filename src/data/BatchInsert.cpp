/*
 * Collects rows as one flat list of values and sends them as multi-row INSERTs. add() sends
 * whenever a full group has gathered, through a statement that is prepared once and reused;
 * finish() sends the shorter remainder through a statement of its own. Failures of the database
 * leave as DbError.
 */
#include "data/BatchInsert.h"

#include <QSqlError>
#include <stdexcept>

#include "data/Db.h"

namespace data {

namespace {

constexpr int kSqliteParameters = 120;
constexpr int kPostgresParameters = 1000;

[[noreturn]] void fail(const QSqlQuery& q) {
    throw DbError(q.lastError().text().trimmed());
}

}  // namespace

BatchInsert::BatchInsert(Db& db, QString table, QStringList columns, int maxParameters)
    : db_(db), table_(std::move(table)), columns_(std::move(columns)) {
    if (columns_.isEmpty()) {
        throw std::invalid_argument("BatchInsert needs at least one column");
    }
    if (maxParameters <= 0) {
        maxParameters = db_.isPostgres() ? kPostgresParameters : kSqliteParameters;
    }
    // Whole rows only: 7 columns at 120 parameters give 17 rows, or 119 parameters. A table with
    // more columns than the bound still gets one row per statement.
    rowsPerStatement_ = std::max(1, maxParameters / columnCount());
    pending_.reserve(rowsPerStatement_ * columnCount());
}

QString BatchInsert::statement(int rows) const {
    const QString one = QStringLiteral("(") +
                        QStringList(columnCount(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QStringLiteral(")");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ")
               .arg(table_, columns_.join(QStringLiteral(", "))) +
           QStringList(rows, one).join(QStringLiteral(", "));
}

void BatchInsert::add(const QVariantList& row) {
    if (row.size() != columnCount()) {
        throw std::invalid_argument(QStringLiteral("%1: %2 values for %3 columns")
                                        .arg(table_)
                                        .arg(row.size())
                                        .arg(columnCount())
                                        .toStdString());
    }
    // Appending a list adds its values one by one, so the size of pending_ stays a multiple of the
    // column count, which send() relies on when it divides.
    pending_.append(row);
    if (pending_.size() >= rowsPerStatement_ * columnCount()) {
        send();
    }
}

void BatchInsert::finish() {
    if (!pending_.isEmpty()) {
        send();
    }
}

void BatchInsert::send() {
    const int rows = static_cast<int>(pending_.size()) / columnCount();
    QSqlQuery partial;
    QSqlQuery* q = &full_;
    if (rows == rowsPerStatement_) {
        if (!prepared_) {
            full_ = QSqlQuery(db_.handle());
            full_.setForwardOnly(true);
            if (!full_.prepare(statement(rows))) {
                fail(full_);
            }
            prepared_ = true;
        }
    } else {
        // A shorter group needs different SQL text, so it gets a local query and full_ stays
        // prepared for later full groups.
        partial = QSqlQuery(db_.handle());
        partial.setForwardOnly(true);
        if (!partial.prepare(statement(rows))) {
            fail(partial);
        }
        q = &partial;
    }
    for (int i = 0; i < pending_.size(); ++i) {
        q->bindValue(i, Db::bindable(pending_[i]));
    }
    // Emptied before the execution, so a group that fails is dropped and a later finish() does not
    // send it again; written_ counts only groups that succeeded.
    pending_.clear();
    if (!q->exec()) {
        fail(*q);
    }
    written_ += rows;
}

}  // namespace data
