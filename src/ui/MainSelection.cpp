#include "ui/MainSelection.h"

#include <QApplication>
#include <QWidget>

namespace ui {

MainSelection* MainSelection::of(QWidget& host) {
    return dynamic_cast<MainSelection*>(&host);
}

MainSelection* MainSelection::open() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (MainSelection* main = of(*window)) {
            return main;
        }
    }
    return nullptr;
}

}  // namespace ui
