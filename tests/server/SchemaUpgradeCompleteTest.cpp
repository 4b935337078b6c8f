// Whatever an older database lacks of the schema files, the upgrade makes it, in order and once:
// a database made without each table, without each column or without each index is upgraded
// to the very catalogue of a database made new, a new table with the rows it starts with.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <memory>

#include "PgTestPool.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "server/Schema.h"
#include "server/SchemaModel.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

QString schemasIn() {
    QStringList names;
    for (const QString& name : data::Db::databaseNames()) {
        names << QLatin1Char('\'') + name.toLower() + QLatin1Char('\'');
    }
    return names.join(QStringLiteral(", "));
}

// The catalogue of the hospital databases as sorted lines: each column with its type, each index
// with its definition (the indexes of the keys are the tables' own).
QStringList catalogue(data::Db& db) {
    QStringList lines;
    const auto add = [&lines](const data::RecordSet& rs) {
        for (const QVariantList& row : rs.rows()) {
            QStringList parts;
            for (const QVariant& v : row) {
                parts << v.toString();
            }
            lines << parts.join(QLatin1Char(' ')).toLower();
        }
    };
    if (db.isPostgres()) {
        add(db.open(QStringLiteral("SELECT table_schema, table_name, column_name, data_type, "
                                   "COALESCE(numeric_precision, 0), COALESCE(numeric_scale, 0) "
                                   "FROM information_schema.columns WHERE table_schema IN (%1)")
                        .arg(schemasIn())));
        add(db.open(QStringLiteral("SELECT schemaname, indexname, indexdef FROM pg_indexes "
                                   "WHERE schemaname IN (%1)")
                        .arg(schemasIn())));
    } else {
        for (const QString& name : data::Db::databaseNames()) {
            add(db.open(QStringLiteral("SELECT '%1', m.name, c.name, c.type FROM %1.sqlite_master "
                                       "m, pragma_table_info(m.name, '%1') c WHERE m.type = "
                                       "'table' AND m.name NOT LIKE 'sqlite%'")
                            .arg(name)));
            add(db.open(QStringLiteral("SELECT '%1', name, sql FROM %1.sqlite_master WHERE type = "
                                       "'index' AND sql IS NOT NULL")
                            .arg(name)));
        }
    }
    lines.sort();
    return lines;
}

QStringList letters(data::Db& db) {
    QStringList rows;
    const data::RecordSet rs = db.open(QStringLiteral(
        "SELECT MemberType, EClaimsType FROM Davrelon.tbMedTypeEClaims ORDER BY MemberType"));
    for (const QVariantList& row : rs.rows()) {
        rows << row.value(0).toString() + QLatin1Char('=') + row.value(1).toString();
    }
    return rows;
}

// The statements that change the database, as it was sent them.
QStringList changesSent(data::Db& db, server::SchemaChanges* changes = nullptr) {
    static const QRegularExpression change(QStringLiteral("^(ALTER|CREATE|DROP|INSERT)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList sent;
    db.setStatementObserver([&sent](const QString& sql, const QVariantList&) {
        if (change.match(sql).hasMatch()) {
            sent << sql;
        }
    });
    const server::SchemaChanges made = server::upgradeSchema(db);
    db.setStatementObserver({});
    if (changes != nullptr) {
        *changes = made;
    }
    return sent;
}

class CompleteUpgrade : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // Tables, columns and indexes are dropped: a database of its own.
        const testing_support::PgOwnDatabases own;
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        made_ = catalogue(db());
        madeLetters_ = letters(db());
        ASSERT_EQ(madeLetters_.size(), 7);
    }
    data::Db& db() { return tdb_->db(); }

    // After the upgrade: the catalogue of a database made new, and a second upgrade only reads.
    void expectAsMadeAndOnce() {
        EXPECT_EQ(catalogue(db()), made_);
        EXPECT_EQ(letters(db()), madeLetters_);
        EXPECT_EQ(changesSent(db()), QStringList());
    }

    std::unique_ptr<TestDb> tdb_;
    QStringList made_;
    QStringList madeLetters_;
};

