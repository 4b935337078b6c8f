// The numbers the claim record draws: new direct-filer claims and the payments of a claim, on
// one workstation and on two at once.
#include <QSet>
#include <map>

#include "ClaimRecordTestFixture.h"
#include "Workstations.h"
#include "data/Session.h"

using claim_testing::ClaimRecordTest;
using claim_testing::money;

namespace {

class ClaimRecordNumbers : public ClaimRecordTest {
  protected:
    // Saves a new direct-filer claim and returns the number it was given.
    QString saveNew(const QString& lastName) {
        auto c = fresh();
        c->setIdNum("NEW");
        c->setLastName(lastName);
        c->Save();
        return c->IdNum();
    }
    QString orderOf(const QString& orNumber) {
        return value("SELECT PaymentOrder FROM Davrelon.tbMedPayment WHERE ORNumber = ?",
                     {orNumber})
            .toString();
    }
    void pay(const QString& idNum, const QString& orNumber) {
        claim_->Payments().AddPayment(idNum, money("10"), QDate(2014, 2, 3), orNumber, "CLERK1");
    }
};

TEST_P(ClaimRecordNumbers, DirectFilerNumberOfARolledBackSaveIsGivenAgain) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('1041D')");
    {
        // The window's own transaction fails after the claim was saved inside it.
        data::Transaction abandoned(db());
        EXPECT_EQ(saveNew("ABANDONED"), "1042D");
    }
    EXPECT_EQ(saveNew("KEPT"), "1042D");
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1042D'").toString(),
              "KEPT");

    // A claim saved under a direct-filer number given elsewhere is passed.
    auto registered = fresh();
    registered->setIdNum("1500D");
    registered->Save();
    EXPECT_EQ(saveNew("AFTER"), "1501D");

    // The number of a claim deleted later is never given again.
    db().execute("DELETE FROM Davrelon.tbMedPatient WHERE IDNum = '1501D'");
    EXPECT_EQ(saveNew("NEXT"), "1502D");
    EXPECT_EQ(value("SELECT LastNumber FROM Davrelon.tbMedCounter "
                    "WHERE CounterName = 'DirectFilerClaim' AND CounterKey = ''")
                  .toInt(),
              1502);
}

TEST_P(ClaimRecordNumbers, PaymentOrderOfARolledBackPaymentIsGivenAgain) {
    pay("5005", "OR-1");
    {
        data::Transaction abandoned(db());
        pay("5005", "OR-LOST");
        EXPECT_EQ(orderOf("OR-LOST"), "2");
    }
    pay("5005", "OR-2");
    pay("5006", "OR-OTHER");
    // The order of a payment deleted later is never given again to the claim.
    db().execute("DELETE FROM Davrelon.tbMedPayment WHERE ORNumber = 'OR-2'");
    pay("5005 ", "OR-3");

    EXPECT_EQ(orderOf("OR-1"), "1");
    EXPECT_EQ(orderOf("OR-2"), "");
    EXPECT_EQ(orderOf("OR-OTHER"), "1");
    EXPECT_EQ(orderOf("OR-3"), "3");
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM Davrelon.tbMedPayment WHERE ORNumber = 'OR-LOST'").toInt(), 0);
    EXPECT_EQ(value("SELECT LastNumber FROM Davrelon.tbMedCounter "
                    "WHERE CounterName = 'PaymentOrder' AND CounterKey = '5005'")
                  .toInt(),
              3);
}

// Each thread stands for a workstation with its own connection to the same database: the session
// route gives a thread its own connection while the test runs.
thread_local data::Db* workstationConnection = nullptr;

class ConnectionPerThread {
  public:
    ConnectionPerThread() : saved_(data::sessionProvider()) {
        data::setSessionProvider({[fallback = saved_.connection]() -> data::Db& {
                                      return workstationConnection != nullptr
                                                 ? *workstationConnection
                                                 : fallback();
                                  },
                                  saved_.employeeCode});
    }
    ~ConnectionPerThread() { data::setSessionProvider(saved_); }
    ConnectionPerThread(const ConnectionPerThread&) = delete;
    ConnectionPerThread& operator=(const ConnectionPerThread&) = delete;

  private:
    data::SessionProvider saved_;
};

struct Drawn {
    QString idNum;
    QString lastName;
    QString firstName;
};

// Saves a new direct-filer claim through the claim record in the workstation's transaction.
Drawn saveClaim(data::Db& db, const QString& workstation, int i) {
    workstationConnection = &db;
    outside::ClaimRecord claim;
    claim.setIdNum("NEW");
    claim.setLastName(workstation);
    claim.setFirstName(QString::number(i));
    claim.Save();
    return {claim.IdNum(), workstation, claim.FirstName()};
}

TEST_P(ClaimRecordNumbers, TwoWorkstationsSavingAtOnceNeitherRepeatNorSkipANumber) {
    // A thousand numbers on the shared server. SQLite lets one writer at a time into its files
    // and a waiting one polls for the lock, so fewer there.
    const int perWorkstation = GetParam() == claim_testing::Backend::PostgreSQL ? 500 : 70;
    ConnectionPerThread perThread;
    const auto drawn =
        testing_support::twoWorkstations(tdb_->location(), QStringLiteral("FIRST"),
                                         QStringLiteral("SECOND"), perWorkstation, saveClaim);
    // Every kept claim has a number of its own and is stored as its workstation saved it.
    std::map<int, Drawn> kept;
    int rolledBack = 0;
    for (const auto& [d, keptStep] : drawn) {
        if (!keptStep) {
            ++rolledBack;
            continue;
        }
        ASSERT_TRUE(d.idNum.endsWith('D')) << d.idNum.toStdString();
        const int n = d.idNum.chopped(1).toInt();
        EXPECT_TRUE(kept.emplace(n, d).second) << "given twice: " << d.idNum.toStdString();
    }
    const int committed = 2 * perWorkstation - rolledBack;
    EXPECT_EQ(rolledBack, 2 * (perWorkstation / 7));
    ASSERT_EQ(static_cast<int>(kept.size()), committed);
    // None skipped: the kept numbers are 1 to the number of kept claims.
    EXPECT_EQ(kept.begin()->first, 1);
    EXPECT_EQ(kept.rbegin()->first, committed);

    data::RecordSet rs =
        db().open("SELECT IDNum, LastName, FirstName FROM Davrelon.tbMedPatient ORDER BY IDNum");
    ASSERT_EQ(rs.recordCount(), committed);
    for (; !rs.eof(); rs.moveNext()) {
        const auto found = kept.find(rs.text("IDNum").chopped(1).toInt());
        ASSERT_NE(found, kept.end()) << rs.text("IDNum").toStdString();
        EXPECT_EQ(rs.text("LastName"), found->second.lastName);
        EXPECT_EQ(rs.text("FirstName"), found->second.firstName);
    }
    EXPECT_EQ(value("SELECT LastNumber FROM Davrelon.tbMedCounter "
                    "WHERE CounterName = 'DirectFilerClaim'")
                  .toInt(),
              committed);
}

}  // namespace

CLAIM_RECORD_BACKENDS(ClaimRecordNumbers);
