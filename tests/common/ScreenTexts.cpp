/*
 * Turns a window's child widgets into lines of text, one per value, and compares two such
 * readings. A test takes one reading before a step and one after, with the same choice of
 * controls, and passes both on for comparison. Lines are matched by position alone, so both
 * readings rely on the widgets being walked in the same order.
 */
#include "ScreenTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "outside/controls/EntryGrid.h"
#include "ui/FlexGrid.h"

namespace testing_support {

namespace {

// The cells of a grid of either kind.
template <class Grid>
void gridCells(const Grid& grid, QStringList& out) {
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            out << QStringLiteral("%1(%2,%3)=%4")
                       .arg(grid.objectName())
                       .arg(r)
                       .arg(c)
                       .arg(grid.TextMatrix(r, c));
        }
    }
}

// The walk starts at the parent and goes up to the top, so an editor nested several levels below
// its grid is still found.
bool insideEntryGrid(const QWidget& widget) {
    for (const QWidget* p = widget.parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (qobject_cast<const outside::EntryGrid*>(p) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList screenTexts(const QWidget& window, Controls which) {
    QStringList out;
    for (const QWidget* w : window.findChildren<const QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the window did, so a window not yet
        // shown can be read; isVisible would be false for all its children.
        if (which == Controls::Shown && !w->isVisibleTo(&window)) {
            continue;
        }
        const QString name = w->objectName();
        if (const auto* grid = qobject_cast<const outside::EntryGrid*>(w)) {
            gridCells(*grid, out);
        } else if (const auto* flex = qobject_cast<const ui::FlexGrid*>(w)) {
            gridCells(*flex, out);
        } else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            if (!insideEntryGrid(*box)) {
                out << name + QLatin1Char('=') + box->text();
            }
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            out << name + QLatin1Char('=') + label->text();
        } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            out << name + QLatin1Char('=') + list->currentText();
        } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) {
            out << name + QLatin1Char('=') + text->toPlainText();
        } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
            out << name + QLatin1Char('=') + rich->toPlainText();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
                   button != nullptr && button->isCheckable()) {
            // Only checkable buttons get here, so a plain push button adds no line.
            out << name + (button->isChecked() ? QStringLiteral("=on") : QStringLiteral("=off"));
        }
    }
    return out;
}

// Nothing is realigned after an insertion: a=1, b=2 against a=1, x=0, b=2 gives "b=2 -> x=0" and
// then "(new) -> b=2".
QString screenChanges(const QStringList& before, const QStringList& after) {
    QStringList changes;
    const qsizetype both = std::min(before.size(), after.size());
    for (qsizetype i = 0; i < both; ++i) {
        if (before[i] != after[i]) {
            changes << before[i] + QStringLiteral(" -> ") + after[i];
        }
    }
    for (qsizetype i = both; i < before.size(); ++i) {
        changes << before[i] + QStringLiteral(" -> (gone)");
    }
    for (qsizetype i = both; i < after.size(); ++i) {
        changes << QStringLiteral("(new) -> ") + after[i];
    }
    return changes.join(QLatin1Char('\n'));
}

}  // namespace testing_support
