/*
 * Lists claims by purge category, period and last name, and lets a user mark them and delete the
 * marked ones. A search stores the category number in purgeType_ and Load_Marked fills the grid,
 * which then serves as the working state: tagging and deleting read the mark, the admission number
 * and the name straight from its cells. Tagging and both deletions ask supervisorAllows first and
 * the user second. After an attempted deletion the search runs again, so the grid follows the
 * database.
 */
#include "masters/frmPurging.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "data/AdditionalClass.h"
#include "data/Db.h"
#include "data/MasterFileLookups.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "data/widgets/GridSource.h"
#include "masters/MastersKit.h"
#include "state/Lifetime.h"
#include "ui/DateBox.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

// Captions in list order; each position pairs with the same position in kPurgeTypes, so the two
// arrays must be reordered or extended together.
constexpr const char* kPurgeCategories[] = {
    "ALL ITEMS MARKED FOR PURGING", "FULLY PAID PATIENTS", "DAVRELON REFUNDABLE", "UNDER PAYMENT",
    "DISAPPROVED CLAIMS",
};
// The number sent to the procedure for each caption. Position 0, all marked items, sends 5, and
// position 3, under payment, sends 3.
constexpr int kPurgeTypes[] = {5, 1, 2, 3, 4};

// Fixes the column numbers used below: 1 is the mark, 2 the admission number and 4 the full name.
// Moving a heading here means changing those indexes as well.
const QString kPurgingFormat = QStringLiteral(
    " |Marked|ADM #    |Hosp #   |Full Name                             |Confinement       "
    "           ");
// Both deletions compare the mark cell with exactly this text, while tagging treats any non-blank
// cell as marked.
const QString kPurgeMark = QStringLiteral("*");

// The employee who may print the deleted claims' logbook (none: no one).
QString purgeReportUser() {
    return QSettings().value(QStringLiteral("Purging/ReportUser")).toString().trimmed();
}

