// The case-rate spread alone: four categories, with the precision rising over several passes
// (charges whose ratios do not add up at two decimals) and the case of a negative category,
// which runs to the highest precision.
//
// The out-patient computation window on the demo databases of 5,000, 50,000 and 500,000
// admissions (bench/BenchDatabases.h; DAVRELON_BENCH_SIZES, DAVRELON_BENCH_PG): opening a
// visit, picking a case rate (its amount and the spread), saving and opening the saved visit
// again. Each step runs in a transaction rolled back afterwards, so the demo stays as it was.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <map>
#include <memory>
#include <vector>

#include "BenchDatabases.h"
#include "QuietMessages.h"
#include "computation/CaseRateSpread.h"
#include "computing/frmMedComputationOPACR.h"
#include "data/StatementHook.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Globals.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace {

ui::Money m(const char* text) {
    return *ui::Money::parse(QString::fromLatin1(text));
}

void SpreadOnePass(benchmark::State& state) {
    const std::vector<ui::Money> actual{m("6000"), m("3000"), m("1000"), m("0")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(computation::SpreadCaseRate(actual, m("10000"), false));
    }
}
BENCHMARK(SpreadOnePass);

void SpreadRisingPrecision(benchmark::State& state) {
    const std::vector<ui::Money> actual{m("100"), m("100"), m("100"), m("0")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(computation::SpreadCaseRate(actual, m("10000"), true));
    }
}
BENCHMARK(SpreadRisingPrecision);

void SpreadNegativeCategory(benchmark::State& state) {
    const std::vector<ui::Money> actual{m("11798.45"), m("-2326.90"), m("7485.34"), m("13811.42")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(computation::SpreadCaseRate(actual, m("20060.09"), false));
    }
}
BENCHMARK(SpreadNegativeCategory);

// ---- The out-patient computation window

struct Visit {
    std::shared_ptr<data::Db> db;
    QString idNum;      // the demo's latest out-patient visit with billed lines
    QString packageId;  // an active case rate
};

std::map<std::pair<int, bool>, Visit> visits;

Visit& visitFor(int admissions, bool postgres) {
    const auto found = visits.find({admissions, postgres});
    if (found != visits.end()) {
        return found->second;
    }
    Visit v;
    v.db = bench_databases::openDemo(admissions, postgres);
    v.idNum = v.db->scalar(QStringLiteral("SELECT O.IDNum FROM Patient_Data.tbOutPatient O "
                                          "WHERE EXISTS (SELECT B.IDNum FROM "
                                          "Billing.tbBillOPDailyOut B WHERE B.IDNum = O.IDNum) "
                                          "ORDER BY O.AdmDate DESC LIMIT 1"))
                  .toString();
    v.packageId = v.db->scalar(QStringLiteral("SELECT MIN(PackageID) FROM Davrelon.tbMedPackage "
                                              "WHERE isACR = 1 AND Status = 1 AND PackageID > 1"))
                      .toString();
    return visits.emplace(std::pair{admissions, postgres}, std::move(v)).first->second;
}

enum class Step { Open, Pick, Save, Reopen };

// One step of the visit's computation, timed alone: what comes before it runs untimed, and the
// whole runs in a transaction rolled back afterwards.
void runStep(benchmark::State& state, bool postgres, Step step) {
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    Visit& v = visitFor(static_cast<int>(state.range(0)), postgres);
    state::resetGlobals();
    state::Globals& g = state::globals();
    g.blnUserValidated = true;
    g.strSiteCode = QStringLiteral("BENCH");
    g.blnAllowPatientAutomaticCompute = true;
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(v.db, QStringLiteral("BENCH"));
    outside::components().objUserSession = session;
    outside::components().objClaimRecord.reset();
    bench_messages::QuietMessages messages(ui::vbYes);
    ui::Messages::install(&messages);
    int statements = 0;
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        v.db->beginTransaction();
        v.db->execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET FinalDx = 'BENCH' WHERE "
                                     "IDNum = ?"),
                      {v.idNum});
        v.db->execute(QStringLiteral("DELETE FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                      {v.idNum});
        // Billing's permission to adjust the account, should the demo have endorsed it.
        v.db->execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET isAdjust = 1 WHERE "
                                     "IDNum = ?"),
                      {v.idNum});
        auto w = std::make_unique<computing::frmMedComputationOPACR>();
        w->setIdNum(v.idNum);
        const auto pick = [&] {
            w->setProcMultiplier(0, 1);
            w->ComputePackage(0, QString::number(v.packageId.toLongLong() - 1));
        };
        if (step == Step::Open) {
            state.ResumeTiming();
            w->Form_Load();
        } else {
            w->Form_Load();
            if (step == Step::Pick) {
                state.ResumeTiming();
                pick();
            } else {
                pick();
                if (step == Step::Save) {
                    statements = 0;
                    data::setStatementHook([&](const QString&) { ++statements; });
                    state.ResumeTiming();
                    w->cmdSave_Click();
                    state.PauseTiming();
                    data::setStatementHook({});
                    saved = w->SavedEntry();
                    state.ResumeTiming();
                } else {
                    w->cmdSave_Click();
                    saved = w->SavedEntry();
                    auto again = std::make_unique<computing::frmMedComputationOPACR>();
                    again->setIdNum(v.idNum);
                    state.ResumeTiming();
                    again->Form_Load();
                    benchmark::DoNotOptimize(again->SavedEntry());
                }
            }
        }
        state.PauseTiming();
        w.reset();
        v.db->rollback();
        state.ResumeTiming();
        if (!saved) {
            state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + messages.last));
            break;
        }
    }
    ui::Messages::install(nullptr);
    ui::Instances::unloadAll();
    state.counters["messages"] = messages.shown;
    if (step == Step::Save) {
        state.counters["statements"] = statements;
    }
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,50000,500000"));
}

#define VISIT_BENCH(Name, step)                       \
    void Name##_SQLite(benchmark::State& state) {     \
        runStep(state, false, step);                  \
    }                                                 \
    BENCHMARK(Name##_SQLite)->Apply(sizes);           \
    void Name##_PostgreSQL(benchmark::State& state) { \
        runStep(state, true, step);                   \
    }                                                 \
    BENCHMARK(Name##_PostgreSQL)->Apply(sizes)

VISIT_BENCH(OutPatientOpen, Step::Open);
VISIT_BENCH(OutPatientPickAndSpread, Step::Pick);
VISIT_BENCH(OutPatientSave, Step::Save);
VISIT_BENCH(OutPatientReopen, Step::Reopen);

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // The connections close before the application ends.
    visits.clear();
    bench_databases::openedDemos().clear();
    outside::components().objClaimRecord.reset();
    outside::components().objUserSession.reset();
    state::resetGlobals();
    return 0;
}
