// The follow-up lists of the claims office on the demo databases of 5,000, 50,000 and 500,000
// admissions (DAVRELON_BENCH_SIZES chooses others), found as bench/BenchDatabases.h finds them:
// the claims near their filing deadline, the claims returned to the hospital, the status of the
// claims transmitted in the month up to the newest transmittal, and the notice of admitted
// members (still confined and not yet noticed; noticed today). The demo's present grows with
// its size, so "rows" tells how much a list shows: the time should follow the rows, not the
// years behind them.
#include <benchmark/benchmark.h>

#include "BenchDatabases.h"
#include "BenchSupport.h"

namespace {

void sizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,50000,500000"));
}

template <class Work>
void runList(benchmark::State& state, Work work) {
    const auto db = bench_databases::openIndexed(static_cast<int>(state.range(0)), false);
    bench_support::countRows(state, [&] { return work(*db); });
}

#define LIST_BENCH(Name, ...)            \
    void Name(benchmark::State& state) { \
        runList(state, __VA_ARGS__);     \
    }                                    \
    BENCHMARK(Name)->Apply(sizes)

int rowsOf(data::Db& db, const char* procedure, const QVariantList& args) {
    return db.call(QStringLiteral("Davrelon..") + QLatin1String(procedure), args).recordCount();
}

LIST_BENCH(NearlyElapsed, [](data::Db& db) {
    return rowsOf(db, "Davre_CheckNearlyElapsedClaims", {QStringLiteral("0")});
});

LIST_BENCH(ReturnedToHospital,
           [](data::Db& db) { return rowsOf(db, "Davre_CheckRTHClaims", {QStringLiteral("0")}); });

LIST_BENCH(StatusOfTheMonth, [](data::Db& db) {
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(TransDate) FROM "
                                                  "Davrelon.tbMedPatient"))
                             .toDate();
    const QString format = QStringLiteral("MM/dd/yyyy");
    return rowsOf(db, "Davre_ClaimStatus",
                  {newest.addMonths(-1).addDays(1).toString(format), newest.toString(format)});
});

LIST_BENCH(AdmittedMembersToNotice, [](data::Db& db) {
    return rowsOf(db, "Davre_LoadAdmittedPHICPatients",
                  {QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
});

LIST_BENCH(AdmittedMembersNoticedToday, [](data::Db& db) {
    return rowsOf(db, "Davre_LoadAdmittedPHICPatients",
                  {QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
});

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
