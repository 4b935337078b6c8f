#pragma once

class QLineEdit;

namespace ui {

// What a box or a grid's cell editor holds, for what the clerk pastes or drops into it.
enum class Pasted {
    // A text: every tab, line break or page break is a blank, no two words joined
    // (data::pastedLine).
    Text,
    // A figure: one copied spreadsheet cell is its figure; any other tab or line break stays,
    // and the box refuses the text whole (data::pastedFigure).
    Figure,
};

// The one rule of what a clerk pastes. Every one-line box of the program (each QLineEdit, but
// the editors of spin and date boxes) takes it, from one hook installed for any program of
// windows: the box takes the rule as it is polished (before it is first shown) and again as it
// takes the focus, should a window have given it a validator of its own since (which then judges
// what the rule leaves). What an edit of the clerk's adds to the text (typed, pasted, dropped,
// in the middle of the text or replacing a selection) is taken by the rule of the box's kind,
// the cursor after it and the box marked modified; a text the program sets (setText) stays as it
// is. A box is a text unless it is marked a figure.
void setPasted(QLineEdit& box, Pasted kind);

// Whether the box takes the rule now.
bool takesPasteRule(const QLineEdit& box);

}  // namespace ui
