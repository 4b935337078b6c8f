#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <exception>

#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace adjustments {

// The entry of an adjustment window T: its arguments set, its opening (Form_Load) run, shown
// modal. An opening that fails says why and shows nothing (and answers nothing). Each opening takes
// a new window. A window that tells whether it was only viewed answers its
// ViewingOnly; a slashing window answers a map of its ViewingOnly (where it has one) and its
// hand-back to the opener ("HandBack", a computation::SlashingHandBack) once it closed.
template <class T>
ui::WindowEntry adjustmentWindowEntry() {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) -> QVariant {
            T& w = ui::Instances::fresh<T>();
            ui::setArguments(w, args);
            try {
                w.Form_Load();
            } catch (const std::exception& e) {
                ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
                return QVariant();
            }
            ui::Dialogs::exec(w);
            if constexpr (requires { w.handBack(); }) {
                QVariantMap answer;
                if constexpr (requires { w.ViewingOnly(); }) {
                    answer.insert(QStringLiteral("ViewingOnly"), w.ViewingOnly());
                }
                if (w.handBack()) {
                    answer.insert(QStringLiteral("HandBack"), QVariant::fromValue(*w.handBack()));
                }
                return answer;
            } else if constexpr (requires { w.ViewingOnly(); }) {
                return QVariant(w.ViewingOnly());
            }
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<T>()); }};
}

}  // namespace adjustments
