#include "CellEditorCheck.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include "Scripted.h"
#include "outside/controls/EntryGrid.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"

namespace walk {

namespace {

QRect globalRectOf(const QWidget& w) {
    return {w.mapToGlobal(QPoint(0, 0)), w.size()};
}

// A box whose edits are its holder's own: the entry grid's editor, a spin, date or list box's.
bool editorOfItsOwn(const QWidget& box, const QWidget& window) {
    for (const QWidget* p = box.parentWidget(); p != nullptr && p != &window;
         p = p->parentWidget()) {
        if (qobject_cast<const outside::EntryGrid*>(p) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(p) != nullptr ||
            qobject_cast<const QComboBox*>(p) != nullptr) {
            return true;
        }
    }
    return false;
}

// The boxes the clerk types in that the grid holds (shown or not) or that are shown over its
// cells, whatever holds them.
std::vector<QLineEdit*> boxesOverCells(QWidget& window, ui::FlexGrid& grid) {
    const QRect cells = globalRectOf(*grid.table()->viewport());
    std::vector<QLineEdit*> boxes;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (box->isReadOnly() || editorOfItsOwn(*box, window)) {
            continue;
        }
        if (grid.isAncestorOf(box) ||
            (box->isVisible() && cells.contains(globalRectOf(*box).center()))) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

// The view of cells holding a box (the nearest grid or item view among its holders); none for a
// box no view holds, or one whose edits are its holder's own.
QWidget* cellViewHolding(const QLineEdit& box, const QWidget& window) {
    if (editorOfItsOwn(box, window)) {
        return nullptr;
    }
    for (QWidget* p = box.parentWidget(); p != nullptr && p != &window; p = p->parentWidget()) {
        if (auto* grid = qobject_cast<ui::FlexGrid*>(p)) {
            return grid;
        }
        if (qobject_cast<QAbstractItemView*>(p) != nullptr) {
            // A grid's own table: the grid is the holder named.
            for (QWidget* q = p->parentWidget(); q != nullptr && q != &window;
                 q = q->parentWidget()) {
                if (auto* grid = qobject_cast<ui::FlexGrid*>(q)) {
                    return grid;
                }
            }
            return p;
        }
    }
    return nullptr;
}

void clickGridCell(ui::FlexGrid& grid, int row, int col) {
    QTableWidget* table = grid.table();
    table->scrollTo(table->model()->index(row, col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, col)).center());
    QApplication::processEvents();
}

bool columnShown(ui::FlexGrid& grid, int col) {
    return !grid.table()->isColumnHidden(col) && grid.table()->columnWidth(col) > 0;
}

// Another cell of the row to click, not a fixed one where the row has another; else the cell
// below, else the row's first cell.
std::pair<int, int> anotherCell(ui::FlexGrid& grid, int row, int col) {
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        if (c != col && columnShown(grid, c)) {
            return {row, c};
        }
    }
    if (row + 1 < grid.Rows()) {
        return {row + 1, col};
    }
    return {row, 0};
}

// A figure not in the text: typed, it changes the cell it is kept in.
QString digitNotIn(const QString& text) {
    for (char d = '1'; d <= '9'; ++d) {
        if (!text.contains(QLatin1Char(d))) {
            return QString(QLatin1Char(d));
        }
    }
    return QStringLiteral("1");
}

// The tab pages the widget lies on shown.
void showPagesOf(QWidget& widget) {
    for (QWidget* w = &widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs != nullptr && tabs->indexOf(w) >= 0) {
            tabs->setCurrentWidget(w);
        }
    }
    QApplication::processEvents();
}

struct FoundEditor {
    QPointer<QLineEdit> editor;
    // The grid it lies over or in (a grid of the program, or another view of cells).
    QPointer<QWidget> holder;
    // The program's grid it was shown over, whose cells the check enters; none for a box held by
    // another view of cells.
    QPointer<ui::FlexGrid> grid;
    // The cell it was first shown over; -1 for a box never shown over one.
    int row = -1;
    int col = -1;
};

}  // namespace

