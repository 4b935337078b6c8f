#pragma once

#include <QVariant>

#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace transmittal {

// Opens the window of type T as the transmittal windows open: its properties from the
// arguments, its load, modal, and unloaded once it has closed.
template <class T>
void openModal(const ui::WindowArgs& args = {}) {
    T& w = ui::Instances::fresh<T>();
    ui::setArguments(w, args);
    w.Form_Load();
    ui::Dialogs::exec(w);
    ui::Instances::unload<T>();
}

// The registry entry of such a window.
template <class T>
ui::WindowEntry modalEntry() {
    return ui::WindowEntry{[](const ui::WindowArgs& args) {
                               openModal<T>(args);
                               return QVariant();
                           },
                           [] { return static_cast<QWidget*>(&ui::Instances::get<T>()); }};
}

}  // namespace transmittal
