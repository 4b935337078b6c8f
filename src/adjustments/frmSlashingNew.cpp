/*
 * Runs the slashing of items for one department, whose name decides which rows show, which
 * searches are allowed, whether charges can be printed and whether a tag posts its category.
 * Form_Load() shows the opening items; ACTIVATE writes the login user's work rows, posts the
 * categories when nothing was posted before, then reads the rows back and unlocks the window.
 * reloadWorkItems() is the common way back to the stored rows, after an activation as after a
 * charge update. Amounts are posted through postCategory(), which filters the positions that may
 * be posted.
 */
#include "adjustments/frmSlashingNew.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "adjustments/AdjustmentWindow.h"
#include "adjustments/SlashingGrid.h"
#include "data/RecordSet.h"
#include "data/modTemp_ClaimStatus.h"
#include "printing/frmView.h"
#include "rights/SupervisorPass.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace adjustments {

namespace {
// The report of a claim's pharmacy charges.
constexpr int kPharmacyChargesKind = 60;
}  // namespace

frmSlashingNew::frmSlashingNew(QWidget* parent)
    : SlashingDialog(
          QStringLiteral("frmSlashingNew"), QStringLiteral("Slashing of Items"),
          QStringLiteral("lblTOTAL"),
          {QStringLiteral("cmdUpdate=Update Charges"), QStringLiteral("cmdPrint=Print Charges")},
          14, true, parent) {
    // These indexes follow the order of the button list above, so both must change together.
    cmdUpdate = controls.extra[0];
    cmdPrint = controls.extra[1];
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
}

void frmSlashingNew::Form_Load() {
    const SlashingOpening opening = beginOpening();
    controls.pb1->setVisible(true);
    // blnRefreshed is used for this one load and cleared on both ways out, so the request does not
    // carry over to a later load.
    showItems(work().openingItems(blnRefreshed, strDepartment));
    paintTags();
    if (blnViewingMode) {
        computeTotals();
        openForViewing();
        blnRefreshed = false;
        return;
    }
    // The department filter waits for ACTIVATE when the login user posted the computation.
    if (!opening.posted || opening.postedBy != loginUser()) {
        applyDepartmentFilter();
    }
    computeTotals();
    controls.pb1->setMinimum(0);
    controls.pb1->setMaximum(std::max<int>(1, static_cast<int>(items.size())));
    controls.pb1->setValue(0);
    blnRefreshed = false;
}

// Grid row r belongs to items[r - 1], as row 0 is the heading. Unwanted rows get height 0 and are
// not removed, because removing one would shift the later rows away from their items.
void frmSlashingNew::applyDepartmentFilter() {
    if (blnViewingMode) {
        return;
    }
    for (int r = 1; r <= static_cast<int>(items.size()); ++r) {
        if (!computation::departmentShows(strDepartment, items[static_cast<std::size_t>(r - 1)])) {
            controls.grdCompensable->setRowHeight(r, 0);
        }
    }
}

void frmSlashingNew::showPrint() {
    cmdPrint->setVisible(strDepartment == QLatin1String("PHARMA"));
    cmdUpdate->setVisible(true);
}

// The amount is read from the work rows for the whole category, not taken from one item. Positions
// that slashingPostsPosition() rejects are passed over silently.
void frmSlashingNew::postCategory(const QString& position) {
    if (computation::slashingPostsPosition(position)) {
        post({position, work().categoryAmount(position)});
    }
}

// Without computed rows for the login user there are no amounts to post. The loop goes by item, so
// a position shared by two items passes through postCategory() twice, both times with the
// category's amount.
void frmSlashingNew::AutoComputation() {
    if (!work().hasComputedRows(loginUser())) {
        return;
    }
    for (const computation::SlashingItem& it : items) {
        postCategory(it.position);
    }
}

