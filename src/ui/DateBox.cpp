#include "ui/DateBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "ui/BoxDates.h"

namespace ui {

namespace {

const QString dateBoxForm = QStringLiteral("MM/dd/yyyy");

bool dateBoxSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char(':') || c == QLatin1Char(' ');
}

bool dateBoxPatternLetter(QChar c) {
    return QStringLiteral("dMyhHmszaApPt").contains(c);
}

// A form's date shown as the program writes it (the box's own form may differ).
QString dateBoxText(const QDate& date) {
    return date.toString(dateBoxForm);
}

}  // namespace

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
    leading_.clear();
    parts_.clear();
    const QString form = displayFormat();
    for (qsizetype i = 0; i < form.size();) {
        const QChar c = form.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted text of the form.
            const qsizetype end = form.indexOf(QLatin1Char('\''), i + 1);
            const QString quoted = form.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (parts_.isEmpty() ? leading_ : parts_.last().after) += quoted;
            i = end < 0 ? form.size() : end + 1;
            continue;
        }
        if (!dateBoxPatternLetter(c)) {
            (parts_.isEmpty() ? leading_ : parts_.last().after) += c;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        const bool amPm = c == QLatin1Char('a') || c == QLatin1Char('A');
        while (j < form.size() && (form.at(j) == c || (amPm && (form.at(j) == QLatin1Char('p') ||
                                                                form.at(j) == QLatin1Char('P'))))) {
            ++j;
        }
        // The section of each pattern letter and the digits it takes: a day or month by name
        // ("ddd", "MMM") takes none, a two-letter year two, the year four.
        struct Letter {
            char letter;
            Section section;
            int width;
        };
        static const Letter letters[] = {{'d', DaySection, 2},    {'M', MonthSection, 2},
                                         {'y', YearSection, 4},   {'h', HourSection, 2},
                                         {'H', HourSection, 2},   {'m', MinuteSection, 2},
                                         {'s', SecondSection, 2}, {'z', MSecSection, 3}};
        Part part;
        part.pattern = form.mid(i, j - i);
        part.section = AmPmSection;
        for (const Letter& l : letters) {
            if (c == QLatin1Char(l.letter)) {
                part.section = l.section;
                part.width = l.width;
            }
        }
        const qsizetype n = part.pattern.size();
        if ((c == QLatin1Char('d') || c == QLatin1Char('M')) && n > 2) {
            part.width = 0;
        } else if (c == QLatin1Char('y') && n == 2) {
            part.width = 2;
        }
        parts_.append(part);
        i = j;
    }
}

bool DateBox::readFields(int first, QStringList& fields) const {
    fields.clear();
    QString field;
    int section = first;
    for (const QChar c : typed_) {
        if (!c.isDigit()) {
            if (!field.isEmpty()) {
                fields << field;
                field.clear();
                ++section;
            }
            continue;
        }
        if (section >= parts_.size() || parts_[section].width == 0) {
            return false;
        }
        field += c;
        if (field.size() == parts_[section].width) {
            fields << field;
            field.clear();
            ++section;
        }
    }
    if (!field.isEmpty()) {
        fields << field;
    }
    return true;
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
    showRefusalNote();
    emit refused(message);
}

// A label of the box's window, not a tool tip: a tool tip goes as soon as the focus moves on,
// so a date refused by Tab would be refused without a word.
void DateBox::showRefusalNote() {
    if (!isVisible()) {
        return;
    }
    QWidget* top = window();
    if (note_ == nullptr || note_->parentWidget() != top) {
        delete note_;
        note_ = new QLabel(top);
        note_->setObjectName(objectName() + QStringLiteral("Refusal"));
        note_->setFrameShape(QFrame::Box);
        note_->setAutoFillBackground(true);
        note_->setForegroundRole(QPalette::ToolTipText);
        note_->setBackgroundRole(QPalette::ToolTipBase);
        note_->setMargin(2);
    }
    note_->setText(refusal_);
    note_->adjustSize();
    if (top != this) {
        QPoint at = mapTo(top, QPoint(0, height()));
        // Kept inside the window, so that a box near its edge still shows the whole note.
        at.setX(std::clamp(at.x(), 0, std::max(0, top->width() - note_->width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, top->height() - note_->height())));
        note_->move(at);
    }
    note_->raise();
    note_->show();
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
    QStringList fields;
    const int start = fieldsStart(fields);
    if (start < 0 || fields.isEmpty()) {
        cancelTyping();
        return true;
    }
    QDate date = base_.date();
    int year = date.year();
    int month = date.month();
    int day = date.day();
    QTime time = base_.time();
    int hour = time.hour();
    int minute = time.minute();
    int second = time.second();
    for (int f = 0; f < fields.size(); ++f) {
        const Part& part = parts_[start + f];
        const int value = fields[f].toInt();
        switch (part.section) {
            case YearSection:
                if (fields[f].size() < part.width) {
                    refuse(QStringLiteral("Type the year with %1 digits.").arg(part.width));
                    return false;
                }
                year = part.width == 2 ? base_.date().year() / 100 * 100 + value : value;
                break;
            case MonthSection:
                month = value;
                break;
            case DaySection:
                day = value;
                break;
            case HourSection:
                hour = value;
                break;
            case MinuteSection:
                minute = value;
                break;
            case SecondSection:
                second = value;
                break;
            default:
                break;
        }
    }
    // A box that shows no day (a year, or a month and a year) keeps the day it held where the
    // month typed has it, else the month's last: a year typed on 29 February is that year's
    // February.
    const bool showsDay = std::any_of(parts_.cbegin(), parts_.cend(),
                                      [](const Part& p) { return p.section == DaySection; });
    if (!showsDay && QDate(year, month, 1).isValid()) {
        day = std::min(day, QDate(year, month, 1).daysInMonth());
    }
    const QString typedText = typingText(nullptr);
    date = QDate(year, month, day);
    time = QTime(hour, minute, second);
    if (!date.isValid() || !time.isValid()) {
        refuse(QStringLiteral("%1 is not a date.").arg(typedText));
        return false;
    }
    if (date < minimumDate() || date > maximumDate()) {
        refuse(QStringLiteral("Type a date from %1 to %2.")
                   .arg(dateBoxText(minimumDate()), dateBoxText(maximumDate())));
        return false;
    }
    typing_ = false;
    typed_.clear();
    refusal_.clear();
    hideRefusalNote();
    setDateTime(boxDateTime(*this, date, time));
    lineEdit()->setText(textFromDateTime(dateTime()));
    const int section =
        std::min(start + static_cast<int>(fields.size()) - 1, static_cast<int>(parts_.size()) - 1);
    setCurrentSectionIndex(section);
    setSelectedSection(parts_[section].section);
    return true;
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    const bool digit = c.isDigit() && c.unicode() < 128;
    const bool typedKey = (digit || dateBoxSeparator(c)) && !isReadOnly() &&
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
            typing_ = true;
            base_ = dateTime();
            typed_.clear();
            hideRefusalNote();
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
    QDateEdit::wheelEvent(event);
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
