#include "ProgramHeld.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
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

// The C library keeps up to 7 freed blocks of each small size (of 32 to 1,040 bytes, in steps of
// 16) for quick reuse by the thread that freed them, and counts them as in use: how many wait
// there at a given moment would move the count by up to some 240 KB. Before the count, 8 blocks
// of each size are taken and freed again, which leaves that store full for every size, so that
// it counts the same at every reading.
constexpr std::size_t kSmallestKeptBlock = 32;
constexpr std::size_t kLargestKeptBlock = 1040;
constexpr std::size_t kKeptBlockStep = 16;
constexpr std::size_t kTakenOfEachSize = 8;
constexpr std::size_t kKeptBlockSizes =
    (kLargestKeptBlock - kSmallestKeptBlock) / kKeptBlockStep + 1;
// A block's size less what malloc hands out of it.
constexpr std::size_t kBlockOverhead = 2 * sizeof(std::size_t);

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
    std::array<void*, kKeptBlockSizes * kTakenOfEachSize> taken{};
    std::size_t n = 0;
    for (std::size_t block = kSmallestKeptBlock; block <= kLargestKeptBlock;
         block += kKeptBlockStep) {
        for (std::size_t i = 0; i < kTakenOfEachSize; ++i) {
            taken[n++] = std::malloc(block - kBlockOverhead);
        }
    }
    for (void* p : taken) {
        std::free(p);
    }
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

ProgramHeld programHeld(const LiveObjects& live) {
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
