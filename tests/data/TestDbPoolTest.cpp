// The PostgreSQL test databases lent by the pool: a test that takes a slot after another test's
// process ended (normally, with a connection still open, crashed mid-transaction, or after
// changing the schema) finds the template's copy, never the other test's rows.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "PgTestPool.h"
#include "TestChild.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/RecordSet.h"

namespace {

using testing_support::Backend;
using testing_support::TestDb;

const char* const kPoolChildModeVar = "DAVRELON_POOL_CHILD";
const char* const kPoolSlotVar = "DAVRELON_TEST_PG_SLOT";

// Slots of their own for these tests, past any pool size a run uses.
constexpr int kPoolProbeFirstSlot = 1000;

// The schemas' tables that hold rows, with their row counts ("schema.table=n", sorted).
QStringList poolProbeTablesWithRows(data::Db& db) {
    const data::RecordSet tables = db.open(
        "SELECT table_schema || '.' || table_name FROM information_schema.tables "
        "WHERE table_type = 'BASE TABLE' AND table_schema NOT IN ('pg_catalog', "
        "'information_schema') ORDER BY 1");
    QStringList found;
    for (int i = 0; i < tables.recordCount(); ++i) {
        const QString table = tables.at(i, 0).toString();
        const int rows = db.scalar("SELECT COUNT(*) FROM " + table).toInt();
        if (rows > 0) {
            found << QStringLiteral("%1=%2").arg(table).arg(rows);
        }
    }
    return found;
}

// The child's part: takes the pinned slot and, by its mode, leaves it written to, or checks it.
TEST(TestDbPoolChild, WritesOrChecksItsSlot) {
    const QString mode = qEnvironmentVariable(kPoolChildModeVar);
    if (mode.isEmpty()) {
        GTEST_SKIP() << "run by the TestDbPool tests in a process of its own";
    }
    auto tdb = std::make_unique<TestDb>(Backend::PostgreSQL);
    REQUIRE_BACKEND(*tdb);
    data::Db& db = tdb->db();
    std::printf("POOL-DB %s %d\n", qPrintable(db.scalar("SELECT current_database()").toString()),
                testing_support::pgPoolSlotOf(*tdb));
    if (mode == QLatin1String("check")) {
        std::printf("POOL-ROWS %s\n", qPrintable(poolProbeTablesWithRows(db).join(',')));
        std::printf("POOL-SEED %s\n",
                    qPrintable(db.scalar("SELECT string_agg(MemberType || EClaimsType, ',' ORDER "
                                         "BY MemberType) FROM Davrelon.tbMedTypeEClaims")
                                   .toString()));
        std::printf("POOL-STATS %d\n",
                    db.scalar("SELECT COUNT(*) FROM pg_statistic s JOIN pg_class c ON c.oid = "
                              "s.starelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE "
                              "n.nspname = 'davrelon'")
                        .toInt());
        std::printf("POOL-SIZES %s\n",
                    qPrintable(db.scalar("SELECT relpages || '/' || reltuples FROM pg_class "
                                         "WHERE oid = 'Davrelon.tbMedLogs'::regclass")
                                   .toString()));
        std::printf("POOL-PROBE %d\n",
                    db.scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_name "
                              "= 'tbpoolprobe'")
                        .toInt());
        std::fflush(stdout);
        return;
    }
    // Every kind of write a test makes: rows added to an empty table, the template's rows
    // changed and added to, the planner's statistics.
    db.execute("INSERT INTO Davrelon.tbMedLogs (UserID, Remarks, IDNum) VALUES ('E1', 'x', '1')");
    db.execute("UPDATE Davrelon.tbMedTypeEClaims SET EClaimsType = 'Z' WHERE MemberType = '1'");
    db.execute("INSERT INTO Davrelon.tbMedTypeEClaims (MemberType, EClaimsType) VALUES ('9', 'Z')");
    db.execute("ANALYZE Davrelon.tbMedLogs");
    std::fflush(stdout);
    if (mode == QLatin1String("crash")) {
        // Ends in the middle of a transaction, nothing given back.
        db.beginTransaction();
        db.execute("INSERT INTO Davrelon.tbMedLogs (UserID) VALUES ('E2')");
        std::abort();
    }
    std::unique_ptr<data::Db> other;
    if (mode == QLatin1String("late")) {
        // A second connection outlives the test database's object and writes after it.
        other = std::make_unique<data::Db>(tdb->location());
    }
    if (mode == QLatin1String("schema")) {
        db.execute("CREATE TABLE Davrelon.tbPoolProbe (N INTEGER)");
    }
    tdb.reset();
    if (other) {
        other->execute("INSERT INTO Davrelon.tbMedLogs (UserID) VALUES ('E3')");
    }
}

