// The direct filer's entry window on demo databases of growing size: opening a stored direct
// claim, saving it, and saving 100 new claims in a row (each drawing its number). A claim is
// read and written by its number, so each step must take the same time at every size.
//
// Sizes: the demo's in-patient admissions of Args (5,000, 50,000 and 500,000; the demo adds
// direct filers in proportion). With DAVRELON_BENCH_DB set to an existing database the window
// runs on that database instead, once, under the size 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "BenchSupport.h"
#include "EntryWindowBench.h"
#include "data/Db.h"
#include "entry/frmDirect.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "server/DemoData.h"
#include "server/Schema.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"

namespace {

struct DirectBenchDatabase {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<data::Db> db;
    QString idNum;  // a stored direct claim
};

std::map<int, DirectBenchDatabase> directMade;

DirectBenchDatabase& directDatabaseFor(int admissions) {
    auto it = directMade.find(admissions);
    if (it != directMade.end())
        return it->second;
    DirectBenchDatabase b;
    b.db = bench_support::entryBenchDatabase(admissions, b.folder);
    b.idNum = b.db->scalar(QStringLiteral("SELECT MAX(IDNum) FROM Davrelon.tbMedPatient WHERE "
                                          "IDNum LIKE ?"),
                           {QStringLiteral("%D")})
                  .toString();
    return directMade.emplace(admissions, std::move(b)).first->second;
}

template <class Step>
void runOnDirectClaim(benchmark::State& state, Step step) {
    DirectBenchDatabase& b = directDatabaseFor(static_cast<int>(state.range(0)));
    state::resetGlobals();
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(b.db, QStringLiteral("BENCH"));
    outside::components().objUserSession = session;
    state::hospital().blnUserValidated = true;
    bench_support::runEntryStep(state, b.idNum, step);
}

void OpenStoredDirectClaim(benchmark::State& state) {
    runOnDirectClaim(state, &bench_support::openEntryWindow<entry::frmDirect>);
}

void SaveStoredDirectClaim(benchmark::State& state) {
    runOnDirectClaim(state, [](benchmark::State& s, const QString& idNum) {
        return bench_support::saveEntryWindow<entry::frmDirect>(s, idNum);
    });
}

// What a clerk gives for a new direct claim before its save: the patient's hospital number, name,
// sex and age, the relationship, condition, case and PTB answer, the member's number and the
// first final diagnosis with its code. `n` makes each claim's patient its own.
void fillNewDirectClaim(entry::frmDirect& w, int n) {
    auto& patient = w.patientPanel;
    patient.txtPatInfo[1]->setText(QStringLiteral("B-%1").arg(n, 4, 10, QLatin1Char('0')));
    patient.txtPatInfo[2]->setText(QStringLiteral("BENCH"));
    patient.txtPatInfo[8]->setText(QStringLiteral("PATIENT %1").arg(n));
    patient.txtPatInfo[7]->setText(QStringLiteral("45"));
    patient.optPatMale->setChecked(true);
    patient.optRel[0]->setChecked(true);
    patient.optCondition[0]->setChecked(true);
    patient.optCase[0]->setChecked(true);
    patient.optPTBNo->setChecked(true);
    w.memberTab.txtMemNumber->setText(QStringLiteral("190501234567"));
    w.diagnosisTab.geDx->setTextMatrix(1, 1, QStringLiteral("PNEUMONIA"));
    w.diagnosisTab.geDx->setTextMatrix(1, 2, QStringLiteral("J18.9"));
}

// 100 new claims saved one after the other, each in a window of its own.
void SaveHundredNewDirectClaims(benchmark::State& state) {
    runOnDirectClaim(state, [](benchmark::State& s, const QString&) {
        for (int i = 0; i < 100; ++i) {
            s.PauseTiming();
            auto w = std::make_unique<entry::frmDirect>();
            w->setIdNum(QStringLiteral("NEW"));
            w->Form_Load();
            fillNewDirectClaim(*w, i + 1);
            s.ResumeTiming();
            w->cmdSave_Click();
            if (!w->blnSaved)
                return false;
        }
        return true;
    });
}

void directSizes(benchmark::internal::Benchmark* bench) {
    if (!qEnvironmentVariable("DAVRELON_BENCH_DB").isEmpty()) {
        bench->Arg(0);
        return;
    }
    bench->Arg(5000)->Arg(50000)->Arg(500000);
}

BENCHMARK(OpenStoredDirectClaim)->Apply(directSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveStoredDirectClaim)->Apply(directSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveHundredNewDirectClaims)
    ->Apply(directSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv, {}, [] {
        outside::components().objClaimRecord.reset();
        directMade.clear();
    });
}
