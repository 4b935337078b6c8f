#pragma once

// The parts of the connection (data::Db) that its files share: a statement and the store of
// the statements a connection keeps, the PostgreSQL connection under the driver, and the tests'
// statement hook. Only the connection's own files (Db*.cpp) include it.
#include <libpq-fe.h>

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <unordered_map>

#include "data/Db.h"
#include "data/StatementHook.h"

namespace data {

// A statement of the connection: prepared once, run again with new values.
struct Db::Statement {
    QString sql;
    QSqlQuery query;
    bool kept = false;  // in the connection's store (else used once)
    bool busy = false;  // being run or read
    quint64 lastUse = 0;
    quint64 generation = 0;  // the connection it was prepared on
};

// The statements the connection keeps, by their text.
struct Db::Kept {
    std::unordered_map<QString, std::shared_ptr<Statement>> bySql;
    quint64 clock = 0;
};

namespace dbParts {

// The PostgreSQL connection under the driver, or null.
PGconn* pgConnection(const QSqlDatabase& db);

// Does a failure say that the server dropped the connection? libpq marks the connection bad
// once it has seen it end; the texts cover a failure read before that (the server's last words
// as it stops or restarts, or a send that found the connection closed).
bool pgConnectionBroken(PGconn* connection, const QString& text);

// The statement with its "?" placeholders numbered as PostgreSQL numbers its parameters ($1,
// $2, ...); a "?" inside a quoted text, a quoted name or a comment stays as it is.
QString numberedPlaceholders(const QString& sql);

// A bound value (as Db::bindable gives it) as the server reads it in a text parameter; none
// for NULL.
std::optional<QByteArray> parameterText(const QVariant& bound);

// Does a statement write (for what a lost connection or a refused disk cost it, and whether a
// transaction wrote)? The beginning of a transaction is a save's. Reads, settings and cursor
// statements do not.
bool writesData(const QString& sql);

// The first of the hospital's databases a statement names ("Davrelon" of "INSERT INTO
// Davrelon.tbMedLogs ..."); empty when it names none.
QString firstDatabaseNamed(const QString& sql);

// The hook every statement and procedure call is shown to (setStatementHook).
StatementHook& statementHook();

}  // namespace dbParts

}  // namespace data
