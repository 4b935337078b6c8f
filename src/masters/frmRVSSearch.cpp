/*
 * Lists the scale entries that match a search text and keeps the key of the one chosen. The caller
 * sets the search text before showing the window and reads RVS() after it closes. Form_Load fills
 * the grid; choose stores the hidden key of the current row, and closeWithoutChoice empties it, so
 * an empty key means no choice.
 */
#include "masters/frmRVSSearch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace masters {

frmRVSSearch::frmRVSSearch(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmRVSSearch"));
    setWindowTitle(QStringLiteral("Search RVS"));
    auto* layout = new QVBoxLayout(this);
    flexMSH_ = new ui::FlexGrid(this);
    flexMSH_->setObjectName(QStringLiteral("flexMSH"));
    flexMSH_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(flexMSH_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdOK_, cmdClose_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(ui::twipsSize(7200, 5400));
    connect(cmdOK_, &QPushButton::clicked, this, &frmRVSSearch::choose);
    connect(cmdClose_, &QPushButton::clicked, this, &frmRVSSearch::closeWithoutChoice);
    connect(flexMSH_, &ui::FlexGrid::DblClick, this, &frmRVSSearch::choose);
    // Enter in the grid arrives as key 13 and counts as OK, like a double click.
    connect(flexMSH_, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 13) {
            choose();
        }
    });
}

void frmRVSSearch::Form_Load() {
    // Cleared first, so a choice from an earlier showing cannot be taken for this one.
    rvs_.clear();
    flexMSH_->Clear();
    flexMSH_->setFixedCols(0);
    flexMSH_->setRows(2);
    flexMSH_->setCols(2);
    data::RecordSet rows;
    try {
        rows = data::connection().call(QStringLiteral("Davre_ListRVS"), {searchString_});
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
    }
    if (rows.recordCount() > 0) {
        data::setDataSource(*flexMSH_, rows);
    }
    // The heading of the description; the key column is not seen.
    flexMSH_->setCols(2);
    flexMSH_->setTextMatrix(0, 0, QStringLiteral("RVS Description"));
    flexMSH_->setTextMatrix(0, 1, QString());
    flexMSH_->setColAlignment(0, ui::FlexGrid::flexAlignLeftCenter);
    flexMSH_->setColWidth(0, ui::pixelsToTwips(flexMSH_->table()->viewport()->width()));
    // Width 0 hides the key, but choose can still read it from column 1.
    flexMSH_->setColWidth(1, 0);
    if (flexMSH_->Rows() > 1) {
        flexMSH_->setRow(1);
    }
}

// Row 0 is the heading and gives an empty key, as does the blank row of an empty list. The window
// closes either way.
void frmRVSSearch::choose() {
    const int row = flexMSH_->Row();
    rvs_ = row >= 1 && row < flexMSH_->Rows() ? flexMSH_->TextMatrix(row, 1) : QString();
    accept();
}

void frmRVSSearch::closeWithoutChoice() {
    rvs_.clear();
    reject();
}

void frmRVSSearch::keyPressEvent(QKeyEvent* event) {
    // Escape is caught here so that it takes the same path as the Close button.
    if (event->key() == Qt::Key_Escape) {
        closeWithoutChoice();
        return;
    }
    ui::LoadedWindow::keyPressEvent(event);
}

}  // namespace masters
