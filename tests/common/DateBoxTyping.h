#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

#include "ui/DateBox.h"

namespace testing_support {

// A click into a date box (or a box of a date and a time) with the mouse, where the caret then
// stands before the character at `position` of its text (0 before the first).
inline void clickIntoDateBox(QDateTimeEdit& box, int position) {
    QLineEdit* edit = box.findChild<QLineEdit*>();
    const int y = edit->height() / 2;
    int x = 0;
    while (x < edit->width() && edit->cursorPositionAt(QPoint(x, y)) < position) {
        ++x;
    }
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x + 1, y));
}

// A whole date typed into a date box after a click into its first section.
inline void typeDate(ui::DateBox& box, const QDate& date) {
    clickIntoDateBox(box, 1);
    QTest::keyClicks(&box, date.toString(QStringLiteral("MMddyyyy")));
}

}  // namespace testing_support
