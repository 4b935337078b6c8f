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
sqlite3_vfs* shimBase = nullptr;
sqlite3_vfs shimVfs;

// Called before each event that changes what is on disk.
void shimEvent() {
    if (!shimArmed.load()) {
        return;
    }
    const int n = ++shimEvents;
    if (n == shimCrashAt.load()) {
        _exit(kCrashExitCode);
    }
}

struct ShimFile {
    sqlite3_file base;  // first: SQLite sees a ShimFile as its sqlite3_file
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f) {
    sqlite3_file* real = realOf(f);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int shimRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 ofst) {
    return realOf(f)->pMethods->xRead(realOf(f), buf, amt, ofst);
}
int shimWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 ofst) {
    shimEvent();
    return realOf(f)->pMethods->xWrite(realOf(f), buf, amt, ofst);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    shimEvent();
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    shimEvent();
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
    shim->base.pMethods = nullptr;
    shim->real = static_cast<sqlite3_file*>(sqlite3_malloc(shimBase->szOsFile));
    if (!shim->real) {
        return SQLITE_NOMEM;
    }
    std::memset(shim->real, 0, static_cast<size_t>(shimBase->szOsFile));
    const int rc = shimBase->xOpen(shimBase, name, shim->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(shim->real);
        shim->real = nullptr;
        return rc;
    }
    shim->base.pMethods = &shimMethods;
    return SQLITE_OK;
}
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    shimEvent();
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
    if (shimBase) {
        return;
    }
    shimBase = sqlite3_vfs_find(nullptr);
    std::memset(&shimVfs, 0, sizeof shimVfs);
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

void arm(int atEvent) {
    shimEvents = 0;
    shimCrashAt = atEvent;
    shimArmed = true;
}

int disarm() {
    shimArmed = false;
    return shimEvents.load();
}

}  // namespace testing_support::crash_shim
