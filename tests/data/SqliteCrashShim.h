#pragma once

#include <string>

namespace testing_support {

// A file layer under SQLite that ends the process (exit code kCrashExitCode) just before a
// chosen write, sync, truncation or deletion of any database, journal or super-journal file:
// as a power cut or a killed program at that moment would leave the files. Or that fails such
// an event as a failing disk does, the program going on.
namespace crash_shim {

constexpr int kCrashExitCode = 86;

// Makes the layer SQLite's default for connections opened from now on.
void install();
// Makes SQLite's own file layer the default again (connections opened through this one keep it
// until they close).
void uninstall();
// Counts the file events from now on and ends the process before the atEvent-th (1 = the
// first); 0 counts without ending it.
void arm(int atEvent);
// Counts the file events from now on and fails the atEvent-th as a failing disk fails it
// (SQLite's I/O error), and when `lasting` every event after it too, as a disk that turned
// read-only: a write, sync or truncation is not made; a deletion is made and then fails (the
// sync of its folder failing). The process goes on.
void armFailure(int atEvent, bool lasting);
// Stops counting; the number of events counted since arm() or armFailure().
int disarm();
// The first event that failed since armFailure(): "write", "sync", "truncate" or "delete" and
// the file's name ("delete Commit.db-mj1A2B3C4D"); empty when none failed.
std::string failedEvent();

}  // namespace crash_shim
}  // namespace testing_support
