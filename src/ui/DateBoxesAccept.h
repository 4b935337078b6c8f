#pragma once

class QDateTimeEdit;
class QWidget;

namespace ui {

// What a save asks of the boxes of dates and times (ui::DateBox, ui::DateTimeBox, ui::TimeBox)
// before it reads them: the date typed into the box counts now; while the box says why it
// refused one (the date typed now included), the save is told: the refusal is said in a message,
// the focus put back in the box (its tab page shown), and false answered: the window then stores
// nothing, never the date the box kept. A box of another kind, or one the clerk cannot type
// into, answers true.
bool dateBoxAccepts(QDateTimeEdit* box);

// The same for every box of dates and times of the window; false at the first refused.
bool dateBoxesAccept(QWidget* window);

}  // namespace ui