class TestDbPoolTest : public ::testing::TestWithParam<int> {};

const char* const kPoolModes[] = {"ended", "late", "crash", "schema"};

TEST_P(TestDbPoolTest, TheNextTestOnTheSlotFindsTheTemplatesCopy) {
    if (!TestDb::postgresAvailable()) {
        GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
    }
    const QString mode = QLatin1String(kPoolModes[GetParam()]);
    const QString slot = QString::number(kPoolProbeFirstSlot + GetParam());
    const QString child = QStringLiteral("TestDbPoolChild.WritesOrChecksItsSlot");
    static const QRegularExpression dbLine(QStringLiteral("POOL-DB (\\S+) (\\S+)"));
    // Twice, so that the writing test also takes a slot a test has written to.
    for (int round = 0; round < 2; ++round) {
        testing_support::TestChild writer(child, {{kPoolChildModeVar, mode}, {kPoolSlotVar, slot}});
        const int writerEnd = writer.finish();
        if (mode == QLatin1String("crash")) {
            EXPECT_NE(writerEnd, 0) << writer.everything();
        } else {
            ASSERT_EQ(writerEnd, 0) << writer.everything();
        }
        testing_support::TestChild checker(child,
                                           {{kPoolChildModeVar, "check"}, {kPoolSlotVar, slot}});
        ASSERT_EQ(checker.finish(), 0) << checker.everything();
        const QString seen = checker.output();
        // The same database, lent again.
        const QString wrote = dbLine.match(writer.output()).captured(0);
        ASSERT_FALSE(wrote.isEmpty()) << writer.everything();
        EXPECT_EQ(dbLine.match(seen).captured(0), wrote) << checker.everything();
        EXPECT_EQ(dbLine.match(seen).captured(2), slot) << checker.everything();
        EXPECT_TRUE(seen.contains("POOL-ROWS Davrelon.tbMedTypeEClaims=7\n", Qt::CaseInsensitive))
            << checker.everything();
        EXPECT_TRUE(seen.contains("POOL-SEED 1S,2G,3NO,4I,5NS,6I,7NS\n")) << checker.everything();
        EXPECT_TRUE(seen.contains("POOL-STATS 0\n")) << checker.everything();
        EXPECT_TRUE(seen.contains("POOL-SIZES 0/-1\n")) << checker.everything();
        EXPECT_TRUE(seen.contains("POOL-PROBE 0\n")) << checker.everything();
    }
}

INSTANTIATE_TEST_SUITE_P(Ended, TestDbPoolTest, ::testing::Range(0, 4),
                         [](const auto& p) { return std::string(kPoolModes[p.param]); });

// A test that asks for a database of its own gets one outside the pool, and a pooled one comes
// from a slot.
TEST(TestDbPool, AnOwnDatabaseIsMadeForTheTestAlone) {
    TestDb pooled(Backend::PostgreSQL);
    REQUIRE_BACKEND(pooled);
    std::unique_ptr<TestDb> ownDb;
    {
        const testing_support::PgOwnDatabases asked;
        ownDb = std::make_unique<TestDb>(Backend::PostgreSQL);
    }
    TestDb& own = *ownDb;
    EXPECT_EQ(testing_support::pgPoolSlotOf(own), -1);
    EXPECT_TRUE(own.db().scalar("SELECT current_database()").toString().startsWith("t_"));
    EXPECT_EQ(own.db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedTypeEClaims").toInt(), 7);
    if (testing_support::PgTestPool::slotCount() > 0) {
        EXPECT_GE(testing_support::pgPoolSlotOf(pooled), 0);
    }
}

}  // namespace
