#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/DbError.h"
#include "data/RecordSet.h"

// Qt SQL stays out of the files that only run statements: the few that use the handle
// include <QSqlDatabase>.
class QSqlDatabase;
class QSqlError;

namespace data {

// The program's one database connection. Every statement binds its values as parameters
// ("?"); tables are named Database.table. On SQLite each hospital database is a file of one
// folder, attached under its name (Davrelon first, so that a bare table name means a Davrelon
// table); on PostgreSQL each is a schema of one database.
class Db {
    struct Statement;

  public:
    enum class Backend { SQLite, PostgreSQL };

    // A forward-only reading of a query's rows, one row at a time, holding no more than a batch
    // of rows whatever their number: on SQLite no row is kept after the next one is read; on
    // PostgreSQL the rows are fetched from a cursor of the server a few hundred at a time.
    // Values are as open() gives them. Other statements of the connection (transactions
    // included) may run while it is open; it ends at its last row or when it is destroyed (it
    // must not outlive its connection).
    class Cursor {
      public:
        Cursor(Cursor&& other) noexcept;
        Cursor& operator=(Cursor&& other) noexcept;
        ~Cursor();
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;

        const QStringList& columns() const;
        int fieldCount() const { return static_cast<int>(columns().size()); }
        int fieldIndex(const QString& name) const;  // -1 when there is no such column
        // Moves to the next row (the first, on the first call); false after the last one.
        bool next();
        // Values of the current row (invalid for a null value or a column it does not have).
        QVariant value(int column) const;
        QVariant value(const QString& name) const;
        const QVariantList& row() const;

      private:
        friend class Db;
        struct State;
        explicit Cursor(std::unique_ptr<State> state);
        std::unique_ptr<State> s_;
    };

    // The hospital's databases, Davrelon first.
    static const QStringList& databaseNames();

    // On SQLite, the file each connection opens as its main database (the hospital's databases are
    // attached to it). It holds no table: a save that writes several of the hospital's files
    // commits through it, so that after a crash every file has all of the save or none of it.
    static const QString& commitFileName();

    // What an SQLite connection does with hospital files the folder lacks.
    enum class Files {
        // Makes them (empty): for a database being created, and for tests.
        Create,
        // Refuses to open: the folder must hold every file, readable, writable and with its
        // tables; else DbError names the file and what to do. The program's session opens so.
        Existing,
    };

    // location: an SQLite folder, or a PostgreSQL URI
    // ("postgresql://user:password@host:port/dbname", "postgresql://user@/db?host=/socket/dir").
    // Throws DbError when the connection cannot be opened.
    explicit Db(const QString& location, Files files = Files::Create);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    static bool isPostgresLocation(const QString& location);

    Backend backend() const { return backend_; }
    bool isPostgres() const { return backend_ == Backend::PostgreSQL; }
    const QString& location() const { return location_; }

    // Runs a query and reads every row.
    RecordSet open(const QString& sql, const QVariantList& params = {});
    // Runs a query whose rows are read one at a time (reports of many rows).
    Cursor cursor(const QString& sql, const QVariantList& params = {});
    // Runs a statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Calls a server procedure by name ("Davrelon..Davre_X", "dbo.Davre_X" and "Davre_X" are
    // the same procedure).
    RecordSet call(const QString& procedure, const QVariantList& args = {});

    // The server's clock in the workstation's local time (the hospital's day and hour), whole
    // seconds: on PostgreSQL the server's moment, read whatever zone the server is set to.
    QDateTime serverNow();

    // Transactions nest: only the outermost level commits or rolls back. On SQLite the outermost
    // level takes the database's write lock as it begins: another connection's transaction
    // waits for it to end (up to the command time-out).
    //
    // On PostgreSQL a connection the server dropped (a restart, a stop, a lost network) fails
    // its statement with ConnectionLost; a transaction it cut is rolled back and never reported
    // as committed. The next statement outside a transaction opens the connection again (its
    // default database and command time-out set again; statements prepared and server cursors
    // of the old one are gone, a Cursor of it ends with ConnectionLost), and says ConnectionLost
    // again while the server does not answer. A connection the server closed while it was idle
    // is opened again before the next statement, without a failure.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }
    // Runs `action` once the outermost transaction now open commits (at once when none is
    // open); a rollback drops it. What a save announces reaches others only once it is stored.
    void afterCommit(std::function<void()> action);

    // The connection as the session and the windows use it: its default database, command
    // time-out, cursor location, connection text, state, closing and executing.
    void setDefaultDatabase(const QString& name);
    QString DefaultDatabase() const { return defaultDatabase_; }
    void setCommandTimeout(int seconds);
    int CommandTimeout() const { return commandTimeout_; }
    void setCursorLocation(int location) { cursorLocation_ = location; }
    int CursorLocation() const { return cursorLocation_; }
    QString ConnectionString() const;  // never holds a password
    int State() const;                 // 1 while open
    void Close();
    int Execute(const QString& sql, const QVariantList& params = {}) {
        return execute(sql, params);
    }

    QSqlDatabase handle() const;

    // A value as the connection binds it: dates and times as ISO text, flags as 0/1, a null text
    // as an empty text, user types (the money type) as their exact text; only an invalid value
    // binds NULL.
    static QVariant bindable(const QVariant& v);

