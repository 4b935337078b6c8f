// The typed searches of the claim dialogs on the demo databases of 5,000, 50,000 and 500,000
// admissions (DAVRELON_BENCH_SIZES chooses others), found as bench/BenchDatabases.h finds them.
// Each window is made once and shown offscreen; an iteration types a search into its search
// box key by key, as a clerk does (each key runs the window's search), or types it and presses
// Enter where the window searches on Enter. "per_key" is the time of one key; "rows" what the
// last search listed.
//
// Case-rate packages (frmLookUp, by description), employees (frmSearchEmployee), admitting
// categories (frmMedType), the dialysis register (frmPDD: by name, PIN and register number; the
// demo has no register, so one entry per 100 admissions is added in a transaction that is rolled
// back at the end), the admission search of Claim Form 1 (frmSearch: by name, by admission
// number, by hospital number), and the cancellation window (frmCancellation): opened (the first
// Claim Forms 1 by name, "rows" of them, after one opening untimed; "ratio" its time over the
// run's first size's) and searched.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdint>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "entry/frmCancellation.h"
#include "entry/frmClaimProcessors.h"
#include "entry/frmLookUp.h"
#include "entry/frmMedType.h"
#include "entry/frmPDD.h"
#include "entry/frmSearch.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace {

void sizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,50000,500000"));
}

QLineEdit* box(QWidget& window, const char* name) {
    auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (edit == nullptr) {
        qFatal("%s has no %s", qPrintable(window.objectName()), name);
    }
    return edit;
}

