// The commands of the in-patient computation window before case rates: the save, the manual
// allocation, the distribution, slashing and its recomputation, the prints and the RVS pick.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/CaseRateChecks.h"
#include "computation/CaseRateSave.h"
#include "computation/ComputationLookups.h"
#include "computation/OldestRules.h"
#include "computing/DoctorFeePanel.h"
#include "computing/frmMedComputationNew.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/modTemp_Fees.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace computing {

// ---- The save

computation::CaseRateSaveInput frmMedComputationNew::saveInput() const {
    const state::Settings& g = state::settings();
    computation::CaseRateSaveInput in;
    in.idNum = lblPatInfo[3]->text().trimmed();
    if (in.idNum.isEmpty()) {
        in.idNum = strIdNum.trimmed();
    }
    // An emergency-room visit is saved under its visit record, as patient kind 2.
    const outside::PatientVisit& visit = computedVisit();
    in.recordIdNumber = visit.IDNumber().isEmpty() ? in.idNum : visit.IDNumber();
    in.recordHospNum = visit.HospitalNumber();
    in.emergencyRoomCase = blnERComputation;
    in.employeeCode = userCode();
    // An empty cell (no charges found, an O.R. without a band for its units) is saved as 0, as
    // every computation of the grid reads it.
    const auto amount = [this](int r, int c) {
        const QString text = geCompute->TextMatrix(r, c);
        return text.trimmed().isEmpty() ? QStringLiteral("0.00") : text;
    };
    for (int r = 1; r <= 4; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        in.actual[i] = amount(r, 1);
        in.insurer[i] = amount(r, 2);
        in.patient[i] = amount(r, 3);
    }
    in.insurerTotal = geCompute->TextMatrix(5, 2);
    in.hospitalClaims = optPTB[1]->isChecked();
    in.submissionCode = chkLate->isChecked() && g.blnAllowLateSubmission ? 2 : 1;
    fillChoicesInput(in);
    fillCreditMemoInput(in);
    in.cataract = optCataract[0]->isChecked();
    in.packageId1 = cmbPackageID->text().trimmed();
    in.packageTicked = chkPackage->isChecked();
    in.refreshTicked = blnRefreshSlashed;
    in.operationType = operationType();
    return in;
}

void frmMedComputationNew::cmdSave_Click() {
    blnSaveFailed = false;
    if (!editsAccepted()) {
        return;  // a refused amount typed into a cell: nothing stored
    }
    const std::optional<computation::SaveOutcome> outcome =
        eraSave(eraSavePolicy(false, computation::CaseRateSavePolicy::Era::BeforeCaseRates),
                saveInput(), QStringLiteral("IP Computation - Save, Adm.No ") + strIdNum,
                QStringLiteral("Saving Davrelon Computations..."));
    if (!outcome) {
        return;
    }
    if (!savedOrSayWhy(*outcome)) {
        return;
    }
    blnSavedEntry = true;
    blnCreditMemoFromOpening = false;
    blnNoExitPrompt = true;
    if (blnUnloadAfterSave) {
        close();
    }
    blnUnloadAfterSave = true;
}

// ---- Manual allocation and distribution

void frmMedComputationNew::cmdManual_Click() {
    guarded([this] {
        const QString id = lblPatInfo[3]->text().trimmed();
        if (refuseEndorsedAccount(id)) {
            return;
        }
        const int at = cmbPackage->currentIndex();
        const double packageAmount = at >= 0 && at < static_cast<int>(packages.size())
                                         ? packages[static_cast<std::size_t>(at)].hospitalAmount
                                         : ui::Val(txtTotalPackageAmount->text());
        const double roomBoard = computation::cellValue(geCompute->TextMatrix(1, 2));
        txtTotalPackageAmount->setText(ui::CStr(packageAmount - roomBoard));
        const double allocatable = computation::allocatableAmount(
            computation::AllocationPolicy{true}, ui::CStr(packageAmount), QStringLiteral("0"),
            geCompute->TextMatrix(5, 1), geCompute->TextMatrix(1, 2));
        allocatePackageByHand(cmbPackageID->text(), cmbPackage->currentText(), allocatable,
                              QStringLiteral("INPATIENT"), [this] { GetDumpedChargesTotal(); });
    });
}

