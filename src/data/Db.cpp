#include "data/Db.h"
#include "data/StatementHook.h"

#include <dlfcn.h>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include <QAtomicInt>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUrl>
#include <QUrlQuery>
#include <deque>
#include <optional>
#include <unordered_map>

#include "data/HospitalFiles.h"
#include "data/Procedures.h"

namespace data {

// What a column of an SQLite result holds (a member of a reading's state, so not file-local).
// SQLite keeps dates and times as ISO texts; a column declared as a date or time gives them as
// dates and times, a column declared otherwise as they are stored. A column of an expression
// has no declared type: its first value that is not empty says whether it holds dates.
enum class ColumnKind { Undecided, Dates, AsStored };

namespace {

QAtomicInt connectionCounter;

QString newConnectionName() {
    return QStringLiteral("davrelon-%1").arg(connectionCounter.fetchAndAddRelaxed(1) + 1);
}

// The declared type of a result column, from the SQLite library the driver uses (the
// driver's own field types leave dates out).
using DeclTypeFunction = const char* (*)(void*, int);

DeclTypeFunction declTypeFunction() {
    static const DeclTypeFunction function = []() -> DeclTypeFunction {
        void* library = dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr) {
            return nullptr;
        }
        return reinterpret_cast<DeclTypeFunction>(dlsym(library, "sqlite3_column_decltype"));
    }();
    return function;
}

ColumnKind declaredKind(const char* declared) {
    if (declared == nullptr) {
        return ColumnKind::Undecided;
    }
    const QByteArray type = QByteArray(declared).toUpper();
    return type.contains("DATE") || type.contains("TIME") ? ColumnKind::Dates
                                                          : ColumnKind::AsStored;
}

// An ISO date ("yyyy-MM-dd") or date and time ("yyyy-MM-dd[ T]HH:mm[:ss[.zzz]]") as a date or
// date and time; anything else as it is.
QVariant storedDate(const QString& s) {
    if (s.size() == 10) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid() && s.at(4) == QLatin1Char('-')) {
            return d;
        }
    } else if (s.size() >= 16 && s.size() <= 26 && s.at(4) == QLatin1Char('-') &&
               (s.at(10) == QLatin1Char(' ') || s.at(10) == QLatin1Char('T')) &&
               s.lastIndexOf(QLatin1Char('-')) == 7 && s.indexOf(QLatin1Char('+')) < 0 &&
               s.back().isDigit()) {
        QString t = s;
        t[10] = QLatin1Char('T');
        QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (dt.isValid()) {
            return dt;
        }
    }
    return s;
}

bool looksLikeDate(const QString& s) {
    const QVariant v = storedDate(s);
    const int type = v.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// Statements PostgreSQL can prepare; others (SET, CREATE, DROP, ...) run as simple commands.
bool preparable(const QString& sql) {
    const QString head = sql.trimmed().left(7).toUpper();
    for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES"}) {
        if (head.startsWith(QLatin1String(verb))) {
            return true;
        }
    }
    return false;
}

// How many rows a server cursor gives at a time.
constexpr int kFetchRows = 500;

