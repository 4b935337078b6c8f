/*
 * Parses the schema statements into tables, columns, seeds and indexes that can be compared with a
 * real database. schemaModel sorts each statement by its opening words, and a table's body goes
 * through bodyParts and columnsOf. The parsing is by pattern, not a full SQL grammar, so it relies
 * on the plain style of the schema text. Each call reads and parses the text again.
 */
#include "server/SchemaModel.h"

#include <QRegularExpression>

#include "data/Db.h"
#include "server/Schema.h"

namespace server {

namespace {

// The parts of a table's body: its column declarations and table constraints, split at the
// commas outside parentheses (NUMERIC(18,4) is one part).
QStringList bodyParts(const QString& create) {
    // The body runs from the first "(" to the last ")", so parentheses of types and constraints
    // stay inside it. A statement without such a pair has no parts.
    const qsizetype open = create.indexOf(QLatin1Char('('));
    const qsizetype close = create.lastIndexOf(QLatin1Char(')'));
    QStringList parts;
    if (open < 0 || close <= open) {
        return parts;
    }
    int depth = 0;
    QString part;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = create.at(i);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << part.simplified();
            part.clear();
            continue;
        }
        part += c;
    }
    // No comma follows the last declaration, so it is added after the loop.
    parts << part.simplified();
    return parts;
}

QList<SchemaColumn> columnsOf(const QString& create) {
    static const QRegularExpression constraint(
        QStringLiteral("^(PRIMARY\\s+KEY|UNIQUE|CONSTRAINT|CHECK|FOREIGN\\s+KEY)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Cuts from the first of these words to the end: "NUMERIC(18,4) NOT NULL DEFAULT 0" leaves
    // "NUMERIC(18,4)", so a default written after NOT NULL goes too.
    static const QRegularExpression columnConstraints(
        QStringLiteral("\\s+(NOT\\s+NULL|PRIMARY\\s+KEY)\\b.*$"),
        QRegularExpression::CaseInsensitiveOption);
    // AUTOID as the backend writes it (server/Schema.h): a key counted by the database.
    static const QRegularExpression autoIdKey(
        QStringLiteral("^(SERIAL\\s+PRIMARY\\s+KEY|INTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QList<SchemaColumn> columns;
    for (const QString& part : bodyParts(create)) {
        if (part.isEmpty() || constraint.match(part).hasMatch()) {
            continue;
        }
        // bodyParts has reduced line breaks and runs of blanks to single spaces, so the first
        // space ends the column's name.
        const qsizetype space = part.indexOf(QLatin1Char(' '));
        if (space < 0) {
            continue;
        }
        QString type = part.mid(space + 1);
        // Must be read before the constraints are removed: "SERIAL PRIMARY KEY" becomes "SERIAL",
        // which the key pattern no longer matches.
        const bool autoId = type.contains(autoIdKey);
        type.remove(columnConstraints);
        columns.append({part.left(space), type.trimmed(), autoId});
    }
    return columns;
}

}  // namespace

// Lowering both parts lets names match whatever letter case the catalogue or the schema text uses.
QString qualifiedName(const QString& database, const QString& name) {
    return database.toLower() + QLatin1Char('.') + name.toLower();
}

SchemaModel schemaModel(bool postgres) {
    static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\.(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Names are read from the PostgreSQL form of the statements (CREATE INDEX name ON
    // Database.table), which lists them in the order of the backend's own form.
    static const QRegularExpression index(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\.(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insert(QStringLiteral("^INSERT\\s+INTO\\s+(\\w+)\\.(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    SchemaModel model;
    for (const QString& database : data::Db::databaseNames()) {
        const QStringList named = schemaStatements(database, true);
        const QStringList own = schemaStatements(database, postgres);
        const QStringList seeds = seedStatements(database);
        // Both lists come from the same text, and adapting a statement neither adds nor drops one,
        // so position i is the same statement in both: named[i] supplies the names, own[i] the SQL
        // to run.
        for (qsizetype i = 0; i < named.size() && i < own.size(); ++i) {
            const QRegularExpressionMatch t = table.match(named[i]);
            if (t.hasMatch()) {
                SchemaTable made{t.captured(1), t.captured(2), own[i], columnsOf(own[i]), {}};
                // Seeds are kept with their table, in their order, so that an upgrade can write
                // them right after making it. Only statements that begin with INSERT INTO and name
                // this table are taken.
                for (const QString& seed : seeds) {
                    const QRegularExpressionMatch s = insert.match(seed);
                    if (s.hasMatch() && qualifiedName(s.captured(1), s.captured(2)) ==
                                            qualifiedName(made.database, made.name)) {
                        made.seeds << seed;
                    }
                }
                model.tables.append(made);
                continue;
            }
            const QRegularExpressionMatch x = index.match(named[i]);
            if (x.hasMatch()) {
                // The pattern captures name, database, table; SchemaIndex wants database, table,
                // name.
                model.indexes.append({x.captured(2), x.captured(3), x.captured(1), own[i]});
            }
        }
    }
    return model;
}

}  // namespace server
