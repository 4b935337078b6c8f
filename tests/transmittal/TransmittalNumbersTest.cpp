// Transmittal numbers: the site variants of the counter, and two workstations generating at
// once.
#include <gtest/gtest.h>

#include <utility>

#include <QSet>
#include <map>

#include "LookupDb.h"
#include "TestDb.h"
#include "Workstations.h"
#include "claims/TransmittalCore.h"
#include "data/Db.h"
#include "data/DbError.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// Transmittal numbers are drawn here from a single counter row, and both the number given and the
// row left behind are checked, on SQLite and on PostgreSQL. A draw must run inside a transaction,
// which makes the number and the moved counter stand or fall together. Numbers already stored on
// claims count too, so tests that want a number passed over first write it to a claim. The last
// tests let two workstations draw at once and then compare the numbers given, the claims and the
// counter.
class TransmittalNumbers : public ::testing::TestWithParam<Backend> {
  protected:
    // Tests that loop over cases also call this themselves: it replaces the database, so every
    // case counts from the same seeded row.
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        if (!tdb_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        // The columns start at different values so that a draw from the wrong one is noticed.
        // TransNum and its like hold the next number to give, while Sequence holds the last one
        // given: 41 is given as 41, but 16 leads to 17.
        db().execute(
            "INSERT INTO Davrelon.tbMedIndexNumber (TransNum, RefiledNum, TransNumFFS, "
            "RefiledNumFFS, TransNumCaseRate, RefiledNumCaseRate, Sequence, YearNow) "
            "VALUES ('41', '7', '100', '200', '300', '400', '16', '2024')");
    }
    data::Db& db() { return tdb_->db(); }
    // Draws and commits, so the counter stays moved for the next call. The default type 5 suits
    // sites with one series; GOXT-Revised has no series for it and gives an empty number.
    QString draw(const QString& site, bool refiled, int type = 5, int year = 2024) {
        data::Transaction tx(db());
        const QString n = transmittal::drawTransmittalNumber(
            db(), {state::siteProfileFor(site).transmittalNumbering, refiled, type, year});
        tx.commit();
        return n;
    }
    // The order of the columns is relied on by the callers: first() is TransNum, and mid(6) is
    // Sequence followed by YearNow.
    QStringList counters() {
        const data::RecordSet rs = db().open(
            "SELECT TransNum, RefiledNum, TransNumFFS, RefiledNumFFS, TransNumCaseRate, "
            "RefiledNumCaseRate, Sequence, YearNow FROM Davrelon.tbMedIndexNumber");
        QStringList values;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            values << rs.value(c).toString();
        }
        return values;
    }

    std::unique_ptr<TestDb> tdb_;
};

TEST_P(TransmittalNumbers, EachSiteDrawsFromItsCounter) {
    struct Case {
        const char* site;
        bool refiled;
        int type;
        int serverYear;
        const char* number;
        QStringList after;
    };
    // Also the expected row for a draw that gives no number: the counters must then stay as they
    // were.
    const QStringList start{"41", "7", "100", "200", "300", "400", "16", "2024"};
    // Each row moves one column. A refiled draw of type 2 at GOXT-Revised takes 400 from
    // RefiledNumCaseRate, gives "CR400" and leaves 401; FEXOR moves Sequence from 16 to 17 and
    // puts the year in front.
    const std::vector<Case> cases{
        {"KORVAN", false, 5, 2024, "41", {"42", "7", "100", "200", "300", "400", "16", "2024"}},
        {"KORVAN", true, 5, 2024, "7", {"41", "8", "100", "200", "300", "400", "16", "2024"}},
        {"GOXT-Revised",
         true,
         2,
         2024,
         "CR400",
         {"41", "7", "100", "200", "300", "401", "16", "2024"}},
        {"GOXT-Revised",
         false,
         1,
         2024,
         "100",
         {"41", "7", "101", "200", "300", "400", "16", "2024"}},
        {"GOXT-Revised", false, 5, 2024, "", start},
        {"FEXOR", false, 5, 2024, "2024-17", {"41", "7", "100", "200", "300", "400", "17", "2024"}},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(draw(c.site, c.refiled, c.type, c.serverYear), c.number) << c.site;
        EXPECT_EQ(counters(), c.after) << c.site << " " << c.refiled << " " << c.type;
    }
}

