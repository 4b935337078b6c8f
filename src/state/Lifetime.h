#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace state {

// What an unset date holds: 30 December 1899.
inline QDateTime zeroDateTime() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Back to the state before start-up (tests): the layers above reset what they keep first,
// newest registration first, then the shared state itself.
void resetGlobals();
// Registers what a layer above resets with the shared state; returns true so that it can
// initialise a file-level constant.
bool addResetHook(std::function<void()> reset);

// Creates a component on first use.
template <class T>
T& ensure(std::shared_ptr<T>& slot) {
    if (!slot) {
        slot = std::make_shared<T>();
    }
    return *slot;
}

// Ends the program: leaves the window message loop (does nothing more when none runs, as in
// tests) and marks the state as ended.
void endProgram();

// The folder of the program: where the report templates and the site logo are looked for.
QString programFolder();
void setProgramFolder(const QString& folder);

}  // namespace state
