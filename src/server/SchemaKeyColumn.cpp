#include "server/SchemaKeyColumn.h"

#include <QRegularExpression>
#include <QStringList>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"

namespace server {

namespace {

// A name read from the database's catalogue, quoted as SQLite quotes an identifier.
QString quoted(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A statement of the catalogue (CREATE INDEX name ..., CREATE TRIGGER name ...) made again in
// the table's own database: SQLite keeps it without the database's name.
QString inDatabase(const QString& sql, const QString& database) {
    static const QRegularExpression object(
        QStringLiteral("^(\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:INDEX|TRIGGER)\\s+(?:IF\\s+NOT\\s+"
                       "EXISTS\\s+)?)"),
        QRegularExpression::CaseInsensitiveOption);
    QString made = sql;
    return made.replace(object, QStringLiteral("\\1") + database + QLatin1Char('.'));
}

}  // namespace

void addKeyColumn(data::Db& db, const QString& database, const QString& table,
                  const QString& column) {
    // The database is one of the fixed names of Db::databaseNames(), the table and column names
    // of the schema files; the table's own statements and column names are the database's.
    const data::RecordSet made =
        db.open(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?")
                    .arg(database),
                {table});
    if (made.recordCount() == 0) {
        throw data::DbError(QStringLiteral("The table %1.%2 is not there.").arg(database, table));
    }
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+[^(]*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString renamed = table + QStringLiteral("_keyed");
    QString create = made.at(0, 0).toString();
    create.replace(head,
                   QStringLiteral("CREATE TABLE %1.%2 (%3 INTEGER PRIMARY KEY AUTOINCREMENT, ")
                       .arg(database, renamed, column));
    QStringList columns;
    const data::RecordSet declared = db.open(
        QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, database});
    for (int r = 0; r < declared.recordCount(); ++r) {
        columns << quoted(declared.at(r, 0).toString());
    }
    const data::RecordSet objects = db.open(
        QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE tbl_name = ? AND type IN ('index', "
                       "'trigger') AND sql IS NOT NULL ORDER BY type, name")
            .arg(database),
        {table});
    db.execute(create);
    db.execute(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM %1.%4 ORDER BY rowid")
                   .arg(database, renamed, columns.join(QStringLiteral(", ")), table));
    db.execute(QStringLiteral("DROP TABLE %1.%2").arg(database, table));
    db.execute(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(database, renamed, table));
    for (int r = 0; r < objects.recordCount(); ++r) {
        db.execute(inDatabase(objects.at(r, 0).toString(), database));
    }
}

}  // namespace server