// The PostgreSQL connection under the driver, or null.
PGconn* pgConnection(const QSqlDatabase& db) {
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

// Does a failure say that the server dropped the connection? libpq marks the connection bad
// once it has seen it end; the texts cover a failure read before that (the server's last words
// as it stops or restarts, or a send that found the connection closed).
bool pgConnectionBroken(PGconn* connection, const QString& text) {
    if (connection == nullptr || PQstatus(connection) == CONNECTION_BAD) {
        return true;
    }
    for (const char* sign :
         {"terminating connection", "server closed the connection", "no connection to the server",
          "could not send data to server", "could not receive data from server",
          "connection to server was lost", "SSL connection has been closed unexpectedly"}) {
        if (text.contains(QLatin1String(sign))) {
            return true;
        }
    }
    return false;
}

// Does a statement write (for what a lost connection cost it)? Reads, settings and cursor
// statements do not.
bool writesData(const QString& sql) {
    const QString head = sql.trimmed().left(9).toUpper();
    for (const char* verb : {"INSERT", "UPDATE", "DELETE", "MERGE", "CREATE", "DROP", "ALTER",
                             "TRUNCATE", "CALL", "COPY"}) {
        if (head.startsWith(QLatin1String(verb))) {
            return true;
        }
    }
    if (head.startsWith(QLatin1String("WITH"))) {
        const QString text = sql.toUpper();
        return text.contains(QLatin1String("INSERT ")) || text.contains(QLatin1String("UPDATE ")) ||
               text.contains(QLatin1String("DELETE "));
    }
    return false;
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Where a quoted text, quoted name or comment that starts at `from` ends (the index after
// it), or -1 when none starts there.
qsizetype skipQuoted(const QString& sql, qsizetype from) {
    const qsizetype len = sql.size();
    const QChar c = sql[from];
    const QChar after = from + 1 < len ? sql[from + 1] : QChar();
    if (c == QLatin1Char('\'')) {
        // E'...' takes backslash escapes.
        const bool escapes = from > 0 && sql[from - 1].toUpper() == QLatin1Char('E') &&
                             (from < 2 || !isNameChar(sql[from - 2]));
        qsizetype i = from + 1;
        while (i < len) {
            if (escapes && sql[i] == QLatin1Char('\\')) {
                i += 2;
            } else if (sql[i] == QLatin1Char('\'')) {
                if (i + 1 < len && sql[i + 1] == QLatin1Char('\'')) {
                    i += 2;
                } else {
                    return i + 1;
                }
            } else {
                ++i;
            }
        }
        return len;
    }
    if (c == QLatin1Char('"')) {
        const qsizetype end = sql.indexOf(QLatin1Char('"'), from + 1);
        return end < 0 ? len : end + 1;
    }
    if (c == QLatin1Char('-') && after == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), from);
        return end < 0 ? len : end + 1;
    }
    if (c == QLatin1Char('/') && after == QLatin1Char('*')) {
        // Block comments nest.
        int depth = 0;
        qsizetype i = from;
        while (i + 1 < len) {
            if (sql[i] == QLatin1Char('/') && sql[i + 1] == QLatin1Char('*')) {
                ++depth;
                i += 2;
            } else if (sql[i] == QLatin1Char('*') && sql[i + 1] == QLatin1Char('/')) {
                i += 2;
                if (--depth == 0) {
                    return i;
                }
            } else {
                ++i;
            }
        }
        return len;
    }
    if (c == QLatin1Char('$') && (from == 0 || !isNameChar(sql[from - 1]))) {
        // $tag$...$tag$
        qsizetype i = from + 1;
        while (i < len && sql[i] != QLatin1Char('$') && isNameChar(sql[i]) &&
               !(i == from + 1 && sql[i].isDigit())) {
            ++i;
        }
        if (i < len && sql[i] == QLatin1Char('$')) {
            const QString tag = sql.mid(from, i - from + 1);
            const qsizetype end = sql.indexOf(tag, i + 1);
            return end < 0 ? len : end + tag.size();
        }
    }
    return -1;
}

// The statement with its "?" placeholders numbered as PostgreSQL numbers its parameters ($1,
// $2, ...); a "?" inside a quoted text, a quoted name or a comment stays as it is.
QString numberedPlaceholders(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype end = skipQuoted(sql, i);
        if (end >= 0) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (sql[i] == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            ++i;
        } else {
            out += sql[i];
            ++i;
        }
    }
    return out;
}

// A bound value (as Db::bindable gives it) as the server reads it in a text parameter; none
// for NULL.
std::optional<QByteArray> parameterText(const QVariant& bound) {
    if (!bound.isValid() || bound.isNull()) {
        return std::nullopt;
    }
    if (bound.metaType().id() == QMetaType::QByteArray) {
        return QByteArray("\\x") + bound.toByteArray().toHex();
    }
    if (bound.metaType().id() == QMetaType::Double) {
        // The shortest exact text; a whole number without an exponent ("100000", not "1e+05"),
        // so that an integer parameter reads it as the driver's number literal reads.
        const double d = bound.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
            return QByteArray::number(d, 'f', 0);
        }
    }
    return bound.toString().toUtf8();
}

}  // namespace

// A statement of the connection: prepared once, run again with new values.
struct Db::Statement {
    QString sql;
    QSqlQuery query;
    bool kept = false;  // in the connection's store (else used once)
    bool busy = false;  // being run or read
    quint64 lastUse = 0;
    quint64 generation = 0;  // the connection it was prepared on
};

// The statements the connection keeps, by their text.
struct Db::Kept {
    std::unordered_map<QString, std::shared_ptr<Statement>> bySql;
    quint64 clock = 0;
};

