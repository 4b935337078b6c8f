// The start-up upgrade leaves whole statistics for the tables the first lists read: missing ones
// (a database made or upgraded without them, an index made since) and sampled ones (each index
// of a table counting its rows on its own) are gathered whole, said on the splash, once.
#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "TestDb.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "server/DemoData.h"
#include "server/DemoDatabase.h"
#include "server/StartUpgrade.h"
#include "server/Statistics.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class StartStatistics : public ::testing::Test {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(Backend::SQLite, false);
        options_.admissions = 30;
        options_.today = db().serverNow().date();
    }
    data::Db& db() { return tdb_->db(); }

    // What the start-up told the splash.
    QStringList start() {
        QStringList told;
        server::upgradeAtStart(db(), [&told](const QString& text) { told << text; });
        return told;
    }

    // The rows each index of the table records in its statistics (one value when gathered whole,
    // empty when missing), and whether every index of the table has them.
    QSet<QString> recordedRows(const char* database, const char* table, bool* everyIndex) {
        QSet<QString> rows;
        QSet<QString> indexes;
        const data::RecordSet names =
            db().open(QStringLiteral(
                          "SELECT name FROM %1.sqlite_master WHERE type = 'index' AND tbl_name = ?")
                          .arg(QLatin1String(database)),
                      {QLatin1String(table)});
        for (const QVariantList& row : names.rows()) {
            indexes.insert(row.value(0).toString());
        }
        const data::RecordSet stats =
            db().open(QStringLiteral("SELECT idx, stat FROM %1.sqlite_stat1 WHERE tbl = ?")
                          .arg(QLatin1String(database)),
                      {QLatin1String(table)});
        for (const QVariantList& row : stats.rows()) {
            indexes.remove(row.value(0).toString());
            rows.insert(row.value(1).toString().section(QLatin1Char(' '), 0, 0));
        }
        *everyIndex = indexes.isEmpty();
        return rows;
    }

    // Every first-read table holding rows has whole statistics: each index, the table's rows.
    void expectWholeStatistics() {
        for (const server::FirstReadTable& t : server::firstReadTables()) {
            const QString rows =
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2")
                                .arg(QLatin1String(t.database), QLatin1String(t.table)))
                    .toString();
            if (rows == QLatin1String("0")) {
                continue;
            }
            bool everyIndex = false;
            EXPECT_EQ(recordedRows(t.database, t.table, &everyIndex), QSet<QString>{rows})
                << t.database << "." << t.table;
            EXPECT_TRUE(everyIndex) << t.database << "." << t.table;
        }
    }

    std::unique_ptr<TestDb> tdb_;
    server::DemoOptions options_;
};

TEST_F(StartStatistics, ADatabaseWithoutStatisticsGetsThoseOfTheFirstListsOnce) {
    server::createSchema(db());
    server::loadDemoData(db(), options_);
    const QStringList told = start();
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told.front().startsWith("Gathering the statistics of "))
        << told.front().toStdString();
    EXPECT_TRUE(told.front().endsWith(" tables, once...")) << told.front().toStdString();
    expectWholeStatistics();
    EXPECT_EQ(start(), QStringList());
}

// As a closing's "PRAGMA optimize" leaves them: a table whose indexes estimate its rows apart,
// and an index made since without statistics.
TEST_F(StartStatistics, SampledAndMissingStatisticsAreGatheredWhole) {
    server::createDemoDatabase(db(), options_);
    EXPECT_EQ(start(), QStringList());
    db().execute(
        "UPDATE Davrelon.sqlite_stat1 SET stat = '9999 3' WHERE idx = "
        "'ix_tbMedPatient_HospNum'");
    db().execute("DELETE FROM Patient_Data.sqlite_stat1 WHERE idx = 'ix_tbMaster_HospNum_Name'");
    EXPECT_EQ(server::gatherStartStatistics(db()),
              QStringList({"Patient_Data.tbMaster", "Davrelon.tbMedPatient"}));
    expectWholeStatistics();
    EXPECT_EQ(start(), QStringList());
}

// A database made by an earlier version without an index: the splash says the upgrade, then
// the statistics of the index's table.
TEST_F(StartStatistics, AnUpgradeAtStartSaysWhatItDoes) {
    server::createDemoDatabase(db(), options_);
    db().execute("DROP INDEX Patient_Data.ix_tbMaster_HospNum_Name");
    db().execute("DELETE FROM Patient_Data.sqlite_stat1 WHERE tbl = 'tbMaster'");
    const QStringList told = start();
    EXPECT_EQ(told, QStringList({"Bringing the database up to this version...",
                                 "Gathering the statistics of one table, once..."}));
    expectWholeStatistics();
}

}  // namespace
