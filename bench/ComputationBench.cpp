// The case-rate computation.
//
// The spread alone: four categories, with the precision rising over several passes (charges
// whose ratios do not add up at two decimals) and the case of a negative category, which runs
// to the highest precision.
//
// The in-patient and the out-patient computation windows on the demo databases of 5,000, 50,000
// and 500,000 admissions (DAVRELON_BENCH_SIZES="5000,50000" chooses others; found as
// bench/BenchDatabases.h finds them), on SQLite and, with DAVRELON_BENCH_PG set, on PostgreSQL:
// the opening of the newest confinement (or the latest visit with billed lines) without a
// computation, the pick of a case rate with the spread of its amount, the save, and the opening
// of the saved computation. Each step reads and writes one admission by its number, so each
// must take the same time at every size. Every iteration runs in a transaction that is rolled
// back: the demo database is left as it was.
//
// The windows of the older eras the same way, in-patient and out-patient: the windows before
// case rates (the newest confinement, or the latest visit with billed lines, from 5 April 2009 to
// the demo's case-rate date: opening, a case type, a package spread over the categories, the save,
// the reopening) and the windows of the oldest rules (the newest confinement, or the latest visit
// with billed lines, before 5 April 2009: opening, a case type, the save, the reopening).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "claims/Era.h"
#include "computation/CaseRateSpread.h"
#include "computing/frmMedComputation.h"
#include "computing/frmMedComputationACR.h"
#include "computing/frmMedComputationNew.h"
#include "computing/frmMedComputationOP.h"
#include "computing/frmMedComputationOPACR.h"
#include "computing/frmMedComputationOPNew.h"
#include "data/StatementHook.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Globals.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace {

// ---- The spread alone ----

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

// ---- The in-patient computation window on the demo databases ----

// The confinement of a run: the newest in-patient admission of the demo, and the first active
// case-rate package.
struct InPatientCase {
    QString idNum;
    int packageId = 0;
};

InPatientCase inPatientCase(data::Db& db) {
    InPatientCase c;
    c.idNum = db.scalar(QStringLiteral("SELECT M.IDNum FROM Davrelon.tbMedPatient M JOIN "
                                       "Patient_Data.tbPatient P ON P.IDNum = M.IDNum ORDER BY "
                                       "M.IDNum DESC LIMIT 1"))
                  .toString();
    c.packageId = db.scalar(QStringLiteral("SELECT PackageID FROM Davrelon.tbMedPackage WHERE "
                                           "isACR = 1 AND Status = 1 AND PackageID > 1 ORDER BY "
                                           "PackageID LIMIT 1"))
                      .toInt();
    return c;
}

void useInPatientDatabase(const std::shared_ptr<data::Db>& db) {
    state::resetGlobals();
    state::Globals& g = state::globals();
    g.strSiteCode = QStringLiteral("DEMO");
    g.blnUserValidated = true;
    g.blnAllowUserVerification = false;
    g.datBenefitsImplementationDate = QDateTime(QDate(2000, 1, 1), QTime());
    g.datServerDate = db->serverNow();
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(db, QStringLiteral("BENCH"));
    outside::components().objUserSession = session;
}

// The steps of one computation; `timed` says which of them the clock counts.
enum class Step { Open, CaseType, PickAndSpread, Save, Reopen };

