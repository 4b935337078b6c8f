/*
 * Puts a grid with its own current cell, selection, fixed rows and sizes in twips on top of a
 * QTableWidget. The fixed rows stay in the table as hidden rows, and their texts are joined into
 * the horizontal header, so a change to them has to be followed by a header refresh. The grid's
 * own row and column fields decide the current cell: a program's change is pushed into the table
 * by syncQtCurrent, and a clerk's click or arrow key comes back through onQtCurrentChanged to the
 * same moveCurrent, which emits the cell signals. The flag syncing_ is held while the grid itself
 * changes the table, so that the table's echo is not taken for a move by the clerk. Mouse, key and
 * focus signals come from an event filter on the table, its viewport and its header.
 */
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

// The colour number as it was set is kept beside the brush made from it, because a system colour
// resolved to a palette colour could not be turned back into its number.
constexpr int kBackRole = Qt::UserRole + 1;
constexpr int kForeRole = Qt::UserRole + 2;
constexpr int kFormatPadding = 8;  // pixels added to a header text's width

// Grey background of the fixed columns, unless the code gave the cell a colour of its own.
class FixedCellDelegate : public QStyledItemDelegate {
  public:
    FixedCellDelegate(const FlexGrid* grid, QObject* parent)
        : QStyledItemDelegate(parent), grid_(grid) {}

  protected:
    // The fixed column count is read at paint time, so setFixedCols needs no more than a repaint.
    // A cell whose colour was set back to 0 holds an invalid background and turns grey again.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() < grid_->FixedCols() && !index.data(Qt::BackgroundRole).isValid()) {
            option->backgroundBrush = option->palette.button();
        }
    }

  private:
    const FlexGrid* grid_;
};

// Decides the side a text goes to in a column of general alignment. Commas are dropped wherever
// they stand, so "1,234.50" is read as 1234.50 and counts as a number; a blank text does not.
bool looksNumeric(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        return false;
    }
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent), table_(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    // Focus given to the grid lands on the table, where the event filter sees the keys and the
    // focus coming in.
    setFocusProxy(table_);

    table_->setObjectName(QStringLiteral("table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    // One pixel is the floor that setColWidth and setRowHeight use; a larger minimum here would
    // widen narrow columns and rows.
    table_->horizontalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->setItemDelegate(new FixedCellDelegate(this, table_));
    // Without tracking, moves would arrive with a button held down only, and mouseRow_ and
    // mouseCol_ would not follow the pointer.
    table_->viewport()->setMouseTracking(true);
    // Keys and focus arrive at the table itself, mouse events at the two viewports, hence three
    // filters.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    table_->horizontalHeader()->viewport()->installEventFilter(this);

    syncing_ = true;
    table_->setRowCount(2);
    table_->setColumnCount(2);
    syncing_ = false;
    refreshFixedRows();
    refreshHeaders();
    applySelectionColours();
    syncQtCurrent();

    // Connected last, once the first shape and current cell stand, so that building the grid
    // causes no cell signals.
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { onQtCurrentChanged(row, col); });
}

FlexGrid::~FlexGrid() = default;

// ---- shape ----

int FlexGrid::Rows() const {
    return table_->rowCount();
}

int FlexGrid::Cols() const {
    return table_->columnCount();
}

// A negative count is taken as 0. The fixed row count is cut before clampCurrent runs, and
// clampCurrent may emit the cell signals when the current row was among those dropped.
void FlexGrid::setRows(int rows) {
    rows = std::max(0, rows);
    const int oldFixed = fixedRows_;
    // Removing rows can make the table choose another current cell by itself; that choice is
    // ignored and clampCurrent makes the grid's own.
    syncing_ = true;
    table_->setRowCount(rows);
    syncing_ = false;
    fixedRows_ = std::min(fixedRows_, rows);
    // Heights of dropped rows are forgotten, so that a row added later at the same index does not
    // report an old height.
    for (auto it = rowHeightTwips_.begin(); it != rowHeightTwips_.end();) {
        it = it.key() >= rows ? rowHeightTwips_.erase(it) : std::next(it);
    }
    if (oldFixed != fixedRows_) {
        refreshFixedRows();
        refreshHeaders();
    }
    clampCurrent();
}

void FlexGrid::setCols(int cols) {
    cols = std::max(0, cols);
    const int old = Cols();
    syncing_ = true;
    table_->setColumnCount(cols);
    syncing_ = false;
    fixedCols_ = std::min(fixedCols_, cols);
    // New columns get a header item of their own; without one QTableWidget would show the column's
    // number as its heading.
    for (int c = old; c < cols; ++c) {
        refreshHeader(c);
    }
    // Widths and alignments of dropped columns go the same way as the heights in setRows.
    for (QHash<int, int>* perCol : {&colWidthTwips_, &colAlignment_}) {
        for (auto it = perCol->begin(); it != perCol->end();) {
            it = it.key() >= cols ? perCol->erase(it) : std::next(it);
        }
    }
    clampCurrent();
}

// The rows are hidden or shown first, then the headers rebuilt from them. A current cell caught
// inside the fixed rows moves to the first row below: with 10 rows and the current row 0, setting
// 1 fixed row moves it to row 1. When the fixed rows fill the grid there is nowhere to go, and it
// stays.
void FlexGrid::setFixedRows(int rows) {
    fixedRows_ = std::clamp(rows, 0, Rows());
    refreshFixedRows();
    refreshHeaders();
    if (row_ < fixedRows_ && fixedRows_ < Rows()) {
        moveCurrent(fixedRows_, col_);
    }
}

void FlexGrid::setFixedCols(int cols) {
    fixedCols_ = std::clamp(cols, 0, Cols());
    if (col_ < fixedCols_ && fixedCols_ < Cols()) {
        moveCurrent(row_, fixedCols_);
    }
    table_->viewport()->update();
}

// ---- texts ----

bool FlexGrid::validCell(int row, int col) const {
    return row >= 0 && col >= 0 && row < Rows() && col < Cols();
}

// The cell's item, made on first need and then owned by the table. Row and column must be valid:
// the callers check them with validCell. The flags leave out editing.
QTableWidgetItem* FlexGrid::cell(int row, int col) {
    QTableWidgetItem* item = table_->item(row, col);
    if (item == nullptr) {
        item = new QTableWidgetItem();
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, col, item);
    }
    return item;
}

