/*
 * Hands the base class's refusal messages on as the refused signal.
 */
#include "ui/TimeBox.h"

namespace ui {

TimeBox::TimeBox(QWidget* parent) : DateTypingBox<QTimeEdit>(parent) {}

void TimeBox::announceRefusal(const QString& message) {
    emit refused(message);
}

}  // namespace ui
