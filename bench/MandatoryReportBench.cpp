// The mandatory monthly hospital report and the monthly summary of activities on the demo
// databases of 5,000, 50,000 and 500,000 admissions (DAVRELON_BENCH_SIZES chooses others;
// DAVRELON_BENCH_PG adds the PostgreSQL ones). Each run works in a transaction that is rolled
// back, over a month of its own after every demo admission (January 2090: 300 stays, 200 of
// them with a claim, every twentieth patient dead, the diagnoses and procedures of the report's
// code lists among others), so the month's patients are the same at every size and all the
// demo's years lie outside it: the time should not grow with the database.
//
// Section_*: each of the six computed sections of the month as the window computes it.
// StoredReload: the month's 44 stored lines, its newborns and whether its procedures are
// stored, as the window reloads them. Summary: the summary counted and stored anew (five
// sections) and its five sections read back.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <functional>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "claims/MandatoryReport.h"
#include "claims/MonthlySummary.h"
#include "data/Db.h"
#include "data/RecordSet.h"

namespace {

const QDate kMandatoryMonthStart(2090, 1, 1);
const QDate kMandatoryMonthEnd(2090, 1, 31);

void mandatorySizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizesOnEngines(bench, QStringLiteral("5000,50000,500000"));
}

// The month's stays: admitted in December or January, discharged in January (the last 20 still
// in the hospital), with a final diagnosis and a procedure each, the codes taken in turn from
// the report's code lists and from a few common ones.
void addMandatoryMonth(data::Db& db) {
    QStringList icd{QStringLiteral("J18.9"), QStringLiteral("A09"), QStringLiteral("I10"),
                    QStringLiteral("E11.9"), QStringLiteral("O80")};
    QStringList rvs{QStringLiteral("47562"), QStringLiteral("44950"), QStringLiteral("59514")};
    const data::RecordSet codes =
        db.open(QStringLiteral("SELECT CodeKind, Code FROM Davrelon.tbMedMandatoryCodes ORDER BY "
                               "TransType, LineNo, Code"));
    for (int r = 0; r < codes.recordCount(); ++r) {
        (codes.at(r, 0).toString().trimmed().toUpper() == QLatin1String("RVS") ? rvs : icd)
            << codes.at(r, 1).toString();
    }
    for (int i = 0; i < 300; ++i) {
        const QString id = QStringLiteral("BENCHM%1").arg(i);
        const QDate discharged = kMandatoryMonthStart.addDays(i % 31);
        const QDateTime adm(discharged.addDays(-(i % 7) - 1), QTime(8, 0));
        const QVariant dcr = i >= 280 ? QVariant() : QVariant(QDateTime(discharged, QTime(11, 0)));
        db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, "
                                  "DcrDate, Condition) VALUES (?, ?, ?, ?, ?)"),
                   {id, id, adm, dcr, i % 20 == 0 ? QStringLiteral("E") : QStringLiteral("1")});
        const QString diagnosis = icd.at(i % icd.size());
        db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, ICDCode, "
                                  "ICDDescription, ICDDiagnosis, SeqNo) VALUES (?, ?, ?, ?, 1)"),
                   {id, diagnosis, QStringLiteral("DIAGNOSIS ") + diagnosis,
                    QStringLiteral("DIAGNOSIS ") + diagnosis});
        const QString procedure = rvs.at(i % rvs.size());
        db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientProcedure (IDNum, "
                                  "Description, RVSCode, WrittenProcedures, ProcedureDate, SeqNo) "
                                  "VALUES (?, ?, ?, ?, ?, 1)"),
                   {id, QStringLiteral("PROCEDURE ") + procedure, procedure,
                    QStringLiteral("PROCEDURE ") + procedure, adm.date()});
        if (i % 3 != 2) {
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, "
                                      "AdmDate, DcrDate, LastName, FirstName) VALUES (?, ?, ?, "
                                      "?, 'BENCH', ?)"),
                       {id, id, adm, dcr, id});
        }
    }
}

