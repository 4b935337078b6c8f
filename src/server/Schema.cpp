#include "server/Schema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "data/Db.h"
#include "data/RecordSet.h"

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

// A column added to a table after databases were made without it.
struct AddedColumn {
    const char* database;
    const char* table;
    const char* column;
    const char* type;
};

// The columns added since the first databases, in the order they were added; each is also in its
// table's CREATE statement of the schema files.
constexpr AddedColumn kAddedColumns[] = {
    // The claim header's and its computation's row versions (who saved them last and when).
    {"Davrelon", "tbMedPatient", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedPatient", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedPatient", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedActual", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedActual", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedActual", "RowVersionAt", "TIMESTAMP"},
    // The patient category a package marks.
    {"Davrelon", "tbMedPackage", "PatientCategory", "TEXT"},
    // The row versions of a member's registration and of a claim's Claim Form 1.
    {"Davrelon", "tbMedPMRF", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedPMRF", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedPMRF", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedForm1", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedForm1", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedForm1", "RowVersionAt", "TIMESTAMP"},
    // The row versions of the master files, signatories, letters, vouchers and the mandatory
    // report's stored periods (who saved them last and when).
    {"Davrelon", "tbMedSignatory", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedSignatory", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedSignatory", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedHospital", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedHospital", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedHospital", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMed_MedicalCaseRates", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMed_MedicalCaseRates", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMed_MedicalCaseRates", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMed_Procedures", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMed_Procedures", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMed_Procedures", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedPackage", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedPackage", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedPackage", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbmed_CaseRateTerms", "RowVersion", "INTEGER"},
    {"Davrelon", "tbmed_CaseRateTerms", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbmed_CaseRateTerms", "RowVersionAt", "TIMESTAMP"},
    {"Build_File", "tbcoDoctor", "RowVersion", "INTEGER"},
    {"Build_File", "tbcoDoctor", "RowVersionUser", "TEXT"},
    {"Build_File", "tbcoDoctor", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedItemClass", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedItemClass", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedItemClass", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedLetterOfUnderpaid", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedLetterOfUnderpaid", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedLetterOfUnderpaid", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedDefaultDocument", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedDefaultDocument", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedDefaultDocument", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedPettyCash", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedPettyCash", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedPettyCash", "RowVersionAt", "TIMESTAMP"},
    {"Davrelon", "tbMedStatisticsReport", "RowVersion", "INTEGER"},
    {"Davrelon", "tbMedStatisticsReport", "RowVersionUser", "TEXT"},
    {"Davrelon", "tbMedStatisticsReport", "RowVersionAt", "TIMESTAMP"},
};

bool hasColumn(data::Db& db, const QString& database, const QString& table, const QString& column) {
    if (db.isPostgres()) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE "
                                        "table_schema = ? AND table_name = ? AND column_name = ?"),
                         {database.toLower(), table.toLower(), column.toLower()})
                   .toInt() > 0;
    }
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?, ?) WHERE "
                                    "LOWER(name) = LOWER(?)"),
                     {table, database, column})
               .toInt() > 0;
}

// The tables ("table") or indexes ("index") the database has, as "database.name" in lower case:
// one statement on PostgreSQL, one per database file on SQLite.
QSet<QString> existingNames(data::Db& db, const QString& kind) {
    QSet<QString> names;
    if (db.isPostgres()) {
        const data::RecordSet rs =
            kind == QLatin1String("table")
                ? db.open(QStringLiteral("SELECT table_schema AS Db, table_name AS Name FROM "
                                         "information_schema.tables"))
                : db.open(
                      QStringLiteral("SELECT schemaname AS Db, indexname AS Name FROM pg_indexes"));
        for (const QVariantList& row : rs.rows()) {
            names.insert(row.value(0).toString().toLower() + QLatin1Char('.') +
                         row.value(1).toString().toLower());
        }
        return names;
    }
    for (const QString& database : data::Db::databaseNames()) {
        // The database is one of the fixed names of Db::databaseNames(), never an input.
        const data::RecordSet rs = db.open(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = ?").arg(database),
            {kind});
        for (const QVariantList& row : rs.rows()) {
            names.insert(database.toLower() + QLatin1Char('.') + row.value(0).toString().toLower());
        }
    }
    return names;
}