    // Called with the text and values of every statement the connection runs, before it runs
    // (query plans in tests, statement counts in benchmarks); an empty function for none.
    using StatementObserver = std::function<void(const QString& sql, const QVariantList& params)>;
    void setStatementObserver(StatementObserver observer) { observer_ = std::move(observer); }

    // How many prepared statements the connection keeps for reuse, at most.
    static constexpr int kKeptStatements = 200;
    int keptStatements() const;

    // How many times the connection was opened again after the server dropped it.
    int reconnects() const { return reconnects_; }

  private:
    // Rows read as the connection's driver reads them (on PostgreSQL: every row while the
    // statement runs, so they are read at once).
    Cursor read(const QString& sql, const QVariantList& params);
    // On PostgreSQL: rows fetched from a cursor the server keeps for the connection.
    Cursor serverCursor(const QString& sql, const QVariantList& params);
    // Closes a server cursor (never throws); one that cannot be closed now is closed later.
    void closeServerCursor(const QString& name) noexcept;
    void closeStrayCursors() noexcept;
    // Checks that the connection is open and shows a statement to the hook and the observer.
    void announce(const QString& sql, const QVariantList& params);
    void openSqlite(Files files);
    void openPostgres();
    void takeWorkstationZone();
    // PostgreSQL: is the connection gone (dropped by the server, seen without waiting)?
    bool connectionGone();
    // Before a statement or a transaction outside any transaction: opens the connection again
    // when the server dropped it. Inside a transaction a dropped connection is ConnectionLost.
    void ensureConnected(bool saving);
    void reconnect(bool saving);
    // What a lost connection cost the statement: a save inside a transaction or for a
    // statement that writes, else a list.
    bool savingStatement(const QString& sql) const;
    // PostgreSQL, just before the outermost commit: the id of the transaction when it wrote
    // something (0 when it wrote nothing, -1 when it cannot be told).
    qint64 writtenTransaction();
    // After a commit that lost its connection: whether the server stored it (opens the
    // connection again to ask).
    enum class CommitOutcome { Stored, NotStored, Unknown };
    CommitOutcome outcomeOf(qint64 transactionId);
    // SQLite: the outermost commit, and what became of it when it failed. A transaction that
    // wrote leaves a mark of its own in a file it wrote (the file's user_version) before its
    // commit; after a failed commit the file is read again on a connection of its own, which
    // recovers what the failure left as any next opening would: the mark there means stored,
    // the value before it not stored, anything else (or no answer) cannot be told.
    struct CommitMark {
        QString database;
        qint64 before = 0;
        qint64 mark = 0;
    };
    void commitSqlite();
    // Writes the transaction's mark; none when the statements that write it fail (their text
    // and code in `failure`, `code`).
    std::optional<CommitMark> markCommit(QString& failure, QString& code);
    CommitOutcome outcomeOfMark(const CommitMark& mark);
    // On SQLite, as the connection closes: the planner's statistics of the tables it used
    // gathered again where they are missing or old.
    void keepStatisticsCurrent() noexcept;
    // Runs a statement: one the connection prepared before for the same text when it is free,
    // else a newly prepared one (kept for the next time). The statement stays taken until it
    // is given back with release().
    std::shared_ptr<Statement> run(const QString& sql, const QVariantList& params);
    void release(const std::shared_ptr<Statement>& statement);
    void forget(const QString& sql);
    // A failure of a statement (of the transaction's commit with an empty `sql`) as the
    // program's error: a refused key, a refused disk, a lost connection or any other. `code` is
    // the engine's own code for it as the driver gives it (SQLite's result code, PostgreSQL's
    // SQLSTATE), empty when it gives none: the driver's words are read then.
    [[noreturn]] void fail(const QString& sql, const QString& driverText,
                           const QString& code = QString());
    [[noreturn]] void fail(const QString& sql, const QSqlError& error);
    [[noreturn]] void failSaving(bool saving, const QString& driverText, const QString& code);
    [[noreturn]] void failDuring(bool saving, const QString& driverText);
    void runAfterCommit();
    void commitPostgres();

    QString location_;
    QString connectionName_;
    Backend backend_ = Backend::SQLite;
    QString defaultDatabase_ = QStringLiteral("Davrelon");
    int commandTimeout_ = 30;
    int cursorLocation_ = 3;
    int depth_ = 0;
    bool rollbackOnly_ = false;
    // SQLite: whether the transaction now open ran a statement that writes, and the first of the
    // hospital's databases such a statement names (where its commit's mark goes).
    bool wrote_ = false;
    QString firstWritten_;
    std::vector<std::function<void()>> afterCommit_;
    bool open_ = false;
    StatementObserver observer_;
    quint64 serverCursors_ = 0;  // server cursors declared so far (their names' numbers)
    QStringList strayCursors_;   // server cursors to close once the connection can
    // PostgreSQL: the server dropped the connection; the next statement outside a transaction
    // opens it again.
    bool lost_ = false;
    // Counts the connections opened: a statement or cursor of an older one is of a dropped one.
    quint64 generation_ = 0;
    int reconnects_ = 0;
    bool commandTimeoutSet_ = false;
    QStringList retiredConnections_;  // dropped connections, removed when the Db closes
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

// Scope guard of a transaction: rolls back unless commit() was called.
class Transaction {
  public:
    explicit Transaction(Db& db) : db_(db) { db_.beginTransaction(); }
    ~Transaction() {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        done_ = true;
        db_.commit();
    }

  private:
    Db& db_;
    bool done_ = false;
};

}  // namespace data
