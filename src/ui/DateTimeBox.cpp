#include "ui/DateTimeBox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ui/BoxDates.h"
#include "ui/DateBox.h"
#include "ui/DatePasting.h"
#include "ui/DateText.h"

namespace ui {

DateTimeBox::DateTimeBox(QWidget* parent) : QDateTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    setDateRange(DateBox::earliest(), DateBox::latest());
    lineEdit()->installEventFilter(this);
}

void DateTimeBox::takePasted(const QString& pasted) {
    if (isReadOnly() || pasted.trimmed().isEmpty()) {
        return;
    }
    const QDateTime held = dateTime();
    const DateReading reading =
        readPastedDate(displayFormat(), pasted, held, minimumDate(), maximumDate());
    refusal_ = reading.refusal;
    if (!refusal_.isEmpty()) {
        setBoxDateTime(*this, held);
        lineEdit()->setText(textFromDateTime(held));
        showDateRefusal(*this, note_, refusal_);
        emit refused(refusal_);
        return;
    }
    hideRefusalNote();
    setDateTime(boxDateTime(*this, reading.date, reading.time));
    lineEdit()->setText(textFromDateTime(dateTime()));
    // The whole date and time typed: the caret in its last section, as after typing it.
    setCurrentSectionIndex(sectionCount() - 1);
    setSelectedSection(currentSection());
}

QLabel* DateTimeBox::refusalNote() const {
    return note_.data();
}

void DateTimeBox::hideRefusalNote() {
    if (note_ != nullptr) {
        note_->hide();
    }
}

void DateTimeBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        takePasted(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!isReadOnly() && ((!text.isEmpty() && text.at(0).isPrint()) ||
                          event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        hideRefusalNote();  // typed into again
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DateTimeBox::hideEvent(QHideEvent* event) {
    hideRefusalNote();
    QDateTimeEdit::hideEvent(event);
}

bool DateTimeBox::eventFilter(QObject* watched, QEvent* event) {
    if (QString pasted; watched == lineEdit() && mousePastedText(*event, &pasted)) {
        takePasted(pasted);
        if (event->type() == QEvent::Drop) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
        }
        return true;
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

// The line edit's menu with the spin box's steps, as every spin box has, its Paste read as a
// pasted date.
void DateTimeBox::contextMenuEvent(QContextMenuEvent* event) {
    execDateBoxMenu(*this, *lineEdit(), *event, stepEnabled(),
                    [this](const QString& text) { takePasted(text); });
    event->accept();
}

}  // namespace ui
