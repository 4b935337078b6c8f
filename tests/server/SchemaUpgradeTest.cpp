// A database made before the row-version columns (and with an index missing) is brought up to
// this version's tables when the program opens it: the columns are added, the stored rows read
// as version 0, and a second upgrade changes nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

#include "PgTestPool.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/RowVersions.h"
#include "server/Schema.h"

using testing_support::Backend;
using testing_support::TestDb;
namespace versions = data::rowVersions;

namespace {

// A versioned table and the first word of its version's columns ("" for RowVersion,
// RowVersionUser, RowVersionAt; "Doctors" for DoctorsRowVersion, ...).
struct VersionedTable {
    const char* table;
    versions::Table kind;
    const char* prefix;
};

constexpr VersionedTable kVersionedTables[] = {
    {"Davrelon.tbMedPatient", versions::Table::Claim, ""},
    {"Davrelon.tbMedActual", versions::Table::Computation, ""},
    {"Davrelon.tbMedPatient", versions::Table::Doctors, "Doctors"},
};

const char* const kVersionColumns[] = {"RowVersion", "RowVersionUser", "RowVersionAt"};

QString versionColumn(const VersionedTable& t, const char* column) {
    return QString::fromLatin1(t.prefix) + QString::fromLatin1(column);
}

// The database as an earlier version of the program made it: one claim with its computation
// stored, no row-version columns, and the index of the claim header's hospital number missing.
void makeOld(data::Db& db) {
    db.execute("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum) VALUES (?, ?)",
               {"1000123", "H-1"});
    db.execute("INSERT INTO Davrelon.tbMedActual (IDNum) VALUES (?)", {"1000123"});
    db.execute("DROP INDEX Davrelon.ix_tbMedPatient_HospNum");
    for (const VersionedTable& t : kVersionedTables) {
        for (const char* column : kVersionColumns) {
            db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                           .arg(QString::fromLatin1(t.table), versionColumn(t, column)));
        }
    }
}

// Read on a connection of its own: a connection that read the table before the upgrade keeps
// its prepared statement of the old shape (PostgreSQL refuses to run it again).
bool hasColumn(const QString& location, const char* table, const QString& column) {
    data::Db db(location);
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QString::fromLatin1(table)));
    return rs.fieldIndex(column) >= 0;
}

// The statements that change the schema, as the database was sent them.
QStringList schemaChanges(data::Db& db) {
    QStringList changes;
    db.setStatementObserver([&changes](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive) ||
            sql.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
            sql.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive)) {
            changes << sql;
        }
    });
    server::upgradeSchema(db);
    db.setStatementObserver({});
    return changes;
}

class SchemaUpgrade : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // Made old on purpose: a database of its own, not one of the pool's copies.
        const testing_support::PgOwnDatabases own;
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        makeOld(db());
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(SchemaUpgrade, AnOldDatabaseGetsTheRowVersionsAndItsRowsReadAsVersionZero) {
    for (const VersionedTable& t : kVersionedTables) {
        ASSERT_FALSE(hasColumn(tdb_->location(), t.table, versionColumn(t, "RowVersion")))
            << t.table;
    }
    const QStringList changes = schemaChanges(db());
    EXPECT_EQ(changes.size(), 10) << changes.join("\n").toStdString();

    for (const VersionedTable& t : kVersionedTables) {
        for (const char* column : kVersionColumns) {
            EXPECT_TRUE(hasColumn(tdb_->location(), t.table, versionColumn(t, column)))
                << t.table << " " << column;
        }
        const versions::Version v = versions::read(db(), t.kind, "1000123");
        EXPECT_EQ(v.number, 0) << t.table;
        EXPECT_TRUE(v.user.isEmpty()) << t.table;
        // A save of the upgraded claim checks and moves its version as on a new database.
        data::Transaction tx(db());
        versions::check(db(), t.kind, {"1000123", 0});
        versions::stamp(db(), t.kind, {"1000123", 0}, "1001");
        tx.commit();
        EXPECT_EQ(versions::read(db(), t.kind, "1000123").number, 1) << t.table;
    }
    // The claim and its hospital number are still there.
    EXPECT_EQ(db().scalar("SELECT HospNum FROM Davrelon.tbMedPatient WHERE IDNum = ?", {"1000123"})
                  .toString(),
              "H-1");
}

TEST_P(SchemaUpgrade, ASecondUpgradeOnlyReads) {
    server::upgradeSchema(db());
    EXPECT_EQ(schemaChanges(db()), QStringList());
}

