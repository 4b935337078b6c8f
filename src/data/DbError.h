#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace data {

// A failure of the database or of a server procedure. The description is what a window
// shows after its own prefix ("ERROR : ", "Unable to save. Please check ...").
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

  private:
    QString description_;
};

// A statement refused because a row with the same key is already stored (another workstation
// added it a moment before). The description is a plain sentence for the clerk; the store that
// adds the row may say more precisely what already exists. detail() keeps the server's words
// for the log.
class DuplicateKey : public DbError {
  public:
    explicit DuplicateKey(const QString& detail)
        : DbError(QStringLiteral("The record you are adding was added at the same moment by "
                                 "another workstation; nothing was saved.")),
          detail_(detail) {}
    const QString& detail() const { return detail_; }

  private:
    QString detail_;
};

// The database's disk refused a write: it is full, it (or the database file) is read-only, or
// it failed the write (a disk turned read-only under the running program after a disk error, a
// failing disk, a database folder gone from the network). The statement did not run and its
// transaction wrote nothing. The description is a plain sentence for the clerk (what happened,
// that nothing was saved, what to do); detail() keeps the engine's words for the log.
class StorageRefused : public DbError {
  public:
    enum class Cause { DiskFull, ReadOnly, WriteFailed };

    StorageRefused(Cause cause, const QString& detail)
        : DbError(plainText(cause)), cause_(cause), detail_(detail) {}
    Cause cause() const { return cause_; }
    const QString& detail() const { return detail_; }

    static QString plainText(Cause cause) {
        switch (cause) {
            case Cause::DiskFull:
                return QStringLiteral(
                    "The disk that holds the database is full: nothing was saved. Free space on "
                    "that disk (or ask the hospital's administrator to), then save again; what "
                    "you typed is still on the screen.");
            case Cause::ReadOnly:
                break;
            case Cause::WriteFailed:
                return QStringLiteral(
                    "The disk that holds the database could not be written (it may have turned "
                    "read-only after a disk error, or be failing): nothing was saved. Ask the "
                    "hospital's administrator to check that disk, then save again; what you "
                    "typed is still on the screen.");
        }
        return QStringLiteral(
            "The database cannot be written: its disk or its files are read-only. Nothing was "
            "saved. Ask the hospital's administrator to make the database's disk and files "
            "writable again, then save again; what you typed is still on the screen.");
    }

    // The cause an engine's words name, if it is one of these, for a driver that gives no code
    // of its own. A failing write or a file that cannot be opened is a refusal only at a save
    // (`saving`): at a read nothing was being stored.
    static std::optional<Cause> causeOf(const QString& engineText, bool saving = true) {
        // SQLite: SQLITE_FULL, SQLITE_READONLY, SQLITE_IOERR, SQLITE_CANTOPEN; PostgreSQL:
        // disk_full (53100), a write in a read-only server or transaction (25006), io_error
        // (58030).
        if (engineText.contains(QLatin1String("database or disk is full")) ||
            engineText.contains(QLatin1String("No space left on device"))) {
            return Cause::DiskFull;
        }
        if (engineText.contains(QLatin1String("attempt to write a readonly database")) ||
            engineText.contains(QLatin1String("in a read-only transaction"))) {
            return Cause::ReadOnly;
        }
        if (saving && (engineText.contains(QLatin1String("disk I/O error")) ||
                       engineText.contains(QLatin1String("unable to open database file")) ||
                       engineText.contains(QLatin1String("could not write to file")) ||
                       engineText.contains(QLatin1String("could not extend file")) ||
                       engineText.contains(QLatin1String("Read-only file system")))) {
            return Cause::WriteFailed;
        }
        return std::nullopt;
    }

    // The same by SQLite's result code (primary or extended, as the driver gives it).
    static std::optional<Cause> sqliteCause(int resultCode, bool saving) {
        switch (resultCode & 0xff) {
            case 13:  // SQLITE_FULL
                return Cause::DiskFull;
            case 8:  // SQLITE_READONLY (the file, the folder, or query_only)
                return Cause::ReadOnly;
            case 10:  // SQLITE_IOERR
            case 14:  // SQLITE_CANTOPEN (a journal that cannot be made)
                if (saving) {
                    return Cause::WriteFailed;
                }
                break;
            default:
                break;
        }
        return std::nullopt;
    }

    // The same by PostgreSQL's SQLSTATE.
    static std::optional<Cause> postgresCause(const QString& sqlState, bool saving) {
        if (sqlState == QLatin1String("53100")) {  // disk_full
            return Cause::DiskFull;
        }
        if (sqlState == QLatin1String("25006")) {  // read_only_sql_transaction
            return Cause::ReadOnly;
        }
        if (saving && sqlState == QLatin1String("58030")) {  // io_error
            return Cause::WriteFailed;
        }
        return std::nullopt;
    }

  private:
    Cause cause_;
    QString detail_;
};

// What a save's failed commit left: it may or may not be stored. What happened (`happened`:
// "The connection ... was lost while the save was being stored"), that it cannot be told yet,
// and where to look before saving again once the cause is gone (`once`: "Once the server
// answers"): the same words whichever engine's commit failed.
inline QString commitNotKnownText(const char* happened, const char* once) {
    return QString::fromLatin1(happened) +
           QStringLiteral("; it cannot be told yet whether it was stored. ") +
           QString::fromLatin1(once) +
           QStringLiteral(
               ", open the record again to see whether it was saved before you save it again.");
}

// The connection to the database server went away (the server was restarted or stopped, or
// the network dropped): the statement did not run. The description is a plain sentence for the
// clerk that says what became of the work; detail() keeps the driver's words for the log. The
// connection opens again by itself at the next statement outside a transaction, once the
// server answers.
class ConnectionLost : public DbError {
  public:
    enum class During {
        // A save, or a statement of a transaction: nothing of it was stored.
        Save,
        // A list or a look-up read outside a transaction: nothing was written.
        List,
        // The commit of a save, when the server could not be asked afterwards whether the
        // commit reached it: it may or may not be stored.
        Commit,
    };

    ConnectionLost(During during, const QString& detail)
        : DbError(plainText(during)), during_(during), detail_(detail) {}
    During during() const { return during_; }
    const QString& detail() const { return detail_; }

    static QString plainText(During during) {
        switch (during) {
            case During::Save:
                break;
            case During::List:
                return QStringLiteral(
                    "The connection to the database server was lost; the list could not be "
                    "read. Try again once the server answers: the program connects again by "
                    "itself.");
            case During::Commit:
                return commitNotKnownText(
                    "The connection to the database server was lost while the save was being "
                    "stored",
                    "Once the server answers");
        }
        return QStringLiteral(
            "The connection to the database server was lost; nothing was saved. Try again once "
            "the server answers: the program connects again by itself.");
    }

  private:
    During during_;
    QString detail_;
};

// The database's disk failed the commit of a save, and what reached the disk could not be
// read back afterwards (the disk still refuses): the save may or may not be stored. The
// description says so and where to look before saving again, in the words a commit cut off by a
// lost connection is said in; detail() keeps the engine's words for the log.
class CommitNotKnown : public DbError {
  public:
    explicit CommitNotKnown(const QString& detail) : DbError(plainText()), detail_(detail) {}
    const QString& detail() const { return detail_; }

    static QString plainText() {
        return commitNotKnownText(
            "The disk that holds the database failed while the save was being stored",
            "Once the hospital's administrator has checked that disk");
    }

  private:
    QString detail_;
};

}  // namespace data
