/*
 * Writes or discards the tags made in the slashing window and guards the actions that would lose
 * them. Saving and recomputing both ask for a supervisor's pass before touching the stored rows.
 * blnSaved ties the handlers together: a tag clears it, a completed save sets it, and searching,
 * updating charges and leaving consult it before calling offerSave.
 */
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

#include "adjustments/SlashingGrid.h"
#include "adjustments/frmNewSlashing.h"
#include "data/RecordSet.h"
#include "rights/SupervisorPass.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace adjustments {

// A refused pass and a failed write both return with blnSaved untouched. Only a completed write
// sets it, and offerSave relies on that to learn how the save ended.
void frmNewSlashing::cmdSave_Click() {
    if (!rights::supervisorPasses(QStringLiteral("save the slashed items"),
                                  QStringLiteral("Save Slashed Items, Adm.No ") + strIdNum,
                                  strIdNum)) {
        return;
    }
    try {
        work().saveTags(items, loginUser());
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return;
    }
    ui::MsgBox(QStringLiteral("Data saved successfully!"), ui::vbOKOnly, QStringLiteral("MESSAGE"));
    blnSaved = true;
    showItemsStored();
}

// Callers come here with blnSaved false, so after "Yes" it is true only if the save went through.
// "No" sets it without writing anything, which stops the question from coming back. False
// therefore means either a declined or an uncompleted save.
bool frmNewSlashing::offerSave() {
    if (ui::MsgBox(QStringLiteral("Changes have been made! Do you want to save it?"), ui::vbYesNo,
                   QString()) == ui::vbYes) {
        cmdSave_Click();
        return blnSaved;
    }
    blnSaved = true;
    return false;
}

// Viewing lists the posting user's items and skips the save question. Otherwise SearchItems
// replaces the list, so unsaved tags are offered for saving first.
void frmNewSlashing::optSearch_Click(int option) {
    if (blnViewingMode) {
        SearchItems(strPostedBy, option);
        return;
    }
    if (blnSearchLock) {
        return;
    }
    if (!blnSaved) {
        offerSave();
    }
    SearchItems(loginUser(), option);
}

void frmNewSlashing::cmdRecompute_Click() {
    if (!rights::supervisorPasses(
            QStringLiteral("recompute the slashed items"),
            QStringLiteral("Recompute Slashed Items, Adm.No ") + strIdNum + QStringLiteral(" "),
            strIdNum)) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Late charges has been found! Charges will be consolidated and "
                                  "it will require reslashing of the items.\n"
                                  "Are you sure do you want to recompute charges?"),
                   ui::vbYesNo | ui::vbCritical, QStringLiteral("WARNING")) != ui::vbYes) {
        return;
    }
    try {
        work().deleteUserRows(loginUser());
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return;
    }
    loadList(loginUser());
    // The lock must be set before the first option is checked below. ACTIVATE or a new tag lifts
    // it.
    blnSearchLock = true;
    blnSaved = true;
    resetProgress();
    setActive(false);
    optSearch[0]->setChecked(true);  // the lock keeps it from searching
}

// offerSave is reached only with unsaved tags outside viewing. With nothing unsaved `passed` is
// false, and the opened window has to ask for its own pass.
void frmNewSlashing::cmdUpdate_Click() {
    // The reload below shows the stored tags. A save the supervisor passed here is this
    // action's pass: the over-medication's save does not ask again.
    const bool passed = !blnSaved && !blnViewingMode && offerSave();
    if (!openIfAvailable(QStringLiteral("frmOverMedicationNew"), QStringLiteral("Update Charges"),
                         {{QStringLiteral("UserID"), workUser()},
                          {QStringLiteral("IdNum"), strIdNum},
                          {QStringLiteral("SupervisorPassed"), passed}})) {
        return;
    }
    showItems(work().userWorkItems(workUser()));
    paintTags();
    computeTotals();
}

void frmNewSlashing::cmdDx_Click() {
    ui::Windows::open(QStringLiteral("frmDiagnosis"), {{QStringLiteral("IdNum"), strIdNum}});
}

void frmNewSlashing::beforeHandBack() {
    if (!blnViewingMode && !blnSaved) {
        offerSave();
    }
}

}  // namespace adjustments