// The indexes an earlier version made that others now serve are dropped, once; the payments
// and the indexes that serve their reads stay.
TEST_P(SchemaUpgrade, TheRetiredIndexesAreDroppedOnce) {
    const char* const retired[][2] = {
        {"ix_tbMedPayment_DatePaid_ORNumber", "DatePaid, ORNumber"},
        {"ix_tbMedPayment_DatePaid_APVNum", "DatePaid, APVNum"},
        {"ix_tbMedPayment_DatePaid_ORNumber_IDNum", "DatePaid, ORNumber, IDNum"},
        {"ix_tbMedPayment_DatePaid_APVNum_IDNum", "DatePaid, APVNum, IDNum"},
        {"ix_tbMedPayment_ORNumber", "ORNumber"},
        {"ix_tbMedPayment_ORNumber_DatePaid_IDNum_Amount", "ORNumber, DatePaid, IDNum, Amount"},
    };
    const auto indexNames = [this] {
        return db().isPostgres()
                   ? db().open(
                         "SELECT indexname FROM pg_indexes WHERE schemaname = 'davrelon' "
                         "AND tablename = 'tbmedpayment'")
                   : db().open(
                         "SELECT name FROM Davrelon.sqlite_master WHERE type = 'index' AND "
                         "tbl_name = 'tbMedPayment'");
    };
    const auto hasIndex = [&](const char* name) {
        const data::RecordSet rs = indexNames();
        for (int r = 0; r < rs.recordCount(); ++r) {
            if (rs.at(r, 0).toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    };
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, PaymentOrder, ORNumber, Amount, DatePaid) "
        "VALUES (?, ?, ?, ?, ?)",
        {"1000123", "1", "5000001", 1000, QDate(2024, 6, 1)});
    for (const auto& index : retired) {
        ASSERT_FALSE(hasIndex(index[0])) << "a new database has no " << index[0];
        const QString create =
            db().isPostgres() ? QStringLiteral("CREATE INDEX %1 ON Davrelon.tbMedPayment (%2)")
                              : QStringLiteral("CREATE INDEX Davrelon.%1 ON tbMedPayment (%2)");
        db().execute(create.arg(QString::fromLatin1(index[0]), QString::fromLatin1(index[1])));
        ASSERT_TRUE(hasIndex(index[0]));
    }
    const QStringList changes = schemaChanges(db());
    for (const auto& index : retired) {
        EXPECT_FALSE(hasIndex(index[0])) << index[0];
        EXPECT_TRUE(changes.contains(
            QStringLiteral("DROP INDEX Davrelon.%1").arg(QString::fromLatin1(index[0]))))
            << changes.join("\n").toStdString();
    }
    EXPECT_EQ(changes.filter(QRegularExpression(QStringLiteral("^DROP"))).size(),
              static_cast<qsizetype>(std::size(retired)))
        << changes.join("\n").toStdString();
    EXPECT_TRUE(hasIndex("ix_tbMedPayment_DatePaid_ORNumber_IDNum_Amount"));
    EXPECT_TRUE(hasIndex("ix_tbMedPayment_DatePaid_APVNum_IDNum_Amount"));
    EXPECT_TRUE(hasIndex("ix_tbMedPayment_UpperORNumber_DatePaid_IDNum_Amount_ORNumber"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPayment").toInt(), 1);
    EXPECT_EQ(schemaChanges(db()), QStringList());
}

TEST_P(SchemaUpgrade, ADatabaseOfThisVersionIsOnlyRead) {
    TestDb fresh(GetParam());
    REQUIRE_BACKEND(fresh);
    EXPECT_EQ(schemaChanges(fresh.db()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Backends, SchemaUpgrade,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// davrelon-db upgrade on an SQLite folder made before the row versions and the membership
// letters: it says what it added, and a second run that there is nothing to add.
QString toolPathForUpgrade() {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../davrelon-db");
}

int runUpgradeTool(const QStringList& args, QString* errors = nullptr, QString* output = nullptr) {
    QProcess p;
    p.start(toolPathForUpgrade(), args);
    p.waitForFinished(120000);
    if (errors != nullptr) {
        *errors = QString::fromUtf8(p.readAllStandardError());
    }
    if (output != nullptr) {
        *output = QString::fromUtf8(p.readAllStandardOutput());
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(SchemaUpgradeTool, UpgradesAnOldSqliteFolderAndRefusesAnEmptyOne) {
    if (!QFile::exists(toolPathForUpgrade())) {
        GTEST_SKIP() << "davrelon-db is not built";
    }
    QString location;
    {
        TestDb old(Backend::SQLite);
        makeOld(old.db());
        // Made before the membership letters too.
        old.db().execute("DROP TABLE Davrelon.tbMedTypeEClaims");
        location = old.location();
        // The tool opens the folder in a process of its own.
        old.db().Close();
        QString errors;
        QString output;
        ASSERT_EQ(runUpgradeTool({"upgrade", location}, &errors, &output), 0)
            << errors.toStdString();
        EXPECT_TRUE(hasColumn(location, "Davrelon.tbMedPatient", "RowVersion"));
        EXPECT_TRUE(hasColumn(location, "Davrelon.tbMedActual", "RowVersionAt"));
        EXPECT_TRUE(hasColumn(location, "Davrelon.tbMedPatient", "DoctorsRowVersion"));
        EXPECT_TRUE(output.contains("Added the table Davrelon.tbMedTypeEClaims."))
            << output.toStdString();
        EXPECT_TRUE(output.contains("Added the column Davrelon.tbMedPatient.RowVersion."))
            << output.toStdString();
        EXPECT_TRUE(output.contains("Made the index Davrelon.ix_tbMedPatient_HospNum"))
            << output.toStdString();
        EXPECT_EQ(data::Db(location)
                      .scalar("SELECT COUNT(*) FROM Davrelon.tbMedTypeEClaims WHERE "
                              "MemberType = '1' AND EClaimsType = 'S'")
                      .toInt(),
                  1);
        // A second run finds nothing to add.
        ASSERT_EQ(runUpgradeTool({"upgrade", location}, &errors, &output), 0)
            << errors.toStdString();
        EXPECT_TRUE(output.contains("have every table, column and index of this version"))
            << output.toStdString();
        // The upgraded database has the planner's statistics, the remade index's among them.
        data::Db upgraded(location);
        EXPECT_EQ(upgraded
                      .scalar("SELECT COUNT(*) FROM Davrelon.sqlite_stat1 WHERE idx = "
                              "'ix_tbMedPatient_HospNum'")
                      .toInt(),
                  1);
    }
    QTemporaryDir empty;
    QString errors;
    EXPECT_EQ(runUpgradeTool({"upgrade", empty.path()}, &errors), 1);
    EXPECT_TRUE(errors.contains("holds no hospital databases")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(empty.path()).filePath("Davrelon.db")));
}

}  // namespace
