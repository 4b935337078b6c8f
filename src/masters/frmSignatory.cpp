/*
 * Lists the signatories in a grid and lets the clerk add, edit, delete or activate one of them.
 * Each action takes the current row's code from the zero-width fourth column and its version from
 * versions_, and passes both on, so a change is made against the record as it was listed.
 * SignatoryList() rebuilds the grid and the version map together, and the actions call it
 * afterwards to keep the two in step. rowSelected() must hold before currentCode() is used.
 */
#include "masters/frmSignatory.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/Signatories.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "masters/MastersKit.h"
#include "masters/frmEntrySignatory.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "state/Lifetime.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

// The list's width (twips), of which the Active column takes a fifth.
constexpr int kSignatoryGridWidth = 7500;

}  // namespace

// Builds the grid and the button row and wires them; no data is read here, since Form_Load() fills
// the list.
frmSignatory::frmSignatory(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmSignatory"));
    setWindowTitle(QStringLiteral("Signatory BuildFile"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* fl = new QVBoxLayout(frame);
    flexMSHList_ = new ui::FlexGrid(frame);
    flexMSHList_->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    flexMSHList_->setFixedCols(0);
    flexMSHList_->setMinimumWidth(ui::twipsToPixels(kSignatoryGridWidth));
    // Key presses go to the table inside the grid, not to this window, so Space reaches
    // eventFilter() only through this filter.
    flexMSHList_->table()->installEventFilter(this);
    fl->addWidget(flexMSHList_);
    layout->addWidget(frame, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* add = masterButton(this, QStringLiteral("&Add"), QStringLiteral("cmdAdd"));
    QPushButton* edit = masterButton(this, QStringLiteral("&Edit"), QStringLiteral("cdmEdit"));
    QPushButton* del = masterButton(this, QStringLiteral("&Delete"), QStringLiteral("cmdDelete"));
    QPushButton* close = masterButton(this, QStringLiteral("&Close"), QStringLiteral("Command1"));
    for (QPushButton* b : {add, edit, del}) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(ui::twipsSize(8400, 5400));
    // Mode 1 opens the entry window blank, mode 2 with the current row's values.
    connect(add, &QPushButton::clicked, this, [this] { openEntry(1); });
    connect(edit, &QPushButton::clicked, this, [this] { openEntry(2); });
    connect(del, &QPushButton::clicked, this, &frmSignatory::cmdDelete_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(flexMSHList_, &ui::FlexGrid::DblClick, this, [this] {
        // A double click counts only in the Active column, index 2; on a name or capacity it does
        // nothing.
        if (flexMSHList_->MouseCol() == 2) {
            markActive();
        }
    });
}

void frmSignatory::Form_Load() {
    SignatoryList();
}

// Reloads grid and versions from the database and puts the selection back on the first signatory.
void frmSignatory::SignatoryList() {
    ui::FlexGrid& g = *flexMSHList_;
    g.Clear();
    g.setRows(2);
    g.setCols(4);
    // Declared outside the try so that a failed call leaves an empty set: after the message the
    // method runs on and ends with a blank, disabled grid and no versions.
    data::RecordSet rows;
    try {
        rows = data::connection().call(QStringLiteral("Davre_SignatoryList"));
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
    }
    versions_.clear();
    for (int r = 0; r < rows.recordCount(); ++r) {
        versions_.insert(rows.at(r, QStringLiteral("Code")).toLongLong(),
                         rows.at(r, QStringLiteral("RowVersion")).toLongLong());
    }
    if (rows.recordCount() > 0) {
        data::setDataSource(g, rows);
    }
    // Set after the data so that these headings stand over the loaded columns; the last one is
    // blank because its column holds the code.
    g.setFormatString(QStringLiteral("<Name |<Official Capacity |<Active |"));
    g.setCols(4);
    // 7500 / 5 gives 1500, so the columns take 3000, 3000 and 1500 twips, which add up to the full
    // width; the code column gets 0 and stays hidden.
    const int active = kSignatoryGridWidth / 5;
    g.setColWidth(0, active * 2);
    g.setColWidth(1, active * 2);
    g.setColWidth(2, active);
    g.setColWidth(3, 0);
    // An empty list disables the grid, which rowSelected() reads as nothing to act on.
    g.setEnabled(rows.recordCount() > 0);
    if (rows.recordCount() > 0) {
        g.setRow(1);
    }
}

// Blank or non-numeric text converts to 0, hence the rowSelected() check in the callers.
qint64 frmSignatory::currentCode() const {
    return flexMSHList_->TextMatrix(flexMSHList_->Row(), 3).trimmed().toLongLong();
}

// Row 0 is the heading, and the blank row of an empty list has no code, so neither counts as a
// selection.
bool frmSignatory::rowSelected() const {
    const int row = flexMSHList_->Row();
    return flexMSHList_->isEnabled() && row >= 1 && row < flexMSHList_->Rows() &&
           !flexMSHList_->TextMatrix(row, 3).trimmed().isEmpty();
}

void frmSignatory::openEntry(int mode) {
    auto& entry = ui::Instances::fresh<frmEntrySignatory>();
    entry.setMode(mode);
    if (mode == 1) {
        entry.setSignatoryName(QString());
        entry.setOfficialCapacity(QString());
    } else {
        if (!rowSelected()) {
            return;  // no signatory to edit
        }
        const int row = flexMSHList_->Row();
        entry.setSignatoryName(flexMSHList_->TextMatrix(row, 0));
        entry.setOfficialCapacity(flexMSHList_->TextMatrix(row, 1));
        entry.setCode(currentCode());
        // The version as listed, not a newly read one, goes along with the code.
        entry.setVersion(shownVersion(currentCode()));
    }
    entry.showModal();
    // Without a saved change the list keeps its rows and its selection.
    if (entry.Updated()) {
        SignatoryList();
    }
}

// Selection, supervisor and question are passed in this order, and each can end the method before
// anything is removed.
void frmSignatory::cmdDelete_Click() {
    if (!rowSelected()) {
        return;
    }
    if (!supervisorAllows(QStringLiteral("Delete Signatory"))) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete?"), ui::vbYesNo + ui::vbQuestion) !=
        ui::vbYes) {
        return;
    }
    try {
        data::signatories::remove(
            data::connection(),
            data::signatories::opened(currentCode(), shownVersion(currentCode())));
    } catch (const std::exception& e) {
        ui::showSaveFailure(e);
    }
    // Runs after a failure too, so the next attempt works with current versions.
    SignatoryList();
}

void frmSignatory::markActive() {
    if (!rowSelected()) {
        return;
    }
    const int row = flexMSHList_->Row();
    try {
        data::signatories::markActive(
            data::connection(),
            data::signatories::opened(currentCode(), shownVersion(currentCode())));
    } catch (const std::exception& e) {
        // Refused when the signatory changed since it was listed: the list shows it again.
        ui::showSaveFailure(e);
        SignatoryList();
        return;
    }
    // The new active signatory is also copied into the claim record in memory. This must come
    // before the reload, which selects row 1 and may reorder the rows, so that row could then hold
    // another name.
    outside::Signatories& current =
        state::ensure(outside::components().objClaimRecord).Signatories();
    current.setSignatoryName(flexMSHList_->TextMatrix(row, 0).trimmed());
    current.setOfficialCapacity(flexMSHList_->TextMatrix(row, 1).trimmed());
    SignatoryList();
}

bool frmSignatory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flexMSHList_->table() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        markActive();
        // Returning true keeps Space from reaching the table as well.
        return true;
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmSignatory) {
    return ui::loadedWindow<frmSignatory>();
}

}  // namespace masters
