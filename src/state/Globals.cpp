/*
 * Owns the single shared state object and the ways to reach, reset and end it. The object is made
 * on first access, and the narrower accessors return base-class views of it, so a write through
 * one shows in all. A reset replaces the object, so references taken before it must be fetched
 * again.
 */
#include "state/Globals.h"

#include <QCoreApplication>
#include <vector>

namespace state {

namespace {

Globals* instance = nullptr;
QString folder;

// A function-local static, so that other files can register hooks from their own static
// initialisers, whatever order those files are initialised in.
std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

Globals& globals() {
    if (instance == nullptr) {
        instance = new Globals();
    }
    return *instance;
}

Hospital& hospital() {
    return globals();
}

Settings& settings() {
    return globals();
}

RightFlags& rightFlags() {
    return globals();
}

bool addResetHook(std::function<void()> reset) {
    resetHooks().push_back(std::move(reset));
    return true;
}

// With hooks A and B registered in that order, B runs first, then A, both while the old state
// still exists. The hooks stay registered for the next reset, and the folder from
// setProgramFolder() is kept.
void resetGlobals() {
    const auto& hooks = resetHooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        (*it)();
    }
    delete instance;
    instance = new Globals();
}

void endProgram() {
    globals().programEnded = true;
    QCoreApplication::exit(0);
}

// An empty folder counts as not set, so setProgramFolder("") brings back the directory of the
// executable.
QString programFolder() {
    if (!folder.isEmpty()) {
        return folder;
    }
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& f) {
    folder = f;
}

}  // namespace state