const QTableWidgetItem* FlexGrid::cellIfAny(int row, int col) const {
    return validCell(row, col) ? table_->item(row, col) : nullptr;
}

// Reading makes no item: a cell outside the grid and one not yet written both answer "".
QString FlexGrid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* item = cellIfAny(row, col);
    return item != nullptr ? item->text() : QStringLiteral("");
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (!validCell(row, col)) {
        return;
    }
    // An empty text for a cell without an item changes nothing, so blank cells cost no items. A
    // cell that has one is still emptied below.
    if (text.isEmpty() && table_->item(row, col) == nullptr) {
        return;
    }
    cell(row, col)->setText(text);
    // Done after the text is set, since under general alignment the side depends on the text: "12"
    // goes right, "abc" left.
    applyAlignment(row, col);
    if (row < fixedRows_) {
        refreshHeader(col);
    }
}

// ---- alignment ----

Qt::Alignment FlexGrid::alignmentFor(int col, const QString& text) const {
    int a = colAlignment_.value(col, flexAlignGeneral);
    if (a == flexAlignGeneral) {
        a = looksNumeric(text) ? flexAlignRightCenter : flexAlignLeftCenter;
    }
    Qt::Alignment h = Qt::AlignLeft;
    if (a >= flexAlignRightTop) {
        h = Qt::AlignRight;
    } else if (a >= flexAlignCenterTop) {
        h = Qt::AlignHCenter;
    }
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h | vertical[a % 3];
}

void FlexGrid::applyAlignment(int row, int col) {
    if (QTableWidgetItem* item = table_->item(row, col)) {
        item->setTextAlignment(alignmentFor(col, item->text()));
    }
}

void FlexGrid::applyAlignmentOfColumn(int col) {
    for (int r = 0; r < Rows(); ++r) {
        applyAlignment(r, col);
    }
    refreshHeader(col);
}

