#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace ui {

class TypingValidator;

// The typing habits of a search box: every character the user types or pastes is turned to
// upper case, the characters listed as dropped never get in, and entering the box selects its
// whole text. Texts the program puts into the box with setText stay as they are.
class SearchBoxTyping : public QObject {
    Q_OBJECT
  public:
    // Applies the habits to the box; the object lives as the box's child.
    static void apply(QLineEdit& box, const QString& dropped = QString());
    // Puts a text of the program's into the box unchanged.
    static void setText(QLineEdit& box, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SearchBoxTyping(QLineEdit& box, TypingValidator* validator);

    TypingValidator* validator_;
};

}  // namespace ui
