#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

#include "data/FieldChecks.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QTableView;

namespace outside {

namespace detail {
class EntryGridDelegate;
class EntryGridModel;
class EntryGridView;
}  // namespace detail

// The cell-entry grid of the entry and computation windows: text cells addressed (row, column)
// from 0, fixed header rows and label columns, per-column input rules, locks, a column total,
// and key, edit, look-up, row-change, mouse and cell-change events.
//
// Events are Qt signals raised synchronously; handlers connect with Qt::DirectConnection and
// may change the by-reference arguments. Writes made by code (TextMatrix, Text, Row, Col,
// Clear, TotalColumn, ...) never raise an event. A handler that throws has its failure shown
// to the user; the grid then stops the sequence it was in (no further events, no move).
class EntryGrid : public QWidget {
    Q_OBJECT

  public:
    // What typing admits in a column: any printable character (FreeText, CodeText, Amount) or a
    // count (digits). An amount column takes every key typed, whatever its length, and stores
    // only an amount: what the clerk typed is read when the edit ends, in its plain form (blanks
    // and thousands separators out), and a text that is no amount of at most two decimals within
    // the one limit of a cell's amount (data::claimAmountRule) is refused in a box, the cell
    // keeping what it held; its column's check, where it has one, says that refusal in its own
    // words instead. A key typed on a cell that is not being edited replaces the cell's text, as
    // in a spreadsheet; F2 or a double click edits the text as it stands (an amount's text
    // selected, so that digits typed replace it). An edit ended by the focus leaving the grid for
    // another control of the window is checked the same way, but a refused text stays in the
    // cell's editor with the focus back in it, so that the control clicked (a Save) finds it
    // (EditAccepted); the focus going to a Close or Cancel button (ui::markCancelButton) ends the
    // edit without storing or checking anything. A paste (Ctrl+V) into a cell being edited: an
    // amount takes the whole text as it stands, a tab, a line break and every other character,
    // so that a text of two figures is refused whole when the edit ends, never joined into one; a
    // count takes the whole text, or none of it (the refusal said in a box) when it holds
    // anything but digits; a text or a code what typing its characters would, each tab, line or
    // page break a blank (ui::setPasted, the program's one rule of pastes; one copied cell's
    // closing line break left out of each). Ctrl+V on a cell not being edited pastes nothing.
    enum Kind : int { FreeText = 0, CodeText = 1, Amount = 2, Count = 3 };

    explicit EntryGrid(QWidget* parent = nullptr);
    ~EntryGrid() override;

    // Counts, fixed rows and columns included. Raising appends empty, unlocked rows/columns;
    // lowering drops them from the end.
    int Rows() const { return rows_; }
    void setRows(int rows);
    int Cols() const { return cols_; }
    void setCols(int cols);
    // Header rows and label columns: shown as headers, never editable.
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    // Captions separated by "|", each led by "<" (left-aligned column) or ">" (right-aligned).
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);

