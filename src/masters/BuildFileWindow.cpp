/*
 * Runs a window with one tab per kTabs entry, each holding a search box, a button and a grid whose
 * marks are changed by clicking. LoadList reads a tab's rows from the shared store and keeps each
 * row's version under its code. gridClicked works out the new marks from the row's texts, draws
 * them, saves them with that version and puts the old texts back if the save throws. The older_
 * flag changes the last column, the widths and the rules of a click. Form_Load resets the controls
 * that the constructor has built, then loads the first tab.
 */
#include "masters/BuildFileWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "data/DbError.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "data/widgets/modTemp_Grid.h"
#include "masters/BuildFileTabs.h"
#include "outside/BuildFileClassing.h"
#include "outside/Components.h"
#include "outside/MasterFileStore.h"
#include "state/SiteProfile.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/SearchBoxTyping.h"
#include "ui/StandardIcons.h"
#include "ui/values/Twips.h"

namespace masters {

namespace bf = outside::buildfile;

namespace {

constexpr quint32 kBuildFileHighlight = 0x80000018;
// The width of a tab's grid (twips), from which its columns are measured.
constexpr int kBuildFileGridWidth = 10800;

// The reference is to the pointer held in the shared components, so a store created here on first
// use is kept there and found by later calls.
outside::MasterFileStore& buildFileStore() {
    auto& store = outside::components().objMasterFileStore;
    if (!store) {
        store = std::make_shared<outside::MasterFileStore>();
    }
    return *store;
}

}  // namespace

BuildFileWindow::BuildFileWindow(const QString& name, bool older, QWidget* parent)
    : ui::LoadedWindow(parent), older_(older) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Davrelon Build File Maintenance"));
    auto* layout = new QVBoxLayout(this);
    sstabBF_ = new QTabWidget(this);
    sstabBF_->setObjectName(QStringLiteral("sstabBF"));
    layout->addWidget(sstabBF_, 1);
    chkAutoLoad_ = new QCheckBox(QStringLiteral("Auto Search"), this);
    chkAutoLoad_->setObjectName(QStringLiteral("chkAutoLoad"));
    layout->addWidget(chkAutoLoad_);
    // Built in index order, because buildTab appends to tabs_ and the rest of the class takes
    // tabs_[i] to be page i.
    for (int i = 0; i < bf::kTabs; ++i) {
        buildTab(i);
    }
    resize(ui::twipsSize(11700, 7800));
    // Connected only after the pages exist: adding the first page to an empty QTabWidget already
    // emits currentChanged, at a time when tabs_ does not yet hold that tab.
    connect(sstabBF_, &QTabWidget::currentChanged, this, &BuildFileWindow::tabChanged);
    connect(chkAutoLoad_, &QCheckBox::toggled, this, &BuildFileWindow::autoLoadClicked);
}

// Builds page i and appends its controls to tabs_. The slots capture the index, not a reference
// into tabs_, since a later append may move the list's elements.
void BuildFileWindow::buildTab(int i) {
    const BuildFileTabText& t = kBuildFileTabTexts[i];
    auto* page = new QWidget(sstabBF_);
    auto* v = new QVBoxLayout(page);
    TabControls c;
    c.search = new QGroupBox(QString::fromLatin1(t.searchKey) +
                                 QStringLiteral(" Type in the item to search then click button."),
                             page);
    c.search->setObjectName(tabControlName("fraSearch", i));
    auto* h = new QHBoxLayout(c.search);
    c.text = new QLineEdit(c.search);
    c.text->setObjectName(tabControlName("txtSearch", i));
    ui::SearchBoxTyping::apply(*c.text);
    c.button = new QPushButton(c.search);
    c.button->setObjectName(tabControlName("cmdSearch", i));
    c.button->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    // An auto-default button in a dialog is pressed by Enter; here Enter in the search box already
    // searches through returnPressed.
    c.button->setAutoDefault(false);
    h->addWidget(c.text, 1);
    h->addWidget(c.button);
    v->addWidget(c.search);
    auto* list =
        new QGroupBox(QString::fromLatin1(t.listKey) +
                          QStringLiteral(" Click the appropriate davrelon type for the item."),
                      page);
    list->setObjectName(tabControlName("fraList", i));
    auto* lv = new QVBoxLayout(list);
    c.grid = new ui::FlexGrid(list);
    c.grid->setObjectName(tabControlName("flexMSHList", i));
    c.grid->setFixedCols(0);
    c.grid->setMinimumWidth(ui::twipsToPixels(kBuildFileGridWidth));
    lv->addWidget(c.grid);
    v->addWidget(list, 1);
    sstabBF_->addTab(page, QString::fromLatin1(t.caption));
    tabs_.append(c);

    connect(c.button, &QPushButton::clicked, this, [this, i] { search(i); });
    connect(c.text, &QLineEdit::returnPressed, this, [this] { search(sstabBF_->currentIndex()); });
    // While auto search is ticked, each change of the text reloads the list; otherwise the search
    // waits for the button or Enter.
    connect(c.text, &QLineEdit::textChanged, this, [this, i] {
        if (chkAutoLoad_->isChecked()) {
            LoadList(i);
        }
    });
    connect(c.grid, &ui::FlexGrid::Click, this, [this, i] { gridClicked(i); });
    // The slots below need the pointer itself, because c is a local that ends with this method.
    ui::FlexGrid* grid = c.grid;
    connect(grid, &ui::FlexGrid::EnterCell, this,
            [grid] { modTemp::ResetGridHighlight(*grid, true, kBuildFileHighlight); });
    connect(grid, &ui::FlexGrid::GotFocus, this,
            [grid] { modTemp::ResetGridHighlight(*grid, true, kBuildFileHighlight); });
    connect(grid, &ui::FlexGrid::LeaveCell, this,
            [grid] { modTemp::ResetGridHighlight(*grid, false, kBuildFileHighlight); });
}

