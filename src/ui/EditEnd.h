#pragma once

#include <QString>
#include <functional>

#include "ui/Messages.h"

class QEvent;
class QLineEdit;
class QWidget;

// When a box's edit ends and how a refused text is said: the rules every box and cell editor
// that checks what the clerk typed follows alike.
namespace ui {

// Whether the focus leaving a box ends its edit: it went to another control of the window, not
// away with the window (a message, another window, a pop-up) nor to a Close or Cancel button
// (markCancelButton), which closes the window without storing the text.
bool focusOutEndsEdit(const QEvent* event);

// The tab pages (and pages of other stacks) the widget lies on shown.
void showItsPages(QWidget& widget);

// Says why the box's text is refused and puts the focus back in the box, its text selected, the
// tab page it lies on shown again when the clerk had gone to another; nothing is said again for
// the text refused last (`said`, which the box's owner empties when the text changes) while the
// focus is still in the box. `style`: the message box's icon and buttons.
void sayRefusalOnce(QLineEdit* box, const QString& refusal, QString& said,
                    int style = vbExclamation);

// What the floating editor of a grid's cells holds is taken alike whatever ends its edit: its
// owner's Enter, Tab or Shift+Tab, the focus leaving for another control of the window (a click
// on another cell or on Save; focusOutEndsEdit), or a save (cellEditsCommitted). `commit` is the
// owner's taking of the text as its Enter takes it, without the move Enter makes: the cell written
// and what follows from it computed, answering true (also when nothing was typed since the cell
// was last written), or the text refused (said, the focus back in the editor, nothing written),
// answering false. A refused text keeps Tab in the editor. An editor is open from its owner's
// show() to its hide(): one that went out of sight with its tab page (the clerk went to another
// page) is still open, its edit ended by the page's going as by a click elsewhere (taken once the
// page has changed; a refusal brings the page back) and taken by a save.
void commitsWhenEditEnds(QLineEdit& editor, std::function<bool()> commit);

// Whether the box's edits are taken so (commitsWhenEditEnds).
bool takesEditEndRule(const QLineEdit& box);

// Every open editor of the window's grids (commitsWhenEditEnds), also one on a tab page not
// shown, committed now, as a save needs its cells: false at the first one refused, whose window
// then stores nothing.
bool cellEditsCommitted(QWidget* window);

}  // namespace ui
