// The transactions of the connection: nested begin, commit and rollback, the actions that wait
// for the outermost commit, and on PostgreSQL what became of a commit the connection was lost
// during (SQLite's commit: DbSqliteCommit.cpp).
#include <QSqlError>

#include "data/Db.h"
#include "data/DbParts.h"

namespace data {

void Db::beginTransaction() {
    if (depth_ == 0) {
        if (backend_ == Backend::SQLite) {
            // The write lock first: a transaction that read before it wrote could not write
            // once another connection had, and nothing it reads can change before it ends.
            execute(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            ensureConnected(true);
            if (!handle().transaction()) {
                failSaving(true, handle().lastError().text(),
                           handle().lastError().nativeErrorCode());
            }
        }
        rollbackOnly_ = false;
        wrote_ = false;
        firstWritten_.clear();
    }
    ++depth_;
}

void Db::commit() {
    if (depth_ <= 0) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    --depth_;
    if (depth_ > 0) {
        return;
    }
    if (rollbackOnly_) {
        handle().rollback();
        rollbackOnly_ = false;
        afterCommit_.clear();
        throw DbError(QStringLiteral("The transaction was rolled back by an inner failure."));
    }
    if (backend_ == Backend::PostgreSQL) {
        commitPostgres();
        return;
    }
    commitSqlite();
}

void Db::runAfterCommit() {
    std::vector<std::function<void()>> actions;
    actions.swap(afterCommit_);
    for (const auto& action : actions) {
        action();
    }
}

void Db::commitPostgres() {
    if (lost_) {
        // A statement of the transaction found the connection gone: the server rolled it back.
        afterCommit_.clear();
        throw ConnectionLost(ConnectionLost::During::Save,
                             QStringLiteral("the connection of the transaction was lost"));
    }
    const qint64 written = writtenTransaction();
    PGconn* connection = dbParts::pgConnection(handle());
    if (connection == nullptr || PQstatus(connection) == CONNECTION_BAD) {
        // Gone before the commit was sent: the server stored none of it.
        lost_ = true;
        afterCommit_.clear();
        throw ConnectionLost(ConnectionLost::During::Save,
                             QStringLiteral("the connection was lost before the commit"));
    }
    if (handle().commit()) {
        runAfterCommit();
        return;
    }
    const QString text = handle().lastError().text();
    if (!dbParts::pgConnectionBroken(dbParts::pgConnection(handle()), text)) {
        const QString code = handle().lastError().nativeErrorCode();
        handle().rollback();
        afterCommit_.clear();
        failSaving(true, text, code);
    }
    // The commit was sent and the connection went: the server may have stored it before it
    // went. It is asked, on a new connection, what became of the transaction.
    lost_ = true;
    switch (outcomeOf(written)) {
        case CommitOutcome::Stored:
            runAfterCommit();
            return;
        case CommitOutcome::NotStored:
            afterCommit_.clear();
            throw ConnectionLost(ConnectionLost::During::Save, text.trimmed());
        case CommitOutcome::Unknown:
            break;
    }
    afterCommit_.clear();
    throw ConnectionLost(ConnectionLost::During::Commit, text.trimmed());
}

qint64 Db::writtenTransaction() {
    PGconn* connection = dbParts::pgConnection(handle());
    if (connection != nullptr && PQtransactionStatus(connection) == PQTRANS_ACTIVE) {
        // The end of a result the driver left unread (as the commit would read it anyway).
        while (PGresult* rest = PQgetResult(connection)) {
            PQclear(rest);
        }
    }
    // The server tells a transaction's fate by its id from version 10 on.
    if (connection == nullptr || PQserverVersion(connection) < 100000 ||
        PQtransactionStatus(connection) != PQTRANS_INTRANS) {
        return -1;
    }
    PGresult* result = PQexec(connection, "SELECT txid_current_if_assigned()");
    qint64 id = -1;
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) {
        // No id: the transaction wrote nothing.
        id = PQgetisnull(result, 0, 0) != 0 ? 0 : QByteArray(PQgetvalue(result, 0, 0)).toLongLong();
    }
    PQclear(result);
    return id;
}

Db::CommitOutcome Db::outcomeOf(qint64 transactionId) {
    if (transactionId == 0) {
        return CommitOutcome::NotStored;
    }
    if (transactionId < 0) {
        return CommitOutcome::Unknown;
    }
    try {
        reconnect(true);
        const QString status =
            scalar(QStringLiteral("SELECT txid_status(?)"), {transactionId}).toString();
        if (status == QLatin1String("committed")) {
            return CommitOutcome::Stored;
        }
        if (status == QLatin1String("aborted")) {
            return CommitOutcome::NotStored;
        }
    } catch (const DbError&) {
        // The server does not answer yet.
    }
    return CommitOutcome::Unknown;
}

void Db::afterCommit(std::function<void()> action) {
    if (depth_ == 0) {
        action();
    } else {
        afterCommit_.push_back(std::move(action));
    }
}

void Db::rollback() {
    if (depth_ <= 0) {
        return;
    }
    --depth_;
    if (depth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    rollbackOnly_ = false;
    afterCommit_.clear();
    if (!lost_) {
        // (A dropped connection's transaction was rolled back by the server.)
        handle().rollback();
    }
}

}  // namespace data