TEST_P(TransmittalNumbers, TheTwoSeriesByTransmittalTypeNeverShareAStoredNumber) {
    // Both series are set to the same value on purpose: the CR prefix alone keeps their numbers
    // apart once they are stored in the one TransmittalNum column.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNumFFS = '5', TransNumCaseRate = '5'");
    EXPECT_EQ(draw("GOXT-Revised", false, 1), "5");
    EXPECT_EQ(draw("GOXT-Revised", false, 2), "CR5");
    // A case-rate number a claim already holds is passed over, by its own series only.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNumCaseRate = '5'");
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum, TransmittalNum) VALUES ('9', 'CR5')");
    EXPECT_EQ(draw("GOXT-Revised", false, 2), "CR6");
    // Claim 9 holds CR5 and claim 8 holds 6, neither of which equals a plain 5, so the
    // fee-for-service series may still give it.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNumFFS = '5'");
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum, TransmittalNum) VALUES ('8', '6')");
    EXPECT_EQ(draw("GOXT-Revised", false, 1), "5") << "the fee-for-service 5 is free";
    // Each transmittal's eClaims rows are its own claims only.
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum, TransmittalNum) VALUES ('7', '5')");
    // Claim 8 holds 6 and belongs to neither, so each number must bring back exactly one row.
    for (const auto& [number, claim] : {std::pair{"5", "7"}, std::pair{"CR5", "9"}}) {
        const data::RecordSet rows = db().call("DavreRep_PatientXML", {number});
        ASSERT_EQ(rows.recordCount(), 1) << number;
        EXPECT_EQ(rows.text("PxID").trimmed(), claim) << number;
    }
}

TEST_P(TransmittalNumbers, FexorNumbersCarryTheServersYearHoweverFarTheStoredYearLags) {
    for (const char* stored : {"2023", "2022"}) {
        SetUp();
        db().execute("UPDATE Davrelon.tbMedIndexNumber SET YearNow = ?", {stored});
        // The running number goes on from 16 to 17 when the year changes; it does not start again
        // at 1.
        EXPECT_EQ(draw("FEXOR", false), "2024-17") << stored;
        EXPECT_EQ(counters().mid(6), QStringList({"17", "2024"}));
        EXPECT_EQ(draw("FEXOR", true), "2024-18") << "refiled shares the running number";
    }
}

TEST_P(TransmittalNumbers, RolledBackDrawGivesItsNumberBackAndAnEditedCounterIsFollowed) {
    {
        // Leaving this block without a commit rolls the transaction back, and the counter returns
        // from 42 to 41.
        data::Transaction abandoned(db());
        EXPECT_EQ(transmittal::drawTransmittalNumber(
                      db(), {state::TransmittalNumbering::Counter, false, 5, 2024}),
                  "41");
    }
    EXPECT_EQ(counters().first(), "41");
    EXPECT_EQ(draw("KORVAN", false), "41");
    // The supervisor moves the counter on by hand: the next number follows it.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNum = '60'");
    EXPECT_EQ(draw("KORVAN", false), "60");
    EXPECT_EQ(counters().first(), "61");
    // There is no transaction open at this point, and drawing without one is an error, not a draw
    // that commits by itself.
    EXPECT_THROW(transmittal::drawTransmittalNumber(
                     db(), {state::TransmittalNumbering::Counter, false, 5, 2024}),
                 data::DbError);
}

