/*
 * Lets the user pick an employee and edit that employee's menu rights in seven grids. Choosing an
 * employee unlocks the second tab and loads the grids through Davre_GetUserMenu. Column 3 of a
 * rights grid holds the right as "1" or "0" and is hidden, while column 0 shows it as a ticked or
 * empty box, so a change has to update both. Changes stay in the grids until cmdSave_Click writes
 * them in one transaction. kGridDefs, grids_ and selectAll_ are indexed by the same tab number.
 */
#include "rights/frmUserSetting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/Session.h"
#include "data/UserRights.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "rights/UserSetting.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace rights {

const QString frmUserSetting::kTicked = QStringLiteral("\u2611");
const QString frmUserSetting::kUnticked = QStringLiteral("\u2610");

namespace {

// The inner tabs in their order, which is also the order of loading, pictures and saving.
struct GridDef {
    const char* caption;
    const char* name;
    const char* group;  // arguments of Davre_GetUserMenu
    const char* type;
    int descriptionWidth;  // twips
    bool codeLeft;         // "<" in the header: the column is left-aligned
    bool descriptionLeft;
    bool selectAll;  // "Select All" acts on the tab
};

const GridDef kGridDefs[frmUserSetting::kGrids] = {
    {"Menu", "grdMenu", "", "1", 4000, false, false, true},
    {"File", "gridFile", "A", "2", 5000, true, false, true},
    {"Reports", "grdReports", "B", "2", 5000, true, true, true},
    {"Options", "grdOptions", "C", "2", 5000, false, false, true},
    {"Logbooks", "grdLogbooks", "D", "2", 5000, false, false, true},
    {"Special Buttons", "grdSpecialButtons", "E", "2", 5000, false, false, true},
    {"Special Access", "grdSpecialAccess", "F", "2", 5000, true, true, false},
};

// The bytes run blue, green, red from high to low: 9D is blue 157, D8 green 216 and F7 red 247.
constexpr quint32 kFoundColour = 0x009DD8F7;   // red 247, green 216, blue 157
constexpr quint32 kWindowColour = 0x80000005;  // the window background

void reportError(const std::exception& e) {
    ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
}

// The employee's name as the list shows it: last name first, in capitals.
QString employeeName(const data::RecordSet& rs) {
    const QString last = rs.text(QStringLiteral("LastName")).trimmed();
    const QString first = rs.text(QStringLiteral("FirstName")).trimmed();
    const QString middle = rs.text(QStringLiteral("MiddleName")).trimmed();
    // The outer trim removes the joining space when either part is empty. "Doe", "Jane" and no
    // middle name give "DOE, JANE"; with neither given name the comma is dropped and "DOE"
    // remains.
    QString given = (first + QLatin1Char(' ') + middle).trimmed();
    return (given.isEmpty() ? last : last + QStringLiteral(", ") + given).toUpper();
}

}  // namespace

