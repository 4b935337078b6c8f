#include "ui/DateBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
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

bool DateBox::readFields(int first, QStringList& fields, int firstWidth) const {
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
        const int width = section == first && firstWidth > 0 ? firstWidth : parts_[section].width;
        if (field.size() == width) {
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
    const bool typable = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c.isDigit() && c.unicode() < 128) || dateBoxSeparator(c);
    });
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
    followToday();
    QStringList fields;
    int start = fieldsStart(fields);
    if (start < 0 || fields.isEmpty()) {
        cancelTyping();
        return true;
    }
    const bool showsDay = std::any_of(parts_.cbegin(), parts_.cend(),
                                      [](const Part& p) { return p.section == DaySection; });
    // A box of a month and a year: digits alone, one fewer than the month's and the year's, are
    // a one-digit month and the year ("22027" is 02/2027, as "2/2027" is).
    int digits = 0;
    for (const Part& p : parts_) {
        digits += p.width;
    }
    if (!showsDay && start == 0 && parts_.size() == 2 && parts_[0].section == MonthSection &&
        std::all_of(typed_.cbegin(), typed_.cend(), [](QChar c) { return c.isDigit(); }) &&
        typed_.size() == digits - 1) {
        readFields(0, fields, 1);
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
    followToday();
    if (event->matches(QKeySequence::Paste)) {
        takePasted(QApplication::clipboard()->text());
        event->accept();
        return;
    }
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
    QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (menu == nullptr) {
        return;
    }
    for (QAction* action : menu->actions()) {
        // (the line edit connects its Paste by the slot's name)
        if (disconnect(action, SIGNAL(triggered()), lineEdit(), SLOT(paste()))) {
            connect(action, &QAction::triggered, this,
                    [this] { takePasted(QApplication::clipboard()->text()); });
        }
    }
    menu->addSeparator();
    const StepEnabled steps = stepEnabled();
    QAction* up = menu->addAction(tr("&Step up"));
    up->setEnabled(steps.testFlag(StepUpEnabled));
    QAction* down = menu->addAction(tr("Step &down"));
    down->setEnabled(steps.testFlag(StepDownEnabled));
    const QPointer<DateBox> self = this;
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(QPoint(width() / 2, height() / 2));
    const QAction* chosen = menu->exec(at);
    delete menu.data();
    if (self != nullptr && chosen != nullptr) {
        if (chosen == up) {
            stepBy(1);
        } else if (chosen == down) {
            stepBy(-1);
        }
    }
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
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            // The text selected elsewhere, pasted by the middle button.
            takePasted(QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData() != nullptr && drop->mimeData()->hasText()) {
                takePasted(drop->mimeData()->text());
            }
            drop->acceptProposedAction();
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
