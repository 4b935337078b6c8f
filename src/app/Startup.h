#pragma once

// The program's start: login, the component check, the shared state, the main window.
namespace modTemp {

// How start-up ended.
enum class StartResult {
    // The main window is shown; the program runs until it is closed.
    Started,
    // The user cancelled the login: nothing is shown and the program ends quietly.
    LoginNotCompleted,
    // A component did not connect: the splash shows EXIT, which ends the program.
    ComponentsNotConnected,
    // The database could not be reached or the shared state could not be read: the failure was
    // reported and the program ends.
    Failed,
};

// The exit status of a run whose start-up did not succeed, so that scripts and launchers can
// tell it from a normal end.
constexpr int kStartupFailedStatus = 1;

// Loads the program's own fonts (a missing font file is a line in the log) and makes them the
// windows' font, before any window is made.
void LoadProgramFonts();

// Runs the start-up sequence and tells how it ended.
StartResult Main();

// The program's exit status: what the event loop returned after a start, 0 after a cancelled
// login, kStartupFailedStatus after a failed start-up.
int exitStatus(StartResult result, int loopStatus);

// Connects the components in their fixed order, stepping the splash bar once per
// component. False when the session is not connected, a component does not connect, or a
// component raises an error (then the splash names it).
bool ConnectComponents();

}  // namespace modTemp
