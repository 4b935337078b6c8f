// The eClaims writer alone, on canned claims made as they are asked for (3 diagnoses,
// 2 procedures, 3 doctors, 2 case rates and 20 drug lines each), no database.
//
// Write_vs_Lines: each iteration writes the document of 1,000 claims to a file, then writes the
// same bytes to the same file line by line (the lines read from the document beforehand);
// "writer_ms" and "lines_ms" are the two times (CPU), "ratio" the first over the second;
// "rows_ms" is the making of the canned rows alone, "own_ratio" the writer's time without it
// over the lines' time.
//
// "qt_ms" is Qt's XML writer alone writing the same document (its elements and attributes read
// from the file beforehand) to the same file, the writer's floor; "qt_ratio" is the writer's
// own time (canned rows left out) over it, "qt_lines" Qt's time over the lines'.
//
// CheckedFile: the file step with every claim checked against the insurer's document type.
//
// PeakMemory: the document of 1,000 and of 10,000 claims written in a child process;
// "peak_kb" is how far the child's peak resident memory rose above what it held before it
// wrote, "heap_kb" the most the heap held beyond its start at the end of any claim. The writer
// holds one claim at a time, so both stay the same whatever the number of claims.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "../tests/transmittal/eClaimsCanned.h"
#include "BenchSupport.h"
#include "transmittal/eClaimsFile.h"
#include "transmittal/eClaimsWriter.h"

namespace {

const QStringList& claimColumns() {
    static const QStringList columns = testing_support::eClaimsClaimColumns();
    return columns;
}

// Claims made one at a time as the writer asks for them: nothing of a claim outlives its turn
// here, so what the writer holds is all the memory that grows.
class CannedClaims : public transmittal::eClaimsSource {
  public:
    explicit CannedClaims(int count) : count_(count) {}

    void claims(const QString&, const ClaimVisitor& each) override {
        for (int i = 0; i < count_; ++i) {
            QVariantList row;
            row.reserve(claimColumns().size());
            const QString id = QString::number(2400000 + i);
            for (const QString& c : claimColumns()) {
                row << valueOf(c, id, i);
            }
            each(data::RecordSet(claimColumns(), {row}));
            ++written;
            sampleHeap();
        }
    }

    data::RecordSet details(const QString& pxId, int kind) override {
        switch (kind) {
            case 1:
                return data::RecordSet(testing_support::eClaimsDetailColumns(1),
                                       {{QStringLiteral("J18.9")},
                                        {QStringLiteral("E11.9")},
                                        {QStringLiteral("I10")}});
            case 2:
                return data::RecordSet(testing_support::eClaimsDetailColumns(2),
                                       {{QStringLiteral("APPENDECTOMY"), QStringLiteral("44950"),
                                         QStringLiteral("03-05-2014"), QStringLiteral("N")},
                                        {QStringLiteral("CHOLECYSTECTOMY"), QStringLiteral("47562"),
                                         QStringLiteral("03-06-2014"), QStringLiteral("N")}});
            case 3: {
                data::RecordSet doctors(testing_support::eClaimsDetailColumns(3));
                for (int d = 0; d < 3; ++d) {
                    doctors.addRow({QStringLiteral("1101-00%1-3").arg(d),
                                    QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN JR"),
                                    QStringLiteral("SANTOS"), QStringLiteral("Y"),
                                    QStringLiteral("1500.5"), QStringLiteral("03-07-2014")});
                }
                return doctors;
            }
            case 4:
                return data::RecordSet(
                    testing_support::eClaimsDetailColumns(4),
                    {{QStringLiteral("J18.9"), QString(), QStringLiteral("J189"),
                      QStringLiteral("15000"), QString(), QStringLiteral("44950"),
                      QStringLiteral("44950"), QStringLiteral("12000")}});
            default: {
                data::RecordSet drugs(testing_support::eClaimsDetailColumns(6));
                for (int d = 0; d < 20; ++d) {
                    drugs.addRow({QStringLiteral("03-05-2014"), QStringLiteral("PH%1").arg(d),
                                  QStringLiteral("PH%1").arg(d),
                                  QStringLiteral("PARACETAMOL 500 MG TABLET ") + pxId, QString(),
                                  QString(), QStringLiteral("2")});
                }
                return drugs;
            }
        }
    }

