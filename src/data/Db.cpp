#include "data/Db.h"
#include "data/StatementHook.h"

#include <QAtomicInt>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

#include "data/Procedures.h"

namespace data {

namespace {

QAtomicInt connectionCounter;

const QRegularExpression& isoDate() {
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return re;
}

const QRegularExpression& isoDateTime() {
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?$"));
    return re;
}

}  // namespace

const QStringList& Db::databaseNames() {
    static const QStringList names{QStringLiteral("Davrelon"), QStringLiteral("Patient_Data"),
                                   QStringLiteral("Billing"),  QStringLiteral("Build_File"),
                                   QStringLiteral("Password"), QStringLiteral("Station"),
                                   QStringLiteral("Inventory")};
    return names;
}

bool Db::isPostgresLocation(const QString& location) {
    return location.startsWith(QStringLiteral("postgresql://")) ||
           location.startsWith(QStringLiteral("postgres://"));
}

Db::Db(const QString& location) : location_(location) {
    connectionName_ =
        QStringLiteral("davrelon-%1").arg(connectionCounter.fetchAndAddRelaxed(1) + 1);
    if (isPostgresLocation(location)) {
        backend_ = Backend::PostgreSQL;
        openPostgres();
    } else {
        backend_ = Backend::SQLite;
        openSqlite();
    }
    open_ = true;
}

Db::~Db() {
    Close();
}

QSqlDatabase Db::handle() const {
    return QSqlDatabase::database(connectionName_, false);
}

void Db::openSqlite() {
    QDir dir(location_);
    if (!dir.exists() && !QDir().mkpath(location_)) {
        throw DbError(QStringLiteral("Cannot create the database folder %1.").arg(location_));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(QStringLiteral(":memory:"));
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
    for (const QString& name : databaseNames()) {
        run(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(name), {});
        run(QStringLiteral("PRAGMA %1.synchronous=NORMAL").arg(name), {});
    }
    run(QStringLiteral("PRAGMA busy_timeout=%1").arg(commandTimeout_ * 1000), {});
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
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw DbError(QStringLiteral("Cannot open the database: %1").arg(text));
    }
    open_ = true;
    run(QStringLiteral("SET client_min_messages TO WARNING"), {});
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
    open_ = false;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) {
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

void Db::setDefaultDatabase(const QString& name) {
    if (!databaseNames().contains(name, Qt::CaseInsensitive)) {
        throw DbError(QStringLiteral("Database '%1' does not exist.").arg(name));
    }
    defaultDatabase_ = name;
    if (backend_ == Backend::PostgreSQL) {
        // Bare names resolve in the default database first, then in public.
        run(QStringLiteral("SET search_path TO %1, public").arg(name.toLower()), {});
    }
    // On SQLite Davrelon is attached first and so is always the default.
}

void Db::setCommandTimeout(int seconds) {
    commandTimeout_ = seconds;
    if (!open_) {
        return;
    }
    if (backend_ == Backend::PostgreSQL) {
        run(QStringLiteral("SET statement_timeout = %1").arg(seconds * 1000), {});
    } else {
        run(QStringLiteral("PRAGMA busy_timeout=%1").arg(seconds * 1000), {});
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

QVariant Db::readable(const QVariant& v) const {
    if (!v.isValid() || v.isNull()) {
        return QVariant();
    }
    if (backend_ == Backend::SQLite && v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() == 10 && isoDate().match(s).hasMatch()) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid()) {
                return d;
            }
        } else if (s.size() >= 16 && s.size() <= 26 && isoDateTime().match(s).hasMatch()) {
            QString t = s;
            t[10] = QLatin1Char('T');
            const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
            if (dt.isValid()) {
                return dt;
            }
        }
    }
    if (v.metaType().id() == QMetaType::QDateTime) {
        // Timestamps are local times of the server, without a zone.
        QDateTime dt = v.toDateTime();
        dt.setTimeSpec(Qt::LocalTime);
        return dt;
    }
    return v;
}

void Db::fail(const QString& sql, const QString& driverText) const {
    Q_UNUSED(sql);
    throw DbError(driverText.trimmed());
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

QSqlQuery Db::run(const QString& sql, const QVariantList& params) {
    if (!open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    }
    if (statementHook()) {
        statementHook()(sql);
    }
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        if (!q.exec(sql)) {
            fail(sql, q.lastError().text());
        }
        return q;
    }
    if (!q.prepare(sql)) {
        fail(sql, q.lastError().text());
    }
    for (int i = 0; i < params.size(); ++i) {
        q.bindValue(i, bindable(params[i]));
    }
    if (!q.exec()) {
        fail(sql, q.lastError().text());
    }
    return q;
}

RecordSet Db::open(const QString& sql, const QVariantList& params) {
    QSqlQuery q = run(sql, params);
    const QSqlRecord rec = q.record();
    QStringList columns;
    columns.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) {
        columns.append(rec.fieldName(i));
    }
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            row.append(readable(q.value(i)));
        }
        rows.append(std::move(row));
    }
    if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError) {
        fail(sql, q.lastError().text());
    }
    q.finish();
    return RecordSet(std::move(columns), std::move(rows));
}

int Db::execute(const QString& sql, const QVariantList& params) {
    QSqlQuery q = run(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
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
            run(QStringLiteral("BEGIN IMMEDIATE"), {});
        } else if (!handle().transaction()) {
            fail(QString(), handle().lastError().text());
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
        throw DbError(QStringLiteral("The transaction was rolled back by an inner failure."));
    }
    if (!handle().commit()) {
        const QString text = handle().lastError().text();
        handle().rollback();
        fail(QString(), text);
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
    handle().rollback();
}

}  // namespace data
