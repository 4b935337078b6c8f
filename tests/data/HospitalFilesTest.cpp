// The program's session opens an SQLite folder only when every hospital file is there, readable
// and a database with its tables: otherwise it says which file and what to do, and makes no file
// in its place. And the super-journals a crash leaves beside the commit file go once no journal
// needs them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "TestDb.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/HospitalFiles.h"

using testing_support::TestDb;

namespace {

QStringList folderListing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(HospitalFiles, AFolderThatLacksAFileOrHoldsABadOneIsNotOpenedAndNothingIsMade) {
    QTemporaryDir scratch;
    // An SQLite file with its header and no table.
    const QString noTables = scratch.filePath("notables");
    {
        data::Db made(noTables);
        made.execute("PRAGMA Station.user_version = 7");
    }
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> spoil;
        QString file;    // the file the message names
        QString reason;  // what the message says of it
        QString advice;  // and what to do
    };
    const QString create = "davrelon-db create";
    const QString backup = "from the hospital's backup";
    const Case cases[] = {
        {"Davrelon.db deleted", [](const QString& f) { QFile::remove(f + "/Davrelon.db"); },
         "Davrelon.db", "is missing", create},
        {"Billing.db deleted", [](const QString& f) { QFile::remove(f + "/Billing.db"); },
         "Billing.db", "is missing", backup},
        {"Davrelon.db emptied", [](const QString& f) { QFile(f + "/Davrelon.db").resize(0); },
         "Davrelon.db", "is empty", create},
        {"Station.db without tables",
         [&](const QString& f) {
             QFile::remove(f + "/Station.db");
             QFile::copy(noTables + "/Station.db", f + "/Station.db");
         },
         "Station.db", "holds no tables", create},
        {"Patient_Data.db overwritten",
         [](const QString& f) { writeFile(f + "/Patient_Data.db", QByteArray(4096, 'x')); },
         "Patient_Data.db", "is not a database", backup},
        {"Password.db a folder",
         [](const QString& f) {
             QFile::remove(f + "/Password.db");
             QDir().mkdir(f + "/Password.db");
         },
         "Password.db", "cannot be read", backup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb tdb;
        const QString folder = tdb.location();
        tdb.db().Close();
        c.spoil(folder);
        const QStringList before = folderListing(folder);
        QString message;
        try {
            data::Db db(folder, data::Db::Files::Existing);
            ADD_FAILURE() << "opened";
        } catch (const data::DbError& e) {
            message = e.description();
        }
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder + "/" + c.file)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.advice)) << message.toStdString();
        EXPECT_EQ(folderListing(folder), before);
    }

    const QString gone = scratch.filePath("gone");
    try {
        data::Db db(gone, data::Db::Files::Existing);
        ADD_FAILURE() << "opened";
    } catch (const data::DbError& e) {
        EXPECT_TRUE(e.description().contains("does not exist")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(create));
    }
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST(HospitalFiles, AWholeFolderOpens) {
    TestDb tdb;
    const QString folder = tdb.location();
    data::Db db(folder, data::Db::Files::Existing);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Password.sqlite_master").toInt(), 0);
}

// The end of a rollback journal that names a super-journal, as SQLite writes it.
QByteArray journalNaming(const QString& superPath) {
    const QByteArray name = superPath.toUtf8();
    quint32 sum = 0;
    for (const char c : name) {
        sum += static_cast<quint32>(static_cast<qint32>(static_cast<signed char>(c)));
    }
    QByteArray tail(QByteArray(512, '\0') + name);
    char word[4];
    qToBigEndian<quint32>(static_cast<quint32>(name.size()), word);
    tail.append(word, 4);
    qToBigEndian<quint32>(sum, word);
    tail.append(word, 4);
    tail.append("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return tail;
}

TEST(HospitalFiles, ASuperJournalGoesOnceNoJournalNamesIt) {
    TestDb tdb;
    const QString folder = tdb.location();
    tdb.db().Close();
    const QDir dir(folder);
    const QString spent = dir.filePath("Commit.db-mj1A2B3C9D4");
    const QString needed = dir.filePath("Commit.db-mj5E6F709A1");
    const QString torn = dir.filePath("Commit.db-mj0000009FF");
    // Journals of files of another program in the folder (SQLite leaves them alone): one still
    // names `needed`, one names a super-journal that is no longer there.
    const QString holding = dir.filePath("Other.db-journal");
    const QString stale = dir.filePath("Stale.db-journal");
    writeFile(holding, journalNaming(needed));
    writeFile(stale, journalNaming(dir.filePath("Commit.db-mjFFFFFF9FF")));
    writeFile(spent, stale.toUtf8() + '\0' + dir.filePath("Davrelon.db-journal").toUtf8() + '\0');
    writeFile(needed, holding.toUtf8() + '\0' + stale.toUtf8() + '\0');
    writeFile(torn, holding.left(10).toUtf8());

    EXPECT_EQ(data::hospitalFiles::superJournalNamedBy(holding), "Commit.db-mj5E6F709A1");
    EXPECT_EQ(data::hospitalFiles::superJournalNamedBy(stale), "Commit.db-mjFFFFFF9FF");
    QByteArray garbled = journalNaming(needed);
    garbled[520] = garbled[520] + 1;
    writeFile(dir.filePath("Garbled.db-journal"), garbled);
    EXPECT_EQ(data::hospitalFiles::superJournalNamedBy(dir.filePath("Garbled.db-journal")), "");

    { data::Db db(folder, data::Db::Files::Existing); }
    EXPECT_FALSE(QFileInfo::exists(spent));
    EXPECT_FALSE(QFileInfo::exists(torn));
    EXPECT_TRUE(QFileInfo::exists(needed));

    // While another workstation holds the write lock, nothing is removed (and nothing waits).
    data::Db other(folder);
    other.beginTransaction();
    writeFile(spent, QByteArray());
    { data::Db db(folder, data::Db::Files::Existing); }
    EXPECT_TRUE(QFileInfo::exists(spent));
    other.rollback();
    QFile::remove(holding);
    { data::Db db(folder, data::Db::Files::Existing); }
    EXPECT_FALSE(QFileInfo::exists(spent));
    EXPECT_FALSE(QFileInfo::exists(needed));
}

// A journal of one of the folder's files that a crash cut off before its header was written is
// cold (SQLite does not play it back) but may still name the super-journal: it is emptied, then
// the super-journal goes; never the other way round.
TEST(HospitalFiles, AColdJournalThatNamesASuperJournalIsEmptiedFirst) {
    TestDb tdb;
    const QString folder = tdb.location();
    tdb.db().Close();
    const QDir dir(folder);
    const QString super = dir.filePath("Commit.db-mj2B3C4D9E5");
    const QString journal = dir.filePath("Billing.db-journal");
    writeFile(journal, journalNaming(super));
    writeFile(super, journal.toUtf8() + '\0');
    {
        data::Db db(folder, data::Db::Files::Existing);
        EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Billing.sqlite_master").toInt(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(super));
    EXPECT_EQ(QFileInfo(journal).size(), 0);
}

}  // namespace
