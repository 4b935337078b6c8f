// Renders a register of 1,000, 10,000 and 50,000 rows to PDF and to a spreadsheet, on SQLite
// and (with DAVRELON_BENCH_PG set) on PostgreSQL, and reports the time, the pages, the rows of data
// the engine held at once and the memory: the process's resident memory at its highest while the
// report was made (its high-water mark is reset before each run), and how much that is above what
// it held before.
//
// BM_RegisterPdfWriterAlone is the yardstick of the PDF run: the same register written by hand
// with QPdfWriter and QPainter alone, as a program without a report engine would: one query
// reads the rows, and a loop draws the page heading, the group headings, each row's cells, the
// group and grand totals at the places the template gives, with the template's fonts, breaking
// pages when the next band does not fit. The time of BM_RegisterToPdf over it is what the
// engine costs on top of that (its expressions, text fitting, grouping, the pages counted).
// The reference draws each text with QPainter::drawText, which lays it out again every time;
// the engine lays out a text that repeats (amounts, dates, labels) once per font and draws its
// line again where it repeats, so it may come in under the reference. A report whose bands all
// have their own heights and always print has its pages counted without reading its rows
// again; the engine still reads the rows twice (totals first, then the pages), holding a page
// of them, where the reference holds them all.
// BM_RegisterPdfReplay draws again the engine's own painter calls (recorded page by page while
// its clock is stopped): what the PDF writer costs for exactly the engine's pages.
//
// On PostgreSQL the register is the table of a database "bench_register" on the server of
// DAVRELON_BENCH_PG, made by the first run and kept for later ones.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <string_view>

#include "BenchDatabases.h"
#include "data/Db.h"
#include "printing/engine/Layout.h"
#include "printing/engine/Output.h"
#include "printing/engine/PagePainter.h"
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

QString& registerFolder() {
    static QString folder;
    return folder;
}

// Where the register is: the SQLite folder, or the PostgreSQL database.
QString registerLocation(bool postgres) {
    if (!postgres) {
        return registerFolder();
    }
    return bench_databases::withDatabase(qEnvironmentVariable("DAVRELON_BENCH_PG"),
                                         QStringLiteral("bench_register"));
}

// The register's rows, written into the database (by a process of its own, so that the memory
// of writing them is not counted in the runs). A PostgreSQL register already whole is kept.
void writeRegister(bool postgres) {
    if (postgres) {
        data::Db admin(qEnvironmentVariable("DAVRELON_BENCH_PG"));
        if (admin
                .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"),
                        {QStringLiteral("bench_register")})
                .toInt() == 0) {
            admin.execute(QStringLiteral("CREATE DATABASE bench_register"));
        }
    }
    data::Db db(registerLocation(postgres));
    if (postgres) {
        db.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS davrelon"));
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = ? AND "
                                     "tablename = ?"),
                      {QStringLiteral("davrelon"), QStringLiteral("tbbenchregister")})
                .toInt() > 0) {
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbBenchRegister"))
                    .toInt() == mostRows) {
                return;
            }
            db.execute(QStringLiteral("DROP TABLE Davrelon.tbBenchRegister"));
        }
    }
    db.execute(QStringLiteral(
        "CREATE TABLE Davrelon.tbBenchRegister (Seq INTEGER, IDNum TEXT, PatientName TEXT, "
        "MemberNumber TEXT, TransDate DATE, Hospital NUMERIC(18,4), PF NUMERIC(18,4), Batch "
        "TEXT)"));
    // The register reads its rows in the order of an index, as the program's registers do.
    db.execute(postgres ? QStringLiteral("CREATE INDEX ixBenchRegister ON Davrelon.tbBenchRegister "
                                         "(Batch, Seq)")
                        : QStringLiteral("CREATE INDEX Davrelon.ixBenchRegister ON "
                                         "tbBenchRegister (Batch, Seq)"));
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
    if (postgres) {
        db.execute(QStringLiteral("ANALYZE Davrelon.tbBenchRegister"));
    }
}