void inPatientStep(benchmark::State& state, bool postgres, Step timed) {
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const auto db = bench_databases::openDemo(static_cast<int>(state.range(0)), postgres);
    useInPatientDatabase(db);
    const InPatientCase c = inPatientCase(*db);
    if (c.idNum.isEmpty() || c.packageId == 0) {
        state.SkipWithError("the demo database has no confinement or no case rate");
        return;
    }
    bench_support::QuietMessages messages(ui::vbYes);
    ui::Messages::install(&messages);
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        data::Transaction tx(*db);
        // The confinement starts without a computation, its account open to adjustment whatever
        // the demo made of its invoice (undone with the transaction): an endorsed claim refuses
        // the save.
        db->execute(QStringLiteral("DELETE FROM Davrelon.tbMedActual WHERE IDNum = ?"), {c.idNum});
        db->execute(
            QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = ?"),
            {c.idNum});
        auto w = std::make_unique<computing::frmMedComputationACR>();
        w->setIdNum(c.idNum);
        const auto step = [&](Step which, const std::function<void()>& work) {
            if (which == timed) {
                state.ResumeTiming();
                work();
                state.PauseTiming();
            } else {
                work();
            }
        };
        step(Step::Open, [&] { w->Form_Load(); });
        step(Step::PickAndSpread, [&] {
            w->setFirstProcMultiplier(1);
            w->ComputePackage(0, QString::number(c.packageId - 1));
        });
        if (timed == Step::Save || timed == Step::Reopen) {
            step(Step::Save, [&] { w->cmdSave_Click(); });
            saved = w->SavedEntry();
        }
        if (timed == Step::Reopen) {
            auto again = std::make_unique<computing::frmMedComputationACR>();
            again->setIdNum(c.idNum);
            step(Step::Reopen, [&] { again->Form_Load(); });
        }
        w.reset();
        // Left without a commit: the transaction rolls back here.
        state.ResumeTiming();
        if (!saved) {
            break;
        }
    }
    ui::Messages::install(nullptr);
    state.counters["messages"] = messages.shown;
    if (!saved) {
        state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + messages.last));
    }
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,50000,500000"));
}

