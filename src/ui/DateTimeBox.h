#pragma once

#include <QDateTimeEdit>
#include <QString>

#include "ui/DateTyping.h"

namespace ui {

// The program's box of a date and a time ("MM/dd/yyyy hh:mm:ss" unless the window sets another
// form), of the dates a date box takes (01/01/1900 to 12/31/2099 unless the window sets
// another range). Typed, it takes a date and a time as a date box takes a date
// (ui::DateTypingBox): "12/31/2026 23:59:59" or "12312026235959" typed is that moment; a date
// or a time that does not exist ("04/31/2026", "24:00:00") or a date outside the box's range
// is refused in the date box's words, the box keeping its date and time. A text pasted into it
// (Ctrl+V, Shift+Insert, the box's menu, the middle button, a drop) is read strictly in the
// box's form: a whole date and time that exists is taken as it reads; a date that does not
// exist, a text of another form or a date outside the box's range is refused alike, the box
// keeping its date and time and the focus. Stepping is a date and time box's own.
class DateTimeBox : public DateTypingBox<QDateTimeEdit> {
    Q_OBJECT

  public:
    explicit DateTimeBox(QWidget* parent = nullptr);

  signals:
    void refused(const QString& message);

  protected:
    void takePasted(const QString& pasted) override;
    void announceRefusal(const QString& message) override;
};

}  // namespace ui