frmUserSetting::frmUserSetting(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserSetting"));
    setWindowTitle(QStringLiteral("User Rights"));

    sstUserSetting_ = new QTabWidget(this);
    sstUserSetting_->setObjectName(QStringLiteral("sstUserSetting"));

    auto* usersPage = new QWidget(sstUserSetting_);
    txtSearch_ = new QLineEdit(usersPage);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    grdUsers_ = new ui::FlexGrid(usersPage);
    grdUsers_->setObjectName(QStringLiteral("grdUsers"));
    grdUsers_->setRows(1);
    // Stays disabled until LoadEmployees finds at least one account.
    grdUsers_->setEnabled(false);
    auto* usersLayout = new QVBoxLayout(usersPage);
    usersLayout->addWidget(txtSearch_);
    usersLayout->addWidget(grdUsers_, 1);
    sstUserSetting_->addTab(usersPage, QStringLiteral("Users"));

    auto* rightsPage = new QWidget(sstUserSetting_);
    auto* nameLabel = new QLabel(QStringLiteral("Employee Name:"), rightsPage);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    lblName_ = new QLabel(rightsPage);
    lblName_->setObjectName(QStringLiteral("lblName"));
    tabMenu_ = new QTabWidget(rightsPage);
    tabMenu_->setObjectName(QStringLiteral("tabMenu"));
    for (int i = 0; i < kGrids; ++i) {
        auto* grid = new ui::FlexGrid(tabMenu_);
        grid->setObjectName(QLatin1String(kGridDefs[i].name));
        grid->setRows(1);
        grid->setEnabled(false);
        grids_[static_cast<size_t>(i)] = grid;
        initRightsGrid(i);
        tabMenu_->addTab(grid, QLatin1String(kGridDefs[i].caption));
        // A click counts just in the tick column. Elsewhere -1 is passed, which toggle refuses, so
        // clicking a description changes no right.
        connect(grid, &ui::FlexGrid::Click, this, [this, i] {
            toggle(i, grids_[static_cast<size_t>(i)]->MouseCol() == 0
                          ? grids_[static_cast<size_t>(i)]->MouseRow()
                          : -1);
        });
    }
    chkSelect_ = new QCheckBox(QStringLiteral("Select All"), rightsPage);
    chkSelect_->setObjectName(QStringLiteral("chkSelect"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(lblName_, 1);
    auto* rightsLayout = new QVBoxLayout(rightsPage);
    rightsLayout->addLayout(nameRow);
    rightsLayout->addWidget(tabMenu_, 1);
    rightsLayout->addWidget(chkSelect_);
    sstUserSetting_->addTab(rightsPage, QStringLiteral("User Setting"));

    cmdSave_ = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    // With autoDefault on, Enter in the search box could press Save or Close.
    cmdSave_->setAutoDefault(false);
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstUserSetting_, 1);
    layout->addLayout(buttons);
    resize(640, 520);

    txtSearch_->installEventFilter(this);
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmUserSetting::txtSearch_Change);
    connect(grdUsers_, &ui::FlexGrid::DblClick, this,
            [this] { chooseEmployee(grdUsers_->MouseRow()); });
    connect(grdUsers_, &ui::FlexGrid::KeyPress, this, [this](int keyAscii) {
        // 13 is the carriage return, so Enter on a row chooses it as a double click does.
        if (keyAscii == 13) {
            chooseEmployee(grdUsers_->Row());
        }
    });
    // Leaving "Users" for "User Setting" happens only by choosing an employee; once back on
    // "Users" the other tab cannot be clicked until an employee is chosen again.
    connect(sstUserSetting_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0) {
            sstUserSetting_->setTabEnabled(1, false);
        }
    });
    connect(tabMenu_, &QTabWidget::currentChanged, this, &frmUserSetting::tabMenu_Click);
    // Only the user's click acts; the box set by a change of tab changes no right.
    connect(chkSelect_, &QCheckBox::clicked, this, &frmUserSetting::chkSelect_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &frmUserSetting::cmdSave_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmUserSetting::cmdClose_Click);
}