void press(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// Empties the box without a search, then types the text key by key.
void type(QLineEdit* edit, const QString& text) {
    {
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    for (const QChar c : text) {
        // The key codes of the printable ASCII characters are their upper-case codes.
        press(edit, c.toUpper().unicode(), QString(c));
    }
}

int gridRows(QWidget& window, const char* grid) {
    auto* g = window.findChild<ui::FlexGrid*>(QString::fromLatin1(grid));
    return g == nullptr ? -1 : g->Rows() - g->FixedRows();
}

// A text of the demo: the first `length` characters of the first value of the query.
QString demoText(data::Db& db, const QString& sql, int length) {
    return db.scalar(sql).toString().left(length);
}

template <class Window>
void typed(benchmark::State& state, const char* boxName, const char* grid,
           const std::function<QString(data::Db&)>& textOf, bool enter = false,
           const std::function<void(Window&)>& prepare = {}) {
    const auto db = bench_support::useDemo(static_cast<int>(state.range(0)));
    Window& window = ui::Instances::get<Window>();
    window.show();
    if (prepare) {
        prepare(window);
    }
    QLineEdit* edit = box(window, boxName);
    const QString text = textOf(*db);
    for (auto _ : state) {
        type(edit, text);
        if (enter) {
            press(edit, Qt::Key_Return);
        }
    }
    state.counters["rows"] = gridRows(window, grid);
    state.counters["keys"] = static_cast<double>(text.size());
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(text.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    window.hide();
}

void CaseRatePackages(benchmark::State& state) {
    typed<entry::frmLookUp>(state, "txtSearch", "flxPackage",
                            [](data::Db&) { return QStringLiteral("PNEU"); });
}
BENCHMARK(CaseRatePackages)->Apply(sizes);

void Employees(benchmark::State& state) {
    typed<entry::frmSearchEmployee>(state, "txtSearch", "flxEmployee",
                                    [](data::Db&) { return QStringLiteral("SANT"); });
}
BENCHMARK(Employees)->Apply(sizes);

void AdmittingCategories(benchmark::State& state) {
    typed<entry::frmMedType>(state, "txtSearch", "GridMedType",
                             [](data::Db&) { return QStringLiteral("SPON"); });
}
BENCHMARK(AdmittingCategories)->Apply(sizes);

// The admission search by the mode of its list (0 name, admission or hospital number).
void admissionSearch(benchmark::State& state, const std::function<QString(data::Db&)>& textOf) {
    typed<entry::frmSearch>(
        state, "txtSearch(0)", "grdAdmInfo", textOf, true, [](entry::frmSearch& w) {
            w.findChild<QComboBox*>(QStringLiteral("cmbSearch"))->setCurrentIndex(0);
            w.findChild<QRadioButton*>(QStringLiteral("OptType(0)"))->setChecked(true);
        });
}

const QString kNewest = QStringLiteral(
    "SELECT %1 FROM Patient_Data.tbPatient A JOIN Patient_Data.tbMaster M ON M.HospNum = "
    "A.HospNum ORDER BY A.AdmDate DESC LIMIT 1");

void AdmissionSearchByName(benchmark::State& state) {
    admissionSearch(state, [](data::Db& db) {
        return demoText(db,
                        kNewest.arg(QStringLiteral("UPPER(M.LastName) || ', ' || "
                                                   "UPPER(M.FirstName)")),
                        40);
    });
}
BENCHMARK(AdmissionSearchByName)->Apply(sizes);

// A common surname alone: the list holds its first 500 admissions in name order.
void AdmissionSearchBySurname(benchmark::State& state) {
    admissionSearch(state, [](data::Db& db) {
        return demoText(db, kNewest.arg(QStringLiteral("UPPER(M.LastName)")), 40);
    });
}
BENCHMARK(AdmissionSearchBySurname)->Apply(sizes);

void AdmissionSearchByAdmission(benchmark::State& state) {
    admissionSearch(state, [](data::Db& db) { return demoText(db, kNewest.arg("A.IDNum"), 40); });
}
BENCHMARK(AdmissionSearchByAdmission)->Apply(sizes);

void AdmissionSearchByHospitalNumber(benchmark::State& state) {
    admissionSearch(state, [](data::Db& db) { return demoText(db, kNewest.arg("A.HospNum"), 40); });
}
BENCHMARK(AdmissionSearchByHospitalNumber)->Apply(sizes);

// The dialysis register, one entry per 100 admissions for the time of the bench.
void dialysis(benchmark::State& state, int option, const std::function<QString(int)>& textOf) {
    const auto db = bench_support::useDemo(static_cast<int>(state.range(0)));
    const int entries = static_cast<int>(state.range(0)) / 100;
    data::Transaction tx(*db);
    static const QStringList names{"SANTOS", "REYES", "CRUZ", "BAUTISTA", "GARCIA", "MENDOZA"};
    for (int i = 0; i < entries; ++i) {
        db->execute(QStringLiteral("INSERT INTO Davrelon.tbMedPDD (PDDNum, PIN, LastName, "
                                   "FirstName, Status, PDDRegDate) VALUES (?, ?, ?, ?, '1', ?)"),
                    {QStringLiteral("PDD-%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("12-%1-%2").arg(100000000 + i).arg(i % 10),
                     names[i % names.size()] + QString::number(i % 997),
                     QStringLiteral("PATIENT %1").arg(i), QDate(2020, 1, 1).addDays(i % 1000)});
    }
    typed<entry::frmPDD>(
        state, "txtSearch", "flxPDDList", [&](data::Db&) { return textOf(entries); }, false,
        [option](entry::frmPDD& w) {
            w.findChild<QRadioButton*>(QStringLiteral("optSearchType(%1)").arg(option))
                ->setChecked(true);
        });
    // Left without a commit: the register's entries go with the rollback.
}

void DialysisRegisterByName(benchmark::State& state) {
    dialysis(state, 0, [](int) { return QStringLiteral("SANTOS12"); });
}
BENCHMARK(DialysisRegisterByName)->Apply(sizes);

void DialysisRegisterByPIN(benchmark::State& state) {
    dialysis(state, 1, [](int entries) { return QStringLiteral("12-1000%1").arg(entries / 2); });
}
BENCHMARK(DialysisRegisterByPIN)->Apply(sizes);

void DialysisRegisterByNumber(benchmark::State& state) {
    dialysis(state, 2, [](int) { return QStringLiteral("PDD-0000"); });
}
BENCHMARK(DialysisRegisterByNumber)->Apply(sizes);

// "ratio": the opening's CPU time over its time at the run's first (smallest) size: the window
// reads only the rows it shows, so it stays near 1 however large the database.
void CancellationOpen(benchmark::State& state) {
    // The run's first size and its opening's time (Google Benchmark runs a size's last round
    // after its trial rounds and before the next size: that round's time is kept).
    static std::int64_t firstSize = -1;
    static double firstSizeMs = 0;
    if (firstSize < 0) {
        firstSize = state.range(0);
    }
    bench_support::useDemo(static_cast<int>(state.range(0)));
    auto& window = ui::Instances::get<entry::frmCancellation>();
    // One opening untimed first: the database's pages and the window made, at every size.
    window.LoadGridInfo(QString());
    window.SetGrid();
    const double start = bench_support::threadCpuMs();
    for (auto _ : state) {
        window.LoadGridInfo(QString());
        window.SetGrid();
    }
    const double ms =
        (bench_support::threadCpuMs() - start) / static_cast<double>(state.iterations());
    if (state.range(0) == firstSize) {
        firstSizeMs = ms;
    }
    state.counters["rows"] = gridRows(window, "grdCancel");
    state.counters["cpu_ms"] = ms;
    state.counters["ratio"] = ms / firstSizeMs;
}
BENCHMARK(CancellationOpen)->Apply(sizes);

void CancellationSearch(benchmark::State& state) {
    typed<entry::frmCancellation>(state, "txtSearch", "grdCancel", [](data::Db& db) {
        return demoText(db,
                        QStringLiteral("SELECT UPPER(p.LastName) FROM Davrelon.tbMedForm1 f "
                                       "JOIN Davrelon.tbMedPatient p ON p.IDNum = f.IDNum "
                                       "ORDER BY p.AdmDate DESC LIMIT 1"),
                        5);
    });
}
BENCHMARK(CancellationSearch)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench_support::runBenchmarks(argc, argv);
    std::printf("messages shown: %d\n", bench_support::programMessages().shown);
    return result;
}
