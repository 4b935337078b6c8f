/*
 * Broadcasts progress texts through the signal of one shared object.
 */
#include "ui/ProgressLine.h"

namespace ui {

ProgressLine& ProgressLine::instance() {
    static ProgressLine line;
    return line;
}

void ProgressLine::show(const QString& text) {
    emit instance().shown(text);
}

}  // namespace ui
