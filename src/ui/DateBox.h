#pragma once

#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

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
class DateBox : public QDateEdit {
    Q_OBJECT

  public:
    explicit DateBox(QWidget* parent = nullptr);
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);

    // The default range of a date box.
    static QDate earliest() { return {1900, 1, 1}; }
    static QDate latest() { return {2099, 12, 31}; }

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

  private:
    // One section of the box's form: its type, the digits it takes (0: typed as letters, or
    // not at all), its pattern, and the text between it and the next section.
    struct Part {
        Section section = NoSection;
        int width = 0;
        QString pattern;
        QString after;
    };
    void readForm();
    // The typed characters read as fields, section by section from `first`; false when they
    // run past the last section or into one that takes no digits.
    bool readFields(int first, QStringList& fields) const;
    // The section the typed fields start at: where the typing began, else (a whole date) the
    // first; -1 when the typing fits neither.
    int fieldsStart(QStringList& fields) const;
    // The box's text with the typed fields in their sections; `caret` receives the place after
    // the last typed field.
    QString typingText(int* caret) const;
    void showTyping();
    void cancelTyping();
    void refuse(const QString& message);
    void showRefusalNote();
    void hideRefusalNote();
    // The section that holds a place of the text, -1 for none.
    int sectionOfPosition(int position) const;
    void selectSectionUnderCaret();

    QString leading_;  // the form's text before the first section
    QList<Part> parts_;
    bool typing_ = false;
    int firstSection_ = 0;
    QDateTime base_;
    QString typed_;
    QString refusal_;
    QPointer<QLabel> note_;
};

}  // namespace ui
