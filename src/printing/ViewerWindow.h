#pragma once

#include <QVariant>

#include "ui/Windows.h"

namespace printing {

// The entry of a viewer window reached by name: the arguments set its properties by name,
// then it shows modally.
template <class V>
ui::WindowEntry viewerWindow() {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            auto& v = ui::Instances::fresh<V>();
            ui::setArguments(v, args);
            v.Show();
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<V>()); },
    };
}

}  // namespace printing
