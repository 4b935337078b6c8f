// The look-ups, lists and pickers that must cost what they show, not the years of history
// behind them: each on the demo database of 5,000 and of 500,000 admissions (the same rows
// shown at both sizes, since the demo's history grows by years, not by a busier present).
//
// The databases are made once with the demo data (as `davrelon-db create DIR --admissions N`)
// in DAVRELON_BENCH_DIR (default /tmp/davrelon-bench: sqlite-5000, sqlite-500000) and reused by
// later runs (DAVRELON_BENCH_SIZES="5000,50000" chooses other sizes); a database made by an earlier
// version gets the schema's newer indexes. With DAVRELON_BENCH_PG (a PostgreSQL URI of a server
// where databases may be created) the same runs on PostgreSQL (databases bench_history_N, kept for
// later runs).
//
// Each list has a "_Bare" twin: the same statements run through Qt's driver alone (no
// connection layer), to show what the connection adds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <map>
#include <memory>

#include "BenchDatabases.h"
#include "BenchDialogs.h"
#include "app/Startup.h"
#include "data/ClaimNotices.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers.h"
#include "data/mdlMembers_Settings.h"
#include "data/modTemp.h"
#include "main/frmDavrelon.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/MemberPicker.h"
#include "outside/controls/PickList.h"
#include "server/DemoData.h"
#include "server/Schema.h"
#include "state/Lifetime.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"