void BuildFileWindow::Form_Load() {
    blnSectionEQ_ = false;
    // With both widgets blocked, the resets below do not run tabChanged or autoLoadClicked, and
    // the list is read once, by the LoadList call.
    const QSignalBlocker tabsQuiet(sstabBF_);
    const QSignalBlocker autoQuiet(chkAutoLoad_);
    chkAutoLoad_->setChecked(false);
    for (TabControls& c : tabs_) {
        const QSignalBlocker quiet(c.text);
        c.text->clear();
        c.grid->Clear();
        c.grid->setRows(1);
        c.grid->setEnabled(true);
        c.button->setEnabled(true);
    }
    sstabBF_->setCurrentIndex(0);
    LoadList(0);
    chkAutoLoad_->setChecked(true);
    // Called by hand because the blocked check box sent no toggled signal; it disables the first
    // tab's button.
    autoLoadClicked();
}

bool BuildFileWindow::ncShown(int tab) const {
    return older_ && tab == bf::kOthersTab && state::site().buildFileTogglesNotCompensableEquipment;
}

// An index outside tabs_ is ignored. A read that throws shows its message and returns before the
// grid or the versions are touched, so the former list stays usable.
void BuildFileWindow::LoadList(int intTab) {
    if (intTab < 0 || intTab >= tabs_.size()) {
        return;
    }
    TabControls& c = tabs_[intTab];
    ui::HourGlass wait;
    data::RecordSet rows;
    try {
        rows = bf::listTab(buildFileStore(), intTab, c.text->text(), older_);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
        return;
    }
    ui::FlexGrid& grid = *c.grid;
    // Stops painting while the grid is rebuilt. The early returns all come before this line, so
    // none of them leaves the redraw off.
    grid.setRedraw(false);
    // With no match the versions are kept too, so they still belong to the rows left on show.
    if (rows.recordCount() == 0) {
        grid.setEnabled(false);  // it keeps what it showed
    } else {
        grid.setEnabled(true);
        c.versions.clear();
        for (int r = 0; r < rows.recordCount(); ++r) {
            // The key is trimmed because gridClicked looks the version up by the trimmed code. If
            // a code is listed twice, the version of its last row wins.
            c.versions.insert(rows.at(r, 0).toString().trimmed(),
                              rows.at(r, QStringLiteral("RowVersion")).toLongLong());
        }
        data::setDataSource(grid, rows);
    }
    // The headings below name twelve columns: code and description at 0 and 1, the marks from 2 to
    // 11. gridClicked relies on this when it ignores columns under 2.
    grid.setCols(bf::kColumns);
    grid.setFormatString(
        older_
            ? QStringLiteral("<Code |<Description |<M |<NM |<RB |<PH |<OT |<OR |<A |<B |<C |<NC")
            : QStringLiteral("<Code |<Description |<M |<NM |<RB |<PH |<OT |<OR |<A |<B |<C |<D"));
    // The newer window takes the wide form with 3.75 on every tab; the older one takes it only
    // where ncShown holds, and 3.0 elsewhere.
    const bool wide = !older_ || ncShown(intTab);
    const QList<int> widths = bf::columnWidths(kBuildFileGridWidth, wide ? 3.75 : 3.0, wide);
    for (int col = 0; col < widths.size(); ++col) {
        grid.setColWidth(col, widths[col]);
    }
    // Row 0 holds the headings, so the first item is row 1; without rows the current cell is left
    // where it was.
    if (rows.recordCount() > 0) {
        if (grid.Rows() > 1) {
            grid.setRow(1);
        }
        if (grid.Cols() >= 2) {
            grid.setCol(1);
        }
    }
    grid.setRedraw(true);
}

