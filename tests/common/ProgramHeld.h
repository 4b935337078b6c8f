#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <vector>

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
    // How many objects were made since the counter started.
    quint64 made() const;
    // The objects alive that were made after the first `after` ones and among the first `upTo`,
    // by class and name ("3 x QLabel 'lblTotal'"), for a message.
    QString aliveMade(quint64 after, quint64 upTo) const;
};

// The bytes the program's heap holds in its allocations now, as the C library counts them: the
// blocks of the main arena, from which the program's (main) thread takes its blocks, and those
// mapped on their own (the largest). The arenas of other threads are not read.
std::size_t heapInUse();

// What the program holds at one moment: its QObjects alive (as a LiveObjects counts them), the
// bytes its heap holds and how many objects had been made by then; or how much more it holds at
// one moment than at another. The reading first ends the threads of Qt's pool (which Qt GUI hands
// large drawings to, and which live on after their work): none of them, of their objects or of
// their memory is read, whatever the machine's cores and load. It then empties Qt's pixmap cache
// (the style's drawings, which the cache drops on a timer of its own): what the cache holds at a
// reading does not depend on how long the openings took.
struct ProgramHeld {
    qsizetype objects = 0;
    long long bytes = 0;
    quint64 made = 0;
};
ProgramHeld programHeld(const LiveObjects& live);
ProgramHeld operator-(const ProgramHeld& later, const ProgramHeld& earlier);

// Readings taken after the openings that fill what the program keeps for all of them, then after
// each further stretch of as many openings. What an opening leaves behind grows in every stretch;
// what the program fills once, whenever it first comes to it (a look-up, a font, a drawing of
// the style), grows in one stretch only, and an object that happens to be alive at one reading
// grows one stretch and shrinks the next. The growth that lasts is the least growth of any
// stretch; `madeAlive` names the objects made in the stretches before the last and alive at the
// last reading (the last stretch's objects left out: its last opening's window may still be alive).
struct LastingGrowth {
    qsizetype objects = 0;
    long long bytes = 0;
    QString madeAlive;
};
LastingGrowth lastingGrowth(const std::vector<ProgramHeld>& readings, const LiveObjects& live);

}  // namespace testing_support
