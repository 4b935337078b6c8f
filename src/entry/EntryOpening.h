#pragma once

#include <QVariant>
#include <exception>

#include "data/DbError.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace entry {

// Opens an entry window by name for the admission in IdNum and shows it until it closes. An
// opening that fails shows why and the window does not open.
template <class Window>
QVariant openEntryWindow(const ui::WindowArgs& args) {
    auto& w = ui::Instances::fresh<Window>();
    ui::setArguments(w, args);
    try {
        w.Form_Load();
    } catch (const data::DbError& e) {
        ui::MsgBox(QStringLiteral("ERROR : ") + e.description(), ui::vbOKOnly,
                   QStringLiteral("Message"));
        ui::Instances::unload<Window>();
        return {};
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("ERROR : ") + QString::fromUtf8(e.what()), ui::vbOKOnly,
                   QStringLiteral("Message"));
        ui::Instances::unload<Window>();
        return {};
    }
    ui::Dialogs::exec(w);
    ui::Instances::unload<Window>();
    return {};
}

}  // namespace entry
