// Claims added to existing transmittals by two workstations at once, and a date's transmitted
// claims regenerated after another workstation moved one: each claim stays in one transmittal,
// and what a workstation leaves out it names.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "TestDb.h"
#include "Workstations.h"
#include "claims/TransmittalCore.h"
#include "data/Db.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

constexpr int kAddingRounds = 30;

// The transmittal each workstation adds its claims to.
QString transmittalOf(const QString& workstation) {
    return workstation == QLatin1String("A") ? QStringLiteral("41") : QStringLiteral("42");
}

// Round i: the first workstation adds claims Ri-1..Ri-3, the second Ri-2..Ri-4; none had a
// number when the lists were read.
QList<transmittal::ListedClaim> addedBy(const QString& workstation, int round) {
    const int first = workstation == QLatin1String("A") ? 1 : 2;
    QList<transmittal::ListedClaim> claims;
    for (int k = first; k < first + 3; ++k) {
        claims.append({QStringLiteral("R%1-%2").arg(round).arg(k), QString()});
    }
    return claims;
}

// Records a claim in a transmittal as the generating steps do.
void record(data::Db& db, const QString& id, const QString& user, const QString& number) {
    transmittal::ClaimWrite claim;
    claim.idNum = id;
    claim.userCode = user;
    claim.transDate = QDate(2024, 3, 5);
    claim.kindLetter = QStringLiteral("O");
    claim.category = QStringLiteral("E");
    transmittal::updateTransmittal(db, claim);
    transmittal::writeNumber(db, id, false, number);
    transmittal::insertTransmittal(db, claim);
}

struct Added {
    QString user;
    QStringList taken;
    QStringList leftOut;
};

Added addToTransmittal(data::Db& db, const QString& user, int round) {
    const transmittal::Taking t = transmittal::takeListedClaims(db, addedBy(user, round), false);
    for (const QString& id : t.taken) {
        record(db, id, user, transmittalOf(user));
    }
    return {user, t.taken, t.leftOut};
}

class ListedTaking : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        data::Transaction tx(db());
        for (int round = 1; round <= kAddingRounds; ++round) {
            for (int k = 1; k <= 4; ++k) {
                db().execute(
                    "INSERT INTO Davrelon.tbMedPatient (IDNum, MemberType) VALUES (?, '1')",
                    {QStringLiteral("R%1-%2").arg(round).arg(k)});
            }
        }
        tx.commit();
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(ListedTaking, TwoWorkstationsAddingOverlappingClaimsPutEachInOneTransmittal) {
    const auto done =
        testing_support::twoWorkstations(tdb_->location(), QStringLiteral("A"), QStringLiteral("B"),
                                         kAddingRounds, addToTransmittal);
    std::map<QString, QString> claimNumber;  // claim -> the transmittal that kept it
    for (const auto& [a, kept] : done) {
        if (!kept) {
            continue;
        }
        for (const QString& id : a.taken) {
            EXPECT_TRUE(claimNumber.emplace(id, transmittalOf(a.user)).second)
                << id.toStdString() << " in two transmittals";
        }
    }
    for (const auto& [a, kept] : done) {
        const QString other =
            a.user == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        for (const QString& text : a.leftOut) {
            const QString id = text.section(QLatin1Char(' '), 0, 0);
            ASSERT_TRUE(claimNumber.count(id)) << text.toStdString();
            EXPECT_EQ(text, transmittal::leftOutMessage(id, claimNumber[id], other));
        }
        EXPECT_EQ(a.taken.size() + a.leftOut.size(), 3);
    }
    // What is stored agrees: one number and one transmittal record per claim taken, none else.
    data::RecordSet rs = db().open(
        "SELECT P.IDNum, COALESCE(P.TransmittalNum, '') AS Num, "
        "(SELECT COUNT(*) FROM Davrelon.tbMedTransmittal T WHERE T.IDNum = P.IDNum) AS Records "
        "FROM Davrelon.tbMedPatient P");
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        const QString id = rs.text("IDNum");
        const auto it = claimNumber.find(id);
        const bool taken = it != claimNumber.end();
        EXPECT_EQ(rs.text("Num"), taken ? it->second : QString()) << id.toStdString();
        EXPECT_EQ(rs.value("Records").toInt(), taken ? 1 : 0) << id.toStdString();
    }
    EXPECT_EQ(rows, 4 * kAddingRounds);
}

TEST_P(ListedTaking, RegeneratingLeavesOutTheClaimsMovedSinceTheListWasRead) {
    // The list of the date showed R1-1 and R1-2 in transmittal 41 and R1-3 without a number.
    for (const char* id : {"R1-1", "R1-2"}) {
        record(db(), id, "E100", "41");
    }
    // Meanwhile another workstation moved R1-1 to transmittal 42, took R1-2 out of its
    // transmittal, and put R1-3 in transmittal 43.
    record(db(), "R1-1", "E200", "42");
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET TransmittalNum = NULL, TransUserID = ? "
        "WHERE IDNum = ?",
        {"E200", "R1-2"});
    record(db(), "R1-3", "E200", "43");
    record(db(), "R1-4", "E100", "41");
    transmittal::Taking t;
    {
        data::Transaction tx(db());  // rolled back: the take writes nothing of its own
        t = transmittal::takeListedClaims(
            db(), {{"R1-1", "41"}, {"R1-2", "41"}, {"R1-3", ""}, {"R1-4", "41"}}, false);
    }
    EXPECT_EQ(t.taken, QStringList({"R1-4"}));
    EXPECT_EQ(t.leftOut,
              QStringList({"R1-1 was put in transmittal 42 by E200 meanwhile; it is left out of "
                           "this one.",
                           "R1-2 was taken out of transmittal 41 meanwhile (last by E200); it is "
                           "left out of this one.",
                           "R1-3 was put in transmittal 43 by E200 meanwhile; it is left out of "
                           "this one."}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ListedTaking,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
