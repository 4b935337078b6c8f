// Money reports against a bare read of their own rows, on the demo databases of 5,000, 50,000
// and 500,000 admissions (DAVRELON_BENCH_SIZES chooses others), found as bench/BenchDatabases.h
// finds them; SQLite.
//
// Each case times the report's data as the viewer asks for it and, in the same iterations, a
// bare read of its rows through Qt's driver alone (the rows' own columns and their claim's row,
// nothing computed), both warm (one untimed round first); "ratio" is the report's CPU time over
// the bare read's, "cpu_ms" and "bare_ms" the two, "rows" the bare read's rows and "report_rows"
// the report's (the same rows for the register). A report that costs what it shows keeps its ratio
// at every size.
//
// PaymentRegisterYear: the payment register of the year up to the demo's newest payment
// (DavreRep_MoneyPayments, scope PERIOD: the hospital's and the doctors' payments with each
// claim's amounts and standing) against its payments and their claims' rows.
// DoctorAgingSnapshot: the doctors' aging of the month of the newest discharge made (every
// unpaid fee of a discharge up to the month's end added up by doctor and age), rolled back
// after each iteration, against the same fee rows with their discharge.
// DoctorAgingPrint: the same month printed as stored, against the stored rows.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include "BenchDatabases.h"
#include "BenchSupport.h"
#include "data/ClaimMoney.h"
#include "data/Db.h"

namespace {

void sizes(benchmark::internal::Benchmark* bench) {
    bench_databases::applySizes(bench, QStringLiteral("5000,50000,500000"));
    bench->Unit(benchmark::kMillisecond);
}

// A statement read through Qt's driver alone, every value of every row touched; its rows.
int bareRead(data::Db& db, const QString& sql, const QVariantList& params) {
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int p = 0; p < params.size(); ++p) {
        q.bindValue(p, data::Db::bindable(params[p]));
    }
    if (!q.exec()) {
        qFatal("bare read failed: %s", qPrintable(sql));
    }
    int rows = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(q.value(c));
        }
        ++rows;
    }
    return rows;
}

