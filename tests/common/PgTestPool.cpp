#include "PgTestPool.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cstring>

#include "data/Db.h"
#include "data/DbError.h"

namespace testing_support {

namespace {

// The tables of the hospital's schemas whose main file is not empty: written since the copy was
// made (an insert rolled back leaves its page behind too) or filled by the template.
const char* const kPgPoolWrittenTables =
    "SELECT format('%I.%I', n.nspname, c.relname) AS q FROM pg_catalog.pg_class c "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind = 'r' AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE "
    "'pg\\_%' AND (pg_catalog.pg_stat_file(pg_catalog.pg_relation_filepath(c.oid), true)).size > 0";

const char* const kPgPoolSequences =
    "SELECT format('%I.%I', schemaname, sequencename) AS q, last_value, start_value "
    "FROM pg_catalog.pg_sequences "
    "WHERE schemaname <> 'information_schema' AND schemaname NOT LIKE 'pg\\_%'";

// The planner's size figures of the schemas' tables and indexes (by object id), and their digest.
const char* const kPgPoolSizeFigures =
    "(SELECT jsonb_object_agg(c.oid::text, concat_ws(':', c.relpages, c.reltuples, "
    "c.relallvisible)) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
    "c.relnamespace WHERE c.relkind IN ('r', 'i') AND n.nspname <> 'information_schema' AND "
    "n.nspname NOT LIKE 'pg\\_%')";
const char* const kPgPoolSizeDigest =
    "(SELECT md5(string_agg(concat_ws(':', c.oid, c.relpages, c.reltuples, c.relallvisible), "
    "',' ORDER BY c.oid)) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
    "c.relnamespace WHERE c.relkind IN ('r', 'i') AND n.nspname <> 'information_schema' AND "
    "n.nspname NOT LIKE 'pg\\_%')";

// The copy's state (the database's comment) and what its reset needs (the comment of its schema
// "public", written once when the copy is made).
const char* const kPgPoolState =
    "pg_catalog.shobj_description((SELECT oid FROM pg_catalog.pg_database WHERE datname = "
    "current_database()), 'pg_database')";
const char* const kPgPoolMeta =
    "pg_catalog.obj_description('public'::regnamespace, 'pg_namespace')::jsonb";

// A table's rows as one value, in a fixed order.
const char* const kPgPoolRowsOf =
    "EXECUTE format('SELECT coalesce(jsonb_agg(to_jsonb(t) ORDER BY t::text), ''[]'') FROM %s t', "
    "r.q) INTO rows;\n";

// Marks the copy changed when a statement changes an object of its own (not a temporary one).
const char* const kPgPoolMarkFunction =
    "CREATE FUNCTION public.davrelon_test_pool_changed() RETURNS event_trigger "
    "LANGUAGE plpgsql AS $fn$\n"
    "BEGIN\n"
    "  IF TG_EVENT = 'sql_drop' THEN\n"
    "    IF NOT EXISTS (SELECT 1 FROM pg_event_trigger_dropped_objects()\n"
    "                   WHERE NOT is_temporary) THEN\n"
    "      RETURN;\n"
    "    END IF;\n"
    "  ELSIF NOT EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands()\n"
    "                    WHERE schema_name IS NULL OR schema_name NOT LIKE 'pg\\_temp%') THEN\n"
    "    RETURN;\n"
    "  END IF;\n"
    "  EXECUTE format('COMMENT ON DATABASE %I IS %L', current_database(), 'changed');\n"
    "END\n"
    "$fn$";

// What a new copy keeps for its resets: the rows of the tables the template fills, the
// sequences, the planner's size figures.
QString pgPoolDescribeNewCopy() {
    return QStringLiteral(
               "DO $pool$\n"
               "DECLARE\n"
               "  meta jsonb := '{\"filled\": {}, \"sequences\": {}}';\n"
               "  r record;\n"
               "  rows jsonb;\n"
               "BEGIN\n"
               "  FOR r IN ") +
           QLatin1String(kPgPoolWrittenTables) + QStringLiteral(" LOOP\n    ") +
           QLatin1String(kPgPoolRowsOf) +
           QStringLiteral(
               "    meta := jsonb_set(meta, ARRAY['filled', r.q], rows);\n"
               "  END LOOP;\n"
               "  FOR r IN ") +
           QLatin1String(kPgPoolSequences) +
           QStringLiteral(
               " LOOP\n"
               "    meta := jsonb_set(meta, ARRAY['sequences', r.q],\n"
               "                      coalesce(to_jsonb(r.last_value), 'null'));\n"
               "  END LOOP;\n"
               "  meta := jsonb_set(meta, '{figures}', ") +
           QLatin1String(kPgPoolSizeFigures) +
           QStringLiteral(");\n  meta := jsonb_set(meta, '{digest}', to_jsonb(") +
           QLatin1String(kPgPoolSizeDigest) +
           QStringLiteral(
               "));\n"
               "  EXECUTE format('COMMENT ON SCHEMA public IS %L', meta::text);\n"
               "END\n"
               "$pool$");
}

// Brings the copy back to the template's state; says "clean", "changed" (a test changed its
// objects: it is made again) or, after a test, "busy" (another connection to it is still open:
// the next test that takes it resets it). Made in each copy, before the marks of changes.
QString pgPoolResetFunction() {
    return QStringLiteral(
               "CREATE FUNCTION public.davrelon_test_pool_reset(after_test boolean) RETURNS text "
               "LANGUAGE plpgsql AS $fn$\n"
               "DECLARE\n"
               "  meta jsonb := ") +
           QLatin1String(kPgPoolMeta) +
           QStringLiteral(
               ";\n"
               "  r record;\n"
               "  dirty text[] := '{}';\n"
               "  refill text[] := '{}';\n"
               "  rows jsonb;\n"
               "  t text;\n"
               "  removed bigint;\n"
               "  waited int := 0;\n"
               "BEGIN\n"
               "  PERFORM set_config('lock_timeout', CASE WHEN after_test THEN '1s' ELSE '30s' "
               "END,\n"
               "                     true);\n"
               "  IF coalesce(") +
           QLatin1String(kPgPoolState) +
           QStringLiteral(
               ", '') = 'changed' OR meta IS NULL THEN\n"
               "    RETURN 'changed';\n"
               "  END IF;\n"
               "  IF after_test THEN\n"
               "    LOOP\n"
               "      PERFORM pg_stat_clear_snapshot();\n"
               "      EXIT WHEN NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity\n"
               "                            WHERE datname = current_database()\n"
               "                              AND pid <> pg_backend_pid());\n"
               "      IF waited >= 20 THEN\n"
               "        RETURN 'busy';\n"
               "      END IF;\n"
               "      PERFORM pg_sleep(0.01);\n"
               "      waited := waited + 1;\n"
               "    END LOOP;\n"
               "  END IF;\n"
               "  FOR r IN ") +
           QLatin1String(kPgPoolWrittenTables) +
           QStringLiteral(
               " LOOP\n"
               "    IF meta->'filled'->r.q IS NOT NULL THEN\n      ") +
           QLatin1String(kPgPoolRowsOf) +
           QStringLiteral(
               "      CONTINUE WHEN rows = meta->'filled'->r.q;\n"
               "      refill := refill || r.q;\n"
               "    END IF;\n"
               "    dirty := dirty || r.q;\n"
               "  END LOOP;\n"
               "  IF cardinality(dirty) > 0 THEN\n"
               "    EXECUTE 'TRUNCATE ' || array_to_string(dirty, ', ') || ' RESTART IDENTITY';\n"
               "  END IF;\n"
               "  FOREACH t IN ARRAY refill LOOP\n"
               "    EXECUTE format('INSERT INTO %s SELECT * FROM "
               "jsonb_populate_recordset(NULL::%s, $1)', t, t)\n"
               "      USING meta->'filled'->t;\n"
               "  END LOOP;\n"
               "  FOR r IN ") +
           QLatin1String(kPgPoolSequences) +
           QStringLiteral(
               " LOOP\n"
               "    CONTINUE WHEN r.last_value IS NOT DISTINCT FROM "
               "(meta->'sequences'->>r.q)::bigint;\n"
               "    IF meta->'sequences'->>r.q IS NULL THEN\n"
               "      PERFORM setval(r.q::regclass, r.start_value, false);\n"
               "    ELSE\n"
               "      PERFORM setval(r.q::regclass, (meta->'sequences'->>r.q)::bigint, true);\n"
               "    END IF;\n"
               "  END LOOP;\n"
               "  DELETE FROM pg_catalog.pg_statistic s\n"
               "    USING pg_catalog.pg_class c, pg_catalog.pg_namespace n\n"
               "    WHERE s.starelid = c.oid AND n.oid = c.relnamespace\n"
               "      AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\\_%';\n"
               "  GET DIAGNOSTICS removed = ROW_COUNT;\n"
               "  IF removed > 0 OR cardinality(dirty) > 0 THEN\n"
               "    UPDATE pg_catalog.pg_class c SET relpages = split_part(f.value, ':', 1)::int,\n"
               "        reltuples = split_part(f.value, ':', 2)::real,\n"
               "        relallvisible = split_part(f.value, ':', 3)::int\n"
               "      FROM jsonb_each_text(meta->'figures') f\n"
               "      WHERE c.oid = f.key::oid\n"
               "        AND concat_ws(':', c.relpages, c.reltuples, c.relallvisible) <> f.value;\n"
               "    IF ") +
           QLatin1String(kPgPoolSizeDigest) +
           QStringLiteral(
               " IS DISTINCT FROM meta->>'digest' THEN\n"
               "      RETURN 'changed';\n"
               "    END IF;\n"
               "  END IF;\n"
               "  RETURN 'clean';\n"
               "END\n"
               "$fn$");
}

// Runs a statement of the pool on a test's connection past its observers and hooks (a test's
// statement counts and injected failures are about its own statements).
void pgPoolRun(data::Db& db, const QString& sql) {
    QSqlQuery q(db.handle());
    if (!q.exec(sql)) {
        throw data::DbError(QStringLiteral("The test database pool: ") + q.lastError().text());
    }
}

// Where the slot files of a cluster are: in the folder of its socket when it is reached through
// one (the throw-away cluster of scripts/test: they go with it), else in the temporary folder,
// named after the cluster's address.
QString pgPoolSlotFiles(const QString& adminLocation) {
    const QString socketFolder =
        QUrlQuery(QUrl(adminLocation)).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    const QString folder = !socketFolder.isEmpty() && QFileInfo(socketFolder).isDir() &&
                                   QFileInfo(socketFolder).isWritable()
                               ? socketFolder
                               : QDir::tempPath();
    return QDir(folder).filePath(
        QStringLiteral("davrelon-pgpool-") +
        QString::fromLatin1(
            QCryptographicHash::hash(adminLocation.toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .left(12)));
}

// The reset's outcome on a test's connection.
QString pgPoolCallReset(data::Db& db, bool afterTest) {
    QSqlQuery q(db.handle());
    if (!q.exec(afterTest ? QStringLiteral("SELECT public.davrelon_test_pool_reset(true)")
                          : QStringLiteral("SELECT public.davrelon_test_pool_reset(false)")) ||
        !q.next()) {
        throw data::DbError(QStringLiteral("The test database pool: ") + q.lastError().text());
    }
    return q.value(0).toString();
}

// A slot's lock file: held (flock) while a test has the slot, released by the system when the
// test's process ends however it ends; it holds the copy's state: "clean", "taken" (in use, or
// its last test ended without resetting it), "changed"; empty before the copy is made.
int pgPoolTryLock(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray pgPoolReadState(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof(text) - 1, 0);
    return n > 0 ? QByteArray(text, static_cast<int>(n)).trimmed() : QByteArray();
}

void pgPoolWriteState(int fd, const char* state) {
    const size_t length = std::strlen(state);
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, state, length, 0) != static_cast<ssize_t>(length)) {
        throw data::DbError(QStringLiteral("The test database pool cannot write its slot file."));
    }
}

}  // namespace

