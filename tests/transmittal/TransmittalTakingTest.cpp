// Two workstations generating transmittals at once over overlapping claims of the shared list:
// each claim goes into one transmittal only, and the one that comes second is told which claims
// it left out.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>
#include <memory>

#include "TestChild.h"
#include "TestDb.h"
#include "Workstations.h"
#include "claims/TransmittalCore.h"
#include "data/Db.h"
#include "data/DbError.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// Shared by the seeding, both workstations and the checks, which therefore agree on 50 rounds of 4
// claims, 200 in all.
constexpr int kRounds = 50;

// Round i: the first workstation generates claims Ri-1..Ri-3, the second Ri-2..Ri-4.
QStringList claimsOf(const QString& workstation, int round) {
    // Any name other than A gets the second range. In round 3, A asks for R3-1, R3-2 and R3-3 and
    // B for R3-2, R3-3 and R3-4, so claims 2 and 3 are contested while 1 and 4 have one taker
    // each.
    const int first = workstation == QLatin1String("A") ? 1 : 2;
    QStringList ids;
    for (int k = first; k < first + 3; ++k) {
        ids << QStringLiteral("R%1-%2").arg(round).arg(k);
    }
    return ids;
}

// What one workstation got out of one round. taken holds bare claim ids, but leftOut holds whole
// messages that begin with the id, which checkTakings relies on.
struct TakingGenerated {
    QString user;
    QStringList taken;
    QStringList leftOut;
    QString number;  // "" when nothing was left to generate
};

// The generating steps of the transmittal window, in the workstation's transaction.
TakingGenerated generate(data::Db& db, const QString& user, int round) {
    // Nothing is committed here: the caller owns the transaction, and rolling it back must undo
    // the taking, the number and the records together.
    TakingGenerated g{user, {}, {}, {}};
    const transmittal::Taking t = transmittal::takeWaitingClaims(db, claimsOf(user, round), false);
    g.taken = t.taken;
    g.leftOut = t.leftOut;
    // Returns before a number is drawn, since a number spent on an empty transmittal would leave a
    // gap in the run that checkTakings follows.
    if (t.taken.isEmpty()) {
        return g;
    }
    g.number = transmittal::drawTransmittalNumber(
        db, {state::TransmittalNumbering::Counter, false, 1, 2024});
    // One pass per claim gives it the shared number and one transmittal record, the two things
    // checkTakings later looks up for each claim.
    for (const QString& id : t.taken) {
        transmittal::ClaimWrite claim;
        claim.idNum = id;
        claim.userCode = user;
        claim.transDate = QDate(2024, 3, 5);
        claim.kindLetter = QStringLiteral("O");
        claim.category = QStringLiteral("E");
        transmittal::updateTransmittal(db, claim);
        transmittal::writeNumber(db, id, false, g.number);
        transmittal::insertTransmittal(db, claim);
    }
    return g;
}

class TransmittalTaking : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        // GTEST_SKIP leaves SetUp here, and gtest then does not run the test body, so the tests
        // may use tdb_ without asking again.
        if (!tdb_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        data::Db& db = tdb_->db();
        // All seeding is one transaction, committed before any workstation starts, so that they
        // find the complete list.
        data::Transaction tx(db);
        // TransNum holds the next number to give, so the first transmittal gets 41, the start
        // value in checkTakings.
        db.execute(
            "INSERT INTO Davrelon.tbMedIndexNumber (TransNum, RefiledNum) VALUES ('41', '7')");
        for (int round = 1; round <= kRounds; ++round) {
            // Each claim needs both rows: the patient row that receives the number and the waiting
            // row that a workstation takes away.
            for (int k = 1; k <= 4; ++k) {
                const QString id = QStringLiteral("R%1-%2").arg(round).arg(k);
                db.execute("INSERT INTO Davrelon.tbMedPatient (IDNum, MemberType) VALUES (?, '1')",
                           {id});
                db.execute(
                    "INSERT INTO Davrelon.Davre_DumpTransmittal (IdNum, isRefiled, MemberType) "
                    "VALUES (?, '0', '1')",
                    {id});
            }
        }
        tx.commit();
    }
    std::unique_ptr<TestDb> tdb_;
};

