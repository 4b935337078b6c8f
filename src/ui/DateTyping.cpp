/*
 * Lets a date be typed over a spin box as one run of characters that counts only once it is whole
 * or ended. The raw characters, the form's parts and the moment held before typing are kept here,
 * and the line edit shows what they make together. Ending the typing reads them: a good reading
 * becomes the box's value, while a refused one puts the earlier moment back and shows a note.
 * Keys, clicks, the wheel and focus changes settle the typing before the base class acts on them.
 * A whole text refused while typing is kept so that the next key can correct it.
 */
#include "ui/DateTyping.h"

#include <QApplication>
#include <QCalendarWidget>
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

// Keys that type nothing by themselves: held for the key that follows (Shift for ':' and
// capitals) or switching how the keyboard types.
bool typesNothing(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            return true;
        default:
            return false;
    }
}

// Sets a flag for as long as it lives.
class Raised {
  public:
    explicit Raised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    // Puts back the earlier value rather than false, so that one nested in another does not lower
    // the flag too soon.
    ~Raised() { flag_ = was_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

  private:
    bool& flag_;
    bool was_;
};

}  // namespace

template <class Edit>
DateTypingBox<Edit>::DateTypingBox(QWidget* parent) : Edit(parent) {
    this->lineEdit()->installEventFilter(this);
    this->installEventFilter(this);  // Tab, seen before the box moves between its sections
    QObject::connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // A value set from elsewhere makes the refusal out of date. Changes made by this class are
        // left out, because refuse sets the box back after storing its message and would otherwise
        // wipe it.
        if (!ownChange_ && !typing_) {
            dropRefusal();
        }
    });
}

template <class Edit>
void DateTypingBox<Edit>::dropRefusal() {
    refusal_.clear();
    resumable_.clear();
    hideRefusalNote();
}

// Connects to the calendar once, and only when the box has one. The clicks are needed because
// picking the date the box already holds changes no value, so dateTimeChanged would not drop the
// refusal.
template <class Edit>
void DateTypingBox<Edit>::followCalendar() {
    if (calendarFollowed_ || !this->calendarPopup()) {
        return;
    }
    QCalendarWidget* calendar = this->calendarWidget();
    if (calendar == nullptr) {
        return;
    }
    calendarFollowed_ = true;
    QObject::connect(calendar, &QCalendarWidget::clicked, this, [this] { dropRefusal(); });
    QObject::connect(calendar, &QCalendarWidget::activated, this, [this] { dropRefusal(); });
}

template <class Edit>
QString DateTypingBox<Edit>::typedDigits(QString* half) const {
    QString digits;
    const QString letters = typedHalfOfDay(typed_, &digits);
    if (half != nullptr) {
        *half = letters;
    }
    return digits;
}

// Whole means typed from the first section with the last section of digits full. "1/2/2026" counts
// although its month and day are short, since the separators closed them.
template <class Edit>
bool DateTypingBox<Edit>::wholeTyped(int start, const QStringList& fields) const {
    int filled = 0;
    int digitSections = 0;
    for (int i = 0; i < parts_.size(); ++i) {
        if (parts_[i].width > 0) {
            digitSections = i + 1;
        }
    }
    for (int f = 0; f < fields.size(); ++f) {
        if (fields[f].size() == parts_[start + f].width) {
            filled = start + f + 1;
        }
    }
    // Typing that began at a later section is never whole; it waits for Tab, a loss of focus or
    // another key that ends it.
    if (start != 0 || filled < digitSections) {
        return false;
    }
    // AM or PM may follow a time: it counts once they are typed.
    QString half;
    typedDigits(&half);
    return !formShows(parts_, QDateTimeEdit::HourSection) || half.size() == 2;
}

template <class Edit>
void DateTypingBox<Edit>::readForm() {
    parts_ = dateFormParts(this->displayFormat(), &leading_);
}

template <class Edit>
bool DateTypingBox<Edit>::readFields(int first, QStringList& fields, int firstWidth) const {
    return readDateFields(parts_, typedDigits(), first, fields, firstWidth);
}

// Reads from the section where typing began and, failing that, from the first. With the caret on
// the year of "MM/dd/yyyy", "1231" is a year, but the next digit no longer fits, so "12312026" is
// read from the month. On -1 the fields are not to be used.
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

