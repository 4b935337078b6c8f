/*
 * Checks data::BatchInsert, which gathers rows and writes several with one INSERT. A full group is
 * sent during add(), and finish() sends the remainder, so a caller that omits finish() loses the
 * rows still waiting. The fixture makes a small table with text, number, date and time columns on
 * each backend, and the tests read it back to compare values, NULLs and counts.
 */
#include <gtest/gtest.h>

#include "TestDb.h"
#include "data/BatchInsert.h"
#include "data/Db.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

class BatchInsertTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam(), false);
        REQUIRE_BACKEND(*tdb_);
        // PostgreSQL needs the schema before the table. SQLite has no CREATE SCHEMA; there the
        // prefix names an attached database.
        if (db().isPostgres()) {
            db().execute("CREATE SCHEMA IF NOT EXISTS Davrelon");
        }
        db().execute(
            "CREATE TABLE Davrelon.tbBatchItems (IDNum TEXT, Name TEXT, Amount NUMERIC(18,4), "
            "AdmDate DATE, Posted TIMESTAMP)");
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(BatchInsertTest, WritesRowsInSeveralStatementsWithTheirValues) {
    // 5 columns and at most 12 parameters: two rows a statement, the last one alone
    data::BatchInsert out(db(), "Davrelon.tbBatchItems",
                          {"IDNum", "Name", "Amount", "AdmDate", "Posted"}, 12);
    // 12 / 5 rounds down to 2 rows, or 10 parameters; a third row would need 15. Five rows
    // therefore go out as 2, 2 and 1.
    ASSERT_EQ(out.rowsPerStatement(), 2);
    const QDateTime posted(QDate(2013, 9, 1), QTime(7, 5, 9));
    // row 3 has no name (NULL), row 4 a null text, which is an empty text as Db binds it
    const auto name = [](int i) {
        // The quote, semicolon and dashes would break the statement if values were pasted into its
        // text.
        return i == 3 ? QVariant()
                      : QVariant(i == 4 ? QString() : "O'Neil; --" + QString::number(i));
    };
    for (int i = 0; i < 5; ++i) {
        out.add({QString::number(1000 + i), name(i), QString("%1.25").arg(i),
                 QDate(2009, 4, 5).addDays(i), posted.addSecs(i)});
    }
    // The fifth row is still waiting, as its group of two is not full.
    EXPECT_EQ(out.rowsWritten(), 4);
    out.finish();
    EXPECT_EQ(out.rowsWritten(), 5);
    out.finish();  // nothing left: no statement
    // The numbers all have four digits, so their text order is the order in which they were added.
    const data::RecordSet rs = db().open("SELECT * FROM Davrelon.tbBatchItems ORDER BY IDNum");
    ASSERT_EQ(rs.recordCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rs.at(i, "IDNum").toString(), QString::number(1000 + i));
        // This check is what tells row 3 from row 4: toString() gives an empty text for both, but
        // only row 3 is NULL.
        EXPECT_EQ(rs.at(i, "Name").isNull(), i == 3);
        EXPECT_EQ(rs.at(i, "Name").toString(), name(i).toString());
        EXPECT_DOUBLE_EQ(rs.at(i, "Amount").toDouble(), i + 0.25);
        EXPECT_EQ(rs.at(i, "AdmDate").toDate(), QDate(2009, 4, 5).addDays(i));
        EXPECT_EQ(rs.at(i, "Posted").toDateTime(), posted.addSecs(i));
    }
}

TEST_P(BatchInsertTest, RefusesARowOfTheWrongWidthAndDropsUnfinishedRows) {
    {
        data::BatchInsert out(db(), "Davrelon.tbBatchItems", {"IDNum", "Name"});
        EXPECT_THROW(out.add({"1"}), std::invalid_argument);
        EXPECT_THROW(out.add({"1", "a", "b"}), std::invalid_argument);
        // A row of the right width is accepted after the two refusals, then dropped when the
        // object goes out of scope without finish().
        out.add({"1", "a"});
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbBatchItems").toInt(), 0);
    EXPECT_THROW(data::BatchInsert(db(), "Davrelon.tbBatchItems", {}), std::invalid_argument);
}

TEST_P(BatchInsertTest, AFailingStatementThrows) {
    data::BatchInsert out(db(), "Davrelon.tbNoSuchTable", {"IDNum"});
    // One row does not fill a statement, so add() succeeds and the missing table is noticed only
    // in finish().
    out.add({"1"});
    EXPECT_THROW(out.finish(), data::DbError);
}

INSTANTIATE_TEST_SUITE_P(Backends, BatchInsertTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