// The reading of one result: its columns, what each holds, the current row.
struct Db::Cursor::State {
    Db* db = nullptr;
    std::shared_ptr<Statement> statement;
    QStringList columns;
    std::vector<ColumnKind> kinds;
    QVariantList row;
    bool sqlite = false;
    bool done = false;
    // On PostgreSQL: the query, the server's cursor its rows are fetched from (empty once it
    // is closed) and the rows of the last batch not read yet.
    QString sql;
    QString serverCursor;
    quint64 generation = 0;  // the connection the server's cursor is on
    std::deque<QVariantList> batch;
    mutable QHash<QString, int> columnIndex;

    // A server cursor or statement of a connection the server dropped since: the rows that
    // were to come are lost with it.
    bool ofDroppedConnection() const {
        return statement ? statement->generation != db->generation_ : generation != db->generation_;
    }
    [[noreturn]] void failDropped() {
        serverCursor.clear();
        finish();
        throw ConnectionLost(ConnectionLost::During::List,
                             QStringLiteral("the connection of the rows was lost"));
    }

    void finish() {
        if (statement) {
            statement->query.finish();
            db->release(statement);
            statement.reset();
        }
        batch.clear();
        closeServerCursor();
        done = true;
    }

    void closeServerCursor() noexcept {
        if (!serverCursor.isEmpty()) {
            // A dropped connection took its cursors with it.
            if (generation == db->generation_) {
                db->closeServerCursor(serverCursor);
            }
            serverCursor.clear();
        }
    }

    // Fetches the next rows of the server's cursor (the columns with the first ones); the
    // cursor is closed after its last rows. Throws DbError.
    void fetch() {
        if (ofDroppedConnection()) {
            failDropped();
        }
        const QString fetchSql =
            QStringLiteral("FETCH FORWARD %1 FROM %2").arg(kFetchRows).arg(serverCursor);
        // Not forward-only: the driver reads the batch whole, leaving the connection free.
        QSqlQuery q(db->handle());
        q.setForwardOnly(false);
        if (!q.exec(fetchSql)) {
            const QString text = q.lastError().text();
            q.finish();
            finish();
            db->fail(sql, text);
        }
        if (columns.isEmpty()) {
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i) {
                columns.append(rec.fieldName(i));
            }
            kinds.assign(columns.size(), ColumnKind::AsStored);
        }
        int fetched = 0;
        while (q.next()) {
            batch.push_back(rowOf(q));
            ++fetched;
        }
        const QSqlError error = q.lastError();
        q.finish();
        if (error.isValid() && error.type() != QSqlError::NoError) {
            finish();
            db->fail(sql, error.text());
        }
        if (fetched < kFetchRows) {
            closeServerCursor();
        }
    }

    // The values of the query's current row, as the program reads them.
    QVariantList rowOf(const QSqlQuery& q) {
        const int n = static_cast<int>(columns.size());
        QVariantList values(n);
        for (int i = 0; i < n; ++i) {
            values[i] = readable(i, q.value(i));
        }
        return values;
    }

    QVariant readable(int column, const QVariant& v) {
        if (!v.isValid() || v.isNull()) {
            return QVariant();
        }
        const int type = v.metaType().id();
        if (sqlite && type == QMetaType::QString) {
            ColumnKind& kind = kinds[column];
            if (kind == ColumnKind::AsStored) {
                return v;
            }
            const QString s = v.toString();
            if (kind == ColumnKind::Undecided) {
                if (s.isEmpty()) {
                    return v;
                }
                kind = looksLikeDate(s) ? ColumnKind::Dates : ColumnKind::AsStored;
                if (kind == ColumnKind::AsStored) {
                    return v;
                }
            }
            return storedDate(s);
        }
        if (type == QMetaType::QDateTime) {
            // Timestamps are local times of the server, without a zone.
            QDateTime dt = v.toDateTime();
            dt.setTimeSpec(Qt::LocalTime);
            return dt;
        }
        return v;
    }
};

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
    setDefaultDatabase(defaultDatabase_);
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

QVariant Db::bindable(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return QVariant();
    }
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::QString:
            // A null text is an empty text: only an invalid QVariant binds NULL.
            return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QByteArray:
            return v;
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return v.toLongLong();
        case QMetaType::Float:
            return v.toDouble();
        default:
            // User types (the money type) bind as their exact decimal text.
            if (v.canConvert<QString>()) {
                return v.toString();
            }
            return v;
    }
}