void frmMedComputationNew::cmdDistribute_Click() {
    saveThenDistribute(blnUnloadAfterSave, [this] { cmdSave_Click(); });
}

// ---- Slashing

void frmMedComputationNew::cmdSlashing_Click() {
    guarded([this] {
        slashAndFollow(
            lblPatInfo[3]->text().trimmed(), chkRecompute->isChecked(),
            [this] { ChangeCaseType(false); },
            [this] {
                LoadTypeFixedAmount();
                geCompute_CellChanged();
            });
    });
}

void frmMedComputationNew::cmdRecompute_Click() {
    guarded([this] {
        if (recomputeSlashing(lblPatInfo[3]->text(),
                              QStringLiteral("Computation - Recompute, Adm.No ") + strIdNum,
                              strIdNum)) {
            blnNoExitPrompt = false;
            close();
        }
    });
}

// ---- Prints

void frmMedComputationNew::showClaimReport(int kind, int reportType) {
    showAdmissionReport(kind, reportType, *lblPatInfo[3], *lblPatInfo[0]);
}

// Parts 3 and 4: the supervisor, then the save keeping the window open, then the print. A save
// that failed on an error prints nothing; after a refusal the print goes on.
void frmMedComputationNew::cmdPrint34_Click() {
    printPart34(
        [this] {
            blnUnloadAfterSave = false;
            cmdSave_Click();
            if (blnSaveFailed) {
                return false;
            }
            takeStoredCharges(blnERComputation ? 2 : 1);
            return true;
        },
        *chkPackage, *cmbPackageID,
        [this](int kind, int reportType) { showClaimReport(kind, reportType); });
}

void frmMedComputationNew::cmdTentative_Click() {
    blnUnloadAfterSave = false;
    printTentative([this] {
        dumpChargesGrid();
        showClaimReport(44, 0);
    });
}

void frmMedComputationNew::cmdCharges_Click() {
    guarded([this] { printStatementOfAccounts(strIdNum, QStringLiteral("Davre_ChargesPatient")); });
}

void frmMedComputationNew::cmdMedItems_Click() {
    printClaimedItems(strIdNum, lblPatInfo[0]->text());
}

void frmMedComputationNew::cmdRUV_Click() {
    pickRVS();
}

// ---- The doctors' role menu

// After the role menu closed (a role chosen or not): the fees by relative value; then a row
// without an actual fee takes its insurer's fee as the actual one (kept per row). Where fees are
// ruled by days a row with an actual fee shows the insurer's fee plus the doctor's own (the fee
// loaded with the claim, else the one filled in), the own fee kept in the hidden column 5; an
// empty or unreadable actual fee is left as it is. Rows beyond the 31st keep no fee.
void frmMedComputationNew::afterRoleMenu(int row) {
    doctors->feesOfUnitsForRow(row, [this] { ComputeDoctorPFByRVU(); });
    if (row < 1 || row >= geDoctor->Rows()) {
        return;
    }
    const bool kept = row <= static_cast<int>(dblLoadedActualPF.size());
    double unused = 0;
    double& filled = kept ? dblFilledActualPF[static_cast<std::size_t>(row - 1)] : unused;
    const double loaded = kept ? dblLoadedActualPF[static_cast<std::size_t>(row - 1)] : 0.0;
    computation::OldestFeeCells cells{geDoctor->TextMatrix(row, 2), geDoctor->TextMatrix(row, 3),
                                      geDoctor->TextMatrix(row, 5)};
    computation::oldestFeesAfterRoleMenu(cells, state::site().doctorFeesRuledByDays, loaded,
                                         filled);
    geDoctor->setTextMatrix(row, 2, cells.actual);
    geDoctor->setTextMatrix(row, 5, cells.own);
    doctors->shareActual(row);
}

}  // namespace computing
