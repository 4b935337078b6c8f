#include "CellEditorCheck.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <vector>

#include "outside/controls/EntryGrid.h"
#include "ui/Dialogs.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"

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

QPoint cellCentre(ui::FlexGrid& grid, int row, int col) {
    QTableWidget* table = grid.table();
    table->scrollTo(table->model()->index(row, col));
    return table->visualRect(table->model()->index(row, col)).center();
}

void clickGridCell(ui::FlexGrid& grid, int row, int col) {
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
    QApplication::processEvents();
}

// How the clerk enters a cell: a click, a key pressed on the grid once a click made the cell
// current (one that starts an edit where the grid has it), a double click.
struct Entry {
    enum Kind { Click, Key, DoubleClick } kind = Click;
    Qt::Key key = Qt::Key_unknown;
};

// The keys that start an edit in a grid that has them: Enter, F2, Space and a figure typed.
constexpr Qt::Key kEditKeys[] = {Qt::Key_Return, Qt::Key_F2, Qt::Key_Space, Qt::Key_5};

bool rowShown(ui::FlexGrid& grid, int row) {
    return !grid.table()->isRowHidden(row) && grid.table()->rowHeight(row) > 0;
}

// The rows below the fixed ones that the grid shows, the first screen's and those the clerk
// scrolls to (a list of many claims is entered to its last row: an editor a row far down makes
// is found).
std::vector<int> rowsShown(ui::FlexGrid& grid) {
    std::vector<int> rows;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        if (rowShown(grid, row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

void pressOnGrid(ui::FlexGrid& grid, Qt::Key key) {
    QTest::keyClick(grid.table(), key);
    QApplication::processEvents();
}

void enterGridCell(ui::FlexGrid& grid, int row, int col, const Entry& entry) {
    QWidget* cells = grid.table()->viewport();
    const QPointer<ui::FlexGrid> alive(&grid);
    switch (entry.kind) {
        case Entry::Click:
            clickGridCell(grid, row, col);
            break;
        case Entry::Key:
            clickGridCell(grid, row, col);
            if (alive != nullptr && grid.isVisible()) {
                pressOnGrid(grid, entry.key);
            }
            break;
        case Entry::DoubleClick: {
            const QPoint at = cellCentre(grid, row, col);
            QTest::mousePress(cells, Qt::LeftButton, {}, at);
            QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
            QApplication::processEvents();
            if (alive != nullptr && grid.isVisible()) {
                QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
                QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
                QApplication::processEvents();
            }
            break;
        }
    }
}

QString entryText(const Entry& entry) {
    switch (entry.kind) {
        case Entry::Click:
            return QStringLiteral("a click");
        case Entry::Key:
            return QKeySequence(entry.key).toString() + QStringLiteral(" pressed");
        case Entry::DoubleClick:
            return QStringLiteral("a double click");
    }
    return {};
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

// The widgets, each followed: one the walk destroys is then none.
template <class T>
std::vector<QPointer<T>> guarded(const QList<T*>& widgets) {
    return {widgets.begin(), widgets.end()};
}

void activate(QWidget& window) {
    if (!window.isVisible()) {
        window.show();
    }
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
    QApplication::processEvents();
}

struct FoundEditor {
    QPointer<QLineEdit> editor;
    // The grid it lies over or in (a grid of the program, or another view of cells).
    QPointer<QWidget> holder;
    // The program's grid it was shown over, whose cells the check enters; none for a box held by
    // another view of cells.
    QPointer<ui::FlexGrid> grid;
    // The cell it was first shown over and how that cell was entered; -1 for a box never shown
    // over one.
    int row = -1;
    int col = -1;
    Entry entry;
};

// While the check runs: every window opened is checked (once for each name) and closed
// unanswered, every message answered leaving things as they are, no file or printer chosen.
class Walk : public ui::DialogService, public ui::MessageService {
  public:
    Walk() : dialogs_(ui::Dialogs::installed()), messages_(ui::Messages::installed()) {
        ui::Dialogs::install(this);
        ui::Messages::install(this);
    }
    ~Walk() override {
        ui::Dialogs::install(dialogs_);
        ui::Messages::install(messages_);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    QStringList faultsOf(QWidget& window);

    int exec(QDialog& dialog) override {
        dialog.setResult(QDialog::Rejected);
        checkOpened(dialog);
        return QDialog::Rejected;
    }
    // A window opened: checked, once for each name, and hidden; the window that opened it is
    // then in front again.
    void checkOpened(QWidget& window) {
        const QString name = window.objectName();
        opened_ << name;
        if (checked_.contains(name)) {
            window.hide();
            return;
        }
        checked_.insert(name);
        const QPointer<QWidget> opener = QApplication::activeWindow();
        activate(window);
        if (firstInOpened_) {
            firstInOpened_(window);
            QApplication::processEvents();
        }
        for (const QString& fault : faultsOf(window)) {
            faults_ << name + QStringLiteral(": ") + fault;
        }
        window.hide();
        QApplication::processEvents();
        if (opener != nullptr && opener->isVisible() && opener != &window) {
            activate(*opener);
        }
    }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    bool printerSetup(QPrinter&, QWidget*) override { return false; }

    int show(const ui::Message& message) override {
        ++said_;
        switch (message.style & 0x7) {
            case ui::vbOKOnly:
                return ui::vbOK;
            case ui::vbAbortRetryIgnore:
                return ui::vbAbort;
            case ui::vbYesNo:
                return ui::vbNo;
            default:
                return ui::vbCancel;
        }
    }
    QString input(const QString&, const QString&, const QString&, bool* ok) override {
        ++said_;
        if (ok != nullptr) {
            *ok = false;
        }
        return {};
    }

    // The faults found in the windows opened, and their names.
    QStringList faults_;
    QStringList opened_;
    // The windows checked (the one the check was given among them) and the messages said.
    QSet<QString> checked_;
    int said_ = 0;
    std::function<void(QWidget&)> firstInOpened_;

  private:
    ui::DialogService* dialogs_;
    ui::MessageService* messages_;
};

// The walk of one window's grids.
class WindowWalk {
  public:
    WindowWalk(Walk& walk, QWidget& window) : walk_(walk), window_(&window) {}
    QStringList faults();

  private:
    void note(ui::FlexGrid& grid, int row, int col, const Entry& entry);
    void enterGridsShown();
    void enterGrid(ui::FlexGrid& grid);
    // The window again in front after the walk closed it (a pick chosen).
    bool windowBack();
    void checkKept(const FoundEditor& f, QStringList& faults);

    Walk& walk_;
    QPointer<QWidget> window_;
    std::vector<FoundEditor> found_;
    QHash<QLineEdit*, size_t> seen_;
    QSet<ui::FlexGrid*> entered_;
};

// The boxes over the grid, each with the first cell it was shown over.
void WindowWalk::note(ui::FlexGrid& grid, int row, int col, const Entry& entry) {
    if (window_ == nullptr) {
        return;
    }
    for (QLineEdit* box : boxesOverCells(*window_, grid)) {
        const bool shown = box->isVisible() && row >= 0;
        if (!seen_.contains(box)) {
            seen_.insert(box, found_.size());
            found_.push_back({box, &grid, &grid, shown ? row : -1, shown ? col : -1, entry});
        } else if (FoundEditor& f = found_[seen_.value(box)]; shown && f.row < 0) {
            f = {box, &grid, &grid, row, col, entry};
        }
    }
}

bool WindowWalk::windowBack() {
    if (window_ == nullptr) {
        return false;
    }
    if (!window_->isVisible()) {
        activate(*window_);
    }
    return true;
}

// Each cell of each row shown, entered in each way, then the first again: the cell current as
// the grid opened is entered by a click only when the clerk comes back to it.
void WindowWalk::enterGrid(ui::FlexGrid& grid) {
    const QPointer<ui::FlexGrid> alive(&grid);
    note(grid, -1, -1, {});
    std::vector<Entry> entries{{Entry::Click}};
    for (const Qt::Key key : kEditKeys) {
        entries.push_back({Entry::Key, key});
    }
    entries.push_back({Entry::DoubleClick});
    for (const int row : rowsShown(grid)) {
        for (int col = grid.FixedCols(); alive != nullptr && col < grid.Cols(); ++col) {
            for (const Entry& entry : entries) {
                if (!windowBack() || alive == nullptr || row >= grid.Rows() || col >= grid.Cols() ||
                    !rowShown(grid, row) || !columnShown(grid, col)) {
                    break;
                }
                showPagesOf(grid);
                // The click of the cell made it current: its keys are pressed on it.
                if (entry.kind == Entry::Key && grid.Row() == row && grid.Col() == col) {
                    pressOnGrid(grid, entry.key);
                } else {
                    enterGridCell(grid, row, col, entry);
                }
                if (alive != nullptr) {
                    note(grid, row, col, entry);
                }
            }
        }
    }
    if (alive != nullptr && windowBack()) {
        for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
            const int row = grid.FixedRows();
            if (row < grid.Rows() && rowShown(grid, row) && columnShown(grid, col)) {
                enterGridCell(grid, row, col, {});
                if (alive != nullptr) {
                    note(grid, row, col, {});
                }
                break;
            }
        }
    }
}

// Every grid shown and not yet entered.
void WindowWalk::enterGridsShown() {
    if (window_ == nullptr) {
        return;
    }
    for (const QPointer<ui::FlexGrid>& grid : guarded(window_->findChildren<ui::FlexGrid*>())) {
        if (grid == nullptr || entered_.contains(grid) || !grid->isVisible() ||
            !grid->isEnabled()) {
            continue;
        }
        entered_.insert(grid);
        enterGrid(*grid);
    }
}

QStringList WindowWalk::faults() {
    // The boxes held by a view of cells, shown or not, whatever shows the view.
    for (QLineEdit* box : window_->findChildren<QLineEdit*>()) {
        if (QWidget* view = cellViewHolding(*box, *window_); view != nullptr) {
            seen_.insert(box, found_.size());
            found_.push_back({box, view, qobject_cast<ui::FlexGrid*>(view), -1, -1, {}});
        }
    }
    enterGridsShown();
    if (window_ != nullptr) {
        for (const QPointer<QTabWidget>& tabs : guarded(window_->findChildren<QTabWidget*>())) {
            for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) {
                if (windowBack() && tabs->isVisible() && tabs->isTabEnabled(i) &&
                    tabs->isTabVisible(i)) {
                    tabs->setCurrentIndex(i);
                    QApplication::processEvents();
                    enterGridsShown();
                }
            }
        }
    }

    QStringList faults;
    for (const FoundEditor& f : found_) {
        if (f.editor == nullptr || f.holder == nullptr) {
            continue;
        }
        if (!ui::takesEditEndRule(*f.editor)) {
            faults << f.editor->objectName() + QStringLiteral(" over ") + f.holder->objectName() +
                          QStringLiteral(": its edits are not taken by the rule of edit ends");
            continue;
        }
        if (f.row >= 0 && f.grid != nullptr && windowBack()) {
            checkKept(f, faults);
        }
    }
    return faults;
}

// What is typed into the editor, opened again over its cell as it was first, is kept when Tab
// ends the edit and when a click on another cell does.
void WindowWalk::checkKept(const FoundEditor& f, QStringList& faults) {
    const QString name = f.editor->objectName() + QStringLiteral(" over ") +
                         f.holder->objectName() + QStringLiteral(" (row ") +
                         QString::number(f.row) + QStringLiteral(", ") + entryText(f.entry) +
                         QStringLiteral("): ");
    for (const bool byTab : {true, false}) {
        if (f.grid == nullptr || !windowBack()) {
            return;
        }
        showPagesOf(*f.grid);
        const auto [otherRow, otherCol] = anotherCell(*f.grid, f.row, f.col);
        clickGridCell(*f.grid, otherRow, otherCol);
        if (f.grid == nullptr || !windowBack()) {
            return;
        }
        enterGridCell(*f.grid, f.row, f.col, f.entry);
        if (f.editor == nullptr || f.grid == nullptr || !f.editor->isVisible()) {
            faults << name + QStringLiteral("not shown again over its cell");
            return;
        }
        const QString before = f.grid->TextMatrix(f.row, f.col);
        const int said = walk_.said_;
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
            return;
        }
        if (f.grid->TextMatrix(f.row, f.col) == before && walk_.said_ == said) {
            faults << name +
                          (byTab ? QStringLiteral("Tab")
                                 : QStringLiteral("a click on another cell")) +
                          QStringLiteral(" kept nothing of \"") + typed +
                          QStringLiteral("\" typed");
        }
    }
}

QStringList Walk::faultsOf(QWidget& window) {
    return WindowWalk(*this, window).faults();
}

}  // namespace

EditorWalk walkEditors(QWidget& window, const std::function<void()>& first,
                       const std::function<void(QWidget& opened)>& firstInOpened) {
    Walk walk;
    walk.firstInOpened_ = firstInOpened;
    walk.checked_.insert(window.objectName());
    if (first) {
        first();
        QApplication::processEvents();
    }
    QStringList faults = walk.faultsOf(window);
    return {faults + walk.faults_, walk.opened_};
}

namespace {

// The windows shown on their own (neither a menu nor a tip), each followed.
std::vector<QPointer<QWidget>> windowsShown() {
    std::vector<QPointer<QWidget>> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
            shown.emplace_back(w);
        }
    }
    return shown;
}

}  // namespace

