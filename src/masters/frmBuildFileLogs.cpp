/*
 * Shows the change log of each revenue centre on its own tab, with one filter by day and one by
 * employee number. A tab's widgets live in a LogTab, and its position in tabs_ is also the index
 * into the revenue codes and captions. Ticking one filter enables its frame and switches the other
 * off. The search button or Enter then leads through search() to the stored procedure, whose rows
 * fill the grid of that tab before Grid_Init puts the headings and widths back. Nothing is written
 * to the database, and the tabs share no filter state.
 */
#include "masters/frmBuildFileLogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "masters/BuildFileTabs.h"
#include "ui/DateBox.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/SearchBoxTyping.h"
#include "ui/StandardIcons.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

// This count, the revenue codes and kBuildFileTabTexts have to stay in step, since one index reads
// them all: tab 3 takes its caption from kBuildFileTabTexts[3] and asks the log for "LB". Raising
// the count without adding a code leaves a null pointer in the last place, which would be sent as
// a null string.
constexpr int kLogTabs = 11;
// The revenue code each tab asks the log for.
constexpr const char* kLogRevenueCodes[kLogTabs] = {"CT", "INV", "HS", "LB", "NU", "PT",
                                                    "PA", "XR",  "US", "OT", "RC"};

// Auto-default is off so that Enter in a dialog doesn't press this button. Enter in txtSearch
// already searches through returnPressed, and a default button could start a second search.
QPushButton* logSearchButton(QWidget* parent, const QString& name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmBuildFileLogs::frmBuildFileLogs(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmBuildFileLogs"));
    setWindowTitle(QStringLiteral("Build File Logs"));
    auto* layout = new QVBoxLayout(this);
    sstabBF_ = new QTabWidget(this);
    sstabBF_->setObjectName(QStringLiteral("sstabBF"));
    layout->addWidget(sstabBF_);
    // Tabs are built in ascending order because buildTab appends to tabs_; the index its handlers
    // capture is right only while tab i is also element i.
    for (int i = 0; i < kLogTabs; ++i) {
        buildTab(i);
    }
    resize(ui::twipsSize(11400, 7200));
}

// The LogTab built here is a local of plain pointers, copied into tabs_ at the end; the widgets
// themselves belong to their Qt parents. Each search control sits inside the frame of its filter,
// so disabling the frame disables the control too.
void frmBuildFileLogs::buildTab(int i) {
    auto* page = new QWidget(sstabBF_);
    auto* v = new QVBoxLayout(page);
    auto* top = new QGridLayout;
    LogTab t;
    t.chkDate = new QCheckBox(QStringLiteral("Activate"), page);
    t.chkDate->setObjectName(tabControlName("chkDate", i));
    t.fraDate = new QGroupBox(QStringLiteral("      Search by Date"), page);
    t.fraDate->setObjectName(tabControlName("fraDate", i));
    auto* dh = new QHBoxLayout(t.fraDate);
    t.dtpDate = new ui::DateBox(QDate::currentDate(), t.fraDate);
    t.dtpDate->setObjectName(tabControlName("dtpDate", i));
    t.dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    t.dtpDate->setCalendarPopup(true);
    QPushButton* cmdDate = logSearchButton(t.fraDate, tabControlName("cmdDate", i));
    dh->addWidget(t.dtpDate, 1);
    dh->addWidget(cmdDate);
    t.chkEmp = new QCheckBox(QStringLiteral("Activate"), page);
    t.chkEmp->setObjectName(tabControlName("chkEmp", i));
    t.fraSearch = new QGroupBox(QStringLiteral("      Search by Employee No."), page);
    t.fraSearch->setObjectName(tabControlName("fraSearch", i));
    auto* eh = new QHBoxLayout(t.fraSearch);
    t.txtSearch = new QLineEdit(t.fraSearch);
    t.txtSearch->setObjectName(tabControlName("txtSearch", i));
    ui::SearchBoxTyping::apply(*t.txtSearch);
    QPushButton* cmdSearch = logSearchButton(t.fraSearch, tabControlName("cmdSearch", i));
    eh->addWidget(t.txtSearch, 1);
    eh->addWidget(cmdSearch);
    top->addWidget(t.chkDate, 0, 0);
    top->addWidget(t.fraDate, 1, 0);
    top->addWidget(t.chkEmp, 0, 1);
    top->addWidget(t.fraSearch, 1, 1);
    v->addLayout(top);
    auto* list = new QGroupBox(page);
    list->setObjectName(tabControlName("fraList", i));
    auto* lv = new QVBoxLayout(list);
    t.grid = new ui::FlexGrid(list);
    t.grid->setObjectName(tabControlName("flexMSHList", i));
    // Without a fixed column, column 0 is an ordinary data column and holds the code.
    t.grid->setFixedCols(0);
    lv->addWidget(t.grid);
    v->addWidget(list, 1);
    sstabBF_->addTab(page, QString::fromLatin1(kBuildFileTabTexts[i].caption));
    tabs_.append(t);

    // The handlers capture the index and not a reference to t, which dies with this call, while
    // elements of tabs_ may move as the list grows. The check boxes use clicked, which
    // setChecked() doesn't emit, so when one handler unticks the other box the other handler
    // doesn't run.
    connect(t.chkDate, &QCheckBox::clicked, this, [this, i] { dateActivated(i); });
    connect(t.chkEmp, &QCheckBox::clicked, this, [this, i] { employeeActivated(i); });
    connect(cmdDate, &QPushButton::clicked, this, [this, i] { search(i); });
    connect(cmdSearch, &QPushButton::clicked, this, [this, i] { search(i); });
    connect(t.txtSearch, &QLineEdit::returnPressed, this, [this, i] { search(i); });
}

void frmBuildFileLogs::Form_Load() {
    sstabBF_->setCurrentIndex(0);
    for (int i = 0; i < tabs_.size(); ++i) {
        LogTab& t = tabs_[i];
        // With both frames disabled no search can start on a tab until one of its filters is
        // ticked.
        t.fraDate->setEnabled(false);
        t.fraSearch->setEnabled(false);
        t.chkDate->setChecked(false);
        t.chkEmp->setChecked(false);
        t.txtSearch->clear();
        t.dtpDate->setDate(QDate::currentDate());
        t.grid->Clear();
        t.grid->setRows(2);
        Grid_Init(i);
    }
}

// Keeps at most one filter active: ticking the date unticks the employee filter and disables its
// frame. Unticking the date enables nothing else, so the tab is then without a filter.
void frmBuildFileLogs::dateActivated(int i) {
    LogTab& t = tabs_[i];
    if (t.chkDate->isChecked()) {
        t.fraSearch->setEnabled(false);
        t.fraDate->setEnabled(true);
        t.chkEmp->setChecked(false);
    } else {
        t.fraDate->setEnabled(false);
    }
}

void frmBuildFileLogs::employeeActivated(int i) {
    LogTab& t = tabs_[i];
    if (t.chkEmp->isChecked()) {
        // The frame has to be enabled before the focus moves, because a box inside a disabled
        // frame can't take it.
        t.fraSearch->setEnabled(true);
        t.txtSearch->setFocus();
        t.fraDate->setEnabled(false);
        t.chkDate->setChecked(false);
    } else {
        t.fraSearch->setEnabled(false);
    }
}

// Grid_Init follows every load, including an empty or failed one, so the headings and widths are
// set again whatever the load did to the grid.
void frmBuildFileLogs::search(int i) {
    LoadBuildFileLogs(i);
    Grid_Init(i);
}

void frmBuildFileLogs::LoadBuildFileLogs(int i) {
    LogTab& t = tabs_[i];
    // Testing one box is enough: a search starts from inside an enabled frame, so if the employee
    // filter is off the date filter is on. An employee entry of " 1042 " gives the key "1042" with
    // mode "1"; the fifth of March gives a key beginning "03/05/" with mode "2".
    const bool byEmployee = t.chkEmp->isChecked();
    const QString key = byEmployee ? t.txtSearch->text().trimmed()
                                   : t.dtpDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    data::RecordSet rows;
    try {
        rows = data::connection().call(QStringLiteral("Davrelon..Davre_GetBuildFileLog"),
                                       {key, QString::fromLatin1(kLogRevenueCodes[i]),
                                        byEmployee ? QStringLiteral("1") : QStringLiteral("2")});
    } catch (const std::exception& e) {
        // A failed call leaves the rows of the previous search in the grid.
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
        return;
    }
    if (rows.recordCount() == 0) {
        t.grid->Clear();
        t.grid->setRows(2);
    } else {
        t.grid->setEnabled(true);
        data::setDataSource(*t.grid, rows);
    }
}

void frmBuildFileLogs::Grid_Init(int i) {
    ui::FlexGrid& g = *tabs_[i].grid;
    // The column count, the parts of the format string and the widths must agree at five. In the
    // format string "|" separates the columns and "<" aligns a column to the left.
    g.setCols(5);
    g.setFormatString(QStringLiteral("<Code |<Description |<Change Date |<User Name |<Remarks"));
    const int widths[] = {800, 2500, 1200, 2000, 4000};
    for (int c = 0; c < 5; ++c) {
        g.setColWidth(c, widths[c]);
    }
}

DAVRELON_WINDOW(frmBuildFileLogs) {
    return ui::loadedWindow<frmBuildFileLogs>();
}

}  // namespace masters
