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

void frmMedComputationACR::showClaimReport(int kind, int reportType) {
    const auto place = computation::admittedPatientPlace(data::connection(), lblPatInfo[3]->text());
    showComputationReport(kind, reportType,
                          {strIdNum, lblPatInfo[0]->text(), place ? place->hospNum : QString(),
                           place ? place->room : QString()});
}

void frmMedComputationACR::cmdPrint34_Click() {
    const state::Settings& g = state::settings();
    if (!rights::supervisorPasses(
            QStringLiteral("print Parts 3 and 4"),
            QStringLiteral("IP Computation - Print Part 3 and 4, Adm.No ") + strIdNum)) {
        return;
    }
    blnUnloadAfterSave = false;
    try {
        const bool distributed = g.blnAllowDistributeSlashing &&
                                 computation::isDistributed(data::connection(), strIdNum.trimmed());
        const computation::ReportChoice choice = computation::choosePart34Report(
            g.blnAllowDistributeSlashing, distributed, state::site(), chkPackage->isChecked(),
            cmbPackageID[0]->text());
        showClaimReport(choice.kind, choice.reportType);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

void frmMedComputationACR::DumpActualAmounts() {
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    TentativeAmounts amounts;
    amounts.recordIdNumber = visit.IDNumber();
    amounts.hospNum = visit.HospitalNumber();
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 4; ++r) {
            amounts.columns[static_cast<std::size_t>(c - 1)] << geCompute->TextMatrix(r, c);
        }
    }
    dumpTentative(amounts);
}

void frmMedComputationACR::cmdTentative_Click() {
    blnUnloadAfterSave = false;
    try {
        DumpActualAmounts();
        showClaimReport(44, 0);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

void frmMedComputationACR::cmdCharges_Click() {
    guarded([this] { printStatementOfAccounts(strIdNum, QStringLiteral("Davre_ChargesPatient")); });
}

void frmMedComputationACR::cmdMedItems_Click() {
    printClaimedItems(strIdNum, lblPatInfo[0]->text());
}

}  // namespace computing
