// What the bench programs share besides their databases: message boxes that answer at once,
// the session on a database, the resident memory, and the program's main.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "BenchDatabases.h"
#include "data/Db.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Globals.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace bench_support {

// Message boxes answer at once (`answer`) and are counted: a bench run must show none.
class QuietMessages : public ui::MessageService {
  public:
    explicit QuietMessages(int answer = ui::vbOK) : answer_(answer) {}
    int show(const ui::Message& message) override {
        ++shown;
        last = message.text;
        qWarning("message shown: %s", qPrintable(message.text));
        return answer_;
    }
    QString input(const QString&, const QString&, const QString&, bool* ok) override {
        if (ok) {
            *ok = false;
        }
        return {};
    }
    int shown = 0;
    QString last;  // the text of the last message shown

  private:
    int answer_;
};

// The session's connection, logged in as BENCH, with fresh shared state of the site DEMO and
// `more` applied to it; windows made for another connection are closed first. Nothing is done
// when the session already works on this connection.
inline void useSession(const std::shared_ptr<data::Db>& db,
                       const std::function<void(state::Globals&)>& more = {}) {
    const auto current = outside::components().objUserSession;
    if (current != nullptr && current->connection() == db) {
        return;
    }
    ui::Instances::unloadAll();
    state::resetGlobals();
    state::globals().strSiteCode = QStringLiteral("DEMO");
    if (more) {
        more(state::globals());
    }
    auto fresh = std::make_shared<outside::UserSession>();
    fresh->connectForTest(db, QStringLiteral("BENCH"));
    outside::components().objUserSession = fresh;
}

// The demo database of a size (bench/BenchDatabases.h), the session on it, and `messages`
// answering the message boxes.
inline std::shared_ptr<data::Db> useDemo(int admissions, QuietMessages& messages) {
    const auto db = bench_databases::openIndexed(admissions, false);
    useSession(db);
    ui::Messages::install(&messages);
    return db;
}

// The answerer of the bench program's message boxes, one for all its benches.
inline QuietMessages& programMessages() {
    static QuietMessages messages;
    return messages;
}

// The demo database of a size and the session on it, the program's answerer installed.
inline std::shared_ptr<data::Db> useDemo(int admissions) {
    return useDemo(admissions, programMessages());
}

// Runs `work` (a list read, giving its row count) for the benchmark's iterations; "rows" is the
// count of the last.
template <class Work>
void countRows(benchmark::State& state, Work work) {
    int rows = 0;
    for (auto _ : state) {
        rows = work();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The CPU milliseconds this thread has used (SQLite works in the bench's thread).
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The resident memory of the process, in KB.
inline long residentKb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Report templates are read from the build's copy (REPORTS beside the programs' folder) unless
// DAVRELON_REPORTS_DIR names another.
inline void useBuiltReports() {
    if (qEnvironmentVariableIsEmpty("DAVRELON_REPORTS_DIR")) {
        qputenv("DAVRELON_REPORTS_DIR",
                QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../REPORTS"))
                    .absolutePath()
                    .toLocal8Bit());
    }
}

// The bench program's main: an offscreen application, `setUp`, the benchmarks; then the
// windows, the session and the connections the benches opened are closed before the
// application ends.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {},
                         const std::function<void()>& cleanUp = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (setUp) {
        setUp();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp) {
        cleanUp();
    }
    ui::Instances::unloadAll();
    ui::Messages::install(nullptr);
    state::resetGlobals();
    outside::components().objUserSession.reset();
    bench_databases::openedDemos().clear();
    bench_databases::madeDatabases().clear();
    return 0;
}

}  // namespace bench_support
