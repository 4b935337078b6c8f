// The first list a clerk opens after the program starts, against the same list opened again: the
// demo database of a size (DAVRELON_BENCH_SIZES, default 5,000 and 500,000; with
// DAVRELON_BENCH_PG also the PostgreSQL demo of that size, the argument pg 1) opened as the
// program opens it at start (the connection, the upgrade of its schema and the statistics of the
// indexes the upgrade made, the session, the main window), then one list read twice. Each case
// must run in a process of its own, alone (--benchmark_filter=<case>), for the first reading to
// be the first of the process: later cases of one run find the connection warm. On PostgreSQL
// the first reading is the first of the connection; the server's cache is as the server left it.
//
// Counters (the first reading, then the next): first_ms / next_ms wall, first_cpu_ms /
// next_cpu_ms user and system, first_sys_ms / next_sys_ms system, first_faults / next_faults page
// faults (minor and major), ratio = first_ms / next_ms; rows the list shows; start_upgrade_ms
// the wall time of the start-up upgrade before (reading only, on a database that lacks
// nothing). FIRSTLIST_TRACE=1
// prints each statement's time and page faults.
//
// The lists: the main window's five tabs as a tab loads them (rows coloured), the transmittal
// list of the latest day a claim was transmitted, the payment register by receipt as its window
// opens, and the breakdown of the receipt paid last.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDate>
#include <QElapsedTimer>
#include <functional>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "app/Startup.h"
#include "data/Db.h"
#include "data/mdlMembers_Settings.h"
#include "main/frmDavrelon.h"
#include "server/StartUpgrade.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

namespace {

struct FirstListUse {
    double wallMs = 0;
    double cpuMs = 0;
    double sysMs = 0;
    double faults = 0;
};

double firstListMs(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

// What `read` cost the process.
FirstListUse firstListMeasured(const std::function<void()>& read) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer wall;
    wall.start();
    read();
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    FirstListUse use;
    use.wallMs = elapsed;
    use.sysMs = firstListMs(after.ru_stime) - firstListMs(before.ru_stime);
    use.cpuMs = firstListMs(after.ru_utime) - firstListMs(before.ru_utime) + use.sysMs;
    use.faults = static_cast<double>((after.ru_minflt - before.ru_minflt) +
                                     (after.ru_majflt - before.ru_majflt));
    return use;
}

// The database opened as the program opens it at start, with the main window made; `upgrade`
// receives what the start-up upgrade cost (nothing on a database that lacks nothing).
std::shared_ptr<data::Db> firstListStarted(int admissions, bool postgres, FirstListUse& upgrade) {
    const auto db = bench_databases::openDemo(admissions, postgres);
    upgrade = firstListMeasured([&] { server::upgradeAtStart(*db); });
    bench_support::useSession(db);
    modTemp::ConnectComponents();
    mdlMembers::LoadHospitalSettings();
    mdlMembers::LoadServerDate();
    ui::Instances::get<mainwin::frmDavrelon>();
    return db;
}

// Reads the list twice (the database opened first) and reports the two readings.
void firstListRun(benchmark::State& state, const std::function<int(data::Db&)>& list) {
    const bool postgres = state.range(1) != 0;
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    FirstListUse upgrade;
    const auto db = firstListStarted(static_cast<int>(state.range(0)), postgres, upgrade);
    bench_support::QuietMessages messages;
    ui::Messages::install(&messages);
    // FIRSTLIST_TRACE=1: each statement of the two readings on the standard error, with its time
    // (to the next statement) and the page faults meanwhile.
    static QElapsedTimer traceClock;
    static long traceFaults = 0;
    static QString traceLast;
    const bool trace = qEnvironmentVariableIsSet("FIRSTLIST_TRACE");
    const auto traceStep = [](const QString& next) {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        const long faults = u.ru_minflt + u.ru_majflt;
        if (!traceLast.isEmpty()) {
            fprintf(stderr, "%8.2f ms %6ld faults  %s\n", traceClock.nsecsElapsed() / 1e6,
                    faults - traceFaults, qPrintable(traceLast.simplified().left(150)));
        }
        traceLast = next;
        traceFaults = faults;
        traceClock.start();
    };
    if (trace) {
        db->setStatementObserver([&](const QString& sql, const QVariantList&) { traceStep(sql); });
    }
    int rows = 0;
    FirstListUse first;
    FirstListUse next;
    for (auto _ : state) {
        first = firstListMeasured([&] { rows = list(*db); });
        if (trace) {
            traceStep(QStringLiteral("(end of first)"));
            fprintf(stderr, "---- next\n");
        }
        next = firstListMeasured([&] { rows = list(*db); });
        if (trace) {
            traceStep(QStringLiteral("(end)"));
        }
    }
    ui::Messages::install(nullptr);
    state.counters["first_ms"] = first.wallMs;
    state.counters["next_ms"] = next.wallMs;
    state.counters["first_cpu_ms"] = first.cpuMs;
    state.counters["next_cpu_ms"] = next.cpuMs;
    state.counters["first_sys_ms"] = first.sysMs;
    state.counters["next_sys_ms"] = next.sysMs;
    state.counters["first_faults"] = first.faults;
    state.counters["next_faults"] = next.faults;
    state.counters["ratio"] = next.wallMs > 0 ? first.wallMs / next.wallMs : 0;
    state.counters["rows"] = rows;
    state.counters["start_upgrade_ms"] = upgrade.wallMs;
    if (messages.shown > 0) {
        state.SkipWithError(qPrintable(QStringLiteral("message shown: ") + messages.last));
    }
}

// A tab of the main window as the clerk loads it.
int firstListTab(int tab) {
    mainwin::frmDavrelon& w = ui::Instances::get<mainwin::frmDavrelon>();
    w.ssTabMed()->setCurrentIndex(tab);
    w.LoadLists(tab);
    return w.flexMSHList(tab)->Rows() - 1;
}

QString firstListLatest(data::Db& db, const char* sql) {
    return db.scalar(QString::fromLatin1(sql)).toString();
}

void firstListSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizesOnEngines(bench, QStringLiteral("5000,500000"));
    bench->Iterations(1);
}