EditorWalk walkCommands(const QStringList& commands,
                        const std::vector<std::function<void()>>& selections,
                        const std::function<void(const QString& command)>& run,
                        const QStringList& checked) {
    Walk walk;
    for (const QString& name : checked) {
        walk.checked_.insert(name);
    }
    QSet<QString> opening;
    for (const std::function<void()>& select : selections) {
        select();
        QApplication::processEvents();
        for (const QString& command : commands) {
            if (opening.contains(command)) {
                continue;
            }
            const qsizetype before = walk.opened_.size();
            const std::vector<QPointer<QWidget>> shownBefore = windowsShown();
            const QPointer<QWidget> front = QApplication::activeWindow();
            run(command);
            QApplication::processEvents();
            // The windows left open beside the one the command ran in (a viewer shown without
            // waiting): checked alike, then closed.
            for (const QPointer<QWidget>& w : windowsShown()) {
                if (w == nullptr ||
                    std::find(shownBefore.begin(), shownBefore.end(), w) != shownBefore.end()) {
                    continue;
                }
                walk.checkOpened(*w);
                if (w != nullptr) {
                    w->close();
                }
                if (w != nullptr && w->isVisible()) {
                    w->hide();
                }
            }
            QApplication::processEvents();
            if (front != nullptr && front->isVisible()) {
                activate(*front);
            }
            if (walk.opened_.size() > before) {
                opening.insert(command);
            }
        }
    }
    return {walk.faults_, walk.opened_};
}

QStringList cellEditorFaults(QWidget& window) {
    return walkEditors(window).faults;
}

}  // namespace walk