void Db::fail(const QString& sql, const QString& driverText) {
    const QString text = driverText.trimmed();
    if (backend_ == Backend::PostgreSQL && pgConnectionBroken(pgConnection(handle()), text)) {
        failDuring(savingStatement(sql), text);
    }
    // A unique index refused the row: SQLite's "UNIQUE constraint failed", PostgreSQL's
    // "duplicate key value violates unique constraint" (23505).
    if (text.contains(QLatin1String("UNIQUE constraint failed")) ||
        text.contains(QLatin1String("duplicate key value violates unique constraint"))) {
        throw DuplicateKey(text);
    }
    if (const std::optional<StorageRefused::Cause> cause = StorageRefused::causeOf(text)) {
        throw StorageRefused(*cause, text);
    }
    throw DbError(text);
}

namespace {
StatementHook& statementHook() {
    static StatementHook hook;
    return hook;
}
}  // namespace

void setStatementHook(StatementHook hook) {
    statementHook() = std::move(hook);
}

void Db::failDuring(bool saving, const QString& driverText) {
    lost_ = true;
    throw ConnectionLost(saving ? ConnectionLost::During::Save : ConnectionLost::During::List,
                         driverText.trimmed());
}

bool Db::savingStatement(const QString& sql) const {
    return depth_ > 0 || writesData(sql);
}

