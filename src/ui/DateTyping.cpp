#include "ui/DateTyping.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "ui/BoxDates.h"
#include "ui/DatePasting.h"

namespace ui {

template <class Edit>
DateTypingBox<Edit>::DateTypingBox(QWidget* parent) : Edit(parent) {
    this->lineEdit()->installEventFilter(this);
}

template <class Edit>
void DateTypingBox<Edit>::readForm() {
    parts_ = dateFormParts(this->displayFormat(), &leading_);
}

template <class Edit>
bool DateTypingBox<Edit>::readFields(int first, QStringList& fields, int firstWidth) const {
    return readDateFields(parts_, typed_, first, fields, firstWidth);
}

template <class Edit>
int DateTypingBox<Edit>::fieldsStart(QStringList& fields) const {
    if (readFields(firstSection_, fields)) {
        return firstSection_;
    }
    if (firstSection_ > 0 && readFields(0, fields)) {
        return 0;
    }
    return -1;
}

template <class Edit>
QString DateTypingBox<Edit>::typingText(int* caret) const {
    QStringList fields;
    const int start = fieldsStart(fields);
    QString text = leading_;
    for (int i = 0; i < parts_.size(); ++i) {
        const int f = i - start;
        if (f >= 0 && f < fields.size()) {
            text += fields[f];
            if (caret != nullptr) {
                *caret = static_cast<int>(text.size());
            }
        } else {
            text += base_.toString(parts_[i].pattern);
        }
        text += parts_[i].after;
    }
    return text;
}

template <class Edit>
bool DateTypingBox<Edit>::startTypingAtCaret() {
    readForm();
    firstSection_ = this->currentSectionIndex();
    return firstSection_ >= 0 && firstSection_ < parts_.size() && parts_[firstSection_].width > 0;
}

template <class Edit>
void DateTypingBox<Edit>::startTyping() {
    typing_ = true;
    base_ = this->dateTime();
    typed_.clear();
    refusal_.clear();
    hideRefusalNote();
}

template <class Edit>
void DateTypingBox<Edit>::typePasted(const QString& pasted) {
    const QString text = pasted.trimmed();
    if (this->isReadOnly() || text.isEmpty()) {
        return;
    }
    followLimits();
    if (!typing_) {
        if (!startTypingAtCaret()) {
            firstSection_ = 0;
        }
        startTyping();
    }
    typed_ += text;
    QStringList fields;
    const bool typable = std::all_of(text.cbegin(), text.cend(), isDateCharacter);
    if (!typable || fieldsStart(fields) < 0 || fields.isEmpty()) {
        refuse(QStringLiteral("%1 is not a date.").arg(text));
        return;
    }
    finishTyping();
}

template <class Edit>
void DateTypingBox<Edit>::showTyping() {
    int caret = 0;
    this->lineEdit()->setText(typingText(&caret));
    this->lineEdit()->setCursorPosition(caret);
}

template <class Edit>
void DateTypingBox<Edit>::cancelTyping() {
    if (!typing_) {
        return;
    }
    typing_ = false;
    typed_.clear();
    setBoxDateTime(*this, base_);
    this->lineEdit()->setText(this->textFromDateTime(base_));
}

template <class Edit>
void DateTypingBox<Edit>::refuse(const QString& message) {
    refusal_ = message;
    typing_ = false;
    typed_.clear();
    setBoxDateTime(*this, base_);
    this->lineEdit()->setText(this->textFromDateTime(base_));
    showDateRefusal(*this, note_, refusal_);
    announceRefusal(message);
}

template <class Edit>
void DateTypingBox<Edit>::hideRefusalNote() {
    if (note_ != nullptr) {
        note_->hide();
    }
}

template <class Edit>
bool DateTypingBox<Edit>::take(const DateReading& reading, int section) {
    if (!typing_) {
        base_ = this->dateTime();
    }
    if (!reading.refusal.isEmpty()) {
        refuse(reading.refusal);
        return false;
    }
    typing_ = false;
    typed_.clear();
    refusal_.clear();
    hideRefusalNote();
    this->setDateTime(boxDateTime(*this, reading.date, reading.time));
    this->lineEdit()->setText(this->textFromDateTime(this->dateTime()));
    this->setCurrentSectionIndex(section);
    this->setSelectedSection(this->sectionAt(section));
    return true;
}

template <class Edit>
bool DateTypingBox<Edit>::finishTyping() {
    if (!typing_) {
        return true;
    }
    followLimits();
    QStringList fields;
    int start = fieldsStart(fields);
    if (start < 0 || fields.isEmpty()) {
        cancelTyping();
        return true;
    }
    const bool showsDay = std::any_of(parts_.cbegin(), parts_.cend(), [](const DateFormPart& p) {
        return p.section == QDateTimeEdit::DaySection;
    });
    // A box of a month and a year: digits alone, one fewer than the month's and the year's, are
    // a one-digit month and the year ("22027" is 02/2027, as "2/2027" is).
    int digits = 0;
    for (const DateFormPart& p : parts_) {
        digits += p.width;
    }
    if (!showsDay && start == 0 && parts_.size() == 2 &&
        parts_[0].section == QDateTimeEdit::MonthSection &&
        std::all_of(typed_.cbegin(), typed_.cend(), [](QChar c) { return c.isDigit(); }) &&
        typed_.size() == digits - 1) {
        readFields(0, fields, 1);
    }
    const DateReading reading = readDate(parts_, fields, start, base_, typingText(nullptr),
                                         this->minimumDate(), this->maximumDate());
    const int section =
        std::min(start + static_cast<int>(fields.size()) - 1, static_cast<int>(parts_.size()) - 1);
    return take(reading, section);
}

template <class Edit>
void DateTypingBox<Edit>::keyPressEvent(QKeyEvent* event) {
    followLimits();
    if (event->matches(QKeySequence::Paste)) {
        takePasted(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    const bool digit = c.isDigit() && c.unicode() < 128;
    const bool typedKey = (digit || isDateSeparator(c)) && !this->isReadOnly() &&
                          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typedKey) {
        if (!typing_) {
            // Not in a section of digits, or a separator before any digit: the box's own (a
            // separator moves on to the next section).
            if (!startTypingAtCaret() || !digit) {
                Edit::keyPressEvent(event);
                return;
            }
            startTyping();
        }
        typed_ += c;
        QStringList fields;
        const int start = fieldsStart(fields);
        if (start < 0) {
            typed_.chop(1);  // past the last section: the key is not taken
        } else {
            showTyping();
            // A whole date typed from the first section counts once it fills the last.
            int filled = 0;
            for (int f = 0; f < fields.size(); ++f) {
                if (fields[f].size() == parts_[start + f].width) {
                    filled = start + f + 1;
                }
            }
            if (start == 0 && filled == parts_.size()) {
                finishTyping();
            }
        }
        event->accept();
        return;
    }
    if (typing_ && event->key() == Qt::Key_Backspace) {
        typed_.chop(1);
        if (typed_.trimmed().isEmpty()) {
            cancelTyping();
        } else {
            showTyping();
        }
        event->accept();
        return;
    }
    if (typing_ && event->key() == Qt::Key_Escape) {
        cancelTyping();
    } else {
        finishTyping();
    }
    Edit::keyPressEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::focusInEvent(QFocusEvent* event) {
    followLimits();
    Edit::focusInEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::focusOutEvent(QFocusEvent* event) {
    finishTyping();
    Edit::focusOutEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::hideEvent(QHideEvent* event) {
    hideRefusalNote();
    Edit::hideEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::wheelEvent(QWheelEvent* event) {
    finishTyping();
    followLimits();
    Edit::wheelEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::mousePressEvent(QMouseEvent* event) {
    finishTyping();
    followLimits();
    Edit::mousePressEvent(event);
}

// The line edit's menu with the spin box's steps, as every spin box has, its Paste the box's.
template <class Edit>
void DateTypingBox<Edit>::contextMenuEvent(QContextMenuEvent* event) {
    finishTyping();
    followLimits();
    execDateBoxMenu(*this, *this->lineEdit(), *event, this->stepEnabled(),
                    [this](const QString& text) { takePasted(text); });
    event->accept();
}

template <class Edit>
int DateTypingBox<Edit>::sectionOfPosition(int position) const {
    qsizetype at = leading_.size();
    for (int i = 0; i < parts_.size(); ++i) {
        at += this->dateTime().toString(parts_[i].pattern).size();
        if (position <= at) {
            return i;
        }
        at += parts_[i].after.size();
    }
    return static_cast<int>(parts_.size()) - 1;
}

template <class Edit>
void DateTypingBox<Edit>::selectSectionUnderCaret() {
    readForm();
    const int section = sectionOfPosition(this->lineEdit()->cursorPosition());
    if (section < 0 || this->lineEdit()->hasSelectedText()) {
        return;
    }
    this->setCurrentSectionIndex(section);
    this->setSelectedSection(parts_[section].section);
}

template <class Edit>
bool DateTypingBox<Edit>::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this->lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) {
            finishTyping();
            followLimits();
        } else if (QString pasted; mousePastedText(*event, &pasted)) {
            takePasted(pasted);
            if (event->type() == QEvent::Drop) {
                static_cast<QDropEvent*>(event)->acceptProposedAction();
            }
            return true;
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The line edit places the caret first; then the section under it is selected,
            // so that typing replaces it.
            static_cast<QObject*>(this->lineEdit())->event(event);
            selectSectionUnderCaret();
            return true;
        }
    }
    return Edit::eventFilter(watched, event);
}

template class DateTypingBox<QDateEdit>;
template class DateTypingBox<QDateTimeEdit>;

}  // namespace ui
