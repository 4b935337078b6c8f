// A cursor reads a query's rows a few at a time on both engines (on PostgreSQL from a cursor of
// the server): the same columns and values as open(), other statements and transactions of the
// connection running between its rows, and no cursor left on the server however it ends.

#include <gtest/gtest.h>

#include <QDateTime>
#include <optional>

#include "TestDb.h"
#include "data/Db.h"
#include "data/Procedures.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// A procedure that reads and writes while a cursor is open: the count of the lines, and a line
// more.
DAVRELON_PROCEDURE(Davre_TestCursorCount) {
    // The count is read from one table and the note goes to another, so repeated calls give the
    // same count however many notes they add. The row-by-row test relies on this when it expects
    // the full number of lines at every call.
    data::RecordSet rs({QStringLiteral("Lines")});
    rs.addRow({db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbCursorLines"))});
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbCursorNotes (Note) VALUES (?)"),
               {data::args::text(args, 0)});
    return rs;
}

// Each test runs once per backend on a database of its own. Cursors and transactions are locals of
// the test bodies, so they are destroyed before the connection that tdb_ holds.
class CursorTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        db().execute(
            "CREATE TABLE Davrelon.tbCursorLines (Seq INTEGER, IDNum TEXT, Name TEXT, Amount "
            "NUMERIC(18,4), Rate DOUBLE PRECISION, Big BIGINT, AdmDate DATE, Posted TIMESTAMP, "
            "Flag SMALLINT)");
        db().execute("CREATE TABLE Davrelon.tbCursorNotes (Note TEXT)");
    }
    data::Db& db() { return tdb_->db(); }
    bool postgres() const { return GetParam() == Backend::PostgreSQL; }

    void fill(int lines) {
        data::Transaction tx(db());
        for (int i = 1; i <= lines; ++i) {
            db().execute(
                "INSERT INTO Davrelon.tbCursorLines (Seq, IDNum, Name, Amount, Rate, Big, "
                "AdmDate, Posted, Flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {i, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                 i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Line %1").arg(i)),
                 QString::number(i * 12.5 + 0.0625, 'f', 4), i / 3.0, qint64(i) * 10000000000LL,
                 i % 5 == 0 ? QVariant() : QVariant(QDate(2014, 1, 1).addDays(i)),
                 QDateTime(QDate(2014, 2, 1), QTime(8, 30, 15)).addSecs(i * 61), i % 2 == 0});
        }
        tx.commit();
    }

    // The server's cursors open on the connection (none on SQLite).
    int serverCursors() {
        if (!postgres()) {
            return 0;
        }
        // pg_cursors shows only the cursors of the session that asks, so the question has to go
        // through the same connection that opened them.
        return db().scalar("SELECT COUNT(*) FROM pg_cursors WHERE name LIKE 'davrelon%'").toInt();
    }

    // Every row a cursor gives.
    QList<QVariantList> allRows(data::Db::Cursor& cursor) {
        // Reads from wherever the cursor stands to its end, so a second call on the same cursor
        // gives an empty list.
        QList<QVariantList> rows;
        while (cursor.next()) {
            rows.append(cursor.row());
        }
        return rows;
    }

    std::unique_ptr<TestDb> tdb_;
};

