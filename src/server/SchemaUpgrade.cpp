// The upgrade of a database made by an earlier version of the program: what it lacks of the
// schema files, read from its catalogue and made in order.
#include <QHash>
#include <QSet>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "server/LineNumbersUpgrade.h"
#include "server/LineVersionsUpgrade.h"
#include "server/Schema.h"
#include "server/SchemaKeyColumn.h"
#include "server/SchemaModel.h"

namespace server {

namespace {

// An index an earlier version made that the schema files no longer hold, because another index
// whose columns begin with its columns serves its reads: a database made before has it dropped
// when upgraded (it only cost every write of its table), so that its catalogue is a new one's.
struct RetiredIndex {
    const char* database;
    const char* name;
};

constexpr RetiredIndex kRetiredIndexes[] = {
    // the walk of the payment registers' numbers paid last: the same columns with the claim paid
    // and the amount
    {"Davrelon", "ix_tbMedPayment_DatePaid_ORNumber"},
    {"Davrelon", "ix_tbMedPayment_DatePaid_APVNum"},
    {"Davrelon", "ix_tbMedPayment_DatePaid_ORNumber_IDNum"},
    {"Davrelon", "ix_tbMedPayment_DatePaid_APVNum_IDNum"},
    // the claims' upper-cased last names: the same expression first, then the rest of the name
    {"Davrelon", "ix_tbMedPatient_UpperLastName"},
    // a doctor's claims by code: the same column first, then the name the claims write
    {"Davrelon", "ix_tbMedDoctors_DocCode"},
    // a claim's doctors' payments, a claim's transmittal records: the claim first, then the
    // receipt, or the transmittal's date
    {"Davrelon", "ix_tbMedDoctorPayment_IDNum"},
    {"Davrelon", "ix_tbMedTransmittal_IDNum"},
    // the returned claims' mark: the same column first, then the list's columns
    {"Davrelon", "ix_tbMedPatient_isTagRTH"},
    // the patients' upper-cased last names: the same expression first, then the first name
    {"Patient_Data", "ix_tbMaster_UpperLastName"},
    // the patients' upper-cased full names: the same expressions, compared by code point as the
    // name searches compare them (ix_tbMaster_UpperFullNameC)
    {"Patient_Data", "ix_tbMaster_UpperFullName"},
    // a receipt's payments by its number as stored: a receipt is found under every stored form
    // of its number, in either letter case, along the index of the upper-cased number
    {"Davrelon", "ix_tbMedPayment_ORNumber"},
    {"Davrelon", "ix_tbMedPayment_ORNumber_DatePaid_IDNum_Amount"},
    {"Davrelon", "ix_tbMedDoctorPayment_ORNumber"},
    {"Davrelon", "ix_tbMedDoctors_ORNumber"},
    // a claim's compensable lines and work rows: the keys of their bill lines begin with the
    // same columns
    {"Davrelon", "ix_Davre_Compensable_IDNum"},
    {"Davrelon", "ix_Davre_DumpCompensable_IDNum_UserID"},
};

// What the database has: its tables, views, indexes and each table's columns, as
// qualifiedName() writes them (a column as "database.table" -> its lower-case names). A view
// in the place of a table of the schema files (a hospital's other system may serve a table so)
// is left as it is: no table made under its name, no column added to it.
struct Catalogue {
    QSet<QString> tables;
    QSet<QString> views;
    QSet<QString> indexes;
    QHash<QString, QSet<QString>> columns;
};

// The schema names of the hospital databases on PostgreSQL, for an IN list: the fixed names of
// Db::databaseNames(), never an input.
QString postgresSchemas() {
    QStringList schemas;
    for (const QString& name : data::Db::databaseNames()) {
        schemas << QLatin1Char('\'') + name.toLower() + QLatin1Char('\'');
    }
    return schemas.join(QStringLiteral(", "));
}

void readPostgres(data::Db& db, Catalogue& c) {
    const QString in = postgresSchemas();
    const data::RecordSet tables =
        db.open(QStringLiteral("SELECT table_schema, table_name, table_type FROM "
                               "information_schema.tables WHERE table_schema IN (%1)")
                    .arg(in));
    for (const QVariantList& row : tables.rows()) {
        (row.value(2).toString() == QLatin1String("VIEW") ? c.views : c.tables)
            .insert(qualifiedName(row.value(0).toString(), row.value(1).toString()));
    }
    const data::RecordSet indexes = db.open(
        QStringLiteral("SELECT schemaname, indexname FROM pg_indexes WHERE schemaname IN (%1)")
            .arg(in));
    for (const QVariantList& row : indexes.rows()) {
        c.indexes.insert(qualifiedName(row.value(0).toString(), row.value(1).toString()));
    }
    const data::RecordSet columns =
        db.open(QStringLiteral("SELECT table_schema, table_name, column_name FROM "
                               "information_schema.columns WHERE table_schema IN (%1)")
                    .arg(in));
    for (const QVariantList& row : columns.rows()) {
        c.columns[qualifiedName(row.value(0).toString(), row.value(1).toString())].insert(
            row.value(2).toString().toLower());
    }
}

void readSqlite(data::Db& db, Catalogue& c) {
    for (const QString& database : data::Db::databaseNames()) {
        // The database is one of the fixed names of Db::databaseNames(), never an input.
        const data::RecordSet names =
            db.open(QStringLiteral("SELECT type, name FROM %1.sqlite_master WHERE type IN "
                                   "('table', 'view', 'index')")
                        .arg(database));
        for (const QVariantList& row : names.rows()) {
            const QString type = row.value(0).toString();
            (type == QLatin1String("table")  ? c.tables
             : type == QLatin1String("view") ? c.views
                                             : c.indexes)
                .insert(qualifiedName(database, row.value(1).toString()));
        }
        const data::RecordSet columns =
            db.open(QStringLiteral("SELECT m.name, c.name FROM %1.sqlite_master m, "
                                   "pragma_table_info(m.name, '%1') c WHERE m.type = 'table'")
                        .arg(database));
        for (const QVariantList& row : columns.rows()) {
            c.columns[qualifiedName(database, row.value(0).toString())].insert(
                row.value(1).toString().toLower());
        }
    }
}

Catalogue readCatalogue(data::Db& db) {
    Catalogue c;
    if (db.isPostgres()) {
        readPostgres(db, c);
    } else {
        readSqlite(db, c);
    }
    return c;
}

// One change of the upgrade: its statements in order, and what it changes. A key column the
// database fills itself (AUTOID) added to a table of SQLite makes the table again with it
// (SQLite adds no such column to a table that has rows): KeyedTable, made by rebuildWithKey.
struct Step {
    enum class Kind { Table, Column, KeyedTable, Index, Drop } kind;
    QStringList statements;
    QString database;
    QString table;
    QString name;
};

// The statement that adds a key column the database fills itself to a table of PostgreSQL:
// every stored row takes a number, in the order the table holds them.
QString addedKeyColumn(const SchemaTable& t, const SchemaColumn& column) {
    // Names and types of the schema files, never an input.
    return QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4 PRIMARY KEY")
        .arg(t.database, t.name, column.name, column.type);
}

// What the database lacks of the model, in the order it is made: the tables and columns in the
// order of the schema files, then the indexes (a column an index names is there before it),
// then the drops of the retired indexes. `onlyIndexes` leaves out all but the indexes.
QList<Step> plan(const SchemaModel& model, const Catalogue& c, bool onlyIndexes, bool postgres) {
    QList<Step> steps;
    QSet<QString> tables = c.tables;
    for (const SchemaTable& t : model.tables) {
        const QString key = qualifiedName(t.database, t.name);
        if (onlyIndexes || c.views.contains(key)) {
            continue;
        }
        if (!tables.contains(key)) {
            steps.append(
                {Step::Kind::Table, QStringList{t.create} + t.seeds, t.database, t.name, t.name});
            tables.insert(key);
            continue;
        }
        const QSet<QString> has = c.columns.value(key);
        for (const SchemaColumn& column : t.columns) {
            if (has.contains(column.name.toLower())) {
                continue;
            }
            if (column.autoId && !postgres) {
                steps.append({Step::Kind::KeyedTable, {}, t.database, t.name, column.name});
                continue;
            }
            // Names and types of the schema files, never an input.
            steps.append({Step::Kind::Column,
                          {column.autoId ? addedKeyColumn(t, column)
                                         : QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                                               .arg(t.database, t.name, column.name, column.type)},
                          t.database,
                          t.name,
                          column.name});
        }
    }
    for (const SchemaIndex& x : model.indexes) {
        if (!c.indexes.contains(qualifiedName(x.database, x.name)) &&
            tables.contains(qualifiedName(x.database, x.table))) {
            steps.append({Step::Kind::Index, {x.create}, x.database, x.table, x.name});
        }
    }
    if (onlyIndexes) {
        return steps;
    }
    for (const RetiredIndex& r : kRetiredIndexes) {
        const QString database = QString::fromLatin1(r.database);
        const QString name = QString::fromLatin1(r.name);
        if (c.indexes.contains(qualifiedName(database, name))) {
            // Both names are constants of this file.
            steps.append({Step::Kind::Drop,
                          {QStringLiteral("DROP INDEX %1.%2").arg(database, name)},
                          database,
                          QString(),
                          name});
        }
    }
    return steps;
}

// Makes what the database lacks: nothing when it lacks nothing (it is only read); otherwise in
// one transaction, planned again under the write lock (SQLite's transactions take it as they
// begin; on PostgreSQL an advisory lock of the upgrade's own) so that an upgrade that another
// workstation finished meanwhile is not made twice.
SchemaChanges upgrade(data::Db& db, bool onlyIndexes, const std::function<void()>& beginning) {
    const SchemaModel model = schemaModel(db.isPostgres());
    SchemaChanges changes;
    if (plan(model, readCatalogue(db), onlyIndexes, db.isPostgres()).isEmpty()) {
        return changes;
    }
    if (beginning) {
        beginning();
    }
    data::Transaction tx(db);
    if (db.isPostgres()) {
        // The key is the upgrade's own constant ("DAVRELON" in ASCII).
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT pg_advisory_xact_lock(?)) AS "
                                 "UpgradeLock"),
                  {Q_INT64_C(0x444156524c4f4e)});
    }
    // The bill tables given their line numbers by this upgrade: the claims' lines stored before
    // are numbered after the tables and columns, before the indexes (their keys among them).
    QStringList numberedBills;
    bool linesNumbered = false;
    const auto numberLines = [&] {
        if (!linesNumbered && !numberedBills.isEmpty()) {
            const LineNumbering numbering = numberLinesOfUpgradedBills(db, numberedBills);
            changes.numberedClaims = numbering.claims;
            changes.unplacedLines = numbering.unplaced;
        }
        linesNumbered = true;
    };
    for (const Step& step : plan(model, readCatalogue(db), onlyIndexes, db.isPostgres())) {
        if (step.kind == Step::Kind::Index || step.kind == Step::Kind::Drop) {
            numberLines();
        }
        for (const QString& statement : step.statements) {
            db.execute(statement);
        }
        const QString table = step.database + QLatin1Char('.') + step.table;
        if ((step.kind == Step::Kind::Column || step.kind == Step::Kind::KeyedTable) &&
            billLineKey(step.database, step.table, step.name)) {
            numberedBills << table;
        }
        switch (step.kind) {
            case Step::Kind::Table:
                changes.tables << table;
                changes.rows += static_cast<int>(step.statements.size()) - 1;
                if (table.compare(QLatin1String("Davrelon.Davre_LinesVersion"),
                                  Qt::CaseInsensitive) == 0) {
                    // the claims' lines kept their version on their rows before
                    changes.rows += carryLineVersions(db);
                }
                break;
            case Step::Kind::KeyedTable:
                addKeyColumn(db, step.database, step.table, step.name);
                changes.columns << table + QLatin1Char('.') + step.name;
                break;
            case Step::Kind::Column:
                changes.columns << table + QLatin1Char('.') + step.name;
                break;
            case Step::Kind::Index:
                changes.indexes.append({step.database, step.table, step.name});
                break;
            case Step::Kind::Drop:
                changes.droppedIndexes << step.database + QLatin1Char('.') + step.name;
                break;
        }
    }
    numberLines();
    tx.commit();
    return changes;
}

}  // namespace

