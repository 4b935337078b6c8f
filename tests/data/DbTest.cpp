/*
 * Runs one set of tests over a database layer on both SQLite and PostgreSQL: binding and reading
 * values, transactions, procedures called by name, server time, kept statements, cursors and the
 * upkeep of SQLite files. SetUp gives each test a new TestDb with one table, tbTestItems, which
 * most tests fill and read back through db(). Tests that need their own connection open a second
 * data::Db on the same location. The suite is instantiated for both engines at the end, and a test
 * that concerns one engine skips itself on the other.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include "InTimeZone.h"
#include "TestDb.h"
#include "WallTimes.h"
#include "data/Db.h"
#include "data/Procedures.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// Answers one row with its first argument as text and the number of arguments, so one call shows
// both that the name was found and that the arguments arrived: {"x", 2} gives "x" and 2.
DAVRELON_PROCEDURE(Davre_TestEcho) {
    data::RecordSet rs({QStringLiteral("First"), QStringLiteral("Count")});
    rs.addRow({data::args::text(args, 0), args.size()});
    return rs;
}

class DbTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // Comes before any use of db(), which dereferences tdb_ and would meet a null pointer.
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        // The table has no key and no NOT NULL, so tests may store empty ids and rows with most
        // columns left out. The declared types matter too: the date tests expect values typed by
        // them.
        db().execute(
            "CREATE TABLE Davrelon.tbTestItems (IDNum TEXT, Name TEXT, Amount NUMERIC(18,4), "
            "AdmDate DATE, Posted TIMESTAMP, Flag SMALLINT)");
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

TEST_P(DbTest, BindsValuesWithApostrophesAndReadsFieldsByAnyCase) {
    // Pasted into the SQL, the apostrophe would end the literal and the rest would read as a
    // second statement and a comment. Bound as a parameter, it has to come back character for
    // character.
    const QString name = "O'Brien; DROP TABLE x --";
    EXPECT_EQ(db().execute("INSERT INTO Davrelon.tbTestItems (IDNum, Name) VALUES (?, ?)",
                           {"1001", name}),
              1);
    // The query spells the fields in one case and the checks below in another. PostgreSQL folds
    // unquoted names to lower case, so a lookup that minded case would miss them.
    data::RecordSet rs =
        db().open("SELECT idnum, NAME FROM Davrelon.tbTestItems WHERE Name = ?", {name});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("IDNum"), "1001");
    EXPECT_EQ(rs.text("name"), name);
}

TEST_P(DbTest, BareTableNamesMeanTheDavrelonDatabase) {
    db().execute("INSERT INTO Davrelon.tbTestItems (IDNum) VALUES (?)", {"7"});
    // The insert names the database and this count does not; 1 shows that both names reach the
    // same table.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbTestItems").toInt(), 1);
}

TEST_P(DbTest, DatesMoneyAndFlagsRoundTrip) {
    const QDate adm(2009, 4, 5);
    const QDateTime posted(QDate(2014, 2, 1), QTime(13, 45, 10));
    // The amount goes in as text, so its four decimals do not pass through a double on the way.
    // The flag is a bool bound to a SMALLINT, a cast PostgreSQL does not make by itself.
    db().execute(
        "INSERT INTO Davrelon.tbTestItems (IDNum, Amount, AdmDate, Posted, Flag) "
        "VALUES (?, ?, ?, ?, ?)",
        {"1", QString("1234.5678"), adm, posted, true});
    data::RecordSet rs = db().open("SELECT * FROM Davrelon.tbTestItems WHERE AdmDate = ?", {adm});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.toDate("AdmDate"), adm);
    EXPECT_EQ(rs.toDateTime("Posted"), posted);
    EXPECT_DOUBLE_EQ(rs.toDouble("Amount"), 1234.5678);
    EXPECT_TRUE(rs.toBool("Flag"));
    // Plain dates bound against a timestamp count as midnight: 1 February 13:45:10 lies at or
    // after the first bound and before the second, so the half-open range takes in the whole day.
    EXPECT_EQ(db().open("SELECT IDNum FROM Davrelon.tbTestItems WHERE Posted >= ? AND Posted < ?",
                        {QDate(2014, 2, 1), QDate(2014, 2, 2)})
                  .recordCount(),
              1);
}

TEST_P(DbTest, NullTextBindsEmptyAndInvalidVariantBindsNull) {
    // A null QString still makes a QVariant that holds a string, while QVariant() holds no type at
    // all. The first is stored as empty text, the second as NULL.
    db().execute("INSERT INTO Davrelon.tbTestItems (IDNum, Name) VALUES (?, ?)",
                 {QString(), QVariant()});
    data::RecordSet rs = db().open("SELECT IDNum, Name FROM Davrelon.tbTestItems");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_FALSE(rs.isNull("IDNum"));
    EXPECT_EQ(rs.text("IDNum"), "");
    EXPECT_TRUE(rs.isNull("Name"));
    // text() gives "" for NULL as well as for empty text, so only isNull() tells the two apart.
    EXPECT_EQ(rs.text("Name"), "");
}

TEST_P(DbTest, TransactionRollsBackWhenNotCommittedAndNestsInOne) {
    try {
        data::Transaction outer(db());
        db().execute("INSERT INTO Davrelon.tbTestItems (IDNum) VALUES ('a')");
        {
            data::Transaction inner(db());
            db().execute("INSERT INTO Davrelon.tbTestItems (IDNum) VALUES ('b')");
            // Keeps nothing by itself: 'b' still belongs to the outer transaction and goes with
            // it, as the count of 0 below shows.
            inner.commit();
        }
        // Throws before outer.commit() is reached, so unwinding destroys outer uncommitted and
        // that rolls back 'a' and 'b'.
        db().execute("INSERT INTO Davrelon.tbNoSuchTable (IDNum) VALUES ('c')");
        outer.commit();
        FAIL() << "the insert into a missing table should throw";
    } catch (const data::DbError&) {
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbTestItems").toInt(), 0);
    EXPECT_EQ(db().transactionDepth(), 0);

    // The same connection must take a new transaction after the rollback. The count is then 1, for
    // 'd' alone.
    data::Transaction tx(db());
    db().execute("INSERT INTO Davrelon.tbTestItems (IDNum) VALUES ('d')");
    tx.commit();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbTestItems").toInt(), 1);
}

TEST_P(DbTest, InnerRollbackSpoilsTheOuterCommit) {
    data::Transaction outer(db());
    db().execute("INSERT INTO Davrelon.tbTestItems (IDNum) VALUES ('a')");
    { data::Transaction inner(db()); }  // not committed
    // The inner transaction ended without a commit, so the outer one refuses to keep its part of
    // the work: commit() throws and 'a' is gone too.
    EXPECT_THROW(outer.commit(), data::DbError);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbTestItems").toInt(), 0);
}

TEST_P(DbTest, FailingStatementThrowsWithTheServerText) {
    try {
        db().open("SELECT Nothing FROM Davrelon.tbTestItems");
        FAIL();
    } catch (const data::DbError& e) {
        // The engines word their errors differently, so the check asks only for some text.
        EXPECT_FALSE(e.description().isEmpty());
    }
}

TEST_P(DbTest, ProceduresAreFoundWhateverPrefixOrCase) {
    // Four spellings of one procedure: bare, database with the owner left empty, database and
    // owner, and owner alone, the last two in other letter cases.
    for (const QString name : {"Davre_TestEcho", "Davrelon..Davre_TestEcho",
                               "Davrelon.dbo.davre_testecho", "dbo.DAVRE_TESTECHO"}) {
        data::RecordSet rs = db().call(name, {"x", 2});
        EXPECT_EQ(rs.text("first"), "x") << name.toStdString();
        EXPECT_EQ(rs.toInt("COUNT"), 2);
    }
    // An unknown name throws instead of giving an empty record set.
    EXPECT_THROW(db().call("Davre_NoSuchProcedure"), data::DbError);
}

TEST_P(DbTest, ServerTimeIsTheLocalTimeInWholeSeconds) {
    const QDateTime now = db().serverNow();
    ASSERT_TRUE(now.isValid());
    EXPECT_EQ(now.time().msec(), 0);
    // SQLite reads the workstation's wall clock; PostgreSQL's moment is shown in local time.
    EXPECT_TRUE(testing_support::wallTimeNear(now, QDateTime::currentDateTime(), 5))
        << now.toString(Qt::ISODate).toStdString();
}

// A session shows the server's clock in the workstation's zone, not in the zone the server keeps
// (the test cluster's is apart from the test's): by the zone's name, or by its offset from UTC
// for a zone the server cannot name (a zone file named by its path, 5 3/4 hours east).
TEST_P(DbTest, ASessionTakesTheWorkstationsZone) {
    if (GetParam() != Backend::PostgreSQL) {
        GTEST_SKIP() << "SQLite reads the workstation's clock itself";
    }
    // The zones run from 14 hours east of UTC (Kiritimati) to 11 west (Pago Pago), so a session
    // left in the server's zone cannot agree with all of them.
    for (const char* zone : {"Asia/Manila", "America/New_York", "Pacific/Kiritimati",
                             "Pacific/Pago_Pago", "/usr/share/zoneinfo/Asia/Kathmandu"}) {
        ASSERT_TRUE(testing_support::InTimeZone::known(zone) || QFile::exists(zone)) << zone;
        testing_support::InTimeZone in(zone);
        // A connection of its own for each zone, opened while that zone is in force; db() was
        // opened in SetUp, before any of them was set.
        data::Db session(tdb_->location());
        // LOCALTIMESTAMP carries no zone, so what it shows is compared as a wall time.
        const QDateTime shown = session.scalar("SELECT LOCALTIMESTAMP(0)").toDateTime();
        EXPECT_TRUE(testing_support::wallTimeNear(shown, QDateTime::currentDateTime(), 5))
            << zone << ": the session shows " << shown.toString(Qt::ISODate).toStdString();
        // secsTo() compares moments rather than clock faces, so this also fails when the hour
        // looks right but is tied to the wrong zone.
        EXPECT_LE(qAbs(session.serverNow().secsTo(QDateTime::currentDateTime())), 5) << zone;
    }
}

TEST_P(DbTest, ClosedConnectionRefusesStatementsAndHidesNoPassword) {
    EXPECT_EQ(db().State(), 1);
    EXPECT_FALSE(db().ConnectionString().contains("Password", Qt::CaseInsensitive));
    db().Close();
    EXPECT_EQ(db().State(), 0);
    // A statement on a closed connection throws; it does not open the connection again.
    EXPECT_THROW(db().open("SELECT 1"), data::DbError);
}

TEST_P(DbTest, AStatementIsPreparedOnceAndRunAgainWithNewValues) {
    // SetUp has already run statements on this connection, so the test counts from here and not
    // from zero.
    const int before = db().keptStatements();
    for (int i = 0; i < 5; ++i) {
        db().execute("INSERT INTO Davrelon.tbTestItems (IDNum, Flag) VALUES (?, ?)",
                     {QString::number(i), i});
        EXPECT_EQ(db().scalar("SELECT Flag FROM Davrelon.tbTestItems WHERE IDNum = ?",
                              {QString::number(i)})
                      .toInt(),
                  i);
    }
    // Ten runs of two texts add two kept statements, because the values are bound and stay out of
    // the text.
    EXPECT_EQ(db().keptStatements(), before + 2);
    // However many texts a connection runs, it keeps a bounded number.
    for (int i = 0; i < data::Db::kKeptStatements + 20; ++i) {
        // Each number makes a text of its own, 20 more than the limit, so older statements have to
        // give way for the count to end exactly at the limit.
        db().scalar(QStringLiteral("SELECT %1 AS n").arg(i));
    }
    EXPECT_EQ(db().keptStatements(), data::Db::kKeptStatements);
    // A failing statement leaves the connection usable, and so does the same text again.
    EXPECT_THROW(db().open("SELECT Nothing FROM Davrelon.tbTestItems"), data::DbError);
    EXPECT_THROW(db().open("SELECT Nothing FROM Davrelon.tbTestItems"), data::DbError);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbTestItems").toInt(), 5);
}

TEST_P(DbTest, ACursorReadsRowByRowWhileOtherStatementsRun) {
    for (int i = 1; i <= 30; ++i) {
        // Ids are padded to three digits so that text order is number order: "002" comes before
        // "010", whereas "2" would come after "10".
        db().execute("INSERT INTO Davrelon.tbTestItems (IDNum, AdmDate, Flag) VALUES (?, ?, ?)",
                     {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                      QDate(2014, 1, 1).addDays(i), i});
    }
    const QString sql = "SELECT IDNum, AdmDate, Flag FROM Davrelon.tbTestItems ORDER BY IDNum";
    const data::RecordSet all = db().open(sql);
    data::Db::Cursor cursor = db().cursor(sql);
    EXPECT_EQ(cursor.columns(), all.columns());
    EXPECT_EQ(cursor.fieldIndex("admdate"), 1);
    int row = 0;
    while (cursor.next()) {
        // Stops the test before at(row) could read past the end, should the cursor give more rows
        // than the query did.
        ASSERT_LT(row, all.recordCount());
        EXPECT_EQ(cursor.row(), all.rows().at(row));
        EXPECT_EQ(cursor.value("AdmDate").toDate(), QDate(2014, 1, 1).addDays(row + 1));
        // The same text and others run while the cursor is open.
        EXPECT_EQ(db().open(sql).recordCount(), 30);
        if (row == 10) {
            // Changes a row the cursor has not reached. Its last row must still match `all`, with
            // Flag 30, while the query after the loop reads the new 0.
            db().execute("UPDATE Davrelon.tbTestItems SET Flag = 0 WHERE IDNum = ?", {"030"});
        }
        ++row;
    }
    EXPECT_EQ(row, 30);
    EXPECT_FALSE(cursor.next());
    EXPECT_EQ(db().scalar("SELECT Flag FROM Davrelon.tbTestItems WHERE IDNum = ?", {"030"}).toInt(),
              0);
}

TEST_P(DbTest, DatesComeFromTheColumnsTypeNotFromTheLooksOfATexT) {
    db().execute(
        "INSERT INTO Davrelon.tbTestItems (IDNum, Name, AdmDate, Posted) VALUES "
        "(?, ?, ?, ?)",
        {"1", "2014-02-03", QDate(2014, 2, 3), QDateTime(QDate(2014, 2, 3), QTime(8, 0))});
    db().execute("INSERT INTO Davrelon.tbTestItems (IDNum, Name) VALUES (?, ?)", {"2", "Reyes"});
    // Grouping by all three plain columns leaves each row a group of its own, so Latest is that
    // row's AdmDate. SQLite declares no type for an expression such as MAX or COALESCE, which
    // makes these two the harder columns. Digits sort before letters, so "2014-02-03" is row 0 and
    // "Reyes" row 1.
    const data::RecordSet rs = db().open(
        "SELECT Name, AdmDate, Posted, MAX(AdmDate) AS Latest, COALESCE(Name, '') AS Named "
        "FROM Davrelon.tbTestItems GROUP BY Name, AdmDate, Posted ORDER BY Name");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value("Name").metaType().id(), QMetaType::QString);  // a text column
    EXPECT_EQ(rs.value("AdmDate").toDate(), QDate(2014, 2, 3));
    EXPECT_EQ(rs.value("AdmDate").metaType().id(), QMetaType::QDate);
    EXPECT_EQ(rs.value("Posted").toDateTime(), QDateTime(QDate(2014, 2, 3), QTime(8, 0)));
    EXPECT_EQ(rs.value("Latest").toDate(), QDate(2014, 2, 3));  // an expression of dates
    EXPECT_EQ(rs.at(1, "Name").toString(), "Reyes");
    EXPECT_EQ(rs.at(1, "Named").toString(), "Reyes");
}

TEST_P(DbTest, EveryStatementIsShownToTheObserver) {
    QStringList seen;
    db().setStatementObserver([&seen](const QString& sql, const QVariantList& params) {
        seen << sql + " " + QString::number(params.size());
    });
    db().execute("INSERT INTO Davrelon.tbTestItems (IDNum) VALUES (?)", {"1"});
    db().open("SELECT IDNum FROM Davrelon.tbTestItems");
    // An empty function takes the observer off, so the next SELECT is not in the list. The
    // observer holds `seen` by reference and must not be called once the test has returned.
    db().setStatementObserver({});
    db().open("SELECT 1 AS one");
    EXPECT_EQ(seen, QStringList({"INSERT INTO Davrelon.tbTestItems (IDNum) VALUES (?) 1",
                                 "SELECT IDNum FROM Davrelon.tbTestItems 0"}));
}

// Every attached file is read through a memory map of the whole file (SQLite's largest, 2 GB
// less 64 KB) besides a page cache of its own of about 16 MB.
TEST_P(DbTest, EachSqliteFileIsMappedWholeBesidesItsPageCache) {
    if (db().isPostgres()) {
        GTEST_SKIP() << "the files of SQLite only";
    }
    for (const QString& name : data::Db::databaseNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA %1.mmap_size").arg(name)).toLongLong(),
                  2147418112LL);
        // A negative cache_size counts units of 1024 bytes instead of pages, so the cache is the
        // same size whatever the page size.
        EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA %1.cache_size").arg(name)).toLongLong(),
                  -16000LL);
    }
}

// A connection that closes gathers the planner's statistics of the tables it read whose
// statistics are missing ("PRAGMA optimize"), unseen by the statement observer; one that read
// nothing leaves the database as it was.
TEST_P(DbTest, AClosingConnectionGathersTheStatisticsOfTheTablesItRead) {
    if (db().isPostgres()) {
        GTEST_SKIP() << "PostgreSQL's server keeps its statistics (autovacuum)";
    }
    // SQLite takes the database name before the index, not before the table, which it then looks
    // for in that same database.
    db().execute("CREATE INDEX Davrelon.ix_tbTestItems_IDNum ON tbTestItems (IDNum)");
    for (int i = 0; i < 50; ++i) {
        db().execute("INSERT INTO Davrelon.tbTestItems (IDNum, Name) VALUES (?, ?)",
                     {QString::number(1000 + i), QStringLiteral("ITEM")});
    }
    // sqlite_stat1 does not exist until statistics are first gathered, and reading a missing table
    // would throw. So sqlite_master is asked first, and no table counts as 0 rows.
    const auto statisticsRows = [this] {
        const bool table = db().scalar(
                                   "SELECT COUNT(*) FROM Davrelon.sqlite_master WHERE "
                                   "name = 'sqlite_stat1'")
                               .toInt() > 0;
        return table ? db().scalar(
                               "SELECT COUNT(*) FROM Davrelon.sqlite_stat1 WHERE "
                               "tbl = 'tbTestItems'")
                           .toInt()
                     : 0;
    };
    {
        data::Db idle(tdb_->location());
        idle.Close();
    }
    EXPECT_EQ(statisticsRows(), 0);
    {
        data::Db reader(tdb_->location());
        // This read is what makes tbTestItems a table the connection has used; the idle connection
        // above ran no query and left no statistics.
        EXPECT_EQ(reader.scalar("SELECT Name FROM Davrelon.tbTestItems WHERE IDNum = ?", {"1007"})
                      .toString(),
                  "ITEM");
        QStringList seen;
        // Set after the read, so `seen` could hold only what Close() runs.
        reader.setStatementObserver(
            [&seen](const QString& sql, const QVariantList&) { seen << sql; });
        reader.Close();
        EXPECT_TRUE(seen.isEmpty()) << seen.join("; ").toStdString();
    }
    EXPECT_GT(statisticsRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, DbTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
