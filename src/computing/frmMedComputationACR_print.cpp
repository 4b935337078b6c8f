// The prints of the in-patient case-rate computation window: Parts 3 and 4 as saved or as shown
// (tentative), the statement of accounts and the list of the insurer's items.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "computation/CaseRateChecks.h"
#include "computation/CaseRateSave.h"
#include "computation/ComputationLookups.h"
#include "computing/frmMedComputationACR.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "printing/frmView.h"
#include "rights/SupervisorPass.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

// Shared by the Part 3 and 4 print and the tentative print. It hands over the labels themselves,
// by reference, so the report takes the admission number and name shown in the window.
void frmMedComputationACR::showClaimReport(int kind, int reportType) {
    showAdmissionReport(kind, reportType, *lblPatInfo[3], *lblPatInfo[0]);
}

void frmMedComputationACR::cmdPrint34_Click() {
    printPart34(
        [this] {
            // The flag changes only if printPart34 gets as far as calling this step, and the step
            // never refuses, as it returns true in every case.
            blnUnloadAfterSave = false;
            return true;
        },
        *chkPackage, *cmbPackageID[0],
        [this](int kind, int reportType) { showClaimReport(kind, reportType); });
}

void frmMedComputationACR::cmdTentative_Click() {
    // Cleared straight away here, before printTentative runs, and not inside the callback.
    blnUnloadAfterSave = false;
    printTentative([this] {
        // The grid goes out before the report opens, so that the report can rest on the amounts
        // now on screen.
        dumpChargesGrid();
        showClaimReport(44, 0);
    });
}

void frmMedComputationACR::cmdCharges_Click() {
    guarded([this] { printStatementOfAccounts(strIdNum, QStringLiteral("Davre_ChargesPatient")); });
}

void frmMedComputationACR::cmdMedItems_Click() {
    printClaimedItems(strIdNum, lblPatInfo[0]->text());
}

}  // namespace computing
