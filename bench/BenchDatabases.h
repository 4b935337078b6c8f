// The demo databases the benches run on, found by size: an SQLite folder under
// DAVRELON_BENCH_DIR (default /tmp/davrelon-bench, "sqlite-N") or, for PostgreSQL, a database
// "bench_history_N" (or DAVRELON_BENCH_PG_NAME_N) on the server of DAVRELON_BENCH_PG. A database
// that is not there yet is made with the demo data of that many admissions and kept for later runs;
// one that is there is only opened (no statement runs on it here). A database is made as
// `davrelon-db create` makes it, and no statement the program would not run is run on it (no
// ANALYZE of the bench's own).
#pragma once

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/Db.h"
#include "server/DemoData.h"
#include "server/DemoDatabase.h"
#include "server/Schema.h"
#include "ui/Messages.h"

namespace bench_databases {

inline QString benchFolder() {
    const QString dir = qEnvironmentVariable("DAVRELON_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/davrelon-bench") : dir;
}

inline QString withDatabase(const QString& uri, const QString& database) {
    QUrl url(uri);
    url.setPath(QStringLiteral("/") + database);
    return url.toString();
}

// The connections opened so far, by size and engine; a bench's main clears it before its
// application ends.
inline std::map<std::pair<int, bool>, std::shared_ptr<data::Db>>& openedDemos() {
    static std::map<std::pair<int, bool>, std::shared_ptr<data::Db>> opened;
    return opened;
}

// The connection to the demo database of a size, opened once per run.
inline std::shared_ptr<data::Db> openDemo(int admissions, bool postgres) {
    auto& opened = openedDemos();
    const auto found = opened.find({admissions, postgres});
    if (found != opened.end()) {
        return found->second;
    }
    std::shared_ptr<data::Db> db;
    bool fresh = false;
    if (postgres) {
        const QString admin = qEnvironmentVariable("DAVRELON_BENCH_PG");
        // DAVRELON_BENCH_PG_NAME names a copy of the databases instead (a bench that adds an
        // index runs on a copy of its own): "<name>_N".
        const QString prefix = qEnvironmentVariable("DAVRELON_BENCH_PG_NAME");
        const QString name = QStringLiteral("%1_%2")
                                 .arg(prefix.isEmpty() ? QStringLiteral("bench_history") : prefix)
                                 .arg(admissions);
        {
            data::Db adminDb(admin);
            fresh =
                adminDb
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"),
                            {name})
                    .toInt() == 0;
            if (fresh) {
                adminDb.execute(QStringLiteral("CREATE DATABASE %1").arg(name));
            }
        }
        db = std::make_shared<data::Db>(withDatabase(admin, name));
    } else {
        const QString folder = benchFolder() + QStringLiteral("/sqlite-%1").arg(admissions);
        fresh = !QFile::exists(folder + QStringLiteral("/Davrelon.db"));
        db = std::make_shared<data::Db>(folder);
    }
    if (fresh) {
        qInfo("making the demo database of %d admissions...", admissions);
        server::DemoOptions options;
        options.admissions = admissions;
        options.today = db->serverNow().date();
        // As `davrelon-db create` makes it, the planner's statistics included.
        server::createDemoDatabase(*db, options);
    }
    opened.emplace(std::pair{admissions, postgres}, db);
    return db;
}

// The databases a bench makes for itself, by name, size and engine, kept for the run; a bench's
// main clears them before its application ends.
inline std::map<std::tuple<QString, int, bool>, std::shared_ptr<data::Db>>& madeDatabases() {
    static std::map<std::tuple<QString, int, bool>, std::shared_ptr<data::Db>> made;
    return made;
}

// The planner statistics a bench's own database has once filled, as a hospital's database filled
// by its other systems would: PostgreSQL's autovacuum analyses a table after a large load; on
// SQLite only the program's own steps gather them (davrelon-db's create and upgrade, a
// connection's closing), none of which made this one. No other ANALYZE: the benches measure the
// plans the program gets.
inline void statisticsAsInUse(data::Db& db) {
    if (db.isPostgres()) {
        db.execute(QStringLiteral("ANALYZE"));
    }
}

