/*
 * Passes each progress text to status panel 1 for as long as the host object lives.
 */
#include "ui/MainSelection.h"

#include <QObject>
#include <QWidget>

#include "ui/ProgressLine.h"

namespace ui {

MainSelection::MainSelection()
    : progress_(QObject::connect(&ProgressLine::instance(), &ProgressLine::shown,
                                 [this](const QString& text) { setStatusPanelText(1, text); })) {}

MainSelection::~MainSelection() {
    // The connected lambda holds a bare `this` and no context object, so nothing else ends the
    // connection when the host goes.
    QObject::disconnect(progress_);
}

MainSelection* MainSelection::of(QWidget& host) {
    return dynamic_cast<MainSelection*>(&host);
}

}  // namespace ui