TEST_P(TransmittalNumbers, ACounterLoweredByHandGivesItsNumberUnlessAStoredTransmittalHasIt) {
    // Numbers 41 to 60 given; the transmittals of 55 and 56 were never stored.
    for (int i = 41; i <= 60; ++i) {
        // Leaves the counter at 61, with 55 and 56 given but held by no claim.
        ASSERT_EQ(draw("KORVAN", false), QString::number(i));
        if (i != 55 && i != 56) {
            db().execute(
                "INSERT INTO Davrelon.tbMedPatient (IDNum, MemberType, TransmittalNum) "
                "VALUES (?, '1', ?)",
                {QStringLiteral("C%1").arg(i), QString::number(i)});
        }
    }
    struct Case {
        const char* setByHand;  // the counter table's TransNum as the hospital sets it
        const char* number;     // the number given next
        const char* after;      // TransNum after the drawing
    };
    // The rows build on one another and must stay in this order. In the fourth, the counter set to
    // 45 goes on at 62 and not at 55, which no claim holds: a stored number sends the draw back to
    // the point already reached, not to the next free one.
    const std::vector<Case> cases{
        {"55", "55", "56"},  // free: given next
        {"", "56", "57"},    // and followed from there ...
        {"", "61", "62"},    // ... until it meets a stored number (57)
        {"45", "62", "63"},  // 45 is stored: the counter goes on where it was
        {"80", "80", "81"},  // raised by hand: followed
    };
    for (const Case& c : cases) {
        // An empty text leaves the counter as the previous row left it.
        if (*c.setByHand != 0) {
            db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNum = ?",
                         {QString::fromLatin1(c.setByHand)});
        }
        EXPECT_EQ(draw("KORVAN", false), c.number) << "set to " << c.setByHand;
        EXPECT_EQ(counters().first(), c.after) << "set to " << c.setByHand;
    }
    // The refiled numbers and the FEXOR running number follow the same rule.
    EXPECT_EQ(draw("KORVAN", true), "7");
    EXPECT_EQ(draw("FEXOR", false), "2024-17");
    // One claim holds the refiled number 3 and the other 2024-10, the two numbers the next lowered
    // counters run into.
    db().execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, MemberType, RefiledNum) "
        "VALUES ('R3', '1', '3'), ('F10', '1', '2024-10')");
    // RefiledNum is the next number and Sequence the last one, so 3 leads to 3 and 9 leads to 10.
    // Both are stored, and the draws go on at 8 and 18.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET RefiledNum = '3', Sequence = '9'");
    EXPECT_EQ(draw("KORVAN", true), "8");       // 3 is a stored refiled number
    EXPECT_EQ(draw("FEXOR", true), "2024-18");  // 2024-10 is stored
    // Here 4 and 11 come up, which no claim holds, so they are given although higher numbers have
    // been used.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET RefiledNum = '4', Sequence = '10'");
    EXPECT_EQ(draw("KORVAN", true), "4");
    EXPECT_EQ(draw("FEXOR", false), "2024-11");
}

// What one step hands back, so that the numbers can be compared after both workstations have
// finished.
struct Generated {
    QString idNum;
    QString number;
};

// One transmittal of one claim, its number drawn and written in the workstation's transaction.
Generated generateOne(data::Db& db, const QString& prefix, int i) {
    const QString id = prefix + QString::number(i);
    const QString n = transmittal::drawTransmittalNumber(
        db, {state::TransmittalNumbering::Counter, false, 1, 2024});
    transmittal::ClaimWrite claim;
    claim.idNum = id;
    claim.userCode = prefix;
    claim.transDate = QDate(2024, 3, 5);
    claim.kindLetter = QStringLiteral("O");
    claim.category = QStringLiteral("E");
    transmittal::updateTransmittal(db, claim);
    // Puts the number on the claim within the transaction that drew it. A rollback then takes back
    // both, and the number can be given again without a gap.
    transmittal::writeNumber(db, id, false, n);
    transmittal::insertTransmittal(db, claim);
    return {id, n};
}

// The claims A1.. and B1.., each workstation generating one transmittal per claim at once.
struct Generation {
    std::map<int, QString> kept;  // number -> claim, of the committed transmittals
    int rolledBack = 0;
};

