// The check of a window's grid cell editors against the program's one rule of edit ends
// (ui::commitsWhenEditEnds), whatever their shape: an editor planted in a grid, one the window
// owns and lays over the cells, one made when a cell is first entered, on a double click or on a
// key, on any row, in the window or in a window it opens.
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace walk {

// Enters each cell of each row shown (scrolled to where it lies below the first screen) of every
// grid the window shows (ui::FlexGrid), each tab page of the window in turn, as the clerk does: a
// click, the keys that start an edit (Enter, F2, Space, a figure typed) and a double click, so that
// the editors a window makes only then exist; finds every box the clerk types in that lies over a
// grid's cells (shown over a cell, whatever holds it) or is held by a grid (shown or not); and
// checks each: it takes the rule, and what is typed into it, the editor opened again over its cell
// as it was first, is kept when Tab ends the edit and when a click on another cell does: the cell
// it lay over shows it, or the text was refused in words (a message said). The entry grid's own
// editor and the editors of spin, date and list boxes are theirs.
//
// Every window opened meanwhile (a dialog, another registered window) is checked alike, once
// for each name, then closed unanswered; a window the walk closed (a pick chosen) is shown
// again. While the check runs it answers the messages itself, leaving things as they are (No,
// Cancel; a prompt cancelled), and no file or printer is chosen. Answers one line for each fault
// ("txtEntry over grdOrder: ...", "frmSearchEmployee: txtCode over flxEmployee: ..." for a
// window opened), none when there is none.
QStringList cellEditorFaults(QWidget& window);

// What the check finds: its faults, and the names of the windows opened meanwhile, in the order
// they opened.
struct EditorWalk {
    QStringList faults;
    QStringList opened;
};

// The check of the window after `first` ran on it (a search typed, a command clicked: what fills
// its grids or opens another window), each window `first` opens checked as above; each window
// opened is given `firstInOpened` (a command clicked in it) before its check.
EditorWalk walkEditors(QWidget& window, const std::function<void()>& first = {},
                       const std::function<void(QWidget& opened)>& firstInOpened = {});

// The check of the windows a window's commands open (its menu items, toolbar and notice
// buttons), reached through no window of their own: for each selection in turn (a list row
// chosen where a command acts on one), each command `run` runs by its name; each window it opens,
// held until it closes or left open beside, is checked as above, once for each name, and closed
// unanswered, the messages answered alike. A window named in `checked` (checked elsewhere) is
// closed unchecked; a command that opened a window is not run again for a later selection. The
// caller leaves out the commands that close the window or end the session.
EditorWalk walkCommands(const QStringList& commands,
                        const std::vector<std::function<void()>>& selections,
                        const std::function<void(const QString& command)>& run,
                        const QStringList& checked = {});

}  // namespace walk
