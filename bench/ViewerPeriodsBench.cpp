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
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "data/Db.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/ViewerCore.h"
#include "printing/engine/Output.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "reports/ReceivableHandOver.h"
#include "reports/ViewerValues.h"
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
    for (const int size : bench_databases::sizesOfRun(QStringLiteral("5000,50000,500000"))) {
        for (const int days : {31, 365}) {
            bench->Args({size, days});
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
using PeriodArgs = std::function<QVariantList(const QString&, const QString&)>;

// The procedure called with the period's arguments for the benchmark's iterations: "rows" and
// the time per row ("us_per_row").
void periodSourceRows(benchmark::State& state, data::Db& db, const char* procedure,
                      const PeriodArgs& args) {
    const auto period = periodOf(db, static_cast<int>(state.range(1)));
    int rows = 0;
    for (auto _ : state) {
        rows = db.call(QLatin1String(procedure), args(period.first, period.second)).recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.counters["us_per_row"] = benchmark::Counter(
        static_cast<double>(std::max(rows, 1)) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void moneyRegisterSource(benchmark::State& state, const char* procedure, const PeriodArgs& args) {
    periodSourceRows(state, *useDatabase(static_cast<int>(state.range(0))), procedure, args);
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

// The data sources below run on both engines (the third argument: 1 PostgreSQL).
void sourceOnEngines(benchmark::State& state, const char* procedure, const PeriodArgs& args) {
    const bool postgres = state.range(2) != 0;
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const auto db = bench_databases::openIndexed(static_cast<int>(state.range(0)), postgres);
    bench_support::useSession(db);
    periodSourceRows(state, *db, procedure, args);
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

void sourceSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizesOnEngines(bench, QStringLiteral("5000,50000,500000"), {31, 365},
                                         {"admissions", "days", "pg"});
}

// The lists of the census and the claims in or out of transmittals also over a day.
void listSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizesOnEngines(bench, QStringLiteral("5000,50000,500000"), {1, 31, 365},
                                         {"admissions", "days", "pg"});
}

// A data source benched over the sizes and spans `sizes` gives, on both engines.
#define SPANS_SOURCE_BENCH(Name, sizes, procedure, ...)                            \
    void Name(benchmark::State& state) {                                           \
        sourceOnEngines(state, procedure, [](const QString& s, const QString& e) { \
            return QVariantList{__VA_ARGS__};                                      \
        });                                                                        \
    }                                                                              \
    BENCHMARK(Name)->Apply(sizes)

#define ENGINES_SOURCE_BENCH(Name, procedure, ...) \
    SPANS_SOURCE_BENCH(Name, sourceSizes, procedure, __VA_ARGS__)

// The receivable totals of every membership type (kind 5 type 9's data).
ENGINES_SOURCE_BENCH(Registers_RECEIVABLE, "DavreRep_MoneyReport", "RECEIVABLE", s, e, "", "ALL",
                     "1", 0);

// The census and claim lists of the first viewer (kinds 67 and 96 with every patient type, 97
// with every type, 50/1 the month's transmitted claims, 50/3 its transmittals, 47 the untagged
// admissions, 59 the lapsing claims): their data sources over a day (not the lapsing claims),
// the month and the year.
#define LIST_SOURCE_BENCH(Name, procedure, ...) \
    SPANS_SOURCE_BENCH(Name, listSizes, procedure, __VA_ARGS__)

LIST_SOURCE_BENCH(Lists_CENSUS, "DavreRep_Census", "CENSUS", s, e, "6");
LIST_SOURCE_BENCH(Lists_UNTRANSMITTED, "DavreRep_Census", "UNTRANSMITTED", s, e, "6");
LIST_SOURCE_BENCH(Lists_TRANSMITTED, "DavreRep_ClaimListing", "TRANSMITTED", s, e, "");
LIST_SOURCE_BENCH(Lists_TRANSMITTALS, "DavreRep_ClaimListing", "TRANSMITTALS", s, e, "");
LIST_SOURCE_BENCH(Lists_UNTAGGED, "DavreRep_ClaimListing", "UNTAGGED", s, e, "");
ENGINES_SOURCE_BENCH(Lists_LAPSING, "DavreRep_ClaimListing", "LAPSING", s, e, "");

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
// 50,000 admissions for a month and a year, 500,000 for a month; each size of
// DAVRELON_BENCH_SIZES for a month and a year when it is set.
void renderSizes(benchmark::internal::Benchmark* bench) {
    if (qEnvironmentVariableIsEmpty("DAVRELON_BENCH_SIZES")) {
        bench->Args({50000, 31})->Args({50000, 365})->Args({500000, 31});
    } else {
        for (const int size : bench_databases::sizesOfRun({})) {
            bench->Args({size, 31})->Args({size, 365});
        }
    }
}
BENCHMARK(Render)
    ->Apply(renderSizes)
    ->ArgNames({"admissions", "days"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The money reports of the first viewer as their dialogs open them, on both engines (the third
// argument: 1 PostgreSQL): the dialog's preparation of the user's work rows where the report
// has one (kind 5 type 4, the unpaid claims; kind 29 type 1, the daily deductions), the viewer
// opened with the dialog's values, every page laid out, and the work rows removed. Kind 5 type
// 9 (receivables), 24 type 2 (the register of one voucher: the newest of the period), 80 type 1
// (payment register by member type), 92 (doctors' fees for uploading). "pages" and the time
// per page ("ms_per_page"); the data sources alone are the Registers_* and Claims_* rows above.
struct ViewerKindOpening {
    QList<reports::Statement> prepare;
    reports::ViewerValues values;
    QList<reports::Statement> cleanUp;
    // The values the report dialogs do not hand by name (the payment windows' receipt, voucher
    // and option), set on the viewer itself.
    std::function<void(printing::frmView&)> more;
    // The site the report is opened at (empty: the bench's demo site).
    QString site;
};

void viewerKindSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizesOnEngines(bench, QStringLiteral("5000,50000,500000"), {31, 365},
                                         {"admissions", "days", "pg"});
}

void viewerKindOpened(
    benchmark::State& state,
    const std::function<ViewerKindOpening(data::Db&, const QString&, const QString&)>& opening) {
    const bool postgres = state.range(2) != 0;
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const auto db = bench_databases::openIndexed(static_cast<int>(state.range(0)), postgres);
    bench_support::useSession(db, [](state::Globals& g) {
        g.strHospitalName = QStringLiteral("DEMO HOSPITAL");
        g.strHospitalAddress = QStringLiteral("1 Rizal Street, Manila");
    });
    ui::Messages::install(&messages());
    const auto period = periodOf(*db, static_cast<int>(state.range(1)));
    const ViewerKindOpening o = opening(*db, period.first, period.second);
    const QString demoSite = state::globals().strSiteCode;
    if (!o.site.isEmpty()) {
        state::globals().strSiteCode = o.site;
    }
    const int shownBefore = messages().shown;
    int pages = 0;
    for (auto _ : state) {
        // The bench databases keep nothing: the work rows are removed as the dialog removes
        // them, and the transaction is rolled back.
        data::Transaction tx(*db);
        for (const reports::Statement& s : o.prepare) {
            db->call(s.procedure, s.args);
        }
        auto& viewer = ui::Instances::get<printing::frmView>();
        reports::setViewerValues(viewer, o.values);
        if (o.more) {
            o.more(viewer);
        }
        viewer.Form_Load();
        pages = viewer.report() != nullptr ? viewer.report()->pageCount() : 0;
        ui::Instances::unload<printing::frmView>();
        for (const reports::Statement& s : o.cleanUp) {
            db->call(s.procedure, s.args);
        }
    }
    state::globals().strSiteCode = demoSite;
    if (messages().shown != shownBefore || pages == 0) {
        state.SkipWithError(
            qPrintable(QStringLiteral("the report did not open: ") + messages().last));
        return;
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = benchmark::Counter(
        static_cast<double>(pages) * static_cast<double>(state.iterations()) / 1e3,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

// The payment and receivable dialog's hand-over of a report type for every membership type.
ViewerKindOpening receivableOpening(int reportType, const QString& start, const QString& end) {
    reports::ReceivableChoice c;
    c.reportType = reportType;
    c.viewAll = true;
    c.start = start;
    c.end = end;
    c.employeeCode = QStringLiteral("BENCH");
    const reports::ReceivableHandOver h = reports::receivableHandOver(c);
    return {h.prepare, h.values, h.cleanUp, {}, {}};
}

void Kind5_Unpaid(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        return receivableOpening(4, s, e);
    });
}
BENCHMARK(Kind5_Unpaid)->Apply(viewerKindSizes);

void Kind5_Receivables(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        return receivableOpening(9, s, e);
    });
}
BENCHMARK(Kind5_Receivables)->Apply(viewerKindSizes);

void Kind24_Voucher(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db& db, const QString& s, const QString& e) {
        const QDate start = QDate::fromString(s, QStringLiteral("MM/dd/yyyy"));
        const QDate end = QDate::fromString(e, QStringLiteral("MM/dd/yyyy"));
        const QString voucher =
            db.scalar(QStringLiteral("SELECT APVNum FROM Davrelon.tbMedPayment WHERE DatePaid >= "
                                     "? AND DatePaid < ? AND APVNum IS NOT NULL AND APVNum <> '' "
                                     "ORDER BY DatePaid DESC, APVNum LIMIT 1"),
                      {QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))})
                .toString();
        return ViewerKindOpening{{},
                                 {{QStringLiteral("WhatReport"), 24},
                                  {QStringLiteral("ReportType"), 2},
                                  {QStringLiteral("DavreType"), QString()},
                                  {QStringLiteral("Agency"), QStringLiteral("ALL")}},
                                 {},
                                 [voucher](printing::frmView& v) {
                                     v.setAPVNumber(voucher);
                                     v.setPaymentByAPV(true);
                                 },
                                 {}};
    });
}
BENCHMARK(Kind24_Voucher)->Apply(viewerKindSizes);

void Kind29_DailyDeductions(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        const QString user = QStringLiteral("BENCH");
        return ViewerKindOpening{
            {{QStringLiteral("Davrelon..DavreRep_DailyDavrelonNew"), {s, e, user}}},
            {{QStringLiteral("WhatReport"), 29},
             {QStringLiteral("UserID"), user},
             {QStringLiteral("StartDate"), s},
             {QStringLiteral("EndDate"), e},
             {QStringLiteral("ReportType"), 1}},
            {{QStringLiteral("Davrelon..DavreRep_DeleteDailyDavrelon"), {user}}},
            {},
            {}};
    });
}
BENCHMARK(Kind29_DailyDeductions)->Apply(viewerKindSizes);

