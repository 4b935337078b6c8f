// Waiting for the moment a connection is really held up by another connection's lock, by the
// event itself, not by a clock.
#pragma once

#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace data {
class Db;
}

namespace testing_support {

// One connection watched until it waits for a lock another connection holds. On SQLite the
// event is SQLite's own call of the connection's busy handler (which watch() installs; it then
// lets SQLite try again as the connection's busy timeout would); on PostgreSQL the server's lock
// table showing the connection's backend waiting for a lock not granted.
class LockWait {
  public:
    LockWait() = default;
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // On the connection that is to wait, in the thread that owns it, before it asks for the
    // lock.
    void watch(data::Db& waiting);
    // Blocks until the watched connection waits for the lock: true; false when the watch ended
    // first (finished()) or nothing happened within `limit` (the test then fails on its own
    // checks). `observer`, another connection of the calling thread, reads the server's lock
    // table on PostgreSQL.
    bool waitUntilBlocked(data::Db& observer,
                          std::chrono::seconds limit = std::chrono::seconds(60));
    // The watched connection's work ended (or failed): a waiter waits no longer.
    void finished();
    // On the watched connection, once done: its own busy timeout again (SQLite).
    static void release(data::Db& waiting);

  private:
    static int busy(void* self, int count);

    std::mutex mutex_;
    std::condition_variable changed_;
    bool watched_ = false;
    bool sqlite_ = false;
    bool blocked_ = false;
    bool finished_ = false;
    qint64 backend_ = 0;
    int timeoutMs_ = 30000;
};

}  // namespace testing_support
