#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

class QDateTimeEdit;

namespace ui {

// A date and a time of day handed to a date box (ui::DateBox, or any box of a date and a time),
// kept as they are whatever clock the box keeps. Qt keeps a date box's value in UTC and a box of
// a date and a time in local time, and moves any moment handed to it into its own clock: a local
// midnight handed to a date box is the day before east of UTC, and a cap at the present moment
// is the UTC day for the first hours of the local day. A window therefore hands a box a date
// (setDate, setDateRange, setMinimumDate, setMaximumDate; ui::limitToToday for a box limited
// by today) or a date and time through these, never a QDateTime of its own.

// The moment a box holds for `date` at `time`, on the box's own clock (UTC or local).
QDateTime boxDateTime(const QDateTimeEdit& box, const QDate& date, const QTime& time = QTime(0, 0));

// The box shows and keeps the date and the time of day `wallClock` reads (a stamp read from the
// database, QDateTime::currentDateTime(), a moment of another box).
void setBoxDateTime(QDateTimeEdit& box, const QDateTime& wallClock);

}  // namespace ui
