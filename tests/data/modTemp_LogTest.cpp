/*
 * Runs modTemp::WriteLog and reads the log table back, to show that user, remark and admission
 * number are stored unaltered with a time from the server's clock, and that a failed insert
 * reaches the caller as data::DbError.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/modTemp.h"

namespace {

class WriteLogTest : public testing_support::BackendTest {};

TEST_P(WriteLogTest, WritesTheValuesAsGivenWithTheServersTime) {
    const QDateTime before = db().serverNow();
    modTemp::WriteLog("E100", "  Added Payment  w/ OR OR'12 Amt: 1500 ", "1001");
    modTemp::WriteLog("E100", "Reset TransmittalNum.", "");
    modTemp::WriteLog("E100", "Reset TransmittalNum.", "");
    const QDateTime after = db().serverNow();
    // The "Added" remark sorts before both "Reset" rows, so row 0 holds the payment entry and row
    // 1 is one of the two written with an empty admission number.
    const data::RecordSet rs = db().open(
        "SELECT UserID, Remarks, LoginPeriod, IDNum FROM Davrelon.tbMedLogs ORDER BY Remarks");
    ASSERT_EQ(rs.recordCount(), 3);  // the same row twice is kept twice
    EXPECT_EQ(rs.text("UserID"), "E100");
    EXPECT_EQ(rs.text("Remarks"), "  Added Payment  w/ OR OR'12 Amt: 1500 ");
    EXPECT_EQ(rs.text("IDNum"), "1001");
    for (int row = 0; row < 3; ++row) {
        const QDateTime logged = rs.at(row, 2).toDateTime();
        EXPECT_GE(logged, before);
        EXPECT_LE(logged, after);
    }
    EXPECT_FALSE(rs.at(1, 3).isNull());  // an empty admission number is stored as ""
    EXPECT_EQ(rs.at(1, 3).toString(), "");
}

TEST_P(WriteLogTest, AFailedInsertPassesToTheCaller) {
    db().execute("DROP TABLE Davrelon.tbMedLogs");
    EXPECT_THROW(modTemp::WriteLog("E100", "Click Recompute", "1001"), data::DbError);
}

INSTANTIATE_BACKENDS(WriteLogTest);

}  // namespace
