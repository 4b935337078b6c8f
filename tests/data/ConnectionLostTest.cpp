// A PostgreSQL connection the server ends under a running session (as a restart of the server
// does, one connection at a time, on the shared test cluster): a statement that finds it gone
// says so plainly, what it cut is not stored, and the session goes on on a new connection.
#include <gtest/gtest.h>

#include <memory>

#include "TestDb.h"
#include "data/Db.h"
#include "data/DbError.h"

using testing_support::Backend;
using testing_support::TestDb;
using During = data::ConnectionLost::During;

namespace {

class ConnectionLostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(Backend::PostgreSQL);
        REQUIRE_BACKEND(*tdb_);
        db().execute("CREATE TABLE Davrelon.tbTestCut (N INTEGER PRIMARY KEY, Note TEXT)");
        other_ = std::make_unique<data::Db>(tdb_->location());
    }
    data::Db& db() { return tdb_->db(); }

    qint64 backendOf(data::Db& d) { return d.scalar("SELECT pg_backend_pid()").toLongLong(); }
    // The server ends the session's connection (and waits until it is gone).
    void endSessionConnection(qint64 backend) {
        ASSERT_TRUE(other_->scalar("SELECT pg_terminate_backend(?, 10000)", {backend}).toBool());
    }
    int storedRows(const QString& where = "TRUE") {
        return other_->scalar("SELECT COUNT(*) FROM Davrelon.tbTestCut WHERE " + where).toInt();
    }

    std::unique_ptr<TestDb> tdb_;
    std::unique_ptr<data::Db> other_;  // another workstation
};

// What a failure was, for the checks: its kind and the text the clerk reads.
struct Caught {
    bool lost = false;
    During during = During::List;
    QString text;
};

template <class Action>
Caught catchLost(Action action) {
    Caught c;
    try {
        action();
    } catch (const data::ConnectionLost& e) {
        c.lost = true;
        c.during = e.during();
        c.text = e.description();
    }
    return c;
}

TEST_F(ConnectionLostTest, AConnectionEndedWhileIdleIsOpenedAgainBeforeTheNextStatement) {
    db().setCommandTimeout(120);
    const qint64 first = backendOf(db());
    db().execute("INSERT INTO Davrelon.tbTestCut (N) VALUES (1)");
    endSessionConnection(first);

    // No failure: the next statement runs on a new connection with the same settings.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbTestCut").toInt(), 1);
    EXPECT_NE(backendOf(db()), first);
    EXPECT_EQ(db().reconnects(), 1);
    EXPECT_EQ(db().scalar("SHOW statement_timeout").toString(), "2min");
    {
        data::Transaction tx(db());
        db().execute("INSERT INTO Davrelon.tbTestCut (N) VALUES (2)");
        tx.commit();
    }
    // And the same again before a transaction's first statement.
    endSessionConnection(backendOf(db()));
    {
        data::Transaction tx(db());
        db().execute("INSERT INTO Davrelon.tbTestCut (N) VALUES (3)");
        tx.commit();
    }
    EXPECT_EQ(storedRows(), 3);
    EXPECT_EQ(db().reconnects(), 2);
}

TEST_F(ConnectionLostTest, ASaveCutOffIsNotStoredAndSaysSoPlainly) {
    bool announced = false;
    const Caught caught = catchLost([&] {
        data::Transaction tx(db());
        db().afterCommit([&] { announced = true; });
        db().execute("INSERT INTO Davrelon.tbTestCut (N) VALUES (1)");
        endSessionConnection(backendOf(db()));
        db().execute("INSERT INTO Davrelon.tbTestCut (N) VALUES (2)");
        tx.commit();
    });
    ASSERT_TRUE(caught.lost);
    EXPECT_EQ(caught.during, During::Save);
    EXPECT_TRUE(caught.text.startsWith(
        "The connection to the database server was lost; nothing was saved."))
        << caught.text.toStdString();
    EXPECT_FALSE(announced);
    EXPECT_EQ(storedRows(), 0);

    // The next save connects again and is stored.
    data::Transaction tx(db());
    db().execute("INSERT INTO Davrelon.tbTestCut (N) VALUES (1)");
    tx.commit();
    EXPECT_EQ(storedRows(), 1);
}

