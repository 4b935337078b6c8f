/*
 * Runs the slashing of a claim's items on the work rows of one user. Form_Load() shows the items,
 * ACTIVATE writes the login user's rows and unlocks the window, and from then on each tag goes
 * straight to those rows through storeTag(). After an activation or a charge update,
 * reloadWorkItems() reads the rows back, so the grid, the tags and the totals come from what was
 * stored. A search shows a part of the work user's items without recomputing anything.
 */
#include "adjustments/frmSlashing.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "adjustments/AdjustmentWindow.h"
#include "adjustments/SlashingGrid.h"
#include "data/RecordSet.h"
#include "rights/SupervisorPass.h"
#include "state/Settings.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace adjustments {

frmSlashing::frmSlashing(QWidget* parent)
    : SlashingDialog(QStringLiteral("frmSlashing"), QStringLiteral("SLASHING OF ITEMS"),
                     QStringLiteral("lblTotal"),
                     {QStringLiteral("cmdDx=IC&D"), QStringLiteral("cmdUpdate=Update Charges")}, 13,
                     false, parent) {
    // The extra buttons come back in the order of the list given to the base class, so a change in
    // that list must be matched in these indexes.
    cmdDx = controls.extra[0];
    cmdDx->setToolTip(QStringLiteral("Click here to view Final Diagnosis"));
    cmdUpdate = controls.extra[1];
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdDx, &QPushButton::clicked, this, [this] { cmdDx_Click(); });
}

void frmSlashing::Form_Load() {
    beginOpening();
    controls.pb1->setVisible(false);
    standardLoad();
    if (blnViewingMode) {
        openForViewing();
        return;
    }
    controls.pb1->setMinimum(0);
    // The heading row is not counted: a grid of 13 rows gives a maximum of 12. The floor of 1
    // matters because a progress bar with minimum and maximum both 0 shows a busy animation.
    controls.pb1->setMaximum(std::max(1, controls.grdCompensable->Rows() - 1));
    controls.pb1->setValue(0);
}

// This is the one place that sets blnHasCharges; searches and reloads leave it alone, so it tells
// whether the claim had items at the last standard load, not whether the grid is filled now.
void frmSlashing::standardLoad() {
    blnHasCharges = showItems(work().userItems(workUser()));
    if (blnHasCharges) {
        controls.grdCompensable->setEnabled(true);
    } else {
        controls.grdCompensable->setRows(2);  // the heading and one empty row
    }
    paintTags();
    computeTotals();
}

// A failure here is left to the callers, which both catch it and report it. The recomputation
// comes last, after the rows are shown.
void frmSlashing::reloadWorkItems() {
    if (showItems(work().userWorkItems(workUser()))) {
        controls.grdCompensable->setEnabled(true);
    }
    paintTags();
    computeTotals();
    work().recomputeForUser(loginUser());
}

void frmSlashing::cmdActivate_Click() {
    // With no charges at the last load there is nothing to activate, so this press only looks for
    // items again. If some are found, ACTIVATE must be pressed once more.
    if (!blnHasCharges) {
        standardLoad();
        return;
    }
    controls.pb1->setVisible(true);
    computation::BillReading dropped;
    try {
        dropped = work().activateForUser(items, loginUser(), strCaseType, strMedType);
        controls.pb1->setValue(controls.pb1->maximum());
        // The reload shares the try block with the activation, so a failure in either hides the
        // bar and leaves the window locked.
        reloadWorkItems();
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        controls.pb1->setVisible(false);
        return;
    }
    tellUnbilled(dropped);
    unlockAfterActivation();
    cmdDx->setVisible(true);
    cmdUpdate->setVisible(state::settings().blnAllowUpdateSlashingCharges);
}

void frmSlashing::cmbSearch_Click() {
    const int position = controls.cmbSearch->currentIndex();
    if (position < 0) {
        return;
    }
    // Searches count from "2": the first entry, position 0, asks for "2" and position 2 asks for
    // "4". When nothing is found the grid keeps the enabled state it had.
    if (showItems(work().searchedItems(workUser(), QString::number(position + 2)))) {
        controls.grdCompensable->setEnabled(true);
    }
    paintTags();
    computeTotals();
}

void frmSlashing::storeTag(const computation::SlashingItem& item, bool slash) {
    work().tagUsersRow(item, slash, loginUser());
}

void frmSlashing::cmdUpdate_Click() {
    if (!rights::supervisorPasses(QStringLiteral("update the charges"),
                                  QStringLiteral("Update Charges"), strIdNum)) {
        return;
    }
    const QString overMedication = QStringLiteral("frmOverMedicationNew");
    // The SupervisorPassed value carries the pass just given to the next window. When that window
    // could not be opened, the rows are not read again.
    if (!openIfAvailable(overMedication, QStringLiteral("Update Charges"),
                         {{QStringLiteral("UserID"), workUser()},
                          {QStringLiteral("IdNum"), strIdNum},
                          {QStringLiteral("SupervisorPassed"), true}})) {
        return;
    }
    try {
        reloadWorkItems();
    } catch (const std::exception& e) {
        sayUnableToSave(e);
    }
}

void frmSlashing::cmdDx_Click() {
    ui::Windows::open(QStringLiteral("frmDiagnosis"), {{QStringLiteral("IdNum"), strIdNum}});
}

computation::SlashingClose frmSlashing::closing() const {
    computation::SlashingClose close;
    close.variant = computation::SlashingVariant::First;
    close.patientType = strPatientType;
    close.newCircularPatient = blnNewCircularPatient;
    close.viewingOnly = blnViewingMode;
    return close;
}

}  // namespace adjustments

DAVRELON_WINDOW(frmSlashing) {
    return adjustments::adjustmentWindowEntry<adjustments::frmSlashing>();
}