// After loading the tab on show, the search text is selected so that the next typing replaces it.
void BuildFileWindow::search(int tab) {
    LoadList(sstabBF_->currentIndex());
    tabs_[tab].text->selectAll();
}

void BuildFileWindow::tabChanged(int tab) {
    if (tab < 0 || tab >= tabs_.size()) {
        return;
    }
    // With auto search on, arriving at a tab reloads its list with the text still in its box, and
    // the button is disabled because typing does its work.
    if (chkAutoLoad_->isChecked()) {
        tabs_[tab].button->setEnabled(false);
        LoadList(tab);
    } else {
        tabs_[tab].button->setEnabled(true);
    }
}

// Sets the button of the current tab only; the other tabs get theirs from tabChanged when they are
// shown.
void BuildFileWindow::autoLoadClicked() {
    const int tab = sstabBF_->currentIndex();
    if (tab >= 0 && tab < tabs_.size()) {
        tabs_[tab].button->setEnabled(!chkAutoLoad_->isChecked());
    }
}

// Reads the code in the current row of the Others grid. The flag is cleared first, so a check that
// throws shows its message and answers false.
bool BuildFileWindow::CheckRevenueID() {
    blnSectionEQ_ = false;
    const ui::FlexGrid& grid = *tabs_[bf::kOthersTab].grid;
    try {
        blnSectionEQ_ = bf::isEquipmentItem(grid.TextMatrix(grid.Row(), 0));
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
    }
    return blnSectionEQ_;
}

void BuildFileWindow::gridClicked(int tab) {
    ui::FlexGrid& grid = *tabs_[tab].grid;
    const int col = grid.MouseCol();
    const int row = grid.Row();
    // Clicks on the heading row, the code or the description change nothing.
    if (row < 1 || row >= grid.Rows() || col < 2) {
        return;
    }
    // The row as it was serves twice: clickMark works from it, and a failed save is undone with
    // it.
    QStringList before;
    for (int c = 0; c < bf::kColumns; ++c) {
        before << grid.TextMatrix(row, c);
    }
    bf::ClickResult click = bf::clickMark(before, col, older_);
    std::optional<QString> nc;
    if (older_ && col == bf::kNcColumn) {
        if (!ncShown(tab)) {
            return;
        }
        click.saves = true;
        // ncShown has already made sure that this is the Others tab, the one CheckRevenueID reads.
        // A row with X in column 2 is not checked or flipped. Otherwise "Y" becomes "N", and any
        // other text, blank included, becomes "Y"; nc stays unset unless the flag flips.
        if (before.at(2) != QLatin1String("X") && CheckRevenueID()) {
            const QString flipped = before.at(bf::kNcColumn) == QLatin1String("Y")
                                        ? QStringLiteral("N")
                                        : QStringLiteral("Y");
            click.row[bf::kNcColumn] = flipped;
            nc = flipped;
        }
    }
    if (!click.saves) {
        return;
    }
    // The new marks are drawn before the save, which is why the catch below has to write the old
    // ones back.
    for (int c = 2; c < bf::kColumns; ++c) {
        grid.setTextMatrix(row, c, click.row.at(c));
    }
    // Taken from the row after the click, not from before, so a click that sets or removes the X
    // in column 2 is saved with its new state.
    const bool counted = click.row.at(2) == QLatin1String("X");
    QHash<QString, qint64>& versions = tabs_[tab].versions;
    const QString code = before.at(0).trimmed();
    try {
        // The version returned by the save replaces the one held, so a second click on the same
        // row is checked against this window's own last save. A code without an entry sends 0.
        versions[code] = bf::saveClick(buildFileStore(), tab, before.at(0), click.value, counted,
                                       data::employeeCode(), versions.value(code), nc);
    } catch (const std::exception& e) {
        for (int c = 2; c < bf::kColumns; ++c) {
            grid.setTextMatrix(row, c, before.at(c));
        }
        // Another workstation's change since the list was shown is said plainly; the list
        // shows it once searched again.
        ui::showSaveFailure(e);
    }
    grid.setCol(col);
}

void BuildFileWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    ui::LoadedWindow::keyPressEvent(event);
}

}  // namespace masters
