// Renders a register of 1,000 and 10,000 rows to PDF and to a spreadsheet, and reports the
// time, the pages, the process's peak memory and how much the resident memory grew while the
// pages after the fifth were made (it stays flat: pages are drawn and written one at a time).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "data/Db.h"
#include "printing/engine/Output.h"
#include "printing/engine/Report.h"
#include "printing/engine/Template.h"
#include "printing/engine/XlsxExport.h"

namespace {

const char* const registerTemplate = R"(
<report page="Letter" orientation="landscape" size="8">
  <param name="@ROWS" type="number"/>
  <data>SELECT IDNum, PatientName, MemberNumber, TransDate, Hospital, PF, Hospital + PF AS Total,
               Batch
        FROM Davrelon.tbBenchRegister WHERE Seq &lt;= {?@ROWS} ORDER BY Batch, Seq</data>
  <list title="REGISTER OF TRANSMITTED CLAIMS">
    <group key="{Batch}" label="Transmittal {Batch}" repeat="true"/>
    <column field="IDNum" title="Adm. No." width="22"/>
    <column field="PatientName" title="Patient" width="70"/>
    <column field="MemberNumber" title="Member No." width="32"/>
    <column field="TransDate" title="Transmitted" width="25" format="mm/dd/yyyy"/>
    <column field="Hospital" title="Hospital" width="28" align="right" format="#,##0.00" total="sum"/>
    <column field="PF" title="Prof. Fees" width="28" align="right" format="#,##0.00" total="sum"/>
    <column field="Total" title="Total" width="30" align="right" format="#,##0.00" total="sum"/>
  </list>
</report>)";

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Fixture {
    Fixture() : db(dir.path()) {
        db.execute(QStringLiteral(
            "CREATE TABLE Davrelon.tbBenchRegister (Seq INTEGER, IDNum TEXT, PatientName TEXT, "
            "MemberNumber TEXT, TransDate DATE, Hospital NUMERIC(18,4), PF NUMERIC(18,4), Batch "
            "TEXT)"));
        data::Transaction tx(db);
        for (int i = 1; i <= 10000; ++i) {
            db.execute(
                QStringLiteral("INSERT INTO Davrelon.tbBenchRegister VALUES (?, ?, ?, ?, ?, "
                               "?, ?, ?)"),
                {i, QString::number(100000 + i),
                 QStringLiteral("PATIENT %1, NAME OF THE PATIENT").arg(i),
                 QStringLiteral("19-%1-7").arg(500000000 + i), QDate(2014, 1, 1).addDays(i % 365),
                 1000.0 + (i % 97) * 12.5, 300.0 + (i % 13) * 50.0,
                 QStringLiteral("T-%1").arg(i / 250, 4, 10, QLatin1Char('0'))});
        }
        tx.commit();
        def = engine::parseTemplate(registerTemplate, QStringLiteral("Register.rpt"), dir.path());
    }
    std::shared_ptr<engine::Report> report(int rows) {
        auto r = std::make_shared<engine::Report>(def);
        r->setConnection(&db);
        r->setReportTitle(QStringLiteral("DEMO HOSPITAL"));
        r->setReportComments(QStringLiteral("1 Rizal Street, Manila"));
        r->ParameterFields().Item(1).AddCurrentValue(rows);
        return r;
    }
    QTemporaryDir dir;
    data::Db db;
    std::shared_ptr<const engine::ReportDef> def;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RegisterToPdf(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QString path = fixture().dir.filePath(QStringLiteral("register.pdf"));
    int pages = 0;
    long atFifth = 0;
    long highest = 0;
    for (auto _ : state) {
        auto report = fixture().report(rows);
        engine::exportPdf(*report, path, [&](int page) {
            pages = page;
            const long rss = bench_support::residentKb();
            if (page == 5) {
                atFifth = rss;
                highest = rss;
            }
            highest = std::max(highest, rss);
        });
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = static_cast<double>(QFile(path).size()) / 1024.0;
    state.counters["rss_growth_after_page5_kb"] = static_cast<double>(highest - atFifth);
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb()) / 1024.0;
}

void BM_RegisterToXlsx(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QString path = fixture().dir.filePath(QStringLiteral("register.xlsx"));
    long before = 0;
    long after = 0;
    for (auto _ : state) {
        auto report = fixture().report(rows);
        before = bench_support::residentKb();
        engine::exportXlsx(*report, path);
        after = bench_support::residentKb();
    }
    state.counters["rows"] = rows;
    state.counters["xlsx_kb"] = static_cast<double>(QFile(path).size()) / 1024.0;
    state.counters["rss_growth_kb"] = static_cast<double>(after - before);
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb()) / 1024.0;
}

BENCHMARK(BM_RegisterToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterToXlsx)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