QString qualified(const QString& database, const QString& name) {
    return database.toLower() + QLatin1Char('.') + name.toLower();
}

void addMissingColumns(data::Db& db) {
    const QSet<QString> tables = existingNames(db, QStringLiteral("table"));
    for (const AddedColumn& c : kAddedColumns) {
        const QString database = QString::fromLatin1(c.database);
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        // A table the database lacks altogether is not this step's to make.
        if (tables.contains(qualified(database, table)) &&
            !hasColumn(db, database, table, column)) {
            db.execute(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                           .arg(database, table, column, QString::fromLatin1(c.type)));
        }
    }
}

// The indexes of the schema files that the database lacks, on the tables it has. Their names
// are read from the PostgreSQL form of the statements (CREATE INDEX name ON Database.table),
// which lists them in the same order as the backend's own form. Returns those it made.
QList<MadeIndex> addMissingIndexes(data::Db& db) {
    static const QRegularExpression index(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\.(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QSet<QString> tables = existingNames(db, QStringLiteral("table"));
    const QSet<QString> indexes = existingNames(db, QStringLiteral("index"));
    QList<MadeIndex> made;
    for (const QString& name : data::Db::databaseNames()) {
        const QStringList named = schemaStatements(name, true);
        const QStringList own = schemaStatements(name, db.isPostgres());
        for (qsizetype i = 0; i < named.size() && i < own.size(); ++i) {
            const QRegularExpressionMatch m = index.match(named[i]);
            if (m.hasMatch() && !indexes.contains(qualified(m.captured(2), m.captured(1))) &&
                tables.contains(qualified(m.captured(2), m.captured(3)))) {
                db.execute(own[i]);
                made.append({m.captured(2), m.captured(3), m.captured(1)});
            }
        }
    }
    return made;
}

// A table added after databases were made without it; its CREATE statement is in its schema file.
struct AddedTable {
    const char* database;
    const char* table;
};

constexpr AddedTable kAddedTables[] = {
    // wrong passwords at the login, per account
    {"Davrelon", "tbMedLoginFailure"},
};

void addMissingTables(data::Db& db) {
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\.(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QSet<QString> tables = existingNames(db, QStringLiteral("table"));
    for (const AddedTable& t : kAddedTables) {
        const QString database = QString::fromLatin1(t.database);
        const QString table = QString::fromLatin1(t.table);
        if (tables.contains(qualified(database, table))) {
            continue;
        }
        for (const QString& statement : schemaStatements(database, db.isPostgres())) {
            const QRegularExpressionMatch m = create.match(statement);
            if (m.hasMatch() && m.captured(2).compare(table, Qt::CaseInsensitive) == 0) {
                db.execute(statement);
                break;
            }
        }
    }
}

// An index the schema files no longer hold, because another index whose columns begin with its
// columns serves its reads: a database made before has it dropped when upgraded (it only cost
// every write of its table).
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
};

void dropRetiredIndexes(data::Db& db) {
    const QSet<QString> indexes = existingNames(db, QStringLiteral("index"));
    for (const RetiredIndex& r : kRetiredIndexes) {
        const QString database = QString::fromLatin1(r.database);
        const QString name = QString::fromLatin1(r.name);
        if (indexes.contains(qualified(database, name))) {
            // Both names are constants of this file.
            db.execute(QStringLiteral("DROP INDEX %1.%2").arg(database, name));
        }
    }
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

QList<MadeIndex> createMissingIndexes(data::Db& db) {
    data::Transaction tx(db);
    const QList<MadeIndex> made = addMissingIndexes(db);
    tx.commit();
    return made;
}

QList<MadeIndex> upgradeSchema(data::Db& db) {
    data::Transaction tx(db);
    addMissingTables(db);
    addMissingColumns(db);
    const QList<MadeIndex> made = addMissingIndexes(db);
    dropRetiredIndexes(db);
    tx.commit();
    return made;
}

}  // namespace server