void Kind80_RegisterByMemberType(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        return ViewerKindOpening{{},
                                 {{QStringLiteral("WhatReport"), 80},
                                  {QStringLiteral("DavreType"), QString()},
                                  {QStringLiteral("Agency"), QStringLiteral("ALL")},
                                  {QStringLiteral("ReportType"), 1},
                                  {QStringLiteral("StartDate"), s},
                                  {QStringLiteral("EndDate"), e}},
                                 {},
                                 [](printing::frmView& v) { v.setPaymentByAPV(false); },
                                 {}};
    });
}
BENCHMARK(Kind80_RegisterByMemberType)->Apply(viewerKindSizes);

void Kind92_FeesForUploading(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        return ViewerKindOpening{{},
                                 {{QStringLiteral("WhatReport"), 92},
                                  {QStringLiteral("StartDate"), s},
                                  {QStringLiteral("EndDate"), e}},
                                 {},
                                 [](printing::frmView& v) { v.setReportOption(1); },
                                 {}};
    });
}
BENCHMARK(Kind92_FeesForUploading)->Apply(viewerKindSizes);

// The logbooks of the first viewer as their dialogs open them, over a day, a month and a year
// (rows Kind7, Kind25, Kind34; each opening rolled back as above): the laboratory logbook (7
// type 1), whose dialog fills the user's work rows first; the claims logbook's first part (25
// type 1) at a hospital whose viewer fills the user's claims logbook on the server (TGY) and at
// one whose template reads the claims themselves (the demo site); the daily admission logbook
// (34 type 3) continuing from page 1, case 1.
void logbookKindSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizesOnEngines(bench, QStringLiteral("5000,50000,500000"), {1, 31, 365},
                                         {"admissions", "days", "pg"});
}