int FlexGrid::ColAlignment(int col) const {
    return colAlignment_.value(col, flexAlignGeneral);
}

// flexAlignGeneral is accepted too and brings back the choice by text. Cells already filled are
// realigned at once, the header with them.
void FlexGrid::setColAlignment(int col, int alignment) {
    if (col < 0 || col >= Cols() || alignment < 0 || alignment > flexAlignGeneral) {
        return;
    }
    colAlignment_[col] = alignment;
    applyAlignmentOfColumn(col);
}

// Reads column headings before the semicolon and row headings after it.
// "<Item|>Price;Item|Bread|Milk" gives two columns, the first left and the second right aligned,
// and texts down column 0 from row 0. The column part sets the column count exactly, dropping
// columns beyond it; the row part can add rows but takes none away.
void FlexGrid::setFormatString(const QString& format) {
    formatString_ = format;
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    const QString colPart = semicolon < 0 ? format : format.left(semicolon);
    const QString rowPart = semicolon < 0 ? QString() : format.mid(semicolon + 1);
    const QFontMetrics fm = table_->fontMetrics();
    auto widthOf = [&fm](const QString& text) {
        // The padding also keeps the column of an empty segment from getting width 0, which
        // setColWidth would take as hiding it.
        return (fm.horizontalAdvance(text) + kFormatPadding) * TwipsPerPixel;
    };
    if (!colPart.isEmpty()) {
        const QStringList segments = colPart.split(QLatin1Char('|'));
        setCols(static_cast<int>(segments.size()));
        if (Rows() == 0) {
            setRows(1);
        }
        for (int c = 0; c < segments.size(); ++c) {
            QString text = segments[c];
            // -1 stands for no mark: the column then keeps the alignment it had.
            int alignment = -1;
            if (text.startsWith(QLatin1Char('<'))) {
                alignment = flexAlignLeftCenter;
            } else if (text.startsWith(QLatin1Char('^'))) {
                alignment = flexAlignCenterCenter;
            } else if (text.startsWith(QLatin1Char('>'))) {
                alignment = flexAlignRightCenter;
            }
            if (alignment >= 0) {
                text.remove(0, 1);
                setColAlignment(c, alignment);
            }
            setTextMatrix(0, c, text);
            setColWidth(c, widthOf(text));
        }
    }
    if (!rowPart.isEmpty()) {
        const QStringList segments = rowPart.split(QLatin1Char('|'));
        if (Rows() < segments.size()) {
            setRows(static_cast<int>(segments.size()));
        }
        if (Cols() == 0) {
            setCols(1);
        }
        // Starts from the width the column part has just given, so row texts can widen column 0
        // but not cut its heading. Without a column part the row texts alone decide.
        int width = colPart.isEmpty() ? 0 : ColWidth(0);
        for (int r = 0; r < segments.size(); ++r) {
            setTextMatrix(r, 0, segments[r]);
            width = std::max(width, widthOf(segments[r]));
        }
        setColWidth(0, width);
    }
}

// ---- header (the fixed rows) ----

void FlexGrid::refreshHeader(int col) {
    if (col < 0 || col >= Cols()) {
        return;
    }
    QStringList lines;
    for (int r = 0; r < fixedRows_; ++r) {
        lines.append(TextMatrix(r, col));
    }
    const QString text = lines.join(QLatin1Char('\n'));
    QTableWidgetItem* header = table_->horizontalHeaderItem(col);
    if (header == nullptr) {
        header = new QTableWidgetItem();
        table_->setHorizontalHeaderItem(col, header);
    }
    header->setText(text);
    const Qt::Alignment horizontal = ColAlignment(col) == flexAlignGeneral
                                         ? Qt::AlignLeft
                                         : alignmentFor(col, text) & Qt::AlignHorizontal_Mask;
    header->setTextAlignment(horizontal | Qt::AlignVCenter);
}

void FlexGrid::refreshHeaders() {
    for (int c = 0; c < Cols(); ++c) {
        refreshHeader(c);
    }
    table_->horizontalHeader()->setVisible(fixedRows_ > 0);
}

