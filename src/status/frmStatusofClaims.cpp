/*
 * Lists the claim status rows of a period and opens the report viewer for the same period.
 * StartDate and EndDate must be set before Form_Load; they are kept as text and passed unchanged
 * both to the stored procedure and to the viewer, which keeps the list and its print on the same
 * dates.
 */
#include "status/frmStatusofClaims.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "printing/frmView.h"
#include "status/StatusWindow.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace status {

frmStatusofClaims::frmStatusofClaims(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmStatusofClaims"));
    setWindowTitle(QStringLiteral("Claim Status"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("List Of Claim Status"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    heading->setFont(f);
    layout->addWidget(heading);
    grdClaimStatus_ = makeStatusGrid(this, QStringLiteral("grdClaimStatus"), layout);
    // No column is fixed: the first one holds the admission number, a data value, and not a row
    // number.
    grdClaimStatus_->setFixedCols(0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* print = makeButton(this, QStringLiteral("Print"), QStringLiteral("cmdPrint"));
    QPushButton* exit = makeButton(this, QStringLiteral("Exit"), QStringLiteral("cmdExit"));
    buttons->addWidget(print);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    resize(ui::twipsSize(12000, 6000));
    connect(print, &QPushButton::clicked, this, &frmStatusofClaims::cmdPrint_Click);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmStatusofClaims::Form_Load() {
    data::RecordSet rows;
    // After a database error the record set stays empty, and the grid is still given its headers
    // and widths.
    try {
        rows = data::connection().call(QStringLiteral("Davrelon..Davre_ClaimStatus"),
                                       {startDate_, endDate_});
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
    showRows(*grdClaimStatus_, rows,
             QStringLiteral("<Adm. Number |^Transmital Date |^Processed Date |^PHIC Received "
                            "Date |^Reason Denied"),
             {1500, 2000, 2000, 2000, 4000}, false);
}

void frmStatusofClaims::cmdPrint_Click() {
    ui::HourGlass wait;
    // The dates and the report kind have to be set before Show, which opens the report with them.
    printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
    viewer.setStartDate(startDate_);
    viewer.setEndDate(endDate_);
    viewer.setWhatReport(41);
    viewer.Show(true);
}

DAVRELON_WINDOW(frmStatusofClaims) {
    return ui::loadedWindow<frmStatusofClaims>();
}

}  // namespace status
