#pragma once

// The steps the claim entry windows' benches time on one stored claim: the opening of a fresh
// window, and its save (the window opened untimed first), with message boxes answered quietly.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchSupport.h"
#include "data/Db.h"
#include "server/DemoData.h"
#include "server/DemoDatabase.h"
#include "ui/Messages.h"

namespace bench_support {

// The database of a bench size: DAVRELON_BENCH_DB for the size 0, else a demo of that many
// admissions made in `folder` as `davrelon-db create` makes it.
inline std::shared_ptr<data::Db> entryBenchDatabase(int admissions,
                                                    std::unique_ptr<QTemporaryDir>& folder) {
    if (admissions == 0)
        return std::make_shared<data::Db>(qEnvironmentVariable("DAVRELON_BENCH_DB"));
    folder = std::make_unique<QTemporaryDir>();
    auto db = std::make_shared<data::Db>(folder->path());
    server::DemoOptions options;
    options.admissions = admissions;
    server::createDemoDatabase(*db, options);
    return db;
}

// Runs `step(state, idNum)` in every iteration; a step that returns false stops the bench with
// the last message shown.
template <class Step>
void runEntryStep(benchmark::State& state, const QString& idNum, Step step) {
    QuietMessages messages;
    ui::Messages::install(&messages);
    for (auto _ : state) {
        if (!step(state, idNum)) {
            state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + messages.last));
            break;
        }
    }
    ui::Messages::install(nullptr);
    state.counters["messages"] = messages.shown;
}

// A fresh window opened on the claim (timed).
template <class Window>
bool openEntryWindow(benchmark::State&, const QString& idNum) {
    Window w;
    w.setIdNum(idNum);
    w.Form_Load();
    benchmark::DoNotOptimize(w.patientPanel.txtPatInfo[0]->text());
    return true;
}

// A window opened on the claim and completed by `complete` (untimed), then its "&Save" (timed):
// true when the claim was saved.
template <class Window>
bool saveEntryWindow(benchmark::State& s, const QString& idNum,
                     const std::function<void(Window&)>& complete = {}) {
    s.PauseTiming();
    auto w = std::make_unique<Window>();
    w->setIdNum(idNum);
    w->Form_Load();
    if (complete)
        complete(*w);
    s.ResumeTiming();
    w->cmdSave_Click();
    return w->blnSaved;
}

}  // namespace bench_support
