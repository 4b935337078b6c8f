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

// A local date and time as the database keeps it, to bind as a statement's value: its text
// stands as written whatever the workstation's zone does at that hour (a midnight a zone skips
// on its spring-forward day included), where a local QDateTime of it would be moved or invalid.
inline QDateTime wallTimeArg(const QDate& day, const QTime& time = QTime(0, 0)) {
    return QDateTime(day, time, Qt::UTC);
}

}  // namespace testing_support
