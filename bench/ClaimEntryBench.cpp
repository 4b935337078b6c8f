// The case-rate entry window on demo databases of growing size: opening a stored claim (every
// loader of the window) and saving it (the whole save in its one transaction). A claim is read
// and written by its admission number, so both must take the same time at every size.
//
// Sizes: the demo's in-patient admissions of Args (5,000, 50,000 and 500,000; the demo adds
// out-patient visits and claims in proportion). With DAVRELON_BENCH_DB set to an existing
// database (an SQLite folder or a PostgreSQL URI, e.g. one made by
// `davrelon-db create <folder> --admissions 500000`) the window runs on that database instead,
// once, under the size 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "data/Db.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "server/DemoData.h"
#include "server/Schema.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"

#include <QLineEdit>

#include "BenchSupport.h"
#include "EntryWindowBench.h"

namespace {

struct BenchDatabase {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<data::Db> db;
    QString idNum;  // a stored in-patient claim near the end of the demo's history
};

std::map<int, BenchDatabase> made;

BenchDatabase& databaseFor(int admissions) {
    auto it = made.find(admissions);
    if (it != made.end())
        return it->second;
    BenchDatabase b;
    b.db = bench_support::entryBenchDatabase(admissions, b.folder);
    b.idNum = b.db->scalar(QStringLiteral("SELECT MAX(M.IDNum) FROM Davrelon.tbMedPatient M "
                                          "JOIN Patient_Data.tbPatient P ON P.IDNum = M.IDNum"))
                  .toString();
    // The claim has its checker, so that the save's checks pass.
    b.db->execute(QStringLiteral("DELETE FROM Davrelon.tbMedClaimProcessor WHERE idnum = ?"),
                  {b.idNum});
    b.db->execute(QStringLiteral("INSERT INTO Davrelon.tbMedClaimProcessor (idnum, "
                                 "CF2ProcessedBy) VALUES (?, 'BENCH')"),
                  {b.idNum});
    return made.emplace(admissions, std::move(b)).first->second;
}

void useDatabase(BenchDatabase& b) {
    state::resetGlobals();
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(b.db, QStringLiteral("BENCH"));
    outside::components().objUserSession = session;
    // The supervisor's pass is taken as given: the bench times the save, not the prompt.
    state::hospital().blnUserValidated = true;
}

// Fills what the save requires when the demo claim lacks it.
void completeForSave(entry::frmEntryACR& w) {
    QLineEdit* medCode = w.memberTab.txtMedCode;
    QLineEdit* memNumber = w.memberTab.txtMemNumber;
    outside::EntryGrid* dx = w.diagnosisTab.geDx;
    QLineEdit* days = w.patientPanel.txtDays;
    if (medCode->text().isEmpty())
        medCode->setText(QStringLiteral("GS-M"));
    if (memNumber->text().trimmed().isEmpty())
        memNumber->setText(QStringLiteral("190501234567"));
    if (dx->TextMatrix(1, 1).isEmpty() || dx->TextMatrix(1, 2).isEmpty()) {
        dx->setTextMatrix(1, 1, QStringLiteral("PNEUMONIA"));
        dx->setTextMatrix(1, 2, QStringLiteral("J18.9"));
    }
    if (days->text().trimmed().isEmpty())
        days->setText(QStringLiteral("1"));
}

// Runs the step on the claim of the size's database with quiet message boxes.
template <class Step>
void runOnClaim(benchmark::State& state, Step step) {
    BenchDatabase& b = databaseFor(static_cast<int>(state.range(0)));
    useDatabase(b);
    bench_support::runEntryStep(state, b.idNum, step);
}

void OpenStoredClaim(benchmark::State& state) {
    runOnClaim(state, &bench_support::openEntryWindow<entry::frmEntryACR>);
}

void SaveStoredClaim(benchmark::State& state) {
    runOnClaim(state, [](benchmark::State& s, const QString& idNum) {
        return bench_support::saveEntryWindow<entry::frmEntryACR>(s, idNum, &completeForSave);
    });
}

void sizes(benchmark::internal::Benchmark* bench) {
    if (!qEnvironmentVariable("DAVRELON_BENCH_DB").isEmpty()) {
        bench->Arg(0);
        return;
    }
    bench->Arg(5000)->Arg(50000)->Arg(500000);
}

BENCHMARK(OpenStoredClaim)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveStoredClaim)->Apply(sizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv, {}, [] {
        outside::components().objClaimRecord.reset();
        made.clear();
    });
}
