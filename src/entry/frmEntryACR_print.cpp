/*
 * Runs Claim Form 2 printing from the entry window in two steps. The print button first checks the
 * diagnosis entries, stopping with a message at the first one that fails, and then shows the
 * frmRevised panel. The panel's own button prints in the revision chosen there and hides the panel
 * afterwards. The checks run before the panel opens and are not repeated when printing starts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>

#include "claims/Form2Format.h"
#include "data/mdlMembers_People.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"

// Printing Claim Form 2: the diagnosis guards, the "Format" panel, and the print: the claim's
// save commits first, then the form is handed to Claim Form 2 printing.
namespace entry {

void frmEntryACR::cmdPrintClaim_Click() {
    // With blnAllowFieldsCF2 on, none of the checks below run and the panel opens at once.
    if (!state::settings().blnAllowFieldsCF2) {
        const auto cell = [this](int row, int col) {
            return diagnosisTab.geDx->TextMatrix(row, col);
        };
        if (txtICDFirst->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("You can't print CF2(Claim Form 2) without ICD/RVS."));
            return;
        }
        if (cell(1, 1).isEmpty() || cell(1, 2).isEmpty()) {
            ui::MsgBox(
                QStringLiteral("You can't print CF2 (Claim Form 2) with incomplete Final "
                               "Diagnosis. ICD-10 or Description is blank."));
            return;
        }
        // The procedure columns are read from the grid's current row, so moving the selection can
        // change the outcome.
        const int r = diagnosisTab.geDx->Row();
        const bool procedure = !cell(r, 4).isEmpty() || !cell(r, 3).isEmpty();
        const bool nothing = cell(1, 6).isEmpty() && cell(1, 7).isEmpty() && cell(1, 8).isEmpty() &&
                             cell(1, 9).isEmpty() && cell(r, 5).isEmpty();
        if (procedure && nothing) {
            ui::MsgBox(
                QStringLiteral("You can't print CF2 (Claim Form 2) with incomplete Final "
                               "Diagnosis: RVS/Procedure/Date of Procedure/Laterality."));
            return;
        }
    }
    frmRevised->show();
}

void frmEntryACR::cmdPrint2_Click() {
    cmdPrint_Click();
    frmRevised->hide();
}

void frmEntryACR::cmdPrint_Click() {
    // The first checked option wins; with neither checked, None is passed on instead of a default
    // revision.
    printForm2(optRevise[0]->isChecked()   ? claims::Form2Revision::Rev2013
               : optRevise[1]->isChecked() ? claims::Form2Revision::Rev2018
                                           : claims::Form2Revision::None);
}

}  // namespace entry