#define DAVRELON_INPATIENT_STEP(step)                            \
    void InPatient##step##_SQLite(benchmark::State& state) {     \
        inPatientStep(state, false, Step::step);                 \
    }                                                            \
    void InPatient##step##_PostgreSQL(benchmark::State& state) { \
        inPatientStep(state, true, Step::step);                  \
    }                                                            \
    BENCHMARK(InPatient##step##_SQLite)->Apply(sizes);           \
    BENCHMARK(InPatient##step##_PostgreSQL)->Apply(sizes);

DAVRELON_INPATIENT_STEP(Open)
DAVRELON_INPATIENT_STEP(PickAndSpread)
DAVRELON_INPATIENT_STEP(Save)
DAVRELON_INPATIENT_STEP(Reopen)

// ---- The windows of the older eras, in-patient and out-patient

// The demo's first admission day of case rates.
const QDate kEraBenchCaseRateStart(2013, 9, 1);

// The admission of a run: the newest confinement of the era (in-patient) or the latest visit of
// the era with billed lines (out-patient), and (before case rates) the name of an active package
// of that era.
struct EraCase {
    QString idNum;
    QString packageName;
};

std::map<std::tuple<int, bool, bool, bool>, EraCase> eraCases;

// The newest admission of the era read through the admission-date index from the era's end
// backwards: a member's row (and, for a visit, a billed line) is all it needs, so the first few
// rows of the index answer at every size.
QString eraAdmission(data::Db& db, bool outPatient, const QDate& from, const QDate& before) {
    const QVariantList range{QDateTime(from, QTime()), QDateTime(before, QTime())};
    if (outPatient) {
        return db
            .scalar(QStringLiteral("SELECT O.IDNum FROM Patient_Data.tbOutPatient O JOIN "
                                   "Davrelon.tbMedPatient M ON M.IDNum = O.IDNum WHERE "
                                   "O.AdmDate >= ? AND O.AdmDate < ? AND EXISTS (SELECT B.IDNum "
                                   "FROM Billing.tbBillOPDailyOut B WHERE B.IDNum = O.IDNum) "
                                   "ORDER BY O.AdmDate DESC LIMIT 1"),
                    range)
            .toString();
    }
    return db
        .scalar(QStringLiteral("SELECT M.IDNum FROM Davrelon.tbMedPatient M JOIN "
                               "Patient_Data.tbPatient P ON P.IDNum = M.IDNum WHERE "
                               "P.AdmDate >= ? AND P.AdmDate < ? ORDER BY P.AdmDate DESC, "
                               "M.IDNum DESC LIMIT 1"),
                range)
        .toString();
}

const EraCase& eraCaseFor(data::Db& db, int admissions, bool postgres, bool oldest,
                          bool outPatient) {
    const auto key = std::tuple{admissions, postgres, oldest, outPatient};
    const auto found = eraCases.find(key);
    if (found != eraCases.end()) {
        return found->second;
    }
    const QDate from = oldest ? QDate(1900, 1, 1) : claims::newRulesStart();
    const QDate before = oldest ? claims::newRulesStart() : kEraBenchCaseRateStart;
    EraCase c;
    c.idNum = eraAdmission(db, outPatient, from, before);
    c.packageName = db.scalar(QStringLiteral("SELECT Package FROM Davrelon.tbMedPackage WHERE "
                                             "isACR = 0 AND Status = 1 AND PackageID > 1 ORDER "
                                             "BY PackageID LIMIT 1"))
                        .toString();
    return eraCases.emplace(key, c).first->second;
}

// Another case type than the one the opening chose: Intensive, or Ordinary where it is already
// Intensive.
void changeEraCaseType(QWidget& w) {
    auto* intensive = w.findChild<QRadioButton*>(QStringLiteral("optIntensive"));
    auto* ordinary = w.findChild<QRadioButton*>(QStringLiteral("optOrdinary"));
    (intensive->isChecked() ? ordinary : intensive)->click();
}

// The package of the window before case rates, chosen from its list; false when it is not there.
bool pickEraPackage(QWidget& w, const QString& name) {
    auto* packages = w.findChild<QComboBox*>(QStringLiteral("cmbPackage"));
    const int at = packages->findText(name);
    if (at < 0) {
        return false;
    }
    packages->setCurrentIndex(at);
    emit packages->activated(at);
    return true;
}

// One timed step of an older era's window (`oldest`: the oldest rules' windows, else the ones
// before case rates; `outPatient`: the visit's window); what comes before it runs untimed, and
// the whole runs in a transaction rolled back afterwards.
template <class Window>
void eraStep(benchmark::State& state, bool postgres, Step timed) {
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    constexpr bool oldest = std::is_base_of_v<computing::frmMedComputation, Window>;
    constexpr bool outPatient = std::is_same_v<Window, computing::frmMedComputationOP> ||
                                std::is_same_v<Window, computing::frmMedComputationOPNew>;
    const int admissions = static_cast<int>(state.range(0));
    const auto db = bench_databases::openDemo(admissions, postgres);
    useInPatientDatabase(db);
    outside::components().objClaimRecord.reset();
    const EraCase& c = eraCaseFor(*db, admissions, postgres, oldest, outPatient);
    if (c.idNum.isEmpty() || (!oldest && c.packageName.isEmpty())) {
        state.SkipWithError("the demo database has no admission or no package of the era");
        return;
    }
    bench_support::QuietMessages messages(ui::vbYes);
    ui::Messages::install(&messages);
    bool saved = true;
    bool picked = true;
    int statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data::Transaction tx(*db);
        // The admission starts without a computation, its account open to adjustment (undone
        // with the transaction).
        db->execute(QStringLiteral("DELETE FROM Davrelon.tbMedActual WHERE IDNum = ?"), {c.idNum});
        db->execute(outPatient ? QStringLiteral("UPDATE Patient_Data.tbOutPatient SET isAdjust = "
                                                "1 WHERE IDNum = ?")
                               : QStringLiteral("UPDATE Patient_Data.tbPatient SET isAdjust = 1 "
                                                "WHERE IDNum = ?"),
                    {c.idNum});
        auto w = std::make_unique<Window>();
        w->setIdNum(c.idNum);
        const auto step = [&](Step which, const std::function<void()>& work) {
            if (which == timed) {
                state.ResumeTiming();
                work();
                state.PauseTiming();
            } else {
                work();
            }
        };
        step(Step::Open, [&] { w->Form_Load(); });
        if (timed != Step::Open) {
            step(Step::CaseType, [&] { changeEraCaseType(*w); });
        }
        if (!oldest && timed != Step::Open && timed != Step::CaseType) {
            step(Step::PickAndSpread, [&] { picked = pickEraPackage(*w, c.packageName); });
        }
        if (timed == Step::Save || timed == Step::Reopen) {
            if (timed == Step::Save) {
                statements = 0;
                data::setStatementHook([&](const QString&) { ++statements; });
            }
            step(Step::Save, [&] { w->cmdSave_Click(); });
            data::setStatementHook({});
            saved = w->SavedEntry();
        }
        if (timed == Step::Reopen) {
            auto again = std::make_unique<Window>();
            again->setIdNum(c.idNum);
            step(Step::Reopen, [&] { again->Form_Load(); });
        }
        w.reset();
        // Left without a commit: the transaction rolls back here.
        state.ResumeTiming();
        if (!saved || !picked) {
            break;
        }
    }
    ui::Messages::install(nullptr);
    ui::Instances::unloadAll();
    state.counters["messages"] = messages.shown;
    if (timed == Step::Save) {
        state.counters["statements"] = statements;
    }
    if (!picked) {
        state.SkipWithError("the era's package is not in the window's list");
    } else if (!saved) {
        state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + messages.last));
    }
}

