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
// hides) and enter the new cell; Enter is the owner's. A text the clerk typed is checked when
// its edit ends (Enter, Tab, or the focus leaving the editor for another control of the window
// but a Close or Cancel button, ui::markCancelButton): a refused one is said, stays in the editor
// and keeps the focus there, and Enter does not hand it to the owner. Every cell it edits holds a
// figure: a copied spreadsheet cell pasted is its figure (ui::setPasted).
class GridCellEditor : public QObject {
    Q_OBJECT

  public:
    GridCellEditor(ui::FlexGrid& grid, QObject* parent = nullptr);

    QLineEdit& edit() const { return *edit_; }
    // Whether a column may not be edited.
    std::function<bool(int column)> columnLocked = [](int) { return true; };
    // Whether a row is shown (a row of height 0 is hidden).
    std::function<bool(int row)> rowShown;
    // Enter in the editor.
    std::function<void()> enterPressed;
    // After the editor was laid over a cell.
    std::function<void()> placed;
    // Why a text typed into a cell is not kept, in the clerk's words naming the cell ("" when it
    // is); none: every text is kept.
    std::function<QString(int row, int col, const QString& text)> refusal;

    // The editor's text checked now, as the end of its edit checks it: true when it is kept (or
    // the clerk typed nothing since the editor took its cell's text), false when refused (said,
    // unless just said with the focus still in the editor; the focus back in it). A save reads
    // its cells through this first, so that it never stores while a refused text is typed.
    bool accepts();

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
