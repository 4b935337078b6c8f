// Claim Form 1 on databases of 5,000 and 500,000 admissions (DAVRELON_BENCH_SIZES chooses
// others), made here once per run (SQLite in a temporary folder; with DAVRELON_BENCH_PG,
// PostgreSQL databases bench_form1_N): every admission with its patient, its stored form, its
// member, its relationship, and every tenth member with a confinement in another hospital.
// Each case is one action of a clerk through the window, as the main window's item opens it:
// opening a stored form, looking a member up by a number typed with its dashes, and saving the
// form (in a transaction rolled back afterwards; "statements" counts what the save runs). The
// time should follow the one admission and member, not the admissions behind them.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <map>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "data/BatchInsert.h"
#include "data/StatementHook.h"
#include "members/frmForm1Entry.h"
#include "server/Schema.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

// The number is built from the row number alone, so a case can name a member without a query: 1666
// gives "19-000001666-6", nine padded digits and then the last digit of i.
QString form1MemberOf(int i) {
    return QStringLiteral("19-%1-%2").arg(i, 9, 10, QChar('0')).arg(i % 10);
}

// Row 2500 gets "102500". Patient, claim, form and relationship rows share this key.
QString form1IdOf(int i) {
    return QString::number(100000 + i);
}

// Row i of every bulk table is derived from i, which lets the timed cases compute the keys they
// need. The schema is made first, then all rows go in under one transaction.
void fillForm1Bench(data::Db& db, int admissions) {
    server::createSchema(db);
    data::Transaction tx(db);
    // These few rows are what the bulk rows refer to: each member has type "1", employer "EMP1"
    // and zip code "1100", and each form the user "BENCH".
    const QList<std::pair<int, QString>> types{
        {1, "SSS"}, {2, "GSIS"}, {3, "OWWA"}, {4, "INDIGENT"}};
    for (const auto& [code, name] : types) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedType (code, Name) VALUES (?, ?)"),
                   {code, name});
    }
    db.execute(QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, "
                              "FirstName) VALUES (?, ?, ?)"),
               {QStringLiteral("BENCH"), QStringLiteral("SANTOS"), QStringLiteral("ANA")});
    db.execute(QStringLiteral("INSERT INTO Build_File.tbcoZipCode (ZipCode, CityName, Province) "
                              "VALUES (?, ?, ?)"),
               {QStringLiteral("1100"), QStringLiteral("QUEZON CITY"), QStringLiteral("NCR")});
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedEmployer (EmployerNum, EmployerName, "
                              "EmployerAddress) VALUES (?, ?, ?)"),
               {QStringLiteral("EMP1"), QStringLiteral("ACME"), QStringLiteral("MAKATI")});
    // The values given to add() must follow the order of the columns listed here, for this batch
    // and the ones after it.
    data::BatchInsert masters(
        db, QStringLiteral("Patient_Data.tbMaster"),
        {QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
         QStringLiteral("BirthDate"), QStringLiteral("Sex"), QStringLiteral("HouseStreet"),
         QStringLiteral("Barangay"), QStringLiteral("ZipCode")});
    data::BatchInsert patients(
        db, QStringLiteral("Patient_Data.tbPatient"),
        {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate")});
    data::BatchInsert claims(db, QStringLiteral("Davrelon.tbMedPatient"),
                             {QStringLiteral("IDNum"), QStringLiteral("HospNum")});
    data::BatchInsert forms(db, QStringLiteral("Davrelon.tbMedForm1"),
                            {QStringLiteral("IDNum"), QStringLiteral("MemberNumber"),
                             QStringLiteral("Form1User"), QStringLiteral("Form1Date")});
    data::BatchInsert members(
        db, QStringLiteral("Davrelon.tbMedMember"),
        {QStringLiteral("MemberNumber"), QStringLiteral("MemberType"), QStringLiteral("LastName"),
         QStringLiteral("FirstName"), QStringLiteral("HouseStreet"), QStringLiteral("Barangay"),
         QStringLiteral("ZipCode"), QStringLiteral("BirthDate"), QStringLiteral("EmployerNum"),
         QStringLiteral("Sex")});
    data::BatchInsert relationships(
        db, QStringLiteral("Davrelon.tbMedRelationship"),
        {QStringLiteral("IDNum"), QStringLiteral("Membernumber"), QStringLiteral("Relationship")});
    data::BatchInsert others(db, QStringLiteral("Davrelon.tbPHICOtherHospital"),
                             {QStringLiteral("MemberNumber"), QStringLiteral("OrderNum"),
                              QStringLiteral("ConfinementPeriod"), QStringLiteral("HospitalName"),
                              QStringLiteral("RoomAndBoard")});
    const QDate start(2016, 1, 1);
    for (int i = 1; i <= admissions; ++i) {
        const QString hosp = QStringLiteral("H%1").arg(i);
        const QString member = form1MemberOf(i);
        // Admissions spread over the same 3650 days at any size, so a larger database has busier
        // days, not more years. With 5,000 rows, row 2500 falls 1825 days after the start. The LL
        // keeps the product in 64 bits, as a chosen size above 588,351 would overflow an int.
        const QDate admitted = start.addDays(i * 3650LL / admissions);
        // 1 + i % 12 stays within 1 to 12, so the date is valid for every i. The member row below
        // repeats the same name, address and birth date.
        masters.add({hosp, QStringLiteral("CRUZ %1").arg(i), QStringLiteral("JUAN"),
                     QDate(1980, 1 + i % 12, 1), QStringLiteral("M"), QStringLiteral("12 RIZAL ST"),
                     QStringLiteral("SAN ROQUE"), QStringLiteral("1100")});
        patients.add({form1IdOf(i), hosp, QDateTime(admitted, QTime(8, 0))});
        claims.add({form1IdOf(i), hosp});
        forms.add({form1IdOf(i), member, QStringLiteral("BENCH"), admitted});
        members.add({member, QStringLiteral("1"), QStringLiteral("CRUZ %1").arg(i),
                     QStringLiteral("JUAN"), QStringLiteral("12 RIZAL ST"),
                     QStringLiteral("SAN ROQUE"), QStringLiteral("1100"),
                     QDate(1980, 1 + i % 12, 1), QStringLiteral("EMP1"), QStringLiteral("M")});
        relationships.add({form1IdOf(i), member, QStringLiteral("S")});
        // At the default sizes the opened form's member (row 2500 or 250000) has such a
        // confinement, while the looked-up one (row 1666 or 166666) has none.
        if (i % 10 == 0) {
            others.add({member, 1, QStringLiteral("01/05/2015-01/08/2015"),
                        QStringLiteral("OTHER HOSPITAL"), 1500});
        }
    }
    // Every batch is finished before the commit, so that whatever it still holds goes in under the
    // same transaction.
    masters.finish();
    patients.finish();
    claims.finish();
    forms.finish();
    members.finish();
    relationships.finish();
    others.finish();
    tx.commit();
}

std::shared_ptr<data::Db> form1DatabaseOf(int admissions, bool postgres) {
    return bench_databases::madeDatabase(QStringLiteral("form1"), admissions, postgres,
                                         fillForm1Bench);
}

// The form of an admission in the middle of the database, opened as the main window does.
members::frmForm1Entry* openForm1(int admissions) {
    const QString id = form1IdOf(admissions / 2);
    ui::Windows::open(QStringLiteral("frmForm1Entry"),
                      {{QStringLiteral("PatientKey"), id}, {QStringLiteral("IdNum"), id}});
    return ui::Instances::existing<members::frmForm1Entry>();
}

// findChild searches all descendants by object name and gives null when name or type does not
// match. The callers use the result at once, so the names passed must follow those of the form's
// controls.
template <class T>
T* form1Child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}