void FlexGrid::refreshFixedRows() {
    for (int r = 0; r < Rows(); ++r) {
        // A row given height 0 stays hidden when the fixed rows change. The default of -1 keeps a
        // row without a stored height from looking like one of height 0.
        table_->setRowHidden(r, r < fixedRows_ || rowHeightTwips_.value(r, -1) == 0);
    }
}

// ---- current cell and selection ----

void FlexGrid::moveCurrent(int row, int col) {
    if (row == row_ && col == col_) {
        rowSel_ = row;
        colSel_ = col;
        syncQtCurrent();
        return;
    }
    emit LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    syncQtCurrent();
    emit EnterCell();
    emit RowColChange();
}

void FlexGrid::syncQtCurrent() {
    // The former value is put back instead of false, so a call made inside a guarded stretch does
    // not end the guard early.
    const bool was = syncing_;
    syncing_ = true;
    if (validCell(row_, col_)) {
        // NoUpdate moves the current index alone; the selection is rebuilt just after by
        // syncQtSelection.
        table_->selectionModel()->setCurrentIndex(table_->model()->index(row_, col_),
                                                  QItemSelectionModel::NoUpdate);
    }
    syncQtSelection();
    syncing_ = was;
}

// The selection runs from the current cell to the far end in rowSel_ and colSel_, which may lie
// above or left of it: row_ 5 with rowSel_ 2 selects rows 2 to 5. By-row and by-column modes
// stretch it to the grid's full width or height.
void FlexGrid::syncQtSelection() {
    QItemSelectionModel* sm = table_->selectionModel();
    if (!validCell(row_, col_)) {
        sm->clearSelection();
        return;
    }
    int r1 = std::min(row_, rowSel_);
    int r2 = std::min(std::max(row_, rowSel_), Rows() - 1);
    int c1 = std::min(col_, colSel_);
    int c2 = std::min(std::max(col_, colSel_), Cols() - 1);
    if (selectionMode_ == flexSelectionByRow) {
        c1 = 0;
        c2 = Cols() - 1;
    } else if (selectionMode_ == flexSelectionByColumn) {
        r1 = 0;
        r2 = Rows() - 1;
    }
    const QAbstractItemModel* m = table_->model();
    sm->select(QItemSelection(m->index(r1, c1), m->index(r2, c2)),
               QItemSelectionModel::ClearAndSelect);
}

// Brings the current cell and the far end back inside a grid that has shrunk. In an empty grid
// they rest at 0, not -1, and validCell then tells that there is no cell. Signals go out only when
// the current cell had to move.
void FlexGrid::clampCurrent() {
    const int r = std::clamp(row_, 0, std::max(0, Rows() - 1));
    const int c = std::clamp(col_, 0, std::max(0, Cols() - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, Rows() - 1));
    colSel_ = std::clamp(colSel_, 0, std::max(0, Cols() - 1));
    if (r != row_ || c != col_) {
        moveCurrent(r, c);
    } else {
        syncQtCurrent();
    }
}

void FlexGrid::onQtCurrentChanged(int row, int col) {
    // Skips the echo of the grid's own changes, and a negative index, which means that the table
    // has no current cell; the grid then keeps its own.
    if (syncing_ || row < 0 || col < 0) {
        return;
    }
    moveCurrent(row, col);
}

void FlexGrid::setRow(int row) {
    if (row >= 0 && row < Rows()) {
        moveCurrent(row, col_);
    }
}

void FlexGrid::setCol(int col) {
    if (col >= 0 && col < Cols()) {
        moveCurrent(row_, col);
    }
}

// Moves the far end of the selection while the current cell stays, so no cell signals go out. Set
// it after setRow or setCol, which shrink the selection again.
void FlexGrid::setRowSel(int row) {
    if (row >= 0 && row < Rows()) {
        rowSel_ = row;
        syncQtCurrent();
    }
}

void FlexGrid::setColSel(int col) {
    if (col >= 0 && col < Cols()) {
        colSel_ = col;
        syncQtCurrent();
    }
}

