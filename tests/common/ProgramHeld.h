#pragma once

#include <QtGlobal>
#include <cstddef>

namespace testing_support {

// Counts the QObjects of the program alive, through the hooks Qt calls as it makes and destroys
// each QObject (those that object inspectors use). The count starts at 0 when the counter does:
// what matters is how it moves between two moments. One counter at a time.
class LiveObjects {
  public:
    LiveObjects();
    ~LiveObjects();
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // The objects made since the counter started less those destroyed since, once the objects
    // waiting for their deletion (deleteLater) are deleted.
    qsizetype count() const;
};

// The bytes the program's heap holds in its allocations now, as the C library counts them.
std::size_t heapInUse();

// What the program holds at one moment: its QObjects alive (as a LiveObjects counts them) and the
// bytes its heap holds; or how much more it holds at one moment than at another.
struct ProgramHeld {
    qsizetype objects = 0;
    long long bytes = 0;
};
ProgramHeld programHeld(const LiveObjects& live);
ProgramHeld operator-(const ProgramHeld& later, const ProgramHeld& earlier);

}  // namespace testing_support
