#pragma once

namespace testing_support {

// A file layer under SQLite that ends the process (exit code kCrashExitCode) just before a
// chosen write, sync, truncation or deletion of any database, journal or super-journal file:
// as a power cut or a killed program at that moment would leave the files.
namespace crash_shim {

constexpr int kCrashExitCode = 86;

// Makes the layer SQLite's default for connections opened from now on.
void install();
// Counts the file events from now on and ends the process before the atEvent-th (1 = the
// first); 0 counts without ending it.
void arm(int atEvent);
// Stops counting; the number of events counted since arm().
int disarm();

}  // namespace crash_shim
}  // namespace testing_support
