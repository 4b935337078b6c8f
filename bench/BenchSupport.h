// What the benches of windows share: quiet message boxes and the program's main.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "ui/Messages.h"

namespace bench_support {

// Message boxes answer OK at once and are counted (and said on the error stream): a bench run
// must show none.
class QuietMessages : public ui::MessageService {
  public:
    int show(const ui::Message& message) override {
        ++shown;
        last = message.text;
        qWarning("message shown: %s", qPrintable(message.text));
        return ui::vbOK;
    }
    QString input(const QString&, const QString&, const QString&, bool* ok) override {
        if (ok) {
            *ok = false;
        }
        return {};
    }
    int shown = 0;
    QString last;
};

// Runs the benchmarks offscreen (unless a platform is chosen), then cleanUp while the
// application still lives.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cleanUp();
    return 0;
}

}  // namespace bench_support
