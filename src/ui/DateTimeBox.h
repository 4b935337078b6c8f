#pragma once

#include <QDateTimeEdit>
#include <QPointer>
#include <QString>

class QLabel;

namespace ui {

// The program's box of a date and a time ("MM/dd/yyyy hh:mm:ss" unless the window sets another
// form), of the dates a date box takes (01/01/1900 to 12/31/2099 unless the window sets
// another range). A text pasted into it (Ctrl+V, Shift+Insert, the box's menu, the middle
// button, a drop) is read strictly in the box's form, as a date pasted into a date box
// (ui::DateBox) is: a whole date and time that exists is taken as it reads; a date that does not
// exist, a text of another form or a date outside the box's range is refused in the date box's
// words, the box keeping its date and time and the focus, and says why just below it in a note
// that stays until the box is typed into again or takes a date (refusal(), refusalNote(), the
// signal refused). Typing and stepping are a date and time box's own.
class DateTimeBox : public QDateTimeEdit {
    Q_OBJECT

  public:
    explicit DateTimeBox(QWidget* parent = nullptr);

    // Why the last pasted text was refused ("" when it was taken).
    QString refusal() const { return refusal_; }
    // The note that shows the refusal below the box ("<name>Refusal"), null before the first
    // refusal.
    QLabel* refusalNote() const;

  signals:
    void refused(const QString& message);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // The text pasted, taken at once or refused.
    void takePasted(const QString& pasted);
    void hideRefusalNote();

    QString refusal_;
    QPointer<QLabel> note_;
};

}  // namespace ui