TEST_P(CursorTest, GivesTheColumnsAndValuesOfOpenForEveryKindOfColumn) {
    fill(1234);  // more than two batches of the server's cursor
    // The three queries cover plain table columns, computed columns that have no declared type of
    // their own, and a result without rows. Seq is unique, so each group of the second query is a
    // single line, and Latest is NULL where that line has no AdmDate.
    const QStringList queries{
        "SELECT * FROM Davrelon.tbCursorLines ORDER BY Seq",
        "SELECT Seq, Amount * 2 AS Doubled, Amount + Rate AS Mixed, Flag = 1 AS Even, "
        "COALESCE(Name, '') AS Named, MAX(AdmDate) AS Latest, COUNT(*) AS N, "
        "CAST(NULL AS TEXT) AS Blank FROM Davrelon.tbCursorLines "
        "GROUP BY Seq, Amount, Rate, Flag, Name ORDER BY Seq",
        "SELECT Seq, Name FROM Davrelon.tbCursorLines WHERE Seq > 5000"};
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        const data::RecordSet all = db().open(sql);
        data::Db::Cursor cursor = db().cursor(sql);
        // The columns must be known before the first next(), and also for the query that finds
        // nothing.
        EXPECT_EQ(cursor.columns(), all.columns());
        const QList<QVariantList> rows = allRows(cursor);
        ASSERT_EQ(rows.size(), all.recordCount());
        for (int r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), all.rows().at(r).size());
            for (int c = 0; c < rows[r].size(); ++c) {
                const QVariant& got = rows[r][c];
                const QVariant& want = all.rows().at(r)[c];
                // The type is compared apart from the value because QVariant can call two numbers
                // of different types equal: an int 1 and a 64-bit 1 would pass the value check
                // alone.
                ASSERT_EQ(got.metaType(), want.metaType()) << "row " << r << " column " << c;
                ASSERT_EQ(got, want) << "row " << r << " column " << c;
            }
        }
        // Asking again past the end must stay harmless: still false, and no last row left behind.
        EXPECT_FALSE(cursor.next());
        EXPECT_TRUE(cursor.row().isEmpty());
    }
    data::Db::Cursor first = db().cursor(queries[0]);
    ASSERT_TRUE(first.next());
    // Column names are found whatever their case: the column was created as IDNum.
    EXPECT_EQ(first.value("idnum").toString(), "00001");
    EXPECT_TRUE(first.value("Name").isValid());
    EXPECT_EQ(first.value("AdmDate").toDate(), QDate(2014, 1, 2));
    EXPECT_EQ(first.value("Posted").toDateTime(), QDateTime(QDate(2014, 2, 1), QTime(8, 31, 16)));
    EXPECT_EQ(first.value("Big").toLongLong(), 10000000000LL);
    EXPECT_DOUBLE_EQ(first.value("Amount").toDouble(), 12.5625);
    // An unknown column gives an invalid QVariant and does not throw, so a misspelled name in a
    // caller looks like a missing value.
    EXPECT_FALSE(first.value("NoSuchColumn").isValid());
}

TEST_P(CursorTest, OtherStatementsAndTransactionsRunBetweenItsRows) {
    constexpr int lines = 3000;
    fill(lines);
    // Opened outside any transaction, this cursor has to outlive the single statements, the commit
    // and the rollback that follow on its connection.
    data::Db::Cursor cursor =
        db().cursor("SELECT Seq, Name FROM Davrelon.tbCursorLines WHERE Seq > ? ORDER BY Seq", {0});
    int read = 0;
    while (cursor.next()) {
        ++read;
        ASSERT_EQ(cursor.value("Seq").toInt(), read);
        // A query, a write and a procedure on the same connection between two rows.
        ASSERT_EQ(
            db().open("SELECT Seq FROM Davrelon.tbCursorLines WHERE Seq = ?", {read}).recordCount(),
            1);
        db().execute("INSERT INTO Davrelon.tbCursorNotes (Note) VALUES (?)",
                     {QStringLiteral("row %1").arg(read)});
        ASSERT_EQ(db().call("Davre_TestCursorCount", {"call"}).toInt("Lines"), lines);
        // The last line is renamed while the cursor is still far from it. The loop checks only
        // Seq, so the test does not settle whether the cursor shows the old name or the new one.
        if (read == 700) {
            data::Transaction tx(db());
            db().execute("UPDATE Davrelon.tbCursorLines SET Name = ? WHERE Seq = ?",
                         {"kept", lines});
            tx.commit();
        }
        // By now 1500 rows have written two notes each, and the DELETE covers all 3000. The
        // transaction is destroyed without a commit, so the notes must come back while the cursor
        // reads on.
        if (read == 1500) {
            data::Transaction tx(db());
            db().execute("DELETE FROM Davrelon.tbCursorNotes");
        }  // rolled back
    }
    EXPECT_EQ(read, lines);
    // One note from the direct INSERT and one from the procedure for each row: 6000 for 3000
    // lines. A smaller number would mean the rolled back DELETE took effect.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbCursorNotes").toInt(), 2 * lines);
    EXPECT_EQ(db().scalar("SELECT Name FROM Davrelon.tbCursorLines WHERE Seq = ?", {lines}),
              "kept");
    // The cursor is still in scope here, so reading to the end must be enough to close it on the
    // server, without waiting for its destructor.
    EXPECT_EQ(serverCursors(), 0);
}