void frmUserSetting::showEvent(QShowEvent* event) {
    if (!loaded_) {
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmUserSetting::Form_Load() {
    // Set before the work, so the window loads once: a failure reported by LoadEmployees does not
    // make the next showing load again.
    loaded_ = true;
    sstUserSetting_->setCurrentIndex(0);
    // Needed although the currentChanged handler does the same: setCurrentIndex sends no signal
    // when tab 0 is already current.
    sstUserSetting_->setTabEnabled(1, false);
    Grid_Init();
    LoadEmployees();
    selectAll_.fill(false);
    // Called directly for the same reason: loading changes no inner tab, so no signal would set
    // the "Select All" box.
    tabMenu_Click(tabMenu_->currentIndex());
}

void frmUserSetting::Grid_Init() {
    grdUsers_->setCols(4);
    grdUsers_->setTextMatrix(0, 0, QString());
    grdUsers_->setTextMatrix(0, 1, QStringLiteral("Code"));
    grdUsers_->setTextMatrix(0, 2, QStringLiteral("Employee Name"));
    grdUsers_->setTextMatrix(0, 3, QStringLiteral("Department"));
    grdUsers_->setColWidth(0, 500);
    grdUsers_->setColWidth(1, 1500);
    grdUsers_->setColWidth(2, 5000);
}

void frmUserSetting::LoadEmployees() {
    try {
        const data::RecordSet rs = data::userrights::rightsEditorAccounts(
            data::connection(), txtSearch_->text().trimmed());
        // The order of these fields fixes the columns. Column 0 is kept for the row number, so the
        // ID is column 1, the name 2 and the department 3, which is where chooseEmployee reads
        // them.
        data::RecordSet users({QStringLiteral("EmployeeID"), QStringLiteral("Employee Name"),
                               QStringLiteral("DepartmentID")});
        // Walking the records moves the set's cursor, which the constant rs does not allow, so a
        // copy is walked.
        data::RecordSet cursor = rs;
        for (cursor.moveFirst(); !cursor.eof(); cursor.moveNext()) {
            users.addRow({cursor.value(QStringLiteral("EmployeeID")), employeeName(cursor),
                          cursor.value(QStringLiteral("DepartmentID"))});
        }
        if (users.recordCount() > 0) {
            grdUsers_->setEnabled(true);
        }
        data::setDataSource(*grdUsers_, users);
        // Repeated after the data is bound, so that the headings and widths set here are the ones
        // that stand.
        Grid_Init();
        // Numbers the rows from 1. When no account was found, a row still present in the grid gets
        // an empty cell instead of a number.
        for (int r = 1; r < grdUsers_->Rows(); ++r) {
            grdUsers_->setTextMatrix(r, 0,
                                     users.recordCount() > 0 ? QString::number(r) : QString());
        }
    } catch (const std::exception& e) {
        reportError(e);
    }
}

// Sets headings, alignment and widths but no rights, so it can run again after every load. The tab
// must be from 0 to kGrids - 1, as it indexes both arrays unchecked.
void frmUserSetting::initRightsGrid(int tab) {
    const GridDef& d = kGridDefs[tab];
    ui::FlexGrid* grid = grids_[static_cast<size_t>(tab)];
    grid->setCols(4);
    grid->setTextMatrix(0, 0, QString());
    grid->setTextMatrix(0, 1, QStringLiteral("Code"));
    grid->setTextMatrix(0, 2, QStringLiteral("Menu Description"));
    grid->setTextMatrix(0, 3, QString());
    grid->setColAlignment(
        1, d.codeLeft ? ui::FlexGrid::flexAlignLeftCenter : ui::FlexGrid::flexAlignGeneral);
    grid->setColAlignment(
        2, d.descriptionLeft ? ui::FlexGrid::flexAlignLeftCenter : ui::FlexGrid::flexAlignGeneral);
    grid->setColWidth(0, 400);
    grid->setColWidth(1, 1000);
    grid->setColWidth(2, d.descriptionWidth);
    // Width 0 hides the column with the stored right; setPicture, toggle and cmdSave_Click still
    // read it.
    grid->setColWidth(3, 0);
}

// This and the six methods after it tie a grid to its tab number and do nothing else.
void frmUserSetting::grdMenu_Init() {
    initRightsGrid(0);
}
void frmUserSetting::grdFile_Init() {
    initRightsGrid(1);
}
void frmUserSetting::grdReports_Init() {
    initRightsGrid(2);
}
void frmUserSetting::grdOptions_Init() {
    initRightsGrid(3);
}
void frmUserSetting::grdLogbooks_Init() {
    initRightsGrid(4);
}
void frmUserSetting::grdSpecialButtons_Init() {
    initRightsGrid(5);
}
void frmUserSetting::grdSpecialAccess_Init() {
    initRightsGrid(6);
}

void frmUserSetting::chooseEmployee(int row) {
    const QString department = grdUsers_->TextMatrix(row, 3).trimmed();
    // Row 0 is the heading. The department is compared as trimmed text, so "8" and "00" pass while
    // "08" and "0" are refused.
    if (row < 1 || (department != QLatin1String("8") && department != QLatin1String("00"))) {
        ui::MsgBox(QStringLiteral("Invalid User! Please verify your department!"), ui::vbOKOnly);
        return;
    }
    // The tab stays open until the user returns to "Users", where the currentChanged handler locks
    // it again.
    sstUserSetting_->setTabEnabled(1, true);
    sstUserSetting_->setCurrentIndex(1);
    lblName_->setText(grdUsers_->TextMatrix(row, 2).trimmed());
    // Must be set before LoadMenus, which asks for this employee's rights; cmdSave_Click later
    // saves under the same ID.
    employeeId_ = grdUsers_->TextMatrix(row, 1);
    LoadMenus();
}

void frmUserSetting::LoadMenus() {
    try {
        data::Db& db = data::connection();
        for (int i = 0; i < kGrids; ++i) {
            const GridDef& d = kGridDefs[i];
            ui::FlexGrid* grid = grids_[static_cast<size_t>(i)];
            const data::RecordSet rs =
                db.call(QStringLiteral("Davrelon..Davre_GetUserMenu"),
                        {employeeId_.trimmed(), QLatin1String(d.group), QLatin1String(d.type)});
            if (rs.recordCount() > 0) {
                grid->setEnabled(true);
                data::setDataSource(*grid, rs);
            }
            // Runs after the binding for the same reason as Grid_Init in LoadEmployees, and also
            // for a tab that received no rows.
            initRightsGrid(i);
        }
    } catch (const std::exception& e) {
        reportError(e);
    }
    // Outside the try block on purpose of order: after a failure midway, the grids that did load
    // still get their boxes drawn.
    LoadGridImage();
}

void frmUserSetting::setPicture(ui::FlexGrid* grid, int row) {
    // Anything but "1", a blank included, is drawn unticked. cmdSave_Click reads the column the
    // same way, so the picture agrees with what is saved.
    grid->setTextMatrix(row, 0,
                        grid->TextMatrix(row, 3) == QLatin1String("1") ? kTicked : kUnticked);
}

void frmUserSetting::LoadGridImage() {
    for (ui::FlexGrid* grid : grids_) {
        // Repainting is held back while the cells change and must be switched on again below, or
        // the grid would stay stale.
        grid->setRedraw(false);
        for (int r = 1; r < grid->Rows(); ++r) {
            // A row without a code is no menu item and gets no box.
            if (!grid->TextMatrix(r, 1).isEmpty()) {
                setPicture(grid, r);
            }
        }
        grid->setRedraw(true);
    }
}

void frmUserSetting::toggle(int tab, int row) {
    ui::FlexGrid* grid = grids_[static_cast<size_t>(tab)];
    // Refuses the heading, the -1 of a click outside the tick column, rows past the end and rows
    // without a code.
    if (row < 1 || row >= grid->Rows() || grid->TextMatrix(row, 1).isEmpty()) {
        return;
    }
    // "1" becomes "0" and anything else, a blank included, becomes "1". The picture is drawn from
    // this cell, so setPicture has to follow.
    grid->setTextMatrix(
        row, 3,
        grid->TextMatrix(row, 3) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
    setPicture(grid, row);
}

void frmUserSetting::chkSelect_Click(bool checked) {
    const int tab = tabMenu_->currentIndex();
    // Special Access is the tab with selectAll off, so its rights are ticked one at a time.
    if (tab < 0 || !kGridDefs[tab].selectAll) {
        return;
    }
    ui::FlexGrid* grid = grids_[static_cast<size_t>(tab)];
    grid->setRedraw(false);
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, 1).isEmpty()) {
            continue;
        }
        // Overwrites what the rows held: unticking the box clears every right of the tab and does
        // not bring back the earlier ticks.
        grid->setTextMatrix(r, 3, checked ? QStringLiteral("1") : QStringLiteral("0"));
        setPicture(grid, r);
    }
    grid->setRedraw(true);
    // Kept per tab for tabMenu_Click. A click on a single row does not change it, so the box tells
    // how it was last used, not whether every row is ticked.
    selectAll_[static_cast<size_t>(tab)] = checked;
}

