#include "server/Schema.h"

#include <QFile>
#include <QRegularExpression>

#include "data/Db.h"

namespace server {

namespace {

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

void createSchema(data::Db& db) {
    const bool postgres = db.isPostgres();
    if (postgres) {
        for (const QString& name : data::Db::databaseNames()) {
            db.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(name));
        }
    }
    data::Transaction tx(db);
    for (const QString& name : data::Db::databaseNames()) {
        for (const QString& statement : schemaStatements(name, postgres)) {
            db.execute(statement);
        }
    }
    for (const QString& name : data::Db::databaseNames()) {
        for (const QString& statement : seedStatements(name)) {
            db.execute(statement);
        }
    }
    tx.commit();
}

void createMissingIndexes(data::Db& db) {
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                          QRegularExpression::CaseInsensitiveOption);
    data::Transaction tx(db);
    for (const QString& name : data::Db::databaseNames()) {
        for (QString statement : schemaStatements(name, db.isPostgres())) {
            if (!index.match(statement).hasMatch()) {
                continue;
            }
            statement.replace(index, QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "));
            db.execute(statement);
        }
    }
    tx.commit();
}

}  // namespace server
