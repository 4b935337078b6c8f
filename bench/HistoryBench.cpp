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
// Each case has a "_Bare" twin: the same statement run through Qt's driver alone (no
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

#include "data/Db.h"
#include "data/mdlMembers.h"
#include "data/modTemp.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberPicker.h"
#include "outside/PickList.h"
#include "outside/UserSession.h"
#include "server/DemoData.h"
#include "server/Schema.h"
#include "state/Globals.h"
#include "ui/Dialogs.h"

namespace {

struct BenchDatabase {
    std::shared_ptr<data::Db> db;
    QString hospNum;  // a person with several claims
    QString claim;    // a claim with Claim Form 1
    QString member;   // its member number, with dashes
};

std::map<std::pair<int, bool>, BenchDatabase> made;

QString benchFolder() {
    const QString dir = qEnvironmentVariable("DAVRELON_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/davrelon-bench") : dir;
}

QString withDatabase(const QString& uri, const QString& database) {
    QUrl url(uri);
    url.setPath(QStringLiteral("/") + database);
    return url.toString();
}

// The demo database of a size, made when it is not there yet.
BenchDatabase& databaseFor(int admissions, bool postgres) {
    const auto found = made.find({admissions, postgres});
    if (found != made.end()) {
        return found->second;
    }
    BenchDatabase b;
    bool fresh = false;
    if (postgres) {
        const QString admin = qEnvironmentVariable("DAVRELON_BENCH_PG");
        const QString name = QStringLiteral("bench_history_%1").arg(admissions);
        {
            data::Db adminDb(admin);
            fresh =
                adminDb
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"),
                            {name})
                    .toInt() == 0;
            if (fresh) {
                adminDb.execute(QStringLiteral("CREATE DATABASE %1").arg(name));
            }
        }
        b.db = std::make_shared<data::Db>(withDatabase(admin, name));
    } else {
        const QString folder = benchFolder() + QStringLiteral("/sqlite-%1").arg(admissions);
        fresh = !QFile::exists(folder + QStringLiteral("/Davrelon.db"));
        b.db = std::make_shared<data::Db>(folder);
    }
    if (fresh) {
        qInfo("making the demo database of %d admissions...", admissions);
        server::createSchema(*b.db);
        server::DemoOptions options;
        options.admissions = admissions;
        options.today = b.db->serverNow().date();
        server::loadDemoData(*b.db, options);
    } else {
        server::createMissingIndexes(*b.db);
    }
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
    if (postgres && qEnvironmentVariable("DAVRELON_BENCH_PG").isEmpty()) {
        state.SkipWithError("DAVRELON_BENCH_PG not set");
        return true;
    }
    return false;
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

// The statement a case runs, through Qt's driver alone.
template <class Statement>
void runBare(benchmark::State& state, bool postgres, Statement statement) {
    if (skipped(state, postgres)) {
        return;
    }
    BenchDatabase& b = databaseFor(static_cast<int>(state.range(0)), postgres);
    const auto [sql, params] = statement(b);
    QSqlQuery q(b.db->handle());
    q.setForwardOnly(true);
    q.prepare(sql);
    int rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < params.size(); ++i) {
            q.bindValue(i, data::Db::bindable(params[i]));
        }
        q.exec();
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < q.record().count(); ++c) {
                benchmark::DoNotOptimize(q.value(c));
            }
            ++rows;
        }
        q.finish();
    }
    state.counters["rows"] = rows;
}

// The sizes of the run: DAVRELON_BENCH_SIZES ("5000,50000"), else 5,000 and 500,000.
void sizes(benchmark::internal::Benchmark* bench) {
    QString list = qEnvironmentVariable("DAVRELON_BENCH_SIZES");
    if (list.isEmpty()) {
        list = QStringLiteral("5000,500000");
    }
    for (const QString& size : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bench->Arg(size.trimmed().toInt());
    }
    bench->Unit(benchmark::kMillisecond);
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

#define BARE_BENCH(Name, ...)                              \
    void Name##_Bare_SQLite(benchmark::State& state) {     \
        runBare(state, false, __VA_ARGS__);                \
    }                                                      \
    BENCHMARK(Name##_Bare_SQLite)->Apply(sizes);           \
    void Name##_Bare_PostgreSQL(benchmark::State& state) { \
        runBare(state, true, __VA_ARGS__);                 \
    }                                                      \
    BENCHMARK(Name##_Bare_PostgreSQL)->Apply(sizes)

using Bare = std::pair<QString, QVariantList>;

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
HISTORY_BENCH(ListOutPatients, [](BenchDatabase&) {
    return outside::ClaimRecord().ListOutPatients(QString(), 0, 0).recordCount();
});
HISTORY_BENCH(ListDischargedWeek, [](BenchDatabase&) {
    return outside::ClaimRecord().ListDischarged(QString(), 1).recordCount();
});
HISTORY_BENCH(ListConfined, [](BenchDatabase&) {
    return outside::ClaimRecord().ListConfined(QString()).recordCount();
});
BARE_BENCH(ListConfined, [](BenchDatabase&) {
    return Bare{QStringLiteral(
                    "SELECT p.IDNum, p.AdmDate, p.AccountNum, m.LastName, m.FirstName, "
                    "m.MiddleName FROM Patient_Data.tbPatient p LEFT JOIN Patient_Data.tbMaster m "
                    "ON m.HospNum = p.HospNum WHERE p.DcrDate IS NULL ORDER BY m.LastName, "
                    "m.FirstName, m.MiddleName, p.IDNum"),
                {}};
});

// The member picker: the list as it opens, then one search per keystroke of a name and of a
// member number.
class PickerSearches : public ui::DialogService {
  public:
    explicit PickerSearches(benchmark::State& state, QStringList texts)
        : state_(state), texts_(std::move(texts)) {}
    int exec(QDialog& dialog) override {
        auto* list = qobject_cast<outside::PickList*>(&dialog);
        int i = 0;
        for (auto _ : state_) {
            list->search(texts_[i++ % texts_.size()]);
        }
        state_.counters["rows"] =
            list->findChild<QObject*>(QStringLiteral("lstItems"))->property("rowCount").toInt();
        return QDialog::Rejected;
    }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    bool printerSetup(QPrinter&, QWidget*) override { return false; }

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

// Keystrokes of a name ("S", "SA", "SAN"...) and of a member number.
const QStringList nameKeys{"", "S", "SA", "SAN", "SANT", "SANTO", "SANTOS"};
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
    return 0;
}
