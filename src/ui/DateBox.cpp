#include "ui/DateBox.h"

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

namespace {

const QString dateBoxForm = QStringLiteral("MM/dd/yyyy");

}  // namespace

void DateBox::setLatestToday() {
    todayLimit_ = today();
    setMaximumDate(todayLimit_);
}

void DateBox::followToday() {
    if (todayLimit_.isNull()) {
        return;
    }
    if (maximumDate() != todayLimit_) {
        todayLimit_ = QDate();  // the window set another latest date
        return;
    }
    const QDate now = today();
    if (now > todayLimit_) {
        todayLimit_ = now;
        setMaximumDate(now);
    }
}

QDate limitToToday(QDateEdit& box) {
    if (auto* dateBox = qobject_cast<DateBox*>(&box)) {
        dateBox->setLatestToday();
    } else {
        box.setMaximumDate(DateBox::today());
    }
    return box.maximumDate();
}

DateBox::DateBox(QWidget* parent) : DateBox(QDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(dateBoxForm);
    setDateRange(earliest(), latest());
    if (date.isValid()) {
        setDate(date);
    }
    lineEdit()->installEventFilter(this);
}

void DateBox::readForm() {
    parts_ = dateFormParts(displayFormat(), &leading_);
}

bool DateBox::readFields(int first, QStringList& fields, int firstWidth) const {
    return readDateFields(parts_, typed_, first, fields, firstWidth);
}

int DateBox::fieldsStart(QStringList& fields) const {
    if (readFields(firstSection_, fields)) {
        return firstSection_;
    }
    if (firstSection_ > 0 && readFields(0, fields)) {
        return 0;
    }
    return -1;
}

QString DateBox::typingText(int* caret) const {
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

void DateBox::startTyping() {
    typing_ = true;
    base_ = dateTime();
    typed_.clear();
    hideRefusalNote();
}

void DateBox::takePasted(const QString& pasted) {
    const QString text = pasted.trimmed();
    if (isReadOnly() || text.isEmpty()) {
        return;
    }
    followToday();
    if (!typing_) {
        readForm();
        firstSection_ = currentSectionIndex();
        if (firstSection_ < 0 || firstSection_ >= parts_.size() ||
            parts_[firstSection_].width == 0) {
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

void DateBox::showTyping() {
    int caret = 0;
    lineEdit()->setText(typingText(&caret));
    lineEdit()->setCursorPosition(caret);
}

void DateBox::cancelTyping() {
    if (!typing_) {
        return;
    }
    typing_ = false;
    typed_.clear();
    setBoxDateTime(*this, base_);
    lineEdit()->setText(textFromDateTime(base_));
}

void DateBox::refuse(const QString& message) {
    refusal_ = message;
    typing_ = false;
    typed_.clear();
    setBoxDateTime(*this, base_);
    lineEdit()->setText(textFromDateTime(base_));
    showDateRefusal(*this, note_, refusal_);
    emit refused(message);
}

QLabel* DateBox::refusalNote() const {
    return note_.data();
}

void DateBox::hideRefusalNote() {
    if (note_ != nullptr) {
        note_->hide();
    }
}

bool DateBox::finishTyping() {
    if (!typing_) {
        return true;
    }
    followToday();
    QStringList fields;
    int start = fieldsStart(fields);
    if (start < 0 || fields.isEmpty()) {
        cancelTyping();
        return true;
    }
    const bool showsDay = std::any_of(parts_.cbegin(), parts_.cend(), [](const DateFormPart& p) {
        return p.section == DaySection;
    });
    // A box of a month and a year: digits alone, one fewer than the month's and the year's, are
    // a one-digit month and the year ("22027" is 02/2027, as "2/2027" is).
    int digits = 0;
    for (const DateFormPart& p : parts_) {
        digits += p.width;
    }
    if (!showsDay && start == 0 && parts_.size() == 2 && parts_[0].section == MonthSection &&
        std::all_of(typed_.cbegin(), typed_.cend(), [](QChar c) { return c.isDigit(); }) &&
        typed_.size() == digits - 1) {
        readFields(0, fields, 1);
    }
    const DateReading reading =
        readDate(parts_, fields, start, base_, typingText(nullptr), minimumDate(), maximumDate());
    if (!reading.refusal.isEmpty()) {
        refuse(reading.refusal);
        return false;
    }
    typing_ = false;
    typed_.clear();
    refusal_.clear();
    hideRefusalNote();
    setDateTime(boxDateTime(*this, reading.date, reading.time));
    lineEdit()->setText(textFromDateTime(dateTime()));
    const int section =
        std::min(start + static_cast<int>(fields.size()) - 1, static_cast<int>(parts_.size()) - 1);
    setCurrentSectionIndex(section);
    setSelectedSection(parts_[section].section);
    return true;
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    followToday();
    if (event->matches(QKeySequence::Paste)) {
        takePasted(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    const bool digit = c.isDigit() && c.unicode() < 128;
    const bool typedKey = (digit || isDateSeparator(c)) && !isReadOnly() &&
                          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typedKey) {
        if (!typing_) {
            readForm();
            firstSection_ = currentSectionIndex();
            if (firstSection_ < 0 || firstSection_ >= parts_.size() ||
                parts_[firstSection_].width == 0) {
                QDateEdit::keyPressEvent(event);
                return;
            }
            if (!digit) {
                // A separator before any digit moves on to the next section.
                QDateEdit::keyPressEvent(event);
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
    QDateEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

void DateBox::hideEvent(QHideEvent* event) {
    hideRefusalNote();
    QDateEdit::hideEvent(event);
}

void DateBox::wheelEvent(QWheelEvent* event) {
    finishTyping();
    followToday();
    QDateEdit::wheelEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    followToday();
    QDateEdit::focusInEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    finishTyping();
    followToday();
    QDateEdit::mousePressEvent(event);
}

// The line edit's menu with the spin box's steps, as every spin box has, its Paste typed.
void DateBox::contextMenuEvent(QContextMenuEvent* event) {
    finishTyping();
    followToday();
    execDateBoxMenu(*this, *lineEdit(), *event, stepEnabled(),
                    [this](const QString& text) { takePasted(text); });
    event->accept();
}

int DateBox::sectionOfPosition(int position) const {
    qsizetype at = leading_.size();
    for (int i = 0; i < parts_.size(); ++i) {
        at += dateTime().toString(parts_[i].pattern).size();
        if (position <= at) {
            return i;
        }
        at += parts_[i].after.size();
    }
    return static_cast<int>(parts_.size()) - 1;
}

void DateBox::selectSectionUnderCaret() {
    readForm();
    const int section = sectionOfPosition(lineEdit()->cursorPosition());
    if (section < 0 || lineEdit()->hasSelectedText()) {
        return;
    }
    setCurrentSectionIndex(section);
    setSelectedSection(parts_[section].section);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) {
            finishTyping();
            followToday();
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
            static_cast<QObject*>(lineEdit())->event(event);
            selectSectionUnderCaret();
            return true;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace ui
