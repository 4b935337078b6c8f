/*
 * Copies record sets into a temporary database for a report to query: copy() adds one table per
 * call, and scratchConnection() passes the database on together with its ownership.
 */
#include "data/ReportScratch.h"

#include <QStringList>

#include "data/Db.h"
#include "data/DbError.h"

namespace data {

namespace {

// A column name as an identifier (the names come from the hospital's own tables).
QString quotedColumn(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

}  // namespace

ReportScratch::ReportScratch() {
    if (!dir_.isValid()) {
        throw DbError(QStringLiteral("No temporary folder for the report's rows: ") +
                      dir_.errorString());
    }
    db_ = std::make_unique<Db>(dir_.path());
}

// Defined here because destroying the unique_ptr needs the complete Db.
ReportScratch::~ReportScratch() = default;

void ReportScratch::copy(const QString& table, const RecordSet& rows) {
    QStringList columns;
    QStringList marks;
    for (const QString& c : rows.columns()) {
        columns << quotedColumn(c);
        marks << QStringLiteral("?");
    }
    const QString names = columns.join(QStringLiteral(", "));
    // Columns are declared without a type, so SQLite applies no conversion to the values bound
    // below.
    db_->execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, names));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, names, marks.join(QStringLiteral(", ")));
    // One transaction spares SQLite a commit for each row.
    Transaction tx(*db_);
    for (const QVariantList& row : rows.rows()) {
        db_->execute(insert, row);
    }
    tx.commit();
}

std::shared_ptr<Db> scratchConnection(std::shared_ptr<ReportScratch> scratch) {
    Db& db = scratch->db();
    // The pointer shares ownership of the whole scratch but points at its database.
    return std::shared_ptr<Db>(std::move(scratch), &db);
}

}  // namespace data
