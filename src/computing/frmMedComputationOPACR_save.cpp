// The save of the out-patient case-rate computation window, its hand-offs to slashing and
// distribution, and its prints.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/CaseRateSave.h"
#include "computation/ComputationLookups.h"
#include "computation/OutPatientComputation.h"
#include "computing/ComputationKit.h"
#include "computing/OutPatientWindowParts.h"
#include "computing/frmMedComputationOPACR.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Fees.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace computing {

namespace {

// A read-only view of the opened visit, fetched anew at each use; saveInput takes its visit and
// hospital numbers from here.
const outside::PatientVisit& savedVisit() {
    return state::ensure(outside::components().objPatientStore).clsOutPatient();
}

}  // namespace

// ---- Save

computation::CaseRateSaveInput frmMedComputationOPACR::saveInput() const {
    const state::Settings& g = state::settings();
    computation::CaseRateSaveInput in;
    in.idNum = admission();
    // When the record carries no visit number of its own, the admission shown by the window stands
    // in for it.
    in.recordIdNumber = savedVisit().IDNumber().isEmpty() ? in.idNum : savedVisit().IDNumber();
    in.recordHospNum = savedVisit().HospitalNumber();
    in.employeeCode = userCode();
    fillCategoryInput(in, 3, 1);  // room and board first, 0 for a visit
    // Set before the next statement, because the filing mode is derived from this answer together
    // with the late-submission tick.
    in.hospitalClaims = optPTB[1]->isChecked();
    in.submissionCode = computation::outPatientFilingMode(g.blnAllowLateSubmission,
                                                          chkLate->isChecked(), in.hospitalClaims);
    fillSaveInput(in);
    in.cataract = optCataract[0]->isChecked();
    in.refreshTicked = blnRefreshSlashed;
    fillCreditMemoInput(in);
    return in;
}

// cmdDistribute_Click passes through here as well, so a save made for a distribution meets the
// same checks as one made by the button.
void frmMedComputationOPACR::cmdSave_Click() {
    // The split the save shows stays on screen only with the computation it stored.
    saveKeepingPackageGrid([this] { splitAndSave(); });
}

// Puts the refusals before the work: typed amounts, then the bill, then the final diagnosis. The
// split and the store follow when all three have passed.
void frmMedComputationOPACR::splitAndSave() {
    blnSaveFailed = false;
    if (!editsAccepted()) {
        return;  // a refused amount typed into a cell: nothing stored
    }
    try {
        refuseChangedBill();  // the diagnosis below is read from the claim as it stands
        if (!GetFinalDiagnosis(admission())) {
            ui::MsgBox(QStringLiteral("Final Diagnosis is required."), ui::vbOKOnly);
            return;
        }
        // The split comes before SaveComputation builds its input, so saveInput reads the window
        // as the split left it.
        if (state::settings().blnAllowSplitCaseRate) {
            SplitCaserate();
        }
    } catch (const std::exception& e) {
        // A split that fails stops the save before anything is written.
        showSaveFailure(e);
        return;
    }
    SaveComputation();
}

