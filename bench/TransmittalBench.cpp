// The transmittal windows' work on the demo databases.
//
// Generating: a transmittal of 100 and of 1,000 claims drawn and recorded as the generate button
// records them (the number drawn, then each claim updated, numbered and recorded), in one
// transaction that is rolled back, so the database is left as it was; "per_claim" is the time of
// one claim, which should stay the same from 100 to 1,000. It runs on the demo database of 5,000
// admissions (or of the first of DAVRELON_BENCH_SIZES), on SQLite and, with DAVRELON_BENCH_PG
// set, on PostgreSQL.
//
// Lists: the lists of a date, the work table's refresh (the window's list-kind choice), the claim
// picker's list, the batch window's grid and the transmitted claims of a period, on the demo
// databases of 5,000, 50,000 and 500,000 admissions (DAVRELON_BENCH_SIZES="5000,50000" chooses
// others), found as bench/BenchDatabases.h finds them. Each list is read for the newest
// transmittal of the demo (or the month up to it); the demo's present grows with its size, so
// "rows" tells how much a list shows and the time should follow it, not the years behind it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "claims/TransmittalCore.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Globals.h"
#include "transmittal/frmTransmittalReport.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace {

using bench_databases::openIndexed;
using bench_databases::skipped;

// Makes the database the session's, with the settings the transmittal window starts from.
void useDatabase(const std::shared_ptr<data::Db>& db) {
    bench_support::useSession(db, [](state::Globals& g) {
        g.datPBEFImplementationDate = QDateTime(QDate(2099, 1, 1), QTime(0, 0));
    });
}

// ---- generating ----

void generate(benchmark::State& state, bool postgres) {
    if (skipped(state, postgres)) {
        return;
    }
    // The run's first size (DAVRELON_BENCH_SIZES), else 5,000 admissions.
    const auto db =
        openIndexed(bench_databases::sizesOfRun(QStringLiteral("5000")).front(), postgres);
    useDatabase(db);
    const int claims = static_cast<int>(state.range(0));
    QStringList ids;
    data::RecordSet rs = db->open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient "
                                                 "ORDER BY AdmDate DESC, IDNum LIMIT ?"),
                                  {claims});
    for (; !rs.eof(); rs.moveNext()) {
        ids << rs.text(QStringLiteral("IDNum"));
    }
    if (ids.size() < claims) {
        state.SkipWithError("the demo database has too few claims");
        return;
    }
    transmittal::MemberChoice choice;
    choice.typeName = QStringLiteral("SSS");
    choice.membershipCode = QStringLiteral("1");
    choice.employment = 0;
    transmittal::ClaimWrite claim;
    claim.userCode = QStringLiteral("BENCH");
    claim.transDate = db->serverNow().date();
    claim.admDate = claim.transDate;
    claim.listKind = 1;
    claim.kindLetter = transmittal::patientKindLetter(-1, false, 1, true);
    claim.category = transmittal::categoryLetter(choice, transmittal::LetterUse::Generate);
    QString number;
    for (auto _ : state) {
        data::Transaction tx(*db);
        number = transmittal::drawTransmittalNumber(
            *db, {::state::TransmittalNumbering::Counter, false, 1, claim.transDate.year()});
        for (const QString& id : ids) {
            claim.idNum = id;
            transmittal::updateTransmittal(*db, claim);
            transmittal::writeNumber(*db, id, false, number);
            transmittal::insertTransmittal(*db, claim);
        }
        // Left without a commit: the transaction rolls back here.
    }
    state.counters["claims"] = claims;
    state.counters["per_claim"] =
        benchmark::Counter(static_cast<double>(claims) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Generate_SQLite(benchmark::State& state) {
    generate(state, false);
}
void Generate_PostgreSQL(benchmark::State& state) {
    generate(state, true);
}
BENCHMARK(Generate_SQLite)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Generate_PostgreSQL)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- lists ----

// The newest transmittal of the demo: what its lists are read for.
struct Newest {
    QDate date;
    QString memberType;
    QString patientKind;
    QString category;
    QString number;
    int listKind = 1;
    int batch = 1;
};