// Dates travel to the procedure and the report as text with month first, so 5 March 2024 becomes
// "03/05/2024".
QString purgingDate(const QDateEdit* box) {
    return box->date().toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

// Gives -1 for a position outside 0 to 4, including the -1 a combo box reports when nothing is
// selected. The bound 5 is the length of kPurgeTypes.
int frmPurging::purgeTypeAt(int position) {
    return position >= 0 && position < 5 ? kPurgeTypes[position] : -1;
}

frmPurging::frmPurging(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmPurging"));
    setWindowTitle(QStringLiteral("Purging"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    cmbPurging_ = new QComboBox(this);
    cmbPurging_->setObjectName(QStringLiteral("cmbPurging"));
    DTstart_ = new ui::DateBox(this);
    DTstart_->setObjectName(QStringLiteral("DTstart"));
    DTend_ = new ui::DateBox(this);
    DTend_->setObjectName(QStringLiteral("DTend"));
    for (QDateEdit* d : {DTstart_, DTend_}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    QPushButton* search =
        masterButton(this, QStringLiteral("&Start Search"), QStringLiteral("cmdSearch"));
    top->addWidget(cmbPurging_, 0, 0, 1, 4);
    top->addWidget(new QLabel(QStringLiteral("Start Date"), this), 1, 0);
    top->addWidget(DTstart_, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("End Date"), this), 1, 2);
    top->addWidget(DTend_, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("LastName"), this), 2, 0);
    top->addWidget(txtName_, 2, 1, 1, 2);
    top->addWidget(search, 2, 3);
    layout->addLayout(top);
    auto* frame = new QGroupBox(QStringLiteral("Repords to Purge"), this);
    auto* fl = new QVBoxLayout(frame);
    gridPurging_ = new ui::FlexGrid(frame);
    gridPurging_->setObjectName(QStringLiteral("gridPurging"));
    gridPurging_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    fl->addWidget(gridPurging_);
    layout->addWidget(frame, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* tag =
        masterButton(this, QStringLiteral("&Tag Selected"), QStringLiteral("cmdTag"));
    QPushButton* del = masterButton(this, QStringLiteral("&Delete"), QStringLiteral("cmdDelete"));
    QPushButton* all =
        masterButton(this, QStringLiteral("Delete &All"), QStringLiteral("cmdDeleteAll"));
    cmdReport_ = masterButton(this, QStringLiteral("&Deleted Rep."), QStringLiteral("cmdReport"));
    QPushButton* close = masterButton(this, QStringLiteral("&Close"), QStringLiteral("cmdClose"));
    for (QPushButton* b : {tag, del, all, cmdReport_}) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(ui::twipsSize(10200, 6600));

    connect(search, &QPushButton::clicked, this, &frmPurging::cmdSearch_Click);
    connect(tag, &QPushButton::clicked, this, &frmPurging::tagCurrent);
    // A double click and the Enter key (13) run the same method as the Tag button, so the
    // supervisor check and the question apply to all three.
    connect(gridPurging_, &ui::FlexGrid::DblClick, this, &frmPurging::tagCurrent);
    connect(gridPurging_, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 13) {
            tagCurrent();
        }
    });
    connect(del, &QPushButton::clicked, this, &frmPurging::cmdDelete_Click);
    connect(all, &QPushButton::clicked, this, &frmPurging::cmdDeleteAll_Click);
    connect(cmdReport_, &QPushButton::clicked, this, &frmPurging::cmdReport_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPurging::Form_Load() {
    Init_Table();
}

// Resets the filters and empties the grid without searching; rows appear only once a search is
// started.
void frmPurging::Init_Table() {
    cmbPurging_->clear();
    for (const char* item : kPurgeCategories) {
        cmbPurging_->addItem(QString::fromLatin1(item));
    }
    cmbPurging_->setCurrentIndex(0);
    for (QDateEdit* d : {DTend_, DTstart_}) {
        d->setDate(ui::limitToToday(*d));
    }
    const QString reportUser = purgeReportUser();
    // The setting must be filled in as well as match. Without the first test, an empty setting
    // would match an empty employee code and show the button.
    cmdReport_->setVisible(!reportUser.isEmpty() && reportUser == data::employeeCode());
    gridPurging_->Clear();
    gridPurging_->setRows(2);
    gridPurging_->setFormatString(kPurgingFormat);
}

// An unselected list gives -1 and leaves purgeType_ at its last value, which starts as 5 or is
// whatever setPurgeType stored. The deletions call this too, so their reload uses the filters as
// they stand at that moment, not those that filled the list.
void frmPurging::cmdSearch_Click() {
    const int type = purgeTypeAt(cmbPurging_->currentIndex());
    if (type > 0) {
        purgeType_ = type;
    }
    Load_Marked();
}

void frmPurging::Load_Marked() {
    ui::HourGlass wait;
    data::RecordSet rows;
    try {
        rows = data::connection().call(QStringLiteral("Davrelon.dbo.Davre_PatientLoadForPurging"),
                                       {purgingDate(DTstart_), purgingDate(DTend_),
                                        QString::number(purgeType_), txtName_->text()});
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
    }
    // A failed call also arrives here with no rows, so the earlier list is cleared and its rows
    // can no longer be tagged or deleted.
    if (rows.recordCount() == 0) {
        gridPurging_->Clear();
        gridPurging_->setRows(2);
        ui::MsgBox(QStringLiteral("No record found."), ui::vbInformation,
                   QStringLiteral("Message"));
    } else {
        data::setDataSource(*gridPurging_, rows);
    }
    // Set again after either branch, since clearing or binding can replace the headings.
    gridPurging_->setFormatString(kPurgingFormat);
}

// Toggles the mark of the current row. A row with "*" sends false and ends up blank; a blank row
// sends true and ends up with "*".
void frmPurging::tagCurrent() {
    if (!supervisorAllows(QStringLiteral("Tag Selected"))) {
        return;
    }
    const int row = gridPurging_->Row();
    // Row 0 is the heading. The blank row of an empty list passes this test and is stopped by the
    // empty admission number below.
    if (row < 1 || row >= gridPurging_->Rows()) {
        return;
    }
    const QString idNum = gridPurging_->TextMatrix(row, 2);
    if (idNum.trimmed().isEmpty()) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are sure you want to Tag/Untaged this record for purging?"),
                   ui::vbYesNo + ui::vbQuestion, QStringLiteral("QUESTION")) != ui::vbYes) {
        ui::MsgBox(QStringLiteral("Cancelled"));
        return;
    }
    const bool marked = !gridPurging_->TextMatrix(row, 1).trimmed().isEmpty();
    try {
        data::masterfiles::markForPurging(data::connection(), idNum, !marked, data::employeeCode());
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
        return;
    }
    // The cell changes only after the database call has returned without an exception, so a failed
    // call leaves the old mark on screen.
    gridPurging_->setTextMatrix(row, 1, marked ? QString() : kPurgeMark);
}

// Deletes the current row only if it carries the mark; an unmarked row is passed over without a
// message.
void frmPurging::cmdDelete_Click() {
    if (!supervisorAllows(QStringLiteral("Delete (Purging)"))) {
        return;
    }
    const int row = gridPurging_->Row();
    if (row < 1 || row >= gridPurging_->Rows() || gridPurging_->TextMatrix(row, 1) != kPurgeMark) {
        return;
    }
    const QString idNum = gridPurging_->TextMatrix(row, 2);
    if (ui::MsgBox(QStringLiteral("Permanently delete this record?"), ui::vbYesNo + ui::vbQuestion,
                   QStringLiteral("Message")) != ui::vbYes) {
        ui::MsgBox(QStringLiteral("Cancelled"), ui::vbInformation);
        return;
    }
    try {
        state::ensure(data::shared().objAdditionalClass).PurgeData(idNum);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
        // Reloads after a failure too, so the list shows what the database holds now.
        cmdSearch_Click();
        return;
    }
    // The name is read from the grid before the reload, which replaces the rows and could put
    // another claim at this index.
    ui::MsgBox(gridPurging_->TextMatrix(row, 4) + QStringLiteral(" was successfully deleted"),
               ui::vbInformation);
    cmdSearch_Click();
}

// Works through the rows in the grid, not through everything marked in the database: a marked
// claim outside the current search is left alone.
void frmPurging::cmdDeleteAll_Click() {
    if (!supervisorAllows(QStringLiteral("Delete All"))) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Permanently delete this all marked record?"),
                   ui::vbYesNo + ui::vbQuestion, QStringLiteral("Message")) != ui::vbYes) {
        ui::MsgBox(QStringLiteral("Cancelled"), ui::vbInformation);
        return;
    }
    qint64 deleted = 0;
    // The grid is not touched inside the loop, so the row numbers stay valid until the reload at
    // the end.
    for (int row = 1; row < gridPurging_->Rows(); ++row) {
        if (gridPurging_->TextMatrix(row, 1) != kPurgeMark) {
            continue;
        }
        try {
            // Each claim is purged in a transaction of its own.
            state::ensure(data::shared().objAdditionalClass)
                .PurgeData(gridPurging_->TextMatrix(row, 2));
        } catch (const std::exception& e) {
            // The first failure ends the run. If the third of five marked claims fails, the
            // message reports 2; those two stay deleted and the last two are not tried.
            ui::MsgBox(data::errorDescription(e) + QStringLiteral("\n\n") +
                           QString::number(deleted) + QStringLiteral("  Record Deleted!"),
                       ui::vbCritical, QStringLiteral("Message"));
            cmdSearch_Click();
            return;
        }
        ++deleted;
    }
    ui::MsgBox(QString::number(deleted) + QStringLiteral("  Record Deleted!"), ui::vbInformation,
               QStringLiteral("Message"));
    cmdSearch_Click();
}

// The report takes its period from the date boxes as they stand, independent of the rows in the
// grid. The viewer window is looked up by name first, so an unregistered one gives a message
// instead of an attempt to open it.
void frmPurging::cmdReport_Click() {
    const QString viewer = QStringLiteral("frmView");
    if (!ui::Windows::has(viewer)) {
        ui::MsgBox(QStringLiteral("The report is not available yet."), ui::vbInformation);
        return;
    }
    ui::Windows::open(viewer, {{QStringLiteral("WhatReport"), 26},
                               {QStringLiteral("StartDate"), purgingDate(DTstart_)},
                               {QStringLiteral("EndDate"), purgingDate(DTend_)}});
}

DAVRELON_WINDOW(frmPurging) {
    return ui::loadedWindow<frmPurging>();
}

}  // namespace masters