void frmMedComputationOPACR::SaveComputation() {
    // The input is collected here, at the last moment. An empty outcome means the checked save did
    // not go through, and the window stays open and unmarked.
    const std::optional<computation::SaveOutcome> outcome =
        checkedSave(saveInput(), true, QStringLiteral("OP Computation - Save"),
                    QStringLiteral("Saving Davrelon Computations..."));
    if (!outcome) {
        return;
    }
    // An endorsed account gets a message and leaves before blnSavedEntry is set, so it does not
    // count as saved.
    if (*outcome == computation::SaveOutcome::Endorsed) {
        ui::MsgBox(EndorsedAccountMessage, ui::vbOKOnly + ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    blnSavedEntry = true;
    // The version is stamped after the computation has been stored, and in its own guarded step.
    guarded(
        [this] { computation::stampAppVersion(data::connection(), strIdNum, appVersionText()); });
    blnCloseWithoutAsking = true;
    // A save that closes also empties both case rates and their codes, so they do not linger in
    // the window's fields.
    if (blnCloseAfterSave) {
        for (int i = 0; i < 2; ++i) {
            lblCaseRates[i]->clear();
            cmbPackageID[i]->clear();
        }
        strFirstICDRVS.clear();
        strSecondICDRVS.clear();
        close();
    }
    // A print that switched closing off affects the next completed save: that save leaves the
    // window open, and the one after it closes again.
    blnCloseAfterSave = true;
}

// ---- Slashing and distribution

void frmMedComputationOPACR::cmdSlashing_Click() {
    const state::Settings& g = state::settings();
    cmdPrint34->setEnabled(true);
    // With slashing form "2", Save keeps its present state; with the other forms it is enabled
    // before the slashing window opens.
    if (g.strSlashingForm != QLatin1String("2")) {
        cmdSave->setEnabled(true);
    }
    cmdDistribute->setEnabled(true);
    // An empty case type does not overwrite the one remembered earlier, which is what the slashing
    // window receives.
    if (!GetCase().isEmpty()) {
        strSavedCaseType = GetCase();
    }
    guarded([this] {
        // A false result leaves the grid and the totals untouched.
        if (!openOutPatientSlashing(*this, admission(), lblPatInfo[2]->text(), strSavedCaseType,
                                    chkRecompute->isChecked(), *cmbType)) {
            return;
        }
        // The actual amounts are reloaded first, then the fixed amounts of the case type, and the
        // totals come last because they build on both.
        reloadOutPatientActual(*geCompute, admission());
        LoadTypeFixedAmount();
        RecomputeCharges();
    });
}

void frmMedComputationOPACR::cmdDistribute_Click() {
    // The save is handed over as a callback, so the shared routine decides when to run it before
    // it distributes.
    saveThenDistribute(blnCloseAfterSave, [this] { cmdSave_Click(); });
}

// ---- Prints

void frmMedComputationOPACR::showClaimReport(int kind, int reportType, const QString& idNum) {
    (void)idNum;
    // The report runs for strIdNum whatever number the caller passes; the idNum argument is not
    // read.
    showOutPatientReport(kind, reportType, strIdNum, lblPatInfo[0]->text());
}

void frmMedComputationOPACR::cmdPrint34_Click() {
    if (!rights::supervisorPasses(QStringLiteral("print Parts 2 and 3"),
                                  QStringLiteral("OP Computation - Print Part 2 and 3"))) {
        return;
    }
    // Keeps the window open if a save follows the print.
    blnCloseAfterSave = false;
    guarded([this] {
        const state::Settings& g = state::settings();
        // The stored distribution is looked up just when both the setting and the site use it;
        // otherwise the answer is false without a query.
        const bool distributed = g.blnAllowDistributeSlashing &&
                                 state::site().part34ByNewbornAndDistribution &&
                                 computation::isDistributed(data::connection(), admission());
        showProgress(QStringLiteral("Generating Report"));
        const computation::ReportChoice choice = computation::outPatientPart34Report(
            g.blnAllowDistributeSlashing, distributed, state::site(), cmbPackageID[0]->text());
        showClaimReport(choice.kind, choice.reportType, strIdNum);
        showProgress(QString());
    });
}

void frmMedComputationOPACR::DumpActualAmounts() {
    dumpTentative(outPatientTentativeAmounts(*geCompute));
}

void frmMedComputationOPACR::cmdTentative_Click() {
    blnCloseAfterSave = false;
    printTentative([this] {
        // The grid's present amounts are written out first, so the report that follows has them to
        // show.
        DumpActualAmounts();
        showClaimReport(44, 0, admission());
    });
}

void frmMedComputationOPACR::cmdCharges_Click() {
    guarded(
        [this] { printStatementOfAccounts(strIdNum, QStringLiteral("Davre_ChargesPatientOP")); });
}

void frmMedComputationOPACR::cmdMedItems_Click() {
    guarded([this] { printClaimedItems(strIdNum, lblPatInfo[0]->text()); });
}

}  // namespace computing
