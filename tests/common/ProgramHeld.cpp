#include "ProgramHeld.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QEvent>
#include <array>
#include <atomic>
#include <cstdlib>

// Qt's hooks for tools: a table Qt Core exports, whose entries 3 and 4 Qt calls with each QObject
// it makes and destroys (stable since Qt 5.4, qhooks_p.h).
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace testing_support {

namespace {

constexpr int kAddObjectHook = 3;
constexpr int kRemoveObjectHook = 4;
using ObjectHook = void (*)(QObject*);

std::atomic<qsizetype> liveObjectCount{0};
quintptr previousAddHook = 0;
quintptr previousRemoveHook = 0;

void objectMade(QObject* object) {
    ++liveObjectCount;
    if (previousAddHook != 0) {
        reinterpret_cast<ObjectHook>(previousAddHook)(object);
    }
}

void objectDestroyed(QObject* object) {
    --liveObjectCount;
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
    liveObjectCount = 0;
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
    return liveObjectCount;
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
    return {objects, static_cast<long long>(heapInUse())};
}

ProgramHeld operator-(const ProgramHeld& later, const ProgramHeld& earlier) {
    return {later.objects - earlier.objects, later.bytes - earlier.bytes};
}

}  // namespace testing_support
