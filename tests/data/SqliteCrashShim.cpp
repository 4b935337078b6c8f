/*
 * Puts a counting layer between SQLite and its usual file layer. Opened files become ShimFile
 * objects whose methods forward to the real file, and each write, truncation, sync and deletion
 * first passes through shimEvent(), which lets it go on, ends the process or makes it fail. The
 * counters are shared by all connections opened through the layer, so an event's number depends on
 * everything they do after arming. Call install() before opening the connections to be watched,
 * then arm() or armFailure(), then disarm().
 */
#include "SqliteCrashShim.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace testing_support::crash_shim {

namespace {

std::atomic<bool> shimArmed{false};
std::atomic<int> shimEvents{0};
std::atomic<int> shimCrashAt{0};
// The failing mode: the event that fails first, whether every later one fails too, and what
// failed first.
std::atomic<int> shimFailAt{0};
std::atomic<bool> shimFailLasting{false};
// Cleared by armFailure() alone, so it can still be read after disarm().
std::string shimFailed;
// Null while the layer is not installed; install() and uninstall() go by it.
sqlite3_vfs* shimBase = nullptr;
sqlite3_vfs shimVfs;

// Whether an event fails: none, the event armed (a deletion made before it fails), or one after
// it under a lasting failure (nothing made).
enum class ShimFailure { None, Armed, Lasting };

// Called before each event that changes what is on disk (its kind and file).
ShimFailure shimEvent(const char* kind, const char* file) {
    if (!shimArmed.load()) {
        return ShimFailure::None;
    }
    // Counts from 1, so a crash point of 0 is never met. With 3, two events are made and the
    // process ends before the third.
    const int n = ++shimEvents;
    if (n == shimCrashAt.load()) {
        // _exit runs no destructors or exit handlers, so SQLite cannot roll back or close anything
        // and the files stay as they are.
        _exit(kCrashExitCode);
    }
    const int failAt = shimFailAt.load();
    // With failAt 3, events 1 and 2 pass and 3 fails; event 4 passes again unless the failure is
    // lasting.
    if (failAt <= 0 || n < failAt || (n > failAt && !shimFailLasting.load())) {
        return ShimFailure::None;
    }
    // Later failures do not replace the first. The file name may be null, as SQLite opens its
    // temporary files without one.
    if (shimFailed.empty()) {
        const char* slash = file != nullptr ? std::strrchr(file, '/') : nullptr;
        shimFailed = std::string(kind) + " " + (slash != nullptr ? slash + 1 : (file ? file : ""));
    }
    return n == failAt ? ShimFailure::Armed : ShimFailure::Lasting;
}

// SQLite allocates this object by the size given in szOsFile. The real file is a block of its own,
// owned from shimOpen() to shimClose().
struct ShimFile {
    sqlite3_file base;  // first: SQLite sees a ShimFile as its sqlite3_file
    sqlite3_file* real;
    const char* name;  // valid until the file is closed
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}
const char* nameOf(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->name;
}

// Frees the real file even when its close reports an error; the ShimFile itself is SQLite's
// memory.
int shimClose(sqlite3_file* f) {
    sqlite3_file* real = realOf(f);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int shimRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 ofst) {
    return realOf(f)->pMethods->xRead(realOf(f), buf, amt, ofst);
}
// Asks shimEvent() before forwarding, so a crash or a failure leaves the write undone. Armed and
// Lasting are alike here; only a deletion tells them apart.
int shimWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 ofst) {
    if (shimEvent("write", nameOf(f)) != ShimFailure::None) {
        return SQLITE_IOERR_WRITE;
    }
    return realOf(f)->pMethods->xWrite(realOf(f), buf, amt, ofst);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (shimEvent("truncate", nameOf(f)) != ShimFailure::None) {
        return SQLITE_IOERR_TRUNCATE;
    }
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
// A failed sync takes nothing back: the writes before it have already gone to the real file.
int shimSync(sqlite3_file* f, int flags) {
    if (shimEvent("sync", nameOf(f)) != ShimFailure::None) {
        return SQLITE_IOERR_FSYNC;
    }
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int shimLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
// SQLite chooses some of its writes and syncs by the sector size and these flags; passing on the
// real ones keeps the sequence of events that the usual layer would see.
int shimDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// Version 1 of the methods: no shared memory and no memory mapping, so every page goes
// through xWrite (the connections run in rollback-journal mode).
const sqlite3_io_methods shimMethods = {1,
                                        shimClose,
                                        shimRead,
                                        shimWrite,
                                        shimTruncate,
                                        shimSync,
                                        shimFileSize,
                                        shimLock,
                                        shimUnlock,
                                        shimCheckReservedLock,
                                        shimFileControl,
                                        shimSectorSize,
                                        shimDeviceCharacteristics,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    // SQLite calls xClose only when the methods are set, so they stay null until the real file is
    // open. Each failing return below therefore has to free what it allocated.
    shim->base.pMethods = nullptr;
    shim->name = name;
    shim->real = static_cast<sqlite3_file*>(sqlite3_malloc(shimBase->szOsFile));
    if (!shim->real) {
        return SQLITE_NOMEM;
    }
    std::memset(shim->real, 0, static_cast<size_t>(shimBase->szOsFile));
    // The real layer is given shimBase, not this layer's own object, as it may read its own data
    // from that argument.
    const int rc = shimBase->xOpen(shimBase, name, shim->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(shim->real);
        shim->real = nullptr;
        return rc;
    }
    shim->base.pMethods = &shimMethods;
    return SQLITE_OK;
}
// In rollback-journal mode, deleting the journal is what commits. An Armed failure thus leaves the
// transaction committed on disk while SQLite is told of an error; a Lasting one leaves the journal
// in place.
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    switch (shimEvent("delete", name)) {
        case ShimFailure::None:
            break;
        case ShimFailure::Armed:
            // Deleted, then the sync of its folder fails.
            shimBase->xDelete(shimBase, name, 0);
            return SQLITE_IOERR_DIR_FSYNC;
        case ShimFailure::Lasting:
            return SQLITE_IOERR_DELETE;
    }
    return shimBase->xDelete(shimBase, name, syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return shimBase->xAccess(shimBase, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return shimBase->xFullPathname(shimBase, name, n, out);
}
int shimRandomness(sqlite3_vfs*, int n, char* out) {
    return shimBase->xRandomness(shimBase, n, out);
}
int shimSleep(sqlite3_vfs*, int micro) {
    return shimBase->xSleep(shimBase, micro);
}
int shimCurrentTime(sqlite3_vfs*, double* out) {
    return shimBase->xCurrentTime(shimBase, out);
}
int shimGetLastError(sqlite3_vfs*, int n, char* out) {
    return shimBase->xGetLastError ? shimBase->xGetLastError(shimBase, n, out) : 0;
}
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return shimBase->xCurrentTimeInt64(shimBase, out);
}

}  // namespace

void install() {
    // A second call must stop here: the default is now this layer, and it would take itself as its
    // base and forward to itself without end.
    if (shimBase) {
        return;
    }
    shimBase = sqlite3_vfs_find(nullptr);
    std::memset(&shimVfs, 0, sizeof shimVfs);
    // Version 2 adds xCurrentTimeInt64; the system-call methods of version 3 stay null.
    shimVfs.iVersion = 2;
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile));
    shimVfs.mxPathname = shimBase->mxPathname;
    shimVfs.zName = "davrelon-crash";
    shimVfs.xOpen = shimOpen;
    shimVfs.xDelete = shimDelete;
    shimVfs.xAccess = shimAccess;
    shimVfs.xFullPathname = shimFullPathname;
    shimVfs.xRandomness = shimRandomness;
    shimVfs.xSleep = shimSleep;
    shimVfs.xCurrentTime = shimCurrentTime;
    shimVfs.xGetLastError = shimGetLastError;
    shimVfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
    sqlite3_vfs_register(&shimVfs, 1);
}

void uninstall() {
    if (!shimBase) {
        return;
    }
    // The real layer is made the default first, because SQLite picks an arbitrary one when its
    // default is unregistered.
    sqlite3_vfs_register(shimBase, 1);
    sqlite3_vfs_unregister(&shimVfs);
    shimBase = nullptr;
}

void arm(int atEvent) {
    shimEvents = 0;
    shimCrashAt = atEvent;
    shimFailAt = 0;
    // Set last, so that no event is judged by half-changed settings.
    shimArmed = true;
}

void armFailure(int atEvent, bool lasting) {
    shimEvents = 0;
    shimCrashAt = 0;
    shimFailAt = atEvent;
    shimFailLasting = lasting;
    shimFailed.clear();
    shimArmed = true;
}

// The count includes the events that failed. When it is below the number armed, that event was
// never reached.
int disarm() {
    shimArmed = false;
    shimFailAt = 0;
    return shimEvents.load();
}

std::string failedEvent() {
    return shimFailed;
}

}  // namespace testing_support::crash_shim