// The statement that meets the end of its connection: a list says the list could not be read,
// a statement of a save that nothing was saved; both leave the connection to be opened again.
TEST_F(ConnectionLostTest, TheStatementThatMeetsTheEndSaysWhatItCost) {
    struct Case {
        const char* name;
        bool inTransaction;
        const char* sql;
        During during;
        const char* text;
    };
    const Case cases[] = {
        {"a list", false, "SELECT pg_terminate_backend(pg_backend_pid())", During::List,
         "The connection to the database server was lost; the list could not be read."},
        {"a statement of a save", true, "SELECT pg_terminate_backend(pg_backend_pid())",
         During::Save, "The connection to the database server was lost; nothing was saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Caught caught = catchLost([&] {
            if (c.inTransaction) {
                data::Transaction tx(db());
                db().execute("INSERT INTO Davrelon.tbTestCut (N) VALUES (1)");
                db().open(c.sql);
                tx.commit();
            } else {
                db().open(c.sql);
            }
        });
        ASSERT_TRUE(caught.lost);
        EXPECT_EQ(caught.during, c.during);
        EXPECT_TRUE(caught.text.startsWith(c.text)) << caught.text.toStdString();
        EXPECT_EQ(storedRows(), 0);
        // The next statement runs on a new connection.
        EXPECT_EQ(db().scalar("SELECT 1").toInt(), 1);
    }
}

TEST_F(ConnectionLostTest, ACommitCutOffIsNeverReportedAsSaved) {
    // At the commit the server ends the connection (a deferred trigger ends its own session):
    // the commit was sent, and the server, asked again, says the transaction did not commit.
    other_->execute(
        "CREATE FUNCTION Davrelon.test_end_at_commit() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); "
        "RETURN NULL; END $$");
    other_->execute(
        "CREATE CONSTRAINT TRIGGER tbTestCut_end_at_commit AFTER INSERT ON Davrelon.tbTestCut "
        "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.Note = 'cut') "
        "EXECUTE FUNCTION Davrelon.test_end_at_commit()");
    bool announced = false;
    const Caught caught = catchLost([&] {
        data::Transaction tx(db());
        db().afterCommit([&] { announced = true; });
        db().execute("INSERT INTO Davrelon.tbTestCut (N, Note) VALUES (1, 'cut')");
        tx.commit();
    });
    ASSERT_TRUE(caught.lost);
    EXPECT_EQ(caught.during, During::Save) << caught.text.toStdString();
    EXPECT_FALSE(announced);
    EXPECT_EQ(storedRows(), 0);
    // The question was asked on a new connection, which the session goes on with.
    {
        data::Transaction tx(db());
        db().execute("INSERT INTO Davrelon.tbTestCut (N, Note) VALUES (2, 'kept')");
        tx.commit();
    }
    EXPECT_EQ(storedRows("Note = 'kept'"), 1);
}

TEST_F(ConnectionLostTest, RowsOfAServerCursorEndWithTheirConnection) {
    for (const bool reconnectedMeanwhile : {false, true}) {
        SCOPED_TRACE(reconnectedMeanwhile ? "opened again meanwhile" : "read on");
        data::Db::Cursor rows = db().cursor("SELECT n FROM generate_series(1, 2000) AS n");
        ASSERT_TRUE(rows.next());
        endSessionConnection(backendOf(db()));
        if (reconnectedMeanwhile) {
            EXPECT_EQ(db().scalar("SELECT 1").toInt(), 1);
        }
        const Caught caught = catchLost([&] {
            while (rows.next()) {
            }
        });
        ASSERT_TRUE(caught.lost);
        EXPECT_EQ(caught.during, During::List);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM generate_series(1, 3)").toInt(), 3);
    }
}

}  // namespace