#define FIRST_LIST_TAB(Name, tab)                                         \
    void FirstList_##Name(benchmark::State& state) {                      \
        firstListRun(state, [](data::Db&) { return firstListTab(tab); }); \
    }                                                                     \
    BENCHMARK(FirstList_##Name)->Apply(firstListSizes)

FIRST_LIST_TAB(Confined, 0);
FIRST_LIST_TAB(OutPatients, 1);
FIRST_LIST_TAB(DischargedWeek, 2);
FIRST_LIST_TAB(ComputedWeek, 3);
FIRST_LIST_TAB(PostedWeek, 4);

void FirstList_TransmittalOfADay(benchmark::State& state) {
    firstListRun(state, [](data::Db& db) {
        const QDate day = QDate::fromString(firstListLatest(db,
                                                            "SELECT MAX(TransDate) FROM "
                                                            "Davrelon.tbMedTransmittal")
                                                .left(10),
                                            Qt::ISODate);
        return db
            .call(QStringLiteral("Davrelon..DavreTransmittal_List"),
                  {day.toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("1"),
                   QStringLiteral("0"), 1, QStringLiteral("O"), QString()})
            .recordCount();
    });
}
BENCHMARK(FirstList_TransmittalOfADay)->Apply(firstListSizes);

void FirstList_PaymentRegister(benchmark::State& state) {
    firstListRun(state, [](data::Db& db) {
        return db.call(QStringLiteral("Davrelon..Davre_ORListAll"), {QString()}).recordCount();
    });
}
BENCHMARK(FirstList_PaymentRegister)->Apply(firstListSizes);

void FirstList_ReceiptBreakdown(benchmark::State& state) {
    firstListRun(state, [](data::Db& db) {
        const QString receipt = firstListLatest(
            db,
            "SELECT ORNumber FROM Davrelon.tbMedPayment WHERE ORNumber <> '' ORDER BY "
            "DatePaid DESC, ORNumber DESC LIMIT 1");
        return db
            .call(QStringLiteral("Davrelon..Davre_ORBreakDownList"), {receipt, QStringLiteral("1")})
            .recordCount();
    });
}
BENCHMARK(FirstList_ReceiptBreakdown)->Apply(firstListSizes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