// Builds the line to show: typed sections as they were typed, the others from base_. `caret` ends
// up after the last typed piece.
template <class Edit>
QString DateTypingBox<Edit>::typingText(int* caret) const {
    QStringList fields;
    const int start = fieldsStart(fields);
    QString half;
    typedDigits(&half);
    half = half.toUpper();
    bool hourTyped = false;
    QString text = leading_;
    for (int i = 0; i < parts_.size(); ++i) {
        const int f = i - start;
        if (f >= 0 && f < fields.size()) {
            text += fields[f];
            hourTyped = hourTyped || parts_[i].section == QDateTimeEdit::HourSection;
            if (caret != nullptr) {
                *caret = static_cast<int>(text.size());
            }
        } else if (parts_[i].section == QDateTimeEdit::AmPmSection && !half.isEmpty()) {
            // Cleared once placed, so that it is not added again at the end.
            text += half;
            half.clear();
            if (caret != nullptr) {
                *caret = static_cast<int>(text.size());
            }
        } else if (hourTyped && (parts_[i].section == QDateTimeEdit::MinuteSection ||
                                 parts_[i].section == QDateTimeEdit::SecondSection)) {
            // Shows the zeros that readDate will give the minutes and seconds, so that the line
            // matches the value to come.
            text += QTime(0, 0).toString(parts_[i].pattern);  // a time typed from its hour
        } else if (parts_[i].section != QDateTimeEdit::AmPmSection || !hourTyped) {
            // (an hour typed without AM or PM is read as readDate reads it)
            text += base_.toString(parts_[i].pattern);
        }
        text += parts_[i].after;
    }
    // The form has no place for AM or PM, so the letters go at the end.
    if (!half.isEmpty()) {
        text = text.trimmed() + QLatin1Char(' ') + half;
        if (caret != nullptr) {
            *caret = static_cast<int>(text.size());
        }
    }
    return text;
}

// Sets parts_ and firstSection_ even when it answers false; typePasted relies on the parts being
// read by then. False means the caret's section takes no digits.
template <class Edit>
bool DateTypingBox<Edit>::startTypingAtCaret() {
    readForm();
    firstSection_ = this->currentSectionIndex();
    return firstSection_ >= 0 && firstSection_ < parts_.size() && parts_[firstSection_].width > 0;
}

template <class Edit>
void DateTypingBox<Edit>::startTyping() {
    typing_ = true;
    // Taken before any typed text is shown, because cancelling or refusing goes back to it.
    base_ = this->dateTime();
    typed_.clear();
    dropRefusal();
}

template <class Edit>
void DateTypingBox<Edit>::resumeTyping() {
    typing_ = true;
    // Copied before dropRefusal, which clears resumable_. base_ needs no new value: the refusal
    // has already set the box back to it.
    typed_ = resumable_;
    firstSection_ = resumableFirst_;
    dropRefusal();
    showTyping();
}

template <class Edit>
void DateTypingBox<Edit>::typePasted(const QString& pasted) {
    const QString text = pasted.trimmed();
    if (this->isReadOnly() || text.isEmpty()) {
        return;
    }
    followLimits();
    resumable_.clear();
    if (!typing_) {
        // A caret in a section without digits cannot take the text, so it is read from the first
        // section.
        if (!startTypingAtCaret()) {
            firstSection_ = 0;
        }
        startTyping();
    }
    // Adds to what is already typed: "12/" followed by a pasted "18/2026" is read as "12/18/2026".
    typed_ += text;
    QStringList fields;
    QString digits;
    const QString half = typedHalfOfDay(text, &digits);
    // readDateFields treats any character but a letter or digit as a separator, so "12+18+2026"
    // would pass without this check.
    const bool typable = std::all_of(digits.cbegin(), digits.cend(), isDateCharacter) &&
                         (half.isEmpty() || formShows(parts_, QDateTimeEdit::HourSection));
    if (!typable || fieldsStart(fields) < 0 || fields.isEmpty()) {
        refuse(QStringLiteral("%1 is not a date.").arg(text));
        return;
    }
    finishTyping();
}

template <class Edit>
void DateTypingBox<Edit>::showTyping() {
    int caret = 0;
    // setText moves the cursor to the end, so the caret is placed afterwards.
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
    // Keeps the dateTimeChanged handler from taking the restored value for a change made
    // elsewhere.
    const Raised own(ownChange_);
    setBoxDateTime(*this, base_);
    this->lineEdit()->setText(this->textFromDateTime(base_));
}

