#pragma once

#include <QString>

class QEvent;
class QLineEdit;

// When a box's edit ends and how a refused text is said: the rules every box and cell editor
// that checks what the clerk typed follows alike.
namespace ui {

// Whether the focus leaving a box ends its edit: it went to another control of the window, not
// away with the window (a message, another window, a pop-up) nor to a Close or Cancel button
// (markCancelButton), which closes the window without storing the text.
bool focusOutEndsEdit(const QEvent* event);

// Says why the box's text is refused and puts the focus back in the box, its text selected;
// nothing is said again for the text refused last (`said`, which the box's owner empties when
// the text changes) while the focus is still in the box.
void sayRefusalOnce(QLineEdit* box, const QString& refusal, QString& said);

}  // namespace ui
