// The main window's patient lists on registration tables of growing size. A hospital's
// database grows by its history, not by a busier present: the generated admissions come at a
// steady 100 a day, so a larger database covers more years, while the patients confined now
// and those discharged in the last weeks stay as many. The lists must then take the same time
// at every size.
//
// Sizes: the admissions of Args (5,000, 50,000 and 500,000). With DAVRELON_BENCH_DB set to an
// existing database (an SQLite folder or a PostgreSQL URI, e.g. one made by
// `davrelon-db create <folder> --admissions 500000`) the lists run on that database instead,
// once, under the size 0. DAVRELON_BENCH_PG (a PostgreSQL URI of a server where databases may
// be created) adds the same generated sizes on PostgreSQL.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <map>
#include <memory>

#include "BenchDatabases.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "server/Schema.h"
#include "state/Lifetime.h"

namespace {

constexpr int kAdmissionsPerDay = 100;
constexpr int kConfinedNow = 300;

const char* const kLastNames[] = {"SANTOS",   "REYES",   "CRUZ",       "BAUTISTA", "OCAMPO",
                                  "GARCIA",   "MENDOZA", "TORRES",     "TOMAS",    "ANDRADA",
                                  "CASTILLO", "FLORES",  "VILLANUEVA", "RAMOS",    "CASTRO",
                                  "RIVERA",   "AQUINO",  "NAVARRO",    "SALAZAR",  "MERCADO"};
const char* const kFirstNames[] = {"JUAN", "MARIA", "JOSE",   "ANA",    "PEDRO",
                                   "ROSA", "LUIS",  "CARMEN", "MIGUEL", "ELENA"};

// A person's last name: a common name with a number of six digits, so that a full last name
// finds one person at every size.
QString lastName(int person) {
    return QString::fromLatin1(kLastNames[person % 20]) +
           QStringLiteral("%1").arg(person / 20, 6, 10, QLatin1Char('0'));
}

// Fills the registration tables with `admissions` admissions of 100 a day up to now.
void generate(data::Db& db, int admissions) {
    const int persons = std::max(1, admissions * 2 / 5);
    const QDateTime now = db.serverNow();
    QRandomGenerator random(20240501);
    QSqlDatabase handle = db.handle();
    data::Transaction tx(db);
    QSqlQuery person(handle);
    person.prepare(
        QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, "
                       "FirstName, MiddleName, BirthDate, Sex) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int p = 0; p < persons; ++p) {
        person.addBindValue(QStringLiteral("H%1").arg(p, 7, 10, QLatin1Char('0')));
        person.addBindValue(lastName(p));
        person.addBindValue(QString::fromLatin1(kFirstNames[p % 10]));
        person.addBindValue(QStringLiteral("M"));
        person.addBindValue(QDate(1940, 1, 1).addDays(p % 25000).toString(Qt::ISODate));
        person.addBindValue(p % 2 == 0 ? QStringLiteral("M") : QStringLiteral("F"));
        if (!person.exec()) {
            qFatal("%s", qPrintable(person.lastError().text()));
        }
    }
    QSqlQuery admission(handle);
    admission.prepare(
        QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, "
                       "DcrDate, AccountNum) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < admissions; ++i) {
        const int daysAgo = (admissions - 1 - i) / kAdmissionsPerDay;
        const QDateTime admitted = now.addDays(-daysAgo).addSecs(-(i % kAdmissionsPerDay) * 600);
        const bool confined = i >= admissions - kConfinedNow;
        const QDateTime discharged = admitted.addDays(1 + i % 7);
        admission.addBindValue(QString::number(100000000 + i));
        admission.addBindValue(
            QStringLiteral("H%1").arg(random.bounded(persons), 7, 10, QLatin1Char('0')));
        admission.addBindValue(admitted.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        admission.addBindValue(
            confined ? QVariant()
                     : QVariant(discharged.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        admission.addBindValue(QStringLiteral("ACC%1").arg(i));
        if (!admission.exec()) {
            qFatal("%s", qPrintable(admission.lastError().text()));
        }
    }
    tx.commit();
}

struct BenchDatabase {
    std::unique_ptr<QTemporaryDir> folder;
    QString pgDatabase;
    std::shared_ptr<data::Db> db;
    QString someHospNum;  // a patient with several discharged admissions
};

QString withDatabase(const QString& uri, const QString& database) {
    QUrl url(uri);
    url.setPath(QStringLiteral("/") + database);
    return url.toString();
}

// The databases of the run by size and backend, and the component on the current one; both
// are released before the application ends.
std::map<std::pair<int, bool>, BenchDatabase> made;
std::unique_ptr<outside::ClaimRecord> currentClaim;

void releaseAll() {
    currentClaim.reset();
    state::resetGlobals();
    for (auto& [size, b] : made) {
        b.db.reset();
        if (!b.pgDatabase.isEmpty() && qEnvironmentVariable("DAVRELON_BENCH_KEEP").isEmpty()) {
            data::Db adminDb(qEnvironmentVariable("DAVRELON_BENCH_PG"));
            adminDb.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(b.pgDatabase));
        }
    }
    made.clear();
}

// The database of a size and backend, made once per run.
BenchDatabase& databaseFor(int admissions, bool postgres) {
    auto it = made.find({admissions, postgres});
    if (it != made.end()) {
        return it->second;
    }
    BenchDatabase b;
    const QString existing = qEnvironmentVariable("DAVRELON_BENCH_DB");
    if (admissions == 0) {
        b.db = std::make_shared<data::Db>(existing);
    } else if (postgres) {
        const QString admin = qEnvironmentVariable("DAVRELON_BENCH_PG");
        b.pgDatabase = QStringLiteral("bench_claimlists_%1").arg(admissions);
        {
            data::Db adminDb(admin);
            adminDb.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(b.pgDatabase));
            adminDb.execute(QStringLiteral("CREATE DATABASE %1").arg(b.pgDatabase));
        }
        b.db = std::make_shared<data::Db>(withDatabase(admin, b.pgDatabase));
    } else {
        b.folder = std::make_unique<QTemporaryDir>();
        if (!qEnvironmentVariable("DAVRELON_BENCH_KEEP").isEmpty()) {
            b.folder->setAutoRemove(false);
            qInfo("database of %d admissions: %s", admissions, qPrintable(b.folder->path()));
        }
        b.db = std::make_shared<data::Db>(b.folder->path());
    }
    if (admissions > 0) {
        server::createSchema(*b.db);
        generate(*b.db, admissions);
        bench_databases::statisticsAsInUse(*b.db);
    }
    b.someHospNum = b.db->scalar(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE "
                                                "DcrDate IS NOT NULL GROUP BY HospNum "
                                                "ORDER BY COUNT(*) DESC, HospNum LIMIT 1"))
                        .toString();
    return made.emplace(std::pair{admissions, postgres}, std::move(b)).first->second;
}

// Makes the database the session's and returns a claim record on it.
outside::ClaimRecord& claimOn(BenchDatabase& b) {
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(b.db, QStringLiteral("BENCH"));
    outside::components().objUserSession = session;
    currentClaim = std::make_unique<outside::ClaimRecord>();
    return *currentClaim;
}

template <class List>
void runList(benchmark::State& state, bool postgres, List list) {
    BenchDatabase& b = databaseFor(static_cast<int>(state.range(0)), postgres);
    outside::ClaimRecord& claim = claimOn(b);
    int rows = 0;
    for (auto _ : state) {
        data::RecordSet rs = list(claim, b);
        rows = rs.recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void sizes(benchmark::internal::Benchmark* bench) {
    if (!qEnvironmentVariable("DAVRELON_BENCH_DB").isEmpty()) {
        bench->Arg(0);
        return;
    }
    bench->Arg(5000)->Arg(50000)->Arg(500000);
}

#define CLAIM_LIST_BENCH(Name, Body)                                                     \
    void Name##_SQLite(benchmark::State& state) {                                        \
        runList(state, false, Body);                                                     \
    }                                                                                    \
    BENCHMARK(Name##_SQLite)->Apply(sizes)->Unit(benchmark::kMillisecond);               \
    void Name##_PostgreSQL(benchmark::State& state) {                                    \
        if (qEnvironmentVariable("DAVRELON_BENCH_PG").isEmpty() && state.range(0) > 0) { \
            bench_databases::skip(state, QStringLiteral("DAVRELON_BENCH_PG not set"));   \
            return;                                                                      \
        }                                                                                \
        runList(state, true, Body);                                                      \
    }                                                                                    \
    BENCHMARK(Name##_PostgreSQL)->Apply(sizes)->Unit(benchmark::kMillisecond)

CLAIM_LIST_BENCH(ListConfined,
                 [](outside::ClaimRecord& c, BenchDatabase&) { return c.ListConfined(QString()); });
CLAIM_LIST_BENCH(ListConfinedByName, [](outside::ClaimRecord& c, BenchDatabase&) {
    return c.ListConfined(QStringLiteral("SANTOS"));
});
CLAIM_LIST_BENCH(ListDischargedRecent, [](outside::ClaimRecord& c, BenchDatabase&) {
    return c.ListDischarged(QString(), 1);
});
CLAIM_LIST_BENCH(ListDischargedByHospNum, [](outside::ClaimRecord& c, BenchDatabase& b) {
    return c.ListDischarged(b.someHospNum, 1);
});
CLAIM_LIST_BENCH(ListDischargedByLastName, [](outside::ClaimRecord& c, BenchDatabase&) {
    return c.ListDischarged(QStringLiteral("REYES000012"), 1);
});
CLAIM_LIST_BENCH(ListConfinements, [](outside::ClaimRecord& c, BenchDatabase& b) {
    return c.ListConfinements(b.someHospNum);
});

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseAll();
    return 0;
}
