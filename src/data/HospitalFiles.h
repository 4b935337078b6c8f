#pragma once

#include <QString>
#include <QStringList>

namespace data {

class Db;

// The files of an SQLite database folder: one per hospital database, and the super-journals
// that saves over several files leave beside the commit file.
namespace hospitalFiles {

// Throws DbError, naming the file and what to do, when the folder is missing or one of the
// hospital's files is missing, is not a file, cannot be read or written, is empty or is not a
// database file. Nothing is made or changed.
void checkPresent(const QString& folder);

// What the clerk is told when a file of the folder cannot be written: the file system is
// read-only (a disk or share mounted so), or this workstation's user has no right to write it.
QString unwritableFileText(const QString& path, bool readOnlyFileSystem);

// On a connection that has the folder's files attached: throws DbError naming the first file
// that holds no table or cannot be read as a database.
void checkTables(Db& db, const QString& folder);

// The super-journal a rollback journal names ("" for none, or for a journal that cannot be
// read as one that names a super-journal): the file name only, without its folder.
QString superJournalNamedBy(const QString& journalPath);

// The super-journals of the folder's commit file that a crash left behind: once the journals
// of the attached files are recovered, a super-journal that no journal names any more is no
// longer needed and is removed; a cold journal of the folder's own files that still names it
// (one the crash left before its header was written) is emptied first. Runs under the write
// lock of every attached file (so that no other workstation is in the middle of a save); when
// another connection holds it, nothing is removed now. Returns the names of the super-journals
// removed.
QStringList removeSpentSuperJournals(Db& db, const QString& folder);

}  // namespace hospitalFiles
}  // namespace data
