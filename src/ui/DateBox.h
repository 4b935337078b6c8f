#pragma once

#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "ui/DateText.h"

class QLabel;

namespace ui {

// The program's date box: a date picker in the program's form ("MM/dd/yyyy" unless the window
// sets another form) whose typing takes a date whole. Clicking into the box selects the section
// under the caret; digits typed then replace that section (and the sections after it, as far as
// they go), and a whole date typed in the program's form ("02/05/2025" or "02052025") replaces
// the whole date wherever the caret stood. The typed date counts when the typing ends (Tab,
// Enter, an arrow key, a click, leaving the box) or when a whole date typed from the first
// section fills the last one. A date that is no real date, a year of fewer digits than the form
// has, or a date outside the box's range (01/01/1900 to 12/31/2099 unless the window sets
// another) is refused: the box keeps the date it had and says why just below it, in a note that
// stays until the box is typed into again or takes a date (refusal(), refusalNote(), the signal
// refused), however the typing ended (Tab or a click elsewhere included).
// A date pasted (Ctrl+V, Shift+Insert, the box's menu, the middle button, a drop) is typed:
// it counts at once or is refused in the same words; a text that is no date in the box's form
// ("2026-12-18" in "MM/dd/yyyy", a date with a time) is refused as no date.
// A box of a month and a year (no day) reads five digits typed from the month ("22027") as a
// one-digit month and the year.
// A box limited by today (limitToToday) reads today whenever it is used: typed, pasted, stepped
// or opened on its calendar; a window open across midnight takes the new day, the date it shows
// unchanged.
class DateBox : public QDateEdit {
    Q_OBJECT

  public:
    explicit DateBox(QWidget* parent = nullptr);
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);

    // The default range of a date box.
    static QDate earliest() { return {1900, 1, 1}; }
    static QDate latest() { return {2099, 12, 31}; }

    // The workstation's day now, as every box limited by today reads it.
    static QDate today() { return QDate::currentDate(); }

    // The box takes dates up to today, read whenever the box is used (see above). Another
    // latest date set later ends it.
    void setLatestToday();

    // Why the last typed date was refused ("" when the last typing counted).
    QString refusal() const { return refusal_; }
    // The note that shows the refusal below the box (named after the box, "<name>Refusal"),
    // null before the first refusal.
    QLabel* refusalNote() const;

    // The date typed so far counts now, or is refused (false); true too when no typing is under
    // way.
    bool finishTyping();

  signals:
    void refused(const QString& message);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void readForm();
    // The typed characters read as fields of the box's sections (ui::readDateFields).
    bool readFields(int first, QStringList& fields, int firstWidth = 0) const;
    // The section the typed fields start at: where the typing began, else (a whole date) the
    // first; -1 when the typing fits neither.
    int fieldsStart(QStringList& fields) const;
    // The box's text with the typed fields in their sections; `caret` receives the place after
    // the last typed field.
    QString typingText(int* caret) const;
    void startTyping();
    // The text pasted, typed at the caret and counted at once.
    void takePasted(const QString& pasted);
    // A box limited by today takes dates up to the day it is now.
    void followToday();
    void showTyping();
    void cancelTyping();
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
    // The latest date of a box limited by today: the day it last read (null: not limited).
    QDate todayLimit_;
};

// The box takes dates up to today: a date box reads today whenever it is used, any other box
// now. Returns today.
QDate limitToToday(QDateEdit& box);

}  // namespace ui
