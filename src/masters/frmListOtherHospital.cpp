/*
 * Shows, read-only, the confinements in other hospitals for the admission in idNum_. Form_Load
 * asks the stored procedure for the rows and binds any it finds to the grid, then Grid_Init lays
 * out the headings and widths. idNum_ has to be set before Form_Load runs, because it is the
 * call's only argument.
 */
#include "masters/frmListOtherHospital.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace masters {

frmListOtherHospital::frmListOtherHospital(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmListOtherHospital"));
    setWindowTitle(QStringLiteral("List of Confinement in Other Hospital"));
    auto* layout = new QVBoxLayout(this);
    grdOtherHospital_ = new ui::FlexGrid(this);
    grdOtherHospital_->setObjectName(QStringLiteral("grdOtherHospital"));
    layout->addWidget(grdOtherHospital_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdExit_ = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setAutoDefault(false);
    buttons->addWidget(cmdExit_);
    layout->addLayout(buttons);
    resize(ui::twipsSize(13200, 4800));
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmListOtherHospital::Form_Load() {
    grdOtherHospital_->Clear();
    // Two rows are the heading and one blank line, which is what stays on screen when the call
    // fails or finds nothing.
    grdOtherHospital_->setRows(2);
    data::RecordSet rows;
    try {
        rows = data::connection().call(QStringLiteral("Davrelon..Davre_ConfinementinOtherHospital"),
                                       {idNum_});
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
    }
    if (rows.recordCount() > 0) {
        grdOtherHospital_->setEnabled(true);
        data::setDataSource(*grdOtherHospital_, rows);
    }
    // Comes after the binding, so these columns and headings apply whether or not rows were bound.
    Grid_Init();
}

void frmListOtherHospital::Grid_Init() {
    ui::FlexGrid& g = *grdOtherHospital_;
    g.setCols(8);
    g.setFixedCols(1);
    // The empty first entry is the fixed column; "<" aligns a column left and ">" right, so the
    // amounts line up on the right.
    g.setFormatString(
        QStringLiteral("|<Member # |<Confinement Period |<Hospital Name |>Room and Board |>Drugs "
                       "|>Others |>OR Fee"));
    // One width in twips for each of the eight columns; setCols, the format string and the loop
    // bound have to change together with it.
    const int widths[] = {200, 1500, 2000, 3000, 1500, 1500, 1500, 1500};
    for (int c = 0; c < 8; ++c) {
        g.setColWidth(c, widths[c]);
    }
}

DAVRELON_WINDOW(frmListOtherHospital) {
    return ui::loadedWindow<frmListOtherHospital>();
}

}  // namespace masters