void frmUserSetting::tabMenu_Click(int tab) {
    // QTabWidget reports -1 when it has no current tab, and that must not index the arrays.
    if (tab < 0) {
        return;
    }
    // The box shows the tab's remembered state; showing a tab changes none of its rights.
    chkSelect_->setChecked(selectAll_[static_cast<size_t>(tab)]);
    chkSelect_->setEnabled(kGridDefs[tab].selectAll);
}

void frmUserSetting::txtSearch_Change(const QString& text) {
    if (text.isEmpty()) {
        for (int r = 1; r < grdUsers_->Rows(); ++r) {
            // Starts at column 1, as the colouring below does, so the row numbers keep their own
            // background.
            for (int c = 1; c < grdUsers_->Cols(); ++c) {
                grdUsers_->setCellBackColor(r, c, kWindowColour);
            }
        }
        return;
    }
    for (int r = 1; r < grdUsers_->Rows(); ++r) {
        // The first name that starts with the text wins, and case counts. It matches because
        // employeeName and eventFilter both put letters in capitals: "DO" finds "DOE, JANE".
        // Without a match the current row stays.
        if (grdUsers_->TextMatrix(r, 2).startsWith(text)) {
            grdUsers_->setRow(r);
            for (int c = 1; c < grdUsers_->Cols(); ++c) {
                grdUsers_->setCellBackColor(r, c, kFoundColour);
            }
            // Brings the match to the top of the view, since the Down key in the search box starts
            // from the top row.
            grdUsers_->setTopRow(r);
            return;
        }
    }
}

