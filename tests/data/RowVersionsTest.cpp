// Row versions: two workstations saving the same claim header or the same computation at once,
// both having opened it before either saved; exactly one save goes through, the other is told
// who changed the claim and writes nothing.
#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "TestDb.h"
#include "Workstations.h"
#include "computation/ComputationSave.h"
#include "data/Db.h"
#include "data/RowVersions.h"

using testing_support::Backend;
using testing_support::TestDb;
namespace versions = data::rowVersions;

namespace {

constexpr int kRounds = 20;

struct Saved {
    int round = 0;
    QString user;
    QString refusal;  // the message when the save was refused
};

QString claimOf(int round) {
    return QStringLiteral("C%1").arg(round);
}

// The amount each workstation types: different, so that the stored one tells who won.
int amountOf(const QString& user, int round) {
    return (user == QLatin1String("A") ? 1000 : 2000) + round;
}

// The header save in the workstation's transaction: checked, written, moved on.
Saved saveHeader(data::Db& db, const QString& user, int round) {
    Saved s{round, user, {}};
    const versions::Opened opened{claimOf(round), 0};
    try {
        versions::check(db, versions::Table::Claim, opened);
        db.execute("UPDATE Davrelon.tbMedPatient SET LastName = ? WHERE IDNum = ?",
                   {QString::number(amountOf(user, round)), opened.idNum});
        versions::stamp(db, versions::Table::Claim, opened, user);
    } catch (const data::RowChanged& e) {
        s.refusal = e.description();
    }
    return s;
}

struct Failed {};

// The first computation of the claim, through the computation's save (its own transaction);
// every seventh fails after its statement, so that nothing of it stays.
Saved saveFirstComputation(data::Db& db, const QString& user, int round) {
    Saved s{round, user, {}};
    computation::ComputationSavePolicy policy;
    policy.opened = versions::Opened{claimOf(round), 0};
    policy.user = user;
    policy.steps.push_back([&](data::Db& d) {
        d.execute("INSERT INTO Davrelon.tbMedActual (IDNum, MedDrug) VALUES (?, ?)",
                  {claimOf(round), amountOf(user, round)});
        if (round % 7 == 0) {
            throw Failed();
        }
    });
    try {
        computation::saveComputation(db, policy);
    } catch (const data::RowChanged& e) {
        s.refusal = e.description();
    } catch (const Failed&) {
    }
    return s;
}

// The two workstations of the computation save, each on its own connection, the save's own
// transaction the only one.
std::vector<std::pair<Saved, bool>> computeAtOnce(const QString& location) {
    std::vector<std::pair<Saved, bool>> done[2];
    std::exception_ptr failure[2];
    auto work = [&](int w, const QString& user) {
        try {
            data::Db db(location);
            for (int i = 1; i <= kRounds; ++i) {
                done[w].emplace_back(saveFirstComputation(db, user, i), i % 7 != 0);
            }
        } catch (...) {
            failure[w] = std::current_exception();
        }
    };
    {
        std::thread a(work, 0, QStringLiteral("A"));
        std::thread b(work, 1, QStringLiteral("B"));
        a.join();
        b.join();
    }
    for (const std::exception_ptr& f : failure) {
        if (f) {
            std::rethrow_exception(f);
        }
    }
    done[0].insert(done[0].end(), done[1].begin(), done[1].end());
    return done[0];
}

class RowVersions : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        if (!tdb_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        data::Transaction tx(db());
        for (int round = 1; round <= kRounds; ++round) {
            db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum, LastName) VALUES (?, 'X')",
                         {claimOf(round)});
        }
        tx.commit();
    }
    data::Db& db() { return tdb_->db(); }

    // Checks each round: one save kept and the other refused naming the winner, or nothing
    // stored where both workstations' transactions of the round were rolled back.
    void checkRounds(versions::Table table, const char* valueSql, const auto& done) {
        std::map<int, std::vector<Saved>> rounds;
        for (const auto& [s, kept] : done) {
            rounds[s.round].push_back(s);
        }
        ASSERT_EQ(static_cast<int>(rounds.size()), kRounds);
        for (const auto& [round, saves] : rounds) {
            SCOPED_TRACE(round);
            const versions::Version stored = versions::read(db(), table, claimOf(round));
            const QVariant value = db().scalar(valueSql, {claimOf(round)});
            if (round % 7 == 0) {
                EXPECT_EQ(stored.number, 0);
                continue;
            }
            int refused = 0;
            const Saved* winner = nullptr;
            for (const Saved& s : saves) {
                if (s.refusal.isEmpty()) {
                    winner = &s;
                } else {
                    ++refused;
                }
            }
            ASSERT_EQ(refused, 1);
            ASSERT_NE(winner, nullptr);
            EXPECT_EQ(stored.number, 1);
            EXPECT_EQ(stored.user, winner->user);
            EXPECT_EQ(value.toString().toDouble(), amountOf(winner->user, round));
            for (const Saved& s : saves) {
                if (!s.refusal.isEmpty()) {
                    EXPECT_EQ(s.refusal, versions::changedMessage(stored));
                }
            }
        }
    }

    std::unique_ptr<TestDb> tdb_;
};