// Every table of the schema files missing: each is made with its indexes, the membership letters
// with their rows, tables before indexes.
TEST_P(CompleteUpgrade, EveryTableLeftOutIsMadeWithItsIndexesAndFirstRows) {
    const server::SchemaModel model = server::schemaModel(db().isPostgres());
    QStringList tables;
    data::Transaction tx(db());
    for (const server::SchemaTable& t : model.tables) {
        db().execute(QStringLiteral("DROP TABLE %1.%2").arg(t.database, t.name));
        tables << t.database + QLatin1Char('.') + t.name;
    }
    tx.commit();
    server::SchemaChanges changes;
    const QStringList sent = changesSent(db(), &changes);
    EXPECT_EQ(changes.tables, tables);
    EXPECT_EQ(changes.indexes.size(), model.indexes.size());
    EXPECT_TRUE(changes.columns.isEmpty());
    EXPECT_EQ(changes.rows, 7);
    // In order: a table's rows right after it, every index after every table.
    qsizetype lastTable = -1;
    qsizetype firstIndex = sent.size();
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (sent[i].startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)) {
            lastTable = i;
        } else if (sent[i].contains(QLatin1String(" INDEX "), Qt::CaseInsensitive)) {
            firstIndex = qMin(firstIndex, i);
        }
    }
    EXPECT_LT(lastTable, firstIndex);
    expectAsMadeAndOnce();
}

// The tables added to databases already in use (the membership letters, the login failures):
// made with their rows, the others left as they are.
TEST_P(CompleteUpgrade, TheAddedTablesOfAnOlderDatabaseAreMadeWithTheirRows) {
    db().execute(QStringLiteral("DROP TABLE Davrelon.tbMedTypeEClaims"));
    db().execute(QStringLiteral("DROP TABLE Davrelon.tbMedLoginFailure"));
    server::SchemaChanges changes;
    changesSent(db(), &changes);
    EXPECT_EQ(changes.tables,
              QStringList({"Davrelon.tbMedTypeEClaims", "Davrelon.tbMedLoginFailure"}));
    EXPECT_EQ(changes.rows, 7);
    EXPECT_TRUE(changes.columns.isEmpty());
    EXPECT_TRUE(changes.indexes.isEmpty());
    expectAsMadeAndOnce();
}

// Every column that rows stored before it could lack (all but the keys and the required
// columns), and every index, missing: each is added, then each index is made on its columns.
TEST_P(CompleteUpgrade, EveryColumnAndIndexLeftOutIsAdded) {
    const server::SchemaModel model = server::schemaModel(db().isPostgres());
    // One transaction: a commit per dropped column would wait for the disk a thousand times.
    data::Transaction tx(db());
    for (const server::SchemaIndex& x : model.indexes) {
        db().execute(QStringLiteral("DROP INDEX %1.%2").arg(x.database, x.name));
    }
    int dropped = 0;
    for (const server::SchemaTable& t : model.tables) {
        const data::RecordSet optional =
            db().isPostgres()
                ? db().open(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                           "WHERE table_schema = ? AND table_name = ? AND "
                                           "is_nullable = 'YES' ORDER BY ordinal_position"),
                            {t.database.toLower(), t.name.toLower()})
                : db().open(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE "
                                           "\"notnull\" = 0 AND pk = 0 ORDER BY cid"),
                            {t.name, t.database});
        const bool keepOne = optional.recordCount() == t.columns.size();
        for (int r = keepOne ? 1 : 0; r < optional.recordCount(); ++r) {
            db().execute(QStringLiteral("ALTER TABLE %1.%2 DROP COLUMN %3")
                             .arg(t.database, t.name, optional.at(r, 0).toString()));
            ++dropped;
        }
    }
    tx.commit();
    ASSERT_GT(dropped, 1000);
    ASSERT_NE(catalogue(db()), made_);
    server::SchemaChanges changes;
    changesSent(db(), &changes);
    EXPECT_EQ(changes.columns.size(), dropped);
    EXPECT_EQ(changes.indexes.size(), model.indexes.size());
    EXPECT_TRUE(changes.tables.isEmpty());
    expectAsMadeAndOnce();
}

