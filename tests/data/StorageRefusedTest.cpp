// A disk that is full, read-only or failing is said plainly: what happened, that nothing was
// saved and what to do, never the engine's own words; and a folder the program cannot write
// names the cause, a read-only file system or the user's rights.
#include <gtest/gtest.h>

#include "DiskFault.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/HospitalFiles.h"

using testing_support::TestDb;

namespace {

using Cause = data::StorageRefused::Cause;

TEST(StorageRefused, TheEnginesWordsForAFullOrReadOnlyDiskAreKnown) {
    const struct {
        const char* text;
        std::optional<Cause> cause;
    } cases[] = {
        {"database or disk is full Unable to fetch row", Cause::DiskFull},
        {"ERROR:  could not extend file \"base/16384/2619\": No space left on device",
         Cause::DiskFull},
        {"attempt to write a readonly database Unable to fetch row", Cause::ReadOnly},
        {"ERROR:  cannot execute INSERT in a read-only transaction", Cause::ReadOnly},
        {"disk I/O error Unable to fetch row", Cause::WriteFailed},
        {"unable to open database file Unable to fetch row", Cause::WriteFailed},
        {"UNIQUE constraint failed: tbMedLogs.ID", std::nullopt},
        {"no such table: Davrelon.tbMedNothing", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::StorageRefused::causeOf(QString::fromUtf8(c.text)), c.cause) << c.text;
        // At a read nothing was being stored: a failing disk there refuses no save.
        EXPECT_EQ(data::StorageRefused::causeOf(QString::fromUtf8(c.text), false),
                  c.cause == Cause::WriteFailed ? std::nullopt : c.cause)
            << c.text;
    }
    for (const Cause cause : {Cause::DiskFull, Cause::ReadOnly, Cause::WriteFailed}) {
        const QString text = data::StorageRefused::plainText(cause);
        EXPECT_TRUE(text.contains("nothing was saved", Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_TRUE(text.contains("then save again")) << text.toStdString();
        EXPECT_FALSE(text.contains("Unable to fetch row"));
    }
}

// SQLite's full disk, made by a file that may not grow, and its read-only database: the save
// is refused in the plain words and writes nothing.
TEST(StorageRefused, AFullOrReadOnlySQLiteDiskRefusesTheSavePlainly) {
    TestDb tdb;
    data::Db& db = tdb.db();
    const auto countRows = [&] {
        return db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedLoginFailure").toInt();
    };
    const struct {
        const char* what;
        const char* before;
        const char* after;
        Cause cause;
    } cases[] = {
        {"full", "PRAGMA Davrelon.max_page_count = %1",
         "PRAGMA Davrelon.max_page_count = 1000000000", Cause::DiskFull},
        {"read-only", "PRAGMA query_only = 1", "PRAGMA query_only = 0", Cause::ReadOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int pages = db.scalar("PRAGMA Davrelon.page_count").toInt();
        db.execute(QString::fromLatin1(c.before).arg(pages));
        try {
            data::Transaction tx(db);
            db.execute(
                "INSERT INTO Davrelon.tbMedLoginFailure (EmployeeID, Failures, LastFailureAt) "
                "VALUES (?, 1, ?)",
                {QString(200000, QLatin1Char('x')), QDateTime(QDate(2024, 1, 2), QTime(3, 4))});
            tx.commit();
            ADD_FAILURE() << "stored";
        } catch (const data::StorageRefused& e) {
            EXPECT_EQ(e.cause(), c.cause) << e.detail().toStdString();
            EXPECT_EQ(e.description(), data::StorageRefused::plainText(c.cause));
        }
        db.execute(QString::fromLatin1(c.after));
        EXPECT_EQ(countRows(), 0);
    }
}

// The engines' own codes, read before their words: SQLite's result codes (primary or
// extended), PostgreSQL's SQLSTATE.
TEST(StorageRefused, TheEnginesCodesForARefusedDiskAreKnown) {
    const struct {
        int code;
        bool saving;
        std::optional<Cause> cause;
    } sqlite[] = {
        {13, true, Cause::DiskFull},                                // SQLITE_FULL
        {8, true, Cause::ReadOnly},                                 // SQLITE_READONLY
        {1032, true, Cause::ReadOnly},                              // SQLITE_READONLY_DBMOVED
        {10, true, Cause::WriteFailed},                             // SQLITE_IOERR
        {778, true, Cause::WriteFailed},                            // SQLITE_IOERR_WRITE
        {14, true, Cause::WriteFailed},                             // SQLITE_CANTOPEN
        {10, false, std::nullopt},                                  // a read
        {266, false, std::nullopt},                                 // SQLITE_IOERR_READ
        {14, false, std::nullopt},       {19, true, std::nullopt},  // SQLITE_CONSTRAINT
        {1, true, std::nullopt},                                    // SQLITE_ERROR
    };
    for (const auto& c : sqlite) {
        EXPECT_EQ(data::StorageRefused::sqliteCause(c.code, c.saving), c.cause)
            << c.code << (c.saving ? " saving" : " reading");
    }
    const struct {
        const char* state;
        bool saving;
        std::optional<Cause> cause;
    } postgres[] = {
        {"53100", true, Cause::DiskFull},    {"25006", true, Cause::ReadOnly},
        {"58030", true, Cause::WriteFailed}, {"58030", false, std::nullopt},
        {"23505", true, std::nullopt},       {"42P01", true, std::nullopt},
        {"57P01", true, std::nullopt},
    };
    for (const auto& c : postgres) {
        EXPECT_EQ(data::StorageRefused::postgresCause(QString::fromLatin1(c.state), c.saving),
                  c.cause)
            << c.state;
    }
}

// The disk refuses the save under the open database, as the kernel refuses it: every write
// fails (SQLite's I/O error), or the journal cannot be opened (SQLite's "unable to open
// database file"); at a statement of the save, or at its commit (one file, or two files that
// commit through a super-journal). The save is refused in the plain words, stores nothing, and
// goes through once the disk takes writes again.
TEST(StorageRefused, ADiskThatFailsUnderTheOpenDatabaseRefusesTheSavePlainly) {
    using testing_support::DiskFault;
    TestDb tdb;
    data::Db& db = tdb.db();
    const auto stored = [&] {
        return db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedLoginFailure").toInt() +
               db.scalar("SELECT COUNT(*) FROM Password.tbPasswordMain").toInt();
    };
    const auto write = [&](bool twoFiles) {
        db.execute(
            "INSERT INTO Davrelon.tbMedLoginFailure (EmployeeID, Failures, LastFailureAt) "
            "VALUES ('1001', 1, '2024-01-02 03:04:05.000')");
        if (twoFiles) {
            db.execute(
                "INSERT INTO Password.tbPasswordMain (EmployeeID, Password) VALUES "
                "('1001', 'x')");
        }
    };
    const struct {
        const char* what;
        DiskFault::Kind fault;
        bool atCommit;
        bool twoFiles;
    } cases[] = {
        {"writes fail at a statement", DiskFault::Kind::WritesFail, false, false},
        {"writes fail at the commit", DiskFault::Kind::WritesFail, true, false},
        {"writes fail at a commit of two files", DiskFault::Kind::WritesFail, true, true},
        {"the journal cannot be opened", DiskFault::Kind::OpensFail, false, false},
        {"the super-journal cannot be opened", DiskFault::Kind::OpensFail, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(stored(), 0);
        try {
            data::Transaction tx(db);
            std::optional<DiskFault> fault;
            if (!c.atCommit) {
                fault.emplace(c.fault);
            }
            write(c.twoFiles);
            if (c.atCommit) {
                fault.emplace(c.fault);
            }
            tx.commit();
            ADD_FAILURE() << "stored";
        } catch (const data::StorageRefused& e) {
            EXPECT_EQ(e.cause(), Cause::WriteFailed) << e.detail().toStdString();
            EXPECT_EQ(e.description(), data::StorageRefused::plainText(Cause::WriteFailed));
        }
        EXPECT_EQ(stored(), 0);
        // The disk takes writes again: the same save goes through on the same connection.
        {
            data::Transaction tx(db);
            write(c.twoFiles);
            tx.commit();
        }
        EXPECT_EQ(stored(), c.twoFiles ? 2 : 1);
        db.execute("DELETE FROM Davrelon.tbMedLoginFailure");
        db.execute("DELETE FROM Password.tbPasswordMain");
    }
}

// PostgreSQL: a server whose transactions are read-only (a standby, or a database set
// read-only) refuses the save by its SQLSTATE, in the plain words.
TEST(StorageRefused, AReadOnlyPostgreSQLServerRefusesTheSavePlainly) {
    TestDb tdb(testing_support::Backend::PostgreSQL);
    REQUIRE_BACKEND(tdb);
    data::Db& db = tdb.db();
    db.execute("SET default_transaction_read_only = on");
    try {
        data::Transaction tx(db);
        db.execute(
            "INSERT INTO Davrelon.tbMedLoginFailure (EmployeeID, Failures, LastFailureAt) "
            "VALUES ('1001', 1, CAST('2024-01-02 03:04:05' AS TIMESTAMP))");
        tx.commit();
        ADD_FAILURE() << "stored";
    } catch (const data::StorageRefused& e) {
        EXPECT_EQ(e.cause(), Cause::ReadOnly) << e.detail().toStdString();
    }
    db.execute("SET default_transaction_read_only = off");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedLoginFailure").toInt(), 0);
}

TEST(StorageRefused, AnUnwritableDatabaseFileNamesItsCause) {
    const QString readOnly = data::hospitalFiles::unwritableFileText("/srv/db/Davrelon.db", true);
    EXPECT_TRUE(readOnly.contains("is read-only")) << readOnly.toStdString();
    EXPECT_FALSE(readOnly.contains("no permission"));
    const QString rights = data::hospitalFiles::unwritableFileText("/srv/db/Davrelon.db", false);
    EXPECT_TRUE(rights.contains("(no permission)")) << rights.toStdString();
    for (const QString& text : {readOnly, rights}) {
        EXPECT_TRUE(text.contains("Davrelon.db"));
        EXPECT_TRUE(text.contains("nothing was saved"));
        EXPECT_TRUE(text.contains("then start the program again"));
    }
}

}  // namespace
