#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <initializer_list>

namespace testing_support {

// Whether a wall time read from the database (a local date and time, as a TIMESTAMP or an SQLite
// text holds it) is within `seconds` of the instant, read on the workstation's clock: some moment
// that the local clock shows as that wall time is that near. In the hour a summer-time zone
// repeats on its fall-back night a wall time is two moments an hour apart; either pass counts,
// whichever of them QDateTime took it for. The offsets tried are those in force around the
// instant, so a wall time read a moment before the change and an instant a moment after it
// still agree.
inline bool wallTimeNear(const QDateTime& wall, const QDateTime& instant, int seconds) {
    const QDateTime asUtc(wall.date(), wall.time(), Qt::UTC);
    for (const QDateTime& around : {instant.addSecs(-seconds), instant, instant.addSecs(seconds)}) {
        const int east = around.toLocalTime().offsetFromUtc();
        if (qAbs(asUtc.addSecs(-east).msecsTo(instant)) <= qint64(seconds) * 1000) {
            return true;
        }
    }
    return false;
}

}  // namespace testing_support