template <class Work>
void runMandatory(benchmark::State& state, Work work,
                  const std::function<void(data::Db&)>& prepare = {}) {
    const bool postgres = state.range(1) != 0;
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const auto db = bench_databases::openIndexed(static_cast<int>(state.range(0)), postgres);
    bench_support::useSession(db);
    data::Transaction tx(*db);
    addMandatoryMonth(*db);
    if (prepare) {
        prepare(*db);
    }
    int rows = 0;
    for (auto _ : state) {
        rows = work(*db);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

#define MANDATORY_SECTION_BENCH(Name, procedure)                                                \
    void Section_##Name(benchmark::State& state) {                                              \
        runMandatory(state, [](data::Db& db) {                                                  \
            return claims::mandatory::computedSection(db, QStringLiteral(procedure),            \
                                                      kMandatoryMonthStart, kMandatoryMonthEnd) \
                .recordCount();                                                                 \
        });                                                                                     \
    }                                                                                           \
    BENCHMARK(Section_##Name)->Apply(mandatorySizes)

MANDATORY_SECTION_BENCH(CausesOfConfinement, "Davre_GetCausesOfConfinement");
MANDATORY_SECTION_BENCH(SurgicalOutput, "Davre_GetSurgicalOutput");
MANDATORY_SECTION_BENCH(MortalityCensus, "Davre_GetMortalityCensus");
MANDATORY_SECTION_BENCH(SurgicalSterilization, "Davre_GetSurgicalSterilization");
MANDATORY_SECTION_BENCH(ObstetricalProcedures, "Davre_GetObstetricalProcedures");
MANDATORY_SECTION_BENCH(CesarianCasesIndications, "Davre_GetCesarianCasesIndications");

// The 44 lines the window stores for a month: the sections' codes and line counts.
QList<claims::mandatory::Line> mandatoryBenchLines() {
    struct MandatoryBenchSection {
        char code;
        int lines;
    };
    const MandatoryBenchSection sections[] = {{'A', 10}, {'B', 10}, {'C', 5}, {'D', 2},
                                              {'E', 2},  {'F', 5},  {'G', 5}, {'H', 5}};
    QList<claims::mandatory::Line> lines;
    for (const MandatoryBenchSection& s : sections) {
        for (int n = 1; n <= s.lines; ++n) {
            lines.append({QChar::fromLatin1(s.code), n, QStringLiteral("LINE %1").arg(n),
                          QString::number(n), QString::number(s.lines - n)});
        }
    }
    return lines;
}

void StoredReload(benchmark::State& state) {
    runMandatory(
        state,
        [](data::Db& db) {
            const data::RecordSet lines =
                claims::mandatory::storedLines(db, kMandatoryMonthStart, kMandatoryMonthEnd);
            benchmark::DoNotOptimize(claims::mandatory::newbornsOf(db, kMandatoryMonthStart));
            benchmark::DoNotOptimize(claims::mandatory::hasStoredProcedures(
                db, kMandatoryMonthStart, kMandatoryMonthEnd));
            return lines.recordCount();
        },
        [](data::Db& db) {
            claims::mandatory::storeLines(
                db, kMandatoryMonthStart, kMandatoryMonthEnd, mandatoryBenchLines(), true,
                claims::mandatory::openPeriod(db, kMandatoryMonthStart, kMandatoryMonthEnd),
                QStringLiteral("BENCH"));
        });
}
BENCHMARK(StoredReload)->Apply(mandatorySizes);

void Summary(benchmark::State& state) {
    runMandatory(state, [](data::Db& db) {
        const QString month = kMandatoryMonthStart.toString(QStringLiteral("MM/dd/yyyy"));
        claims::summary::store(db, month);
        int figures = 0;
        for (int section = 1; section <= 5; ++section) {
            figures += claims::summary::section(db, month, section, true).recordCount();
        }
        return figures;
    });
}
BENCHMARK(Summary)->Apply(mandatorySizes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