struct Fixture {
    explicit Fixture(bool postgres) : db(registerLocation(postgres)) {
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

// The fixture of an engine (state.range(1): 1 for PostgreSQL), made at its first use.
std::unique_ptr<Fixture>& fixtureOf(bool postgres) {
    static std::unique_ptr<Fixture> fixtures[2];
    return fixtures[postgres ? 1 : 0];
}

Fixture& fixture(const benchmark::State& state) {
    const bool postgres = state.range(1) != 0;
    std::unique_ptr<Fixture>& f = fixtureOf(postgres);
    if (!f) {
        f = std::make_unique<Fixture>(postgres);
    }
    return *f;
}

void memoryCounters(benchmark::State& state, long before, long peak) {
    state.counters["rss_before_mb"] = static_cast<double>(before) / 1024.0;
    state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
    state.counters["peak_over_before_mb"] = static_cast<double>(peak - before) / 1024.0;
    state.counters["rows_held_peak"] = engine::RowsHeld::peak();
}

void BM_RegisterToPdf(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    if (bench_databases::skipped(state, state.range(1) != 0)) {
        return;
    }
    const QString path = fixture(state).file(QStringLiteral("register.pdf"));
    int pages = 0;
    long before = 0;
    long peak = 0;
    for (auto _ : state) {
        auto report = fixture(state).report(rows);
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

// A PDF writer as the engine sets one up: its resolution, page and names.
void setUpWriter(QPdfWriter& writer, const engine::PageSetup& setup, const QString& title) {
    writer.setResolution(pdfResolution);
    writer.setPageLayout(QPageLayout(setup.size, setup.orientation, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Davrelon"));
    writer.setTitle(title);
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

void BM_RegisterPdfReplay(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    if (bench_databases::skipped(state, state.range(1) != 0)) {
        return;
    }
    const QString path = fixture(state).file(QStringLiteral("alone.pdf"));
    int pages = 0;
    for (auto _ : state) {
        auto report = fixture(state).report(rows);
        QPdfWriter writer(path);
        setUpWriter(writer, report->definition().page,
                    QFileInfo(report->fileName()).completeBaseName());
        state.PauseTiming();
        ReplaySink sink(state, writer);
        pages = engine::render(*report, sink);
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = static_cast<double>(QFile(path).size()) / 1024.0;
}

// ---- The register drawn by hand with QPdfWriter ----

struct DirectRow {
    QString cells[7];
    double amounts[3];
    QString batch;
};

// The cells of a row as the register shows them.
DirectRow directRow(const QSqlQuery& q, const QLocale& locale) {
    DirectRow r;
    r.cells[0] = q.value(0).toString();
    r.cells[1] = q.value(1).toString();
    r.cells[2] = q.value(2).toString();
    r.cells[3] = q.value(3).toDate().toString(QStringLiteral("MM/dd/yyyy"));
    for (int i = 0; i < 3; ++i) {
        r.amounts[i] = q.value(4 + i).toDouble();
        r.cells[4 + i] = locale.toString(r.amounts[i], 'f', 2);
    }
    r.batch = q.value(7).toString();
    return r;
}

// Draws the register: the bands' places and fonts are the template's, everything else is
// written out here.
int drawRegisterDirectly(data::Db& db, const engine::ReportDef& def, int rows, QPdfWriter& writer) {
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT IDNum, PatientName, MemberNumber, TransDate, Hospital, PF, "
                       "Hospital + PF AS Total, Batch FROM Davrelon.tbBenchRegister "
                       "WHERE Seq <= ? ORDER BY Batch, Seq"));
    q.addBindValue(rows);
    q.exec();
    std::vector<DirectRow> all;
    all.reserve(static_cast<size_t>(rows));
    while (q.next()) {
        all.push_back(directRow(q, locale));
    }

    const engine::BandDef& heading = def.pageHeader.front();
    const engine::BandDef& detail = def.detail.front();
    const engine::BandDef& groupHeader = def.groups.front().header.front();
    const engine::BandDef& groupFooter = def.groups.front().footer.front();
    const engine::BandDef& grandTotal = def.reportFooter.front();
    const double left = def.page.margins.left();
    const double top = def.page.margins.top();
    const double bottom = def.page.sizePoints().height() - def.page.margins.bottom();

    // The pages: where each band goes (a first pass of arithmetic only, for "Page N of M").
    enum class Kind { Header, Row, Footer, Grand };
    struct Placed {
        Kind kind;
        size_t row;
        double y;
        int page;
    };
    std::vector<Placed> placed;
    int pages = 1;
    double y = top + heading.height;
    auto place = [&](Kind kind, size_t row, double height, bool repeatHeader) {
        if (y + height > bottom) {
            ++pages;
            y = top + heading.height;
            if (repeatHeader && kind != Kind::Header) {
                placed.push_back({Kind::Header, row, y, pages});
                y += groupHeader.height;
            }
        }
        placed.push_back({kind, row, y, pages});
        y += height;
    };
    for (size_t i = 0; i < all.size(); ++i) {
        if (i == 0 || all[i].batch != all[i - 1].batch) {
            if (i > 0) {
                place(Kind::Footer, i - 1, groupFooter.height, false);
            }
            place(Kind::Header, i, groupHeader.height, false);
        }
        place(Kind::Row, i, detail.height, true);
    }
    if (!all.empty()) {
        place(Kind::Footer, all.size() - 1, groupFooter.height, false);
        place(Kind::Grand, all.size() - 1, grandTotal.height, false);
    }

    QPainter painter(&writer);
    const double dpi = engine::PagePainter::begin(painter);
    std::map<std::pair<double, bool>, QFont> fonts;
    auto drawText = [&](const engine::ElementDef& el, double by, const QString& text) {
        const auto key = std::pair{el.style.size, el.style.bold};
        auto f = fonts.find(key);
        if (f == fonts.end()) {
            f = fonts.emplace(key, engine::Measurer::font(el.style, dpi)).first;
        }
        painter.setFont(f->second);
        painter.drawText(el.rect.translated(left, by), static_cast<int>(el.style.align), text);
    };
    auto drawLine = [&](const engine::ElementDef& el, double by) {
        painter.setPen(QPen(Qt::black, el.lineWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(el.from + QPointF(left, by), el.to + QPointF(left, by));
    };
    const QString printed =
        QStringLiteral("Printed: ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    const QString headingTexts[] = {QStringLiteral("DEMO HOSPITAL"),
                                    QStringLiteral("1 Rizal Street, Manila"),
                                    QStringLiteral("REGISTER OF TRANSMITTED CLAIMS"), printed};
    double sums[2][3] = {};
    int page = 0;
    for (const Placed& b : placed) {
        if (b.page != page) {
            if (page > 0) {
                writer.newPage();
            }
            page = b.page;
            int t = 0;
            for (const engine::ElementDef& el : heading.elements) {
                if (el.kind == engine::ElementKind::Line) {
                    drawLine(el, top);
                } else if (t < 4) {
                    drawText(el, top, headingTexts[t++]);
                } else if (t == 4) {
                    drawText(el, top, QStringLiteral("Page %1 of %2").arg(page).arg(pages));
                    ++t;
                } else {
                    drawText(el, top, el.text.source());
                }
            }
        }
        const DirectRow& r = all[b.row];
        switch (b.kind) {
            case Kind::Header:
                drawText(groupHeader.elements.front(), b.y,
                         QStringLiteral("Transmittal ") + r.batch);
                break;
            case Kind::Row:
                for (int c = 0; c < 7; ++c) {
                    drawText(detail.elements[static_cast<size_t>(c)], b.y, r.cells[c]);
                }
                for (int i = 0; i < 3; ++i) {
                    sums[0][i] += r.amounts[i];
                    sums[1][i] += r.amounts[i];
                }
                break;
            case Kind::Footer:
            case Kind::Grand: {
                const engine::BandDef& band = b.kind == Kind::Footer ? groupFooter : grandTotal;
                double* sum = sums[b.kind == Kind::Footer ? 0 : 1];
                drawLine(band.elements[0], b.y);
                drawText(band.elements[1], b.y,
                         b.kind == Kind::Footer ? QStringLiteral("Total")
                                                : QStringLiteral("Grand Total"));
                for (int i = 0; i < 3; ++i) {
                    drawText(band.elements[static_cast<size_t>(2 + i)], b.y,
                             locale.toString(sum[i], 'f', 2));
                    if (b.kind == Kind::Footer) {
                        sum[i] = 0;
                    }
                }
                break;
            }
        }
    }
    painter.end();
    return pages;
}

void BM_RegisterPdfWriterAlone(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    if (bench_databases::skipped(state, state.range(1) != 0)) {
        return;
    }
    const QString path = fixture(state).file(QStringLiteral("direct.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const engine::ReportDef& def = *fixture(state).def;
        QPdfWriter writer(path);
        setUpWriter(writer, def.page, QStringLiteral("Register"));
        pages = drawRegisterDirectly(fixture(state).db, def, rows, writer);
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = static_cast<double>(QFile(path).size()) / 1024.0;
}

void BM_RegisterToXlsx(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    if (bench_databases::skipped(state, state.range(1) != 0)) {
        return;
    }
    const QString path = fixture(state).file(QStringLiteral("register.xlsx"));
    long before = 0;
    long peak = 0;
    for (auto _ : state) {
        auto report = fixture(state).report(rows);
        before = statusKb("VmRSS");
        resetPeak();
        engine::exportXlsx(*report, path);
        peak = statusKb("VmHWM");
    }
    state.counters["rows"] = rows;
    state.counters["xlsx_kb"] = static_cast<double>(QFile(path).size()) / 1024.0;
    memoryCounters(state, before, peak);
}

// The sizes, on SQLite (pg:0) and PostgreSQL (pg:1).
void sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"rows", "pg"})
        ->ArgsProduct({{1000, 10000, mostRows}, {0, 1}})
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RegisterToPdf)->Apply(sizes);
BENCHMARK(BM_RegisterPdfWriterAlone)->Apply(sizes);
BENCHMARK(BM_RegisterPdfReplay)->Apply(sizes);
BENCHMARK(BM_RegisterToXlsx)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir folder;
    registerFolder() = folder.path();
    const bool postgres = !qEnvironmentVariableIsEmpty("DAVRELON_BENCH_PG");
    // A run that only lists the cases (as the build does after the link) needs no register.
    const bool listing = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        return std::string_view(arg).starts_with("--benchmark_list_tests");
    });
    for (const bool engine : {false, true}) {
        if (listing || (engine && !postgres)) {
            continue;
        }
        const pid_t writer = fork();
        if (writer == 0) {
            QCoreApplication app(argc, argv);
            writeRegister(engine);
            _exit(0);
        }
        int status = 0;
        if (writer < 0 || waitpid(writer, &status, 0) != writer || status != 0) {
            return 1;
        }
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections end before the application.
    fixtureOf(false).reset();
    fixtureOf(true).reset();
    return 0;
}
