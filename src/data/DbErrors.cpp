// The failures of the connection: a driver's text as the program's error (a refused key, a
// lost connection, any other failure) and whether what was lost was a save.
#include <QSqlDatabase>
#include <QSqlError>

#include "data/Db.h"
#include "data/DbParts.h"

namespace data {

bool dbParts::writesData(const QString& sql) {
    const QString head = sql.trimmed().left(9).toUpper();
    for (const char* verb : {"INSERT", "UPDATE", "DELETE", "MERGE", "CREATE", "DROP", "ALTER",
                             "TRUNCATE", "CALL", "COPY", "BEGIN"}) {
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

QString dbParts::firstDatabaseNamed(const QString& sql) {
    QString first;
    qsizetype at = sql.size();
    for (const QString& name : Db::databaseNames()) {
        const qsizetype i = sql.indexOf(name + QLatin1Char('.'), 0, Qt::CaseInsensitive);
        if (i >= 0 && i < at) {
            at = i;
            first = name;
        }
    }
    return first;
}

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

void Db::fail(const QString& sql, const QString& driverText, const QString& code) {
    failSaving(savingStatement(sql), driverText, code);
}

void Db::fail(const QString& sql, const QSqlError& error) {
    fail(sql, error.text(), error.nativeErrorCode());
}

void Db::failSaving(bool saving, const QString& driverText, const QString& code) {
    const QString text = driverText.trimmed();
    const bool postgres = backend_ == Backend::PostgreSQL;
    if (postgres && dbParts::pgConnectionBroken(dbParts::pgConnection(handle()), text)) {
        failDuring(saving, text);
    }
    // A unique index refused the row: PostgreSQL's unique_violation (23505), SQLite's
    // SQLITE_CONSTRAINT_UNIQUE or _PRIMARYKEY (extended codes); by the words "duplicate key
    // value violates unique constraint" and "UNIQUE constraint failed" when the driver gives no
    // such code.
    const int sqliteCode = !postgres && !code.isEmpty() ? code.toInt() : 0;
    if ((postgres && code == QLatin1String("23505")) || sqliteCode == 2067 || sqliteCode == 1555 ||
        text.contains(QLatin1String("UNIQUE constraint failed")) ||
        text.contains(QLatin1String("duplicate key value violates unique constraint"))) {
        throw DuplicateKey(text);
    }
    // A refused disk, by the engine's own code where the driver gives it.
    std::optional<StorageRefused::Cause> cause;
    if (code.isEmpty()) {
        cause = StorageRefused::causeOf(text, saving);
    } else if (postgres) {
        cause = StorageRefused::postgresCause(code, saving);
    } else {
        cause = StorageRefused::sqliteCause(sqliteCode, saving);
    }
    if (cause) {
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
    return depth_ > 0 || dbParts::writesData(sql);
}

}  // namespace data
