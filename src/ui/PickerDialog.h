#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

#include "ui/Instances.h"
#include "ui/Windows.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace ui {

class FlexGrid;

// A modal picker: a search box, a list in the frame "fraList", a button that chooses the
// current row and a Cancel button. A double-click or Enter in the list chooses as the choose
// button does; Cancel, Esc and the window's close box leave without a choice. Each showing
// loads the window afresh; the choice stays readable after the window has closed (closing
// only hides it).
//
// A window built on it makes its controls with the helpers below, gives its load, its choice
// and how it forgets one, and is registered with pickerWindow<T>().
class PickerDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)

  public:
    // Loads the window, shows it modally and returns when it has closed.
    void showModal();

    // What the caller reads back after the window has closed.
    virtual QVariant choice() const = 0;

    // Leaving without a choice: Cancel, Esc and the close box come here.
    void reject() override;

  protected:
    PickerDialog(const QString& name, QWidget* parent);

    // The window's load, run before each showing.
    virtual void Form_Load() = 0;
    // Runs once the window has closed.
    virtual void Form_Unload() {}
    // Takes the current row as the choice and closes the window (the choose button).
    virtual void choose() = 0;
    // Forgets the choice (leaving without one).
    virtual void clearChoice() = 0;
    // Whether a double-click or Enter in the list chooses; by default while the choose button
    // is enabled.
    virtual bool listChooses() const;
    // A key pressed in the search box, before the box sees it; true when the window has
    // handled it.
    virtual bool searchBoxKeyDown(int key);

    // The search box: what the user types is turned to upper case, the dropped characters
    // never get in, entering it selects its text (SearchBoxTyping).
    QLineEdit* makeSearchBox(QWidget* parent, const QString& name,
                             const QString& dropped = QString());
    // The list, a row-selecting grid named `name` inside the frame "fraList".
    FlexGrid* makeList(const QString& frameCaption, const QString& name);
    // The row of the two buttons at the right. Neither is a default button: Enter belongs to
    // the search box and the list.
    QHBoxLayout* makeButtonRow(QPushButton* chooseButton, QPushButton* cancelButton);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void listKeyPress(int keyAscii);
    void listDoubleClick();

    QLineEdit* searchBox_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
};

// The registry entry of a picker window T: sets its properties from the arguments, shows it
// modal and returns its choice.
template <class T>
WindowEntry pickerWindow() {
    return WindowEntry{
        [](const WindowArgs& args) {
            T& window = Instances::fresh<T>();
            setArguments(window, args);
            window.showModal();
            return window.choice();
        },
        [] { return static_cast<QWidget*>(&Instances::get<T>()); },
    };
}

}  // namespace ui