QStringList cellEditorFaults(QWidget& window, const testing_support::ScriptedMessages& messages) {
    std::vector<FoundEditor> found;
    QHash<QLineEdit*, size_t> seen;
    QSet<ui::FlexGrid*> entered;
    // The boxes over the grid, each with the first cell it was shown over.
    const auto note = [&](ui::FlexGrid& grid, int row, int col) {
        for (QLineEdit* box : boxesOverCells(window, grid)) {
            const bool shown = box->isVisible() && row >= 0;
            if (!seen.contains(box)) {
                seen.insert(box, found.size());
                found.push_back({box, &grid, &grid, shown ? row : -1, shown ? col : -1});
            } else if (FoundEditor& f = found[seen.value(box)]; shown && f.row < 0) {
                f = {box, &grid, &grid, row, col};
            }
        }
    };
    // The boxes held by a view of cells, shown or not, whatever shows the view.
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (QWidget* view = cellViewHolding(*box, window); view != nullptr) {
            seen.insert(box, found.size());
            found.push_back({box, view, qobject_cast<ui::FlexGrid*>(view), -1, -1});
        }
    }
    // Every grid shown: each cell of its first row entered, the boxes over it noted.
    const auto enterGridsShown = [&] {
        for (ui::FlexGrid* grid : window.findChildren<ui::FlexGrid*>()) {
            if (entered.contains(grid) || !grid->isVisible() || !grid->isEnabled()) {
                continue;
            }
            entered.insert(grid);
            // The first row the grid shows.
            int row = grid->FixedRows();
            while (row < grid->Rows() &&
                   (grid->table()->isRowHidden(row) || grid->table()->rowHeight(row) <= 0)) {
                ++row;
            }
            note(*grid, -1, -1);
            // Each cell of the row, then the first again: the cell current as the grid opened is
            // entered only when the clerk comes back to it.
            std::vector<int> cols;
            for (int col = grid->FixedCols(); row < grid->Rows() && col < grid->Cols(); ++col) {
                if (columnShown(*grid, col)) {
                    cols.push_back(col);
                }
            }
            if (cols.size() > 1) {
                cols.push_back(cols.front());
            }
            for (const int col : cols) {
                if (!grid->isVisible() || !window.isVisible()) {
                    break;
                }
                clickGridCell(*grid, row, col);
                note(*grid, row, col);
            }
        }
    };
    enterGridsShown();
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isVisible() && tabs->isTabEnabled(i) && tabs->isTabVisible(i)) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                enterGridsShown();
            }
        }
    }

    QStringList faults;
    for (const FoundEditor& f : found) {
        if (f.editor == nullptr || f.holder == nullptr) {
            continue;
        }
        const QString name = f.editor->objectName() + QStringLiteral(" over ") +
                             f.holder->objectName() + QStringLiteral(": ");
        if (!ui::takesEditEndRule(*f.editor)) {
            faults << name + QStringLiteral("its edits are not taken by the rule of edit ends");
            continue;
        }
        if (f.row < 0 || f.grid == nullptr) {
            continue;  // never shown over a cell: its rule is all that can be told
        }
        for (const bool byTab : {true, false}) {
            showPagesOf(*f.grid);
            const auto [otherRow, otherCol] = anotherCell(*f.grid, f.row, f.col);
            clickGridCell(*f.grid, otherRow, otherCol);
            clickGridCell(*f.grid, f.row, f.col);
            if (f.editor == nullptr || !f.editor->isVisible()) {
                faults << name + QStringLiteral("not shown again over its cell");
                break;
            }
            const QString before = f.grid->TextMatrix(f.row, f.col);
            const int said = messages.count();
            const QString typed = digitNotIn(before);
            f.editor->selectAll();
            QTest::keyClicks(f.editor, typed);
            if (byTab) {
                QTest::keyClick(f.editor, Qt::Key_Tab);
            } else {
                clickGridCell(*f.grid, otherRow, otherCol);
            }
            QApplication::processEvents();
            if (f.grid == nullptr) {
                break;
            }
            if (f.grid->TextMatrix(f.row, f.col) == before && messages.count() == said) {
                faults << name +
                              (byTab ? QStringLiteral("Tab")
                                     : QStringLiteral("a click on "
                                                      "another cell")) +
                              QStringLiteral(" kept nothing of \"") + typed +
                              QStringLiteral("\" typed");
            }
        }
    }
    return faults;
}

}  // namespace walk
