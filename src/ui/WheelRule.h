#pragma once

class QWidget;

namespace ui {

// The one rule of the mouse wheel over a box that holds a choice: a list box (QComboBox), a spin
// box, a date or time box (QAbstractSpinBox). A box the clerk is not editing (the focus is
// elsewhere) takes no wheel: the wheel scrolls the page or the area under it (the nearest of its
// holders that takes a wheel), so that scrolling a window over such a box never changes what it
// holds. A box being edited takes the wheel as its own. Every such box of any program of
// windows takes the rule, from one hook: as it is polished (before it is first shown) the wheel
// stops giving it the focus, and every wheel event on it (or on its own editor) passes through
// the rule.
bool takesWheel(const QWidget& box);

}  // namespace ui
