// The case-rate master windows on databases of 5,000 and 500,000 admissions
// (DAVRELON_BENCH_SIZES chooses others), made here once per run in a temporary folder (SQLite;
// with DAVRELON_BENCH_PG, PostgreSQL databases bench_caserates_N): 10,000 ICD codes with their
// packages, 5,000 doctors, and one patient with 30 confinements whose member number three other
// dependents share. Each case is what one action of a clerk costs: the code looked up at each of
// five keystrokes, the previous-confinements window's lists, case rates and benefit days, the
// doctor search by name and by code. The time should follow the rows shown, not the admissions
// behind them.
#include <benchmark/benchmark.h>

#include <map>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "data/BatchInsert.h"
#include "data/BenefitDays.h"
#include "data/CaseRateCodes.h"
#include "data/DoctorAccreditation.h"
#include "data/mdlMembers.h"
#include "server/Schema.h"

namespace {

constexpr int kCodes = 10000;
constexpr int kDoctors = 5000;
// The rows written by fill and the queries of newestAdmission and benefitList share this hospital
// number, so both sides must use the constant.
const QString kPatient = QStringLiteral("HBENCH");
const QString kMember = QStringLiteral("12-345678901-2");

// Writes the schema and the rows for madeDatabase, which calls it once for each size and engine on
// an empty database. The codes and doctors keep their number at every size; what grows with
// admissions is the claims and their forms. An exception here leaves the database unregistered, as
// madeDatabase keeps it only after this returns.
void fill(data::Db& db, int admissions) {
    server::createSchema(db);
    data::Transaction tx(db);
    {
        data::BatchInsert packages(
            db, QStringLiteral("Davrelon.tbMedPackage"),
            {QStringLiteral("PackageID"), QStringLiteral("Package"), QStringLiteral("Amount"),
             QStringLiteral("PF"), QStringLiteral("MedRoomBoard"), QStringLiteral("CaseType")});
        data::BatchInsert codes(
            db, QStringLiteral("Davrelon.tbMed_MedicalCaseRates"),
            {QStringLiteral("ICDCode"), QStringLiteral("Description"), QStringLiteral("CaseType"),
             QStringLiteral("PackageID"), QStringLiteral("Status")});
        for (int i = 1; i <= kCodes; ++i) {
            // The number i appended below makes each code unique, as the pattern alone repeats: i
            // = 477 gives J18.7 and is stored as J18.7477. No generated code can therefore equal
            // the plain J18.9 added after the loop, though several share its first characters and
            // match the shorter prefixes.
            const QString code = QStringLiteral("%1%2.%3")
                                     .arg(QChar('A' + i % 26))
                                     .arg(i / 26 % 100, 2, 10, QChar('0'))
                                     .arg(i % 10);
            if (i <= kCodes / 2) {
                packages.add({i, QStringLiteral("PACKAGE %1").arg(i), 10000, 3000, 7000,
                              QStringLiteral("1")});
            }
            // PackageID runs from 1 to 5000, the range of the packages added above, so each code
            // points at an existing package. Two generated codes share each one: i = 1 and i =
            // 5001 both get package 2.
            codes.add({code + QString::number(i), QStringLiteral("DIAGNOSIS %1").arg(i),
                       QStringLiteral("PACKAGE"), 1 + i % (kCodes / 2), 1});
        }
        // The code that codeLookup ends its typing on, with package 1 behind it.
        codes.add(
            {QStringLiteral("J18.9"), QStringLiteral("PNEUMONIA"), QStringLiteral("PNEU"), 1, 1});
        packages.finish();
        codes.finish();
    }
    {
        data::BatchInsert doctors(
            db, QStringLiteral("Build_File.tbcoDoctor"),
            {QStringLiteral("DoctorID"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
             QStringLiteral("PHICValidFrom"), QStringLiteral("PHICExpireDate")});
        const char* const names[] = {"REYES", "CRUZ", "SANTOS", "GARCIA", "RAMOS", "BAUTISTA"};
        for (int i = 1; i <= kDoctors; ++i) {
            // The searches of doctorSearch find their rows here: REYES falls to each i divisible
            // by 6, 833 doctors, and 111 codes begin with D12 (D12, D120 to D129, D1200 to D1299).
            doctors.add({QStringLiteral("D%1").arg(i),
                         QStringLiteral("%1 %2").arg(QLatin1String(names[i % 6])).arg(i),
                         QStringLiteral("ANA"), QDate(2024, 1, 1), QDate(2026, 12, 31)});
        }
        doctors.finish();
    }
    {
        const QStringList columns{QStringLiteral("IDNum"),        QStringLiteral("HospNum"),
                                  QStringLiteral("MemberNumber"), QStringLiteral("AdmDate"),
                                  QStringLiteral("DcrDate"),      QStringLiteral("PatientDays"),
                                  QStringLiteral("FirstICDRVS")};
        data::BatchInsert claims(db, QStringLiteral("Davrelon.tbMedPatient"), columns);
        data::BatchInsert computed(db, QStringLiteral("Davrelon.tbMedActual"),
                                   {QStringLiteral("IDNum")});
        data::BatchInsert forms(db, QStringLiteral("Davrelon.tbMedForm1"),
                                {QStringLiteral("IDNum"), QStringLiteral("MemberNumber")});
        const QDate start(2016, 1, 1);
        for (int i = 1; i <= admissions; ++i) {
            // The patient's 30 confinements and the 3 other dependents' 10 each, spread
            // through the years; everyone else on a member number of their own.
            const int mine = i * 30 / admissions;
            // The step between the patient's rows is admissions / 30. With 5,000 admissions it is
            // 166: the patient gets i = 166, 332 and so on to 4980, and the dependents the row
            // after each multiple, from 1 to 4981. A size needs at least 60 admissions, as the
            // step is a divisor and a step of 1 leaves no row to the dependents.
            const bool patient = i % (admissions / 30) == 0 && mine <= 30;
            const bool dependent = !patient && i % (admissions / 30) == 1;
            // As 166 leaves 1 when divided by 3, successive dependent rows take HDEP1, HDEP2 and
            // HDEP0 in turn.
            const QString hosp = patient     ? kPatient
                                 : dependent ? QStringLiteral("HDEP%1").arg(i % 3)
                                             : QStringLiteral("H%1").arg(i);
            // The other numbers begin with 99, so none can fall together with kMember: i = 7 gives
            // 99-000000007-0.
            const QString member = patient || dependent
                                       ? kMember
                                       : QStringLiteral("99-%1-0").arg(i, 9, 10, QChar('0'));
            // The patient's and the dependents' confinements all of the last year, computed.
            const QDate admitted = patient || dependent
                                       ? QDate(2025, 1, 1).addDays(i / (admissions / 30) * 10)
                                       : start.addDays(i * 3650LL / admissions);
            if (patient || dependent) {
                // Just these few rows go to tbMedActual, so that table stays small however many
                // admissions there are.
                computed.add({QString::number(100000 + i)});
            }
            claims.add({QString::number(100000 + i), hosp, member, admitted, admitted.addDays(3), 3,
                        QStringLiteral("J18.9")});
            forms.add({QString::number(100000 + i), member});
        }
        claims.finish();
        computed.finish();
        forms.finish();
    }
    // The rows of all the batches are committed together, after each batch has been finished.
    tx.commit();
}

// The first case to ask for a size pays for making the database, outside its timed loop; later
// cases get the same connection, so a case must leave the rows as it found them.
std::shared_ptr<data::Db> databaseOf(int admissions, bool postgres) {
    return bench_databases::madeDatabase(QStringLiteral("caserates"), admissions, postgres, fill);
}

// The patient's newest admission, the one the window is opened for.
QString newestAdmission(data::Db& db) {
    // Ids are 100000 + i and so have six digits up to 899,999 admissions: the greatest is the
    // newest, whether compared as text or as numbers. With 5,000 admissions it is 104980.
    return db
        .scalar(QStringLiteral("SELECT MAX(IDNum) FROM Davrelon.tbMedPatient WHERE HospNum = ?"),
                {kPatient})
        .toString();
}

// The frame of every case: `work` gets the database and returns the row count that countRows
// reports. The database and the session are ready before the timing starts.
template <class Work>
void run(benchmark::State& state, bool postgres, Work work) {
    // Checked before databaseOf, which would otherwise try to connect with an empty server
    // address.
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const auto db = databaseOf(static_cast<int>(state.range(0)), postgres);
    bench_support::useSession(db);
    bench_support::countRows(state, [&] { return work(*db); });
}

void codeLookup(benchmark::State& state, bool postgres) {
    run(state, postgres, [](data::Db& db) {
        // Counts the keystrokes that led to a code with package amounts, so "rows" is at most 5
        // here. The amounts are read only when a code was found, as part of the keystroke's cost.
        int found = 0;
        for (const QString& typed :
             {QStringLiteral("J"), QStringLiteral("J1"), QStringLiteral("J18"),
              QStringLiteral("J18."), QStringLiteral("J18.9")}) {
            const auto row = data::caserates::readCode(db, data::caserates::CodeKind::ICD, typed);
            if (row) {
                found += data::caserates::readPackageAmounts(db, row->packageId) ? 1 : 0;
            }
        }
        return found;
    });
}

void benefitList(benchmark::State& state, bool postgres) {
    run(state, postgres, [](data::Db& db) {
        // This lookup runs in each iteration and is part of the time measured.
        const QString id = newestAdmission(db);
        // The mdlMembers calls are passed no connection; run has put the session on this database
        // beforehand.
        const QString member = mdlMembers::GetForm1MemberNumber(id);
        const data::RecordSet own =
            data::benefits::patientConfinements(db, kPatient, id, true, member);
        const data::RecordSet others =
            data::benefits::otherDependentConfinements(db, member, kPatient, id);
        // The case rates are read for one confinement, taken from the first list, which must not
        // be empty; fill gives the patient the rows for it.
        data::benefits::confinementCaseRates(db, own.at(0, 1).toString());
        const QString consumed = mdlMembers::GetConsumedDaysByDatesAsMember(kPatient, true, id);
        mdlMembers::GetConsumedDaysByDatesAsDependent(kPatient, true, id);
        benchmark::DoNotOptimize(consumed);
        return own.recordCount() + others.recordCount();
    });
}

void doctorSearch(benchmark::State& state, bool postgres) {
    run(state, postgres, [](data::Db& db) {
        // Both searches run in each iteration, and "rows" is the sum of the two lists.
        return data::accreditation::loadDoctors(db, QStringLiteral("REY"), QStringLiteral("Name"))
                   .recordCount() +
               data::accreditation::loadDoctors(db, QStringLiteral("D12"), QStringLiteral("Code"))
                   .recordCount();
    });
}

void sizes(benchmark::internal::Benchmark* bench) {
    // The size is the single argument, read as state.range(0); the engine is bound by the captures
    // below instead.
    bench_databases::applySizes(bench, QStringLiteral("5000,500000"));
}

// These registrations run before main, and sizes reads DAVRELON_BENCH_SIZES then, so the variable
// has to be in the environment when the program starts.
BENCHMARK_CAPTURE(codeLookup, SQLite, false)->Apply(sizes);
BENCHMARK_CAPTURE(benefitList, SQLite, false)->Apply(sizes);
BENCHMARK_CAPTURE(doctorSearch, SQLite, false)->Apply(sizes);
// Registered with or without a server; without one, run ends each of them as skipped.
BENCHMARK_CAPTURE(codeLookup, PostgreSQL, true)->Apply(sizes);
BENCHMARK_CAPTURE(benefitList, PostgreSQL, true)->Apply(sizes);
BENCHMARK_CAPTURE(doctorSearch, PostgreSQL, true)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    // No set-up is passed, as the cases make their databases on first use; runBenchmarks closes
    // the connections while the application still exists.
    return bench_support::runBenchmarks(argc, argv);
}