Generation generateAtOnce(TestDb& tdb, int perWorkstation) {
    data::Db& db = tdb.db();
    for (const char* prefix : {"A", "B"}) {
        // Committed before the workstations start, because their own connections could not see
        // uncommitted claims.
        data::Transaction tx(db);
        for (int i = 1; i <= perWorkstation; ++i) {
            db.execute("INSERT INTO Davrelon.tbMedPatient (IDNum, MemberType) VALUES (?, '1')",
                       {QString::fromLatin1(prefix) + QString::number(i)});
        }
        tx.commit();
    }
    const auto done = testing_support::twoWorkstations(
        tdb.location(), QStringLiteral("A"), QStringLiteral("B"), perWorkstation, generateOne);
    Generation run;
    // The flag beside each result tells whether its transaction was kept. A number from a
    // rolled-back step may rightly turn up again, so those are counted and left out of the
    // comparison.
    for (const auto& [g, keptStep] : done) {
        if (!keptStep) {
            ++run.rolledBack;
            continue;
        }
        // The map is keyed by number, so emplace reports false when two kept transmittals have the
        // same one.
        EXPECT_TRUE(run.kept.emplace(g.number.toInt(), g.idNum).second)
            << "given twice: " << g.number.toStdString();
    }
    // One step in seven is rolled back at each workstation: 500 steps give 71 each, 142 together,
    // and leave 858 kept.
    EXPECT_EQ(run.rolledBack, 2 * (perWorkstation / 7));
    EXPECT_EQ(static_cast<int>(run.kept.size()), 2 * perWorkstation - run.rolledBack);
    // The claims carry the numbers their workstations were given; the rolled-back ones none.
    data::RecordSet rs = db.open(
        "SELECT IDNum, TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum LIKE 'A%' OR "
        "IDNum LIKE 'B%'");
    // The prefixes in the query keep out claims such as OLD60, which hold numbers that were not
    // given in this run.
    int numbered = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString number = rs.text("TransmittalNum");
        if (number.isEmpty()) {
            continue;
        }
        ++numbered;
        // A number missing from the map would be added here with an empty claim, and the
        // comparison fails on it.
        EXPECT_EQ(run.kept[number.toInt()], rs.text("IDNum"));
    }
    EXPECT_EQ(numbered, static_cast<int>(run.kept.size()));
    return run;
}

TEST_P(TransmittalNumbers, TwoWorkstationsGeneratingAtOnceNeitherRepeatNorSkipANumber) {
    const Generation run = generateAtOnce(*tdb_, 500);
    // With 858 kept, the numbers must run from 41 to 898 and the counter must stand at 899. As the
    // map has no duplicates, the right first and last number and the right count prove there is no
    // gap.
    const int committed = static_cast<int>(run.kept.size());
    EXPECT_EQ(run.kept.begin()->first, 41);
    EXPECT_EQ(run.kept.rbegin()->first, 41 + committed - 1);
    EXPECT_EQ(counters().first().toInt(), 41 + committed);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal").toInt(), committed);
}

TEST_P(TransmittalNumbers, TwoWorkstationsFromALoweredCounterFillItsGapAndSkipTheStoredNumber) {
    // The counter has reached 1000; the hospital sets it back to 41, below a stored 60.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNum = '1000'");
    // Drawing 1000, not just setting it, records how far the counter has come, which is where it
    // resumes after meeting 60.
    EXPECT_EQ(draw("KORVAN", false), "1000");
    db().execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, MemberType, TransmittalNum) VALUES "
        "('OLD60', '1', '60'), ('OLD1000', '1', '1000')");
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNum = '41'");
    const Generation run = generateAtOnce(*tdb_, 100);
    // 41 to 59 first, then on from the counter: nothing twice, nothing skipped, 60 never.
    int expected = 41;
    // The map runs in number order. Of 200 steps 172 are kept: 19 of them take 41 to 59 and the
    // other 153 take 1001 to 1153, leaving the counter at 1154.
    for (const auto& [number, id] : run.kept) {
        EXPECT_EQ(number, expected) << id.toStdString();
        expected = expected == 59 ? 1001 : expected + 1;
    }
    EXPECT_EQ(counters().first().toInt(), expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, TransmittalNumbers,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