bool SchemaChanges::isEmpty() const {
    return tables.isEmpty() && columns.isEmpty() && indexes.isEmpty() && droppedIndexes.isEmpty();
}

QStringList SchemaChanges::lines() const {
    QStringList out;
    for (const QString& t : tables) {
        out << QStringLiteral("Added the table %1.").arg(t);
    }
    if (rows > 0) {
        out << QStringLiteral("Wrote the %1 rows the new tables start with.").arg(rows);
    }
    for (const QString& c : columns) {
        out << QStringLiteral("Added the column %1.").arg(c);
    }
    for (const MadeIndex& i : indexes) {
        out << QStringLiteral("Made the index %1.%2 of %3.").arg(i.database, i.name, i.table);
    }
    for (const QString& d : droppedIndexes) {
        out << QStringLiteral("Dropped the index %1 (others serve its reads).").arg(d);
    }
    if (numberedClaims > 0) {
        out << QStringLiteral("Numbered the stored lines of %1 claims by their bill lines.")
                   .arg(numberedClaims);
    }
    out << unplacedLines;
    return out;
}

QList<MadeIndex> createMissingIndexes(data::Db& db) {
    return upgrade(db, true, {}).indexes;
}

SchemaChanges upgradeSchema(data::Db& db, const std::function<void()>& beginning) {
    return upgrade(db, false, beginning);
}

}  // namespace server
