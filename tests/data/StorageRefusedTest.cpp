// A disk that is full or read-only is said plainly: what happened, that nothing was saved and
// what to do, never the engine's own words; and a folder the program cannot write names the
// cause, a read-only file system or the user's rights.
#include <gtest/gtest.h>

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
        {"UNIQUE constraint failed: tbMedLogs.ID", std::nullopt},
        {"no such table: Davrelon.tbMedNothing", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::StorageRefused::causeOf(QString::fromUtf8(c.text)), c.cause) << c.text;
    }
    for (const Cause cause : {Cause::DiskFull, Cause::ReadOnly}) {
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