namespace {
thread_local int pgPoolOwnDatabases = 0;
}  // namespace

PgOwnDatabases::PgOwnDatabases() {
    ++pgPoolOwnDatabases;
}

PgOwnDatabases::~PgOwnDatabases() {
    --pgPoolOwnDatabases;
}

bool PgOwnDatabases::active() {
    return pgPoolOwnDatabases > 0;
}

int PgTestPool::slotCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("DAVRELON_TEST_PG_POOL", &ok);
    return ok ? std::max(0, n) : 16;
}

void PgTestPool::createDatabase(data::Db& admin, const QString& name, const QString& templateName) {
    // A copy of the files, not one written page by page into the log: much the cheaper where
    // tests make databases side by side.
    static const bool fileCopy =
        admin.scalar(QStringLiteral("SELECT current_setting('server_version_num')::int")).toInt() >=
        150000;
    QString sql = QStringLiteral("CREATE DATABASE ") + name;
    if (!templateName.isEmpty()) {
        sql += QStringLiteral(" TEMPLATE ") + templateName;
        if (fileCopy) {
            sql += QStringLiteral(" STRATEGY FILE_COPY");
        }
    }
    admin.execute(sql);
}

std::unique_ptr<PgTestPool> PgTestPool::take(const QString& adminLocation, const QString& schemaKey,
                                             const std::function<QString(data::Db&)>& templateOf) {
    const int count = slotCount();
    if (count <= 0) {
        return nullptr;
    }
    std::unique_ptr<PgTestPool> lease(new PgTestPool);
    const QString files = pgPoolSlotFiles(adminLocation);
    bool pinned = false;
    const int pinnedSlot = qEnvironmentVariableIntValue("DAVRELON_TEST_PG_SLOT", &pinned);
    const int first =
        pinned ? pinnedSlot : static_cast<int>(QCoreApplication::applicationPid() % count);
    const int tried = pinned ? 1 : count;
    QElapsedTimer waited;
    waited.start();
    while (lease->slot_ < 0) {
        for (int i = 0; i < tried && lease->slot_ < 0; ++i) {
            const int s = pinned ? pinnedSlot : (first + i) % count;
            const QString database = QStringLiteral("tp_%1_%2").arg(schemaKey).arg(s);
            lease->lock_ = pgPoolTryLock(files + QLatin1Char('-') + database);
            if (lease->lock_ >= 0) {
                lease->slot_ = s;
                lease->database_ = database;
            }
        }
        if (lease->slot_ < 0) {
            if (waited.elapsed() > 30000) {
                return nullptr;  // every slot stays busy
            }
            QThread::msleep(20);
        }
    }
    const QByteArray state = pgPoolReadState(lease->lock_);
    if (state == "clean") {
        pgPoolWriteState(lease->lock_, "taken");
    } else if (state == "taken") {
        lease->unreset_ = true;
    } else {
        // No copy yet in this run, or one a test changed.
        lease->remake(adminLocation, templateOf);
    }
    return lease;
}

