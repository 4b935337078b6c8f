#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

#include "ui/DateTyping.h"

namespace ui {

// The program's date box: a date picker in the program's form ("MM/dd/yyyy" unless the window
// sets another form) whose typing takes a date whole (ui::DateTypingBox), of the dates from
// 01/01/1900 to 12/31/2099 unless the window sets another range.
// A date pasted (Ctrl+V, Shift+Insert, the box's menu, the middle button, a drop) is typed:
// it counts at once or is refused in the same words; a text that is no date in the box's form
// ("2026-12-18" in "MM/dd/yyyy", a date with a time) is refused as no date.
// A box of a month and a year (no day) reads five digits typed from the month ("22027") as a
// one-digit month and the year. A box that shows no day takes a year (or a month) typed,
// pasted or stepped to within its range whatever day its date holds: the day it does not show
// is then the range's nearest (ui::readDate).
// A box limited by today (limitToToday) reads today whenever it is used: typed, pasted, stepped
// or opened on its calendar; a window open across midnight takes the new day, the date it shows
// unchanged, and a year box open across New Year the new year.
class DateBox : public DateTypingBox<QDateEdit> {
    Q_OBJECT

  public:
    explicit DateBox(QWidget* parent = nullptr);
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);

    // The default range of a date box.
    static QDate earliest() { return {1900, 1, 1}; }
    static QDate latest() { return {2099, 12, 31}; }

    // The workstation's day now, as every box limited by today reads it.
    static QDate today() { return QDate::currentDate(); }

    // The box takes dates up to today, read whenever the box is used (see above). Another
    // latest date set later ends it.
    void setLatestToday();

    void stepBy(int steps) override;

  signals:
    void refused(const QString& message);

  protected:
    StepEnabled stepEnabled() const override;
    void followLimits() override;
    void announceRefusal(const QString& message) override;

  private:
    // The date a step of the year or the month of a box that shows no day gives where the day
    // alone would put it outside the range (the range's nearest day of that year or month);
    // null where the box steps as any date box.
    QDate stepWithinRange(int steps) const;

    // The latest date of a box limited by today: the day it last read (null: not limited).
    QDate todayLimit_;
};

// The box takes dates up to today: a date box reads today whenever it is used, any other box
// now. Returns today.
QDate limitToToday(QDateEdit& box);

}  // namespace ui