// Runs the report and the bare read once each iteration and sets the counters: "rows" the bare
// read's, "report_rows" the report's. Where both read the same rows (`sameRows`) their counts
// must agree.
void againstBare(benchmark::State& state, const std::function<int()>& report,
                 const std::function<int()>& bare, bool sameRows) {
    double reportMs = 0;
    double bareMs = 0;
    // One round untimed first: both read warm, whichever of them the process runs first.
    int reportRows = report();
    int bareRows = bare();
    for (auto _ : state) {
        double t = bench_support::threadCpuMs();
        reportRows = report();
        reportMs += bench_support::threadCpuMs() - t;
        state.PauseTiming();
        t = bench_support::threadCpuMs();
        bareRows = bare();
        bareMs += bench_support::threadCpuMs() - t;
        state.ResumeTiming();
    }
    if (sameRows && reportRows != bareRows) {
        state.SkipWithError(qPrintable(QStringLiteral("the report read %1 rows, the bare read %2")
                                           .arg(reportRows)
                                           .arg(bareRows)));
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = bareRows;
    state.counters["report_rows"] = reportRows;
    state.counters["cpu_ms"] = reportMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0 ? reportMs / bareMs : 0;
}

QString mdY(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

void PaymentRegisterYear(benchmark::State& state) {
    const auto db = bench_support::useDemo(static_cast<int>(state.range(0)));
    const QDate last =
        db->scalar(QStringLiteral("SELECT MAX(DatePaid) FROM Davrelon.tbMedPayment")).toDate();
    const QDate first = last.addDays(-364);
    // The register's payments (the hospital's, the doctors' register's and the paid doctor rows
    // of the older rule) with their claim's row, in the register's order: the columns its pages
    // show, as stored (the payment's claim, receipt, voucher, day, payee's code, amount, tax and
    // net; the patient's names, member number and member type).
    const QString bare =
        QStringLiteral(
            "SELECT X.*, P.LastName, P.FirstName, P.MiddleName, P.MemberNumber, P.MemberType "
            "FROM (SELECT Y.IDNum, Y.ORNumber, Y.APVNum, Y.DatePaid, NULL AS DocCode, Y.Amount, "
            "Y.Tax, NULL AS Net FROM Davrelon.tbMedPayment Y WHERE Y.DatePaid >= ? AND "
            "Y.DatePaid < ? UNION ALL SELECT Z.IDNum, Z.ORNumber, Z.APV, Z.DatePaid, Z.DocCode, "
            "Z.Amount, Z.WTax, Z.Net FROM Davrelon.tbMedDoctorPayment Z WHERE Z.DatePaid >= ? "
            "AND Z.DatePaid < ? UNION ALL SELECT D.IDNum, D.ORNumber, NULL, D.DatePaid, "
            "D.DocCode, D.Payment, D.WTax, D.Net FROM Davrelon.tbMedDoctors D WHERE D.DatePaid "
            ">= ? AND D.DatePaid < ? AND %1) X JOIN Davrelon.tbMedPatient P ON P.IDNum = X.IDNum "
            "ORDER BY X.DatePaid, X.ORNumber, P.LastName, X.IDNum")
            .arg(data::claimMoney::paidDoctorRowSql("D"));
    const QDate until = last.addDays(1);
    againstBare(
        state,
        [&] {
            return db
                ->call(QStringLiteral("DavreRep_MoneyPayments"),
                       {QStringLiteral("PERIOD"), mdY(first), mdY(last)})
                .recordCount();
        },
        [&] {
            return bareRead(*db, bare, {first, until, first, until, first, until});
        },
        true);
}
BENCHMARK(PaymentRegisterYear)->Apply(sizes);

// The month of the demo's newest discharge, as the month's report dialog hands it over.
QDate agingMonth(data::Db& db) {
    const QDate last =
        db.scalar(QStringLiteral("SELECT MAX(DcrDate) FROM Davrelon.tbMedPatient")).toDate();
    return QDate(last.year(), last.month(), last.daysInMonth());
}

// The fee rows the month's snapshot adds up (each with its discharge).
QString agingFeeRows() {
    return QStringLiteral(
        "SELECT D.DocCode, P.DcrDate, COALESCE(D.DavrelonPF, 0) FROM Davrelon.tbMedDoctors D JOIN "
        "Davrelon.tbMedPatient P ON P.IDNum = D.IDNum WHERE P.DcrDate < ? AND "
        "COALESCE(D.DavrelonPF, 0) > 0 AND D.DocCode IS NOT NULL");
}

QVariantList agingArgs(const QDate& month) {
    return {QStringLiteral("MONTH"), mdY(month), QStringLiteral("BENCH")};
}

void DoctorAgingSnapshot(benchmark::State& state) {
    const auto db = bench_support::useDemo(static_cast<int>(state.range(0)));
    const QDate month = agingMonth(*db);
    const QString stored = QStringLiteral(
        "SELECT COUNT(*) FROM Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth WHERE "
        "For_Month = ? AND For_Year = ?");
    const QVariantList storedKey{QLocale::c().monthName(month.month()), month.year()};
    if (db->scalar(stored, storedKey).toInt() != 0) {
        bench_databases::skip(state, QStringLiteral("the month has a stored snapshot"));
        return;
    }
    againstBare(
        state,
        [&] {
            data::Transaction undone(*db);
            // Made, printed and left without a commit: the snapshot goes with the rollback.
            return db->call(QStringLiteral("DavreRep_DoctorAgingReport"), agingArgs(month))
                .recordCount();
        },
        [&] { return bareRead(*db, agingFeeRows(), {month.addDays(1)}); }, false);
}
BENCHMARK(DoctorAgingSnapshot)->Apply(sizes);

void DoctorAgingPrint(benchmark::State& state) {
    const auto db = bench_support::useDemo(static_cast<int>(state.range(0)));
    const QDate month = agingMonth(*db);
    data::Transaction undone(*db);
    db->call(QStringLiteral("DavreRep_DoctorAgingReport"), agingArgs(month));
    const QString stored = QStringLiteral(
        "SELECT S.DoctorID, S.Bucket, S.Amount FROM "
        "Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth S WHERE S.For_Month = ? AND "
        "S.For_Year = ?");
    const QVariantList storedKey{QLocale::c().monthName(month.month()), month.year()};
    againstBare(
        state,
        [&] {
            return db->call(QStringLiteral("DavreRep_DoctorAgingReport"), agingArgs(month))
                .recordCount();
        },
        [&] { return bareRead(*db, stored, storedKey); }, false);
    // Left without a commit: the snapshot goes with the rollback.
}
BENCHMARK(DoctorAgingPrint)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench_support::runBenchmarks(argc, argv);
    std::printf("messages shown: %d\n", bench_support::programMessages().shown);
    return result;
}
