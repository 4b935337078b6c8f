// The build-file windows' work on databases of 5,000 and 500,000 admissions
// (DAVRELON_BENCH_SIZES chooses others), made here once per run (SQLite in a temporary folder;
// with DAVRELON_BENCH_PG, PostgreSQL databases bench_masters_N): 20,000 laboratory items,
// 8,000 relative-value codes under 80 categories, and the admissions discharged through ten
// years, one in five of them denied. Each case is one action of a clerk: a search of the
// laboratory tab, one classification click (rolled back afterwards), the whole relative-value
// tree as its window loads it, and the purge search of one month's denied claims. Only the
// purge search reads admissions: its time should follow the month's claims, not the years.
#include <benchmark/benchmark.h>

#include <map>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "data/BatchInsert.h"
#include "masters/frmRVS.h"
#include "outside/MasterFileStore.h"
#include "server/Schema.h"

namespace {

// Fills a database with laboratory items, relative-value codes and claims, then times four actions
// against it on SQLite and PostgreSQL. The cases share one path: runMasters leaves early if the
// case is to be skipped, otherwise gets the filled database for the size, makes it the session's
// database and passes the case's work to the row counter. That order matters, because two of the
// cases ignore the database they are handed and work through objects that were never given one.
constexpr int kMasterItems = 20000;
constexpr int kMasterRvsCodes = 8000;
constexpr int kMasterRvsCategories = 80;

void fillMastersBench(data::Db& db, int admissions) {
    server::createSchema(db);
    // The schema is created before this transaction opens, so only the rows depend on the commit
    // at the end.
    data::Transaction tx(db);
    {
        data::BatchInsert items(db, QStringLiteral("Build_File.tbCoChargeItem"),
                                {QStringLiteral("RevenueCode"), QStringLiteral("ItemCode"),
                                 QStringLiteral("Description")});
        const char* const tests[] = {"CBC",        "URINALYSIS", "FECALYSIS", "LIPID PROFILE",
                                     "CREATININE", "SODIUM",     "POTASSIUM"};
        for (int i = 1; i <= kMasterItems; ++i) {
            // The number is padded to five digits, so item 42 becomes L00042, the code
            // ClassificationClick updates. The description takes its test from i % 7: item 122
            // gives 3 and reads "LIPID PROFILE 122", a text of the kind TabSearch looks for.
            items.add({QStringLiteral("LB"), QStringLiteral("L%1").arg(i, 5, 10, QChar('0')),
                       QStringLiteral("%1 %2").arg(QLatin1String(tests[i % 7])).arg(i)});
        }
        items.finish();
    }
    {
        data::BatchInsert rvs(
            db, QStringLiteral("Davrelon.tbMedRVS"),
            {QStringLiteral("Node_Key"), QStringLiteral("Parent_Key"),
             QStringLiteral("Description"), QStringLiteral("Unit"), QStringLiteral("IsCategory")});
        for (int c = 1; c <= kMasterRvsCategories; ++c) {
            rvs.add({QStringLiteral("_C%1").arg(c), QStringLiteral("_0"),
                     QStringLiteral("CATEGORY %1").arg(c), QVariant(), 1});
        }
        for (int i = 1; i <= kMasterRvsCodes; ++i) {
            // Codes run from 10001 to 18000. The remainder spreads them evenly, 100 to a category:
            // code 1 goes under _C2, code 79 under _C80 and code 80 back under _C1. The parent
            // must be one of the keys _C1 to _C80 written above.
            rvs.add({QStringLiteral("%1").arg(10000 + i),
                     QStringLiteral("_C%1").arg(1 + i % kMasterRvsCategories),
                     QStringLiteral("procedure %1").arg(i), 10 + i % 90, 0});
        }
        rvs.finish();
    }
    {
        data::BatchInsert claims(
            db, QStringLiteral("Davrelon.tbMedPatient"),
            {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("LastName"),
             QStringLiteral("FirstName"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate"),
             QStringLiteral("IsDenied")});
        const char* const names[] = {"REYES", "CRUZ", "SANTOS", "GARCIA", "RAMOS", "BAUTISTA"};
        const QDate start(2016, 1, 1);
        for (int i = 1; i <= admissions; ++i) {
            // Discharges are spread evenly in order of i, the last falling 3650 days after the
            // start. The LL makes the product 64-bit; in plain int it would overflow above 588,351
            // admissions. At 5,000 admissions March 2020 gets about 42 discharges, at 500,000
            // about 4,250, a fifth of them denied.
            const QDate discharged = start.addDays(i * 3650LL / admissions);
            claims.add({QString::number(100000 + i), QStringLiteral("H%1").arg(i),
                        QStringLiteral("%1 %2").arg(QLatin1String(names[i % 6])).arg(i),
                        QStringLiteral("ANA"), QDateTime(discharged.addDays(-3), QTime(8, 0)),
                        QDateTime(discharged, QTime(10, 0)), i % 5 == 0 ? 1 : 0});
        }
        claims.finish();
    }
    // Without the commit the rows would be rolled back when tx ends, the behaviour
    // ClassificationClick relies on.
    tx.commit();
}

std::shared_ptr<data::Db> mastersDatabaseOf(int admissions, bool postgres) {
    return bench_databases::madeDatabase(QStringLiteral("masters"), admissions, postgres,
                                         fillMastersBench);
}

// Work takes the database and returns the number of rows to report.
template <class Work>
void runMasters(benchmark::State& state, bool postgres, Work work) {
    // Tested before the database is asked for, so a skipped case never pays for filling one.
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const auto db = mastersDatabaseOf(static_cast<int>(state.range(0)), postgres);
    bench_support::useSession(db);
    bench_support::countRows(state, [&] { return work(*db); });
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

void TabSearch(benchmark::State& state, bool postgres) {
    outside::MasterFileStore store;
    runMasters(state, postgres, [&](data::Db&) {
        return store.Laboratory().Search(QStringLiteral("profile 12")).recordCount();
    });
}

void ClassificationClick(benchmark::State& state, bool postgres) {
    outside::MasterFileStore store;
    runMasters(state, postgres, [&](data::Db& db) {
        // Opened inside the work, so each call starts from the same unchanged item.
        data::Transaction tx(db);
        store.Laboratory().UpdateClassification(QStringLiteral("L00042"), QStringLiteral("1"));
        return 1;  // rolled back as the transaction ends uncommitted
    });
}

void RvsTree(benchmark::State& state, bool postgres) {
    runMasters(state, postgres, [](data::Db&) {
        // A new window for each call, so its construction and destruction count as part of the
        // work.
        masters::frmRVS window;
        window.LoadRVS();
        // The number of codes filled in, without the categories; it is not read back from the
        // window.
        return kMasterRvsCodes;
    });
}

void PurgeSearchOfAMonth(benchmark::State& state, bool postgres) {
    runMasters(state, postgres, [](data::Db& db) {
        return db
            .call(QStringLiteral("Davrelon.dbo.Davre_PatientLoadForPurging"),
                  {QDate(2020, 3, 1), QDate(2020, 3, 31), QStringLiteral("4"), QString()})
            .recordCount();
    });
}

void mastersSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,500000"));
}

BENCHMARK_CAPTURE(TabSearch, SQLite, false)->Apply(mastersSizes);
BENCHMARK_CAPTURE(ClassificationClick, SQLite, false)->Apply(mastersSizes);
BENCHMARK_CAPTURE(RvsTree, SQLite, false)->Apply(mastersSizes);
BENCHMARK_CAPTURE(PurgeSearchOfAMonth, SQLite, false)->Apply(mastersSizes);
// Registered even when no PostgreSQL is set up; runMasters decides at run time whether to skip.
BENCHMARK_CAPTURE(TabSearch, PostgreSQL, true)->Apply(mastersSizes);
BENCHMARK_CAPTURE(ClassificationClick, PostgreSQL, true)->Apply(mastersSizes);
BENCHMARK_CAPTURE(RvsTree, PostgreSQL, true)->Apply(mastersSizes);
BENCHMARK_CAPTURE(PurgeSearchOfAMonth, PostgreSQL, true)->Apply(mastersSizes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
