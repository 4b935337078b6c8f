#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace data {
class RecordSet;
}

namespace ui {
class FlexGrid;
}

namespace adjustments {

// The floating editor of the adjustment grids ("txtEntry"): hidden until an editable cell is
// entered, then laid over the current cell with its text selected; it stays visible and moves
// with the current cell. The arrow keys move the current cell by one (not above row 1, below
// the last row, left of column 1 or right of the last column; never onto a row the owner
// hides) and enter the new cell; Enter is the owner's. Whatever ends an edit (Enter, Tab, an
// arrow, the focus leaving the editor for another control of the window but a Close or Cancel
// button, ui::markCancelButton, or a save, ui::cellEditsCommitted) takes the text the clerk
// typed as Enter takes it: checked, then written into its cell as a figure and handed to the
// owner (`written`); a refused one is said, stays in the editor with the focus there, and nothing
// is written. Every cell it edits holds a figure: a copied spreadsheet cell pasted is its figure
// (ui::setPasted).
class GridCellEditor : public QObject {
    Q_OBJECT

  public:
    GridCellEditor(ui::FlexGrid& grid, QObject* parent = nullptr);

    QLineEdit& edit() const { return *edit_; }
    // Whether a column may not be edited.
    std::function<bool(int column)> columnLocked = [](int) { return true; };
    // Whether a row is shown (a row of height 0 is hidden).
    std::function<bool(int row)> rowShown;
    // After a figure was kept for a cell of the row (Enter, or any other end of an edit the clerk
    // typed in) and written into it: the owner computes what follows from it.
    std::function<void(int row)> written;
    // Enter in the editor, after the text was written: the owner's move.
    std::function<void()> enterPressed;
    // After the editor was laid over a cell.
    std::function<void()> placed;
    // Why a text typed into a cell is not kept, in the clerk's words naming the cell ("" when it
    // is); none: every text is kept.
    std::function<QString(int row, int col, const QString& text)> refusal;

    // The editor's text checked now, as the end of its edit checks it: true when it is kept (or
    // the clerk typed nothing since the editor took its cell's text), false when refused (said,
    // unless just said with the focus still in the editor; the focus back in it).
    bool accepts();
    // The edit the clerk typed ended now: checked, then written, the editor showing what the
    // cell holds; false when refused, nothing written. True at once when nothing was typed since
    // the cell was last written.
    bool commit();

    // The grid's cell entry: the editor over the current cell when its column may be edited
    // and its row is shown; otherwise it stays where it is, with its text. Answers whether it
    // moved.
    bool enterCell();
    // While loading, the grid's moves place nothing.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    // Hidden again (a reload).
    void hide();
    // The rows of a list into the grid (one fixed row and column), none when it has none; the
    // grid's moves while loading place nothing.
    void showRows(const data::RecordSet& rows);
    // After Enter: the next editable column of the row, else `column` of the next row (nothing
    // moves when that row is hidden), else `column` of the last row.
    void moveToNextEditable(int column);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool shown(int row) const;
    // The editor's figure into its cell (a text no figure leaves the cell as it is), then
    // `written`.
    void write();
    ui::FlexGrid& grid_;
    QLineEdit* edit_;
    bool suspended_ = false;
    // The cell the editor was laid over last.
    int row_ = 0;
    int col_ = 0;
    // The text refused last (cleared when the editor's text changes).
    QString refusalSaid_;
};

}  // namespace adjustments
