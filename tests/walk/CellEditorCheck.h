// The check of a window's grid cell editors against the program's one rule of edit ends
// (ui::commitsWhenEditEnds), whatever their shape: an editor planted in a grid, one the window
// owns and lays over the cells, one made when a cell is first entered.
#pragma once

#include <QStringList>

class QWidget;

namespace testing_support {
class ScriptedMessages;
}

namespace walk {

// Enters each cell of the first row shown of every grid the window shows (ui::FlexGrid), each tab
// page of the window in turn, as the clerk clicks them, so that the editors a window makes
// only then exist; finds every box the clerk types in that lies over a grid's cells (shown over
// a cell, whatever holds it) or is held by a grid (shown or not); and checks each: it takes the
// rule, and what is typed into it is kept when Tab ends the edit and when a click on another
// cell does: the cell it lay over shows it, or the text was refused in words (a message said).
// The entry grid's own editor and the editors of spin, date and list boxes are theirs. Answers
// one line for each fault ("txtEntry over grdOrder: ..."), none when there is none.
QStringList cellEditorFaults(QWidget& window, const testing_support::ScriptedMessages& messages);

}  // namespace walk
