// The statements of the connection: values made bindable, the statements it keeps prepared,
// running one, and the plain reads and writes (open, execute, scalar, call, serverNow).
#include <QSqlError>
#include <QSqlQuery>

#include "data/Db.h"
#include "data/DbParts.h"
#include "data/Procedures.h"

namespace data {

namespace {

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

}  // namespace

StatementHook& dbParts::statementHook() {
    static StatementHook hook;
    return hook;
}

void setStatementHook(StatementHook hook) {
    dbParts::statementHook() = std::move(hook);
}

QVariant Db::bindable(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return QVariant();
    }
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime: {
            // The date and time as written: a local time in the hour a zone skips (a midnight
            // on its spring-forward night) is invalid to QDateTime but keeps both.
            const QDateTime at = v.toDateTime();
            if (!at.isValid() && at.date().isValid() && at.time().isValid()) {
                return at.date().toString(QStringLiteral("yyyy-MM-dd ")) +
                       at.time().toString(QStringLiteral("HH:mm:ss"));
            }
            return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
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

void Db::announce(const QString& sql, const QVariantList& params) {
    if (!open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    }
    ensureConnected(savingStatement(sql));
    if (depth_ > 0 && firstWritten_.isEmpty() && dbParts::writesData(sql)) {
        wrote_ = true;
        firstWritten_ = dbParts::firstDatabaseNamed(sql);
    }
    if (dbParts::statementHook()) {
        dbParts::statementHook()(sql);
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
                fail(sql, st->query.lastError());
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
        const QSqlError error = st->query.lastError();
        st->query.finish();
        st->busy = false;
        // A statement that failed is prepared afresh the next time (the tables it reads may
        // have changed shape).
        forget(sql);
        fail(sql, error);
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
    if (dbParts::statementHook()) {
        dbParts::statementHook()(procedure);
    }
    return (*p)(*this, args);
}

QDateTime Db::serverNow() {
    // The server's moment as seconds since 1970 UTC, in the workstation's local time: the
    // server's own zone setting plays no part, and no local time read as text stands for two
    // moments in the hour a summer-time zone repeats.
    const QVariant seconds = scalar(
        backend_ == Backend::PostgreSQL
            ? QStringLiteral("SELECT CAST(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP(0)) AS BIGINT)")
            : QStringLiteral("SELECT CAST(strftime('%s', 'now') AS INTEGER)"));
    return QDateTime::fromSecsSinceEpoch(seconds.toLongLong());
}

}  // namespace data
