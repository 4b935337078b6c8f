// The report list and the report dialogs it opens, on the demo databases of 5,000 and 500,000
// admissions (DAVRELON_BENCH_SIZES chooses others; DAVRELON_BENCH_PG adds the PostgreSQL ones).
//
// ReportList: the report list made and loaded (the menu rights of the user read) as the main
// window's item opens it. Item/<name>: one item of the report list chosen, for every item with
// a handler: the dialog it opens made, given its values and loaded with its lists (users,
// companies, membership types, doctors, the previous month's figures), then closed at once. The
// dialogs ask for a period and show nothing of the database's size, so the time should not grow
// with the admissions. Items that open a viewer or a printout at once are not timed here (the
// period reports' benches time those): the viewers answer without opening anything, and such an
// item is skipped with the viewer it would open.
#include <benchmark/benchmark.h>

#include <QDialog>

#include "BenchDatabases.h"
#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "reports/frmReportList.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace {

bench_support::QuietMessages& reportDialogsMessages() {
    static bench_support::QuietMessages m(ui::vbNo);
    return m;
}

// Modal windows are shown (which loads them) and closed at once, never waited on; the last one
// is remembered.
class ReportDialogsService : public bench_dialogs::NoFileDialogs {
  public:
    int exec(QDialog& dialog) override {
        dialog.show();
        dialog.hide();
        ++shown;
        last = dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                             : dialog.objectName();
        return QDialog::Rejected;
    }
    int shown = 0;
    QString last;
};

ReportDialogsService& reportDialogsService() {
    static ReportDialogsService service;
    return service;
}

// The viewers and printouts an item may open at once: they record their name and open nothing.
const QStringList& reportDialogsViewers() {
    static const QStringList names{QStringLiteral("frmView"), QStringLiteral("frmView2"),
                                   QStringLiteral("frmView3"), QStringLiteral("frmViewForm2")};
    return names;
}

QString& reportDialogsViewerOpened() {
    static QString opened;
    return opened;
}

std::shared_ptr<data::Db> reportDialogsDatabase(benchmark::State& state) {
    const bool postgres = state.range(1) != 0;
    if (bench_databases::skipped(state, postgres)) {
        return nullptr;
    }
    const auto db = bench_databases::openIndexed(static_cast<int>(state.range(0)), postgres);
    bench_support::useSession(db);
    ui::Messages::install(&reportDialogsMessages());
    ui::Dialogs::install(&reportDialogsService());
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
    return db;
}

void reportDialogsSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizesOnEngines(bench, QStringLiteral("5000,500000"), {},
                                         {"admissions", "pg"});
}

void ReportList(benchmark::State& state) {
    if (!reportDialogsDatabase(state)) {
        return;
    }
    for (auto _ : state) {
        auto& list = ui::Instances::get<reports::frmReportList>();
        list.ensureLoaded();
        benchmark::DoNotOptimize(list.menuItemNames().size());
        ui::Instances::unload<reports::frmReportList>();
    }
}
BENCHMARK(ReportList)->Apply(reportDialogsSizes);

void reportListItem(benchmark::State& state, const QString& item) {
    if (!reportDialogsDatabase(state)) {
        return;
    }
    std::vector<ui::Windows::StandIn> viewers;
    for (const QString& name : reportDialogsViewers()) {
        viewers.push_back(ui::Windows::standIn(name, {[name](const ui::WindowArgs&) {
                                                          reportDialogsViewerOpened() = name;
                                                          return QVariant();
                                                      },
                                                      nullptr}));
    }
    auto& list = ui::Instances::get<reports::frmReportList>();
    list.ensureLoaded();
    const int messagesBefore = reportDialogsMessages().shown;
    reportDialogsViewerOpened().clear();
    int shown = 0;
    QString failure;
    for (auto _ : state) {
        const int before = reportDialogsService().shown;
        try {
            list.runCommand(item);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        shown = reportDialogsService().shown - before;
    }
    if (!failure.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("fails: ") + failure));
    } else if (!reportDialogsViewerOpened().isEmpty()) {
        bench_databases::skip(state, QStringLiteral("opens ") + reportDialogsViewerOpened());
    } else if (shown == 0) {
        bench_databases::skip(state, QStringLiteral("opens no dialog: ") + list.statusText() +
                                         reportDialogsMessages().last);
    } else if (reportDialogsMessages().shown != messagesBefore) {
        state.SkipWithError(
            qPrintable(QStringLiteral("a message: ") + reportDialogsMessages().last));
    } else {
        const QString engine =
            state.range(1) != 0 ? QStringLiteral(" PostgreSQL") : QStringLiteral(" SQLite");
        state.SetLabel(qPrintable(reportDialogsService().last + engine));
    }
    ui::Instances::unloadAll();
}

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv, [] {
        bench_support::useBuiltReports();
        for (const QString& item : ui::Commands::items(QStringLiteral("frmReportList"))) {
            benchmark::RegisterBenchmark(
                qPrintable(QStringLiteral("Item/") + item),
                [item](benchmark::State& state) { reportListItem(state, item); })
                ->Apply(reportDialogsSizes);
        }
    });
}
