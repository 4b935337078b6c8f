// The slashing of a claim of 300 charge items on databases of 5,000 and 500,000 admissions
// (DAVRELON_BENCH_SIZES chooses others), made here once per run (SQLite in a temporary folder;
// with DAVRELON_BENCH_PG, PostgreSQL databases bench_slashing_N): every admission with two
// charge lines, slashing work rows and compensable lines; the claim of the bench with 300 lines
// (drugs, laboratory, O.R.) and its computation. Each case is what a window runs for one action
// of a clerk, in a transaction rolled back afterwards: the activation of the 300 items, one tag
// with its recompute chain, an over-medication save of every row, the distribution's save of
// every share with the statement of account. The time should follow the claim's items, not the
// admissions behind it.
#include <benchmark/benchmark.h>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "computation/OverMedication.h"
#include "computation/PhicDistribution.h"
#include "computation/SlashingWork.h"
#include "data/BatchInsert.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "server/Schema.h"

namespace {

// The background admissions are numbered from 100001 up to 100000 plus the size, so 500,000 of
// them end at 600000 and this number stays clear of them. A size of 800,001 or more would reach it
// and mix a background bill into the claim.
const QString& slashingBenchClaim() {
    static const QString id = QStringLiteral("900001");
    return id;
}

// Differs from U1, who owns the background work rows, and from OTHER, for whom the activation case
// writes.
const QString& slashingBenchUser() {
    static const QString user = QStringLiteral("BENCH");
    return user;
}

// Passed to madeDatabase as the filling function. Each add() gives its values by position, so they
// must keep the order of the column list its batch was made with.
void fillSlashingBench(data::Db& db, int admissions) {
    server::createSchema(db);
    data::Transaction tx(db);
    data::BatchInsert bills(
        db, QStringLiteral("Billing.tbBillDailyBill"),
        {QStringLiteral("IDNum"), QStringLiteral("ItemID"), QStringLiteral("Description"),
         QStringLiteral("RevenueID"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
         QStringLiteral("LocationID"), QStringLiteral("RefNum"), QStringLiteral("TransDate")});
    data::BatchInsert work(
        db, QStringLiteral("Davrelon.Davre_DumpCompensable"),
        {QStringLiteral("IDNum"), QStringLiteral("UserID"), QStringLiteral("Code"),
         QStringLiteral("Description"), QStringLiteral("RevenueID"), QStringLiteral("RefNum"),
         QStringLiteral("LocationID"), QStringLiteral("Position"), QStringLiteral("Quantity"),
         QStringLiteral("Amount"), QStringLiteral("isCompensable"), QStringLiteral("QtyAllowed"),
         QStringLiteral("AmountAllowed"), QStringLiteral("isHMO"), QStringLiteral("LineNo")});
    data::BatchInsert lines(
        db, QStringLiteral("Davrelon.Davre_Compensable"),
        {QStringLiteral("IDNum"), QStringLiteral("Code"), QStringLiteral("RevenueID"),
         QStringLiteral("Description"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
         QStringLiteral("isCompensable"), QStringLiteral("Position"),
         QStringLiteral("isDistribute"), QStringLiteral("PHICAmount"), QStringLiteral("LineNo")});
    // A fixed time rather than the clock, so that each fill posts the same charges.
    const QDateTime posted(QDate(2025, 3, 1), QTime(9, 0));
    for (int i = 1; i <= admissions; ++i) {
        const QString id = QString::number(100000 + i);
        bills.add({id, QStringLiteral("PAR"), QStringLiteral("Paracetamol"), QStringLiteral("PH"),
                   10, 450.0, QStringLiteral("20"), QStringLiteral("P%1").arg(i), posted});
        bills.add({id, QStringLiteral("CBC"), QStringLiteral("CBC"), QStringLiteral("LB"), 1, 800.0,
                   QStringLiteral("30"), QStringLiteral("L%1").arg(i), posted});
        // One admission in ten gets a work row and a compensable line: 5,000 admissions give
        // 10,000 bill lines but 500 rows in each of the other two tables.
        if (i % 10 == 0) {
            // the admission's drug line: the bill's line 2i - 1 (its lines numbered as billed)
            const int lineNo = 2 * i - 1;
            work.add({id, QStringLiteral("U1"), QStringLiteral("PAR"),
                      QStringLiteral("Paracetamol"), QStringLiteral("PH"),
                      QStringLiteral("P%1").arg(i), QStringLiteral("20"), QStringLiteral("2"), 10,
                      450.0, 0, 10, 450.0, 0, lineNo});
            lines.add({id, QStringLiteral("PAR"), QStringLiteral("PH"),
                       QStringLiteral("Paracetamol"), 10, 450.0, 0, QStringLiteral("2"), 0, 0.0,
                       lineNo});
        }
    }
    // The claim of the bench: 100 drugs, 150 laboratory tests, 50 O.R. items.
    for (int k = 1; k <= 300; ++k) {
        const bool drug = k <= 100;
        const bool operatingRoom = k > 250;
        // Billed after the background lines, so their numbering is not shifted. The amounts run
        // from 101 for item 1 to 400 for item 300, which makes every line's amount distinct.
        bills.add({slashingBenchClaim(), QStringLiteral("IT%1").arg(k),
                   QStringLiteral("Item %1").arg(k),
                   drug            ? QStringLiteral("PH")
                   : operatingRoom ? QStringLiteral("OR")
                                   : QStringLiteral("LB"),
                   2, 100.0 + k, drug ? QStringLiteral("20") : QStringLiteral("30"),
                   QStringLiteral("B%1").arg(k), posted});
    }
    // The batches are finished before the commit, so that what they write belongs to this
    // transaction.
    bills.finish();
    work.finish();
    lines.finish();
    // Set figures, not sums of the lines above: the drug lines' amounts add up to 15,050, the
    // laboratory's to 41,325 and the operating room's to 18,775.
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, UserID, MedDrug, "
                              "MedOthers, MedOR) VALUES (?, ?, ?, ?, ?)"),
               {slashingBenchClaim(), slashingBenchUser(), 5000.0, 8000.0, 3000.0});
    // A transaction left without a commit rolls back, and the whole fill would be lost.
    tx.commit();
}

enum class SlashingStep { Activate, Tag, OverMedication, Distribution };

// Brings the claim to one starting state outside the timed loop, then runs the chosen step in a
// transaction per iteration. As each is rolled back, every iteration, and every later case on the
// same database, meets the same rows.
void runSlashingBench(benchmark::State& state, bool postgres, SlashingStep step) {
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const int admissions = static_cast<int>(state.range(0));
    const auto db = bench_databases::madeDatabase(QStringLiteral("slashing"), admissions, postgres,
                                                  fillSlashingBench);
    bench_support::useSession(db);
    computation::SlashingWork work(*db, slashingBenchClaim());
    const std::vector<computation::SlashingItem> items =
        computation::slashingItemsOf(work.userItems(slashingBenchUser()));
    // The work rows, compensable lines and computed rows the later steps start from (kept).
    if (!work.hasWorkRows(slashingBenchUser())) {
        // Runs before any transaction of the loop is begun, so the rollbacks do not undo it. The
        // first case on a database does this work and later ones find the rows, which lets any
        // case also be run alone.
        work.activate(items, slashingBenchUser(), QStringLiteral("O"), QStringLiteral("1"));
        work.recompute(slashingBenchUser());
    }
    // Built once here so that the loop times the saves and not the making of their input. Each
    // share is 10, or 3,000 over the 300 items.
    std::vector<computation::AllowedRow> allowed;
    std::vector<computation::PhicShare> shares;
    for (const computation::SlashingItem& item : items) {
        allowed.push_back({item.code, item.revenueId, item.lineNo, 1, 50, false});
        shares.push_back({item.lineNo, 10});
    }
    computation::OverMedicationWork overMedication(*db, slashingBenchClaim());
    computation::PhicDistributionWork distribution(*db, slashingBenchClaim());
    // Read after the work rows exist and before the loop. Both values stay true for each iteration
    // because the rollback restores the state they were read from.
    const qint64 openedRows = overMedication.opened();
    const computation::PhicOpened openedLines = distribution.opened();
    qint64 rows = 0;
    for (auto _ : state) {
        // The begin and the rollback are inside the timed loop, so their cost is part of each
        // figure.
        db->beginTransaction();
        switch (step) {
            case SlashingStep::Activate:
                // The setup has already activated the items for the bench user, so another user is
                // given here.
                work.activate(items, QStringLiteral("OTHER"), QStringLiteral("O"),
                              QStringLiteral("1"));
                break;
            case SlashingStep::Tag:
                // The 151st item, the same one in each iteration: without the rollback, the second
                // iteration would tag an item already tagged.
                work.tag(items[150], true, slashingBenchUser());
                break;
            case SlashingStep::OverMedication: {
                qint64 opened = openedRows;  // each run rolled back
                overMedication.saveForUser(allowed, slashingBenchUser(), opened,
                                           slashingBenchUser());
                break;
            }
            case SlashingStep::Distribution: {
                // A fresh copy for each save, so that openedLines itself stays as it was read.
                computation::PhicOpened opened = openedLines;
                distribution.save(shares, slashingBenchUser(), opened);
                break;
            }
        }
        rows = static_cast<qint64>(items.size());
        db->rollback();
    }
    state.counters["rows"] = static_cast<double>(rows);
    // A claim with another number of items would be a different amount of work, so its time is
    // reported as an error instead of being compared.
    if (rows != 300) {
        state.SkipWithError("the claim's items not found");
    }
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

void ActivateThreeHundredItems(benchmark::State& state, bool postgres) {
    runSlashingBench(state, postgres, SlashingStep::Activate);
}
void TagOneItemAndRecompute(benchmark::State& state, bool postgres) {
    runSlashingBench(state, postgres, SlashingStep::Tag);
}
void SaveOverMedication(benchmark::State& state, bool postgres) {
    runSlashingBench(state, postgres, SlashingStep::OverMedication);
}
void SaveDistribution(benchmark::State& state, bool postgres) {
    runSlashingBench(state, postgres, SlashingStep::Distribution);
}

// The size becomes the benchmark's first argument, which runSlashingBench reads as range(0).
void slashingBenchSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,500000"));
}

// The capture's second argument names the case, as in ActivateThreeHundredItems/SQLite, and the
// third is passed as postgres.
BENCHMARK_CAPTURE(ActivateThreeHundredItems, SQLite, false)->Apply(slashingBenchSizes);
BENCHMARK_CAPTURE(TagOneItemAndRecompute, SQLite, false)->Apply(slashingBenchSizes);
BENCHMARK_CAPTURE(SaveOverMedication, SQLite, false)->Apply(slashingBenchSizes);
BENCHMARK_CAPTURE(SaveDistribution, SQLite, false)->Apply(slashingBenchSizes);
// Registered whether or not PostgreSQL is in use: the check at the top of runSlashingBench decides
// at run time.
BENCHMARK_CAPTURE(ActivateThreeHundredItems, PostgreSQL, true)->Apply(slashingBenchSizes);
BENCHMARK_CAPTURE(TagOneItemAndRecompute, PostgreSQL, true)->Apply(slashingBenchSizes);
BENCHMARK_CAPTURE(SaveOverMedication, PostgreSQL, true)->Apply(slashingBenchSizes);
BENCHMARK_CAPTURE(SaveDistribution, PostgreSQL, true)->Apply(slashingBenchSizes);

}  // namespace

// The cases register themselves as static objects before main starts, so nothing is left to
// register here.
int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
