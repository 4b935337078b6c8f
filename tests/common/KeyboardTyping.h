#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include "ui/DateBox.h"

namespace testing_support {

// Text typed into a widget as a keyboard types it: each character its own key, the characters a
// keyboard types with Shift (capitals, ':', '?', ...) between a press and a release of Shift, the
// character's key then carrying Shift; "\t" is Tab, "\n" Enter, "\b" Backspace, "\x1b" Esc.
inline void typeAsKeyboard(QWidget* widget, const QString& text) {
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\b') ||
            c == QLatin1Char('\x1b')) {
            const Qt::Key key = c == QLatin1Char('\t')   ? Qt::Key_Tab
                                : c == QLatin1Char('\n') ? Qt::Key_Return
                                : c == QLatin1Char('\b') ? Qt::Key_Backspace
                                                         : Qt::Key_Escape;
            QTest::keyClick(widget, key);
            continue;
        }
        const bool shift = c.isUpper() || shifted.contains(c);
        // Qt names a printable key by its character, letters by their capital.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        // With Shift, QTest sends Shift's press before the key and its release after it.
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c),
                            shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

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
    typeAsKeyboard(&box, date.toString(QStringLiteral("MM/dd/yyyy")));
}

}  // namespace testing_support
