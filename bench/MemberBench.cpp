// The member registration form and the availment lists on databases of 5,000 and 500,000
// admissions (DAVRELON_BENCH_SIZES chooses others), made here once per run (SQLite in a
// temporary folder; with DAVRELON_BENCH_PG, PostgreSQL databases bench_members_N): every
// admission with its patient, claim, Claim Form 1 and member; every tenth member registered with
// five dependents; one member confined twenty times. Each case is what a window runs for one
// action of a clerk: the form and its dependents loaded for a PIN, the form saved (in a
// transaction rolled back afterwards), a member searched by last name, and the availments of the
// member of twenty confinements with the days counted. The time should follow the one member,
// not the admissions behind it.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "claims/Availments.h"
#include "claims/PmrfDependents.h"
#include "claims/PmrfRecord.h"
#include "data/BatchInsert.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "server/Schema.h"

namespace {

QString memberBenchPin(int i) {
    return QStringLiteral("%1").arg(i, 12, 10, QChar('0'));
}

QString memberBenchId(int i) {
    return QString::number(300000 + i);
}

void fillMemberBench(data::Db& db, int admissions) {
    server::createSchema(db);
    data::Transaction tx(db);
    data::BatchInsert masters(
        db, QStringLiteral("Patient_Data.tbMaster"),
        {QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName")});
    data::BatchInsert patients(db, QStringLiteral("Patient_Data.tbPatient"),
                               {QStringLiteral("IDNum"), QStringLiteral("HospNum"),
                                QStringLiteral("AdmDate"), QStringLiteral("DcrDate")});
    data::BatchInsert claims(
        db, QStringLiteral("Davrelon.tbMedPatient"),
        {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate"),
         QStringLiteral("DcrDate"), QStringLiteral("PatientDays"), QStringLiteral("MemberNumber")});
    data::BatchInsert forms(db, QStringLiteral("Davrelon.tbMedForm1"),
                            {QStringLiteral("IDNum"), QStringLiteral("MemberNumber")});
    data::BatchInsert members(
        db, QStringLiteral("Davrelon.tbMedMember"),
        {QStringLiteral("MemberNumber"), QStringLiteral("LastName"), QStringLiteral("FirstName")});
    data::BatchInsert forms1(db, QStringLiteral("Davrelon.tbMedPMRF"),
                             {QStringLiteral("PIN"), QStringLiteral("Purpose"),
                              QStringLiteral("MLastName"), QStringLiteral("MFirstName")});
    data::BatchInsert dependents(
        db, QStringLiteral("Davrelon.tbMed_Dependents"),
        {QStringLiteral("PIN"), QStringLiteral("ID"), QStringLiteral("LastName"),
         QStringLiteral("FirstName"), QStringLiteral("Relationship")});
    const QDate start(2016, 1, 1);
    // The member of the middle of the database is confined twenty times (admissions 1..20 are
    // his); the others once.
    const QString often = memberBenchPin(admissions / 2);
    for (int i = 1; i <= admissions; ++i) {
        const QString hosp = QStringLiteral("H%1").arg(i);
        const QString pin = i <= 20 ? often : memberBenchPin(i);
        const QDate admitted =
            i <= 20 ? QDate(2025, 1, 1).addDays(i * 15) : start.addDays(i * 3650LL / admissions);
        const QDateTime in(admitted, QTime(8, 0));
        const QDateTime out(admitted.addDays(2), QTime(10, 0));
        masters.add({hosp, QStringLiteral("CRUZ %1").arg(i), QStringLiteral("JUAN")});
        patients.add({memberBenchId(i), hosp, in, out});
        claims.add({memberBenchId(i), hosp, in, out, 2, pin});
        forms.add({memberBenchId(i), pin});
        if (i > 20) {
            members.add({pin, QStringLiteral("CRUZ %1").arg(i), QStringLiteral("JUAN")});
        }
        if (i % 10 == 0 || i == admissions / 2) {
            forms1.add({memberBenchPin(i), QStringLiteral("1"), QStringLiteral("CRUZ %1").arg(i),
                        QStringLiteral("JUAN")});
            for (int d = 1; d <= 5; ++d) {
                dependents.add({memberBenchPin(i), d, QStringLiteral("CRUZ %1").arg(i),
                                QStringLiteral("CHILD %1").arg(d), QStringLiteral("C")});
            }
        }
    }
    masters.finish();
    patients.finish();
    claims.finish();
    forms.finish();
    members.finish();
    forms1.finish();
    dependents.finish();
    tx.commit();
}

enum class MemberStep { LoadForm, SaveForm, SearchMember, Availments };

void runMemberBench(benchmark::State& state, bool postgres, MemberStep step) {
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const int admissions = static_cast<int>(state.range(0));
    const auto db = bench_databases::madeDatabase(QStringLiteral("members"), admissions, postgres,
                                                  fillMemberBench);
    bench_support::useSession(db);
    const QString pin = memberBenchPin(admissions / 2);
    // The last name searched: CRUZ 4999 at 5,000 admissions and more, as the figures were taken;
    // a smaller database's last member.
    const QString searched = QStringLiteral("CRUZ %1").arg(std::min(admissions - 1, 4999));
    const data::RecordSet stored = db->call(QStringLiteral("Davrelon..Davre_LoadPHIC_PMRF"), {pin});
    const claims::pmrf::PmrfRecord form = claims::pmrf::recordOfRow(stored);
    qint64 rows = 0;
    for (auto _ : state) {
        switch (step) {
            case MemberStep::LoadForm: {
                const data::RecordSet f =
                    db->call(QStringLiteral("Davrelon..Davre_LoadPHIC_PMRF"), {pin});
                rows = f.recordCount() + claims::pmrf::dependentsList(*db, pin).recordCount();
                break;
            }
            case MemberStep::SaveForm:
                db->beginTransaction();
                claims::pmrf::savePmrf(
                    *db, claims::pmrf::saveValues(pin, form, QStringLiteral("BENCH")));
                db->rollback();
                rows = 1;
                break;
            case MemberStep::SearchMember:
                rows = claims::availments::search(*db, claims::availments::Whose::Member, searched,
                                                  QStringLiteral("1"))
                           .recordCount();
                break;
            case MemberStep::Availments:
                rows = claims::availments::list(*db, claims::availments::Whose::Member, pin,
                                                QDate(2025, 1, 1))
                           .recordCount();
                rows += claims::availments::countedDays(claims::availments::Whose::Member, pin,
                                                        QDate(2025, 1, 1)) > 0
                            ? 0
                            : -1000;
                break;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (rows <= 0) {
        state.SkipWithError("nothing found");
    }
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

void LoadRegistrationForm(benchmark::State& state, bool postgres) {
    runMemberBench(state, postgres, MemberStep::LoadForm);
}
void SaveRegistrationForm(benchmark::State& state, bool postgres) {
    runMemberBench(state, postgres, MemberStep::SaveForm);
}
void SearchMemberByLastName(benchmark::State& state, bool postgres) {
    runMemberBench(state, postgres, MemberStep::SearchMember);
}
void MemberAvailments(benchmark::State& state, bool postgres) {
    runMemberBench(state, postgres, MemberStep::Availments);
}

void memberBenchSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,500000"));
}

BENCHMARK_CAPTURE(LoadRegistrationForm, SQLite, false)->Apply(memberBenchSizes);
BENCHMARK_CAPTURE(SaveRegistrationForm, SQLite, false)->Apply(memberBenchSizes);
BENCHMARK_CAPTURE(SearchMemberByLastName, SQLite, false)->Apply(memberBenchSizes);
BENCHMARK_CAPTURE(MemberAvailments, SQLite, false)->Apply(memberBenchSizes);
BENCHMARK_CAPTURE(LoadRegistrationForm, PostgreSQL, true)->Apply(memberBenchSizes);
BENCHMARK_CAPTURE(SaveRegistrationForm, PostgreSQL, true)->Apply(memberBenchSizes);
BENCHMARK_CAPTURE(SearchMemberByLastName, PostgreSQL, true)->Apply(memberBenchSizes);
BENCHMARK_CAPTURE(MemberAvailments, PostgreSQL, true)->Apply(memberBenchSizes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
