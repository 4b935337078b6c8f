// The payment registers and payment-status lists on the demo databases of 5,000 and 500,000
// admissions (DAVRELON_BENCH_SIZES chooses others; DAVRELON_BENCH_PG adds the PostgreSQL ones):
// the cashier's receipts of one month, the register list of one month and the breakdown of one
// receipt, and a payment-status list of one month prepared and listed. Each runs in a
// transaction that is rolled back over a month of its own (200 claims paid under 20 receipts in
// January 1990, before any demo admission), so the rows each read returns are the same at both
// sizes: the time should not grow with the database. The register lists as the window opens (no
// period) list the 1,000 receipts paid last with their sums (at 5,000 every receipt of the
// demo: 702, 260 of them of member type "1"): the payments summed are those of the demo's
// receipts, a batch of at most 25 claims each (4.6 a receipt at 5,000, 24 at 500,000).
#include <benchmark/benchmark.h>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "outside/PaymentStatusList.h"
#include "outside/ReceiptSearch.h"

namespace {

const QDate kReportsMonthStart(1990, 1, 1);
const QDate kReportsMonthEnd(1990, 1, 31);

void reportSizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizesOnEngines(bench, QStringLiteral("5000,500000"));
}

// 200 claims of 1,000.00 paid in the month, 10 under each of 20 receipts (some short, some in
// full, some too much), and the cashier's line of each receipt.
void addMonth(data::Db& db) {
    for (int i = 0; i < 200; ++i) {
        const QString id = QStringLiteral("BENCHR%1").arg(i);
        const QDate day = kReportsMonthStart.addDays(i % 31);
        db.execute(
            QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, FirstName, "
                           "MemberType, AdmDate, DcrDate) VALUES (?, 'BENCH', ?, '1', ?, ?)"),
            {id, id, QDateTime(day.addDays(-3), QTime(8, 0)), QDateTime(day, QTime(10, 0))});
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, MedRoomBoard) "
                                  "VALUES (?, 1000)"),
                   {id});
        const int amount = i % 3 == 0 ? 800 : (i % 3 == 1 ? 1000 : 1100);
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, "
                                  "PaymentOrder, Amount, APVNum, DatePaid) VALUES (?, ?, '1', ?, "
                                  "?, ?)"),
                   {id, QStringLiteral("ORBENCH%1").arg(i / 10), amount,
                    QStringLiteral("APVBENCH%1").arg(i / 10), day});
    }
    for (int r = 0; r < 20; ++r) {
        db.execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, RefNum, "
                                  "TransDate, Amount) VALUES ('PHIC', 'PH', ?, ?, 9600)"),
                   {QStringLiteral("ORBENCH%1").arg(r),
                    QDateTime(kReportsMonthStart.addDays(r), QTime(9, 0))});
    }
}

template <class Work>
void runReports(benchmark::State& state, Work work) {
    const bool postgres = state.range(1) != 0;
    if (bench_databases::skipped(state, postgres)) {
        return;
    }
    const auto db = bench_databases::openIndexed(static_cast<int>(state.range(0)), postgres);
    data::Transaction tx(*db);
    addMonth(*db);
    for (auto _ : state) {
        benchmark::DoNotOptimize(work(*db));
    }
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

void ReceiptSearchOfAMonth(benchmark::State& state) {
    runReports(state, [](data::Db& db) {
        return outside::cashierReceipts(db, kReportsMonthStart, kReportsMonthEnd,
                                        state::InsurerReceipts::PaidByInsurerAccounts)
            .size();
    });
}
BENCHMARK(ReceiptSearchOfAMonth)->Apply(reportSizes);

void RegisterListOfAMonth(benchmark::State& state) {
    runReports(state, [](data::Db& db) {
        return db
            .call(QStringLiteral("Davre_ORListAllByDateRange"),
                  {QString(), QStringLiteral("01/01/1990"), QStringLiteral("01/31/1990")})
            .recordCount();
    });
}
BENCHMARK(RegisterListOfAMonth)->Apply(reportSizes);

// The payment registers' window as it opens: the receipts of member type "1", no search, no
// period (the 1,000 paid last with their sums), and the same for every member type.
void RegisterListAtOpening(benchmark::State& state) {
    runReports(state, [](data::Db& db) {
        return db.call(QStringLiteral("Davre_ORList"), {QStringLiteral("1"), QString()})
            .recordCount();
    });
}
BENCHMARK(RegisterListAtOpening)->Apply(reportSizes);

void RegisterListOfEveryType(benchmark::State& state) {
    runReports(state, [](data::Db& db) {
        return db.call(QStringLiteral("Davre_ORListAll"), {QString()}).recordCount();
    });
}
BENCHMARK(RegisterListOfEveryType)->Apply(reportSizes);

void RegisterBreakdownOfAReceipt(benchmark::State& state) {
    runReports(state, [](data::Db& db) {
        return db.call(QStringLiteral("Davre_ORBreakDownList"), {QStringLiteral("ORBENCH7"), "1"})
                   .recordCount() +
               db.call(QStringLiteral("Davre_APVBreakDownListAll"), {QStringLiteral("APVBENCH7")})
                   .recordCount();
    });
}
BENCHMARK(RegisterBreakdownOfAReceipt)->Apply(reportSizes);

void PaymentStatusOfAMonth(benchmark::State& state) {
    runReports(state, [](data::Db& db) {
        db.call(QStringLiteral("DavreRep_GetPaymentUnderPaidAll"),
                {QStringLiteral("01/01/1990"), QStringLiteral("01/31/1990"), QStringLiteral("1"),
                 QStringLiteral("BENCH")});
        return outside::paymentStatusPatients(db).size();
    });
}
BENCHMARK(PaymentStatusOfAMonth)->Apply(reportSizes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
