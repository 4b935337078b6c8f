/*
 * Rebuilds a date and time on the clock the box already uses, so the digits shown stay the same
 * and no conversion shifts them.
 */
#include "ui/BoxDates.h"

#include <QDateTimeEdit>
#include <QTimeZone>

namespace ui {

QDateTime boxDateTime(const QDateTimeEdit& box, const QDate& date, const QTime& time) {
    const QDateTime held = box.dateTime();
    switch (held.timeSpec()) {
        case Qt::OffsetFromUTC:
            return QDateTime(date, time, Qt::OffsetFromUTC, held.offsetFromUtc());
        case Qt::TimeZone:
            return QDateTime(date, time, held.timeZone());
        case Qt::UTC:
        case Qt::LocalTime:
            break;
    }
    return QDateTime(date, time, held.timeSpec());
}

void setBoxDateTime(QDateTimeEdit& box, const QDateTime& wallClock) {
    // An invalid stamp, such as an empty one, leaves the box's present value alone.
    if (wallClock.isValid()) {
        box.setDateTime(boxDateTime(box, wallClock.date(), wallClock.time()));
    }
}

}  // namespace ui
