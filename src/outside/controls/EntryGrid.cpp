/*
 * Implements a grid of texts addressed by row and column, with fixed rows and columns, locks,
 * look-up buttons and one editor box laid over the cells. The texts live in cells_, with parallel
 * lists for the settings of rows and columns; the model translates them for the table view, which
 * draws the first fixed row and column as its headers. Grid positions count those headers and view
 * positions do not, so code crossing over adds or subtracts headerRows() and headerCols(). Setters
 * check their index, settle a running edit where positions change, update the lists and then
 * refresh the view.
 */
#include "outside/controls/EntryGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>
#include <optional>

#include "outside/OutsideError.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace outside {

namespace {

constexpr int kDefaultColWidthPx = 64;  // 960 twips
constexpr int kLookupButtonPx = 18;

// A cell's amount by the full numeric reading: thousands separators accepted, an empty or
// unreadable text (or one beyond the amounts' range) counts 0.
ui::Money cellAmount(const QString& text) {
    const std::optional<ui::Decimal> number = ui::ReadNumber(text);
    // A number that cannot be read and one that does not fit 64 bits at four decimals both end as
    // nullopt here, and so as a zero amount.
    const std::optional<qint64> raw = number ? number->toScaled(4) : std::nullopt;
    return raw ? ui::Money::fromRaw(*raw) : ui::Money();
}

}  // namespace

