#include "data/HospitalFiles.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>
#include <array>
#include <optional>

#include "data/Db.h"
#include "data/DbError.h"

namespace data::hospitalFiles {

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString restoreOrCreate(const QString& folder) {
    return QStringLiteral(
               "Restore the database folder from the hospital's backup (all its files "
               "together), or make a new database there with \"davrelon-db create %1 --force\", "
               "which replaces every file of the folder.")
        .arg(shownPath(folder));
}

QString missingFileText(const QString& path, const QString& folder) {
    return QStringLiteral("The database file %1 is missing.\n").arg(shownPath(path)) +
           restoreOrCreate(folder);
}

QString emptyFileText(const QString& path, const QString& folder) {
    return QStringLiteral("The database file %1 is empty: it holds no tables.\n")
               .arg(shownPath(path)) +
           restoreOrCreate(folder);
}

QString unreadableFileText(const QString& path, const QString& reason) {
    return QStringLiteral(
               "The database file %1 cannot be read (%2).\nGive this workstation's user the "
               "right to read and write the files of the database folder, or restore the folder "
               "from the hospital's backup.")
        .arg(shownPath(path), reason);
}

QString damagedFileText(const QString& path, const QString& reason) {
    return QStringLiteral(
               "The database file %1 is not a database or is damaged (%2).\nRestore the "
               "database folder from the hospital's backup (all its files together).")
        .arg(shownPath(path), reason);
}

QString hospitalFilePath(const QString& folder, const QString& database) {
    return QDir(folder).absoluteFilePath(database + QStringLiteral(".db"));
}

// The end of a rollback journal that names a super-journal: the name, its length (4 bytes, big
// endian), the sum of its bytes (4 bytes) and these 8 bytes.
constexpr std::array<unsigned char, 8> kJournalMagic = {0xd9, 0xd5, 0x05, 0xf9,
                                                        0x20, 0xa1, 0x63, 0xd7};

// The super-journal a journal names (its path as written, "" for none); nothing when the
// journal exists but cannot be read.
std::optional<QByteArray> superJournalPointer(const QString& journalPath) {
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly)) {
        return QFile::exists(journalPath) ? std::nullopt : std::optional<QByteArray>(QByteArray());
    }
    const qint64 size = journal.size();
    if (size < 16 || !journal.seek(size - 16)) {
        return QByteArray();
    }
    const QByteArray tail = journal.read(16);
    if (tail.size() != 16) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(tail.constData());
    const quint32 length = qFromBigEndian<quint32>(bytes);
    const quint32 sum = qFromBigEndian<quint32>(bytes + 4);
    if (length == 0 || length > size - 16 ||
        !std::equal(kJournalMagic.begin(), kJournalMagic.end(), bytes + 8) ||
        !journal.seek(size - 16 - length)) {
        return QByteArray();
    }
    const QByteArray name = journal.read(length);
    if (name.size() != static_cast<qsizetype>(length)) {
        return std::nullopt;
    }
    // SQLite sums the name's bytes as (signed) chars; a name whose sum is off was torn and
    // names nothing.
    quint32 check = sum;
    for (const char c : name) {
        check -= static_cast<quint32>(static_cast<qint32>(static_cast<signed char>(c)));
    }
    if (check != 0 || name.contains('\0')) {
        return QByteArray();
    }
    return name;
}

// Does the journal name the super-journal (or can that not be told)?
bool journalHoldsSuperJournal(const QString& journalPath, const QString& superName) {
    const std::optional<QByteArray> pointer = superJournalPointer(journalPath);
    if (!pointer) {
        return true;
    }
    return !pointer->isEmpty() && QFileInfo(QString::fromUtf8(*pointer)).fileName() == superName;
}

// The journals a super-journal lists (each name ends with a zero byte; a torn file may end
// inside a name).
QStringList listedJournals(const QString& superPath) {
    QFile super(superPath);
    QStringList journals;
    if (!super.open(QIODevice::ReadOnly)) {
        return journals;
    }
    for (const QByteArray& name : super.readAll().split('\0')) {
        if (!name.isEmpty()) {
            journals << QString::fromUtf8(name);
        }
    }
    return journals;
}

// Empties a journal of one of the folder's files, durably; only under the write lock of its
// file, after SQLite found it not hot.
bool emptyColdJournal(const QString& journalPath) {
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadWrite) || !journal.resize(0)) {
        return false;
    }
    return ::fsync(journal.handle()) == 0;
}

}  // namespace