TEST_P(RowVersions, TwoWorkstationsSavingOneClaimHeaderExactlyOneGoesThrough) {
    const auto done =
        testing_support::twoWorkstations(tdb_->location(), "A", "B", kRounds, saveHeader);
    checkRounds(versions::Table::Claim,
                "SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = ?", done);
}

TEST_P(RowVersions, TwoWorkstationsSavingOneFirstComputationExactlyOneGoesThrough) {
    const auto done = computeAtOnce(tdb_->location());
    checkRounds(versions::Table::Computation,
                "SELECT MedDrug FROM Davrelon.tbMedActual WHERE IDNum = ?", done);
}

TEST_P(RowVersions, ARowStoredWithoutAVersionReadsAsZeroAndAnOpenedVersionSavesAgain) {
    EXPECT_EQ(versions::read(db(), versions::Table::Claim, "C1").number, 0);
    EXPECT_EQ(versions::read(db(), versions::Table::Computation, "C1").number, 0);
    for (qint64 n = 0; n < 3; ++n) {
        data::Transaction tx(db());
        versions::check(db(), versions::Table::Claim, {"C1", n});
        versions::stamp(db(), versions::Table::Claim, {"C1", n}, "E100");
        tx.commit();
    }
    const versions::Version v = versions::read(db(), versions::Table::Claim, " C1 ");
    EXPECT_EQ(v.number, 3);
    EXPECT_EQ(v.user, "E100");
    EXPECT_TRUE(v.at.isValid());
    data::Transaction tx(db());
    EXPECT_THROW(versions::check(db(), versions::Table::Claim, {"C1", 2}), data::RowChanged);
}

// Any row a person edits, keyed by one or more columns: opened new or stored, saved in turn,
// refused when another workstation saved it (or added it, or removed it) meanwhile.
TEST_P(RowVersions, AnyKindOfRowIsCheckedByItsKeyAndMovedOnByItsSave) {
    db().execute(
        "CREATE TABLE Davrelon.tbTestVersioned (Code TEXT, Part INTEGER, Name TEXT, RowVersion "
        "INTEGER, RowVersionUser TEXT, RowVersionAt TIMESTAMP)");
    const versions::RowKind kind{"Davrelon.tbTestVersioned", {"Code", "Part"}, "This record"};
    const QVariantList key{"K", 2};
    auto save = [&](const versions::OpenedRow& opened, const QString& user, bool add) {
        data::Transaction tx(db());
        versions::check(db(), kind, opened);
        if (add) {
            db().execute("INSERT INTO Davrelon.tbTestVersioned (Code, Part, Name) VALUES (?, ?, ?)",
                         {"K", 2, user});
        } else {
            db().execute("UPDATE Davrelon.tbTestVersioned SET Name = ? WHERE Code = ? AND Part = ?",
                         {user, "K", 2});
        }
        versions::stamp(db(), kind, opened, user);
        tx.commit();
    };
    // Two clerks open the new record; the first adds it, the second is refused.
    EXPECT_EQ(versions::read(db(), kind, key).number, 0);
    save({key, 0}, "E1", true);
    EXPECT_THROW(save({key, 0}, "E2", true), data::RowChanged);
    // Opened at 1 by two clerks: the first saves, the second is told who did.
    save({key, 1}, "E1", false);
    try {
        save({key, 1}, "E2", false);
        FAIL() << "the second save went through";
    } catch (const data::RowChanged& e) {
        EXPECT_TRUE(e.description().startsWith("This record was changed by E1 at "))
            << e.description().toStdString();
    }
    EXPECT_EQ(db().scalar("SELECT Name FROM Davrelon.tbTestVersioned").toString(), "E1");
    EXPECT_EQ(versions::read(db(), kind, key).number, 2);
    // Another part of the same code is another row.
    EXPECT_EQ(versions::read(db(), kind, {"K", 3}).number, 0);
    // A row stored before versions (none stamped) opens at 0 and saves; once removed, a save of
    // it as opened is refused.
    db().execute("INSERT INTO Davrelon.tbTestVersioned (Code, Part, Name) VALUES ('L', 1, 'old')");
    save({{"L", 1}, 0}, "E3", false);
    db().execute("DELETE FROM Davrelon.tbTestVersioned WHERE Code = 'L'");
    data::Transaction tx(db());
    EXPECT_THROW(versions::check(db(), kind, {{"L", 1}, 1}), data::RowChanged);
}