namespace detail {

// The cells as the view shows them: the first fixed row and the first fixed column are drawn
// as the view's headers, so they stay in place while the cells scroll.
class EntryGridModel : public QAbstractTableModel {
  public:
    explicit EntryGridModel(EntryGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    // A flat table has no children, so a valid parent gives 0. A grid of 5 rows with 2 fixed rows
    // shows 4 here: only the first fixed row becomes a header, and the second scrolls with the
    // cells.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : std::max(0, grid_->rows_ - grid_->headerRows());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : std::max(0, grid_->cols_ - grid_->headerCols());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row() + grid_->headerRows();
        const int col = index.column() + grid_->headerCols();
        // An index can point past the grid's present size, so it is tested before cells_ is read.
        if (row >= grid_->rows_ || col >= grid_->cols_) {
            return {};
        }
        // Fixed rows and columns beyond the first are ordinary view cells, so they get the button
        // colours here to look like headers.
        const bool fixed = row < grid_->fixedRows_ || col < grid_->fixedCols_;
        switch (role) {
            case Qt::DisplayRole:
                return grid_->cells_[row][col];
            case Qt::TextAlignmentRole:
                return static_cast<int>(grid_->alignmentOf(col) | Qt::AlignVCenter);
            case Qt::FontRole:
                if (grid_->chargesGridStyle_ && row == grid_->rows_ - 1) {
                    QFont font = grid_->font();
                    font.setBold(true);
                    return font;
                }
                return {};
            case Qt::BackgroundRole:
                if (fixed) {
                    return grid_->palette().brush(QPalette::Button);
                }
                // The shading is worked out from CellEditable at each paint. That is why the lock
                // setters need only repaint the viewport and send no model signal.
                if (!grid_->CellEditable(row, col)) {
                    return grid_->palette().brush(QPalette::AlternateBase);
                }
                return {};
            case Qt::ForegroundRole:
                return fixed ? grid_->palette().brush(QPalette::ButtonText) : QVariant();
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const bool horizontal = orientation == Qt::Horizontal;
        // A horizontal header reads row 0 and a vertical one reads column 0. With one header
        // column, horizontal section 1 is grid column 2.
        const int row = horizontal ? 0 : section + grid_->headerRows();
        const int col = horizontal ? section + grid_->headerCols() : 0;
        if (row >= grid_->rows_ || col >= grid_->cols_) {
            return {};
        }
        switch (role) {
            case Qt::DisplayRole:
                return grid_->cells_[row][col];
            case Qt::TextAlignmentRole:
                return static_cast<int>(grid_->alignmentOf(col) | Qt::AlignVCenter);
            default:
                return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Cells are not marked editable for Qt, because the grid edits through its own box and not
        // through the view's editors.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // A reset makes the view forget its current cell and its section sizes, so relayout applies
    // both again afterwards.
    void reload() {
        beginResetModel();
        endResetModel();
    }
    void cellChanged(int viewRow, int viewCol) {
        const QModelIndex i = index(viewRow, viewCol);
        emit dataChanged(i, i);
    }
    void headerChanged(Qt::Orientation orientation, int section) {
        emit headerDataChanged(orientation, section, section);
    }
    // For changes of text or alignment with unchanged counts. The tests keep index ranges ending
    // at -1 from being signalled when the view has no rows or columns.
    void allChanged() {
        if (rowCount() > 0 && columnCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
        if (columnCount() > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        }
        if (rowCount() > 0) {
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        }
    }

  private:
    EntryGrid* grid_;
};

// Tells the grid when the view's geometry changes or its content scrolls, because the corner label
// and the editor box are separate widgets that the view does not move to the right place by
// itself.
class EntryGridView : public QTableView {
  public:
    explicit EntryGridView(EntryGrid* grid) : QTableView(grid), grid_(grid) {}

  protected:
    void updateGeometries() override {
        QTableView::updateGeometries();
        grid_->placeCorner();
        grid_->placeEditor();
    }
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        grid_->placeEditor();
    }

  private:
    EntryGrid* grid_;
};

// Draws the look-up button of the look-up column.
class EntryGridDelegate : public QStyledItemDelegate {
  public:
    explicit EntryGridDelegate(EntryGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is painted first, so the button lies over the end of its text.
        QStyledItemDelegate::paint(painter, option, index);
        const int row = index.row() + grid_->headerRows();
        const int col = index.column() + grid_->headerCols();
        if (!grid_->drawsLookupButton(row, col)) {
            return;
        }
        QStyleOptionButton button;
        button.rect = grid_->lookupButtonRect(row, col);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Raised |
                       (grid_->isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
        button.palette = option.palette;
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }

  private:
    EntryGrid* grid_;
};

}  // namespace detail

// Builds the model and view, then the corner and editor laid over them, and sizes the grid last,
// because resizeCells lays out all of these. The view can report a geometry change before the
// corner exists, which placeCorner allows for.
EntryGrid::EntryGrid(QWidget* parent) : QWidget(parent) {
    model_ = new detail::EntryGridModel(this);
    view_ = new detail::EntryGridView(this);
    view_->setObjectName(QStringLiteral("cells"));
    view_->setModel(model_);
    view_->setItemDelegate(new detail::EntryGridDelegate(this));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setTabKeyNavigation(false);
    view_->setCornerButtonEnabled(false);
    view_->setWordWrap(false);
    view_->setAutoScroll(false);
    view_->setDragEnabled(false);
    view_->setFocusPolicy(Qt::StrongFocus);
    for (QHeaderView* header : {view_->horizontalHeader(), view_->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        // Allows a section of one pixel, the least that setColWidth and setRowHeight store for a
        // positive size.
        header->setMinimumSectionSize(1);
    }
    view_->horizontalHeader()->setDefaultSectionSize(kDefaultColWidthPx);
    view_->verticalHeader()->setDefaultSectionSize(defaultRowHeight());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Focus given to the grid widget goes on to the view, where the event filter installed below
    // sees the keys.
    setFocusProxy(view_);

    corner_ = new QLabel(view_);
    corner_->setObjectName(QStringLiteral("corner"));
    // Clicks on the corner pass through the label to the view beneath.
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    corner_->setIndent(3);
    corner_->hide();

    // As a child of the viewport, the editor shares the coordinates that cellRect returns.
    editor_ = new QLineEdit(view_->viewport());
    editor_->setObjectName(QStringLiteral("editor"));
    editor_->setFrame(false);
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->setAcceptDrops(false);
    editor_->setDragEnabled(false);
    editor_->setAttribute(Qt::WA_InputMethodEnabled, false);
    editor_->hide();

    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, [this] { refusalSaid_.clear(); });
    // The signal covers focus changes in the whole application, so the handler hears of moves to
    // widgets outside the grid too.
    connect(qApp, &QApplication::focusChanged, this, &EntryGrid::focusMoved);

    resizeCells(2, 2);
}

EntryGrid::~EntryGrid() = default;

// ---------------------------------------------------------------- checks and mapping

void EntryGrid::checkRow(int row) const {
    if (row < 0 || row >= rows_) {
        throw OutsideError(QStringLiteral("Subscript out of range: row %1 of a grid of %2 rows")
                               .arg(row)
                               .arg(rows_));
    }
}

void EntryGrid::checkCol(int col) const {
    if (col < 0 || col >= cols_) {
        throw OutsideError(
            QStringLiteral("Subscript out of range: column %1 of a grid of %2 columns")
                .arg(col)
                .arg(cols_));
    }
}

void EntryGrid::checkCell(int row, int col) const {
    checkRow(row);
    checkCol(col);
}

bool EntryGrid::validCell(int row, int col) const {
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
}

// Gives 0 or 1, however many fixed rows are set, and 0 for a grid without rows. It is the offset
// between grid rows and view rows.
int EntryGrid::headerRows() const {
    return fixedRows_ >= 1 && rows_ >= 1 ? 1 : 0;
}
int EntryGrid::headerCols() const {
    return fixedCols_ >= 1 && cols_ >= 1 ? 1 : 0;
}

// Cells drawn by the headers are valid but have no view index, so they fail this test.
bool EntryGrid::inView(int row, int col) const {
    return validCell(row, col) && row >= headerRows() && col >= headerCols();
}

QModelIndex EntryGrid::viewIndex(int row, int col) const {
    return inView(row, col) ? model_->index(row - headerRows(), col - headerCols()) : QModelIndex();
}

Qt::Alignment EntryGrid::alignmentOf(int col) const {
    return col >= 0 && col < colAlign_.size() ? colAlign_[col] : Qt::AlignLeft;
}

int EntryGrid::defaultRowHeight() const {
    return std::max(16, fontMetrics().height() + 4);
}

// A stored height of 0 hides the row, while -1 means the default height. An index outside the list
// reads as -1 and so counts as visible; callers check the range separately.
bool EntryGrid::visibleRow(int row) const {
    return rowHeightPx_.value(row, -1) != 0;
}
bool EntryGrid::visibleCol(int col) const {
    return colWidthPx_.value(col, -1) != 0;
}

// ---------------------------------------------------------------- layout

void EntryGrid::resizeCells(int rows, int cols) {
    // Settled before the lists change, while the edited position still fits them. The typed text
    // is kept if its cell survives the new size and dropped otherwise.
    if (editing_) {
        if (editRow_ < rows && editCol_ < cols) {
            storeEdit();
        } else {
            endEdit();
        }
    }
    cells_.resize(rows);
    for (QStringList& line : cells_) {
        while (line.size() < cols) {
            line.append(QString());
        }
        while (line.size() > cols) {
            line.removeLast();
        }
    }
    // The lists for rows and for columns must keep the lengths of the grid, since other methods
    // index them after checking only rows_ or cols_. New entries get the default size (-1), no
    // locks, free text and no length limit (0).
    rowHeightPx_.resize(rows, -1);
    rowLocked_.resize(rows, false);
    rowOpenCols_.resize(rows, 0);
    colWidthPx_.resize(cols, -1);
    colAlign_.resize(cols, Qt::AlignLeft);
    colLocked_.resize(cols, false);
    colKind_.resize(cols, FreeText);
    colMaxLength_.resize(cols, 0);
    colLookup_.resize(cols, 0);
    colOption_.resize(cols, 0);
    colCheck_.resize(cols);
    colAmountRule_.resize(cols, data::claimAmountRule(true));
    rows_ = rows;
    cols_ = cols;
    // The current cell falls back to the first one past the fixed area. That cell may not exist: a
    // grid of one row with one fixed row leaves row_ at 1, which is why syncCurrent and Text test
    // the position.
    if (row_ >= rows_ || col_ >= cols_) {
        row_ = fixedRows_;
        col_ = fixedCols_;
    }
    relayout();
}

// The order matters: the reset loses sizes and selection, the sizes must be back before the corner
// and the editor are placed, and both take their geometry from the headers.
void EntryGrid::relayout() {
    model_->reload();
    applySizes();
    syncCurrent(false);
    placeCorner();
    placeEditor();
}

void EntryGrid::applySizes() {
    QHeaderView* horizontal = view_->horizontalHeader();
    QHeaderView* vertical = view_->verticalHeader();
    const int hr = headerRows();
    const int hc = headerCols();
    for (int col = hc; col < cols_; ++col) {
        // A width of -1 stands for the default and 0 hides the column. A hidden column is not
        // resized.
        const int px = colWidthPx_[col] < 0 ? kDefaultColWidthPx : colWidthPx_[col];
        view_->setColumnHidden(col - hc, px == 0);
        if (px > 0) {
            horizontal->resizeSection(col - hc, px);
        }
    }
    for (int row = hr; row < rows_; ++row) {
        const int px = rowHeightPx_[row] < 0 ? defaultRowHeight() : rowHeightPx_[row];
        view_->setRowHidden(row - hr, px == 0);
        if (px > 0) {
            vertical->resizeSection(row - hr, px);
        }
    }
    // The width of column 0 becomes the width of the vertical header, so a width of 0 hides that
    // header. Row 0 and the horizontal header work the same way below.
    const int headerWidth = hc ? (colWidthPx_[0] < 0 ? kDefaultColWidthPx : colWidthPx_[0]) : 0;
    vertical->setVisible(headerWidth > 0);
    if (headerWidth > 0) {
        vertical->setFixedWidth(headerWidth);
    }
    const int headerHeight = hr ? (rowHeightPx_[0] < 0 ? defaultRowHeight() : rowHeightPx_[0]) : 0;
    horizontal->setVisible(headerHeight > 0);
    if (headerHeight > 0) {
        horizontal->setFixedHeight(headerHeight);
    }
}

void EntryGrid::placeCorner() {
    if (!corner_) {
        return;  // still being built
    }
    QHeaderView* horizontal = view_->horizontalHeader();
    QHeaderView* vertical = view_->verticalHeader();
    // Cell (0, 0) belongs to both headers and is shown by neither, so the label draws it. Without
    // both headers there is no such gap to fill.
    if (headerRows() == 0 || headerCols() == 0 || horizontal->isHidden() || vertical->isHidden() ||
        cells_.isEmpty()) {
        corner_->hide();
        return;
    }
    corner_->setGeometry(vertical->x(), horizontal->y(), vertical->width(), horizontal->height());
    corner_->setText(cells_[0][0]);
    corner_->setAlignment(alignmentOf(0) | Qt::AlignVCenter);
    corner_->show();
    corner_->raise();
}

// Sends the change to whatever draws the cell. With one header row and one header column, (0, 0)
// is the corner, (0, 2) is section 1 of the horizontal header, (2, 0) is section 1 of the vertical
// one, and (2, 2) is view cell (1, 1).
void EntryGrid::notifyCell(int row, int col) {
    const int hr = headerRows();
    const int hc = headerCols();
    if (row < hr && col < hc) {
        placeCorner();
    } else if (row < hr) {
        model_->headerChanged(Qt::Horizontal, col - hc);
    } else if (col < hc) {
        model_->headerChanged(Qt::Vertical, row - hr);
    } else {
        model_->cellChanged(row - hr, col - hc);
    }
}

// Carries row_ and col_ over to the view's selection; a current cell in a header or outside the
// grid leaves nothing selected.
void EntryGrid::syncCurrent(bool scroll) {
    QItemSelectionModel* selection = view_->selectionModel();
    if (inView(row_, col_)) {
        const QModelIndex index = viewIndex(row_, col_);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        if (scroll) {
            view_->scrollTo(index);
        }
    } else {
        selection->clear();
    }
    // A look-up button may be drawn only in the current cell, so both the old and the new cell
    // need painting again.
    view_->viewport()->update();
}

// The rectangle in viewport coordinates, so it moves as the view scrolls. It is empty for hidden
// cells and for those drawn by the headers.
QRect EntryGrid::cellRect(int row, int col) const {
    if (!inView(row, col) || !visibleRow(row) || !visibleCol(col)) {
        return {};
    }
    const QHeaderView* horizontal = view_->horizontalHeader();
    const QHeaderView* vertical = view_->verticalHeader();
    const int viewRow = row - headerRows();
    const int viewCol = col - headerCols();
    return QRect(horizontal->sectionViewportPosition(viewCol),
                 vertical->sectionViewportPosition(viewRow), horizontal->sectionSize(viewCol),
                 vertical->sectionSize(viewRow));
}

// The rectangle in the grid widget's coordinates, header cells included, as CellLeft, CellTop,
// CellWidth and CellHeight report it. A hidden row or column gives a size of 0 in its direction.
QRect EntryGrid::cellRectInGrid(int row, int col) const {
    if (!validCell(row, col)) {
        return {};
    }
    const QHeaderView* horizontal = view_->horizontalHeader();
    const QHeaderView* vertical = view_->verticalHeader();
    const QRect area = view_->viewport()->geometry();  // in the view's coordinates
    int x = 0;
    int width = 0;
    if (col < headerCols()) {
        x = vertical->x();
        width = vertical->isHidden() ? 0 : vertical->width();
    } else if (visibleCol(col)) {
        // Section positions are relative to the viewport, so its offset is added: with the
        // viewport at x 64 and a section at 64, the cell starts at 128.
        x = area.x() + horizontal->sectionViewportPosition(col - headerCols());
        width = horizontal->sectionSize(col - headerCols());
    }
    int y = 0;
    int height = 0;
    if (row < headerRows()) {
        y = horizontal->y();
        height = horizontal->isHidden() ? 0 : horizontal->height();
    } else if (visibleRow(row)) {
        y = area.y() + vertical->sectionViewportPosition(row - headerRows());
        height = vertical->sectionSize(row - headerRows());
    }
    return QRect(view_->mapTo(this, QPoint(x, y)), QSize(width, height));
}

bool EntryGrid::drawsLookupButton(int row, int col) const {
    // Only look-up mode 1 draws a button, and fixed cells have none.
    if (!inView(row, col) || row < fixedRows_ || col < fixedCols_ || colLookup_[col] != 1) {
        return false;
    }
    // Style 0 shows the button in the current cell only; other styles show it in the whole column.
    return lookupGridStyle_ != 0 || (row == row_ && col == col_);
}

QRect EntryGrid::lookupButtonRect(int row, int col) const {
    const QRect cell = cellRect(row, col);
    if (cell.isEmpty()) {
        return {};
    }
    // The button takes at most half the cell: 18 pixels of a cell 64 wide, but 15 of one 30 wide.
    const int width = std::min(kLookupButtonPx, cell.width() / 2);
    // QRect::right() is the last pixel inside the cell, hence the 1 added. A cell at x 100 with
    // width 64 ends at 163, so its button covers 146 to 163.
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

QWidget* EntryGrid::viewport() const {
    return view_->viewport();
}

// ---------------------------------------------------------------- properties

void EntryGrid::setRows(int rows) {
    if (rows < 0) {
        throw OutsideError(QStringLiteral("Invalid row count: %1").arg(rows));
    }
    resizeCells(rows, cols_);
}

void EntryGrid::setCols(int cols) {
    if (cols < 0) {
        throw OutsideError(QStringLiteral("Invalid column count: %1").arg(cols));
    }
    resizeCells(rows_, cols);
}

void EntryGrid::setFixedRows(int rows) {
    if (rows < 0) {
        throw OutsideError(QStringLiteral("Invalid fixed row count: %1").arg(rows));
    }
    // Stored before the fixed area changes, because relayout then places the editor by the new
    // header offset.
    if (editing_) {
        storeEdit();
    }
    fixedRows_ = rows;
    // The current cell is pushed out of the fixed rows, and out of the fixed columns with it, so
    // that it lands on an ordinary cell.
    if (row_ < fixedRows_) {
        row_ = fixedRows_;
        col_ = std::max(col_, fixedCols_);
    }
    relayout();
}

void EntryGrid::setFixedCols(int cols) {
    if (cols < 0) {
        throw OutsideError(QStringLiteral("Invalid fixed column count: %1").arg(cols));
    }
    if (editing_) {
        storeEdit();
    }
    fixedCols_ = cols;
    if (col_ < fixedCols_) {
        col_ = fixedCols_;
        row_ = std::max(row_, fixedRows_);
    }
    relayout();
}

// Sets captions and alignment from sections parted by bars. "<Code|>Amount" names column 0 Code,
// aligned left, and column 1 Amount, aligned right; a section without a mark keeps the column's
// alignment. Missing columns are added, but surplus ones stay with their captions. An empty format
// changes no cell.
void EntryGrid::setFormatString(const QString& format) {
    formatString_ = format;
    if (format.isEmpty()) {
        return;
    }
    const QStringList sections = format.split(u'|');
    if (sections.size() > cols_) {
        setCols(static_cast<int>(sections.size()));
    }
    for (int col = 0; col < sections.size(); ++col) {
        QString caption = sections[col];
        if (caption.startsWith(u'<')) {
            colAlign_[col] = Qt::AlignLeft;
            caption.remove(0, 1);
        } else if (caption.startsWith(u'>')) {
            colAlign_[col] = Qt::AlignRight;
            caption.remove(0, 1);
        }
        // Captions go to row 0 whether or not that row is fixed; a grid without rows takes only
        // the alignment.
        if (rows_ > 0) {
            cells_[0][col] = caption;
        }
    }
    model_->allChanged();
    placeCorner();
}

int EntryGrid::ColWidth(int col) const {
    checkCol(col);
    const int px = colWidthPx_[col] < 0 ? kDefaultColWidthPx : colWidthPx_[col];
    return ui::pixelsToTwips(px);
}

// Takes twips, with -1 for the default width and 0 to hide the column; lower values throw.
void EntryGrid::setColWidth(int col, int twipsWidth) {
    checkCol(col);
    if (twipsWidth < -1) {
        throw OutsideError(QStringLiteral("Invalid column width: %1").arg(twipsWidth));
    }
    colWidthPx_[col] = twipsWidth < 0 ? -1 : ui::twipsToPixels(twipsWidth);
    // A small positive width must not round to 0, which would hide the column. At 15 twips a
    // pixel, 5 twips give 0 pixels and are raised to 1.
    if (twipsWidth > 0 && colWidthPx_[col] == 0) {
        colWidthPx_[col] = 1;
    }
    applySizes();
    placeEditor();
}

int EntryGrid::RowHeight(int row) const {
    checkRow(row);
    const int px = rowHeightPx_[row] < 0 ? defaultRowHeight() : rowHeightPx_[row];
    return ui::pixelsToTwips(px);
}

// Follows the rules of setColWidth: -1 restores the default height, 0 hides the row, and a
// positive height keeps at least one pixel.
void EntryGrid::setRowHeight(int row, int twipsHeight) {
    checkRow(row);
    if (twipsHeight < -1) {
        throw OutsideError(QStringLiteral("Invalid row height: %1").arg(twipsHeight));
    }
    rowHeightPx_[row] = twipsHeight < 0 ? -1 : ui::twipsToPixels(twipsHeight);
    if (twipsHeight > 0 && rowHeightPx_[row] == 0) {
        rowHeightPx_[row] = 1;
    }
    applySizes();
    placeEditor();
}

// Gives the stored text. Typing still in progress is seen only through Text until the edit is
// stored.
QString EntryGrid::TextMatrix(int row, int col) const {
    checkCell(row, col);
    return cells_[row][col];
}

// Writes from code, so locks and column rules are not consulted, and fixed cells can be written
// too.
void EntryGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    cells_[row][col] = text;
    // The open editor takes the new text as well, otherwise storing the edit would bring the old
    // text back.
    if (editing_ && row == editRow_ && col == editCol_) {
        editor_->setText(text);
    }
    notifyCell(row, col);
}

// Moves the current cell from code. A running edit is stored first, fixed rows are accepted, and
// the view does not scroll to the new row.
void EntryGrid::setRow(int row) {
    checkRow(row);
    if (editing_) {
        storeEdit();
    }
    row_ = row;
    moveDroppedByCode_ = true;
    syncCurrent(false);
}

void EntryGrid::setCol(int col) {
    checkCol(col);
    if (editing_) {
        storeEdit();
    }
    col_ = col;
    moveDroppedByCode_ = true;
    syncCurrent(false);
}

QString EntryGrid::Text() const {
    if (editing_) {
        return editor_->text();
    }
    return validCell(row_, col_) ? cells_[row_][col_] : QString();
}

// Unlike Text, which gives an empty string, this throws when the current position lies outside the
// grid.
void EntryGrid::setText(const QString& text) {
    setTextMatrix(row_, col_, text);
}

// The mode is a sum of bits: 1 allows the horizontal bar and 2 the vertical one, so 3 allows both
// and 0 neither.
void EntryGrid::setScrollBars(int mode) {
    scrollBars_ = mode;
    view_->setHorizontalScrollBarPolicy((mode & 1) ? Qt::ScrollBarAsNeeded
                                                   : Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy((mode & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void EntryGrid::setChargesGridStyle(bool on) {
    chargesGridStyle_ = on;
    view_->viewport()->update();
}

void EntryGrid::setLookupGridStyle(int style) {
    lookupGridStyle_ = style;
    view_->viewport()->update();
}

int EntryGrid::Width() const {
    return ui::pixelsToTwips(width());
}
void EntryGrid::setWidth(int twipsWidth) {
    resize(ui::twipsToPixels(twipsWidth), height());
}
int EntryGrid::Height() const {
    return ui::pixelsToTwips(height());
}
void EntryGrid::setHeight(int twipsHeight) {
    resize(width(), ui::twipsToPixels(twipsHeight));
}
int EntryGrid::Left() const {
    return ui::pixelsToTwips(x());
}
void EntryGrid::setLeft(int twipsLeft) {
    move(ui::twipsToPixels(twipsLeft), y());
}
int EntryGrid::Top() const {
    return ui::pixelsToTwips(y());
}
void EntryGrid::setTop(int twipsTop) {
    move(x(), ui::twipsToPixels(twipsTop));
}

// Measured from the grid widget's own corner, so the value changes as the view scrolls.
int EntryGrid::CellLeft() const {
    return ui::pixelsToTwips(cellRectInGrid(row_, col_).x());
}
int EntryGrid::CellTop() const {
    return ui::pixelsToTwips(cellRectInGrid(row_, col_).y());
}
int EntryGrid::CellWidth() const {
    return ui::pixelsToTwips(cellRectInGrid(row_, col_).width());
}
int EntryGrid::CellHeight() const {
    return ui::pixelsToTwips(cellRectInGrid(row_, col_).height());
}

// ---------------------------------------------------------------- methods

void EntryGrid::Clear() {
    // Ended without storing, as the text would be wiped anyway.
    endEdit();
    for (QStringList& line : cells_) {
        line.fill(QString());
    }
    row_ = fixedRows_;
    col_ = fixedCols_;
    model_->allChanged();
    placeCorner();
    syncCurrent(false);
}

void EntryGrid::RemoveRow(int row) {
    checkRow(row);
    if (editing_) {
        // An edit in the removed row is dropped. One elsewhere is stored before the rows shift,
        // since editRow_ would otherwise point at a different line.
        if (editRow_ == row) {
            endEdit();
        } else {
            storeEdit();
        }
    }
    cells_.removeAt(row);
    rowHeightPx_.removeAt(row);
    rowLocked_.removeAt(row);
    rowOpenCols_.removeAt(row);
    --rows_;
    // Keeps the current cell on the same line: with row 5 current, removing row 2 makes it row 4.
    if (row_ > row) {
        --row_;
    }
    // Reached when the last row was current and went away. With 5 rows, 1 of them fixed, removing
    // row 4 makes row 3 current; if only fixed rows remain, the position stays just past them.
    if (row_ >= rows_) {
        row_ = rows_ - 1 >= fixedRows_ ? rows_ - 1 : fixedRows_;
    }
    relayout();
}

void EntryGrid::StopEditing(bool keepText) {
    if (!editing_) {
        return;
    }
    if (keepText) {
        storeEdit();
    } else {
        endEdit();
    }
}

void EntryGrid::SetColumnLocked(int col, bool locked) {
    checkCol(col);
    colLocked_[col] = locked;
    view_->viewport()->update();
}

void EntryGrid::SetCellOpen(int row, int col, bool open) {
    checkCell(row, col);
    // Opened cells are kept as one bit per column in a 64-bit number for each row, so column 63 is
    // the last that can be opened. Column 3, for example, uses bit value 8.
    if (col >= 64) {
        throw OutsideError(QStringLiteral("Column %1 cannot be opened alone").arg(col));
    }
    const quint64 bit = quint64(1) << col;
    rowOpenCols_[row] = open ? rowOpenCols_[row] | bit : rowOpenCols_[row] & ~bit;
    view_->viewport()->update();
}

void EntryGrid::SetRowLocked(int row, bool locked) {
    checkRow(row);
    rowLocked_[row] = locked;
    view_->viewport()->update();
}

void EntryGrid::SetLocked(bool locked) {
    locked_ = locked;
    view_->viewport()->update();
}

void EntryGrid::SetColumnKind(int col, int kind) {
    checkCol(col);
    if (kind < FreeText || kind > Count) {
        throw OutsideError(QStringLiteral("Invalid column kind: %1").arg(kind));
    }
    // The kind is only recorded here; texts already in the column are not checked against it.
    colKind_[col] = kind;
}

void EntryGrid::SetColumnMaxLength(int col, int length) {
    checkCol(col);
    // A negative length is stored as 0, the value new columns start with.
    colMaxLength_[col] = std::max(0, length);
}

void EntryGrid::SetColumnCheck(int col, CellCheck check) {
    checkCol(col);
    colCheck_[col] = std::move(check);
}

void EntryGrid::SetColumnAmountRule(int col, const data::AmountRule& rule) {
    checkCol(col);
    colAmountRule_[col] = rule;
}

void EntryGrid::SetLookupColumn(int col, int mode) {
    checkCol(col);
    colLookup_[col] = mode;
    view_->viewport()->update();
}

void EntryGrid::SetColOption(int col, int value) {
    checkCol(col);
    colOption_[col] = value;
}

// Totals each column from firstCol to lastCol over the rows between the fixed ones and totalRow.
// With 1 fixed row and the total in row 6, rows 1 to 5 are added. Unreadable cells count as 0.
void EntryGrid::TotalColumn(int firstCol, int totalRow, int lastCol) {
    checkCol(firstCol);
    checkCol(lastCol);
    checkRow(totalRow);
    for (int col = firstCol; col <= lastCol; ++col) {
        // A sum beyond the amounts' range shows no total.
        __extension__ __int128 sum = 0;
        for (int row = fixedRows_; row < totalRow; ++row) {
            sum += cellAmount(cells_[row][col]).raw();
        }
        // The sum is kept in 128 bits, so this test can compare the true total with the 64-bit
        // limits before it is narrowed.
        const bool held =
            sum <= std::numeric_limits<qint64>::max() && sum >= std::numeric_limits<qint64>::min();
        setTextMatrix(
            totalRow, col,
            held ? ui::Format(ui::Money::fromRaw(static_cast<qint64>(sum)), ui::AmountTextFormat)
                 : QString());
    }
}

void EntryGrid::Refresh() {
    view_->viewport()->update();
    placeCorner();
}

void EntryGrid::SetFocus() {
    // While a cell is being edited, the focus belongs in the editor box and not in the view.
    if (editing_) {
        editor_->setFocus(Qt::OtherFocusReason);
    } else {
        view_->setFocus(Qt::OtherFocusReason);
    }
}

bool EntryGrid::ColumnLocked(int col) const {
    checkCol(col);
    return colLocked_[col];
}

bool EntryGrid::CellOpen(int row, int col) const {
    checkCell(row, col);
    // The column is tested first, because shifting a 64-bit number by 64 or more is undefined.
    return col < 64 && ((rowOpenCols_[row] >> col) & 1U) != 0;
}

bool EntryGrid::RowLocked(int row) const {
    checkRow(row);
    return rowLocked_[row];
}

int EntryGrid::ColumnKind(int col) const {
    checkCol(col);
    return colKind_[col];
}

int EntryGrid::ColumnMaxLength(int col) const {
    checkCol(col);
    return colMaxLength_[col];
}

int EntryGrid::LookupColumn(int col) const {
    checkCol(col);
    return colLookup_[col];
}

int EntryGrid::ColOption(int col) const {
    checkCol(col);
    return colOption_[col];
}

// The one rule for whether a cell takes input, also used for its background. An opened cell
// overrides only the lock of its column: it stays closed while its row or the whole grid is
// locked, and hidden or fixed cells are not editable either.
bool EntryGrid::CellEditable(int row, int col) const {
    return validCell(row, col) && row >= fixedRows_ && col >= fixedCols_ && !locked_ &&
           (!colLocked_[col] || CellOpen(row, col)) && !rowLocked_[row] && visibleRow(row) &&
           visibleCol(col);
}

}  // namespace outside