// What two workstations generated, checked against each other and against what is stored.
void checkTakings(data::Db& db,
                  const std::vector<testing_support::WorkstationStep<TakingGenerated>>& done) {
    std::map<int, QString> numbers;          // committed number -> workstation
    std::map<QString, QString> claimNumber;  // claim -> the number of its committed transmittal
    // This pass has to finish before messages are checked, because a claim left out in one step
    // may be held by a step that stands later in the vector.
    for (const auto& [g, kept] : done) {
        // A rolled back step holds nothing: its number may be given again and its claims may go
        // into another transmittal, so counting it would report false duplicates.
        if (!kept || g.number.isEmpty()) {
            continue;
        }
        EXPECT_TRUE(numbers.emplace(g.number.toInt(), g.user).second) << "given twice";
        for (const QString& id : g.taken) {
            EXPECT_TRUE(claimNumber.emplace(id, g.number).second)
                << id.toStdString() << " in two transmittals";
        }
    }
    // Rolled back steps are checked here as well: what they were told about left out claims must
    // be true even though they kept nothing.
    for (const auto& [g, kept] : done) {
        // Each claim left out is named with the transmittal that holds it and who made it.
        for (const QString& text : g.leftOut) {
            const QString id = text.section(QLatin1Char(' '), 0, 0);
            // A claim may be left out only for a committed transmittal. Leaving it out because of
            // a taking that was later rolled back would fail here.
            ASSERT_TRUE(claimNumber.count(id)) << text.toStdString();
            const QString other =
                g.user == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
            EXPECT_EQ(text, transmittal::leftOutMessage(id, claimNumber[id], other));
        }
        // No claim asked for may vanish silently: the three of a round are either taken or named
        // as left out.
        EXPECT_EQ(g.taken.size() + g.leftOut.size(), 3);
    }
    // The numbers run on from 41 with none skipped.
    int expected = 41;
    // The map runs in ascending order, so comparing with a counter finds any gap. 86 committed
    // transmittals must carry 41 to 126, which leaves expected at 127, the value TransNum must
    // then hold.
    for (const auto& [n, user] : numbers) {
        EXPECT_EQ(n, expected++);
    }
    EXPECT_EQ(db.scalar("SELECT TransNum FROM Davrelon.tbMedIndexNumber").toInt(), expected);
    // What is stored agrees: each claim holds the number of the one transmittal that took it and
    // has one transmittal record; the others still wait on the list.
    data::RecordSet rs = db.open(
        "SELECT P.IDNum, COALESCE(P.TransmittalNum, '') AS Num, "
        "(SELECT COUNT(*) FROM Davrelon.tbMedTransmittal T WHERE T.IDNum = P.IDNum) AS Records, "
        "(SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal D WHERE D.IdNum = P.IDNum) "
        "AS Waiting FROM Davrelon.tbMedPatient P");
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        // Claims absent from claimNumber, such as those whose only takings were rolled back, must
        // look untouched: no number, no record and still one waiting row.
        const QString id = rs.text("IDNum");
        const auto it = claimNumber.find(id);
        const bool generated = it != claimNumber.end();
        EXPECT_EQ(rs.text("Num"), generated ? it->second : QString()) << id.toStdString();
        EXPECT_EQ(rs.value("Records").toInt(), generated ? 1 : 0) << id.toStdString();
        EXPECT_EQ(rs.value("Waiting").toInt(), generated ? 0 : 1) << id.toStdString();
    }
    // Makes sure the loop really saw all 200 claims, since an empty result would pass it without a
    // single check.
    EXPECT_EQ(rows, 4 * kRounds);
}

TEST_P(TransmittalTaking, NoClaimGoesIntoTwoTransmittalsAndEachLeftOutClaimIsNamed) {
    // generate is handed over as the step to run for a workstation and a round; the result tells
    // for each step whether it was kept.
    const auto done = testing_support::twoWorkstations(tdb_->location(), QStringLiteral("A"),
                                                       QStringLiteral("B"), kRounds, generate);
    checkTakings(tdb_->db(), done);
}

// The parent passes these to its children. The location also serves as the switch: without it the
// child test skips itself.
const char* const kTakingLocationVar = "DAVRELON_TAKING_LOCATION";
const char* const kTakingUserVar = "DAVRELON_TAKING_USER";
const char* const kTakingSyncVar = "DAVRELON_TAKING_SYNC";

