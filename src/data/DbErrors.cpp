// The failures of the connection: a driver's text as the program's error (a refused key, a
// lost connection, any other failure) and whether what was lost was a save.
#include <QSqlDatabase>

#include "data/Db.h"
#include "data/DbParts.h"

namespace data {

namespace {

// Does a statement write (for what a lost connection cost it)? Reads, settings and cursor
// statements do not.
bool writesData(const QString& sql) {
    const QString head = sql.trimmed().left(9).toUpper();
    for (const char* verb : {"INSERT", "UPDATE", "DELETE", "MERGE", "CREATE", "DROP", "ALTER",
                             "TRUNCATE", "CALL", "COPY"}) {
        if (head.startsWith(QLatin1String(verb))) {
            return true;
        }
    }
    if (head.startsWith(QLatin1String("WITH"))) {
        const QString text = sql.toUpper();
        return text.contains(QLatin1String("INSERT ")) || text.contains(QLatin1String("UPDATE ")) ||
               text.contains(QLatin1String("DELETE "));
    }
    return false;
}

}  // namespace

bool dbParts::pgConnectionBroken(PGconn* connection, const QString& text) {
    if (connection == nullptr || PQstatus(connection) == CONNECTION_BAD) {
        return true;
    }
    for (const char* sign :
         {"terminating connection", "server closed the connection", "no connection to the server",
          "could not send data to server", "could not receive data from server",
          "connection to server was lost", "SSL connection has been closed unexpectedly"}) {
        if (text.contains(QLatin1String(sign))) {
            return true;
        }
    }
    return false;
}

void Db::fail(const QString& sql, const QString& driverText) {
    const QString text = driverText.trimmed();
    if (backend_ == Backend::PostgreSQL &&
        dbParts::pgConnectionBroken(dbParts::pgConnection(handle()), text)) {
        failDuring(savingStatement(sql), text);
    }
    // A unique index refused the row: SQLite's "UNIQUE constraint failed", PostgreSQL's
    // "duplicate key value violates unique constraint" (23505).
    if (text.contains(QLatin1String("UNIQUE constraint failed")) ||
        text.contains(QLatin1String("duplicate key value violates unique constraint"))) {
        throw DuplicateKey(text);
    }
    if (const std::optional<StorageRefused::Cause> cause = StorageRefused::causeOf(text)) {
        throw StorageRefused(*cause, text);
    }
    throw DbError(text);
}

void Db::failDuring(bool saving, const QString& driverText) {
    lost_ = true;
    throw ConnectionLost(saving ? ConnectionLost::During::Save : ConnectionLost::During::List,
                         driverText.trimmed());
}

bool Db::savingStatement(const QString& sql) const {
    return depth_ > 0 || writesData(sql);
}

}  // namespace data