    // The most the heap held beyond `heapStart` at the end of a claim.
    void sampleHeap() {
        const auto inUse = static_cast<qint64>(mallinfo2().uordblks);
        heapPeak = std::max(heapPeak, inUse - heapStart);
    }

    qint64 heapStart = static_cast<qint64>(mallinfo2().uordblks);
    qint64 heapPeak = 0;
    int written = 0;

  private:
    QVariant valueOf(const QString& column, const QString& id, int i) const {
        if (column == QLatin1String("PxID") || column == QLatin1String("ClaimNumber")) {
            return id;
        }
        if (column == QLatin1String("TotalClaims")) {
            return QString::number(count_);
        }
        if (column == QLatin1String("XMLNum")) {
            return QStringLiteral("864131403050123");
        }
        // The coded values in the insurer's forms, so that every claim passes the check.
        static const QVariantMap coded = testing_support::validClaimValues(QString());
        if (const QString code = coded.value(column).toString();
            code.size() <= 2 && !code.isEmpty() && code.at(0).isLetter()) {
            return code;
        }
        if (column == QLatin1String("PhilhealthClaimType")) {
            return QStringLiteral("ALL-CASE-RATE");
        }
        if (column == QLatin1String("SecondDischargeDiagnosis")) {
            return QString();  // one diagnosis, with its codes
        }
        if (column.contains(QLatin1String("Date"))) {
            return QStringLiteral("03-05-2014");
        }
        if (column.startsWith(QLatin1String("HCI")) || column.startsWith(QLatin1String("PF")) ||
            column.startsWith(QLatin1String("Total")) || column == QLatin1String("GrandTotal")) {
            return QString::number(1000 + i % 97);
        }
        if (column.startsWith(QLatin1String("EnoughBenefits"))) {
            return QString();
        }
        if (column.contains(QLatin1String("LastName"))) {
            return QStringLiteral("PEÑA O'BRIEN & SONS");
        }
        if (column.contains(QLatin1String("FirstName"))) {
            return QStringLiteral("MARIA <A> JR");
        }
        return column.toUpper();
    }

    int count_;
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void writeDocument(const QString& path, int claims, CannedClaims* source = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    CannedClaims own(claims);
    transmittal::WriteTransmittalXML(file, source != nullptr ? *source : own,
                                     QStringLiteral("0123"),
                                     QStringLiteral("https://soa.example/"));
}

// One piece of markup of a document: an element's start (empty or not) with its attributes, or
// an element's end.
struct XmlPiece {
    enum Kind { Start, Empty, End } kind;
    QString name;
    QXmlStreamAttributes attributes;
};

QList<XmlPiece> readPieces(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&file);
    QList<XmlPiece> pieces;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            pieces.append({XmlPiece::Start, reader.name().toString(), reader.attributes()});
        } else if (reader.isEndElement()) {
            if (!pieces.isEmpty() && pieces.last().kind == XmlPiece::Start &&
                pieces.last().name == reader.name()) {
                pieces.last().kind = XmlPiece::Empty;
            } else {
                pieces.append({XmlPiece::End, QString(), {}});
            }
        }
    }
    return pieces;
}

// The pieces written by Qt's XML writer alone, formatted as the eClaims writer formats them.
void writePieces(const QString& path, const QList<XmlPiece>& pieces) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(0);
    xml.writeStartDocument();
    for (const XmlPiece& p : pieces) {
        switch (p.kind) {
            case XmlPiece::Start:
                xml.writeStartElement(p.name);
                xml.writeAttributes(p.attributes);
                break;
            case XmlPiece::Empty:
                xml.writeEmptyElement(p.name);
                xml.writeAttributes(p.attributes);
                break;
            case XmlPiece::End:
                xml.writeEndElement();
                break;
        }
    }
    xml.writeEndDocument();
}

