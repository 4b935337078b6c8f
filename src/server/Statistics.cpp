#include "server/Statistics.h"

#include <QSet>
#include <QStringList>

#include "data/Db.h"

namespace server {

namespace {

// Whether the SQLite file (one of Db::databaseNames(), never an input) has statistics.
bool sqliteFileHasStatistics(data::Db& db, const QString& database) {
    const bool table = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE "
                                                "type = 'table' AND name = 'sqlite_stat1'")
                                     .arg(database))
                           .toInt() > 0;
    return table && db.scalar(QStringLiteral("SELECT 1 FROM %1.sqlite_stat1 LIMIT 1").arg(database))
                        .isValid();
}

bool postgresHasStatistics(data::Db& db) {
    QStringList schemas;
    for (const QString& name : data::Db::databaseNames()) {
        schemas << QLatin1Char('\'') + name.toLower() + QLatin1Char('\'');
    }
    // The schema names are the fixed names of Db::databaseNames().
    return db
        .scalar(QStringLiteral("SELECT 1 FROM pg_stats WHERE schemaname IN (%1) LIMIT 1")
                    .arg(schemas.join(QStringLiteral(", "))))
        .isValid();
}

}  // namespace

void gatherStatistics(data::Db& db) {
    if (db.isPostgres()) {
        db.execute(QStringLiteral("ANALYZE"));
        return;
    }
    // Every row read (a connection that ran "PRAGMA optimize" keeps its limit of rows).
    db.execute(QStringLiteral("PRAGMA analysis_limit=0"));
    db.execute(QStringLiteral("ANALYZE"));
}

void gatherStatisticsOf(data::Db& db, const QList<MadeIndex>& made) {
    if (made.isEmpty()) {
        return;
    }
    if (db.isPostgres()) {
        if (!postgresHasStatistics(db)) {
            return;
        }
        QSet<QString> analysed;
        for (const MadeIndex& index : made) {
            // Names of the schema files, never an input.
            const QString table = index.database + QLatin1Char('.') + index.table;
            if (!analysed.contains(table.toLower())) {
                analysed.insert(table.toLower());
                db.execute(QStringLiteral("ANALYZE %1").arg(table));
            }
        }
        return;
    }
    db.execute(QStringLiteral("PRAGMA analysis_limit=0"));
    for (const MadeIndex& index : made) {
        if (sqliteFileHasStatistics(db, index.database)) {
            db.execute(QStringLiteral("ANALYZE %1.%2").arg(index.database, index.name));
        }
    }
}

}  // namespace server
