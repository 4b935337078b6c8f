#include "ProgramHeld.h"

#include <dirent.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPixmapCache>
#include <QStringList>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

// Qt's hooks for tools: a table Qt Core exports, whose entries 3 and 4 Qt calls with each QObject
// it makes and destroys (stable since Qt 5.4, qhooks_p.h).
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace testing_support {

namespace {

constexpr int kAddObjectHook = 3;
constexpr int kRemoveObjectHook = 4;
using ObjectHook = void (*)(QObject*);

constexpr std::size_t kRoomForObjects = 1 << 16;

// The objects made less those destroyed since the counter started; those of them alive, each with
// its place in the order they were made (Qt makes and destroys objects in any thread).
std::mutex liveObjectsLock;
qsizetype liveObjectCount = 0;
std::unordered_map<QObject*, quint64> liveObjects;
quint64 objectsMade = 0;
quintptr previousAddHook = 0;
quintptr previousRemoveHook = 0;

void objectMade(QObject* object) {
    {
        const std::lock_guard<std::mutex> hold(liveObjectsLock);
        ++liveObjectCount;
        liveObjects[object] = ++objectsMade;
    }
    if (previousAddHook != 0) {
        reinterpret_cast<ObjectHook>(previousAddHook)(object);
    }
}

void objectDestroyed(QObject* object) {
    {
        const std::lock_guard<std::mutex> hold(liveObjectsLock);
        --liveObjectCount;
        liveObjects.erase(object);
    }
    if (previousRemoveHook != 0) {
        reinterpret_cast<ObjectHook>(previousRemoveHook)(object);
    }
}

// The name Qt gives each thread of its pools, which the system shows for the thread.
constexpr std::string_view kPooledThreadName = "Thread (pooled)";

// Whether a thread of Qt's pools is still among the program's threads (the system's list of them,
// each with its name).
bool pooledThreadRunning() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return false;
    }
    bool running = false;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') {
            continue;
        }
        const std::string path = std::string("/proc/self/task/") + task->d_name + "/comm";
        FILE* comm = std::fopen(path.c_str(), "r");
        if (comm == nullptr) {
            continue;  // the thread ended meanwhile
        }
        std::array<char, 64> name{};
        const bool read = std::fgets(name.data(), static_cast<int>(name.size()), comm) != nullptr;
        std::fclose(comm);
        if (read && std::string_view(name.data()).starts_with(kPooledThreadName)) {
            running = true;
            break;
        }
    }
    closedir(tasks);
    return running;
}

// Qt's pool of threads, to which Qt GUI hands a large fill or conversion of a picture in parts
// (the program itself gives it no work), starts a thread for a part when none is free, up to as
// many as the machine has cores, and ends each one 30 seconds after its last part: how many are
// alive at a moment, with their objects (the thread, its event dispatcher) and their memory,
// depends on the cores, the load and the time. The pool is told to end them all before a reading:
// it waits for the parts it was given, then ends and removes every thread. A thread of Qt's is
// not joined: the pool's wait ends when the thread's work has, while the thread still gives back
// its memory (the blocks it freed and kept for reuse, its stack), so the reading then waits until
// the system has no thread of the pool left. No reading holds one.
void endQtPooledThreads() {
    QThreadPool::globalInstance()->waitForDone();
    while (pooledThreadRunning()) {
        std::this_thread::yield();
    }
}

// The C library keeps up to 7 freed blocks of each small size (of 32 to 1,040 bytes, in steps of
// 16) for quick reuse by the thread that freed them, and counts them as in use: how many wait
// there at a given moment would move the count by up to some 240 KB. Before the count, 14 blocks
// of each size are taken: the first 7 empty that store, the others come from the main thread's
// arena. Those are freed first, which leaves the store full of 7 of the arena's blocks of every
// size; the first 7 then go back to their own arenas (a block another thread allocated and the
// main thread freed goes back to that thread's arena), so that the store counts the same at every
// reading.
constexpr std::size_t kSmallestKeptBlock = 32;
constexpr std::size_t kLargestKeptBlock = 1040;
constexpr std::size_t kKeptBlockStep = 16;
constexpr std::size_t kKeptOfEachSize = 7;
constexpr std::size_t kTakenOfEachSize = 2 * kKeptOfEachSize;
constexpr std::size_t kKeptBlockSizes =
    (kLargestKeptBlock - kSmallestKeptBlock) / kKeptBlockStep + 1;
// A block's size less what malloc hands out of it.
constexpr std::size_t kBlockOverhead = 2 * sizeof(std::size_t);

void keepArenaBlocksOfEachSize() {
    std::array<void*, kKeptBlockSizes * kTakenOfEachSize> taken{};
    std::size_t n = 0;
    for (std::size_t block = kSmallestKeptBlock; block <= kLargestKeptBlock;
         block += kKeptBlockStep) {
        for (std::size_t i = 0; i < kTakenOfEachSize; ++i) {
            taken[n++] = std::malloc(block - kBlockOverhead);
        }
    }
    for (std::size_t size = 0; size < kKeptBlockSizes; ++size) {
        void** ofSize = taken.data() + size * kTakenOfEachSize;
        for (std::size_t i = kKeptOfEachSize; i < kTakenOfEachSize; ++i) {
            std::free(ofSize[i]);
        }
        for (std::size_t i = 0; i < kKeptOfEachSize; ++i) {
            std::free(ofSize[i]);
        }
    }
}