// A row opened as new that another workstation adds and stamps after this save's check (on
// PostgreSQL the check cannot lock a row that is not there yet): the stamp refuses the save.
TEST_P(RowVersions, AStampFromAVersionThatMovedOnRefusesTheSave) {
    db().execute(
        "CREATE TABLE Davrelon.tbTestRaced (Code TEXT PRIMARY KEY, Name TEXT, RowVersion "
        "INTEGER, RowVersionUser TEXT, RowVersionAt TIMESTAMP)");
    const versions::RowKind kind{"Davrelon.tbTestRaced", {"Code"}, "This record"};
    {
        data::Transaction tx(db());
        versions::check(db(), kind, {{"R"}, 0});
        // What the other workstation committed meanwhile, as this save's next statement sees it.
        db().execute(
            "INSERT INTO Davrelon.tbTestRaced (Code, Name, RowVersion, RowVersionUser) "
            "VALUES ('R', 'theirs', 1, 'E2')");
        db().execute("UPDATE Davrelon.tbTestRaced SET Name = 'mine' WHERE Code = 'R'");
        try {
            versions::stamp(db(), kind, {{"R"}, 0}, "E1");
            FAIL() << "stamped over another workstation's version";
        } catch (const data::RowChanged& e) {
            EXPECT_TRUE(e.description().startsWith("This record was changed by E2 at "))
                << e.description().toStdString();
        }
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbTestRaced").toInt(), 0);
}

TEST_P(RowVersions, AnAddOfAKeyAlreadyStoredIsADuplicateKeyWithAPlainMessage) {
    db().execute("CREATE TABLE Davrelon.tbTestUnique (Code TEXT PRIMARY KEY, Name TEXT)");
    db().execute("INSERT INTO Davrelon.tbTestUnique (Code, Name) VALUES (?, ?)", {"A", "one"});
    try {
        db().execute("INSERT INTO Davrelon.tbTestUnique (Code, Name) VALUES (?, ?)", {"A", "two"});
        FAIL() << "the second add went through";
    } catch (const data::DuplicateKey& e) {
        EXPECT_FALSE(e.description().contains("constraint")) << e.description().toStdString();
        EXPECT_TRUE(e.detail().contains("constraint")) << e.detail().toStdString();
    }
    EXPECT_EQ(db().scalar("SELECT Name FROM Davrelon.tbTestUnique").toString(), "one");
}

// A table of one row (the hospital's settings) is a kind without key columns; a key that
// several rows share (the vouchers of one admission) is versioned as one.
TEST_P(RowVersions, ATableOfOneRowAndAKeyOfSeveralRowsAreVersionedWhole) {
    db().execute(
        "CREATE TABLE Davrelon.tbTestSettings (Name TEXT, RowVersion INTEGER, RowVersionUser "
        "TEXT, RowVersionAt TIMESTAMP)");
    const versions::RowKind settings{"Davrelon.tbTestSettings", {}, "The settings"};
    db().execute("INSERT INTO Davrelon.tbTestSettings (Name) VALUES ('first')");
    {
        data::Transaction tx(db());
        versions::check(db(), settings, {{}, 0});
        versions::stamp(db(), settings, {{}, 0}, "E1");
        tx.commit();
    }
    EXPECT_EQ(versions::read(db(), settings, {}).number, 1);
    {
        data::Transaction tx(db());
        EXPECT_THROW(versions::check(db(), settings, {{}, 0}), data::RowChanged);
    }

    db().execute(
        "CREATE TABLE Davrelon.tbTestVouchers (IDNum TEXT, Note TEXT, RowVersion INTEGER, "
        "RowVersionUser TEXT, RowVersionAt TIMESTAMP)");
    const versions::RowKind vouchers{"Davrelon.tbTestVouchers", {"IDNum"}, "The vouchers"};
    auto addVoucher = [&](qint64 opened, const QString& user) {
        data::Transaction tx(db());
        versions::check(db(), vouchers, {{"1001"}, opened});
        db().execute("INSERT INTO Davrelon.tbTestVouchers (IDNum, Note) VALUES ('1001', ?)",
                     {user});
        versions::stamp(db(), vouchers, {{"1001"}, opened}, user);
        tx.commit();
    };
    // Two vouchers stored before versions, then three saves in turn: each stamps them all.
    db().execute("INSERT INTO Davrelon.tbTestVouchers (IDNum, Note) VALUES ('1001', 'a')");
    db().execute("INSERT INTO Davrelon.tbTestVouchers (IDNum, Note) VALUES ('1001', 'b')");
    addVoucher(0, "E1");
    addVoucher(1, "E2");
    EXPECT_THROW(addVoucher(1, "E3"), data::RowChanged);
    const versions::Version v = versions::read(db(), vouchers, {"1001"});
    EXPECT_EQ(v.number, 2);
    EXPECT_EQ(v.user, "E2");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbTestVouchers").toInt(), 4);
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbTestVouchers WHERE RowVersion = 2").toInt(),
        4);
}