// The child's part: a workstation of its own process that, at the word, generates its claims of
// every round as fast as it can, rolling every seventh back; one line per round.
TEST(TransmittalTakingChild, GeneratesEveryRoundAtTheWord) {
    const QString location = qEnvironmentVariable(kTakingLocationVar);
    // In an ordinary run of all tests this one has no database to work on and must not count as a
    // failure.
    if (location.isEmpty()) {
        GTEST_SKIP() << "run by the TransmittalTaking tests in a process of its own";
    }
    const QString user = qEnvironmentVariable(kTakingUserVar);
    const QDir sync(qEnvironmentVariable(kTakingSyncVar));
    try {
        data::Db db(location);
        // Written after the database is open, so that the time needed to connect does not give
        // either process a head start.
        testing_support::makeWordFile(sync.filePath(user + QStringLiteral(".ready")));
        // If the wait fails, no ROUND line is printed and the parent notices by its count of
        // rounds.
        if (testing_support::waitForWordFile(sync.filePath(QStringLiteral("go")))) {
            for (int round = 1; round <= kRounds; ++round) {
                // Both children roll back the same rounds, 7, 14 up to 49, so the four claims of
                // those rounds must all be waiting at the end. That leaves 43 kept rounds for
                // each.
                const bool keep = round % 7 != 0;
                data::Transaction tx(db);
                const TakingGenerated g = generate(db, user, round);
                if (keep) {
                    tx.commit();
                }
                // Printed after the commit, so a commit that throws yields an ERROR line and not a
                // round reported as kept. Tabs separate the fields, commas the ids and '|' the
                // messages; the parent splits by the same signs.
                std::printf("ROUND\t%d\t%s\t%s\t%s\n", keep ? 1 : 0, g.number.toUtf8().constData(),
                            g.taken.join(QLatin1Char(',')).toUtf8().constData(),
                            g.leftOut.join(QLatin1Char('|')).toUtf8().constData());
            }
        }
    } catch (const data::DbError& e) {
        // The exit code is 0 in this case too, so this line is what tells the parent of a database
        // error.
        std::printf("ERROR\t%s\n", e.description().toUtf8().constData());
    }
    // Needed because _exit does not flush stdio buffers; without it the last rounds could be lost
    // when stdout is a pipe.
    std::fflush(stdout);
    _exit(0);
}

// The same as two processes of their own, as two workstations are.
TEST_P(TransmittalTaking, TwoProcessesPutNoClaimIntoTwoTransmittals) {
    // Declared before children, so it is destroyed after them.
    QTemporaryDir sync;
    ASSERT_TRUE(sync.isValid());
    std::vector<std::unique_ptr<testing_support::TestChild>> children;
    const QStringList users{QStringLiteral("A"), QStringLiteral("B")};
    for (const QString& user : users) {
        children.push_back(std::make_unique<testing_support::TestChild>(
            QStringLiteral("TransmittalTakingChild.GeneratesEveryRoundAtTheWord"),
            QMap<QString, QString>{{kTakingLocationVar, tdb_->location()},
                                   {kTakingUserVar, user},
                                   {kTakingSyncVar, sync.path()}}));
    }
    // Both children have to be ready before the word is given, or the first could finish many
    // rounds alone and the two would hardly compete.
    for (const QString& user : users) {
        ASSERT_TRUE(testing_support::waitForWordFile(
            QDir(sync.path()).filePath(user + QStringLiteral(".ready"))));
    }
    testing_support::makeWordFile(QDir(sync.path()).filePath(QStringLiteral("go")));
    std::vector<testing_support::WorkstationStep<TakingGenerated>> done;
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(children[w]->finish(), 0) << children[w]->everything();
        int rounds = 0;
        for (const QString& line : children[w]->output().split(QLatin1Char('\n'))) {
            ASSERT_FALSE(line.startsWith(QStringLiteral("ERROR"))) << line.toStdString();
            // The child is a gtest run itself and prints other lines as well, which are passed
            // over.
            if (!line.startsWith(QStringLiteral("ROUND\t"))) {
                continue;
            }
            const QStringList f = line.split(QLatin1Char('\t'));
            // Empty fields are kept by this split, so a round with nothing left out still has
            // five.
            ASSERT_EQ(f.size(), 5) << line.toStdString();
            TakingGenerated g{users[w], {}, {}, f[2]};
            // Splitting an empty text would otherwise give one empty entry, which would count as a
            // claim and upset the sum of three.
            g.taken = f[3].split(QLatin1Char(','), Qt::SkipEmptyParts);
            g.leftOut = f[4].split(QLatin1Char('|'), Qt::SkipEmptyParts);
            done.push_back({g, f[1] == QLatin1String("1")});
            ++rounds;
        }
        // Catches a child that stopped early, whose missing rounds the later checks could not see.
        EXPECT_EQ(rounds, kRounds) << children[w]->everything();
    }
    checkTakings(tdb_->db(), done);
}

// The number decides the wording. With one, the message names the transmittal and the user, or
// "another user" if none is known; without one, it says the claim was taken off the list.
TEST(TransmittalTakingMessages, TheLeftOutClaimIsNamedWithItsTransmittalAndItsUser) {
    struct Case {
        const char* number;
        const char* user;
        const char* text;
    } cases[] = {
        {"42", "E200",
         "1001 was put in transmittal 42 by E200 meanwhile; it is left out of this one."},
        {"42", "",
         "1001 was put in transmittal 42 by another user meanwhile; it is left out of "
         "this one."},
        {"", "E200",
         "1001 was taken off the list of claims waiting meanwhile (last by E200); it is left out "
         "of this one."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transmittal::leftOutMessage("1001", c.number, c.user), c.text) << c.text;
    }
}

// Names each instance after its backend. PostgreSQL is listed even where no cluster is set up, as
// SetUp then skips it.
INSTANTIATE_TEST_SUITE_P(Backends, TransmittalTaking,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
