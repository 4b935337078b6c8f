#include "PgTestPool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <algorithm>

#include "data/Db.h"
#include "data/DbError.h"

namespace testing_support {

namespace {

// The advisory-lock class of the pool's slots (the slot is the lock's second key).
constexpr int kPgPoolLockClass = 20240502;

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

// Brings the copy back to the template's state. `release`: after a test, when no other
// connection to the copy is open, then marked clean; else before a test whose last test did not.
QString pgPoolReset(bool release) {
    return QStringLiteral(
               "DO $pool$\n"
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
               "  outcome text := '") +
           (release ? QStringLiteral("clean") : QStringLiteral("taken")) +
           QStringLiteral(
               "';\n"
               "BEGIN\n"
               "  PERFORM set_config('lock_timeout', '") +
           (release ? QStringLiteral("1s") : QStringLiteral("30s")) +
           QStringLiteral(
               "', true);\n"
               "  IF coalesce(") +
           QLatin1String(kPgPoolState) +
           QStringLiteral(
               ", '') NOT IN ('clean', 'taken') OR meta IS NULL THEN\n"
               "    RAISE EXCEPTION 'the test database is not a copy of the template any more';\n"
               "  END IF;\n") +
           (release ? QStringLiteral("  IF EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity\n"
                                     "             WHERE datname = current_database()\n"
                                     "               AND pid <> pg_backend_pid()) THEN\n"
                                     "    RETURN;\n"
                                     "  END IF;\n")
                    : QString()) +
           QStringLiteral("  FOR r IN ") + QLatin1String(kPgPoolWrittenTables) +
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
               "      outcome := 'changed';\n"
               "    END IF;\n"
               "  END IF;\n"
               "  IF outcome <> 'taken' THEN\n"
               "    EXECUTE format('COMMENT ON DATABASE %I IS %L', current_database(), outcome);\n"
               "  END IF;\n"
               "END\n"
               "$pool$");
}

// Runs a statement of the pool on a test's connection past its observers and hooks (a test's
// statement counts and injected failures are about its own statements).
void pgPoolRun(data::Db& db, const QString& sql) {
    QSqlQuery q(db.handle());
    if (!q.exec(sql)) {
        throw data::DbError(QStringLiteral("The test database pool: ") + q.lastError().text());
    }
}

// "clean", "taken", "changed"; "unmarked" for a copy not finished; empty when there is none.
QString pgPoolState(data::Db& admin, const QString& database) {
    return admin
        .scalar(QStringLiteral("SELECT coalesce(pg_catalog.shobj_description(oid, 'pg_database'), "
                               "'unmarked') FROM pg_catalog.pg_database WHERE datname = ?"),
                {database})
        .toString();
}

void pgPoolMark(data::Db& admin, const QString& database, const char* state) {
    admin.execute(
        QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(database, QLatin1String(state)));
}

}  // namespace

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
    lease->admin_ = std::make_unique<data::Db>(adminLocation);
    data::Db& admin = *lease->admin_;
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
            if (admin
                    .scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"),
                            {kPgPoolLockClass, s})
                    .toBool()) {
                lease->slot_ = s;
            }
        }
        if (lease->slot_ < 0) {
            if (waited.elapsed() > 30000) {
                return nullptr;  // every slot stays busy
            }
            QThread::msleep(20);
        }
    }
    lease->database_ = QStringLiteral("tp_%1_%2").arg(schemaKey).arg(lease->slot_);
    const QString state = pgPoolState(admin, lease->database_);
    if (state == QLatin1String("clean")) {
        pgPoolMark(admin, lease->database_, "taken");
    } else if (state == QLatin1String("taken")) {
        lease->unreset_ = true;
    } else {
        if (!state.isEmpty()) {
            admin.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(lease->database_));
        }
        createDatabase(admin, lease->database_, templateOf(admin));
        lease->fresh_ = true;
    }
    return lease;
}

PgTestPool::~PgTestPool() = default;

void PgTestPool::prepare(data::Db& db) {
    if (fresh_) {
        // What the resets need first, then the marks of changes, then the copy is ready.
        pgPoolRun(db, pgPoolDescribeNewCopy());
        pgPoolRun(db, QLatin1String(kPgPoolMarkFunction));
        pgPoolRun(db,
                  QStringLiteral("CREATE EVENT TRIGGER davrelon_test_pool_ddl ON ddl_command_end "
                                 "EXECUTE FUNCTION public.davrelon_test_pool_changed()"));
        pgPoolRun(db, QStringLiteral("CREATE EVENT TRIGGER davrelon_test_pool_drop ON sql_drop "
                                     "EXECUTE FUNCTION public.davrelon_test_pool_changed()"));
        pgPoolMark(*admin_, database_, "taken");
        fresh_ = false;
    } else if (unreset_) {
        static const QString reset = pgPoolReset(false);
        pgPoolRun(db, reset);
        unreset_ = false;
    }
}

void PgTestPool::release(data::Db& db) noexcept {
    try {
        if (db.State() == 1 && db.transactionDepth() == 0) {
            static const QString reset = pgPoolReset(true);
            pgPoolRun(db, reset);
        }
    } catch (...) {
        // Left "taken": the next test that takes the slot resets it.
    }
}

}  // namespace testing_support
