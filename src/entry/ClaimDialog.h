#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

class QBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace entry {

// A modal dialog of one admission: the opener sets IdNum (and the other public properties),
// shows it, and reads its answer after it has closed. Each showing loads the window afresh;
// the answer stays readable after the window has closed (closing only hides it).
class ClaimDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)

  public:
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }

    // Loads the window, shows it modally and returns when it has closed.
    int showModal();
    // What the opener reads back after the window has closed; nothing by default.
    virtual QVariant answer() const { return {}; }

  protected:
    explicit ClaimDialog(const QString& name, QWidget* parent = nullptr);
    // The window's load, run before each showing.
    virtual void Form_Load() = 0;
    // A framed, multi-line text box with both scroll bars, added to the layout.
    QPlainTextEdit* framedText(QBoxLayout& layout, const QString& caption, const QString& name,
                               bool readOnly);
    // A push button named `name`.
    QPushButton* button(const QString& caption, const QString& name);

  private:
    QString idNum_;
};

// What the user types into the box arrives in upper case; with apostropheToBlank an apostrophe
// arrives as a blank. Texts the program puts into the box stay as they are.
void typedUpper(QLineEdit& box, bool apostropheToBlank);

// Empties every cell of the grid, headings included; rows and columns stay.
void blankCells(ui::FlexGrid& grid);

// A cell of the current row of the list the main window (host) shows on its tab `tab` (the
// sub-list of confinements on tab 2); "" when that tab is not showing or its list has no row.
QString mainListCell(QWidget& host, int tab, int column);

// The registry entry of a claim dialog T: its properties from the arguments, shown modal, its
// answer returned.
template <class T>
ui::WindowEntry claimDialogWindow() {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            T& window = ui::Instances::fresh<T>();
            ui::setArguments(window, args);
            window.showModal();
            return window.answer();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<T>()); },
    };
}

}  // namespace entry