// A database of the bench's own, made once per run: an SQLite folder "<name>-N" in a temporary
// folder of the run or, for PostgreSQL, the database "bench_<name>_N" of the server of
// DAVRELON_BENCH_PG made afresh; `fill` writes its schema and rows (then statisticsAsInUse).
inline std::shared_ptr<data::Db> madeDatabase(const QString& name, int admissions, bool postgres,
                                              const std::function<void(data::Db&, int)>& fill) {
    static QTemporaryDir folder;
    auto& made = madeDatabases();
    const auto found = made.find({name, admissions, postgres});
    if (found != made.end()) {
        return found->second;
    }
    std::shared_ptr<data::Db> db;
    if (postgres) {
        const QString admin = qEnvironmentVariable("DAVRELON_BENCH_PG");
        const QString database = QStringLiteral("bench_%1_%2").arg(name).arg(admissions);
        {
            data::Db adminDb(admin);
            adminDb.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
            adminDb.execute(QStringLiteral("CREATE DATABASE %1").arg(database));
        }
        db = std::make_shared<data::Db>(withDatabase(admin, database));
    } else {
        const QString path = folder.path() + QStringLiteral("/%1-%2").arg(name).arg(admissions);
        QDir().mkpath(path);
        db = std::make_shared<data::Db>(path);
    }
    fill(*db, admissions);
    statisticsAsInUse(*db);
    return made.emplace(std::tuple{name, admissions, postgres}, db).first->second;
}

// The demo database of a size as the program of today opens it: one made by an earlier version
// gets the schema's newer indexes (once a run).
inline std::shared_ptr<data::Db> openIndexed(int admissions, bool postgres) {
    static std::set<std::pair<int, bool>> indexed;
    const auto db = openDemo(admissions, postgres);
    if (indexed.insert({admissions, postgres}).second) {
        server::createMissingIndexes(*db);
    }
    return db;
}

// Ends a case that does not apply here (a PostgreSQL case without a server, an item with
// nothing to time) with its reason. Google Benchmark 1.7, Debian 12's, can end a case only as
// an error: the reason begins with "skipped: ", which the benches' tests
// (cmake/RunBench.cmake) count as a skip, where any other error fails them.
inline void skip(benchmark::State& state, const QString& reason) {
    state.SkipWithError(qPrintable(QStringLiteral("skipped: ") + reason));
}

// Whether a PostgreSQL case has no server to run on (and says so).
inline bool skipped(benchmark::State& state, bool postgres) {
    if (postgres && qEnvironmentVariable("DAVRELON_BENCH_PG").isEmpty()) {
        skip(state, QStringLiteral("DAVRELON_BENCH_PG not set"));
        return true;
    }
    return false;
}

// The sizes of a run: DAVRELON_BENCH_SIZES ("5000,50000"), else the bench's own list.
inline std::vector<int> sizesOfRun(const QString& defaults) {
    QString list = qEnvironmentVariable("DAVRELON_BENCH_SIZES");
    if (list.isEmpty()) {
        list = defaults;
    }
    std::vector<int> sizes;
    for (const QString& size : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        sizes.push_back(size.trimmed().toInt());
    }
    return sizes;
}

// Each size of the run (as sizesOfRun) an argument of the bench.
inline void applySizes(benchmark::internal::Benchmark* bench, const QString& defaults) {
    for (const int size : sizesOfRun(defaults)) {
        bench->Arg(size);
    }
    bench->Unit(benchmark::kMillisecond);
}

// The sizes of a run (as applySizes) on each engine: the arguments {size, pg} (pg 1 for the
// PostgreSQL case, added when DAVRELON_BENCH_PG is set), or {size, span, pg} for each of the
// spans given (days of a period, say), named as `names` says.
inline void applySizesOnEngines(benchmark::internal::Benchmark* bench, const QString& defaults,
                                const std::vector<int>& spans = {},
                                const std::vector<std::string>& names = {}) {
    const bool postgres = !qEnvironmentVariable("DAVRELON_BENCH_PG").isEmpty();
    for (const int admissions : sizesOfRun(defaults)) {
        for (int engine = 0; engine <= (postgres ? 1 : 0); ++engine) {
            if (spans.empty()) {
                bench->Args({admissions, engine});
            }
            for (const int span : spans) {
                bench->Args({admissions, span, engine});
            }
        }
    }
    if (!names.empty()) {
        bench->ArgNames(names);
    }
    bench->Unit(benchmark::kMillisecond);
}

}  // namespace bench_databases
