/*
 * Turns the built-in schema resources into statements for one engine and runs them to create the
 * databases. The text is written once, in a form close to PostgreSQL's; schemaStatements adapts
 * it, and createSchema runs tables and indexes first, then seeds. continueKeyCounters is a
 * separate step for after rows were stored with explicit keys.
 */
#include "server/Schema.h"

#include <QFile>
#include <QRegularExpression>

#include "data/Db.h"
#include "server/SchemaModel.h"

namespace server {

namespace {

// A resource that cannot be opened gives empty text, hence no statements and no error.
QString readSchemaFile(const QString& name) {
    QFile f(QStringLiteral(":/schema/%1.sql").arg(name));
    if (!f.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(f.readAll());
}

// The statements of a schema file, without its comments.
QStringList fileStatements(const QString& name) {
    QString text = readSchemaFile(name);
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    // Comments go before the split, or a semicolon inside one would cut a statement in two.
    // Neither this nor the split knows about quotes, so a literal in the schema text must not hold
    // "--" or ";".
    text.remove(comment);
    QStringList statements;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QString s = part.trimmed();
        if (!s.isEmpty()) {
            statements.append(s);
        }
    }
    return statements;
}

}  // namespace

QStringList seedStatements(const QString& database) {
    return fileStatements(database + QStringLiteral(".seed"));
}

QStringList schemaStatements(const QString& database, bool postgres) {
    QStringList statements;
    for (QString s : fileStatements(database)) {
        if (postgres) {
            s.replace(QStringLiteral("AUTOID"), QStringLiteral("SERIAL PRIMARY KEY"));
        } else {
            s.replace(QStringLiteral("AUTOID"),
                      QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
            // Text is compared by code point on SQLite already (its binary collation): an
            // expression of an index collated by code point (ucs_basic) is the bare expression
            // there.
            static const QRegularExpression codePointExpression(
                QStringLiteral(R"re(\(([^()]*\([^()]*\))\s+COLLATE\s+ucs_basic\))re"));
            // (UPPER(LastName) COLLATE ucs_basic) becomes UPPER(LastName); the pattern takes one
            // call without nested parentheses.
            s.replace(codePointExpression, QStringLiteral(R"(\1)"));
            // CREATE INDEX name ON Db.table (...)  ->  CREATE INDEX Db.name ON table (...)
            static const QRegularExpression index(
                QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\.(\\w+)"),
                QRegularExpression::CaseInsensitiveOption);
            s.replace(index, QStringLiteral("CREATE \\1INDEX \\3.\\2 ON \\4"));
        }
        statements.append(s);
    }
    return statements;
}

void createSchema(data::Db& db, SchemaIndexes indexes) {
    const bool postgres = db.isPostgres();
    if (postgres) {
        for (const QString& name : data::Db::databaseNames()) {
            db.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(name));
        }
    }
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Tables, indexes and seeds share this transaction, committed after the last seed.
    data::Transaction tx(db);
    for (const QString& name : data::Db::databaseNames()) {
        for (const QString& statement : schemaStatements(name, postgres)) {
            if (indexes == SchemaIndexes::Later && index.match(statement).hasMatch()) {
                continue;
            }
            db.execute(statement);
        }
    }
    // A second pass, so that the tables of all databases exist before the first seed row is
    // written.
    for (const QString& name : data::Db::databaseNames()) {
        for (const QString& statement : seedStatements(name)) {
            db.execute(statement);
        }
    }
    tx.commit();
}

// With false as its last argument, setval makes the given number the next one handed out: a
// highest key of 41 gives 42, and an empty table starts at 1. Names are lowered because PostgreSQL
// folds unquoted names, while pg_get_serial_sequence takes the column name literally.
void continueKeyCounters(data::Db& db) {
    if (!db.isPostgres()) {
        return;
    }
    for (const SchemaTable& t : schemaModel(true).tables) {
        for (const SchemaColumn& c : t.columns) {
            if (!c.autoId) {
                continue;
            }
            // Names of the schema files, never an input.
            db.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT "
                                     "MAX(%3) FROM %1.%2), 0) + 1, false)")
                          .arg(t.database, t.name, c.name),
                      {(t.database + QLatin1Char('.') + t.name).toLower(), c.name.toLower()});
        }
    }
}

}  // namespace server
