// The connection: opening an SQLite folder (its files attached to the commit file) or a
// PostgreSQL database, its settings, closing, and connecting again after the server dropped it.
// Statements and results: DbStatements.cpp, DbResults.cpp; transactions: DbTransactions.cpp;
// failures: DbErrors.cpp.
#include "data/Db.h"

#include <poll.h>
#include <sys/stat.h>

#include <QAtomicInt>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "data/DbParts.h"
#include "data/HospitalFiles.h"

namespace data {

namespace {

QAtomicInt connectionCounter;

QString newConnectionName() {
    return QStringLiteral("davrelon-%1").arg(connectionCounter.fetchAndAddRelaxed(1) + 1);
}

}  // namespace

PGconn* dbParts::pgConnection(const QSqlDatabase& db) {
    if (!db.isValid() || db.driver() == nullptr) {
        return nullptr;
    }
    const QVariant h = db.driver()->handle();
    // Qt names the type by libpq's struct ("pg_conn*") or by its typedef ("PGconn*").
    if (h.isValid() &&
        (qstrcmp(h.typeName(), "pg_conn*") == 0 || qstrcmp(h.typeName(), "PGconn*") == 0)) {
        return *static_cast<PGconn* const*>(h.constData());
    }
    return nullptr;
}

const QStringList& Db::databaseNames() {
    static const QStringList names{QStringLiteral("Davrelon"), QStringLiteral("Patient_Data"),
                                   QStringLiteral("Billing"),  QStringLiteral("Build_File"),
                                   QStringLiteral("Password"), QStringLiteral("Station"),
                                   QStringLiteral("Inventory")};
    return names;
}

const QString& Db::commitFileName() {
    static const QString name = QStringLiteral("Commit.db");
    return name;
}

bool Db::isPostgresLocation(const QString& location) {
    return location.startsWith(QStringLiteral("postgresql://")) ||
           location.startsWith(QStringLiteral("postgres://"));
}

namespace {

// Every date read is a local time. With TZ unset the C library looks at /etc/localtime's
// status again on each local-time conversion (a system call per date of every row read);
// naming that same file in TZ, once, keeps the same zone and drops the look.
void nameTheLocalZoneFile() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct stat st {};
        if (std::getenv("TZ") == nullptr && ::stat("/etc/localtime", &st) == 0) {
            ::setenv("TZ", ":/etc/localtime", 0);
            ::tzset();
        }
    });
}

}  // namespace

Db::Db(const QString& location, Files files)
    : location_(location), kept_(std::make_unique<Kept>()) {
    nameTheLocalZoneFile();
    connectionName_ = newConnectionName();
    try {
        if (isPostgresLocation(location)) {
            backend_ = Backend::PostgreSQL;
            openPostgres();
        } else {
            backend_ = Backend::SQLite;
            openSqlite(files);
        }
    } catch (...) {
        // A connection that failed half-way set up is not left registered.
        Close();
        throw;
    }
    open_ = true;
}

Db::~Db() {
    Close();
}

QSqlDatabase Db::handle() const {
    return QSqlDatabase::database(connectionName_, false);
}

namespace {

// How much of each SQLite file a connection reads through memory mapping: the whole file up to
// SQLite's own limit (2 GB less 64 KB).
constexpr qint64 sqliteMappedBytes = 0x7fff0000;

}  // namespace

