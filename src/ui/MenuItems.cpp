/*
 * Resolves names to a window's objects through an action index built once, then through a live
 * widget search.
 */
#include "ui/MenuItems.h"

#include <QAction>
#include <QWidget>

namespace ui {

MenuItems::MenuItems(QWidget* window) : window_(window) {
    if (window == nullptr) {
        return;
    }
    for (QAction* a : window->findChildren<QAction*>()) {
        // The first action found keeps a name; unnamed actions and later duplicates are skipped.
        if (!a->objectName().isEmpty() && !actions_.contains(a->objectName())) {
            actions_.insert(a->objectName(), a);
        }
    }
}

QObject* MenuItems::find(const QString& name) const {
    if (window_ == nullptr) {
        return nullptr;
    }
    // An action destroyed since indexing reads as null here, and the search goes on to the
    // widgets.
    if (QObject* item = actions_.value(name)) {
        return item;
    }
    return window_->findChild<QWidget*>(name);
}

}  // namespace ui
