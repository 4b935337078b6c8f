// The insurer's payments on the demo databases of 5,000 and 500,000 admissions
// (DAVRELON_BENCH_SIZES chooses others; DAVRELON_BENCH_PG adds the PostgreSQL ones), found as
// bench/BenchDatabases.h finds them: what the payment list reads when a claim of 10 payments
// opens, one posting (a fresh cashier's receipt, then the receipt checked with the cashier, locked
// and its use checked, payment, split), and the free amount of a receipt that 200 payments use.
// Each runs in a transaction that is rolled back, so the demo database is left as it was. The time
// should not grow with the database.
#include <benchmark/benchmark.h>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "outside/ClaimPayments.h"
#include "outside/PaymentLookups.h"
#include "outside/PaymentPosting.h"

namespace {

void paymentSizes(benchmark::internal::Benchmark* bench) {
    const bool postgres = !qEnvironmentVariable("DAVRELON_BENCH_PG").isEmpty();
    for (const int size : bench_databases::sizesOfRun(QStringLiteral("5000,500000"))) {
        bench->Args({size, 0});
        if (postgres) {
            bench->Args({size, 1});
        }
    }
}

// A claim of 10 payments under receipts of its own, and a receipt of 200 payments of other
// claims, added inside the open transaction.
void addPayments(data::Db& db) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('BENCHPAY')"));
    for (int i = 1; i <= 10; ++i) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, "
                                  "PaymentOrder, Amount, Tax) VALUES ('BENCHPAY', ?, ?, 100, 2)"),
                   {QStringLiteral("ORB%1").arg(i), QString::number(i)});
    }
    for (int i = 1; i <= 200; ++i) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, "
                                  "PaymentOrder, Amount) VALUES (?, 'ORBENCH200', '1', 10)"),
                   {QStringLiteral("BENCH%1").arg(i)});
    }
}

template <class Work>
void runPayments(benchmark::State& state, Work work) {
    const auto db =
        bench_databases::openIndexed(static_cast<int>(state.range(0)), state.range(1) != 0);
    data::Transaction tx(*db);
    addPayments(*db);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(work(*db, ++n));
    }
    state.SetLabel(state.range(1) != 0 ? "PostgreSQL" : "SQLite");
}

void OpenClaimList(benchmark::State& state) {
    runPayments(state, [](data::Db& db, int) {
        outside::ClaimPayments payments;
        payments.load(db, QStringLiteral("BENCHPAY"));
        const ui::Money claimed =
            outside::claimedAmount(db, QStringLiteral("BENCHPAY"), QStringLiteral("HCI"));
        const int doctors =
            db.call(QStringLiteral("Davre_LoadOR_PFPayment"), {QStringLiteral("BENCHPAY")})
                .recordCount();
        return payments.PaymentList().Count() + doctors + static_cast<int>(claimed.raw());
    });
}
BENCHMARK(OpenClaimList)->Apply(paymentSizes);

void PostOnePayment(benchmark::State& state) {
    runPayments(state, [](data::Db& db, int n) {
        // A fresh receipt of the cashier each round, so that the receipt's use stays one payment.
        const QString receipt = QStringLiteral("ORPOST%1").arg(n);
        db.execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, "
                                  "Amount) VALUES (?, 'PHIC', 'PH', 1000)"),
                   {receipt});
        outside::PaymentPost post;
        post.idNum = QStringLiteral("BENCHPAY");
        post.orNumber = receipt;
        post.datePaid = QDate(2024, 3, 5);
        post.amount = ui::Money(490);
        post.split = {ui::Money(300), ui::Money(150), ui::Money(40), ui::Money(10), ui::Money(10)};
        post.userId = QStringLiteral("BENCH");
        post.receiptAmount = ui::Money(1000);
        return outside::postPayment(db, post).size();
    });
}
BENCHMARK(PostOnePayment)->Apply(paymentSizes);

void FreeAmountOfAReceipt(benchmark::State& state) {
    runPayments(state, [](data::Db& db, int) {
        return outside::receiptUse(db, QStringLiteral("ORBENCH200")).raw();
    });
}
BENCHMARK(FreeAmountOfAReceipt)->Apply(paymentSizes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
