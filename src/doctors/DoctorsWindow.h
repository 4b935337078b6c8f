#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "ui/Instances.h"
#include "ui/Windows.h"

class QLineEdit;

namespace data {
class Db;
}

namespace ui {
class FlexGrid;
}

namespace doctors {

// What the doctors' windows have in common: the load that runs before each showing, the modal
// showing itself, the supervisor's validation of a guarded action and the editor box that
// floats over a grid cell.
class DoctorsWindow : public QDialog {
    Q_OBJECT
  public:
    // Loads the window and shows it modal; returns when it has closed.
    void showModal();

  protected:
    explicit DoctorsWindow(QWidget* parent = nullptr);
    virtual void Form_Load() = 0;

    // With user verification on, the supervisor prompt is shown with the remark; the action
    // may go on only while the shared flag blnUserValidated is True afterwards.
    static bool supervisorValidates(const QString& remarks);

    // Runs the writes in one transaction. A failure undoes all of them and is told as
    // ui::showSaveFailure tells it; the result says whether they were committed.
    static bool writeInOneTransaction(const std::function<void(data::Db&)>& writes);

    // Lays the editor box over the current cell of the grid (shrunk by `inset` pixels), with
    // the cell's text all selected and the focus.
    static void placeEditor(QLineEdit& editor, ui::FlexGrid& grid, int inset);
};

// The registry entry of a doctors' window T: its properties from the arguments (by name), then
// shown modal; nothing is read back.
template <class T>
ui::WindowEntry modalEntry() {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            T& window = ui::Instances::fresh<T>();
            ui::setArguments(window, args);
            window.showModal();
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<T>()); },
    };
}

}  // namespace doctors
