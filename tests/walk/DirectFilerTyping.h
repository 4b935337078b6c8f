// A direct filer's claim as a clerk starts, types and saves it: Ctrl+N on the main window, the
// diagnosis grid's cells, the window's end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "Scripted.h"
#include "main/frmDavrelon.h"
#include "outside/controls/EntryGrid.h"
#include "ui/Messages.h"

namespace walk {

// A cell of an entry grid: clicked, its text typed key by key, Enter.
inline void typeCell(outside::EntryGrid& grid, int row, int col, const QString& text) {
    const QRect cell = grid.cellRect(row, col);
    ASSERT_FALSE(cell.isEmpty()) << row << "," << col;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 5, cell.center().y()));
    for (const QChar c : text) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Ctrl+N on the main window, no row of the Posted tab chosen: a new direct filer's claim.
inline void newDirectClaim(mainwin::frmDavrelon& main) {
    main.ssTabMed()->setCurrentIndex(4);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
}

// The window's result once its Save was clicked: closed by the save, else closed unsaved (its
// exit question answered Yes).
inline int closedBySave(QDialog& d, testing_support::ScriptedMessages& messages) {
    if (d.isVisible()) {
        messages.answer(ui::vbYes);
        d.reject();
    }
    return d.result();
}

}  // namespace walk
