/*
 * Lays one line edit over the current cell of a grid and carries what is typed there into the
 * cell. The grid's cell entry places the editor; the end of an edit passes through accepts, which
 * asks the owner's refusal, and then write, which stores the figure and calls written. An event
 * filter takes Enter and the arrow keys before the line edit sees them. Code that moves the
 * current cell suspends the entry handler first, so the editor is not placed at every step on the
 * way.
 */
#include "adjustments/GridCellEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/PasteRule.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/values/Conversions.h"

namespace adjustments {

GridCellEditor::GridCellEditor(ui::FlexGrid& grid, QObject* parent)
    : QObject(parent), grid_(grid), edit_(new QLineEdit(grid.table()->viewport())) {
    edit_->setObjectName(QStringLiteral("txtEntry"));
    edit_->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    edit_->hide();
    // Every cell the adjustment grids edit holds a figure.
    ui::setPasted(*edit_, ui::Pasted::Figure);
    edit_->installEventFilter(this);
    ui::commitsWhenEditEnds(*edit_, [this] { return commit(); });
    connect(edit_, &QLineEdit::textChanged, this, [this] { refusalSaid_.clear(); });
    connect(&grid_, &ui::FlexGrid::EnterCell, this, [this] {
        if (!suspended_) {
            enterCell();
        }
    });
}

bool GridCellEditor::shown(int row) const {
    return rowShown ? rowShown(row) : grid_.RowHeight(row) != 0;
}

bool GridCellEditor::enterCell() {
    const int row = grid_.Row();
    const int col = grid_.Col();
    if (row < grid_.FixedRows() || columnLocked(col) || !shown(row)) {
        return false;
    }
    QTableWidget* table = grid_.table();
    const QRect cell = table->visualRect(table->model()->index(row, col));
    edit_->setGeometry(cell.adjusted(0, 0, -1, -1));
    // The cell is remembered because the grid's current cell may move on before the edit ends;
    // write goes by row_ and col_, not by the grid's position.
    row_ = row;
    col_ = col;
    // setText also resets the modified flag, so a cell that was entered but not typed in is not
    // written by commit.
    edit_->setText(grid_.TextMatrix(row, col));
    edit_->show();
    edit_->raise();
    edit_->selectAll();
    edit_->setFocus();
    if (placed) {
        placed();
    }
    return true;
}

bool GridCellEditor::accepts() {
    if (!refusal || edit_->isHidden() || !edit_->isModified()) {
        return true;
    }
    const QString typed = edit_->text();
    const QString why = refusal(row_, col_, typed);
    if (why.isEmpty()) {
        return true;
    }
    ui::sayRefusalOnce(edit_, why, refusalSaid_);
    return false;
}

void GridCellEditor::write() {
    // The figure as typed (the refusal took it), or the cell's own text left as it is.
    if (const std::optional<ui::Money> figure =
            data::acceptedAmount(edit_->text(), data::claimAmountRule())) {
        grid_.setTextMatrix(row_, col_, ui::CStr(*figure));
    }
    // Reset before the owner is called, so a commit set off from within written finds nothing left
    // to write.
    edit_->setModified(false);
    if (written) {
        written(row_);
    }
}

bool GridCellEditor::commit() {
    // Open also while its tab page is not shown.
    if (edit_->isHidden() || !edit_->isModified()) {
        return true;
    }
    if (!accepts()) {
        return false;
    }
    write();
    // Read back because write stores the figure in its own format and written may change the cell
    // again.
    edit_->setText(grid_.TextMatrix(row_, col_));  // what the cell now holds
    return true;
}

void GridCellEditor::hide() {
    edit_->hide();
}

void GridCellEditor::showRows(const data::RecordSet& rows) {
    // The earlier state is put back at the end, not simply false, so a caller that had already
    // suspended the editor keeps it suspended.
    const bool was = suspended_;
    suspended_ = true;
    grid_.setFixedRows(1);
    grid_.setFixedCols(1);
    if (rows.recordCount() > 0) {
        grid_.setEnabled(true);
        data::setDataSource(grid_, rows);
    } else {
        grid_.setRows(1);  // a category without items shows none
    }
    suspended_ = was;
}

// With columns 7 and 8 editable and `column` 7, column 7 leads to 8, and column 8 leads to column
// 7 of the next row, or of the same row when it is the last. Only the grid's position changes
// here; the caller places the editor with enterCell.
void GridCellEditor::moveToNextEditable(int column) {
    const bool was = suspended_;
    suspended_ = true;
    const int row = grid_.Row();
    bool moved = false;
    for (int c = grid_.Col() + 1; c < grid_.Cols() && !moved; ++c) {
        if (!columnLocked(c)) {
            grid_.setCol(c);
            moved = true;
        }
    }
    if (!moved) {
        if (row < grid_.Rows() - 1) {
            if (shown(row + 1)) {
                grid_.setRow(row + 1);
                grid_.setCol(column);
            }
        } else {
            grid_.setCol(column);
        }
    }
    suspended_ = was;
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_ || event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Unlike commit, Enter also writes a text nobody changed, so written and enterPressed run
        // for an untouched cell too.
        if (accepts()) {
            write();
            if (enterPressed) {
                enterPressed();
            }
        }
        // Consumed even when refused, so the key does not go on to the dialog, where Enter can
        // press a default button.
        return true;
    }
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!arrow) {
        return QObject::eventFilter(watched, event);
    }
    if (!commit()) {
        return true;  // an arrow ends the edit too: a refused text stays
    }
    const int row = grid_.Row();
    const int col = grid_.Col();
    const bool wasSuspended = suspended_;
    suspended_ = true;  // the move enters the new cell once, below
    switch (key) {
        case Qt::Key_Up:
            if (row > 1 && shown(row - 1)) {
                grid_.setRow(row - 1);
            }
            break;
        case Qt::Key_Down:
            if (row < grid_.Rows() - 1 && shown(row + 1)) {
                grid_.setRow(row + 1);
            }
            break;
        case Qt::Key_Left:
            if (col > 1) {
                grid_.setCol(col - 1);
            }
            break;
        default:
            if (col < grid_.Cols() - 1) {
                grid_.setCol(col + 1);
            }
            break;
    }
    suspended_ = wasSuspended;
    // The new cell may be in a locked column. A left arrow from column 7 makes column 6 current;
    // if that is locked, the editor stays over column 7, and the next arrow counts from column 6.
    if (!suspended_) {
        enterCell();
    }
    return true;
}

}  // namespace adjustments
