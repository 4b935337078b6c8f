// The period reports of the second and third report viewers on the demo databases of 5,000,
// 50,000 and 500,000 admissions (DAVRELON_BENCH_SIZES chooses others), found as
// bench/BenchDatabases.h finds them.
//
// Claims_* and Payments_*: the data of each period report (the viewers' two data sources, by
// report code) for the month and for the year up to the demo's newest discharge. The demo's
// present grows with its size, so "rows" tells how much a report holds; the time should follow
// the rows of the period, not the years of data outside it ("us_per_row").
//
// Render: the monthly report of the second viewer (kind 12) opened as the viewer opens it and
// written to PDF page by page, as the viewer shows and prints it; "pages", and how far the
// resident memory rose from the fifth page to the last ("growth_kb"): it stays flat however
// many pages there are.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/ViewerCore.h"
#include "printing/engine/Output.h"
#include "printing/frmView2.h"
#include "state/Globals.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace {

bench_support::QuietMessages& messages() {
    static bench_support::QuietMessages m(ui::vbNo);
    return m;
}

std::shared_ptr<data::Db> useDatabase(int admissions) {
    const auto db = bench_databases::openIndexed(admissions, false);
    bench_support::useSession(db, [](state::Globals& g) {
        g.strHospitalName = QStringLiteral("DEMO HOSPITAL");
        g.strHospitalAddress = QStringLiteral("1 Rizal Street, Manila");
    });
    ui::Messages::install(&messages());
    return db;
}

// The period of `days` days up to the demo's newest discharge, as the viewer hands it over.
QPair<QString, QString> periodOf(data::Db& db, int days) {
    const QDate last =
        db.scalar(QStringLiteral("SELECT MAX(DcrDate) FROM Davrelon.tbMedPatient")).toDate();
    const QString format = QStringLiteral("MM/dd/yyyy");
    return {last.addDays(1 - days).toString(format), last.toString(format)};
}

void sizesAndSpans(benchmark::internal::Benchmark* bench) {
    QString list = qEnvironmentVariable("DAVRELON_BENCH_SIZES");
    if (list.isEmpty()) {
        list = QStringLiteral("5000,50000,500000");
    }
    for (const QString& size : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        for (const int days : {31, 365}) {
            bench->Args({size.trimmed().toInt(), days});
        }
    }
    bench->ArgNames({"admissions", "days"});
    bench->Unit(benchmark::kMillisecond);
}

