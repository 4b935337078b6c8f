#pragma once

class QAbstractButton;
class QWidget;

namespace ui {

// A button that closes its window without storing anything (Close, Cancel). Moving the focus to
// it ends no edit: a box or cell holding a text it refuses says nothing when the clerk clicks it,
// so that the window closes (after its own question, where it has one) instead of sending the
// focus back to the box.
void markCancelButton(QAbstractButton* button);
// Whether the widget is such a button.
bool isCancelButton(const QWidget* widget);

}  // namespace ui