bool frmUserSetting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down) {
            grdUsers_->setFocus();
            const int top = grdUsers_->TopRow();
            // Row and Col give one corner of the selection, RowSel and ColSel the other, so the
            // row is marked from column 1 to the last. Enter then chooses it through the grid's
            // KeyPress.
            grdUsers_->setRow(top);
            grdUsers_->setCol(1);
            grdUsers_->setRowSel(top);
            grdUsers_->setColSel(grdUsers_->Cols() - 1);
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isLower()) {
            txtSearch_->insert(text.toUpper());  // typed characters enter in capitals
            // Swallows the key, because passing it on would enter the small letter after the
            // capital. Digits, capitals and editing keys take the normal way below.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmUserSetting::cmdSave_Click() {
    const QString employee = employeeId_.trimmed();
    try {
        data::Db& db = data::connection();
        data::Transaction transaction(db);
        // Every row with a code is written, changed or not, so a right taken away is stored as 0.
        // Hidden tabs are saved along with the one in view.
        for (ui::FlexGrid* grid : grids_) {
            for (int r = 1; r < grid->Rows(); ++r) {
                const QString menuId = grid->TextMatrix(r, 1);
                if (menuId.trimmed().isEmpty()) {
                    continue;  // a blank row of a grid that was never filled
                }
                db.call(QStringLiteral("Davre_SaveUserRights"),
                        {employee, menuId, grid->TextMatrix(r, 3) == QLatin1String("1") ? 1 : 0});
            }
        }
        transaction.commit();
    } catch (const std::exception& e) {
        // Nothing of this save is kept; the window stays open with the user's changes.
        ui::showSaveFailure(e);
        return;
    }
    // Applies the rights of the logged-in employee, who need not be the one edited, so a change to
    // one's own rights shows at once. Just the enable step runs, which leaves visibility alone,
    // and a failure in it is swallowed there, so the window closes after the committed save.
    objUserSetting().Load_UserSetting();
    done(QDialog::Accepted);
}

void frmUserSetting::cmdClose_Click() {
    done(QDialog::Rejected);
}

void frmUserSetting::done(int result) {
    QDialog::done(result);
    // Each opening starts afresh.
    if (ui::Instances::existing<frmUserSetting>() == this) {
        // Put off because this method still runs on the window, which must outlive the call.
        ui::Instances::unloadLater<frmUserSetting>();
    }
}

}  // namespace rights
