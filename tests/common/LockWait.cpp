/*
 * Lets one thread of a test learn that another thread's connection is held up by a lock. watch()
 * prepares the notice on the waiting connection: a busy handler on SQLite, the backend's pid on
 * PostgreSQL. waitUntilBlocked() then sleeps until the handler reports, or asks pg_locks over a
 * second connection. The threads share flags under mutex_, and finished() ends either wait.
 */
#include "LockWait.h"

#include <dlfcn.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <thread>

#include "data/Db.h"

namespace testing_support {

namespace {

// sqlite3_busy_handler of the SQLite library the driver uses.
using BusyHandlerFunction = int (*)(void*, int (*)(void*, int), void*);

BusyHandlerFunction busyHandlerFunction() {
    static const BusyHandlerFunction function = []() -> BusyHandlerFunction {
        // RTLD_NOLOAD finds only a library already in the process, so no second copy of SQLite is
        // brought in; if there is none, watch() installs no handler.
        void* library = dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return library == nullptr
                   ? nullptr
                   : reinterpret_cast<BusyHandlerFunction>(dlsym(library, "sqlite3_busy_handler"));
    }();
    return function;
}

void* sqliteHandle(data::Db& db) {
    const QVariant handle = db.handle().driver()->handle();
    // The type name is checked before the variant's bytes are read as a pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<void* const*>(handle.constData());
}

}  // namespace

void LockWait::watch(data::Db& waiting) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite_ = !waiting.isPostgres();
    timeoutMs_ = waiting.CommandTimeout() * 1000;
    if (sqlite_) {
        const BusyHandlerFunction install = busyHandlerFunction();
        void* handle = sqliteHandle(waiting);
        if (install != nullptr && handle != nullptr) {
            install(handle, &LockWait::busy, this);
        }
    } else {
        backend_ = waiting.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    }
    // Set under the same lock as the fields above, so a waiter that sees it also finds the
    // backend's kind and pid.
    watched_ = true;
    changed_.notify_all();
}

int LockWait::busy(void* self, int count) {
    auto* wait = static_cast<LockWait*>(self);
    {
        std::lock_guard<std::mutex> lock(wait->mutex_);
        if (!wait->blocked_) {
            wait->blocked_ = true;
            wait->changed_.notify_all();
        }
    }
    // SQLite counts the calls made for one lock, and each sleeps at least 1 ms: a time-out of 30 s
    // gives up after 30000 tries.
    if (count >= wait->timeoutMs_) {
        return 0;  // the connection's time-out: SQLite reports the database busy
    }
    // SQLite tries for the lock again after a moment, as its own busy timeout does.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

bool LockWait::waitUntilBlocked(data::Db& observer, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_until(lock, deadline, [this] { return watched_ || finished_; }) ||
        !watched_) {
        return false;
    }
    if (sqlite_) {
        return changed_.wait_until(lock, deadline, [this] { return blocked_ || finished_; }) &&
               blocked_;
    }
    const qint64 backend = backend_;
    // The queries run without the mutex, so that finished() can get in between.
    lock.unlock();
    // The server's own view of the backend waiting; each look is a round trip to the server.
    while (std::chrono::steady_clock::now() < deadline) {
        if (observer
                .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT "
                                       "granted"),
                        {backend})
                .toInt() > 0) {
            return true;
        }
        std::lock_guard<std::mutex> relock(mutex_);
        if (finished_) {
            return false;
        }
    }
    return false;
}

void LockWait::finished() {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

void LockWait::release(data::Db& waiting) {
    if (!waiting.isPostgres()) {
        waiting.setCommandTimeout(waiting.CommandTimeout());
    }
}

}  // namespace testing_support
