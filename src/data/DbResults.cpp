// The results of the connection: reading a result row by row (a cursor), with SQLite's stored
// dates read as dates, and on PostgreSQL a server's cursor fetched in batches.
#include <dlfcn.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <deque>
#include <optional>

#include "data/Db.h"
#include "data/DbParts.h"

namespace data {

// What a column of an SQLite result holds (a member of a reading's state, so not file-local).
// SQLite keeps dates and times as ISO texts; a column declared as a date or time gives them as
// dates and times, a column declared otherwise as they are stored. A column of an expression
// has no declared type: its first value that is not empty says whether it holds dates.
enum class ColumnKind { Undecided, Dates, AsStored };

namespace {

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

// How many rows a server cursor gives at a time.
constexpr int kFetchRows = 500;

}  // namespace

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
            const QSqlError error = q.lastError();
            q.finish();
            finish();
            db->fail(sql, error);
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
            db->fail(sql, error);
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
            // Timestamps are the hospital's local times as written, without a zone.
            QDateTime dt = v.toDateTime();
            dt.setTimeSpec(Qt::LocalTime);
            return dt;
        }
        return v;
    }
};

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
            s_->db->fail(sql, error);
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
    PGconn* connection = dbParts::pgConnection(handle());
    if (connection == nullptr) {
        throw DbError(QStringLiteral("The connection cannot keep a cursor."));
    }
    closeStrayCursors();
    // The values go as parameters of the DECLARE (the driver's prepared statements cannot
    // declare a cursor); WITH HOLD keeps the cursor open past the end of the transaction it
    // was declared in (outside a transaction, the statement's own).
    const QString name = QStringLiteral("davrelon_rows_%1").arg(++serverCursors_);
    const QByteArray text = QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR %2")
                                .arg(name, dbParts::numberedPlaceholders(sql))
                                .toUtf8();
    std::vector<std::optional<QByteArray>> texts;
    texts.reserve(params.size());
    for (const QVariant& value : params) {
        texts.push_back(dbParts::parameterText(bindable(value)));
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
        const char* state =
            result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const QString code = state != nullptr ? QString::fromLatin1(state) : QString();
        PQclear(result);
        fail(sql, message, code);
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
        PGconn* connection = open_ ? dbParts::pgConnection(handle()) : nullptr;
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

}  // namespace data