reports::ViewerValues logbookValues(int kind, int type, const QString& start, const QString& end) {
    return {{QStringLiteral("WhatReport"), kind},
            {QStringLiteral("ReportType"), type},
            {QStringLiteral("StartCount"), QStringLiteral("1")},
            {QStringLiteral("PageCount"), QStringLiteral("1")},
            {QStringLiteral("Month"), QStringLiteral(" BENCH")},
            {QStringLiteral("StartDate"), start},
            {QStringLiteral("EndDate"), end}};
}

void Kind7_LabLogbook(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        const QString user = printing::frmView::employeeCode();
        return ViewerKindOpening{{{QStringLiteral("DavreRep_DeleteLabLogBook"), {user}},
                                  {QStringLiteral("DavreRep_LabLogBook"), {s, e, user}}},
                                 logbookValues(7, 1, s, e),
                                 {{QStringLiteral("DavreRep_DeleteLabLogBook"), {user}}},
                                 {},
                                 {}};
    });
}
BENCHMARK(Kind7_LabLogbook)->Apply(logbookKindSizes);

void Kind7_OrLogbook(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        const QString user = printing::frmView::employeeCode();
        return ViewerKindOpening{
            {{QStringLiteral("Davrelon.dbo.DavreRep_OrLogBook"), {s, e, user}}},
            logbookValues(7, 3, s, e),
            {},
            {},
            {}};
    });
}
BENCHMARK(Kind7_OrLogbook)->Apply(logbookKindSizes);