// The member number typed with its dashes, then Enter.
void typeMemberNumber(QWidget* w, const QString& number) {
    QLineEdit* box = form1Child<QLineEdit>(w, "txtMemNumber");
    // setText puts the whole number in without key events, so only the Enter press below is sent
    // as a key. sendEvent delivers it before returning and does not take ownership, which is why
    // the event can live on the stack.
    box->setText(number);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

enum class Form1Step { Open, LookUp, Save };

// Open times the making of the window; LookUp and Save open it with the clock stopped and time
// only the Enter key or the click. Each iteration closes its window and ends with the clock
// running again.
void runForm1(benchmark::State& state, bool postgres, Form1Step step) {
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const int admissions = static_cast<int>(state.range(0));
    const auto db = form1DatabaseOf(admissions, postgres);
    bench_support::useSession(db);
    state::globals().blnUserValidated = true;
    // Answers message boxes with Yes so that none waits for a clerk. It is installed by address,
    // so it has to be uninstalled before this function returns.
    bench_support::QuietMessages messages(ui::vbYes);
    ui::Messages::install(&messages);
    // A third of the way in, so it differs from the opened form's own member in the middle: 1666
    // against 2500 for 5,000 admissions.
    const QString other = form1MemberOf(admissions / 3);
    int statements = 0;
    QString filled;
    for (auto _ : state) {
        if (step == Form1Step::Open) {
            members::frmForm1Entry* w = openForm1(admissions);
            state.PauseTiming();
            filled = form1Child<QLineEdit>(w, "txtMember(5)")->text();
            ui::Instances::unloadAll();
            // The clock must run again before the next iteration starts, hence the resume ahead of
            // continue.
            state.ResumeTiming();
            continue;
        }
        state.PauseTiming();
        members::frmForm1Entry* w = openForm1(admissions);
        if (step == Form1Step::LookUp) {
            state.ResumeTiming();
            typeMemberNumber(w, other);
            state.PauseTiming();
            filled = form1Child<QLineEdit>(w, "txtMember(12)")->text();
        } else {
            // Begun off the clock and rolled back after the click, so each iteration saves the
            // form from the same stored state.
            db->beginTransaction();
            // Reset each time, so the counter reports the statements of one save, not their sum
            // over the iterations.
            statements = 0;
            data::setStatementHook([&](const QString&) { ++statements; });
            state.ResumeTiming();
            form1Child<QAbstractButton>(w, "cmdCheckMDR")->click();
            state.PauseTiming();
            // Removed before the rollback and the closing of the window, so their statements are
            // not counted. The hook also refers to a local variable and must not outlive this
            // call.
            data::setStatementHook({});
            // A window that has left the screen after the click counts as saved; one still visible
            // leaves the text empty and ends the run below.
            filled = w->isVisible() ? QString() : QStringLiteral("saved");
            db->rollback();
        }
        ui::Instances::unloadAll();
        state.ResumeTiming();
        // An empty text means that the look-up or save had no effect, so its time would mean
        // nothing. SkipWithError does not leave the loop by itself, so the break is needed.
        if (filled.isEmpty()) {
            state.SkipWithError(
                qPrintable(QStringLiteral("nothing shown or saved: ") + messages.last));
            break;
        }
    }
    ui::Messages::install(nullptr);
    state.counters["messages"] = messages.shown;
    if (step == Form1Step::Save) {
        state.counters["statements"] = statements;
    }
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

void OpenStoredForm1(benchmark::State& state, bool postgres) {
    runForm1(state, postgres, Form1Step::Open);
}
void LookUpMemberWithDashes(benchmark::State& state, bool postgres) {
    runForm1(state, postgres, Form1Step::LookUp);
}
void SaveForm1(benchmark::State& state, bool postgres) {
    runForm1(state, postgres, Form1Step::Save);
}

// Each size becomes state.range(0), the number of admissions runForm1 works with.
void form1Sizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,500000"));
}

// The second argument only names the case, as in "OpenStoredForm1/SQLite"; the bool after it is
// what selects the engine, so the two must agree.
BENCHMARK_CAPTURE(OpenStoredForm1, SQLite, false)->Apply(form1Sizes);
BENCHMARK_CAPTURE(LookUpMemberWithDashes, SQLite, false)->Apply(form1Sizes);
BENCHMARK_CAPTURE(SaveForm1, SQLite, false)->Apply(form1Sizes);
BENCHMARK_CAPTURE(OpenStoredForm1, PostgreSQL, true)->Apply(form1Sizes);
BENCHMARK_CAPTURE(LookUpMemberWithDashes, PostgreSQL, true)->Apply(form1Sizes);
BENCHMARK_CAPTURE(SaveForm1, PostgreSQL, true)->Apply(form1Sizes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