QString unwritableFileText(const QString& path, bool readOnlyFileSystem) {
    if (readOnlyFileSystem) {
        return QStringLiteral(
                   "The database file %1 cannot be written: the disk or network share that holds "
                   "the database folder is read-only. The program did not open the database and "
                   "nothing was saved.\nHave the disk or share made writable again (ask the "
                   "hospital's administrator), or copy the database folder to a disk that can be "
                   "written and set the program to it, then start the program again.")
            .arg(shownPath(path));
    }
    return QStringLiteral(
               "The database file %1 cannot be written (no permission). The program did not "
               "open the database and nothing was saved.\nGive this workstation's user the right "
               "to read and write the files of the database folder, then start the program "
               "again.")
        .arg(shownPath(path));
}

void checkPresent(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        throw DbError(
            QStringLiteral("The database folder %1 does not exist.\nRestore it from the "
                           "hospital's backup, or make a new database with \"davrelon-db create "
                           "%1\".")
                .arg(shownPath(folder)));
    }
    for (const QString& name : Db::databaseNames()) {
        const QString path = hospitalFilePath(folder, name);
        const QFileInfo info(path);
        if (!info.exists()) {
            throw DbError(missingFileText(path, folder));
        }
        if (!info.isFile()) {
            throw DbError(unreadableFileText(path, QStringLiteral("it is not a file")));
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw DbError(unreadableFileText(path, file.errorString()));
        }
        if (!info.isWritable()) {
            throw DbError(unwritableFileText(path, QStorageInfo(path).isReadOnly()));
        }
        const QByteArray head = file.read(16);
        if (head.isEmpty()) {
            throw DbError(emptyFileText(path, folder));
        }
        if (head != QByteArray("SQLite format 3\0", 16)) {
            throw DbError(damagedFileText(path, QStringLiteral("it is not an SQLite file")));
        }
    }
}

void checkTables(Db& db, const QString& folder) {
    for (const QString& name : Db::databaseNames()) {
        const QString path = hospitalFilePath(folder, name);
        int tables = 0;
        try {
            tables = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE "
                                              "type = 'table'")
                                   .arg(name))
                         .toInt();
        } catch (const DbError& e) {
            throw DbError(damagedFileText(path, e.description()));
        }
        if (tables == 0) {
            throw DbError(emptyFileText(path, folder));
        }
    }
}

QString superJournalNamedBy(const QString& journalPath) {
    const std::optional<QByteArray> pointer = superJournalPointer(journalPath);
    return pointer && !pointer->isEmpty() ? QFileInfo(QString::fromUtf8(*pointer)).fileName()
                                          : QString();
}

QStringList removeSpentSuperJournals(Db& db, const QString& folder) {
    const QDir dir(folder);
    const QStringList supers =
        dir.entryList({Db::commitFileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden);
    if (supers.isEmpty()) {
        return {};
    }
    // The write lock of every attached file: first each file's hot journal is played back (a
    // journal whose super-journal still exists is rolled back with it, as SQLite's rule is), and
    // while the lock is held no other workstation can be writing a journal or a super-journal.
    try {
        db.beginTransaction();
    } catch (const DbError&) {
        return {};
    }
    QStringList ownJournals;
    for (const QString& name : Db::databaseNames()) {
        ownJournals << hospitalFilePath(folder, name) + QStringLiteral("-journal");
    }
    ownJournals << dir.absoluteFilePath(Db::commitFileName() + QStringLiteral("-journal"));
    QStringList removed;
    for (const QString& super : supers) {
        const QString superPath = dir.absoluteFilePath(super);
        // SQLite's rule: a super-journal may go once none of the journals it lists names it. A
        // journal that names it and was not played back just now is cold (the crash came before
        // its header was written): it is emptied first, as SQLite empties a journal when its
        // transaction ends. Left as it is, its stale end would name the super-journal to the next
        // transaction of its file that a crash cuts off, and that one would then not be rolled
        // back without the super-journal.
        bool named = false;
        for (const QString& journal : listedJournals(superPath) + ownJournals) {
            if (!QFileInfo::exists(journal) || !journalHoldsSuperJournal(journal, super)) {
                continue;
            }
            if (!ownJournals.contains(QFileInfo(journal).absoluteFilePath()) ||
                !emptyColdJournal(journal)) {
                named = true;
                break;
            }
        }
        if (!named && QFile::remove(superPath)) {
            removed << super;
        }
    }
    db.rollback();
    return removed;
}

}  // namespace data::hospitalFiles