// The filter follows showItems() because it sets row heights by the items now in the grid. A
// failed recomputation is reported here and goes no further, so the callers carry on: ACTIVATE
// still unlocks the window after it.
void frmSlashingNew::reloadWorkItems() {
    showItems(work().workItems());
    paintTags();
    applyDepartmentFilter();
    computeTotals();
    showPrint();
    try {
        work().recompute(loginUser());
    } catch (const std::exception& e) {
        sayUnableToSave(e);
    }
}

void frmSlashingNew::cmdActivate_Click() {
    controls.pb1->setVisible(true);
    computation::BillReading dropped;
    try {
        dropped = work().activate(items, loginUser(), strCaseType, strMedType);
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return;
    }
    tellUnbilled(dropped);
    controls.pb1->setValue(controls.pb1->maximum());
    // The automatic posting is for a claim with neither a compensable dump nor a posting user;
    // existing postings are left as they are. It runs after activate(), which may throw, and
    // before the reload, so it walks the items that were activated.
    if (!modTemp::HasCompensableDump(strIdNum) && !work().postedBy().has_value()) {
        AutoComputation();
    }
    reloadWorkItems();
    unlockAfterActivation();
}

void frmSlashingNew::cmbSearch_Click() {
    const int position = controls.cmbSearch->currentIndex();
    if (position < 0) {
        return;
    }
    // The department is checked before the search, so a refused choice leaves the grid and its
    // items untouched, though the box keeps the new entry.
    if (!computation::departmentMaySearch(strDepartment, position)) {
        ui::MsgBox(QStringLiteral("Sorry you cannot search this option!"), ui::vbInformation);
        return;
    }
    // Position 0 asks for "2", position 1 for "3" and so on. The result also sets the grid's
    // state: an empty search disables it, and the next one that finds items enables it again.
    controls.grdCompensable->setEnabled(
        showItems(work().searchedItems(workUser(), QString::number(position + 2))));
    paintTags();
    computeTotals();
}

void frmSlashingNew::storeTag(const computation::SlashingItem& item, bool slash) {
    work().tag(item, slash, loginUser());
}

// Outside the pharmacy a tag posts its category's amount again, so the posted figure follows the
// tags. For PHARMA the tag stays in the work rows.
void frmSlashingNew::afterTag(const computation::SlashingItem& item) {
    if (strDepartment != QLatin1String("PHARMA")) {
        postCategory(item.position);
    }
}

void frmSlashingNew::cmdUpdate_Click() {
    if (!rights::supervisorPasses(QStringLiteral("update the charges"),
                                  QStringLiteral("Update Charges"), strIdNum)) {
        return;
    }
    const QString overMedication = QStringLiteral("frmOverMedication");
    if (!openIfAvailable(overMedication, QStringLiteral("Update Charges"),
                         {{QStringLiteral("Department"), strDepartment},
                          {QStringLiteral("IdNum"), strIdNum},
                          {QStringLiteral("SupervisorPassed"), true}})) {
        return;
    }
    // Reached only if the window could be opened; it brings the grid and totals back in line with
    // the work rows.
    reloadWorkItems();
}

void frmSlashingNew::cmdPrint_Click() {
    // The report kind is checked before a viewer is made, so an unavailable report ends in a
    // message and not in an empty viewer. The kind and the claim must be set before Show().
    if (!printing::frmView::hasKind(kPharmacyChargesKind)) {
        ui::MsgBox(QStringLiteral("Print Charges is not available yet."), ui::vbInformation);
        return;
    }
    printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
    viewer.setWhatReport(kPharmacyChargesKind);
    viewer.setIdNum(strIdNum);
    viewer.Show(true);
}

computation::SlashingClose frmSlashingNew::closing() const {
    computation::SlashingClose close;
    close.variant = computation::SlashingVariant::Department;
    close.patientType = strPatientType;
    close.newCircularPatient = blnNewCircularPatient;
    // The department goes along with the closing data, which the Department variant is given in
    // addition to the patient's details.
    close.department = strDepartment;
    close.viewingOnly = blnViewingMode;
    return close;
}

}  // namespace adjustments

DAVRELON_WINDOW(frmSlashingNew) {
    return adjustments::adjustmentWindowEntry<adjustments::frmSlashingNew>();
}
