// The oldest format's entry window on the bench databases: opening the demo's first stored
// claim (admitted before the newer forms) and saving it in its one transaction. The claim is
// read and written by its admission number, so both steps must take the same time at every
// size.
//
// DAVRELON_BENCH_DB names the database (an SQLite folder or a PostgreSQL URI, e.g. a copy of
// one that `davrelon-db create <folder> --admissions N` made): the save writes, so give it a
// copy. Without it the bench makes demo databases of 5,000 and 50,000 admissions.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "BenchSupport.h"
#include "EntryWindowBench.h"
#include "data/Db.h"
#include "entry/frmOldEntry.h"
#include "outside/Components.h"
#include "state/Hospital.h"

namespace {

struct OldestBenchClaim {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<data::Db> db;
    QString idNum;
};

std::map<int, OldestBenchClaim> oldestMade;

OldestBenchClaim& oldestClaimFor(int admissions) {
    auto it = oldestMade.find(admissions);
    if (it != oldestMade.end())
        return it->second;
    OldestBenchClaim b;
    b.db = bench_support::entryBenchDatabase(admissions, b.folder);
    // The demo's history starts before the newer forms: its first admitted claim is of the
    // oldest format.
    b.idNum = b.db->scalar(QStringLiteral("SELECT M.IDNum FROM Davrelon.tbMedPatient M "
                                          "JOIN Patient_Data.tbPatient P ON P.IDNum = M.IDNum "
                                          "ORDER BY P.AdmDate LIMIT 1"))
                  .toString();
    return oldestMade.emplace(admissions, std::move(b)).first->second;
}

// Runs `step` on the size's claim, as a clerk logged in and validated.
template <class Step>
void onOldestClaim(benchmark::State& state, Step step) {
    OldestBenchClaim& b = oldestClaimFor(static_cast<int>(state.range(0)));
    bench_support::useSession(b.db);
    state::hospital().blnUserValidated = true;
    bench_support::runEntryStep(state, b.idNum, step);
}

void OpenStoredOldestClaim(benchmark::State& state) {
    onOldestClaim(state, &bench_support::openEntryWindow<entry::frmOldEntry>);
}

void SaveStoredOldestClaim(benchmark::State& state) {
    onOldestClaim(state, [](benchmark::State& s, const QString& idNum) {
        return bench_support::saveEntryWindow<entry::frmOldEntry>(s, idNum);
    });
}

void oldestSizes(benchmark::internal::Benchmark* bench) {
    if (!qEnvironmentVariable("DAVRELON_BENCH_DB").isEmpty()) {
        bench->Arg(0);
        return;
    }
    bench->Arg(5000)->Arg(50000);
}

BENCHMARK(OpenStoredOldestClaim)->Apply(oldestSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveStoredOldestClaim)->Apply(oldestSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv, {}, [] {
        outside::components().objClaimRecord.reset();
        oldestMade.clear();
    });
}