// The indexes the schema files held in earlier versions and no longer hold, as those versions
// made them: another index now serves each one's reads.
struct EarlierIndex {
    const char* database;
    const char* table;
    const char* name;
    const char* columns;
};
constexpr EarlierIndex kEarlierIndexes[] = {
    {"Davrelon", "tbMedPayment", "ix_tbMedPayment_DatePaid_ORNumber", "DatePaid, ORNumber"},
    {"Davrelon", "tbMedPayment", "ix_tbMedPayment_DatePaid_APVNum", "DatePaid, APVNum"},
    {"Davrelon", "tbMedPayment", "ix_tbMedPayment_DatePaid_ORNumber_IDNum",
     "DatePaid, ORNumber, IDNum"},
    {"Davrelon", "tbMedPayment", "ix_tbMedPayment_DatePaid_APVNum_IDNum",
     "DatePaid, APVNum, IDNum"},
    {"Davrelon", "tbMedPatient", "ix_tbMedPatient_UpperLastName", "UPPER(LastName)"},
    {"Davrelon", "tbMedPatient", "ix_tbMedPatient_isTagRTH", "isTagRTH"},
    {"Davrelon", "tbMedDoctors", "ix_tbMedDoctors_DocCode", "DocCode"},
    {"Davrelon", "tbMedDoctorPayment", "ix_tbMedDoctorPayment_IDNum", "IDNum"},
    {"Davrelon", "tbMedTransmittal", "ix_tbMedTransmittal_IDNum", "IDNum"},
    {"Patient_Data", "tbMaster", "ix_tbMaster_UpperLastName", "UPPER(LastName)"},
    {"Patient_Data", "tbMaster", "ix_tbMaster_UpperFullName",
     "UPPER(LastName), UPPER(FirstName), UPPER(MiddleName), HospNum"},
    {"Davrelon", "Davre_Compensable", "ix_Davre_Compensable_IDNum", "IDNum"},
    {"Davrelon", "Davre_DumpCompensable", "ix_Davre_DumpCompensable_IDNum_UserID", "IDNum, UserID"},
};

// A database as an earlier version made it: every index it made that the schema files no longer
// hold, none of those they hold now (the indexes added since among them). The upgrade makes the
// new ones and drops the earlier ones: its catalogue (tables, columns, indexes and their
// definitions) is a new database's.
TEST_P(CompleteUpgrade, ADatabaseAnEarlierVersionMadeIsUpgradedToTheCatalogueOfANewOne) {
    const server::SchemaModel model = server::schemaModel(db().isPostgres());
    data::Transaction tx(db());
    for (const server::SchemaIndex& x : model.indexes) {
        db().execute(QStringLiteral("DROP INDEX %1.%2").arg(x.database, x.name));
    }
    for (const EarlierIndex& x : kEarlierIndexes) {
        const QString create = db().isPostgres() ? QStringLiteral("CREATE INDEX %3 ON %1.%2 (%4)")
                                                 : QStringLiteral("CREATE INDEX %1.%3 ON %2 (%4)");
        db().execute(create.arg(QLatin1String(x.database), QLatin1String(x.table),
                                QLatin1String(x.name), QLatin1String(x.columns)));
    }
    tx.commit();
    server::SchemaChanges changes;
    changesSent(db(), &changes);
    EXPECT_EQ(changes.indexes.size(), model.indexes.size());
    QStringList dropped;
    for (const EarlierIndex& x : kEarlierIndexes) {
        dropped << QLatin1String(x.database) + QLatin1Char('.') + QLatin1String(x.name);
    }
    dropped.sort();
    QStringList droppedByUpgrade = changes.droppedIndexes;
    droppedByUpgrade.sort();
    EXPECT_EQ(droppedByUpgrade, dropped);
    EXPECT_TRUE(changes.tables.isEmpty());
    EXPECT_TRUE(changes.columns.isEmpty());
    expectAsMadeAndOnce();
}

// A view in the place of a table (a hospital's other system serving it) is left as it is.
TEST_P(CompleteUpgrade, AViewInATablesPlaceIsLeftAsItIs) {
    db().execute(QStringLiteral("DROP TABLE Davrelon.tbMedRVS"));
    db().execute(QStringLiteral("CREATE VIEW Davrelon.tbMedRVS AS SELECT 1 AS Code"));
    EXPECT_EQ(changesSent(db()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Backends, CompleteUpgrade,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