void source(benchmark::State& state, const char* procedure, const char* code) {
    const auto db = useDatabase(static_cast<int>(state.range(0)));
    const auto period = periodOf(*db, static_cast<int>(state.range(1)));
    int rows = 0;
    for (auto _ : state) {
        rows = db->call(QLatin1String(procedure),
                        {QLatin1String(code), period.first, period.second, QString()})
                   .recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.counters["us_per_row"] = benchmark::Counter(
        static_cast<double>(std::max(rows, 1)) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#define SOURCE_BENCH(Name, procedure, code) \
    void Name(benchmark::State& state) {    \
        source(state, procedure, code);     \
    }                                       \
    BENCHMARK(Name)->Apply(sizesAndSpans)

SOURCE_BENCH(Claims_UNRECEIVED, "DavreRep_ViewerClaims", "UNRECEIVED");
SOURCE_BENCH(Claims_UNPAID, "DavreRep_ViewerClaims", "UNPAID");
SOURCE_BENCH(Claims_UNDERPAID, "DavreRep_ViewerClaims", "UNDERPAID");
SOURCE_BENCH(Claims_INPROGRESS, "DavreRep_ViewerClaims", "INPROGRESS");
SOURCE_BENCH(Claims_DISCHARGED, "DavreRep_ViewerClaims", "DISCHARGED");
SOURCE_BENCH(Claims_TRACKING, "DavreRep_ViewerClaims", "TRACKING");
SOURCE_BENCH(Claims_NOCF2, "DavreRep_ViewerClaims", "NOCF2");
SOURCE_BENCH(Claims_REFUNDS, "DavreRep_ViewerClaims", "REFUNDS");
SOURCE_BENCH(Claims_RTH, "DavreRep_ViewerClaims", "RTH");
SOURCE_BENCH(Claims_OVERPAID, "DavreRep_ViewerClaims", "OVERPAID");
SOURCE_BENCH(Claims_PACKAGE, "DavreRep_ViewerClaims", "PACKAGE");
SOURCE_BENCH(Claims_OPERATIONS, "DavreRep_ViewerClaims", "OPERATIONS");
SOURCE_BENCH(Claims_CREDITMEMO, "DavreRep_ViewerClaims", "CREDITMEMO");
SOURCE_BENCH(Claims_AGINGDCR, "DavreRep_ViewerClaims", "AGINGDCR");
SOURCE_BENCH(Claims_AGINGTRANS, "DavreRep_ViewerClaims", "AGINGTRANS");
SOURCE_BENCH(Claims_AVAILMENT, "DavreRep_ViewerClaims", "AVAILMENT");
SOURCE_BENCH(Payments_APV, "DavreRep_ViewerPayments", "APV");
SOURCE_BENCH(Payments_AGING, "DavreRep_ViewerPayments", "AGING");
SOURCE_BENCH(Payments_UNALLOCATED, "DavreRep_ViewerPayments", "UNALLOCATED");
SOURCE_BENCH(Payments_ORDATE, "DavreRep_ViewerPayments", "ORDATE");
SOURCE_BENCH(Payments_OPD, "DavreRep_ViewerPayments", "OPD");
SOURCE_BENCH(Payments_TAX, "DavreRep_ViewerPayments", "TAX");
SOURCE_BENCH(Payments_DOCTORSOPD, "DavreRep_ViewerPayments", "DOCTORSOPD");
SOURCE_BENCH(Payments_DOCTORS, "DavreRep_ViewerPayments", "DOCTORS");

// The payment registers, refund and underpayment lists of the first viewer (kinds 22, 24, 53,
// 80, 92, 95): their data sources over the month and the year.
void moneyRegisterSource(benchmark::State& state, const char* procedure,
                         const std::function<QVariantList(const QString&, const QString&)>& args) {
    const auto db = useDatabase(static_cast<int>(state.range(0)));
    const auto period = periodOf(*db, static_cast<int>(state.range(1)));
    int rows = 0;
    for (auto _ : state) {
        rows = db->call(QLatin1String(procedure), args(period.first, period.second)).recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.counters["us_per_row"] = benchmark::Counter(
        static_cast<double>(std::max(rows, 1)) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#define MONEY_REGISTER_BENCH(Name, procedure, ...)                                     \
    void Name(benchmark::State& state) {                                               \
        moneyRegisterSource(state, procedure, [](const QString& s, const QString& e) { \
            return QVariantList{__VA_ARGS__};                                          \
        });                                                                            \
    }                                                                                  \
    BENCHMARK(Name)->Apply(sizesAndSpans)

MONEY_REGISTER_BENCH(Registers_PERIOD, "DavreRep_MoneyPayments", "PERIOD", s, e);
MONEY_REGISTER_BENCH(Registers_FEESINPATIENT, "DavreRep_MoneyPayments", "PERIOD", s, e, "", "", "",
                     "D", "Inpatient", "", "", "", "DOCTOR");
MONEY_REGISTER_BENCH(Registers_UNDERPAID, "DavreRep_MoneyReport", "UNDERPAID", s, e);
MONEY_REGISTER_BENCH(Registers_UNPAIDCHARGES, "DavreRep_MoneyReport", "UNPAIDCHARGES", s, e, "1",
                     "", "4");
MONEY_REGISTER_BENCH(Registers_FILED, "DavreRep_MoneyReport", "FILED", s, e);

// The census and claim lists of the first viewer (kinds 67 and 96 with every patient type, 97
// with every type, 50/3 the month's transmitted claims, 47 the untagged admissions, 59 the
// lapsing claims): their data sources over the month and the year.
MONEY_REGISTER_BENCH(Lists_CENSUS, "DavreRep_Census", "CENSUS", s, e, "6");
MONEY_REGISTER_BENCH(Lists_UNTRANSMITTED, "DavreRep_Census", "UNTRANSMITTED", s, e, "6");
MONEY_REGISTER_BENCH(Lists_TRANSMITTED, "DavreRep_ClaimListing", "TRANSMITTED", s, e, "");
MONEY_REGISTER_BENCH(Lists_UNTAGGED, "DavreRep_ClaimListing", "UNTAGGED", s, e, "");
MONEY_REGISTER_BENCH(Lists_LAPSING, "DavreRep_ClaimListing", "LAPSING", s, e, "");

void Render(benchmark::State& state) {
    const auto db = useDatabase(static_cast<int>(state.range(0)));
    const auto period = periodOf(*db, static_cast<int>(state.range(1)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    long atFifth = 0;
    long highest = 0;
    for (auto _ : state) {
        auto& viewer = ui::Instances::get<printing::frmView2>();
        viewer.setStartDate(period.first);
        viewer.setEndDate(period.second);
        viewer.setWhatReport(12);
        printing::ViewerKinds<printing::frmView2>::run(12, viewer);
        if (viewer.report() == nullptr) {
            state.SkipWithError("the report did not open");
            return;
        }
        engine::exportPdf(*viewer.report(), pdf, [&](int page) {
            pages = page;
            const long now = bench_support::residentKb();
            if (page == 5) {
                atFifth = now;
            }
            highest = std::max(highest, now);
        });
    }
    state.counters["pages"] = pages;
    state.counters["growth_kb"] = atFifth > 0 ? static_cast<double>(highest - atFifth) : 0;
}
BENCHMARK(Render)
    ->Args({50000, 31})
    ->Args({50000, 365})
    ->Args({500000, 31})
    ->ArgNames({"admissions", "days"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench_support::runBenchmarks(argc, argv, bench_support::useBuiltReports);
    std::printf("messages shown: %d\n", messages().shown);
    return result;
}