void Write_vs_Lines(benchmark::State& state) {
    const int claims = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("XML864131403050123.xml"));
    writeDocument(path, claims);
    QList<QByteArray> lines;
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        for (const QByteArray& line : file.readAll().split('\n')) {
            lines << line + '\n';
        }
        lines.last().chop(1);  // the file's last line has no line end
    }
    const QList<XmlPiece> pieces = readPieces(path);
    double qt = 0;
    double writer = 0;
    double plain = 0;
    double canned = 0;
    for (auto _ : state) {
        // The canned rows alone, made and read as the writer asks for them.
        const double s0 = cpuSeconds();
        CannedClaims rows(claims);
        rows.claims(QString(), [&](const data::RecordSet& claim) {
            for (const int kind : {1, 2, 3, 4, 6}) {
                benchmark::DoNotOptimize(rows.details(claim.text(QStringLiteral("PxID")), kind));
            }
        });
        canned += cpuSeconds() - s0;
        const double t0 = cpuSeconds();
        writeDocument(path, claims);
        const double t1 = cpuSeconds();
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QByteArray& line : lines) {
            file.write(line);
        }
        file.close();
        const double t2 = cpuSeconds();
        writePieces(path, pieces);
        const double t3 = cpuSeconds();
        writer += t1 - t0;
        plain += t2 - t1;
        qt += t3 - t2;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["writer_ms"] = writer / n * 1000;
    state.counters["lines_ms"] = plain / n * 1000;
    state.counters["rows_ms"] = canned / n * 1000;
    state.counters["ratio"] = plain > 0 ? writer / plain : 0;
    // The writer's own time: the document less the making of the canned rows it read.
    state.counters["own_ratio"] = plain > 0 ? (writer - canned) / plain : 0;
    state.counters["qt_ms"] = qt / n * 1000;
    state.counters["qt_ratio"] = qt > 0 ? (writer - canned) / qt : 0;
    state.counters["qt_lines"] = plain > 0 ? qt / plain : 0;
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
}
BENCHMARK(Write_vs_Lines)->Arg(1000)->Unit(benchmark::kMillisecond);

// The file step as the window runs it: the same document, each claim checked against the
// insurer's document type and its deterministic twin before the file is kept. "file_ms" is its
// time (CPU), "check_ms" what the check adds to the writer's time.
void CheckedFile(benchmark::State& state) {
    const int claims = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("XML864131403050123.xml"));
    double file = 0;
    double writer = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        CannedClaims source(claims);
        transmittal::writeEClaimsFile(path, source, QStringLiteral("0123"),
                                      QStringLiteral("https://soa.example/"));
        const double t1 = cpuSeconds();
        writeDocument(path, claims);
        const double t2 = cpuSeconds();
        file += t1 - t0;
        writer += t2 - t1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["file_ms"] = file / n * 1000;
    state.counters["check_ms"] = (file - writer) / n * 1000;
}
BENCHMARK(CheckedFile)->Arg(1000)->Unit(benchmark::kMillisecond);

long statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

void PeakMemory(benchmark::State& state) {
    const int claims = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("XML864131403050123.xml"));
    qint64 result[3] = {0, 0, 0};
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            // The peak of the resident memory starts again from what the child holds now.
            QFile clear(QStringLiteral("/proc/self/clear_refs"));
            if (clear.open(QIODevice::WriteOnly)) {
                clear.write("5");
                clear.close();
            }
            const long before = statusKb("VmRSS:");
            CannedClaims source(claims);
            writeDocument(path, claims, &source);
            const qint64 out[3] = {statusKb("VmHWM:") - before, source.heapPeak / 1024,
                                   source.written};
            const ssize_t w = write(fds[1], out, sizeof out);
            _exit(w == sizeof out ? 0 : 1);
        }
        close(fds[1]);
        if (read(fds[0], result, sizeof result) != sizeof result) {
            state.SkipWithError("the child wrote nothing");
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
    }
    state.counters["peak_kb"] = static_cast<double>(result[0]);
    state.counters["heap_kb"] = static_cast<double>(result[1]);
    state.counters["claims"] = static_cast<double>(result[2]);
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
}
BENCHMARK(PeakMemory)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runBenchmarks(argc, argv);
}
