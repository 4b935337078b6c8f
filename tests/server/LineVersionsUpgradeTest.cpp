// A database made when a claim's lines kept their version on their rows, upgraded: each claim's
// version of its compensable lines and of its work rows starts where its rows left it (the
// highest, with who moved it, when and how), so that a window opened before the upgrade is
// refused as it was, in the same words; a claim without versioned rows starts at 0.
#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>

#include "PgTestPool.h"
#include "TestDb.h"
#include "computation/LineVersions.h"
#include "data/Db.h"
#include "data/RowVersions.h"
#include "server/Schema.h"

using testing_support::Backend;
using testing_support::TestDb;
namespace lv = computation::lineVersions;

namespace {

class LineVersionsUpgrade : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // Made old on purpose: a database of its own, not one of the pool's copies.
        const testing_support::PgOwnDatabases own;
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        db().execute("DROP TABLE Davrelon.Davre_LinesVersion");
    }
    data::Db& db() { return tdb_->db(); }
    // A line of the claim in `table`, with its version as the earlier versions stamped it
    // (none: stored without one).
    void line(const char* table, const char* idNum, int lineNo, const QVariant& version,
              const char* user = nullptr, const char* change = nullptr) {
        db().execute(QStringLiteral("INSERT INTO %1 (IDNum, LineNo, Code, RowVersion, "
                                    "RowVersionUser, RowVersionAt, RowVersionChange) VALUES (?, "
                                    "?, 'PAR', ?, ?, ?, ?)")
                         .arg(QLatin1String(table)),
                     {idNum, lineNo, version, user ? QVariant(user) : QVariant(),
                      user ? QVariant(QDateTime(QDate(2026, 12, 1), QTime(9, 30))) : QVariant(),
                      change ? QVariant(change) : QVariant()});
    }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(LineVersionsUpgrade, EachClaimsVersionStartsWhereItsRowsLeftIt) {
    line("Davrelon.Davre_Compensable", "1001", 1, 3, "E200", "slashing");
    line("Davrelon.Davre_Compensable", "1001", 2, QVariant());  // copied in without a version
    line("Davrelon.Davre_DumpCompensable", "1001", 1, 2, "E100", "over-medication");
    line("Davrelon.Davre_DumpCompensable", "1002", 1, QVariant());
    const server::SchemaChanges changes = server::upgradeSchema(db());
    EXPECT_TRUE(changes.tables.contains("Davrelon.Davre_LinesVersion"))
        << changes.lines().join("\n").toStdString();

    EXPECT_EQ(lv::opened(db(), lv::Lines::Compensable, "1001"), 3);
    EXPECT_EQ(lv::opened(db(), lv::Lines::Work, "1001"), 2);
    EXPECT_EQ(lv::opened(db(), lv::Lines::Work, "1002"), 0);
    EXPECT_EQ(lv::opened(db(), lv::Lines::Compensable, "1002"), 0);
    // A distribution opened before the slashing that stamped version 3 is refused in its words.
    try {
        data::Transaction t(db());
        lv::check(db(), lv::Lines::Compensable, "1001", 2);
        ADD_FAILURE() << "a window opened before the upgrade's version was not refused";
    } catch (const data::RowChanged& e) {
        EXPECT_TRUE(e.description().startsWith(
            QLatin1String("This claim's slashing was changed by E200 at 12/01/2026 09:30 AM since "
                          "you opened its PHIC distribution.")))
            << e.description().toStdString();
    }
    // The versions move on from there.
    data::Transaction t(db());
    lv::Rewrite rewrite(db(), lv::Lines::Work, "1002");
    rewrite.done("E300", lv::Change::Slashing);
    t.commit();
    EXPECT_EQ(lv::opened(db(), lv::Lines::Work, "1002"), 1);
    EXPECT_EQ(server::upgradeSchema(db()).lines(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Backends, LineVersionsUpgrade,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