void FlexGrid::setSelectionMode(int mode) {
    // Clamped because the mode is used as an index into the three behaviours below.
    selectionMode_ = std::clamp(mode, 0, 2);
    static const QAbstractItemView::SelectionBehavior behaviour[] = {
        QAbstractItemView::SelectItems, QAbstractItemView::SelectRows,
        QAbstractItemView::SelectColumns};
    table_->setSelectionBehavior(behaviour[selectionMode_]);
    syncQtCurrent();
}

int FlexGrid::TopRow() const {
    const int top = table_->rowAt(0);
    // rowAt answers -1 when no row lies at the top edge; the first row below the fixed ones is
    // given instead, or the last row when there is none.
    return top >= 0 ? top : std::min(fixedRows_, std::max(0, Rows() - 1));
}

void FlexGrid::setTopRow(int row) {
    if (row >= fixedRows_ && row < Rows()) {
        table_->scrollTo(table_->model()->index(row, std::max(0, std::min(col_, Cols() - 1))),
                         QAbstractItemView::PositionAtTop);
    }
}

// ---- sizes ----

int FlexGrid::ColWidth(int col) const {
    if (col < 0 || col >= Cols() || table_->isColumnHidden(col)) {
        return 0;
    }
    const int px = table_->columnWidth(col);
    const auto cached = colWidthTwips_.constFind(col);
    // The twips that were set are answered while the column still has the pixels they gave, since
    // pixels are coarser: at 15 twips a pixel, 1000 would read back as 990 or 1005. Once the clerk
    // drags the column the two disagree and the pixels count.
    if (cached != colWidthTwips_.constEnd() && twipsToPixels(*cached) == px) {
        return *cached;
    }
    return px * TwipsPerPixel;
}

// Width 0 hides the column, a negative width brings back the default, and another is turned into
// pixels, at least one so that a tiny width does not vanish.
void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) {
        return;
    }
    if (twips == 0) {
        table_->setColumnHidden(col, true);
        colWidthTwips_[col] = 0;
        return;
    }
    table_->setColumnHidden(col, false);
    if (twips < 0) {
        colWidthTwips_.remove(col);
        table_->setColumnWidth(col, table_->horizontalHeader()->defaultSectionSize());
        return;
    }
    colWidthTwips_[col] = twips;
    table_->setColumnWidth(col, std::max(1, twipsToPixels(twips)));
}

// Changes the place on screen alone. The column keeps its index, so texts, widths and alignments
// are still reached under the same number.
void FlexGrid::setColShownAt(int col, int position) {
    if (col < 0 || col >= Cols()) {
        return;
    }
    QHeaderView* header = table_->horizontalHeader();
    header->moveSection(header->visualIndex(col), std::clamp(position, 0, Cols() - 1));
}

int FlexGrid::RowHeight(int row) const {
    if (row < 0 || row >= Rows()) {
        return 0;
    }
    const auto cached = rowHeightTwips_.constFind(row);
    // Fixed rows are answered before the hidden test, as they are hidden in the table and would
    // read as 0. Without a height of their own they share the header's: 40 pixels over 2 rows make
    // 20 each, in twips. The divisor cannot be 0 here, as row is below fixedRows_.
    if (row < fixedRows_) {
        return cached != rowHeightTwips_.constEnd()
                   ? *cached
                   : table_->horizontalHeader()->sizeHint().height() * TwipsPerPixel / fixedRows_;
    }
    if (table_->isRowHidden(row)) {
        return 0;
    }
    const int px = table_->rowHeight(row);
    if (cached != rowHeightTwips_.constEnd() && twipsToPixels(*cached) == px) {
        return *cached;
    }
    return px * TwipsPerPixel;
}

void FlexGrid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= Rows()) {
        return;
    }
    if (twips < 0) {
        rowHeightTwips_.remove(row);
        // The default replaces the negative value so that the steps below show the row again and
        // size it.
        twips = table_->verticalHeader()->defaultSectionSize() * TwipsPerPixel;
    } else {
        rowHeightTwips_[row] = twips;
    }
    if (row < fixedRows_) {
        return;  // the header keeps its own height
    }
    table_->setRowHidden(row, twips == 0);
    if (twips > 0) {
        table_->setRowHeight(row, std::max(1, twipsToPixels(twips)));
    }
}