// PostgreSQL closes an ordinary cursor when its transaction commits, so the rows not yet read have
// to be kept available some other way. Half of the 1200 lines are read before the commit and half
// after.
TEST_P(CursorTest, ACursorOpenedInATransactionReadsOnAfterItsCommit) {
    fill(1200);
    data::Transaction tx(db());
    data::Db::Cursor cursor = db().cursor("SELECT Seq FROM Davrelon.tbCursorLines ORDER BY Seq");
    for (int i = 1; i <= 600; ++i) {
        ASSERT_TRUE(cursor.next());
    }
    db().execute("INSERT INTO Davrelon.tbCursorNotes (Note) VALUES (?)", {"inside"});
    tx.commit();
    int read = 600;
    while (cursor.next()) {
        // The first row after the commit must be 601: a repeated or skipped row at the changeover
        // breaks the count at once.
        ASSERT_EQ(cursor.value(0).toInt(), ++read);
    }
    EXPECT_EQ(read, 1200);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbCursorNotes").toInt(), 1);
}

TEST_P(CursorTest, ACursorEndedHalfReadOrMovedOverLeavesNoCursorOnTheServer) {
    fill(1500);
    const QString sql = "SELECT Seq, Name FROM Davrelon.tbCursorLines ORDER BY Seq";
    {
        data::Db::Cursor cursor = db().cursor(sql);
        ASSERT_TRUE(cursor.next());
        EXPECT_EQ(serverCursors(), postgres() ? 1 : 0);
        // The move hands over the position as well as the cursor: the next row is 2, not 1 again.
        data::Db::Cursor moved = std::move(cursor);
        ASSERT_TRUE(moved.next());
        EXPECT_EQ(moved.value("Seq").toInt(), 2);
        // The right side is opened before the assignment ends the old cursor, so two exist for a
        // moment and their names on the server must differ. The count of one afterwards shows that
        // the old one was closed.
        moved = db().cursor(sql);  // the first one ends here
        EXPECT_EQ(serverCursors(), postgres() ? 1 : 0);
        ASSERT_TRUE(moved.next());
        EXPECT_EQ(moved.value("Seq").toInt(), 1);
    }
    EXPECT_EQ(serverCursors(), 0);
    // A short query's cursor is gone from the server once its rows are fetched.
    data::Db::Cursor few = db().cursor("SELECT Seq FROM Davrelon.tbCursorLines WHERE Seq < ?", {4});
    // Nothing has been read yet, so the three rows were already fetched when the cursor opened;
    // allRows() then gets them without a cursor on the server.
    EXPECT_EQ(serverCursors(), 0);
    EXPECT_EQ(allRows(few).size(), 3);
}

