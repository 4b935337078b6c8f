/*
 * Lists underpaid or unpaid claims and marks the ticked ones as denied in one batch. The option
 * buttons and the type box decide a list code, which a search stores in strtype_; the list, the
 * totals and the update all work from that stored code. A tick lives in the grid itself, as "1" or
 * "0" in a zero-width last column, with an icon in column 0 as its visible sign. The batch update
 * reads those flags back, calls the server for each ticked row inside one transaction, then
 * fetches the list again.
 */
#include "status/frmBatchUpdateDeniedClaims.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "status/StatusWindow.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/StandardIcons.h"
#include "ui/Windows.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace status {

namespace {

// Column 4 supplies the first argument of the update procedure, so it must follow the column order
// of the list procedure's result.
constexpr int kColIdNum = 4;
constexpr int kColFlag = 13;
// One width for each of the 14 columns, 0 to 13. Columns 3 and 13 get 0, which keeps the flag
// column out of sight. Form_Load takes the column count from this list, so it must stay long
// enough to reach kColFlag.
const QList<int> kWidths = {250, 3400, 1550, 0, 900, 950, 1100, 1100, 800, 800, 800, 800, 1000, 0};

}  // namespace

// A date in 2024 gives "2022 Downwards". The text is more than a heading: it becomes the frame's
// title, which cmdBatchUpdate_Click sends to the server with each claim, so rewording it changes
// what is sent.
QString frmBatchUpdateDeniedClaims::captionFor(const QDate& today) {
    return QString::number(today.year() - 2) + QStringLiteral(" Downwards");
}

frmBatchUpdateDeniedClaims::frmBatchUpdateDeniedClaims(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmBatchUpdateDeniedClaims"));
    setWindowTitle(QStringLiteral("Batch Update Claims for Denial"));
    auto* layout = new QVBoxLayout(this);
    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QVBoxLayout(Frame1_);
    auto* options = new QHBoxLayout;
    optUnderPaid_[0] = new QRadioButton(QStringLiteral("Underpaid Claims"), Frame1_);
    optUnderPaid_[0]->setObjectName(QStringLiteral("optUnderPaid(0)"));
    optUnderPaid_[1] = new QRadioButton(QStringLiteral("Unpaid Claims"), Frame1_);
    optUnderPaid_[1]->setObjectName(QStringLiteral("optUnderPaid(1)"));
    cmbType_ = new QComboBox(Frame1_);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    cmbType_->addItems({QStringLiteral("W/ Break Down"), QStringLiteral("W/O Break Down")});
    options->addWidget(optUnderPaid_[0]);
    options->addWidget(cmbType_);
    options->addWidget(optUnderPaid_[1]);
    options->addStretch(1);
    frame->addLayout(options);
    grdClaims_ = makeStatusGrid(Frame1_, QStringLiteral("grdClaims"), frame);
    auto* frameButtons = new QHBoxLayout;
    chkSelectAll_ = new QCheckBox(QStringLiteral("Select All"), Frame1_);
    chkSelectAll_->setObjectName(QStringLiteral("chkSelectAll"));
    QPushButton* update =
        makeButton(Frame1_, QStringLiteral("Batch Update"), QStringLiteral("cmdBatchUpdate"));
    QPushButton* exit = makeButton(Frame1_, QStringLiteral("Exit"), QStringLiteral("Command1"));
    frameButtons->addWidget(chkSelectAll_);
    frameButtons->addStretch(1);
    frameButtons->addWidget(update);
    frameButtons->addWidget(exit);
    frame->addLayout(frameButtons);
    layout->addWidget(Frame1_, 1);

    cmdSearch_ = makeButton(this, QStringLiteral("Search"), QStringLiteral("cmdSearch"));
    layout->addWidget(cmdSearch_, 0, Qt::AlignLeft);

    frmTotal_ = new QGroupBox(QStringLiteral("To be converted as SELF-PAY:"), this);
    frmTotal_->setObjectName(QStringLiteral("frmTotal"));
    frmTotal_->setStyleSheet(QStringLiteral("QGroupBox { color: red; font-weight: bold; }"));
    auto* totals = new QFormLayout(frmTotal_);
    const auto total = [this](const char* name) {
        auto* l = new QLabel(frmTotal_);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QStringLiteral("color: black; font-weight: normal;"));
        return l;
    };
    lblRemaining_ = total("lblRemaining");
    lblClaim_ = total("lblClaim");
    lblPayment_ = total("lblPayment");
    lblBalance_ = total("lblBalance");
    totals->addRow(QStringLiteral("Claims remaining:"), lblRemaining_);
    totals->addRow(QStringLiteral("Total Hospital Claim:  P"), lblClaim_);
    totals->addRow(QStringLiteral("Total Payments:  P"), lblPayment_);
    totals->addRow(QStringLiteral("Total Balance:  P"), lblBalance_);
    layout->addWidget(frmTotal_);

    // Unpaid claims have no break-down choice, so a search is possible at once.
    connect(optUnderPaid_[1], &QRadioButton::clicked, this, [this] {
        cmdSearch_->setEnabled(true);
        cmbType_->setEnabled(false);
    });
    // Underpaid claims need a break-down choice first, so Search waits for cmbType_. This applies
    // even if an entry is already showing; picking the same entry again is enough, because
    // activated fires without a change of index.
    connect(optUnderPaid_[0], &QRadioButton::clicked, this, [this] {
        cmdSearch_->setEnabled(false);
        cmbType_->setEnabled(true);
    });
    connect(cmbType_, &QComboBox::activated, this, [this] { cmdSearch_->setEnabled(true); });
    connect(cmdSearch_, &QPushButton::clicked, this, &frmBatchUpdateDeniedClaims::cmdSearch_Click);
    connect(update, &QPushButton::clicked, this, &frmBatchUpdateDeniedClaims::cmdBatchUpdate_Click);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdClaims_, &ui::FlexGrid::DblClick, this, [this] {
        const int row = grdClaims_->Row();
        if (row >= 1) {
            // Double-clicking toggles the row: "0" becomes ticked, any other text becomes
            // unticked. Row 0 is the header and is left alone.
            select(row, grdClaims_->TextMatrix(row, kColFlag) == QLatin1String("0"));
        }
    });
    // The clicked signal comes from the user's action only, not from setChecked, so code that
    // changes the box does not touch the rows.
    connect(chkSelectAll_, &QCheckBox::clicked, this, [this](bool ticked) {
        chkSelectAll_->setText(ticked ? QStringLiteral("Unselect All")
                                      : QStringLiteral("Select All"));
        for (int r = 1; r < grdClaims_->Rows(); ++r) {
            select(r, ticked);
        }
    });
}