// ---- colours ----

QColor FlexGrid::toColor(quint32 oleColour) {
    if ((oleColour & 0x80000000u) != 0) {
        const QPalette p = QApplication::palette();
        switch (oleColour & 0xFFu) {
            case 0x01:
            case 0x04:
            case 0x0F:
                return p.color(QPalette::Button);
            case 0x02:
            case 0x0D:
                return p.color(QPalette::Highlight);
            case 0x05:
                return p.color(QPalette::Base);
            case 0x06:
            case 0x10:
                return p.color(QPalette::Dark);
            case 0x07:
                return p.color(QPalette::WindowText);
            case 0x08:
                return p.color(QPalette::Text);
            case 0x09:
            case 0x0E:
                return p.color(QPalette::HighlightedText);
            case 0x11:
                return p.color(QPalette::Disabled, QPalette::Text);
            case 0x12:
                return p.color(QPalette::ButtonText);
            case 0x14:
                return p.color(QPalette::Light);
            case 0x17:
                return p.color(QPalette::ToolTipText);
            case 0x18:
                return p.color(QPalette::ToolTipBase);
            default:
                return p.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(oleColour & 0xFFu), static_cast<int>((oleColour >> 8) & 0xFFu),
                  static_cast<int>((oleColour >> 16) & 0xFFu));
}

quint32 FlexGrid::colourOf(int row, int col, int role) const {
    const QTableWidgetItem* item = cellIfAny(row, col);
    return item != nullptr ? item->data(role).toUInt() : 0u;
}

// Colour 0 means the cell has no colour of its own, not black: the brush is removed and the
// table's usual colours show. The brush is worked out now, so a later change of palette does not
// reach cells already coloured.
void FlexGrid::setColourOf(int row, int col, int role, quint32 colour) {
    if (!validCell(row, col)) {
        return;
    }
    QTableWidgetItem* item = cell(row, col);
    item->setData(role, colour);
    item->setData(role == kBackRole ? Qt::BackgroundRole : Qt::ForegroundRole,
                  colour == 0 ? QVariant() : QVariant(QBrush(toColor(colour))));
}

quint32 FlexGrid::cellBackColor(int row, int col) const {
    return colourOf(row, col, kBackRole);
}

void FlexGrid::setCellBackColor(int row, int col, quint32 colour) {
    setColourOf(row, col, kBackRole, colour);
}

quint32 FlexGrid::cellForeColor(int row, int col) const {
    return colourOf(row, col, kForeRole);
}

void FlexGrid::setCellForeColor(int row, int col, quint32 colour) {
    setColourOf(row, col, kForeRole, colour);
}

void FlexGrid::setBackColorSel(quint32 colour) {
    backColorSel_ = colour;
    applySelectionColours();
}

void FlexGrid::setForeColorSel(quint32 colour) {
    foreColorSel_ = colour;
    applySelectionColours();
}

void FlexGrid::applySelectionColours() {
    QPalette p = table_->palette();
    // Both groups are set so that the selection keeps its colours when the window is no longer
    // active.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, toColor(backColorSel_));
        p.setColor(g, QPalette::HighlightedText, toColor(foreColorSel_));
    }
    table_->setPalette(p);
}

// ---- drawing, contents ----

void FlexGrid::setRedraw(bool on) {
    redraw_ = on;
    table_->setUpdatesEnabled(on);
    if (on) {
        table_->viewport()->update();
    }
}

// Empties texts and cell colours, those of the fixed rows included, hence the header refresh. Row
// and column counts, sizes, column alignments and the current cell stay; the table's selection is
// lost with the contents and put back at the end.
void FlexGrid::Clear() {
    syncing_ = true;
    table_->clearContents();
    syncing_ = false;
    refreshHeaders();
    syncQtCurrent();
}

