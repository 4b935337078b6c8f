/*
 * Runs the common course of the slashing windows: opening, activation, tagging items and handing
 * the result to the opener. beginOpening resets the state and locks the controls, and
 * openForViewing or unlockAfterActivation opens them again. The items vector stands behind the
 * grid, element r - 1 in row r, and tags, colours and totals are taken from it. A tag goes through
 * storeTag before items and the grid change, so a failed store leaves both alone. The Close
 * button, reject and closeEvent all pass through handBackOnce, which collects the posts and
 * closing data once per opening.
 */
#include "adjustments/SlashingDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <exception>

#include "adjustments/SlashingGrid.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"

namespace adjustments {

SlashingDialog::SlashingDialog(const QString& name, const QString& caption,
                               const QString& slashedTotalName, const QStringList& extra,
                               int columns, bool coloured, QWidget* parent)
    : QDialog(parent), columns_(columns), coloured_(coloured) {
    setObjectName(name);
    setWindowTitle(caption);
    controls = SlashingLayout::build(*this, slashedTotalName, extra);
    connect(controls.cmdActivate, &QPushButton::clicked, this, [this] { cmdActivate_Click(); });
    // The activated signal fires only for a choice made by the user, so clearing the index in
    // beginOpening does not start a search.
    connect(controls.cmbSearch, qOverload<int>(&QComboBox::activated), this,
            [this] { cmbSearch_Click(); });
    connect(controls.cmdExit, &QPushButton::clicked, this, [this] { closeWithHandBack(); });
    connect(controls.grdCompensable, &ui::FlexGrid::DblClick, this, [this] { tagCurrentItem(); });
    connect(controls.grdCompensable, &ui::FlexGrid::KeyPress, this, [this](int key) {
        if (key == 32) {
            tagCurrentItem();
        }
    });
}

QString SlashingDialog::loginUser() const {
    return data::employeeCode();
}

QString SlashingDialog::workUser() const {
    return blnViewingMode ? strPostedBy : loginUser();
}

void SlashingDialog::tellUnbilled(const computation::BillReading& reading) {
    // The charges billing added are in the slashing's own list: told only beside a line billing
    // deleted or changed.
    if (!reading.rewritesLines()) {
        return;
    }
    const QString told = computation::billChangesMessage(reading);
    if (!told.isEmpty()) {
        ui::MsgBox(told, ui::vbInformation, QStringLiteral("Deleted Charges"));
    }
}

// The result is given the address of billSeen_, so it must not outlive the dialog.
computation::SlashingWork SlashingDialog::work() const {
    return computation::SlashingWork(data::connection(), strIdNum, seenWork_, &billSeen_);
}

SlashingOpening SlashingDialog::beginOpening() {
    const auto& session = outside::components().objUserSession;
    controls.sbInitial->setText(session ? session->Initial() : QString());
    blnViewingMode = false;
    seenWork_ = -1;
    // Must be in place before openSlashing, because work() passes on both seenWork_ and billSeen_.
    billSeen_ = computation::readBillSeen(data::connection(), strIdNum);
    posts_.clear();
    // Lets handBackOnce run again when the same window object is opened a second time.
    handBack_.reset();
    controls.sbMode->setText(QStringLiteral("Saving Mode..."));
    controls.fraActivate->setVisible(true);
    controls.cmdActivate->setVisible(true);
    controls.cmdActivate->setEnabled(true);
    controls.fraCompensable->setEnabled(false);
    controls.cmbSearch->setEnabled(false);
    controls.cmbSearch->setCurrentIndex(-1);
    controls.cmdExit->setEnabled(false);
    for (QPushButton* b : controls.extra) {
        b->setVisible(false);
    }
    const SlashingOpening opening = openSlashing(work(), loginUser());
    strPostedBy = opening.postedBy;
    blnViewingMode = opening.viewing;
    controls.sbMode->setText(opening.modeText);
    return opening;
}

void SlashingDialog::openForViewing() {
    controls.pb1->setVisible(false);
    controls.cmdActivate->setEnabled(false);
    controls.cmdActivate->setVisible(false);
    controls.cmdExit->setEnabled(true);
    controls.fraCompensable->setEnabled(true);
    controls.fraActivate->setVisible(false);
    controls.cmbSearch->setEnabled(true);
}

void SlashingDialog::unlockAfterActivation() {
    openForViewing();
    showItemsStored();
}

void SlashingDialog::showItemsStored() {
    if (!blnViewingMode) {
        controls.sbMode->setText(QStringLiteral("Editing Mode..."));
    }
}

bool SlashingDialog::showItems(const data::RecordSet& list) {
    items = computation::slashingItemsOf(list);
    showSlashingItems(*controls.grdCompensable, items, computation::slashingHeaderOf(list),
                      columns_);
    return !items.empty();
}

void SlashingDialog::paintTags() {
    ui::FlexGrid& grid = *controls.grdCompensable;
    grid.setRedraw(false);
    // Without stored work rows for workUser no row is painted as slashed, whatever flag the list
    // carries.
    const bool stored = work().hasWorkRows(workUser());
    for (int r = 1; r < grid.Rows(); ++r) {
        // A grid row beyond the items, such as row 4 with three items, is painted as not slashed.
        const bool slashed = r <= static_cast<int>(items.size()) &&
                             items[static_cast<std::size_t>(r - 1)].isSlashed();
        paintSlashingRow(grid, r, stored && slashed, coloured_);
    }
    grid.setRedraw(true);
}

void SlashingDialog::computeTotals() {
    showSlashingTotals(items, *controls.claimedTotal, *controls.slashedTotal);
}

void SlashingDialog::tagCurrentItem() {
    ui::FlexGrid& grid = *controls.grdCompensable;
    const int row = grid.Row();
    const bool onItem = row >= 1 && row <= static_cast<int>(items.size());
    // A row outside the items is passed as null, and the code below indexes items, so
    // slashingRefused has to answer true for null.
    if (slashingRefused(blnViewingMode,
                        onItem ? &items[static_cast<std::size_t>(row - 1)] : nullptr)) {
        return;
    }
    computation::SlashingItem& it = items[static_cast<std::size_t>(row - 1)];
    // A flag of 0 is turned to 1; anything else counts as slashed and goes back to 0.
    const bool slash = it.slashedFlag == QLatin1String("0");
    try {
        storeTag(it, slash);
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return;  // the tag stays as stored
    }
    it.slashedFlag = slash ? QStringLiteral("1") : QStringLiteral("0");
    grid.setTextMatrix(row, 7, it.slashedFlag);
    paintSlashingRow(grid, row, slash, coloured_);
    afterTag(it);
    computeTotals();
    // Puts the current row back on the item, whatever painting or afterTag did to it.
    grid.setRow(row);
}

void SlashingDialog::post(const computation::SlashingPost& post) {
    posts_.push_back(post);
}

void SlashingDialog::handBackOnce() {
    if (handBack_) {
        return;
    }
    // Set before beforeHandBack, so a close triggered from inside it stops at the test above. The
    // posts are copied afterwards, so those made in beforeHandBack are included.
    handBack_.emplace();
    beforeHandBack();
    handBack_->posts = posts_;
    handBack_->close = closing();
}

void SlashingDialog::closeWithHandBack() {
    handBackOnce();
    QDialog::reject();
}

void SlashingDialog::closeEvent(QCloseEvent* event) {
    handBackOnce();
    // The base handler can call reject, which enters handBackOnce a second time and returns at its
    // guard.
    QDialog::closeEvent(event);
}

void SlashingDialog::reject() {
    handBackOnce();
    QDialog::reject();
}

}  // namespace adjustments