// Sets the starting state by hand, because setChecked does not emit clicked and the option
// buttons' handlers therefore do not run. Index -1 leaves the break-down unchosen, which is why
// Search starts disabled. The column count is set before ResetSelection, which writes to column
// 13.
void frmBatchUpdateDeniedClaims::Form_Load() {
    resize(width(), ui::twipsToPixels(5550));
    Frame1_->setTitle(captionFor(QDate::currentDate()));
    optUnderPaid_[0]->setChecked(true);
    cmbType_->setEnabled(true);
    cmbType_->setCurrentIndex(-1);
    cmdSearch_->setEnabled(false);
    frmTotal_->setVisible(false);
    grdClaims_->setCols(static_cast<int>(kWidths.size()));
    for (int c = 0; c < kWidths.size(); ++c) {
        grdClaims_->setColWidth(c, kWidths[c]);
    }
    ResetSelection();
}

// Keeps the flag and its icon together; change a tick through here only. The flag text is what the
// batch update reads, the icon is just for the eye. A table cell that was never filled has no
// item, in which case the flag is still written but no icon is shown.
void frmBatchUpdateDeniedClaims::select(int row, bool selected) {
    grdClaims_->setTextMatrix(row, kColFlag, selected ? QStringLiteral("1") : QStringLiteral("0"));
    if (QTableWidgetItem* mark = grdClaims_->table()->item(row, 0)) {
        mark->setIcon(selected ? ui::standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
    }
}

void frmBatchUpdateDeniedClaims::ResetSelection() {
    for (int r = 1; r < grdClaims_->Rows(); ++r) {
        select(r, false);
    }
}

// Turns the choices into the server's list code: underpaid with break-down is "2", underpaid
// without is "0", unpaid is "1". The code is stored rather than worked out again later, so an
// update still matches the list on screen when the options have been changed since the search.
void frmBatchUpdateDeniedClaims::cmdSearch_Click() {
    frmTotal_->setVisible(true);
    if (optUnderPaid_[0]->isChecked()) {
        strtype_ = cmbType_->currentIndex() == 0 ? QStringLiteral("2") : QStringLiteral("0");
    } else {
        strtype_ = QStringLiteral("1");
    }
    GetList();
}

void frmBatchUpdateDeniedClaims::GetList() {
    ui::HourGlass wait;
    // Takes the tick icons off the old rows, so that none is left beside a claim of the next list.
    for (int r = 0; r < grdClaims_->Rows(); ++r) {
        for (int c = 0; c < grdClaims_->Cols(); ++c) {
            if (QTableWidgetItem* item = grdClaims_->table()->item(r, c)) {
                item->setIcon(QIcon());
            }
        }
    }
    grdClaims_->Clear();
    try {
        const data::RecordSet rows = data::connection().call(
            QStringLiteral("Davrelon..DavreRep_GetListofDeniedClaims"), {strtype_});
        if (rows.recordCount() > 0) {
            data::setDataSource(*grdClaims_, rows);
            for (int c = 0; c < kWidths.size(); ++c) {
                // The widths are applied again after the new data is bound, and ResetSelection
                // then writes "0" in each row's flag, whatever the result held there.
                // Double-clicking relies on that "0" to tick a row the first time.
                grdClaims_->setColWidth(c, kWidths[c]);
            }
            ResetSelection();
            resize(width(), ui::twipsToPixels(6870));
            // LoadInfo has no error handling of its own; a database error in it ends in the catch
            // below, with the list already shown.
            LoadInfo();
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

// Fills the totals from the first row of the result, using the same list code as the grid. The
// figures cover the list as the server counts it, not the ticked rows. With no row the labels keep
// their text.
void frmBatchUpdateDeniedClaims::LoadInfo() {
    data::RecordSet totals = data::connection().call(
        QStringLiteral("Davrelon..DavreRep_GetTotalOfDeniedClaims"), {strtype_});
    if (totals.recordCount() == 0) {
        return;
    }
    totals.moveFirst();
    const QString money = QStringLiteral("###,###,##0.00");
    lblRemaining_->setText(totals.text(QStringLiteral("ctr")));
    lblClaim_->setText(ui::Format(totals.value(QStringLiteral("Claim")), money));
    lblPayment_->setText(ui::Format(totals.value(QStringLiteral("Payments")), money));
    lblBalance_->setText(ui::Format(totals.value(QStringLiteral("Balance")), money));
}

// Writes the ticked claims with the procedure that fits the listed kind: "1" and "2" share one,
// "0" has its own. With any other code the name stays empty, nothing is written and the list is
// simply fetched again.
void frmBatchUpdateDeniedClaims::cmdBatchUpdate_Click() {
    QString procedure;
    if (strtype_ == QLatin1String("1") || strtype_ == QLatin1String("2")) {
        procedure = QStringLiteral("Davrelon..Davre_UpdatePaymentDenied");
    } else if (strtype_ == QLatin1String("0")) {
        procedure = QStringLiteral("Davrelon..Davre_UpdatePDWithoutBreakDown");
    }
    if (!procedure.isEmpty()) {
        // All the ticked claims or none.
        try {
            data::Db& db = data::connection();
            data::Transaction transaction(db);
            for (int r = 1; r < grdClaims_->Rows(); ++r) {
                if (grdClaims_->TextMatrix(r, kColFlag) == QLatin1String("1")) {
                    // The claim's number comes from its own row; the 1, the frame's title and the
                    // employee code are the same for the whole batch.
                    db.call(procedure, {grdClaims_->TextMatrix(r, kColIdNum), 1, Frame1_->title(),
                                        data::employeeCode()});
                }
            }
            // Reached only when each call has succeeded; a DbError jumps past it, so the batch is
            // not committed.
            transaction.commit();
        } catch (const data::DbError& e) {
            ui::showSaveFailure(e);
            // Leaving here skips the reload, so the ticks stay and the user can try again without
            // choosing the claims anew.
            return;
        }
    }
    // Reloading shows what the server now lists under the same code and clears the ticks, so a
    // second click does not send the same rows again.
    GetList();
}

DAVRELON_WINDOW(frmBatchUpdateDeniedClaims) {
    return ui::loadedWindow<frmBatchUpdateDeniedClaims>();
}

DAVRELON_COMMAND(frmDavrelon, mnuBatchUpdate) {
    // The window is opened by name, so this text must stay the same as the name in DAVRELON_WINDOW
    // above.
    ui::Windows::open(QStringLiteral("frmBatchUpdateDeniedClaims"));
}

}  // namespace status
