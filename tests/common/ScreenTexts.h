#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

// Which controls of a window screenTexts reads.
enum class Controls {
    Shown,      // those shown (or shown once their window is)
    HiddenToo,  // the hidden ones too: the boxes a window keeps its working values in
};

// Every text a window holds in its controls, one line each, in the window's order: each cell of
// its grids ("name(row,col)=text"), its boxes, labels and lists' choices ("name=text"), and
// whether each check box and option is ticked ("name=on"/"name=off"). A grid's cell editor is
// left out (its cell counts). What a step that leaves the screen as it was leaves as it was.
QStringList screenTexts(const QWidget& window, Controls which = Controls::Shown);

// What differs between two readings of screenTexts ("name: before -> after", one a line); ""
// when they agree.
QString screenChanges(const QStringList& before, const QStringList& after);

}  // namespace testing_support