void Kind25_ClaimsLogbookServerFilled(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        return ViewerKindOpening{{}, logbookValues(25, 1, s, e), {}, {}, QStringLiteral("TGY")};
    });
}
BENCHMARK(Kind25_ClaimsLogbookServerFilled)->Apply(logbookKindSizes);

void Kind25_ClaimsLogbook(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        return ViewerKindOpening{{}, logbookValues(25, 1, s, e), {}, {}, {}};
    });
}
BENCHMARK(Kind25_ClaimsLogbook)->Apply(logbookKindSizes);

void Kind34_DailyAdmissionLogbook(benchmark::State& state) {
    viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) {
        return ViewerKindOpening{{}, logbookValues(34, 3, s, e), {}, {}, {}};
    });
}
BENCHMARK(Kind34_DailyAdmissionLogbook)->Apply(logbookKindSizes);

// The census and claim lists as the viewer opens them, over a day, a month and a year: the
// census of every patient type (67 type 6, the older layout, and 96 type 6, the newer), the
// untransmitted claims of every type (97 type 6) and the month's transmittals summed (50 type 3).
reports::ViewerValues listValues(int kind, int type, const QString& start, const QString& end) {
    return {{QStringLiteral("WhatReport"), kind},
            {QStringLiteral("ReportType"), type},
            {QStringLiteral("StartDate"), start},
            {QStringLiteral("EndDate"), end}};
}

#define LIST_KIND_BENCH(Name, kind, type)                                           \
    void Name(benchmark::State& state) {                                            \
        viewerKindOpened(state, [](data::Db&, const QString& s, const QString& e) { \
            return ViewerKindOpening{{}, listValues(kind, type, s, e), {}, {}, {}}; \
        });                                                                         \
    }                                                                               \
    BENCHMARK(Name)->Apply(logbookKindSizes)

LIST_KIND_BENCH(Kind67_Census, 67, 6);
LIST_KIND_BENCH(Kind96_Census, 96, 6);
LIST_KIND_BENCH(Kind97_Untransmitted, 97, 6);
LIST_KIND_BENCH(Kind50_Transmittals, 50, 3);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench_support::runBenchmarks(argc, argv, bench_support::useBuiltReports);
    std::printf("messages shown: %d\n", messages().shown);
    return result;
}
