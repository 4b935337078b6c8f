/*
 * Passes report and entry-window requests on to functions installed from outside, so this code
 * needs no window classes. Each hook lives in a function-local static built on first use, which
 * lets a setter run during another file's static initialisation. Until its hook is installed a
 * request does nothing, except that a missing report runner is announced if noReportRunner is set.
 */
#include "outside/ClassLibrary.h"

namespace outside {

namespace {

ClassLibrary::ReportRunner& runnerSlot() {
    static ClassLibrary::ReportRunner runner;
    return runner;
}

CF4Entry::Opener& openerSlot() {
    static CF4Entry::Opener opener;
    return opener;
}

ClassLibrary::Windows& windowsSlot() {
    static ClassLibrary::Windows windows;
    return windows;
}

}  // namespace

void CF4Entry::setOpenerForTest(Opener opener) {
    openerSlot() = std::move(opener);
}

void CF4Entry::ShowEntry() {
    // The test opener takes precedence over the installed window; setting an empty Opener restores
    // the normal route.
    if (openerSlot()) {
        openerSlot()(*this);
        return;
    }
    if (windowsSlot().cf4Entry) {
        windowsSlot().cf4Entry(*this);
    }
}

bool ClassLibrary::setWindows(Windows windows) {
    windowsSlot() = std::move(windows);
    return true;
}

bool ClassLibrary::setReportRunner(ReportRunner runner) {
    runnerSlot() = std::move(runner);
    return true;
}

ClassLibrary::ReportRunner ClassLibrary::reportRunner() {
    return runnerSlot();
}

void ClassLibrary::OpenMainReport(const QString& reportFile, const QVariantList& arguments) {
    if (!runnerSlot()) {
        if (windowsSlot().noReportRunner) {
            windowsSlot().noReportRunner();
        }
        return;
    }
    runnerSlot()(*this, reportFile, arguments);
}

}  // namespace outside