// Ends the typing, goes back to base_ and reports the message. base_ must be current, which
// startTyping and take see to. The box is restored before the note and the announcement, so
// whoever hears of the refusal finds the earlier date in it.
template <class Edit>
void DateTypingBox<Edit>::refuse(const QString& message) {
    resumable_.clear();
    refusal_ = message;
    typing_ = false;
    typed_.clear();
    const Raised own(ownChange_);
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
    // A pasted text can arrive with no typing under way, and refuse then needs the present value
    // to go back to.
    if (!typing_) {
        base_ = this->dateTime();
    }
    if (!reading.refusal.isEmpty()) {
        refuse(reading.refusal);
        return false;
    }
    typing_ = false;
    typed_.clear();
    dropRefusal();
    const Raised own(ownChange_);
    this->setDateTime(boxDateTime(*this, reading.date, reading.time));
    this->lineEdit()->setText(this->textFromDateTime(this->dateTime()));
    // The last section typed stays selected, so a step or the next digit acts on it.
    this->setCurrentSectionIndex(section);
    this->setSelectedSection(this->sectionAt(section));
    return true;
}

// False only when this call refuses the text; with nothing being typed it answers true. Every path
// past the first check ends the typing.
template <class Edit>
bool DateTypingBox<Edit>::finishTyping() {
    if (!typing_) {
        return true;
    }
    // Comes before the reading, which is checked against the maximum date.
    followLimits();
    QStringList fields;
    int start = fieldsStart(fields);
    // Text without a single field is dropped without a refusal.
    if (start < 0 || fields.isEmpty()) {
        cancelTyping();
        return true;
    }
    const bool showsDay = formShows(parts_, QDateTimeEdit::DaySection);
    // A box of a month and a year: digits alone, one fewer than the month's and the year's, are
    // a one-digit month and the year ("22027" is 02/2027, as "2/2027" is).
    int digits = 0;
    for (const DateFormPart& p : parts_) {
        digits += p.width;
    }
    // "22027" has five digits where the form takes six. Read by widths it is "22" and "027"; the
    // second reading, with one digit for the month, gives "2" and "2027". The short year keeps
    // wholeTyped from ending the typing earlier, so this applies when Tab, a loss of focus or the
    // like ends it.
    if (!showsDay && start == 0 && parts_.size() == 2 &&
        parts_[0].section == QDateTimeEdit::MonthSection &&
        std::all_of(typed_.cbegin(), typed_.cend(), [](QChar c) { return c.isDigit(); }) &&
        typed_.size() == digits - 1) {
        readFields(0, fields, 1);
    }
    QString half;
    typedDigits(&half);
    const DateReading reading =
        readDate(parts_, fields, start, base_, typingText(nullptr).trimmed(), this->minimumDate(),
                 this->maximumDate(), half);
    const int section =
        std::min(start + static_cast<int>(fields.size()) - 1, static_cast<int>(parts_.size()) - 1);
    return take(reading, section);
}