void Db::openSqlite(Files files) {
    QDir dir(location_);
    if (files == Files::Existing) {
        // A file that went missing is never made again empty in its place.
        hospitalFiles::checkPresent(location_);
    } else if (!dir.exists() && !QDir().mkpath(location_)) {
        throw DbError(QStringLiteral("Cannot create the database folder %1.").arg(location_));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // The main database is a file, not memory, and every file keeps a rollback journal (not a
    // write-ahead log): only so does SQLite commit a transaction over several attached files as
    // one, through a super-journal named after the main file. Readers still read while a save is
    // written; they wait only for the moment of its commit (busy_timeout).
    db.setDatabaseName(dir.absoluteFilePath(commitFileName()));
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw DbError(QStringLiteral("Cannot open the database: %1").arg(text));
    }
    open_ = true;
    for (const QString& name : databaseNames()) {
        execute(QStringLiteral("ATTACH DATABASE ? AS ") + name,
                {dir.absoluteFilePath(name + QStringLiteral(".db"))});
    }
    if (files == Files::Existing) {
        hospitalFiles::checkTables(*this, location_);
    }
    for (const QString& name : databaseNames()) {
        // A file left in write-ahead mode by an earlier version is turned back while no other
        // connection has it open; one that stays in that mode would commit apart from the others.
        const QString mode =
            scalar(QStringLiteral("PRAGMA %1.journal_mode=TRUNCATE").arg(name)).toString();
        if (mode.compare(QStringLiteral("truncate"), Qt::CaseInsensitive) != 0) {
            throw DbError(
                QStringLiteral("The database file %1 is in use by an older version of the "
                               "program (journal mode %2). Close the program on every "
                               "workstation and start again.")
                    .arg(name + QStringLiteral(".db"), mode));
        }
        execute(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(name));
        // A page cache of its own for each database (about 16 MB) and memory-mapped reads of
        // the whole file (up to SQLite's limit of 2 GB): the lists read their rows from memory,
        // not through a read call per page. A list of a month's patients finds each patient's
        // master row somewhere in the whole patients' file; with only the file's first 256 MB
        // mapped, every page past them was read into the cache again at each list.
        execute(QStringLiteral("PRAGMA %1.cache_size=-16000").arg(name));
        execute(QStringLiteral("PRAGMA %1.mmap_size=%2").arg(name).arg(sqliteMappedBytes));
    }
    // The super-journals of saves a crash cut off, once their files are recovered; a moment
    // another workstation is saving leaves them for the next start (no waiting for it).
    execute(QStringLiteral("PRAGMA busy_timeout=0"));
    hospitalFiles::removeSpentSuperJournals(*this, location_);
    execute(QStringLiteral("PRAGMA busy_timeout=%1").arg(commandTimeout_ * 1000));
}

void Db::openPostgres() {
    const QUrl url(location_);
    if (!url.isValid()) {
        throw DbError(QStringLiteral("The database address is not valid."));
    }
    const QUrlQuery query(url);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
    QString host = url.host();
    if (query.hasQueryItem(QStringLiteral("host"))) {
        host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    }
    if (!host.isEmpty()) {
        db.setHostName(host);
    }
    int port = url.port(-1);
    if (query.hasQueryItem(QStringLiteral("port"))) {
        port = query.queryItemValue(QStringLiteral("port")).toInt();
    }
    if (port > 0) {
        db.setPort(port);
    }
    QString dbName = url.path();
    if (dbName.startsWith(QLatin1Char('/'))) {
        dbName = dbName.mid(1);
    }
    db.setDatabaseName(dbName.isEmpty() ? QStringLiteral("davrelon") : dbName);
    if (!url.userName().isEmpty()) {
        db.setUserName(url.userName(QUrl::FullyDecoded));
    }
    if (!url.password().isEmpty()) {
        db.setPassword(url.password(QUrl::FullyDecoded));
    }
    // A server that does not answer is reported after a while instead of holding the program
    // (the system's own wait for a network connection is minutes).
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw DbError(QStringLiteral("Cannot open the database: %1").arg(text));
    }
    open_ = true;
    execute(QStringLiteral("SET client_min_messages TO WARNING"));
    takeWorkstationZone();
    setDefaultDatabase(defaultDatabase_);
}

// The session keeps the workstation's time zone, not the one the server was set up in: what the
// server shows of its clock is the hospital's local time. The zone goes by its name (the
// workstation's tz database name); a name the server does not know, by the workstation's offset
// from UTC at the server's present moment, in hours east of UTC as PostgreSQL reads a number.
void Db::takeWorkstationZone() {
    const QString setZone = QStringLiteral("SELECT set_config('TimeZone', ?, false)");
    const QString name = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (!name.isEmpty()) {
        try {
            scalar(setZone, {name});
            return;
        } catch (const ConnectionLost&) {
            throw;
        } catch (const DbError&) {
            // A name the server does not know: the offset below.
        }
    }
    const int east = serverNow().offsetFromUtc();
    scalar(setZone, {QString::number(east / 3600.0, 'f', 6)});
}

QString Db::ConnectionString() const {
    if (backend_ == Backend::SQLite) {
        return QStringLiteral("Provider=SQLite;Data Source=%1").arg(location_);
    }
    QUrl url(location_);
    url.setPassword(QString());
    return QStringLiteral("Provider=PostgreSQL;Data Source=%1")
        .arg(url.toString(QUrl::RemovePassword));
}

int Db::State() const {
    return open_ ? 1 : 0;
}

void Db::Close() {
    if (!open_) {
        return;
    }
    if (backend_ == Backend::SQLite) {
        keepStatisticsCurrent();
    }
    open_ = false;
    // The kept statements end before their connection.
    kept_->bySql.clear();
    retiredConnections_.append(connectionName_);
    for (const QString& name : std::exchange(retiredConnections_, QStringList())) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen()) {
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
}