// The size="..." of the first element of the C library's report of its arenas that begins with
// `element`, from `from` on; `from` is left after it, or npos when there is none.
std::size_t reportedSize(const std::string_view report, const std::string_view element,
                         std::size_t& from) {
    const std::string_view size = "size=\"";
    from = report.find(element, from);
    if (from != std::string_view::npos) {
        from = report.find(size, from);
    }
    if (from == std::string_view::npos) {
        return 0;
    }
    std::size_t value = 0;
    for (from += size.size(); from < report.size() && report[from] >= '0' && report[from] <= '9';
         ++from) {
        value = value * 10 + static_cast<std::size_t>(report[from] - '0');
    }
    return value;
}

// The bytes the main arena holds in blocks in use, as the C library reports its arenas (the
// first, "heap 0", is the main arena): what it took from the system less its free blocks, in the
// fast bins and in the others with the top. The report's stream takes its memory before the arena
// is read, the same at every reading.
std::size_t mainArenaInUse() {
    char* text = nullptr;
    std::size_t length = 0;
    FILE* stream = open_memstream(&text, &length);
    if (stream == nullptr) {
        return 0;
    }
    malloc_info(0, stream);
    std::fclose(stream);
    const std::string_view report(text, length);
    std::size_t at = report.find("<heap nr=\"0\"");
    const std::size_t freeFast = reportedSize(report, "<total type=\"fast\"", at);
    const std::size_t freeRest = reportedSize(report, "<total type=\"rest\"", at);
    const std::size_t taken = reportedSize(report, "<system type=\"current\"", at);
    std::free(text);
    return at == std::string_view::npos ? 0 : taken - freeFast - freeRest;
}

}  // namespace

LiveObjects::LiveObjects() {
    {
        const std::lock_guard<std::mutex> hold(liveObjectsLock);
        liveObjectCount = 0;
        liveObjects.clear();
        // Room for a program's objects made at once: the table grows no more as they come and
        // go, and so holds no more memory at one reading than at another.
        liveObjects.reserve(kRoomForObjects);
        objectsMade = 0;
    }
    previousAddHook = qtHookData[kAddObjectHook];
    previousRemoveHook = qtHookData[kRemoveObjectHook];
    qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(&objectMade);
    qtHookData[kRemoveObjectHook] = reinterpret_cast<quintptr>(&objectDestroyed);
}

LiveObjects::~LiveObjects() {
    qtHookData[kAddObjectHook] = previousAddHook;
    qtHookData[kRemoveObjectHook] = previousRemoveHook;
}

qsizetype LiveObjects::count() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::lock_guard<std::mutex> hold(liveObjectsLock);
    return liveObjectCount;
}

quint64 LiveObjects::made() const {
    const std::lock_guard<std::mutex> hold(liveObjectsLock);
    return objectsMade;
}

QString LiveObjects::aliveMade(quint64 after, quint64 upTo) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QObject*> alive;
    {
        const std::lock_guard<std::mutex> hold(liveObjectsLock);
        for (const auto& [object, order] : liveObjects) {
            if (order > after && order <= upTo) {
                alive.push_back(object);
            }
        }
    }
    // Read outside the lock: a class name may be looked up through objects Qt makes.
    std::map<QString, int> kinds;
    for (QObject* object : alive) {
        QString kind = QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty()) {
            kind += QStringLiteral(" '%1'").arg(object->objectName());
        }
        ++kinds[kind];
    }
    QStringList described;
    for (const auto& [kind, n] : kinds) {
        described << QStringLiteral("%1 x %2").arg(n).arg(kind);
    }
    return described.join(QStringLiteral(", "));
}

std::size_t heapInUse() {
    keepArenaBlocksOfEachSize();
    const std::size_t arena = mainArenaInUse();
    return arena + mallinfo2().hblkhd;
}

// Qt keeps the drawings of the style (a group box's frame, a button's bevel) in its pixmap cache,
// which drops the least used of them on a timer of its own, the first time 30 seconds after its
// first drawing: a drawing of some 15 KB goes between two readings, and comes back with the next
// opening, whenever the machine is slow enough for the openings to take that long. The program
// puts nothing in that cache itself; it is emptied before each reading, which then finds it as
// empty as every other reading, however long the openings took.
void emptyQtPixmapCache() {
    QPixmapCache::clear();
}

ProgramHeld programHeld(const LiveObjects& live) {
    endQtPooledThreads();
    emptyQtPixmapCache();
    const qsizetype objects = live.count();
    return {objects, static_cast<long long>(heapInUse()), live.made()};
}

ProgramHeld operator-(const ProgramHeld& later, const ProgramHeld& earlier) {
    return {later.objects - earlier.objects, later.bytes - earlier.bytes,
            later.made - earlier.made};
}

LastingGrowth lastingGrowth(const std::vector<ProgramHeld>& readings, const LiveObjects& live) {
    if (readings.size() < 2) {
        return {};
    }
    LastingGrowth least{(readings[1] - readings[0]).objects, (readings[1] - readings[0]).bytes,
                        QString()};
    for (std::size_t i = 2; i < readings.size(); ++i) {
        const ProgramHeld stretch = readings[i] - readings[i - 1];
        least.objects = std::min(least.objects, stretch.objects);
        least.bytes = std::min(least.bytes, stretch.bytes);
    }
    least.madeAlive = live.aliveMade(readings.front().made, readings[readings.size() - 2].made);
    return least;
}

}  // namespace testing_support
