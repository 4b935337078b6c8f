#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

#include "ui/values/Twips.h"

class QTableWidget;
class QTableWidgetItem;

namespace ui {

// Rows a grid shows as a bound list: field names and the text of each field of each record.
class GridSource {
  public:
    virtual ~GridSource() = default;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual int recordCount() const = 0;
    virtual QString text(int record, int field) const = 0;
};

// The hierarchical flex grid as the windows use it: a read-only grid of texts addressed by
// row and column from 0, fixed (header) rows and columns included. The fixed rows are shown as
// the grid's column header; the fixed columns as grey cells at the left. The grid keeps a
// current cell (Row, Col) and a selection end (RowSel, ColSel); sizes are in twips; colours
// are OLE colours (&HBBGGRR, or &H800000xx for a system colour; 0 means the default).
//
// Out-of-range rows or columns are ignored on writing and read as "" (the grid never throws).
class FlexGrid : public QWidget {
    Q_OBJECT
  public:
    // Alignment codes of ColAlignment.
    enum Alignment : int {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9,  // texts left, numbers right
    };
    enum SelectionModeKind : int {
        flexSelectionFree = 0,
        flexSelectionByRow = 1,
        flexSelectionByColumn = 2
    };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Growing or shrinking keeps the contents of the cells that remain.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    // Texts.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    // Current cell and selection. Changing the current cell raises LeaveCell (still on the
    // old cell), EnterCell and RowColChange, whether the user or the code moves it.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    // First non-fixed row shown at the top.
    int TopRow() const;
    void setTopRow(int row);
    // Cell under the mouse at the last mouse event; the header counts as row 0; -1 outside.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);

    // Sizes in twips. A column of width 0 is hidden; -1 restores the default width.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Shows the column at another place from the left (0 is the first), its index and cells
    // unchanged: only where the clerk sees it moves.
    void setColShownAt(int col, int position);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Alignment of a column's cells (fixed rows included).
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // "<Name|^Code|>Amount;|Row 1|Row 2": column headers with their alignments ("<" left,
    // "^" centre, ">" right); the width of each header text sets the column width. After ";"
    // the row headers of column 0, from row 0. Sets Cols to the number of column headers.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);

    // Colours of the current cell.
    quint32 CellBackColor() const { return cellBackColor(row_, col_); }
    void setCellBackColor(quint32 colour) { setCellBackColor(row_, col_, colour); }
    quint32 CellForeColor() const { return cellForeColor(row_, col_); }
    void setCellForeColor(quint32 colour) { setCellForeColor(row_, col_, colour); }
    // Colours of any cell.
    quint32 cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, quint32 colour);
    quint32 cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, quint32 colour);
    // Background and text colour of selected cells.
    quint32 BackColorSel() const { return backColorSel_; }
    void setBackColorSel(quint32 colour);
    quint32 ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(quint32 colour);

    // Drawing on or off (while a list is filled).
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    bool Enabled() const { return isEnabled(); }

    // Empties every cell (texts and colours); the shape stays.
    void Clear();
    // Adds a row whose cells, from column 0, are the tab-separated parts of item; at the end,
    // or before row index.
    void AddItem(const QString& item, int index = -1);
    // Removes one row.
    void RemoveItem(int index);

    // Shows a source as a bound list: the last fixed row holds the field names, then one row
    // per record, fields from the first non-fixed column. An empty source leaves one blank row
    // below the header. (data::setDataSource binds a record set.)
    void setDataSource(const GridSource& source);

    // The OLE colour as a colour of this program's palette.
    static QColor toColor(quint32 oleColour);

    // The inner table (tests drive the mouse and keys on it).
    QTableWidget* table() const { return table_; }

  signals:
    void Click();
    void DblClick();
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void KeyPress(int keyAscii);
    void GotFocus();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool validCell(int row, int col) const;
    QTableWidgetItem* cell(int row, int col);
    const QTableWidgetItem* cellIfAny(int row, int col) const;
    void applyAlignment(int row, int col);
    void applyAlignmentOfColumn(int col);
    Qt::Alignment alignmentFor(int col, const QString& text) const;
    void refreshHeader(int col);
    void refreshHeaders();
    void refreshFixedRows();
    void moveCurrent(int row, int col);
    void syncQtCurrent();
    void syncQtSelection();
    void clampCurrent();
    void onQtCurrentChanged(int row, int col);
    void applySelectionColours();
    quint32 colourOf(int row, int col, int role) const;
    void setColourOf(int row, int col, int role, quint32 colour);

    QTableWidget* table_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int selectionMode_ = flexSelectionFree;
    bool redraw_ = true;
    bool syncing_ = false;
    quint32 backColorSel_ = 0x8000000D;  // highlight
    quint32 foreColorSel_ = 0x8000000E;  // highlight text
    QString formatString_;
    QHash<int, int> colAlignment_;
    QHash<int, int> colWidthTwips_;
    QHash<int, int> rowHeightTwips_;
    int defaultColWidth_ = 64;
};

}  // namespace ui