// Sorts each key into pasting, typing, erasing or a key for the base class. The last kind ends the
// typing first, so that arrows and Enter work on a settled value.
template <class Edit>
void DateTypingBox<Edit>::keyPressEvent(QKeyEvent* event) {
    // Without this return, pressing Shift for a ':' would reach finishTyping below and cut the
    // typing short.
    if (typesNothing(event->key())) {
        Edit::keyPressEvent(event);
        return;
    }
    followLimits();
    if (event->matches(QKeySequence::Paste)) {
        takePasted(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    const bool digit = c.isDigit() && c.unicode() < 128;
    const bool letter = c.isLetter() && c.unicode() < 128;
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool free =
        !this->isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // After "04/31/2026" is refused, Backspace brings the text back and leaves "04/31/202" to
    // correct. Any other kind of key forgets it further down.
    if (!typing_ && !resumable_.isEmpty() && free &&
        (digit || letter || backspace || isDateSeparator(c))) {
        resumeTyping();
    }
    // Letters are typed after a time: AM or PM.
    const bool typedKey =
        free && (digit || isDateSeparator(c) ||
                 (letter && typing_ && formShows(parts_, QDateTimeEdit::HourSection)));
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
            // The line is shown before the whole date is tested, so a finished date counts with
            // its last character and no further key.
            showTyping();
            if (wholeTyped(start, fields)) {
                // Copied first because a refusal clears typed_, and stored only afterwards because
                // it clears resumable_ as well.
                const QString whole = typed_;
                const int first = firstSection_;
                if (!finishTyping()) {
                    resumable_ = whole;
                    resumableFirst_ = first;
                }
            }
        }
        event->accept();
        return;
    }
    if (typing_ && backspace) {
        typed_.chop(1);
        // With nothing left, the box goes back to the moment held before the typing.
        if (typed_.trimmed().isEmpty()) {
            cancelTyping();
        } else {
            showTyping();
        }
        event->accept();
        return;
    }
    resumable_.clear();
    // Escape drops the typed text; other keys make it count or have it refused.
    if (typing_ && event->key() == Qt::Key_Escape) {
        cancelTyping();
    } else {
        finishTyping();
    }
    // Done before the base class has the key, which may open the calendar.
    followCalendar();
    Edit::keyPressEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::focusInEvent(QFocusEvent* event) {
    resumable_.clear();
    // The day may have changed while the focus was elsewhere.
    followLimits();
    Edit::focusInEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::focusOutEvent(QFocusEvent* event) {
    resumable_.clear();
    // The result is not needed here: a refusal has already restored the box, and its note stays
    // visible in the window.
    finishTyping();
    Edit::focusOutEvent(event);
}

// The note is a child of the window and not of the box, so it would stay behind when the box's tab
// page is hidden.
template <class Edit>
void DateTypingBox<Edit>::hideEvent(QHideEvent* event) {
    hideRefusalNote();
    Edit::hideEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::wheelEvent(QWheelEvent* event) {
    resumable_.clear();
    finishTyping();
    // Called here as well because finishTyping returns before following the limits when nothing is
    // being typed.
    followLimits();
    Edit::wheelEvent(event);
}

template <class Edit>
void DateTypingBox<Edit>::mousePressEvent(QMouseEvent* event) {
    resumable_.clear();
    finishTyping();
    followLimits();
    // Comes before the base class gets the press, since a press on the arrow opens the calendar.
    followCalendar();
    Edit::mousePressEvent(event);
}

// The line edit's menu with the spin box's steps, as every spin box has, its Paste the box's.
template <class Edit>
void DateTypingBox<Edit>::contextMenuEvent(QContextMenuEvent* event) {
    resumable_.clear();
    finishTyping();
    followLimits();
    // The steps are worked out after the typing is settled and the limits followed, so the menu
    // enables those that fit the present value.
    execDateBoxMenu(*this, *this->lineEdit(), *event, this->stepEnabled(),
                    [this](const QString& text) { takePasted(text); });
    event->accept();
}

// Adds up the lengths of the sections as shown. In "MM/dd/yyyy" positions 0 to 2 are the month, 3
// to 5 the day and the rest the year; a position just after a section belongs to it. The answer is
// -1 for a form without sections.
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
    // The form may never have been read, or may have changed since the last typing.
    readForm();
    const int section = sectionOfPosition(this->lineEdit()->cursorPosition());
    // Text selected by dragging is left as the user marked it.
    if (section < 0 || this->lineEdit()->hasSelectedText()) {
        return;
    }
    this->setCurrentSectionIndex(section);
    this->setSelectedSection(parts_[section].section);
}

// Watches both the box and its line edit. True stops an event there, so pasted text never reaches
// the line edit's own handling.
template <class Edit>
bool DateTypingBox<Edit>::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && typing_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Tab ends the typing and leaves the box, wherever the typed text put the caret.
            finishTyping();
            const bool back = key == Qt::Key_Backtab ||
                              (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
            // With the first or last section current, the base class has none left to move to, so
            // Tab goes on to the next widget.
            this->setCurrentSectionIndex(back ? 0 : this->sectionCount() - 1);
        }
    }
    if (watched == this->lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) {
            resumable_.clear();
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

// The member functions are defined in this source file, so the linker finds them only for the
// types listed here; a box on another base needs its own line.
template class DateTypingBox<QDateEdit>;
template class DateTypingBox<QDateTimeEdit>;
template class DateTypingBox<QTimeEdit>;

}  // namespace ui
