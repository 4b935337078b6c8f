#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QVariant>

#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace ui {

// A window that loads itself afresh each time it is shown, and is shown modal through the
// dialog service: its caller sets its properties, then showModal() runs Form_Load and waits
// until the window has closed.
class LoadedWindow : public QDialog {
  public:
    void showModal() {
        Form_Load();
        Dialogs::exec(*this);
    }
    // Close and Esc, when the window may close.
    void reject() override {
        if (mayClose()) {
            QDialog::reject();
        }
    }

  protected:
    explicit LoadedWindow(QWidget* parent = nullptr) : QDialog(parent) { setModal(true); }
    virtual void Form_Load() = 0;
    // Whether the window may close now (Close, Esc and the title bar alike); a window with
    // typed, unsaved work asks here.
    virtual bool mayClose() { return true; }

    // The title bar's X: asked once (QDialog's own closing would ask again through reject()).
    void closeEvent(QCloseEvent* event) override {
        if (!mayClose()) {
            event->ignore();
            return;
        }
        if (isVisible()) {
            QDialog::reject();
        }
        event->accept();
    }
};

// The registry entry of a loaded window T: its properties from the arguments, shown modal;
// nothing is read back.
template <class T>
WindowEntry loadedWindow() {
    return WindowEntry{
        [](const WindowArgs& args) {
            T& window = Instances::fresh<T>();
            setArguments(window, args);
            window.showModal();
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&Instances::get<T>()); },
    };
}

}  // namespace ui
