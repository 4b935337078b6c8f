/*
 * Marks a button through a dynamic property, so any widget can be asked; a null or unmarked one
 * answers false.
 */
#include "ui/CancelButton.h"

#include <QAbstractButton>
#include <QVariant>

namespace ui {

namespace {

const char* const kCancelProperty = "closesWithoutCheck";

}  // namespace

void markCancelButton(QAbstractButton* button) {
    button->setProperty(kCancelProperty, true);
}

bool isCancelButton(const QWidget* widget) {
    return widget != nullptr && widget->property(kCancelProperty).toBool();
}

}  // namespace ui