bool Db::connectionGone() {
    PGconn* connection = pgConnection(handle());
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

void Db::announce(const QString& sql, const QVariantList& params) {
    if (!open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    }
    ensureConnected(savingStatement(sql));
    if (statementHook()) {
        statementHook()(sql);
    }
    if (observer_) {
        observer_(sql, params);
    }
}

std::shared_ptr<Db::Statement> Db::run(const QString& sql, const QVariantList& params) {
    announce(sql, params);
    const bool prepare = backend_ == Backend::SQLite || !params.isEmpty() || preparable(sql);
    std::shared_ptr<Statement> st;
    if (prepare) {
        const auto found = kept_->bySql.find(sql);
        if (found != kept_->bySql.end() && !found->second->busy) {
            st = found->second;
        }
    }
    if (!st) {
        st = std::make_shared<Statement>();
        st->sql = sql;
        st->generation = generation_;
        st->query = QSqlQuery(handle());
        st->query.setForwardOnly(true);
        if (prepare) {
            if (!st->query.prepare(sql)) {
                fail(sql, st->query.lastError().text());
            }
            if (kept_->bySql.find(sql) == kept_->bySql.end()) {
                if (static_cast<int>(kept_->bySql.size()) >= kKeptStatements) {
                    // The statement used longest ago that is not being read makes room.
                    auto oldest = kept_->bySql.end();
                    for (auto it = kept_->bySql.begin(); it != kept_->bySql.end(); ++it) {
                        if (!it->second->busy && (oldest == kept_->bySql.end() ||
                                                  it->second->lastUse < oldest->second->lastUse)) {
                            oldest = it;
                        }
                    }
                    if (oldest != kept_->bySql.end()) {
                        kept_->bySql.erase(oldest);
                    }
                }
                st->kept = true;
                kept_->bySql.emplace(sql, st);
            }
        }
    }
    st->busy = true;
    st->lastUse = ++kept_->clock;
    bool ok = false;
    if (prepare) {
        for (int i = 0; i < params.size(); ++i) {
            st->query.bindValue(i, bindable(params[i]));
        }
        ok = st->query.exec();
    } else {
        ok = st->query.exec(sql);
    }
    if (!ok) {
        const QString text = st->query.lastError().text();
        st->query.finish();
        st->busy = false;
        // A statement that failed is prepared afresh the next time (the tables it reads may
        // have changed shape).
        forget(sql);
        fail(sql, text);
    }
    return st;
}

void Db::release(const std::shared_ptr<Statement>& statement) {
    statement->busy = false;
}

void Db::forget(const QString& sql) {
    const auto found = kept_->bySql.find(sql);
    if (found != kept_->bySql.end() && !found->second->busy) {
        kept_->bySql.erase(found);
    }
}

int Db::keptStatements() const {
    return static_cast<int>(kept_->bySql.size());
}

Db::Cursor::Cursor(std::unique_ptr<State> state) : s_(std::move(state)) {}
Db::Cursor::Cursor(Cursor&& other) noexcept = default;
Db::Cursor& Db::Cursor::operator=(Cursor&& other) noexcept {
    if (this != &other) {
        if (s_) {
            s_->finish();
        }
        s_ = std::move(other.s_);
    }
    return *this;
}

Db::Cursor::~Cursor() {
    if (s_) {
        s_->finish();
    }
}

const QStringList& Db::Cursor::columns() const {
    return s_->columns;
}

int Db::Cursor::fieldIndex(const QString& name) const {
    const QString key = name.toUpper();
    const auto found = s_->columnIndex.constFind(key);
    if (found != s_->columnIndex.constEnd()) {
        return *found;
    }
    int index = -1;
    for (int i = 0; i < s_->columns.size(); ++i) {
        if (s_->columns[i].compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    s_->columnIndex.insert(key, index);
    return index;
}

bool Db::Cursor::next() {
    if (s_->done) {
        s_->row.clear();
        return false;
    }
    if (!s_->statement) {
        // Rows of a server cursor.
        while (s_->batch.empty()) {
            if (s_->serverCursor.isEmpty()) {
                s_->row.clear();
                s_->finish();
                return false;
            }
            s_->fetch();
        }
        s_->row = std::move(s_->batch.front());
        s_->batch.pop_front();
        return true;
    }
    if (s_->ofDroppedConnection()) {
        s_->row.clear();
        s_->failDropped();
    }
    QSqlQuery& q = s_->statement->query;
    if (!q.next()) {
        const QSqlError error = q.lastError();
        const QString sql = s_->statement->sql;
        s_->row.clear();
        s_->finish();
        if (error.isValid() && error.type() != QSqlError::NoError) {
            s_->db->fail(sql, error.text());
        }
        return false;
    }
    s_->row = s_->rowOf(q);
    return true;
}

QVariant Db::Cursor::value(int column) const {
    return s_->row.value(column);
}

QVariant Db::Cursor::value(const QString& name) const {
    return value(fieldIndex(name));
}

const QVariantList& Db::Cursor::row() const {
    return s_->row;
}

Db::Cursor Db::cursor(const QString& sql, const QVariantList& params) {
    return backend_ == Backend::PostgreSQL ? serverCursor(sql, params) : read(sql, params);
}

Db::Cursor Db::read(const QString& sql, const QVariantList& params) {
    auto state = std::make_unique<Cursor::State>();
    state->db = this;
    state->sqlite = backend_ == Backend::SQLite;
    state->statement = run(sql, params);
    QSqlQuery& q = state->statement->query;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    state->columns.reserve(n);
    state->kinds.assign(n, ColumnKind::Undecided);
    void* stmt = nullptr;
    if (state->sqlite && declTypeFunction() != nullptr) {
        const QVariant h = q.result() != nullptr ? q.result()->handle() : QVariant();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0) {
            stmt = *static_cast<void* const*>(h.constData());
        }
    }
    for (int i = 0; i < n; ++i) {
        state->columns.append(rec.fieldName(i));
        if (stmt != nullptr) {
            state->kinds[i] = declaredKind(declTypeFunction()(stmt, i));
        }
    }
    return Cursor(std::move(state));
}

Db::Cursor Db::serverCursor(const QString& sql, const QVariantList& params) {
    announce(sql, params);
    PGconn* connection = pgConnection(handle());
    if (connection == nullptr) {
        throw DbError(QStringLiteral("The connection cannot keep a cursor."));
    }
    closeStrayCursors();
    // The values go as parameters of the DECLARE (the driver's prepared statements cannot
    // declare a cursor); WITH HOLD keeps the cursor open past the end of the transaction it
    // was declared in (outside a transaction, the statement's own).
    const QString name = QStringLiteral("davrelon_rows_%1").arg(++serverCursors_);
    const QByteArray text = QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR %2")
                                .arg(name, numberedPlaceholders(sql))
                                .toUtf8();
    std::vector<std::optional<QByteArray>> texts;
    texts.reserve(params.size());
    for (const QVariant& value : params) {
        texts.push_back(parameterText(bindable(value)));
    }
    std::vector<const char*> values;
    values.reserve(texts.size());
    for (const auto& t : texts) {
        values.push_back(t ? t->constData() : nullptr);
    }
    PGresult* result = PQexecParams(connection, text.constData(), static_cast<int>(values.size()),
                                    nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        const QString message = QString::fromUtf8(result != nullptr ? PQresultErrorMessage(result)
                                                                    : PQerrorMessage(connection));
        PQclear(result);
        fail(sql, message);
    }
    PQclear(result);
    auto state = std::make_unique<Cursor::State>();
    state->db = this;
    state->sql = sql;
    state->serverCursor = name;
    state->generation = generation_;
    // The cursor, once made, closes the server's cursor however the first fetch ends.
    Cursor cursor(std::move(state));
    cursor.s_->fetch();
    return cursor;
}

void Db::closeServerCursor(const QString& name) noexcept {
    try {
        PGconn* connection = open_ ? pgConnection(handle()) : nullptr;
        if (connection == nullptr) {
            return;  // a closed connection keeps no cursor
        }
        const QByteArray close = QByteArrayLiteral("CLOSE ") + name.toUtf8();
        if (PQtransactionStatus(connection) == PQTRANS_ACTIVE) {
            // The driver leaves the end of a forward-only result it read unread: it is read
            // here, as the connection's next statement would read it anyway.
            while (PGresult* rest = PQgetResult(connection)) {
                PQclear(rest);
            }
        }
        switch (PQtransactionStatus(connection)) {
            case PQTRANS_IDLE:
                // Outside a transaction a CLOSE that fails (a cursor the server dropped with
                // the transaction it was declared in) changes nothing.
                PQclear(PQexec(connection, close.constData()));
                break;
            case PQTRANS_INTRANS: {
                // Inside one it would spoil the transaction: only a cursor the server still
                // has is closed.
                const QByteArray key = name.toUtf8();
                const char* values[] = {key.constData()};
                PGresult* found =
                    PQexecParams(connection, "SELECT 1 FROM pg_cursors WHERE name = $1", 1, nullptr,
                                 values, nullptr, nullptr, 0);
                const bool held = PQresultStatus(found) == PGRES_TUPLES_OK && PQntuples(found) > 0;
                PQclear(found);
                if (held) {
                    PQclear(PQexec(connection, close.constData()));
                }
                break;
            }
            default:
                // A failed transaction, or a statement still being read: later.
                strayCursors_.append(name);
                break;
        }
    } catch (...) {
    }
}

void Db::closeStrayCursors() noexcept {
    if (strayCursors_.isEmpty()) {
        return;
    }
    const QStringList names = std::exchange(strayCursors_, QStringList());
    for (const QString& name : names) {
        closeServerCursor(name);
    }
}

RecordSet Db::open(const QString& sql, const QVariantList& params) {
    Cursor c = read(sql, params);
    QList<QVariantList> rows;
    while (c.next()) {
        rows.append(c.row());
    }
    return RecordSet(c.columns(), std::move(rows));
}

int Db::execute(const QString& sql, const QVariantList& params) {
    const std::shared_ptr<Statement> st = run(sql, params);
    const int n = st->query.numRowsAffected();
    st->query.finish();
    release(st);
    return n;
}

QVariant Db::scalar(const QString& sql, const QVariantList& params) {
    RecordSet rs = open(sql, params);
    if (rs.recordCount() == 0 || rs.fieldCount() == 0) {
        return {};
    }
    return rs.at(0, 0);
}

RecordSet Db::call(const QString& procedure, const QVariantList& args) {
    const Procedure* p = Procedures::find(procedure);
    if (p == nullptr) {
        throw DbError(
            QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()));
    }
    if (statementHook()) {
        statementHook()(procedure);
    }
    return (*p)(*this, args);
}

QDateTime Db::serverNow() {
    const QString sql = backend_ == Backend::PostgreSQL
                            ? QStringLiteral("SELECT LOCALTIMESTAMP(0) AS now")
                            : QStringLiteral("SELECT datetime('now','localtime') AS now");
    RecordSet rs = open(sql);
    return rs.toDateTime(QStringLiteral("now"));
}

void Db::beginTransaction() {
    if (depth_ == 0) {
        if (backend_ == Backend::SQLite) {
            // The write lock first: a transaction that read before it wrote could not write
            // once another connection had, and nothing it reads can change before it ends.
            execute(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            ensureConnected(true);
            if (!handle().transaction()) {
                const QString text = handle().lastError().text();
                if (pgConnectionBroken(pgConnection(handle()), text)) {
                    failDuring(true, text);
                }
                fail(QString(), text);
            }
        }
        rollbackOnly_ = false;
    }
    ++depth_;
}

void Db::commit() {
    if (depth_ <= 0) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    --depth_;
    if (depth_ > 0) {
        return;
    }
    if (rollbackOnly_) {
        handle().rollback();
        rollbackOnly_ = false;
        afterCommit_.clear();
        throw DbError(QStringLiteral("The transaction was rolled back by an inner failure."));
    }
    if (backend_ == Backend::PostgreSQL) {
        commitPostgres();
        return;
    }
    if (!handle().commit()) {
        const QString text = handle().lastError().text();
        handle().rollback();
        afterCommit_.clear();
        fail(QString(), text);
    }
    runAfterCommit();
}

void Db::runAfterCommit() {
    std::vector<std::function<void()>> actions;
    actions.swap(afterCommit_);
    for (const auto& action : actions) {
        action();
    }
}

void Db::commitPostgres() {
    if (lost_) {
        // A statement of the transaction found the connection gone: the server rolled it back.
        afterCommit_.clear();
        throw ConnectionLost(ConnectionLost::During::Save,
                             QStringLiteral("the connection of the transaction was lost"));
    }
    const qint64 written = writtenTransaction();
    PGconn* connection = pgConnection(handle());
    if (connection == nullptr || PQstatus(connection) == CONNECTION_BAD) {
        // Gone before the commit was sent: the server stored none of it.
        lost_ = true;
        afterCommit_.clear();
        throw ConnectionLost(ConnectionLost::During::Save,
                             QStringLiteral("the connection was lost before the commit"));
    }
    if (handle().commit()) {
        runAfterCommit();
        return;
    }
    const QString text = handle().lastError().text();
    if (!pgConnectionBroken(pgConnection(handle()), text)) {
        handle().rollback();
        afterCommit_.clear();
        fail(QString(), text);
    }
    // The commit was sent and the connection went: the server may have stored it before it
    // went. It is asked, on a new connection, what became of the transaction.
    lost_ = true;
    switch (outcomeOf(written)) {
        case CommitOutcome::Stored:
            runAfterCommit();
            return;
        case CommitOutcome::NotStored:
            afterCommit_.clear();
            throw ConnectionLost(ConnectionLost::During::Save, text.trimmed());
        case CommitOutcome::Unknown:
            break;
    }
    afterCommit_.clear();
    throw ConnectionLost(ConnectionLost::During::Commit, text.trimmed());
}

qint64 Db::writtenTransaction() {
    PGconn* connection = pgConnection(handle());
    if (connection != nullptr && PQtransactionStatus(connection) == PQTRANS_ACTIVE) {
        // The end of a result the driver left unread (as the commit would read it anyway).
        while (PGresult* rest = PQgetResult(connection)) {
            PQclear(rest);
        }
    }
    // The server tells a transaction's fate by its id from version 10 on.
    if (connection == nullptr || PQserverVersion(connection) < 100000 ||
        PQtransactionStatus(connection) != PQTRANS_INTRANS) {
        return -1;
    }
    PGresult* result = PQexec(connection, "SELECT txid_current_if_assigned()");
    qint64 id = -1;
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) {
        // No id: the transaction wrote nothing.
        id = PQgetisnull(result, 0, 0) != 0 ? 0 : QByteArray(PQgetvalue(result, 0, 0)).toLongLong();
    }
    PQclear(result);
    return id;
}

Db::CommitOutcome Db::outcomeOf(qint64 transactionId) {
    if (transactionId == 0) {
        return CommitOutcome::NotStored;
    }
    if (transactionId < 0) {
        return CommitOutcome::Unknown;
    }
    try {
        reconnect(true);
        const QString status =
            scalar(QStringLiteral("SELECT txid_status(?)"), {transactionId}).toString();
        if (status == QLatin1String("committed")) {
            return CommitOutcome::Stored;
        }
        if (status == QLatin1String("aborted")) {
            return CommitOutcome::NotStored;
        }
    } catch (const DbError&) {
        // The server does not answer yet.
    }
    return CommitOutcome::Unknown;
}

void Db::afterCommit(std::function<void()> action) {
    if (depth_ == 0) {
        action();
    } else {
        afterCommit_.push_back(std::move(action));
    }
}

void Db::rollback() {
    if (depth_ <= 0) {
        return;
    }
    --depth_;
    if (depth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    rollbackOnly_ = false;
    afterCommit_.clear();
    if (!lost_) {
        // (A dropped connection's transaction was rolled back by the server.)
        handle().rollback();
    }
}

}  // namespace data
