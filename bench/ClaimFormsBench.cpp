// Claim Form 2 and the batch reprint of Parts 3 and 4 on the demo databases.
//
// Form2Batch/size/N: N demo claims of the case-rate era (1, 10 and 100), each loaded, its Claim
// Form 2 filled as the print fills its first page and written as a PDF; "per_claim" is the
// time of one claim and should stay the same from 1 to 100.
// PartsBatch/size/N: the batch reprint's work for N claims: the search, then per claim the work
// tables, the totals, the hospital number and room, the printed mark (in a transaction that is
// rolled back) and Parts 3 and 4 written as a PDF.
// Each runs on the demo databases of 5,000, 50,000 and 500,000 admissions
// (DAVRELON_BENCH_SIZES="5000,50000" chooses others), found as bench/BenchDatabases.h finds
// them: the time should not grow with the size of the database.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "data/mdlMembers_Settings.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/ClaimParts.h"
#include "printing/Form2Driver.h"
#include "printing/Form2Fill.h"
#include "printing/engine/Output.h"
#include "printing/engine/Report.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace {

using bench_databases::openDemo;

using bench_support::QuietMessages;

void useDatabase(const std::shared_ptr<data::Db>& db) {
    state::resetGlobals();
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(db, QStringLiteral("BENCH"));
    outside::components().objUserSession = session;
    mdlMembers::LoadHospitalSettings();
    state::hospital().datServerDate = db->serverNow();
}

// The newest computed in-patient claims of the case-rate era: the ones a clerk prints.
QStringList newestClaims(data::Db& db, int count) {
    const QDateTime from = state::settings().datACRFormsImplementationDate;
    data::RecordSet rs = db.open(
        QStringLiteral("SELECT p.IDNum FROM Davrelon.tbMedPatient p JOIN Davrelon.tbMedActual a "
                       "ON a.IDNum = p.IDNum WHERE p.AdmDate >= ? AND p.IDNum NOT LIKE '%B' AND "
                       "p.IDNum NOT LIKE '%D' ORDER BY p.AdmDate DESC, p.IDNum LIMIT ?"),
        {from, count});
    QStringList ids;
    for (; !rs.eof(); rs.moveNext()) {
        ids << rs.text(QStringLiteral("IDNum"));
    }
    return ids;
}

// The demo database of range(0) admissions, in use, and its range(1) newest claims; empty (the
// case skipped) when it has fewer.
QStringList claimsOfTheCase(benchmark::State& state) {
    const int claims = static_cast<int>(state.range(1));
    const auto db = openDemo(static_cast<int>(state.range(0)), false);
    useDatabase(db);
    QStringList ids = newestClaims(*db, claims);
    if (ids.size() < claims) {
        state.SkipWithError("the demo database has too few computed claims");
        return {};
    }
    return ids;
}

// Claim Form 2 of the claim, page 1, as a PDF.
void form2Pdf(const QString& id, const QString& path) {
    claims::Form2Options options;
    options.idNum = id;
    const std::optional<claims::ClaimForm2> form = printing::form2::loadForm(options);
    if (!form) {
        return;
    }
    const QString file = printing::form2Template(3, form->layout, true);
    auto report = printing::form2::openForm(file);
    printing::form2::fillClaimPage(*report, *form, 1);
    engine::exportPdf(*report, path);
}

// The counters of a run over claims: how many, and the time of one.
void countClaims(benchmark::State& state, int claims) {
    state.counters["claims"] = claims;
    state.counters["per_claim"] = benchmark::Counter(
        claims, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Claim Form 2 of range(1) claims on the demo database of range(0) admissions.
void Form2Batch(benchmark::State& state) {
    const int claims = static_cast<int>(state.range(1));
    const auto db = openDemo(static_cast<int>(state.range(0)), false);
    useDatabase(db);
    QuietMessages messages;
    ui::Messages::install(&messages);
    const QStringList ids = newestClaims(*db, claims);
    if (ids.size() < claims) {
        state.SkipWithError("the demo database has too few computed claims");
        return;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        for (const QString& id : ids) {
            form2Pdf(id, dir.filePath(id + QStringLiteral(".pdf")));
        }
    }
    ui::Messages::install(nullptr);
    countClaims(state, claims);
    state.counters["messages"] = messages.shown;
}

// The batch reprint's work for range(1) claims, Parts 3 and 4 (kind 2's template of the era)
// as a PDF each.
void PartsBatch(benchmark::State& state) {
    const QStringList ids = claimsOfTheCase(state);
    if (ids.isEmpty()) {
        return;
    }
    const int claims = static_cast<int>(ids.size());
    const auto db = openDemo(static_cast<int>(state.range(0)), false);
    QTemporaryDir dir;
    for (auto _ : state) {
        db->call(QStringLiteral("Davrelon..Davre_GetComputedClaims"),
                 {ids.first(), QStringLiteral("2")});
        data::Transaction marks(*db);
        for (const QString& id : ids) {
            db->call(QStringLiteral("Davrelon..Davre_CreateTempTable"), {id, "BENCH"});
            db->call(QStringLiteral("Davrelon..Davre_AutoComputeCharges"), {id, "BENCH"});
            db->call(QStringLiteral("Davre_GetDeductionAndPF"), {id});
            printing::hospitalNumberAndRoom(id);
            db->execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET CountPrinting = 1 "
                                       "WHERE IDNum = ?"),
                        {id});
            const auto report =
                engine::Application().OpenReport(QStringLiteral("Part2And3_New.rpt"));
            report->ParameterFields().find(QStringLiteral("@STRIDNUM"))->AddCurrentValue(id);
            report->ParameterFields().find(QStringLiteral("@STRUSERID"))->AddCurrentValue("BENCH");
            engine::exportPdf(*report, dir.filePath(id + QStringLiteral("-p34.pdf")));
        }
        // The marks are undone: the database stays as it was.
    }
    countClaims(state, claims);
}

// Each size of the run (DAVRELON_BENCH_SIZES, else 5,000, 50,000 and 500,000 admissions) with
// 1, 10 and 100 claims.
void sizesAndClaims(benchmark::internal::Benchmark* bench) {
    for (const int size : bench_databases::sizesOfRun(QStringLiteral("5000,50000,500000"))) {
        for (int claims : {1, 10, 100}) {
            bench->Args({size, claims});
        }
    }
    bench->Unit(benchmark::kMillisecond)->Iterations(2);
}

BENCHMARK(Form2Batch)->Apply(sizesAndClaims);
BENCHMARK(PartsBatch)->Apply(sizesAndClaims);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv, bench_support::useBuiltReports,
                                        [] { outside::components().objClaimRecord.reset(); });
}