void PgTestPool::remake(const QString& adminLocation,
                        const std::function<QString(data::Db&)>& templateOf) {
    pgPoolWriteState(lock_, "");
    {
        data::Db admin(adminLocation);
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
        createDatabase(admin, database_, templateOf(admin));
    }
    fresh_ = true;
    unreset_ = false;
}

PgTestPool::~PgTestPool() {
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

bool PgTestPool::prepare(data::Db& db) {
    if (fresh_) {
        // What the resets need first, then the marks of changes, then the copy is ready.
        pgPoolRun(db, pgPoolDescribeNewCopy());
        pgPoolRun(db, pgPoolResetFunction());
        pgPoolRun(db, QLatin1String(kPgPoolMarkFunction));
        pgPoolRun(db,
                  QStringLiteral("CREATE EVENT TRIGGER davrelon_test_pool_ddl ON ddl_command_end "
                                 "EXECUTE FUNCTION public.davrelon_test_pool_changed()"));
        pgPoolRun(db, QStringLiteral("CREATE EVENT TRIGGER davrelon_test_pool_drop ON sql_drop "
                                     "EXECUTE FUNCTION public.davrelon_test_pool_changed()"));
        pgPoolWriteState(lock_, "taken");
        fresh_ = false;
        return true;
    }
    if (unreset_) {
        if (pgPoolCallReset(db, false) != QLatin1String("clean")) {
            return false;
        }
        unreset_ = false;
    }
    return true;
}

void PgTestPool::release(data::Db& db) noexcept {
    try {
        if (db.State() == 1 && db.transactionDepth() == 0) {
            const QString outcome = pgPoolCallReset(db, true);
            if (outcome == QLatin1String("clean") || outcome == QLatin1String("changed")) {
                pgPoolWriteState(lock_, outcome == QLatin1String("clean") ? "clean" : "changed");
            }
        }
    } catch (...) {
        // Left "taken": the next test that takes the slot resets it.
    }
}

}  // namespace testing_support
