// One summarized statement of account (report kind 58) on demo databases of growing size: the
// viewer's whole load (the discount and HMO saves, the statement load, the confinement row, the
// template and its preview) and the statement written as a PDF. The statement reads one
// admission's rows by its number, so it must take the same time at every size.
//
// Sizes: the demo's in-patient admissions (5,000, 50,000 and 500,000 unless
// DAVRELON_BENCH_SIZES says otherwise), SQLite folders under DAVRELON_BENCH_DIR (default
// /tmp/davrelon-bench). Report types: 2 (one insurer column, by revenue centre) and 8 (split by
// case rate, by charge category).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/engine/Output.h"
#include "printing/frmView.h"
#include "state/Globals.h"
#include "ui/Messages.h"

namespace {

using bench_databases::openDemo;

using bench_support::QuietMessages;

void statement(benchmark::State& state, int reportType) {
    const auto db = openDemo(static_cast<int>(state.range(0)), false);
    bench_support::useSession(db, [](state::Globals& g) {
        g.strHospitalName = QStringLiteral("DEMO HOSPITAL");
        g.strHospitalAddress = QStringLiteral("1 Rizal Street, Ermita, Manila");
    });
    // A computed in-patient admission near the end of the demo's history.
    const QString id =
        db->scalar(QStringLiteral("SELECT MAX(A.IDNum) FROM Davrelon.tbMedActual A JOIN "
                                  "Patient_Data.tbPatient P ON P.IDNum = A.IDNum"))
            .toString();
    QuietMessages messages;
    ui::Messages::install(&messages);
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("statement.pdf"));
    int pages = 0;
    for (auto _ : state) {
        printing::frmView viewer;
        viewer.setWhatReport(58);
        viewer.setReportType(reportType);
        viewer.setIdNum(id);
        viewer.Form_Load();
        if (viewer.report() == nullptr) {
            state.SkipWithError("the statement did not open");
            break;
        }
        engine::exportPdf(*viewer.report(), pdf);
        pages = viewer.report()->pageCount();
    }
    ui::Messages::install(nullptr);
    if (messages.shown > 0) {
        state.SkipWithError("a message was shown");
    }
    state.counters["pages"] = pages;
}

void BM_StatementRevenueCentres(benchmark::State& state) {
    statement(state, 2);
}

void BM_StatementSplitByCategory(benchmark::State& state) {
    statement(state, 8);
}

BENCHMARK(BM_StatementRevenueCentres)->Apply([](benchmark::internal::Benchmark* b) {
    bench_databases::applySizes(b, QStringLiteral("5000,50000,500000"));
});
BENCHMARK(BM_StatementSplitByCategory)->Apply([](benchmark::internal::Benchmark* b) {
    bench_databases::applySizes(b, QStringLiteral("5000,50000,500000"));
});

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv, bench_support::useBuiltReports);
}