    // Twips; 0 hides the column or row, -1 restores the default size.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Any cell. Outside the grid: OutsideError.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    // The current cell's text, an edit in progress included.
    QString Text() const;
    void setText(const QString& text);

    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int mode);
    // Appearance of a charges grid: the last row is drawn as a totals row.
    bool ChargesGridStyle() const { return chargesGridStyle_; }
    void setChargesGridStyle(bool on);
    // Appearance of the look-up column: 0 draws its look-up button only in the current cell.
    int LookupGridStyle() const { return lookupGridStyle_; }
    void setLookupGridStyle(int style);

    // Geometry in twips, in the parent's coordinates.
    bool Enabled() const { return isEnabled(); }
    int Width() const;
    void setWidth(int twips);
    int Height() const;
    void setHeight(int twips);
    int Left() const;
    void setLeft(int twips);
    int Top() const;
    void setTop(int twips);

    // The current cell's rectangle in twips, measured from the grid's own top-left corner (a
    // window lays a box over the cell at the grid's Left + CellLeft, Top + CellTop).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // Empties every cell, header row included; keeps counts, sizes, kinds and locks. The
    // current cell goes to (FixedRows, FixedCols).
    void Clear();
    // Removes the row; later rows move up.
    void RemoveRow(int row);
    // Ends an edit in progress without events, keeping or discarding the typed text.
    void StopEditing(bool keepText);
    // The edit in progress checked and stored now, as leaving the cell does (EditEnded,
    // CellChanged): true when it was stored or none is in progress; false when its text is
    // refused (said, unless it was just said with the focus still in the cell's editor), the text
    // kept in the editor and the focus in it. A save reads its grids through this first, so that
    // a text typed is never left out of what it stores, nor a refused one stored as another.
    bool EditAccepted();
    void SetColumnLocked(int col, bool locked);
    // A cell the user may type into although its column is locked (a row or grid lock still
    // holds); it moves with its row.
    void SetCellOpen(int row, int col, bool open);
    void SetRowLocked(int row, bool locked);
    void SetLocked(bool locked);
    void SetColumnKind(int col, int kind);
    // Longest text a user can type (0: no limit); code writes are not cut, nor is an amount
    // typed (its size is the amount rule's).
    void SetColumnMaxLength(int col, int length);
    // What a user's edit of the column must pass before it is stored: `check` answers the
    // refusal of the text typed on a row ("" to take it; an amount column's text in its plain
    // form). A refused text is not stored and no event follows: the edit ends, the cell keeps its
    // text and the refusal is shown in a box. An empty function takes every text (an amount
    // column: every amount).
    using CellCheck = std::function<QString(int row, const QString& text)>;
    void SetColumnCheck(int col, CellCheck check);
    // The rule an amount column without a check of its own refuses by (data::claimAmountRule(true)
    // unless set: a negative amount taken).
    void SetColumnAmountRule(int col, const data::AmountRule& rule);
    // Mode 1: the column offers a look-up (a button in the cell, and F4) raising CodeEntered.
    void SetLookupColumn(int col, int mode);
    // Stored only.
    void SetColOption(int col, int value);
    // For each column first..last: the sum of rows FixedRows..totalRow - 1 (thousands
    // separators accepted; empty or unreadable cells count 0) written into the total row as
    // "#########0.00"; an empty total where the sum is beyond what an amount holds.
    void TotalColumn(int firstCol, int totalRow, int lastCol);
    void Refresh();
    void SetFocus();

    // State set by the members above, for the windows' checks and the tests.
    bool ColumnLocked(int col) const;
    bool CellOpen(int row, int col) const;
    bool RowLocked(int row) const;
    bool Locked() const { return locked_; }
    int ColumnKind(int col) const;
    int ColumnMaxLength(int col) const;
    int LookupColumn(int col) const;
    int ColOption(int col) const;
    bool IsEditing() const { return editing_; }
    // True when the user may type into the cell.
    bool CellEditable(int row, int col) const;

    // Where the cells are drawn, and a cell's rectangle in it (pixels; empty for a header cell
    // or a hidden one).
    QWidget* viewport() const;
    QRect cellRect(int row, int col) const;

  signals:
    // Every key pressed while the grid has the focus, first. keyCode 0 swallows the key.
    void KeyDown(int& keyCode, int shift);
    // Every character key, Backspace (8), Enter (13) and Esc (27), after KeyDown. The handler
    // may change the character or set 0 to swallow it. On Enter the typed text is already in
    // the cell.
    void KeyPress(int& keyAscii);
    // An edit ended by leaving the cell (arrow, Tab, mouse, focus loss): after the text is
    // stored, before the current cell moves. A handler setting Row or Col drops the move.
    void EditEnded(int value);
    // The user asked for a look-up in the look-up column (its button or F4).
    void CodeEntered();
    // The user moved the current cell (row or column).
    void RowChanged();
    // A mouse press over a cell, after the current cell moved to it; 1 left, 2 right, 4
    // middle; x, y in twips from the grid's corner.
    void MouseButton(int& button, int shift, double x, double y);
    // A user edit stored a text different from the cell's previous text.
    void CellChanged();
    // The focus is about to leave the grid; cancel keeps it.
    void Validate(bool& cancel);
    // The grid lost the focus.
    void LostFocus();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class detail::EntryGridDelegate;
    friend class detail::EntryGridModel;
    friend class detail::EntryGridView;

    // --- layout and storage (EntryGrid.cpp)
    void checkCell(int row, int col) const;
    void checkCol(int col) const;
    void checkRow(int row) const;
    bool validCell(int row, int col) const;
    void resizeCells(int rows, int cols);
    void relayout();
    void applySizes();
    void placeCorner();
    void notifyCell(int row, int col);
    void ensureCurrentInside();
    void syncCurrent(bool scroll);
    bool inView(int row, int col) const;
    QModelIndex viewIndex(int row, int col) const;
    int headerRows() const;
    int headerCols() const;
    QRect cellRectInGrid(int row, int col) const;
    QRect lookupButtonRect(int row, int col) const;
    bool drawsLookupButton(int row, int col) const;
    Qt::Alignment alignmentOf(int col) const;
    int defaultRowHeight() const;

    // --- editing, keys, mouse and focus (EntryGrid_input.cpp)
    template <typename Emit>
    bool raise(Emit&& emitter);
    bool keyPressed(QKeyEvent* event);
    void mousePressed(QMouseEvent* event);
    void mouseDoubleClicked(QMouseEvent* event);
    void focusMoved(QWidget* old, QWidget* now);
    bool hasFocusInside(const QWidget* widget) const;
    void enterPressed();
    void escapePressed();
    void backspacePressed();
    void characterTyped(QChar typed);
    void requestLookup();
    bool userMove(int row, int col);
    bool tabMove(bool forward);
    bool leaveEdit(bool keepRefused = false);
    bool admits(int col, const QString& current, int position, int selectionLength,
                const QString& inserted) const;
    void insertTyped(const QString& text);
    void insertPasted(const QString& text);
    void beginEdit(const QString& text, bool typing);
    // With `keepRefused` a refused text stays in the editor, the focus back in it.
    bool commitEdit(bool* refused = nullptr, bool keepRefused = false);
    // The name a refusal gives a cell: the column's caption and the row's label.
    QString cellField(int row, int col) const;
    // Why a text typed into an amount column without a check of its own is not stored, the
    // field named by cellField.
    QString amountCellRefusal(int row, int col, const QString& text) const;
    // Puts the text into the edited cell and ends the edit; no event. Without a text: the
    // editor's (an edit ended by code).
    QString storeEdit(const QString& text);
    QString storeEdit();
    void endEdit();
    void placeEditor();
    bool nextEditableCell(int& row, int& col) const;
    bool stepCell(int& row, int& col, int dRow, int dCol, bool wrap) const;
    bool visibleRow(int row) const;
    bool visibleCol(int col) const;

    int rows_ = 0;  // two and two once built
    int cols_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    QVector<QStringList> cells_;
    QVector<int> colWidthPx_;   // -1: default
    QVector<int> rowHeightPx_;  // -1: default
    QVector<Qt::Alignment> colAlign_;
    QVector<bool> colLocked_;
    QVector<bool> rowLocked_;
    QVector<quint64> rowOpenCols_;  // bit c: the row's cell of column c is open (SetCellOpen)
    QVector<int> colKind_;
    QVector<int> colMaxLength_;
    QVector<int> colLookup_;
    QVector<int> colOption_;
    QVector<CellCheck> colCheck_;
    QVector<data::AmountRule> colAmountRule_;
    bool locked_ = false;
    QString formatString_;
    int scrollBars_ = 3;
    bool chargesGridStyle_ = false;
    int lookupGridStyle_ = 1;

    bool editing_ = false;
    bool typingEdit_ = false;  // started by typing: arrows leave the cell
    int editRow_ = -1;
    int editCol_ = -1;
    bool moveDroppedByCode_ = false;
    // The text refused last while the editor kept it (cleared when the editor's text changes).
    QString refusalSaid_;

    detail::EntryGridModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QLabel* corner_ = nullptr;
};

// Every edit in progress of the window's grids checked and stored (EntryGrid::EditAccepted), in
// the order the grids were made; false at the first refused.
bool gridEditsAccepted(QWidget* window);

}  // namespace outside
