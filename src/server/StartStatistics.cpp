// The statistics of the tables the program reads before the clerk's first list, made whole at
// start-up where they are missing or no longer fit (server/Statistics.h).
#include <QHash>
#include <QSet>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "server/Statistics.h"

namespace server {

namespace {

bool fileHasStatisticsTable(data::Db& db, const QString& database) {
    // The database is one of the fixed names of Db::databaseNames(), never an input.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'table' "
                                    "AND name = 'sqlite_stat1'")
                         .arg(database))
               .toInt() > 0;
}

// Whether the table's statistics are missing (of the table or of one of its indexes) or
// sampled: a whole ANALYZE records the same rows for every index of a table, a sampling one
// estimates them index by index, and they disagree. False for an empty table (nothing to plan).
bool needsStatistics(data::Db& db, const FirstReadTable& t, bool statisticsTable) {
    const QString database = QString::fromLatin1(t.database);
    const QString table = QString::fromLatin1(t.table);
    // Names of this file's list, never an input.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM %1.%2 LIMIT 1").arg(database, table)).isValid()) {
        return false;
    }
    if (!statisticsTable) {
        return true;
    }
    QSet<QString> indexes;
    const data::RecordSet names =
        db.open(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'index' AND "
                               "LOWER(tbl_name) = LOWER(?)")
                    .arg(database),
                {table});
    for (const QVariantList& row : names.rows()) {
        indexes.insert(row.value(0).toString().toLower());
    }
    const data::RecordSet stats =
        db.open(QStringLiteral("SELECT idx, stat FROM %1.sqlite_stat1 WHERE LOWER(tbl) = LOWER(?)")
                    .arg(database),
                {table});
    if (stats.recordCount() == 0) {
        return true;
    }
    QSet<QString> recordedRows;
    for (const QVariantList& row : stats.rows()) {
        indexes.remove(row.value(0).toString().toLower());
        recordedRows.insert(row.value(1).toString().section(QLatin1Char(' '), 0, 0));
    }
    return !indexes.isEmpty() || recordedRows.size() > 1;
}

}  // namespace

const QList<FirstReadTable>& firstReadTables() {
    static const QList<FirstReadTable> tables{
        {"Patient_Data", "tbPatient"},    {"Patient_Data", "tbMaster"},
        {"Patient_Data", "tbOutPatient"}, {"Davrelon", "tbMedPatient"},
        {"Davrelon", "tbMedActual"},      {"Davrelon", "tbMedMember"},
        {"Davrelon", "tbMedForm1"},       {"Davrelon", "tbMedCM"},
        {"Davrelon", "tbMedCF4"},         {"Davrelon", "tbMedTransmittal"},
        {"Davrelon", "tbMedPayment"},     {"Davrelon", "tbMedDoctorPayment"},
        {"Davrelon", "tbmed_PBEF"},       {"Billing", "tbCashORMaster"},
    };
    return tables;
}

QStringList gatherStartStatistics(data::Db& db,
                                  const std::function<void(const QStringList&)>& announce) {
    QStringList gathered;
    if (db.isPostgres()) {
        return gathered;
    }
    QHash<QString, bool> statisticsTables;
    QList<FirstReadTable> needed;
    for (const FirstReadTable& t : firstReadTables()) {
        const QString database = QString::fromLatin1(t.database);
        if (!statisticsTables.contains(database)) {
            statisticsTables.insert(database, fileHasStatisticsTable(db, database));
        }
        if (needsStatistics(db, t, statisticsTables.value(database))) {
            needed.append(t);
            gathered << database + QLatin1Char('.') + QString::fromLatin1(t.table);
        }
    }
    if (needed.isEmpty()) {
        return gathered;
    }
    if (announce) {
        announce(gathered);
    }
    try {
        // Every row read (the closings' "PRAGMA optimize" sets a limit of rows).
        db.execute(QStringLiteral("PRAGMA analysis_limit=0"));
        for (const FirstReadTable& t : needed) {
            // Names of this file's list, never an input.
            db.execute(QStringLiteral("ANALYZE %1.%2")
                           .arg(QString::fromLatin1(t.database), QString::fromLatin1(t.table)));
        }
    } catch (const data::DbError&) {
        // A folder the workstation may only read, or another workstation holding the write
        // lock: the statistics stay as they were, the plans with them, and a later start
        // gathers them.
        return {};
    }
    return gathered;
}

}  // namespace server
