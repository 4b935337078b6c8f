// Transmittal numbers: the site variants of the counter, and two workstations generating at
// once.
#include <gtest/gtest.h>

#include <QSet>
#include <exception>
#include <map>
#include <thread>

#include "LookupDb.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "transmittal/TransmittalCore.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class TransmittalNumbers : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        if (!tdb_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        db().execute(
            "INSERT INTO Davrelon.tbMedIndexNumber (TransNum, RefiledNum, TransNumFFS, "
            "RefiledNumFFS, TransNumCaseRate, RefiledNumCaseRate, Sequence, YearNow) "
            "VALUES ('41', '7', '100', '200', '300', '400', '16', '2024')");
    }
    data::Db& db() { return tdb_->db(); }
    QString draw(const QString& site, bool refiled, int type = 5, int year = 2024) {
        data::Transaction tx(db());
        const QString n = transmittal::drawTransmittalNumber(db(), {site, refiled, type, year});
        tx.commit();
        return n;
    }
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
    const QStringList start{"41", "7", "100", "200", "300", "400", "16", "2024"};
    const std::vector<Case> cases{
        {"KORVAN", false, 5, 2024, "41", {"42", "7", "100", "200", "300", "400", "16", "2024"}},
        {"KORVAN", true, 5, 2024, "7", {"41", "8", "100", "200", "300", "400", "16", "2024"}},
        {"GOXT-Revised",
         true,
         2,
         2024,
         "400",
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

TEST_P(TransmittalNumbers, FexorNumbersCarryTheServersYearHoweverFarTheStoredYearLags) {
    for (const char* stored : {"2023", "2022"}) {
        SetUp();
        db().execute("UPDATE Davrelon.tbMedIndexNumber SET YearNow = ?", {stored});
        EXPECT_EQ(draw("FEXOR", false), "2024-17") << stored;
        EXPECT_EQ(counters().mid(6), QStringList({"17", "2024"}));
        EXPECT_EQ(draw("FEXOR", true), "2024-18") << "refiled shares the running number";
    }
}

TEST_P(TransmittalNumbers, RolledBackDrawGivesItsNumberBackAndAnEditedCounterIsFollowed) {
    {
        data::Transaction abandoned(db());
        EXPECT_EQ(transmittal::drawTransmittalNumber(db(), {"KORVAN", false, 5, 2024}), "41");
    }
    EXPECT_EQ(counters().first(), "41");
    EXPECT_EQ(draw("KORVAN", false), "41");
    // The supervisor moves the counter on by hand: the next number follows it.
    db().execute("UPDATE Davrelon.tbMedIndexNumber SET TransNum = '60'");
    EXPECT_EQ(draw("KORVAN", false), "60");
    EXPECT_EQ(counters().first(), "61");
    EXPECT_THROW(transmittal::drawTransmittalNumber(db(), {"KORVAN", false, 5, 2024}),
                 data::DbError);
}

struct Generated {
    QString idNum;
    QString number;
    bool kept = false;
};

// One workstation generating `count` transmittals of one claim each on its own connection;
// every seventh transaction is rolled back after its number was drawn and written.
void generate(const QString& location, const QString& prefix, int count,
              std::vector<Generated>& done, std::exception_ptr& failure) {
    try {
        data::Db db(location);
        for (int i = 1; i <= count; ++i) {
            const QString id = prefix + QString::number(i);
            const bool keep = i % 7 != 0;
            data::Transaction tx(db);
            const QString n = transmittal::drawTransmittalNumber(db, {"KORVAN", false, 1, 2024});
            transmittal::ClaimWrite claim;
            claim.idNum = id;
            claim.userCode = prefix;
            claim.transDate = QDate(2024, 3, 5);
            claim.kindLetter = QStringLiteral("O");
            claim.category = QStringLiteral("E");
            transmittal::updateTransmittal(db, claim);
            transmittal::writeNumber(db, id, false, n);
            transmittal::insertTransmittal(db, claim);
            if (keep) {
                tx.commit();
            }
            done.push_back({id, n, keep});
        }
    } catch (...) {
        failure = std::current_exception();
    }
}

TEST_P(TransmittalNumbers, TwoWorkstationsGeneratingAtOnceNeitherRepeatNorSkipANumber) {
    const int perWorkstation = 500;
    for (const char* prefix : {"A", "B"}) {
        data::Transaction tx(db());
        for (int i = 1; i <= perWorkstation; ++i) {
            db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum, MemberType) VALUES (?, '1')",
                         {QString::fromLatin1(prefix) + QString::number(i)});
        }
        tx.commit();
    }
    std::vector<Generated> first, second;
    std::exception_ptr firstFailure, secondFailure;
    {
        std::thread a(generate, tdb_->location(), QStringLiteral("A"), perWorkstation,
                      std::ref(first), std::ref(firstFailure));
        std::thread b(generate, tdb_->location(), QStringLiteral("B"), perWorkstation,
                      std::ref(second), std::ref(secondFailure));
        a.join();
        b.join();
    }
    for (const std::exception_ptr& failure : {firstFailure, secondFailure}) {
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                FAIL() << e.what();
            }
        }
    }
    std::map<int, QString> kept;
    int rolledBack = 0;
    for (const auto* list : {&first, &second}) {
        for (const Generated& g : *list) {
            if (!g.kept) {
                ++rolledBack;
                continue;
            }
            EXPECT_TRUE(kept.emplace(g.number.toInt(), g.idNum).second)
                << "given twice: " << g.number.toStdString();
        }
    }
    const int committed = 2 * perWorkstation - rolledBack;
    EXPECT_EQ(rolledBack, 2 * (perWorkstation / 7));
    ASSERT_EQ(static_cast<int>(kept.size()), committed);
    EXPECT_EQ(kept.begin()->first, 41);
    EXPECT_EQ(kept.rbegin()->first, 41 + committed - 1);
    EXPECT_EQ(counters().first().toInt(), 41 + committed);
    // The claims carry the numbers their workstations were given; the rolled-back ones none.
    data::RecordSet rs = db().open("SELECT IDNum, TransmittalNum FROM Davrelon.tbMedPatient");
    int numbered = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString number = rs.text("TransmittalNum");
        if (number.isEmpty()) {
            continue;
        }
        ++numbered;
        EXPECT_EQ(kept[number.toInt()], rs.text("IDNum"));
    }
    EXPECT_EQ(numbered, committed);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedTransmittal").toInt(), committed);
}

INSTANTIATE_TEST_SUITE_P(Backends, TransmittalNumbers,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
