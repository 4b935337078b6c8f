#include "PlanCheck.h"

#include <map>

#include "data/Db.h"

namespace queries_testing {

namespace {

// A row of a database's sqlite_stat1 (a table's own row has no index).
struct StatisticsRow {
    QString database;
    QVariant table;
    QVariant index;
    QVariant stat;
};

// The rows ANALYZE recorded on the database, made once for each database (the test's writes
// since do not matter to its plans).
const std::vector<StatisticsRow>& analysedRows(data::Db& db) {
    static std::map<QString, std::vector<StatisticsRow>> byLocation;
    const auto found = byLocation.find(db.location());
    if (found != byLocation.end()) {
        return found->second;
    }
    db.execute(QStringLiteral("ANALYZE"));
    std::vector<StatisticsRow> rows;
    for (const QString& name : data::Db::databaseNames()) {
        const data::RecordSet rs =
            db.open(QStringLiteral("SELECT tbl, idx, stat FROM %1.sqlite_stat1").arg(name));
        for (const QVariantList& row : rs.rows()) {
            rows.push_back({name, row.value(0), row.value(1), row.value(2)});
        }
    }
    return byLocation.emplace(db.location(), std::move(rows)).first->second;
}

// Makes the rows the statistics of the database's files and has each file's planner read them
// (SQLite reads the statistics with a file's schema).
void writeStatistics(data::Db& db, const std::vector<StatisticsRow>& rows) {
    for (const QString& name : data::Db::databaseNames()) {
        // ANALYZE of the schema table makes the statistics table when the file has none (a
        // test's rollback may have taken it away).
        db.execute(QStringLiteral("ANALYZE %1.sqlite_master").arg(name));
        db.execute(QStringLiteral("DELETE FROM %1.sqlite_stat1").arg(name));
    }
    for (const StatisticsRow& r : rows) {
        db.execute(QStringLiteral("INSERT INTO %1.sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)")
                       .arg(r.database),
                   {r.table, r.index, r.stat});
    }
    // Each file's schema is read anew, and the statistics with it (a new schema version):
    // reading the statistics alone would keep the row counts of the tables no row names, where
    // a table without statistics is guessed large. ANALYZE of the schema table then has the
    // file read (its statement sees the new version) and makes every prepared statement
    // prepare again, the EXPLAINs of the checks among them.
    for (const QString& name : data::Db::databaseNames()) {
        const int version = db.scalar(QStringLiteral("PRAGMA %1.schema_version").arg(name)).toInt();
        db.execute(QStringLiteral("PRAGMA %1.schema_version = %2").arg(name).arg(version + 1));
    }
    for (const QString& name : data::Db::databaseNames()) {
        db.execute(QStringLiteral("ANALYZE %1.sqlite_master").arg(name));
    }
}

std::vector<StatisticsRow> recordedRows(const std::vector<RecordedStatistics>& recorded) {
    std::vector<StatisticsRow> rows;
    for (const RecordedStatistics& r : recorded) {
        rows.push_back({QLatin1String(r.database), QLatin1String(r.table),
                        *r.index != '\0' ? QVariant(QLatin1String(r.index)) : QVariant(),
                        QLatin1String(r.stat)});
    }
    return rows;
}

}  // namespace

void useStatistics(data::Db& db, Statistics s) {
    // One transaction: the statistics of the seven files change together.
    data::Transaction tx(db);
    const std::vector<StatisticsRow>& analysed = analysedRows(db);
    switch (s) {
        case Statistics::None:
            writeStatistics(db, {});
            break;
        case Statistics::Analysed:
            writeStatistics(db, analysed);
            break;
        case Statistics::LargeDemo: {
            static const std::vector<StatisticsRow> large = recordedRows(largeDemoStatistics());
            writeStatistics(db, large);
            break;
        }
        case Statistics::Sampled: {
            static const std::vector<StatisticsRow> sampled =
                recordedRows(sampledLargeDemoStatistics());
            writeStatistics(db, sampled);
            break;
        }
    }
    tx.commit();
}

}  // namespace queries_testing