TEST_P(CursorTest, ACursorGoneWithARolledBackTransactionEndsQuietly) {
    fill(1200);
    // The optional is declared outside the block so that the cursor can outlive its transaction,
    // and reset() then ends it at a chosen point. The query here only gives it something to hold
    // at first.
    auto cursor = std::make_optional<data::Db::Cursor>(db().cursor("SELECT 1 AS One"));
    {
        data::Transaction first(db());
        cursor = db().cursor("SELECT Seq FROM Davrelon.tbCursorLines ORDER BY Seq");
        ASSERT_TRUE(cursor->next());
    }  // rolled back: the server drops a cursor declared in it
    // Ending it inside another transaction spoils nothing there.
    data::Transaction second(db());
    db().execute("INSERT INTO Davrelon.tbCursorNotes (Note) VALUES (?)", {"after"});
    // On PostgreSQL any failed statement spoils the whole transaction, so trying to close a cursor
    // that no longer exists would make the next INSERT fail. The two notes counted after the
    // commit show that this did not happen.
    cursor.reset();
    db().execute("INSERT INTO Davrelon.tbCursorNotes (Note) VALUES (?)", {"after"});
    second.commit();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbCursorNotes").toInt(), 2);
    EXPECT_EQ(serverCursors(), 0);

    // One ended while a transaction has failed is closed by the next cursor.
    cursor = db().cursor("SELECT Seq FROM Davrelon.tbCursorLines ORDER BY Seq");
    // This cursor is opened outside a transaction, so unlike the one before it, the rollback below
    // does not remove it from the server.
    ASSERT_TRUE(cursor->next());
    {
        data::Transaction failing(db());
        EXPECT_THROW(db().execute("INSERT INTO Davrelon.tbNoSuchTable (Note) VALUES (?)", {"x"}),
                     data::DbError);
        // After an error PostgreSQL refuses further statements until the rollback, so the cursor
        // cannot be closed at this point. The close has to be remembered until the connection can
        // take it.
        cursor.reset();
    }
    data::Db::Cursor next =
        db().cursor("SELECT Seq FROM Davrelon.tbCursorLines WHERE Seq = ?", {9});
    // Zero covers both cursors: the one left over was closed when this one opened, and this one
    // has a single row, already fetched.
    EXPECT_EQ(serverCursors(), 0);
    ASSERT_TRUE(next.next());
    EXPECT_EQ(next.value(0).toInt(), 9);
}

TEST_P(CursorTest, AFailingQueryRaisesDbErrorAndLeavesTheConnectionUsable) {
    fill(1200);
    EXPECT_THROW(db().cursor("SELECT Nothing FROM Davrelon.tbCursorLines"), data::DbError);
    // Two placeholders with one value must fail on both engines, not run with the second left as
    // NULL.
    EXPECT_THROW(
        db().cursor("SELECT Seq FROM Davrelon.tbCursorLines WHERE Seq = ? AND Seq = ?", {1}),
        data::DbError);
    try {
        db().cursor("SELECT Seq FROM Davrelon.tbNoSuchTable WHERE Name = ?", {"secret value"});
        FAIL() << "a missing table should throw";
    } catch (const data::DbError& e) {
        EXPECT_FALSE(e.description().isEmpty());
        // The error text may describe the query but must not repeat the values bound to it.
        EXPECT_FALSE(e.description().contains("secret value"));
    }
    // A row that fails part way (inside a transaction PostgreSQL reads its rows as they are
    // fetched; outside one, when the cursor opens).
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction);
        // Declared inside the loop and never committed, so the transaction rolls back at the end
        // of its pass, after the cursor is already gone.
        std::optional<data::Transaction> tx;
        if (inTransaction) {
            tx.emplace(db());
        }
        int read = 0;
        EXPECT_THROW(
            {
                // The absolute value of the least integer overflows on both engines.
                data::Db::Cursor cursor = db().cursor(
                    "SELECT Seq, ABS(CASE WHEN Seq = 900 THEN -9223372036854775807 - 1 ELSE Seq "
                    "END) AS Bad FROM Davrelon.tbCursorLines ORDER BY Seq");
                while (cursor.next()) {
                    ++read;
                }
            },
            data::DbError);
        EXPECT_LT(read, 900);
    }
    // Both passes must leave nothing behind, neither an open transaction nor a cursor, and the
    // connection must still take a new query.
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(serverCursors(), 0);
    data::Db::Cursor cursor = db().cursor("SELECT COUNT(*) AS N FROM Davrelon.tbCursorLines");
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.value("N").toInt(), 1200);
}