// Two workstations adding the same new row of a table without a unique key at once: the check
// makes them wait for each other, so that the later one is refused instead of adding a second
// row beside the first.
TEST_P(RowVersions, TwoWorkstationsAddingOneNewRowWithoutAUniqueKeyAddItOnce) {
    db().execute(
        "CREATE TABLE Davrelon.tbTestLetters (IDNum TEXT, Writer TEXT, RowVersion INTEGER, "
        "RowVersionUser TEXT, RowVersionAt TIMESTAMP)");
    const versions::RowKind letters{"Davrelon.tbTestLetters", {"IDNum"}, "The letter"};
    const auto done = testing_support::twoWorkstations(
        tdb_->location(), "A", "B", kRounds, [&](data::Db& db, const QString& w, int i) {
            const versions::OpenedRow opened{{claimOf(i)}, 0};
            try {
                versions::check(db, letters, opened);
            } catch (const data::RowChanged& e) {
                return e.description();
            }
            db.execute("INSERT INTO Davrelon.tbTestLetters (IDNum, Writer) VALUES (?, ?)",
                       {claimOf(i), w});
            versions::stamp(db, letters, opened, w);
            return QString();
        });
    for (int i = 1; i <= kRounds; ++i) {
        SCOPED_TRACE(i);
        const int rows =
            db().scalar("SELECT COUNT(*) FROM Davrelon.tbTestLetters WHERE IDNum = ?", {claimOf(i)})
                .toInt();
        EXPECT_EQ(rows, i % 7 == 0 ? 0 : 1);
    }
    int refused = 0;
    for (const auto& step : done) {
        if (!step.result.isEmpty()) {
            ++refused;
            EXPECT_TRUE(step.result.startsWith("The letter was changed by "))
                << step.result.toStdString();
        }
    }
    EXPECT_LE(refused, kRounds);
}

TEST(RowVersionMessages, TheClerkIsToldWhoChangedTheClaimAndWhen) {
    struct Case {
        versions::Version stored;
        const char* text;
    } cases[] = {
        {{2, "E200", QDateTime(QDate(2024, 3, 5), QTime(14, 7))},
         "This claim was changed by E200 at 03/05/2024 02:07 PM since you opened it. Close and "
         "open it again to see the changes; your entries are kept on screen."},
        {{1, "", QDateTime()},
         "This claim was changed by another user at an unknown time since you opened it. Close "
         "and open it again to see the changes; your entries are kept on screen."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(versions::changedMessage(c.stored), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RowVersions,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
