// The planner's statistics as the program keeps them: gathered whole after a demo database is
// made; after an upgrade, those of the indexes it made, on a database that has statistics (one
// without any stays without, its plans as they were).
#include <gtest/gtest.h>

#include <memory>

#include "PgTestPool.h"
#include "TestDb.h"
#include "data/Db.h"
#include "server/DemoDatabase.h"
#include "server/Schema.h"
#include "server/Statistics.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class PlannerStatistics : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // Indexes are dropped and made again: a database of its own, not one of the pool's.
        const testing_support::PgOwnDatabases own;
        tdb_ = std::make_unique<TestDb>(GetParam(), false);
        REQUIRE_BACKEND(*tdb_);
    }
    data::Db& db() { return tdb_->db(); }

    // The rows of the statistics of the index of the claims' names: SQLite's of the index,
    // PostgreSQL's of the index's expression.
    int statisticsOfNameIndex() {
        if (db().isPostgres()) {
            return db()
                .scalar(
                    "SELECT COUNT(*) FROM pg_stats WHERE schemaname = 'davrelon' AND "
                    "tablename = 'ix_tbmedpatient_uppername'")
                .toInt();
        }
        const bool table = db().scalar(
                                   "SELECT COUNT(*) FROM Davrelon.sqlite_master WHERE name = "
                                   "'sqlite_stat1'")
                               .toInt() > 0;
        return table ? db().scalar(
                               "SELECT COUNT(*) FROM Davrelon.sqlite_stat1 WHERE idx = "
                               "'ix_tbMedPatient_UpperName'")
                           .toInt()
                     : 0;
    }

    void makeDemo() {
        server::DemoOptions options;
        options.admissions = 30;
        options.today = db().serverNow().date();
        server::createDemoDatabase(db(), options);
    }

    std::unique_ptr<TestDb> tdb_;
};

TEST_P(PlannerStatistics, ADemoDatabaseIsMadeWithItsStatistics) {
    makeDemo();
    EXPECT_GT(statisticsOfNameIndex(), 0);
}

TEST_P(PlannerStatistics, AnUpgradeGathersThoseOfTheIndexesItMadeWhenThereAreAny) {
    makeDemo();
    db().execute("DROP INDEX Davrelon.ix_tbMedPatient_UpperName");
    ASSERT_EQ(statisticsOfNameIndex(), 0);
    const QList<server::MadeIndex> made = server::upgradeSchema(db()).indexes;
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.front().database, "Davrelon");
    EXPECT_EQ(made.front().table, "tbMedPatient");
    EXPECT_EQ(made.front().name, "ix_tbMedPatient_UpperName");
    EXPECT_EQ(statisticsOfNameIndex(), 0);
    server::gatherStatisticsOf(db(), made);
    EXPECT_GT(statisticsOfNameIndex(), 0);
}

TEST_P(PlannerStatistics, ADatabaseWithoutStatisticsStaysWithout) {
    server::createSchema(db());
    db().execute("DROP INDEX Davrelon.ix_tbMedPatient_UpperName");
    server::gatherStatisticsOf(db(), server::upgradeSchema(db()).indexes);
    EXPECT_EQ(statisticsOfNameIndex(), 0);
    if (!db().isPostgres()) {
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.sqlite_master WHERE name = "
                              "'sqlite_stat1'")
                      .toInt(),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PlannerStatistics,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
