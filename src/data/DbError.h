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

// The database's disk refused a write: it is full, or it (or the database file) is read-only.
// The statement did not run and its transaction wrote nothing. The description is a plain
// sentence for the clerk (what happened, that nothing was saved, what to do); detail() keeps
// the engine's words for the log.
class StorageRefused : public DbError {
  public:
    enum class Cause { DiskFull, ReadOnly };

    StorageRefused(Cause cause, const QString& detail)
        : DbError(plainText(cause)), cause_(cause), detail_(detail) {}
    Cause cause() const { return cause_; }
    const QString& detail() const { return detail_; }

    static QString plainText(Cause cause) {
        if (cause == Cause::DiskFull) {
            return QStringLiteral(
                "The disk that holds the database is full: nothing was saved. Free space on "
                "that disk (or ask the hospital's administrator to), then save again; what you "
                "typed is still on the screen.");
        }
        return QStringLiteral(
            "The database cannot be written: its disk or its files are read-only. Nothing was "
            "saved. Ask the hospital's administrator to make the database's disk and files "
            "writable again, then save again; what you typed is still on the screen.");
    }

    // The cause an engine's message names, if it is one of these.
    static std::optional<Cause> causeOf(const QString& engineText) {
        // SQLite: SQLITE_FULL, SQLITE_READONLY; PostgreSQL: disk_full (53100), a write in a
        // read-only server or transaction (25006).
        if (engineText.contains(QLatin1String("database or disk is full")) ||
            engineText.contains(QLatin1String("No space left on device"))) {
            return Cause::DiskFull;
        }
        if (engineText.contains(QLatin1String("attempt to write a readonly database")) ||
            engineText.contains(QLatin1String("in a read-only transaction"))) {
            return Cause::ReadOnly;
        }
        return std::nullopt;
    }

  private:
    Cause cause_;
    QString detail_;
};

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
                return QStringLiteral(
                    "The connection to the database server was lost while the save was being "
                    "stored; it cannot be told yet whether it was stored. Once the server "
                    "answers, open the record again to see whether it was saved before you save "
                    "it again.");
        }
        return QStringLiteral(
            "The connection to the database server was lost; nothing was saved. Try again once "
            "the server answers: the program connects again by itself.");
    }

  private:
    During during_;
    QString detail_;
};

}  // namespace data
