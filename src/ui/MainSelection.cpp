#include "ui/MainSelection.h"

#include <QWidget>

namespace ui {

MainSelection* MainSelection::of(QWidget& host) {
    return dynamic_cast<MainSelection*>(&host);
}

}  // namespace ui
