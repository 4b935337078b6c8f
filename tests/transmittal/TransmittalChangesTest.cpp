// The transmittal saves tell the open windows what they changed once they commit, and never
// when they are rolled back.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <memory>

#include "HeardChanges.h"
#include "TestDb.h"
#include "claims/TransmittalGenerate.h"
#include "data/Db.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class TransmittalChanges : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        if (!tdb_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        data::Db& db = tdb_->db();
        data::Transaction tx(db);
        db.execute(
            "INSERT INTO Davrelon.tbMedIndexNumber (TransNum, RefiledNum) VALUES ('41', '7')");
        for (const char* id : {"TC-1", "TC-2"}) {
            db.execute("INSERT INTO Davrelon.tbMedPatient (IDNum, MemberType) VALUES (?, '1')",
                       {QString::fromLatin1(id)});
            db.execute(
                "INSERT INTO Davrelon.Davre_DumpTransmittal (IdNum, isRefiled, MemberType) "
                "VALUES (?, '0', '1')",
                {QString::fromLatin1(id)});
        }
        tx.commit();
    }

    data::Db& db() { return tdb_->db(); }

    static transmittal::GenerateRequest newBatch(const QStringList& ids) {
        transmittal::GenerateRequest r;
        r.isNew = true;
        for (const QString& id : ids) {
            r.listed << transmittal::ListedClaim{id, QString()};
        }
        r.each.userCode = QStringLiteral("U1");
        r.each.transDate = QDate(2024, 3, 5);
        r.each.kindLetter = QStringLiteral("O");
        r.each.category = QStringLiteral("E");
        r.number = {state::TransmittalNumbering::Counter, false, 1, 0};
        return r;
    }

    QString numberOf(const QString& id) {
        return db()
            .scalar(
                "SELECT COALESCE(TransmittalNum, '') FROM Davrelon.tbMedPatient WHERE IDNum = ?",
                {id})
            .toString()
            .trimmed();
    }

    std::unique_ptr<TestDb> tdb_;
};

TEST_P(TransmittalChanges, AGenerateAnnouncesEachClaimOnceItCommits) {
    testing_support::HeardChanges changes;
    const transmittal::GenerateOutcome out =
        transmittal::generateTransmittal(db(), newBatch({"TC-1", "TC-2"}));
    ASSERT_EQ(out.taken, (QStringList{"TC-1", "TC-2"}));
    EXPECT_EQ(changes.heard(), (QStringList{"Transmittal TC-1", "Transmittal TC-2"}));
    EXPECT_EQ(numberOf("TC-1"), "41");

    // Taking a claim out of its transmittal is announced too.
    changes.clear();
    transmittal::excludeFromTransmittal(db(), "TC-2", false);
    EXPECT_EQ(changes.heard(), QStringList{"Transmittal TC-2"});
}

TEST_P(TransmittalChanges, ARolledBackGenerateAnnouncesNothing) {
    testing_support::HeardChanges changes;
    {
        // The generate commits into a transaction that is then rolled back.
        data::Transaction outer(db());
        const transmittal::GenerateOutcome out =
            transmittal::generateTransmittal(db(), newBatch({"TC-1"}));
        ASSERT_EQ(out.taken, QStringList{"TC-1"});
        EXPECT_TRUE(changes.heard().isEmpty()) << "nothing is told before the commit";
    }
    EXPECT_TRUE(changes.heard().isEmpty());
    EXPECT_EQ(numberOf("TC-1"), "");

    // A list none of whose claims waits any more writes nothing and tells nothing.
    db().execute("DELETE FROM Davrelon.Davre_DumpTransmittal WHERE IdNum = 'TC-2'");
    const transmittal::GenerateOutcome none =
        transmittal::generateTransmittal(db(), newBatch({"TC-2"}));
    EXPECT_TRUE(none.nothingLeft);
    EXPECT_TRUE(changes.heard().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, TransmittalChanges,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL));

}  // namespace
