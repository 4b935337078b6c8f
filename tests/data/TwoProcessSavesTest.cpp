// Two workstations, each a process of its own (a fork of the test's) on one database, open the same
// claim and save it at the same moment: the claim's entries, its computation, or one the entries
// and the other the computation (both rewrite the physician's fees). Exactly one save is stored
// each round; the other is refused with the clerk's message and writes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "SaveFixture.h"
#include "TestChild.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RowVersions.h"

namespace {

using testing_support::Backend;

// The child's part (a forked copy of this test process): opens the claim (reads its version),
// says it is ready, waits for the word and saves; reports SAVED, REFUSED (another workstation
// saved first) or the error.
int twoChildOpensThenSavesAtTheWord(const QString& location, const QDir& sync, const QString& name,
                                    bool claim) {
    QString outcome;
    try {
        const std::shared_ptr<data::Db> db = testing_support::save_fixture::openSession(location);
        const auto table =
            claim ? data::rowVersions::Table::Claim : data::rowVersions::Table::Computation;
        const auto openedOf = [&](data::rowVersions::Table t) {
            return data::rowVersions::Opened{
                testing_support::save_fixture::kIdNum,
                data::rowVersions::read(*db, t, testing_support::save_fixture::kIdNum).number};
        };
        const data::rowVersions::Opened opened = openedOf(table);
        const data::rowVersions::Opened doctors = openedOf(data::rowVersions::Table::Doctors);
        testing_support::makeWordFile(sync.filePath(name + QStringLiteral(".ready")));
        if (!testing_support::waitForWordFile(sync.filePath(QStringLiteral("go")))) {
            outcome = QStringLiteral("NO-WORD");
        } else if (claim) {
            testing_support::save_fixture::saveClaim(*db, name, opened, doctors);
            outcome = QStringLiteral("SAVED");
        } else {
            testing_support::save_fixture::saveComputation(*db, opened, doctors);
            outcome = QStringLiteral("SAVED");
        }
    } catch (const data::RowChanged&) {
        outcome = QStringLiteral("REFUSED");
    } catch (const data::DbError& e) {
        outcome = QStringLiteral("ERROR ") + e.description();
    } catch (const std::exception& e) {
        outcome = QStringLiteral("ERROR ") + QString::fromLocal8Bit(e.what());
    }
    testing_support::ForkedChild::report("TWO-OUTCOME " + outcome.toStdString());
    return 0;
}

struct TwoProcessCase {
    Backend backend;
    const char* save;
};

class TwoProcessSavesTest : public ::testing::TestWithParam<TwoProcessCase> {};

TEST_P(TwoProcessSavesTest, ExactlyOneOfTwoSimultaneousSavesIsStoredEachRound) {
    testing_support::TestDb made(GetParam().backend);
    REQUIRE_BACKEND(made);
    const QString save = QString::fromLatin1(GetParam().save);
    const bool claim = save == QLatin1String("claim");
    // "crossed": the first workstation saves the entries, the second the computation.
    const bool crossed = save == QLatin1String("crossed");
    testing_support::save_fixture::insert(made.db());
    // The children are forks of this process: it has no thread beside this one, and no SQLite
    // connection open when they are made (one carried over would share its lock state with
    // theirs). Its own reads open a connection each time.
    if (GetParam().backend == Backend::SQLite) {
        made.db().Close();
    }
    ASSERT_EQ(testing_support::ForkedChild::threadCount(), 1);
    const auto table = crossed ? data::rowVersions::Table::Doctors
                       : claim ? data::rowVersions::Table::Claim
                               : data::rowVersions::Table::Computation;
    const auto versionNow = [&](data::Db& db) {
        return data::rowVersions::read(db, table, testing_support::save_fixture::kIdNum).number;
    };
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir sync;
        ASSERT_TRUE(sync.isValid());
        qint64 before = 0;
        {
            data::Db db(made.location());
            if (crossed) {
                // Both tables as the entries hold them: a round that stored both saves leaves
                // the entries' fees on the claim form beside the computation's.
                testing_support::save_fixture::resetDoctorFees(db);
            }
            before = versionNow(db);
        }
        const QStringList names{QStringLiteral("RIZAL-%1").arg(round),
                                QStringLiteral("BONIFACIO-%1").arg(round)};
        std::vector<std::unique_ptr<testing_support::ForkedChild>> children;
        for (int n = 0; n < names.size(); ++n) {
            const bool saveClaim = crossed ? n == 0 : claim;
            children.push_back(std::make_unique<testing_support::ForkedChild>(
                [location = made.location(), dir = QDir(sync.path()), name = names[n], saveClaim] {
                    return twoChildOpensThenSavesAtTheWord(location, dir, name, saveClaim);
                }));
        }
        for (const QString& name : names) {
            ASSERT_TRUE(
                testing_support::waitForWordFile(QDir(sync.path()).filePath(name + ".ready")));
        }
        testing_support::makeWordFile(QDir(sync.path()).filePath(QStringLiteral("go")));
        QStringList outcomes;
        for (auto& child : children) {
            ASSERT_EQ(child->finish(), 0) << child->output();
            outcomes << QString::fromStdString(child->output())
                            .section(QStringLiteral("TWO-OUTCOME "), 1)
                            .trimmed();
        }
        ASSERT_EQ(outcomes.count(QStringLiteral("SAVED")), 1) << outcomes.join(" / ").toStdString();
        ASSERT_EQ(outcomes.count(QStringLiteral("REFUSED")), 1)
            << outcomes.join(" / ").toStdString();
        data::Db db(made.location());
        EXPECT_EQ(versionNow(db), before + 1);
        if (crossed) {
            // The physician's fees agree in both tables, whichever save was stored.
            const data::RecordSet fees = db.open(
                QStringLiteral("SELECT D.ActualPF, D.DavrelonPF, A.ActualPF, A.DavrelonPF FROM "
                               "Davrelon.tbMedDoctors D, Davrelon.tbMedActualDoctor A WHERE "
                               "D.IDNum = ? AND D.DocType = 'P' AND A.IDNum = D.IDNum AND "
                               "A.DoctorID = D.DocCode AND A.DocType = D.DocType"),
                {testing_support::save_fixture::kIdNum});
            ASSERT_EQ(fees.recordCount(), 1);
            const QVariantList row = fees.rows().first();
            EXPECT_EQ(row.value(0).toDouble(), row.value(2).toDouble())
                << outcomes.join(" / ").toStdString();
            EXPECT_EQ(row.value(1).toDouble(), row.value(3).toDouble())
                << outcomes.join(" / ").toStdString();
        }
        if (claim) {
            // The stored entries are the saved workstation's, whole.
            const QString winner = names[outcomes.indexOf(QStringLiteral("SAVED"))];
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT LastName FROM Davrelon.tbMedPatient "
                                               "WHERE IDNum = ?"),
                                {testing_support::save_fixture::kIdNum})
                          .toString(),
                      winner);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, TwoProcessSavesTest,
                         ::testing::Values(TwoProcessCase{Backend::SQLite, "claim"},
                                           TwoProcessCase{Backend::SQLite, "computation"},
                                           TwoProcessCase{Backend::SQLite, "crossed"},
                                           TwoProcessCase{Backend::PostgreSQL, "claim"},
                                           TwoProcessCase{Backend::PostgreSQL, "computation"},
                                           TwoProcessCase{Backend::PostgreSQL, "crossed"}),
                         [](const auto& p) {
                             return testing_support::backendName(p.param.backend) + "_" +
                                    std::string(p.param.save);
                         });

}  // namespace