// As SQLite recommends for a connection as it closes: "PRAGMA optimize" gathers the planner's
// statistics again for the tables this connection used whose statistics are missing or no longer
// fit their size, reading at most about 400 rows of each index (analysis_limit), so that it takes
// milliseconds whatever the tables' size; on most closings it finds nothing to do. It needs the
// write lock a moment: it waits for it a little only (another workstation saving, or a folder
// the workstation may only read, leave the statistics for a later closing), and its failure is
// no failure of the closing. It runs beside the program's own statements (no statement hook or
// observer sees it), and not while a transaction is open (the closing rolls that back).
void Db::keepStatisticsCurrent() noexcept {
    if (depth_ > 0) {
        return;
    }
    try {
        QSqlDatabase db = handle();
        if (!db.isOpen()) {
            return;
        }
        kept_->bySql.clear();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA busy_timeout=100"));
        q.exec(QStringLiteral("PRAGMA analysis_limit=400"));
        q.exec(QStringLiteral("PRAGMA optimize"));
        q.finish();
    } catch (...) {
    }
}

void Db::setDefaultDatabase(const QString& name) {
    if (!databaseNames().contains(name, Qt::CaseInsensitive)) {
        throw DbError(QStringLiteral("Database '%1' does not exist.").arg(name));
    }
    defaultDatabase_ = name;
    if (backend_ == Backend::PostgreSQL) {
        // Bare names resolve in the default database first, then in public.
        execute(QStringLiteral("SET search_path TO %1, public").arg(name.toLower()));
    }
    // On SQLite Davrelon is attached first and so is always the default.
}

void Db::setCommandTimeout(int seconds) {
    commandTimeout_ = seconds;
    commandTimeoutSet_ = true;
    if (!open_) {
        return;
    }
    if (backend_ == Backend::PostgreSQL) {
        execute(QStringLiteral("SET statement_timeout = %1").arg(seconds * 1000));
    } else {
        execute(QStringLiteral("PRAGMA busy_timeout=%1").arg(seconds * 1000));
    }
}

bool Db::connectionGone() {
    PGconn* connection = dbParts::pgConnection(handle());
    if (connection == nullptr || PQstatus(connection) == CONNECTION_BAD) {
        return true;
    }
    // Between statements the server sends nothing but the end of the last result (which the
    // driver may leave unread) unless it is closing the connection: its last words, then the
    // end of the stream. What came is read without waiting.
    for (int i = 0; i < 4; ++i) {
        pollfd ready{PQsocket(connection), POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0) {
            return false;
        }
        if (PQconsumeInput(connection) == 0) {
            return true;
        }
        // Takes in what was read (the server's last words reach the notice handler).
        PQisBusy(connection);
        if (PQstatus(connection) == CONNECTION_BAD) {
            return true;
        }
    }
    return PQstatus(connection) == CONNECTION_BAD;
}

void Db::ensureConnected(bool saving) {
    if (backend_ != Backend::PostgreSQL || (!lost_ && !connectionGone())) {
        return;
    }
    if (depth_ > 0) {
        // The transaction went with the connection: nothing more of it can run.
        lost_ = true;
        throw ConnectionLost(ConnectionLost::During::Save,
                             QStringLiteral("the connection of the transaction was lost"));
    }
    reconnect(saving);
}

void Db::reconnect(bool saving) {
    const ConnectionLost::During during =
        saving ? ConnectionLost::During::Save : ConnectionLost::During::List;
    // The dropped connection's prepared statements and server cursors went with it; its
    // handle stays registered (closed) while statements of it may still be held.
    kept_->bySql.clear();
    strayCursors_.clear();
    {
        QSqlDatabase old = QSqlDatabase::database(connectionName_, false);
        if (old.isValid()) {
            if (old.isOpen()) {
                old.close();
            }
            retiredConnections_.append(connectionName_);
        }
    }
    ++generation_;
    connectionName_ = newConnectionName();
    lost_ = false;
    try {
        openPostgres();
        if (commandTimeoutSet_) {
            setCommandTimeout(commandTimeout_);
        }
    } catch (const ConnectionLost& e) {
        lost_ = true;
        throw ConnectionLost(during, e.detail());
    } catch (const DbError& e) {
        lost_ = true;
        throw ConnectionLost(during, e.description());
    }
    ++reconnects_;
}

}  // namespace data
