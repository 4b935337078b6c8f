// The ways a clerk ends the edit of a grid cell's floating editor before the window's save, for
// the tests that each ending keeps what was typed as Enter keeps it.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace testing_support {

// Tab (then the save clicked), the save clicked with the editor still open, Enter (then the
// save clicked).
enum class CellEditEnd { Tab, Save, Enter };
inline const CellEditEnd kCellEditEnds[] = {CellEditEnd::Tab, CellEditEnd::Save,
                                            CellEditEnd::Enter};

inline const char* cellEditEndName(CellEditEnd end) {
    switch (end) {
        case CellEditEnd::Tab:
            return "Tab";
        case CellEditEnd::Save:
            return "a click on the save";
        default:
            return "Enter";
    }
}

// The editor's edit ended so (nothing more for a click on the save, which ends it).
inline void endCellEdit(QLineEdit& editor, CellEditEnd end) {
    if (end == CellEditEnd::Tab) {
        QTest::keyClick(&editor, Qt::Key_Tab);
    } else if (end == CellEditEnd::Enter) {
        QTest::keyClick(&editor, Qt::Key_Return);
    }
}

// The editor's edit ended so, then the save clicked.
inline void endCellEditThenSave(QLineEdit& editor, CellEditEnd end, QWidget& save) {
    endCellEdit(editor, end);
    QTest::mouseClick(&save, Qt::LeftButton);
}

// One spreadsheet cell copied beside an empty one: a figure, a tab and the row's line break. A
// figure cell refuses it whole (a tab is no part of a figure); a text cell takes it as typing
// would, the tab a blank ("350 "), so that a figure cell taking texts as a text cell does would
// keep 350 of it.
inline const char* const kCopiedCellBesideAnEmptyOne = "350\t\r\n";
inline const char* const kTabRefusal =
    "%1 holds a tab, a line break or another control character; please retype it.";

}  // namespace testing_support