// Adds a row from texts parted by tabs. A negative index appends, one past the end is ignored, and
// texts beyond the last column are dropped.
void FlexGrid::AddItem(const QString& item, int index) {
    if (index < 0) {
        index = Rows();
    }
    if (index > Rows()) {
        return;
    }
    syncing_ = true;
    table_->insertRow(index);
    syncing_ = false;
    // Stored heights move down with their rows: a height kept for row 2 belongs to row 3 after an
    // insert at row 1. A new table is filled, since shifting keys in place could overwrite a
    // neighbour.
    QHash<int, int> heights;
    for (auto it = rowHeightTwips_.cbegin(); it != rowHeightTwips_.cend(); ++it) {
        heights[it.key() >= index ? it.key() + 1 : it.key()] = it.value();
    }
    rowHeightTwips_ = heights;
    // An insert among the fixed rows pushes the last of them out, which must now be shown, and the
    // new row hidden.
    if (index <= fixedRows_) {
        refreshFixedRows();
    }
    const QStringList parts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < Cols(); ++c) {
        setTextMatrix(index, c, parts[c]);
    }
    if (index < fixedRows_) {
        refreshHeaders();
    }
    // The table's current index moved along with its row, while row_ kept its number; the table is
    // set back to the grid's cell, without signals.
    syncQtCurrent();
}

// A fixed row is not removed. The current row keeps its number and so stands on the row that
// followed, without a signal, unless the last row went and clampCurrent moves it up.
void FlexGrid::RemoveItem(int index) {
    if (index < fixedRows_ || index >= Rows()) {
        return;
    }
    syncing_ = true;
    table_->removeRow(index);
    syncing_ = false;
    QHash<int, int> heights;
    for (auto it = rowHeightTwips_.cbegin(); it != rowHeightTwips_.cend(); ++it) {
        if (it.key() != index) {
            heights[it.key() > index ? it.key() - 1 : it.key()] = it.value();
        }
    }
    rowHeightTwips_ = heights;
    clampCurrent();
}

// Fills the grid from the records, one row each, to the right of the fixed columns, with the field
// names in the lowest fixed row. The old contents go first, fixed cells included, as the new texts
// do not cover them all.
void FlexGrid::setDataSource(const GridSource& records) {
    // The former state is restored at the end, so a caller that had switched drawing off still has
    // it off.
    const bool redraw = redraw_;
    setRedraw(false);
    syncing_ = true;
    table_->clearContents();
    syncing_ = false;
    const int fields = records.fieldCount();
    const int count = records.recordCount();
    setCols(fixedCols_ + fields);
    // Without records one blank row remains below the fixed ones, so there is still a row for the
    // current cell.
    setRows(fixedRows_ + std::max(1, count));
    if (fixedRows_ > 0) {
        for (int f = 0; f < fields; ++f) {
            setTextMatrix(fixedRows_ - 1, fixedCols_ + f, records.fieldName(f));
        }
    }
    for (int r = 0; r < count; ++r) {
        for (int f = 0; f < fields; ++f) {
            setTextMatrix(fixedRows_ + r, fixedCols_ + f, records.text(r, f));
        }
    }
    refreshHeaders();
    const int firstRow = fixedRows_ < Rows() ? fixedRows_ : 0;
    const int firstCol = fixedCols_ < Cols() ? fixedCols_ : 0;
    moveCurrent(firstRow, firstCol);
    setRedraw(redraw);
}

// ---- events ----

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool inCells = watched == table_->viewport();
    const bool inHeader = watched == table_->horizontalHeader()->viewport();
    if ((inCells || inHeader) &&
        (type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
         type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (inCells) {
            mouseRow_ = table_->rowAt(pos.y());
            mouseCol_ = table_->columnAt(pos.x());
        } else {
            // The header stands for the fixed rows as a whole, so a mouse over it reports row 0,
            // whichever line it is on.
            mouseRow_ = fixedRows_ > 0 ? 0 : -1;
            mouseCol_ = table_->horizontalHeader()->logicalIndexAt(pos.x());
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends a release after the double click as well, so a double click gives Click,
        // DblClick and Click again.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            emit Click();
        } else if (type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
            emit DblClick();
        }
    } else if (watched == table_ && type == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrow keys and Shift carry no text and give no KeyPress; Enter gives 13.
        if (!text.isEmpty()) {
            emit KeyPress(text.at(0).unicode());
        }
    } else if (watched == table_ && type == QEvent::FocusIn) {
        emit GotFocus();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
