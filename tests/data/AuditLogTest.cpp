/*
 * Checks data::writeAuditRow by reading back the rows it puts in Davrelon.tbMedLogs. The row is
 * written through the connection passed in, so it shares that connection's open transaction and
 * fate, and a failure reaches the caller as DbError. The admission number is optional: only
 * std::nullopt becomes NULL, while an empty or null QString becomes an empty text.
 */
#include <gtest/gtest.h>

#include <optional>

#include "LookupDb.h"
#include "data/AuditLog.h"

namespace {

class AuditLogTest : public testing_support::BackendTest {
  protected:
    // Takes the connection as an argument so that the last test can count on two databases.
    int rows(data::Db& on) { return on.scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(); }
};

TEST_P(AuditLogTest, ARowHoldsItsAdmissionOrNone) {
    // The bounds come from the server's clock, so a difference from this machine's clock cannot
    // fail the test.
    const QDateTime before = db().serverNow();
    // The remarks start with A to D so that ORDER BY Remarks returns the rows in the order
    // written, as rows 0 to 3.
    data::writeAuditRow(db(), "E100", "A Purged 1001", QStringLiteral("1001"));
    data::writeAuditRow(db(), "SUP8", "B Save CF2 1001 REASON:  late", std::nullopt);
    data::writeAuditRow(db(), "E100", "C Added ICDCode :A09 ", QStringLiteral(""));
    data::writeAuditRow(db(), "E100", "D Reset TransmittalNum.", QString());
    const QDateTime after = db().serverNow();
    const data::RecordSet rs = db().open(
        "SELECT UserID, Remarks, LoginPeriod, IDNum FROM Davrelon.tbMedLogs ORDER BY Remarks");
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.at(0, "IDNum").toString(), "1001");
    EXPECT_TRUE(rs.at(1, "IDNum").isNull());  // no admission column of its own
    EXPECT_EQ(rs.at(1, "UserID").toString(), "SUP8");
    for (int row : {2, 3}) {  // an empty admission number is kept as ""
        EXPECT_FALSE(rs.at(row, "IDNum").isNull()) << row;
        EXPECT_EQ(rs.at(row, "IDNum").toString(), "") << row;
    }
    EXPECT_EQ(rs.at(2, "Remarks").toString(), "C Added ICDCode :A09 ");  // as given
    for (int row = 0; row < 4; ++row) {
        EXPECT_GE(rs.at(row, "LoginPeriod").toDateTime(), before) << row;
        EXPECT_LE(rs.at(row, "LoginPeriod").toDateTime(), after) << row;
    }
}

TEST_P(AuditLogTest, ARowWrittenInsideATransactionStandsOrFallsWithIt) {
    {
        // No commit follows, so leaving the block rolls back both the patient and the audit row.
        data::Transaction tx(db());
        db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('1001')");
        data::writeAuditRow(db(), "E9", "Purged 1001", QStringLiteral("1001"));
        EXPECT_EQ(rows(db()), 1);  // seen inside the transaction
    }                              // rolled back
    EXPECT_EQ(rows(db()), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedPatient"), 0);
    {
        data::Transaction tx(db());
        // The same number can be inserted again because the first block left nothing behind.
        db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('1001')");
        data::writeAuditRow(db(), "E9", "Purged 1001", QStringLiteral("1001"));
        tx.commit();
    }
    EXPECT_EQ(rows(db()), 1);
    EXPECT_EQ(fx().count("Davrelon.tbMedPatient"), 1);
}

TEST_P(AuditLogTest, ARowGoesToTheConnectionItIsGiven) {
    testing_support::TestDb other(GetParam());
    // Stops the test here if the second database cannot be used, since the lines below depend on
    // it.
    ASSERT_TRUE(other.available());
    data::writeAuditRow(other.db(), "E9", "elsewhere", QStringLiteral("1001"));
    EXPECT_EQ(rows(other.db()), 1);
    EXPECT_EQ(rows(db()), 0);

    // Dropping the table makes the next insert fail; the error must not be swallowed, or an audit
    // entry would be lost unnoticed.
    other.db().execute("DROP TABLE Davrelon.tbMedLogs");
    EXPECT_THROW(data::writeAuditRow(other.db(), "E9", "lost", std::nullopt), data::DbError);
}

INSTANTIATE_BACKENDS(AuditLogTest);

}  // namespace
