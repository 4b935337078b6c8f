#pragma once

#include <QDateEdit>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeEdit>

#include "ui/DateText.h"

class QLabel;

namespace ui {

// What a save asks of a box that takes a typed date or time, whatever its kind
// (ui::dateBoxesAccept).
class DateTyping {
  public:
    virtual ~DateTyping() = default;
    // The date typed so far counts now, or is refused (false); true too when no typing is under
    // way.
    virtual bool finishTyping() = 0;
    // Why the date last typed or pasted was refused ("" when it counted, or once the box is
    // typed into again or takes a date).
    virtual QString refusal() const = 0;
};

// How the program's date and time boxes (ui::DateBox, a date; ui::DateTimeBox, a date and a
// time; ui::TimeBox, a time) take what a clerk types, one rule for all. Clicking into the box
// selects the section under the caret; digits typed then replace that section (and the sections
// after it, as far as they go), and a whole date typed in the box's form ("02/05/2025" or
// "02052025"; "02/05/2025 13:45:00" or "02052025134500"; "01:45:00 PM") replaces the whole date
// wherever the caret stood. A time is typed on a 24-hour clock ("13:45") or with AM or PM after
// it ("01:45 PM"), as ui::readDate reads it. A key that types nothing by itself (Shift, held for
// ':' and capitals; Ctrl, Alt, AltGr, Meta, Caps Lock) neither ends the typing nor is typed.
// The typed date counts when the typing ends (Tab, Enter, an arrow key, a click, leaving the box)
// or when a whole date typed from the first section fills the last one (a time: once AM or PM
// follows it). A date or a time that does not exist, a year of fewer digits than the form has, or
// a date outside the box's range is refused: the box keeps the date it had and says why just
// below it, in a note that stays until the box is typed into again or takes a date (picked from
// its calendar, stepped, or set by its window; refusal(), refusalNote(), the box's signal
// refused), however the typing ended (Tab or a click elsewhere included). Keys typed right after
// a whole date was refused take up the refused text again (Backspace mends it), never the date
// the box kept.
template <class Edit>
class DateTypingBox : public Edit, public DateTyping {
  public:
    explicit DateTypingBox(QWidget* parent);

    QString refusal() const override { return refusal_; }
    // The note that shows the refusal below the box (named after the box, "<name>Refusal"),
    // null before the first refusal.
    QLabel* refusalNote() const { return note_.data(); }

    bool finishTyping() override;

  protected:
    // The box's own: its limits read again before a date is read or stepped (a box limited by
    // today), a text pasted, a refusal made known.
    virtual void followLimits() {}
    // A text pasted: typed (typePasted) unless the box reads it otherwise.
    virtual void takePasted(const QString& pasted) { typePasted(pasted); }
    virtual void announceRefusal(const QString& message) = 0;

    // The text pasted, typed at the caret and counted at once.
    void typePasted(const QString& pasted);
    // The typing under way taken back: the box shows the date it held before.
    void cancelTyping();
    // A date and time read (ui::readDate) counted in place of the date held before the typing
    // (the box's date when none is under way), the caret then in section `section`; or refused.
    bool take(const DateReading& reading, int section);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // The refusal given up: the box took a date.
    void dropRefusal();
    // The text whose refusal stands typed again, the key that follows added to it.
    void resumeTyping();
    // A date picked from the box's calendar takes the refusal away, the same date included.
    void followCalendar();
    // The typed text without the AM or PM typed after it (`half`).
    QString typedDigits(QString* half = nullptr) const;
    // A whole date typed from the first section: every section of digits full (and AM or PM
    // typed after a time).
    bool wholeTyped(int start, const QStringList& fields) const;
    void readForm();
    // The typed characters read as fields of the box's sections (ui::readDateFields).
    bool readFields(int first, QStringList& fields, int firstWidth = 0) const;
    // The section the typed fields start at: where the typing began, else (a whole date) the
    // first; -1 when the typing fits neither.
    int fieldsStart(QStringList& fields) const;
    // The box's text with the typed fields in their sections; `caret` receives the place after
    // the last typed field.
    QString typingText(int* caret) const;
    // Typing begins at the section under the caret; false when it takes no digits.
    bool startTypingAtCaret();
    void startTyping();
    void showTyping();
    void refuse(const QString& message);
    void hideRefusalNote();
    // The section that holds a place of the text, -1 for none.
    int sectionOfPosition(int position) const;
    void selectSectionUnderCaret();

    QString leading_;  // the form's text before the first section
    QList<DateFormPart> parts_;
    bool typing_ = false;
    int firstSection_ = 0;
    QDateTime base_;
    QString typed_;
    QString refusal_;
    QPointer<QLabel> note_;
    // The whole text typed whose refusal stands, and its first section, taken up again by the
    // keys typed right after it ("" once the clerk went on otherwise).
    QString resumable_;
    int resumableFirst_ = 0;
    // The box's own change of its date under way (a refusal, a typing taken back or counted).
    bool ownChange_ = false;
    bool calendarFollowed_ = false;
};

extern template class DateTypingBox<QDateEdit>;
extern template class DateTypingBox<QDateTimeEdit>;
extern template class DateTypingBox<QTimeEdit>;

}  // namespace ui
