// Renders a register of 1,000, 10,000 and 50,000 rows to PDF and to a spreadsheet, and reports
// the time, the pages, the rows of data the engine held at once and the memory: the process's
// resident memory at its highest while the report was made (its high-water mark is reset
// before each run), and how much that is above what it held before.
//
// BM_RegisterPdfWriterAlone is the yardstick of the PDF run: it draws the same pages (the same
// painter calls, recorded from the engine page by page while its clock is stopped) with
// QPdfWriter alone. The time of BM_RegisterToPdf over it is what the engine costs
// on top of drawing (reading the rows, grouping, totals, laying out, counting the pages).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>

#include "data/Db.h"
#include "printing/engine/Output.h"
#include "printing/engine/Report.h"
#include "printing/engine/Rows.h"
#include "printing/engine/Template.h"
#include "printing/engine/XlsxExport.h"

namespace {

constexpr int mostRows = 50000;
constexpr int pdfResolution = 1200;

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

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char* name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// Starts the process's resident high-water mark again from what it holds now.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write("5");
    }
    engine::RowsHeld::resetPeak();
}

// The register's rows, written into the folder (made by a process of its own, so that the
// memory of writing them is not counted in the runs).
void writeRegister(const QString& folder) {
    data::Db db(folder);
    db.execute(QStringLiteral(
        "CREATE TABLE Davrelon.tbBenchRegister (Seq INTEGER, IDNum TEXT, PatientName TEXT, "
        "MemberNumber TEXT, TransDate DATE, Hospital NUMERIC(18,4), PF NUMERIC(18,4), Batch "
        "TEXT)"));
    // The register reads its rows in the order of an index, as the program's registers do.
    db.execute(
        QStringLiteral("CREATE INDEX Davrelon.ixBenchRegister ON tbBenchRegister (Batch, Seq)"));
    data::Transaction tx(db);
    for (int i = 1; i <= mostRows; ++i) {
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
}

QString& registerFolder() {
    static QString folder;
    return folder;
}

struct Fixture {
    Fixture() : db(registerFolder()) {
        def = engine::parseTemplate(registerTemplate, QStringLiteral("Register.rpt"),
                                    registerFolder());
    }
    std::shared_ptr<engine::Report> report(int rows) {
        auto r = std::make_shared<engine::Report>(def);
        r->setConnection(&db);
        r->setReportTitle(QStringLiteral("DEMO HOSPITAL"));
        r->setReportComments(QStringLiteral("1 Rizal Street, Manila"));
        r->ParameterFields().Item(1).AddCurrentValue(rows);
        return r;
    }
    QString file(const QString& name) const { return QDir(registerFolder()).filePath(name); }
    data::Db db;
    std::shared_ptr<const engine::ReportDef> def;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void memoryCounters(benchmark::State& state, long before, long peak) {
    state.counters["rss_before_mb"] = static_cast<double>(before) / 1024.0;
    state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
    state.counters["peak_over_before_mb"] = static_cast<double>(peak - before) / 1024.0;
    state.counters["rows_held_peak"] = engine::RowsHeld::peak();
}

void BM_RegisterToPdf(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QString path = fixture().file(QStringLiteral("register.pdf"));
    int pages = 0;
    long before = 0;
    long peak = 0;
    for (auto _ : state) {
        auto report = fixture().report(rows);
        before = statusKb("VmRSS");
        resetPeak();
        engine::exportPdf(*report, path, [&](int page) { pages = page; });
        peak = statusKb("VmHWM");
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = static_cast<double>(QFile(path).size()) / 1024.0;
    memoryCounters(state, before, peak);
}

// ---- The same pages drawn with QPdfWriter alone ----

// A page recorded at the PDF writer's resolution, so that it is drawn again as it was drawn.
class PagePicture : public QPicture {
  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return pdfResolution;
            default:
                return QPicture::metric(m);
        }
    }
};

// Takes each page from the engine with the clock stopped, then draws it on the PDF writer with
// the clock running: the same painter calls, on QPdfWriter alone.
class ReplaySink : public engine::PageSink {
  public:
    ReplaySink(benchmark::State& state, QPdfWriter& writer) : state_(state), writer_(writer) {}

    QPainter& beginPage(int) override {
        page_ = PagePicture();
        recorder_.begin(&page_);
        return recorder_;
    }
    void endPage() override {
        recorder_.end();
        state_.ResumeTiming();
        if (!pdf_.isActive()) {
            pdf_.begin(&writer_);
        } else {
            writer_.newPage();
        }
        pdf_.drawPicture(QPointF(0, 0), page_);
        state_.PauseTiming();
    }
    void finish() override {
        state_.ResumeTiming();
        if (pdf_.isActive()) {
            pdf_.end();
        }
    }

  private:
    benchmark::State& state_;
    QPdfWriter& writer_;
    PagePicture page_;
    QPainter recorder_;
    QPainter pdf_;
};

void BM_RegisterPdfWriterAlone(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QString path = fixture().file(QStringLiteral("alone.pdf"));
    int pages = 0;
    for (auto _ : state) {
        auto report = fixture().report(rows);
        const engine::PageSetup& setup = report->definition().page;
        QPdfWriter writer(path);
        writer.setResolution(pdfResolution);
        writer.setPageLayout(QPageLayout(setup.size, setup.orientation, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("Davrelon"));
        writer.setTitle(QFileInfo(report->fileName()).completeBaseName());
        state.PauseTiming();
        ReplaySink sink(state, writer);
        pages = engine::render(*report, sink);
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = static_cast<double>(QFile(path).size()) / 1024.0;
}

void BM_RegisterToXlsx(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QString path = fixture().file(QStringLiteral("register.xlsx"));
    long before = 0;
    long peak = 0;
    for (auto _ : state) {
        auto report = fixture().report(rows);
        before = statusKb("VmRSS");
        resetPeak();
        engine::exportXlsx(*report, path);
        peak = statusKb("VmHWM");
    }
    state.counters["rows"] = rows;
    state.counters["xlsx_kb"] = static_cast<double>(QFile(path).size()) / 1024.0;
    memoryCounters(state, before, peak);
}

BENCHMARK(BM_RegisterToPdf)->Arg(1000)->Arg(10000)->Arg(mostRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterPdfWriterAlone)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(mostRows)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterToXlsx)->Arg(1000)->Arg(10000)->Arg(mostRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir folder;
    registerFolder() = folder.path();
    const pid_t writer = fork();
    if (writer == 0) {
        QCoreApplication app(argc, argv);
        writeRegister(registerFolder());
        _exit(0);
    }
    int status = 0;
    if (writer < 0 || waitpid(writer, &status, 0) != writer || status != 0) {
        return 1;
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