#define DAVRELON_ERA_STEP(Name, Window, step)                 \
    void Name##step##_SQLite(benchmark::State& state) {       \
        eraStep<computing::Window>(state, false, Step::step); \
    }                                                         \
    void Name##step##_PostgreSQL(benchmark::State& state) {   \
        eraStep<computing::Window>(state, true, Step::step);  \
    }                                                         \
    BENCHMARK(Name##step##_SQLite)->Apply(sizes);             \
    BENCHMARK(Name##step##_PostgreSQL)->Apply(sizes);

DAVRELON_ERA_STEP(BeforeCaseRates, frmMedComputationNew, Open)
DAVRELON_ERA_STEP(BeforeCaseRates, frmMedComputationNew, CaseType)
DAVRELON_ERA_STEP(BeforeCaseRates, frmMedComputationNew, PickAndSpread)
DAVRELON_ERA_STEP(BeforeCaseRates, frmMedComputationNew, Save)
DAVRELON_ERA_STEP(BeforeCaseRates, frmMedComputationNew, Reopen)
DAVRELON_ERA_STEP(OldestRules, frmMedComputation, Open)
DAVRELON_ERA_STEP(OldestRules, frmMedComputation, CaseType)
DAVRELON_ERA_STEP(OldestRules, frmMedComputation, Save)
DAVRELON_ERA_STEP(OldestRules, frmMedComputation, Reopen)
DAVRELON_ERA_STEP(OutPatientBeforeCaseRates, frmMedComputationOPNew, Open)
DAVRELON_ERA_STEP(OutPatientBeforeCaseRates, frmMedComputationOPNew, CaseType)
DAVRELON_ERA_STEP(OutPatientBeforeCaseRates, frmMedComputationOPNew, PickAndSpread)
DAVRELON_ERA_STEP(OutPatientBeforeCaseRates, frmMedComputationOPNew, Save)
DAVRELON_ERA_STEP(OutPatientBeforeCaseRates, frmMedComputationOPNew, Reopen)
DAVRELON_ERA_STEP(OutPatientOldestRules, frmMedComputationOP, Open)
DAVRELON_ERA_STEP(OutPatientOldestRules, frmMedComputationOP, CaseType)
DAVRELON_ERA_STEP(OutPatientOldestRules, frmMedComputationOP, Save)
DAVRELON_ERA_STEP(OutPatientOldestRules, frmMedComputationOP, Reopen)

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
    bench_support::QuietMessages messages(ui::vbYes);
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
            if (step == Step::PickAndSpread) {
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
VISIT_BENCH(OutPatientPickAndSpread, Step::PickAndSpread);
VISIT_BENCH(OutPatientSave, Step::Save);
VISIT_BENCH(OutPatientReopen, Step::Reopen);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv, {}, [] {
        visits.clear();
        eraCases.clear();
        outside::components().objClaimRecord.reset();
    });
}