Newest newestOf(data::Db& db) {
    const data::RecordSet rs = db.open(QStringLiteral(
        "SELECT t.TransDate, t.ListKind, t.Category, p.MemberType, "
        "COALESCE(p.BatchType, 'O') AS Kind, COALESCE(p.TransBatch, 1) AS Batch, "
        "p.TransmittalNum FROM Davrelon.tbMedTransmittal t JOIN Davrelon.tbMedPatient p "
        "ON p.IDNum = t.IDNum WHERE t.Refiled = 0 ORDER BY t.TransDate DESC, t.IDNum LIMIT 1"));
    Newest n;
    if (!rs.eof()) {
        n.date = rs.toDate(QStringLiteral("TransDate"));
        n.listKind = rs.toInt(QStringLiteral("ListKind"));
        n.category = rs.text(QStringLiteral("Category")).trimmed();
        n.memberType = rs.text(QStringLiteral("MemberType")).trimmed();
        n.patientKind = rs.text(QStringLiteral("Kind")).trimmed();
        n.batch = rs.toInt(QStringLiteral("Batch"));
        n.number = rs.text(QStringLiteral("TransmittalNum")).trimmed();
    }
    return n;
}

// The sizes of the run: DAVRELON_BENCH_SIZES ("5000,50000"), else 5,000, 50,000 and 500,000.
void sizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,50000,500000"));
}

template <class Work>
void runList(benchmark::State& state, Work work) {
    const auto db = openIndexed(static_cast<int>(state.range(0)), false);
    useDatabase(db);
    const Newest newest = newestOf(*db);
    if (!newest.date.isValid()) {
        state.SkipWithError("the demo database has no transmittal");
        return;
    }
    bench_support::countRows(state, [&] { return work(*db, newest); });
}

#define LIST_BENCH(Name, ...)            \
    void Name(benchmark::State& state) { \
        runList(state, __VA_ARGS__);     \
    }                                    \
    BENCHMARK(Name)->Apply(sizes)

// The transmittal list of a date, as the window shows it before the PBEF period.
LIST_BENCH(ListOfDate, [](data::Db& db, const Newest& n) {
    return db
        .call(QStringLiteral("Davrelon..DavreTransmittal_List"),
              {transmittal::callDate(n.date), n.memberType, QStringLiteral("0"), n.listKind,
               n.patientKind, n.category})
        .recordCount();
});

// The claim picker's list of a membership type (all time, any category).
LIST_BENCH(PickerList, [](data::Db& db, const Newest& n) {
    return db.call(QStringLiteral("Davrelon..Davre_GetForTransmittal"), {n.memberType, QString()})
        .recordCount();
});

// The batch window's grid of the newest transmittal's batch.
LIST_BENCH(BatchGrid, [](data::Db& db, const Newest& n) {
    return db
        .call(QStringLiteral("Davrelon..Davre_TransmittalListByBatch"),
              {transmittal::callDate(n.date), n.memberType, n.batch, n.patientKind, n.number, 0})
        .recordCount();
});

// The claims of the month up to the newest transmittal, by the list's code.
int claimsOfMonth(data::Db& db, const Newest& n, const QString& code) {
    return db
        .call(QStringLiteral("Davrelon..Davre_GetClaimsTransmitted"),
              {transmittal::callDate(n.date.addMonths(-1)), transmittal::callDate(n.date), code,
               QStringLiteral("0")})
        .recordCount();
}

// The claims transmitted in the month, and the same period with the insurer's receipt stamps.
LIST_BENCH(TransmittedOfMonth,
           [](data::Db& db, const Newest& n) { return claimsOfMonth(db, n, QStringLiteral("1")); });
LIST_BENCH(ReceiptsOfMonth,
           [](data::Db& db, const Newest& n) { return claimsOfMonth(db, n, QStringLiteral("5")); });

// The work table's refresh: the window open, each choice of the transmittal type lists the
// claims waiting in the work table for the chosen membership type.
void WorkTableRefresh(benchmark::State& state) {
    const auto db = openIndexed(static_cast<int>(state.range(0)), false);
    useDatabase(db);
    bench_support::QuietMessages messages;
    ui::Messages::install(&messages);
    auto& window = ui::Instances::get<transmittal::frmTransmittalReport>();
    window.Form_Load();
    int choice = 0;
    for (auto _ : state) {
        window.optTransType_Click(1 + choice++ % 2);
    }
    ui::Instances::unloadAll();
    ui::Messages::install(nullptr);
    state.counters["messages"] = messages.shown;
}
BENCHMARK(WorkTableRefresh)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