namespace {

struct BenchDatabase {
    std::shared_ptr<data::Db> db;
    QString hospNum;  // a person with several claims
    QString claim;    // a claim with Claim Form 1
    QString member;   // its member number, with dashes
};

std::map<std::pair<int, bool>, BenchDatabase> made;

// The demo database of a size, made when it is not there yet; one made by an earlier version
// gets the schema's newer indexes.
BenchDatabase& databaseFor(int admissions, bool postgres) {
    const auto found = made.find({admissions, postgres});
    if (found != made.end()) {
        return found->second;
    }
    BenchDatabase b;
    b.db = bench_databases::openDemo(admissions, postgres);
    server::createMissingIndexes(*b.db);
    b.hospNum = b.db->scalar(QStringLiteral("SELECT p.HospNum FROM Davrelon.tbMedPatient p "
                                            "WHERE p.HospNum IS NOT NULL AND p.AdmDate >= ? "
                                            "ORDER BY p.AdmDate DESC LIMIT 1"),
                             {b.db->serverNow().date().addDays(-30)})
                    .toString();
    b.claim = b.db->scalar(QStringLiteral("SELECT f.IDNum FROM Davrelon.tbMedForm1 f "
                                          "JOIN Davrelon.tbMedPatient p ON p.IDNum = f.IDNum "
                                          "WHERE p.AdmDate >= ? AND f.MemberNumber LIKE '%-%' "
                                          "ORDER BY p.AdmDate DESC LIMIT 1"),
                           {b.db->serverNow().date().addDays(-30)})
                  .toString();
    b.member = b.db->scalar(QStringLiteral("SELECT MemberNumber FROM Davrelon.tbMedForm1 "
                                           "WHERE IDNum = ?"),
                            {b.claim})
                   .toString();
    return made.emplace(std::pair{admissions, postgres}, std::move(b)).first->second;
}

// Makes the database the session's.
void useDatabase(BenchDatabase& b) {
    state::resetGlobals();
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(b.db, QStringLiteral("BENCH"));
    outside::components().objUserSession = session;
}

bool skipped(benchmark::State& state, bool postgres) {
    return bench_databases::skipped(state, postgres);
}

template <class Work>
void runCase(benchmark::State& state, bool postgres, Work work) {
    if (skipped(state, postgres)) {
        return;
    }
    BenchDatabase& b = databaseFor(static_cast<int>(state.range(0)), postgres);
    useDatabase(b);
    int rows = 0;
    for (auto _ : state) {
        rows = work(b);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The statements a case runs, captured once, then run again and again through Qt's driver
// alone: what the case costs without the connection layer and the building of its result.
template <class Work>
void runBareOf(benchmark::State& state, bool postgres, Work work) {
    if (skipped(state, postgres)) {
        return;
    }
    BenchDatabase& b = databaseFor(static_cast<int>(state.range(0)), postgres);
    useDatabase(b);
    std::vector<std::pair<QString, QVariantList>> statements;
    b.db->setStatementObserver([&statements](const QString& sql, const QVariantList& params) {
        statements.emplace_back(sql, params);
    });
    work(b);
    b.db->setStatementObserver({});
    std::vector<std::unique_ptr<QSqlQuery>> queries;
    for (const auto& [sql, params] : statements) {
        auto q = std::make_unique<QSqlQuery>(b.db->handle());
        q->setForwardOnly(true);
        q->prepare(sql);
        queries.push_back(std::move(q));
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (size_t i = 0; i < queries.size(); ++i) {
            QSqlQuery& q = *queries[i];
            const QVariantList& params = statements[i].second;
            for (int p = 0; p < params.size(); ++p) {
                q.bindValue(p, data::Db::bindable(params[p]));
            }
            q.exec();
            while (q.next()) {
                for (int c = 0; c < q.record().count(); ++c) {
                    benchmark::DoNotOptimize(q.value(c));
                }
                ++rows;
            }
            q.finish();
        }
    }
    state.counters["rows"] = rows;
    state.counters["statements"] = static_cast<double>(statements.size());
}

// The sizes of the run: DAVRELON_BENCH_SIZES ("5000,50000"), else 5,000 and 500,000.
void sizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,500000"));
}

#define HISTORY_BENCH(Name, ...)                      \
    void Name##_SQLite(benchmark::State& state) {     \
        runCase(state, false, __VA_ARGS__);           \
    }                                                 \
    BENCHMARK(Name##_SQLite)->Apply(sizes);           \
    void Name##_PostgreSQL(benchmark::State& state) { \
        runCase(state, true, __VA_ARGS__);            \
    }                                                 \
    BENCHMARK(Name##_PostgreSQL)->Apply(sizes)

// A case and its twin through Qt's driver alone (the same statements, captured from the case).
#define LIST_BENCH(Name, ...)                              \
    HISTORY_BENCH(Name, __VA_ARGS__);                      \
    void Name##_Bare_SQLite(benchmark::State& state) {     \
        runBareOf(state, false, __VA_ARGS__);              \
    }                                                      \
    BENCHMARK(Name##_Bare_SQLite)->Apply(sizes);           \
    void Name##_Bare_PostgreSQL(benchmark::State& state) { \
        runBareOf(state, true, __VA_ARGS__);               \
    }                                                      \
    BENCHMARK(Name##_Bare_PostgreSQL)->Apply(sizes)

// The main window's notice at start-up: the claims near their filing deadline.
HISTORY_BENCH(NearlyElapsedClaims, [](BenchDatabase& b) {
    return b.db->call(QStringLiteral("Davre_CheckNearlyElapsedClaims"), {QStringLiteral("0")})
        .recordCount();
});
HISTORY_BENCH(LoadRelationshipFallback, [](BenchDatabase& b) {
    return mdlMembers::LoadRelationship(QStringLiteral("NOPE"), b.hospNum) ? 1 : 0;
});
HISTORY_BENCH(MemberConfinementDays, [](BenchDatabase& b) {
    return modTemp::GetMemberConfinementDays(b.member, QString());
});
HISTORY_BENCH(ConsumedDays, [](BenchDatabase& b) {
    return mdlMembers::GetConsumedDaysByDatesAsMember(b.hospNum, QVariant(), b.claim).toInt();
});
HISTORY_BENCH(ConfinementInOtherHospital, [](BenchDatabase& b) {
    return mdlMembers::IsConfinedInOtherHospital(b.claim) ? 1 : 0;
});
// The main window's five lists as they open (no search text) and searched by a last name.
LIST_BENCH(ListConfined, [](BenchDatabase&) {
    return outside::ClaimRecord().ListConfined(QString()).recordCount();
});
LIST_BENCH(ListConfinedByName, [](BenchDatabase&) {
    return outside::ClaimRecord().ListConfined(QStringLiteral("SANT")).recordCount();
});
LIST_BENCH(ListOutPatients, [](BenchDatabase&) {
    return outside::ClaimRecord().ListOutPatients(QString(), 0, 0).recordCount();
});
LIST_BENCH(ListOutPatientsByName, [](BenchDatabase&) {
    return outside::ClaimRecord().ListOutPatients(QStringLiteral("SANTOS"), 0, 0).recordCount();
});
LIST_BENCH(ListDischargedWeek, [](BenchDatabase&) {
    return outside::ClaimRecord().ListDischarged(QString(), 1).recordCount();
});
LIST_BENCH(ListDischargedByName, [](BenchDatabase&) {
    return outside::ClaimRecord().ListDischarged(QStringLiteral("SANTOS"), 1).recordCount();
});
LIST_BENCH(ListComputedWeek, [](BenchDatabase& b) {
    return b.db
        ->call(QStringLiteral("Davre_PatientComputedInOutList"),
               {QString(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")})
        .recordCount();
});
LIST_BENCH(ListComputedByName, [](BenchDatabase& b) {
    return b.db
        ->call(QStringLiteral("Davre_PatientComputedInOutList"),
               {QStringLiteral("SANTOS"), QStringLiteral("1"), QStringLiteral("0"),
                QStringLiteral("0")})
        .recordCount();
});
LIST_BENCH(ListPostedWeek, [](BenchDatabase& b) {
    return b.db
        ->call(QStringLiteral("Davre_PatientPostedIPList"),
               {QString(), 1, QString(), QStringLiteral("0"), 0})
        .recordCount();
});
LIST_BENCH(ListPostedByName, [](BenchDatabase& b) {
    return b.db
        ->call(QStringLiteral("Davre_PatientPostedIPList"),
               {QStringLiteral("SANTOS"), 1, QString(), QStringLiteral("0"), 0})
        .recordCount();
});
LIST_BENCH(ListConfinementsOfPatient, [](BenchDatabase& b) {
    return outside::ClaimRecord().ListConfinements(b.hospNum).recordCount();
});
// The main window's other notices.
HISTORY_BENCH(ReturnedClaimsNotice, [](BenchDatabase& b) {
    return b.db->call(QStringLiteral("Davre_CheckRTHClaims"), {QStringLiteral("0")}).recordCount();
});
HISTORY_BENCH(AdmittedMembersNotice, [](BenchDatabase& b) {
    return b.db->call(QStringLiteral("Davre_CheckAdmittedPhicPatients")).recordCount();
});
// What the main window runs for its three notice buttons (the returned claims every minute):
// whether each list has a row.
HISTORY_BENCH(NoticeButtons, [](BenchDatabase& b) {
    data::Db& db = *b.db;
    return int(data::notices::any(db, data::notices::returnedClaims())) +
           int(data::notices::any(db, data::notices::admittedMembersAwaitingNotice(db))) +
           int(data::notices::any(
               db, data::notices::nearlyElapsedClaims(db.serverNow().date(), QStringLiteral("0"))));
});

// From a granted login to the main window on the screen: the components connected, the
// shared settings read, the main window made with its notices and first list, and shown.
HISTORY_BENCH(LoginToMainWindow, [](BenchDatabase&) {
    const bool connected = modTemp::ConnectComponents();
    mdlMembers::LoadHospitalSettings();
    mdlMembers::LoadServerDate();
    mainwin::frmDavrelon& w = ui::Instances::get<mainwin::frmDavrelon>();
    w.show();
    QApplication::processEvents();
    const int shown = connected && w.isVisible() ? 1 : 0;
    ui::Instances::unloadAll();
    return shown;
});

// The main window's lists as a tab shows them, rows coloured: the window is made once per
// database, then each tab's list is loaded again and again.
template <int Tab>
int loadListOfTab(BenchDatabase&) {
    static mainwin::frmDavrelon* window = nullptr;
    static data::Db* madeOn = nullptr;
    data::Db* current = &data::connection();
    if (window == nullptr || madeOn != current) {
        ui::Instances::unloadAll();
        window = &ui::Instances::get<mainwin::frmDavrelon>();
        madeOn = current;
    }
    window->ssTabMed()->setCurrentIndex(Tab);
    window->LoadLists(Tab);
    return 1;
}
HISTORY_BENCH(LoadListsConfined, loadListOfTab<0>);
HISTORY_BENCH(LoadListsOutPatients, loadListOfTab<1>);
HISTORY_BENCH(LoadListsDischarged, loadListOfTab<2>);
HISTORY_BENCH(LoadListsComputed, loadListOfTab<3>);
HISTORY_BENCH(LoadListsPosted, loadListOfTab<4>);

// The member picker: the list as it opens, then the keystrokes of a name and of a member number.
// Each iteration types the whole fixed run of keys (the same at every size), so the time of an
// iteration over "keys" is the time of a keystroke; "rows" is the rows listed and "read" the
// rows its statements returned, both per keystroke.
class PickerSearches : public bench_dialogs::NoFileDialogs {
  public:
    explicit PickerSearches(benchmark::State& state, QStringList texts)
        : state_(state), texts_(std::move(texts)) {}
    int exec(QDialog& dialog) override {
        auto* list = qobject_cast<outside::PickList*>(&dialog);
        QObject* items = list->findChild<QObject*>(QStringLiteral("lstItems"));
        qint64 listed = 0;
        const qint64 readBefore = outside::PickList::rowsRead;
        for (auto _ : state_) {
            for (const QString& text : texts_) {
                list->search(text);
                listed += items->property("rowCount").toInt();
            }
        }
        const double keys = static_cast<double>(state_.iterations()) * texts_.size();
        state_.counters["keys"] = static_cast<double>(texts_.size());
        state_.counters["rows"] = static_cast<double>(listed) / keys;
        state_.counters["read"] =
            static_cast<double>(outside::PickList::rowsRead - readBefore) / keys;
        state_.counters["ms_per_key"] = benchmark::Counter(
            static_cast<double>(texts_.size()) / 1000.0,
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        return QDialog::Rejected;
    }

  private:
    benchmark::State& state_;
    QStringList texts_;
};

void pickMember(benchmark::State& state, bool postgres, QStringList texts) {
    if (skipped(state, postgres)) {
        return;
    }
    BenchDatabase& b = databaseFor(static_cast<int>(state.range(0)), postgres);
    useDatabase(b);
    PickerSearches searches(state, std::move(texts));
    ui::Dialogs::install(&searches);
    state::ensure(outside::components().objMemberPicker).PickMember(QString(), QStringLiteral("0"));
    ui::Dialogs::install(nullptr);
}

// Keystrokes of a name ("S", "SA", "SAN"... then the first name after a comma) and of a member
// number.
const QStringList nameKeys{"",      "S",      "SA",      "SAN",      "SANT",
                           "SANTO", "SANTOS", "SANTOS,", "SANTOS, ", "SANTOS, J"};
const QStringList numberKeys{"1", "12", "123", "1234", "12345", "123456"};

#define PICKER_BENCH(Name, Keys)                      \
    void Name##_SQLite(benchmark::State& state) {     \
        pickMember(state, false, Keys);               \
    }                                                 \
    BENCHMARK(Name##_SQLite)->Apply(sizes);           \
    void Name##_PostgreSQL(benchmark::State& state) { \
        pickMember(state, true, Keys);                \
    }                                                 \
    BENCHMARK(Name##_PostgreSQL)->Apply(sizes)

PICKER_BENCH(MemberPickerNameKeystroke, nameKeys);
PICKER_BENCH(MemberPickerNumberKeystroke, numberKeys);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    state::resetGlobals();
    made.clear();
    bench_databases::openedDemos().clear();
    return 0;
}
