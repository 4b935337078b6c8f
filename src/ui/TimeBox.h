#pragma once

#include <QString>
#include <QTimeEdit>

#include "ui/DateTyping.h"

namespace ui {

// The program's time box (the form the window sets, "hh:mm:ss AP" or "hh:mm AP"): a time typed
// as a date box takes a date (ui::DateTypingBox), whole, on a 24-hour clock ("13:45:00") or with
// AM or PM after it ("01:45:00 PM"); an hour from 1 to 12 typed without them keeps the half of
// the day the box shows. A time that does not exist ("24:00:00", "13:60", "13:45 PM") is refused
// in words below the box, the box keeping its time. A text pasted is typed, as into a date box.
class TimeBox : public DateTypingBox<QTimeEdit> {
    Q_OBJECT

  public:
    explicit TimeBox(QWidget* parent = nullptr);

  signals:
    void refused(const QString& message);

  protected:
    void announceRefusal(const QString& message) override;
};

}  // namespace ui
