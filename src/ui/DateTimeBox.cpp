#include "ui/DateTimeBox.h"

#include "ui/DateBox.h"
#include "ui/DateText.h"

namespace ui {

DateTimeBox::DateTimeBox(QWidget* parent) : DateTypingBox<QDateTimeEdit>(parent) {
    setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    setDateRange(DateBox::earliest(), DateBox::latest());
}

// The text pasted replaces the whole date and time, a date typed in part included.
void DateTimeBox::takePasted(const QString& pasted) {
    if (isReadOnly() || pasted.trimmed().isEmpty()) {
        return;
    }
    cancelTyping();
    take(readPastedDate(displayFormat(), pasted, dateTime(), minimumDate(), maximumDate()),
         sectionCount() - 1);
}

void DateTimeBox::announceRefusal(const QString& message) {
    emit refused(message);
}

}  // namespace ui