TEST_P(CursorTest, ValuesAreBoundAsParametersWhateverTheyHold) {
    // Seq is the place in this list plus one, so names[2] is stored as Seq 3 and the NULL as Seq
    // 4. The cases below count on that order.
    const QList<QVariant> names{"O'Brien; DROP TABLE x --", "100% ?", "Ñoño \"quoted\" \\ back",
                                QVariant(), ""};
    int seq = 0;
    for (const QVariant& name : names) {
        ++seq;
        db().execute(
            "INSERT INTO Davrelon.tbCursorLines (Seq, Name, Amount, Rate, AdmDate, Posted, Flag) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {seq, name, QString("1234.5678"), 0.1 + 0.2 * seq, QDate(2009, 4, seq),
             QDateTime(QDate(2014, 2, 1), QTime(13, 45, seq)), seq % 2 == 1});
    }
    struct Case {
        QString sql;
        QVariantList values;
        int rows;
    };
    // A null QString must find a row, which an SQL NULL could not, since "= NULL" matches nothing;
    // an invalid QVariant is the NULL. A "?" inside a literal takes no value. A date bound against
    // a timestamp means its midnight, so Posted from 13:45:02 gives Seq 2 to 5, four rows. Rate is
    // compared with the same expression that stored it, so equality holds exactly. The last cases
    // bind doubles and other integer types against NUMERIC and INTEGER columns.
    const QList<Case> cases{
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Name = ?", {names[0]}, 1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Name = ?", {names[1]}, 1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Name = ?", {names[2]}, 1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Name = ?", {QString()}, 1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Name LIKE ? ORDER BY Seq", {"%?"}, 1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Name LIKE ?", {"%Ñ%"}, 1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Name LIKE ?", {"100%"}, 1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE COALESCE(Name, 'none') = "
         "COALESCE(?, 'none')",
         {QVariant()},
         1},
        {"SELECT Seq, '?' AS Mark, 'it''s ?' AS Said FROM Davrelon.tbCursorLines "
         "WHERE Seq = ? AND Name <> '?'",
         {2},
         1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE AdmDate = ? AND Flag = ?",
         {QDate(2009, 4, 3), true},
         1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Posted >= ? AND Posted < ? ORDER BY Seq",
         {QDateTime(QDate(2014, 2, 1), QTime(13, 45, 2)), QDate(2014, 2, 2)},
         4},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Amount = ? AND Rate > ? ORDER BY Seq",
         {1234.5678, 0.1 + 0.2 * 4},
         1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Rate = ?", {0.1 + 0.2 * 2}, 1},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Seq <= ? AND Rate < ? ORDER BY Seq",
         {100000.0, 1e6},
         5},
        {"SELECT Seq FROM Davrelon.tbCursorLines WHERE Amount = ? AND Seq IN (?, ?)",
         {QString("1234.5678"), qint64(1), 5u},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const data::RecordSet all = db().open(c.sql, c.values);
        // The fixed count matters because open() and the cursor could otherwise agree on the same
        // wrong result.
        EXPECT_EQ(all.recordCount(), c.rows);
        data::Db::Cursor cursor = db().cursor(c.sql, c.values);
        EXPECT_EQ(cursor.columns(), all.columns());
        EXPECT_EQ(allRows(cursor), all.rows());
    }
    // A "?" in a comment or a quoted name is no placeholder.
    data::Db::Cursor commented = db().cursor(
        "SELECT Seq AS \"Seq?\" /* a ? here */ FROM Davrelon.tbCursorLines "
        "-- and ?\nWHERE Name = ?",
        {names[2]});
    // Of the four question marks in the text only the last takes a value, and the one in the alias
    // must come back unchanged as part of the column name.
    EXPECT_EQ(commented.columns(), QStringList{"Seq?"});
    ASSERT_TRUE(commented.next());
    EXPECT_EQ(commented.value(0).toInt(), 3);
    // The name holding DROP TABLE was stored as plain text: the table is still there with its five
    // rows.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbCursorLines").toInt(), names.size());
}

// The backend's name becomes part of each test's name, so a failure shows which engine it came
// from.
INSTANTIATE_TEST_SUITE_P(Backends, CursorTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
