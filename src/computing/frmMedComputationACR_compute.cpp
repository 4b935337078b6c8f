// The computing members and the save of the in-patient case-rate computation window.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <vector>

#include "computation/CaseRateSave.h"
#include "computation/CaseRateSpread.h"
#include "computation/ComputationLookups.h"
#include "computing/frmMedComputationACR.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Log.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

const QString kTotal = QStringLiteral("######0.00");
constexpr int kRows = 4;  // the category rows; row 5 is "TOTAL:"

bool allocatingByHand() {
    return state::site().caseRatesAllocatedByHand;
}

// The patient's share is computed by the program for hospital claims, or for direct filing,
// as the hospital chooses.
bool computesPatientShare(bool hospitalClaims) {
    const state::Settings& g = state::settings();
    return hospitalClaims ? g.blnAllowPatientAutomaticCompute : g.blnAllowDirectAutomaticCompute;
}

}  // namespace

// ---- Case-rate amount, spread and split

double frmMedComputationACR::GetCaseRateAmount(int index) {
    const int i = index == 0 ? 0 : 1;
    return computation::caseRateTotal(
        oneCaseRate(i, cmbPackageID[i]->text(), i == 0 ? intFirstMultiplier : intSecondMultiplier));
}

void frmMedComputationACR::DistributeCaseRate() {
    spreadCaseRate(*geCompute, kRows, strIdNum, cmbPackageID[0]->text(), cmbPackageID[1]->text(),
                   intFirstMultiplier, intSecondMultiplier);
}

void frmMedComputationACR::SplitCaserate() {
    const bool hasSecond = computation::hasSecondCaseRate(cmbPackageID[1]->text());
    const computation::CaseRateAmounts a = caseRateAmounts(
        cmbPackageID[0]->text(), cmbPackageID[1]->text(), intFirstMultiplier, intSecondMultiplier);
    QStringList insurer;
    for (int r = 1; r <= kRows; ++r) {
        insurer << geCompute->TextMatrix(r, 2);
    }
    const bool serverAmounts = computation::usesServerCategoryAmounts(state::site());
    computation::SplitColumns split;
    try {
        split = computation::SplitCaseRate(insurer, a, hasSecond,
                                           state::settings().blnDistributeWholeCaseRate);
    } catch (const std::exception&) {
        if (!serverAmounts) {
            throw;
        }
        // An insurer's share that cannot be read leaves the second case column as it stands.
        split = computation::SplitColumns{};
        for (int r = 1; r <= kRows; ++r) {
            split.second << geCompute_Package->TextMatrix(r, 3);
        }
    }
    if (serverAmounts) {
        // The first case column takes the server's amounts of the case rates by category.
        split.first = computation::ServerCategoryColumn(a, true);
    }
    writeCaseColumns(split);
}

// The first and second case columns of the package grid, then its totals and the patient's
// share of each category.
void frmMedComputationACR::writeCaseColumns(const computation::SplitColumns& split) {
    for (int r = 1; r <= kRows; ++r) {
        geCompute_Package->setTextMatrix(r, 2, split.first[r - 1]);
        geCompute_Package->setTextMatrix(r, 3, split.second[r - 1]);
    }
    RecomputePackageCharges();
    for (int r = 1; r <= kRows; ++r) {
        geCompute_Package->setTextMatrix(
            r, 4,
            computation::patientShare(geCompute_Package->TextMatrix(r, 1),
                                      geCompute_Package->TextMatrix(r, 2),
                                      geCompute_Package->TextMatrix(r, 3)));
    }
}

// Both case rates spread anew over the package grid by the charges grid's actual charges: the
// first case rate's shares into "1st Case", the second's into "2nd Case", then the totals and
// the patient's share of each category. Where the package grid takes the server's amounts a charge
// that cannot be read puts the server's category amounts into "1st Case" instead.
void frmMedComputationACR::SpreadPackageCaseRates() {
    if (geCompute_Package == nullptr) {
        return;  // no package grid without split case rates
    }
    const computation::CaseRateAmounts a = caseRateAmounts(
        cmbPackageID[0]->text(), cmbPackageID[1]->text(), intFirstMultiplier, intSecondMultiplier);
    std::optional<computation::SplitColumns> split;
    try {
        std::vector<ui::Money> actual;
        for (int r = 1; r <= kRows; ++r) {
            actual.push_back(ui::CCur(QVariant(geCompute->TextMatrix(r, 1).trimmed())));
        }
        split = computation::SpreadPackageCaseRates(actual, a,
                                                    state::settings().blnDistributeWholeCaseRate);
    } catch (const std::exception&) {
        if (!computation::usesServerCategoryAmounts(state::site())) {
            throw;
        }
        split = computation::SplitColumns{computation::PackageFallbackColumn(a), {}};
        for (int r = 1; r <= kRows; ++r) {
            split->second << geCompute_Package->TextMatrix(r, 3);
        }
    }
    if (split) {
        writeCaseColumns(*split);
    }
}

void frmMedComputationACR::cmdsplit_Click() {
    if (!state::settings().blnAllowSplitCaseRate) {
        return;  // no package grid to split into
    }
    try {
        SplitCaserate();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

// ---- Recomputation of the grids

namespace {

// The patient column of each category, when the program computes it: the actual charge less
// the insurer's columns (`second` 0 for none); then the total row of columns first to 4 (each
// cell at its value), so that the patient total matches its cells at once.
void recomputeGrid(outside::EntryGrid& grid, int first, int patientCol, int insurer, int second,
                   bool patientShare) {
    if (patientShare) {
        for (int r = 1; r <= kRows; ++r) {
            grid.setTextMatrix(
                r, patientCol,
                computation::patientShare(grid.TextMatrix(r, 1), grid.TextMatrix(r, insurer),
                                          second > 0 ? grid.TextMatrix(r, second) : QString()));
        }
    }
    for (int c = first; c <= 4; ++c) {
        double total = 0;
        for (int r = 1; r <= kRows; ++r) {
            total += computation::cellValue(grid.TextMatrix(r, c));
        }
        grid.setTextMatrix(kRows + 1, c, ui::Format(total, kTotal));
    }
}

}  // namespace

void frmMedComputationACR::RecomputeCharges() {
    recomputeGrid(*geCompute, 1, 3, 2, 0, computesPatientShare(optPTB[1]->isChecked()));
}

void frmMedComputationACR::RecomputePackageCharges() {
    if (state::settings().blnAllowSplitCaseRate) {
        recomputeGrid(*geCompute_Package, 2, 4, 2, 3, computesPatientShare(optPTB[1]->isChecked()));
    }
}

void frmMedComputationACR::ClearInsurerShare() {
    for (int r = 1; r <= kRows; ++r) {
        geCompute->setTextMatrix(r, 2, QStringLiteral("0.00"));
        geCompute->setTextMatrix(r, 3, geCompute->TextMatrix(r, 1));
        geCompute->setTextMatrix(r, 4, QStringLiteral("0.00"));
    }
    RecomputeCharges();
}

void frmMedComputationACR::LoadSavedCategoryAmounts(const QString& idNum) {
    loadSavedCategoryAmounts(*geCompute, idNum, true);
}

bool frmMedComputationACR::IsComputationSaved(const QString& idNum) {
    return computationSaved(idNum);
}

void frmMedComputationACR::LoadAllocatedMedAmounts() {
    for (int r = 2; r <= kRows; ++r) {
        geCompute->setTextMatrix(
            r, 2, modTemp::GetAllocatedMedTotal(strIdNum.trimmed(), QString::number(r)).toString());
    }
}

// ---- The picker's choice

void frmMedComputationACR::ComputePackage(int index, const QString& packageIdLessOne) {
    const int i = index == 0 ? 0 : 1;
    const state::Settings& g = state::settings();
    const QString packageId = ui::CStr(ui::Val(packageIdLessOne) + 1);
    movePackageList(i, packageId);
    cmbPackageID[i]->setText(packageId);
    const computation::CaseRateAmounts amounts =
        oneCaseRate(i, packageId, i == 0 ? intFirstMultiplier : intSecondMultiplier);
    txtTotalPackageAmount[i]->setText(ui::CStr(computation::caseRateTotal(amounts)));
    // The case rate's fee, with its multiplier, for the doctors' package rows.
    txtPF[i]->setText(packageFee(i, packageId));
    showTotalPackageAmount();
    if (afterBenefitsDate()) {
        if (packageId != QLatin1String("1")) {
            fraCaseType->setEnabled(false);
            if (allocatingByHand() && !g.blnDistributeWholeCaseRate) {
                ClearInsurerShare();
            } else {
                DistributeCaseRate();
            }
        } else {
            if (allocatingByHand() && modTemp::GetCFAmount(strIdNum) > 0 &&
                !g.blnDistributeWholeCaseRate) {
                ClearInsurerShare();
            }
            fraCaseType->setEnabled(true);
        }
        RecomputeCharges();
        if (i == 1 && g.blnAllowSplitCaseRate) {
            RecomputePackageCharges();
        }
    }
    if (allocatingByHand()) {
        cmdSlashing->setEnabled(false);
        cmdManual->setEnabled(true);
        cmdSave->setEnabled(g.blnDistributeWholeCaseRate);
        cmdPrint34->setEnabled(false);
    } else if (!state::site().caseRatePickLeavesCommands) {
        cmdSlashing->setEnabled(false);
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
    }
    if (i == 0) {
        setCataractFromList();
    }
}

// ---- Recompute: the server redoes the slashing of the admission's items; the window closes
// without saving.

void frmMedComputationACR::cmdRecompute_Click() {
    if (recomputeSlashing(lblPatInfo[3]->text(),
                          QStringLiteral("Computation - Recompute, Adm.No ") + strIdNum,
                          strIdNum)) {
        blnExitWithoutPrompt = true;
        close();
    }
}

// ---- Manual allocation

void frmMedComputationACR::cmdManual_Click() {
    if (!openManualAllocation(strIdNum, QStringLiteral("INPATIENT"), cmbPackageID, lblCaseRates,
                              computation::allocatableAmount(computation::AllocationPolicy{true},
                                                             txtTotalPackageAmount[0]->text(),
                                                             txtTotalPackageAmount[1]->text(),
                                                             geCompute->TextMatrix(kRows + 1, 1),
                                                             geCompute->TextMatrix(1, 2)))) {
        return;
    }
    LoadAllocatedMedAmounts();
    if (state::settings().blnAllowSplitCaseRate) {
        QStringList packageActual, chargesActual, first, second;
        for (int r = 1; r <= kRows; ++r) {
            packageActual << geCompute_Package->TextMatrix(r, 1);
            chargesActual << geCompute->TextMatrix(r, 1);
            first << geCompute_Package->TextMatrix(r, 2);
            second << geCompute_Package->TextMatrix(r, 3);
        }
        const ui::Money allocated =
            computation::allocatedBeyondRoomAndBoard(data::connection(), strIdNum);
        writeCaseColumns(computation::RedistributeAllocated(
            packageActual, chargesActual, ui::CCur(QVariant(txtTotalPackageAmount[0]->text())),
            ui::CCur(QVariant(txtTotalPackageAmount[1]->text())), allocated,
            state::settings().blnDistributeWholeCaseRate, first, second));
    }
    cmdPrint34->setEnabled(true);
    cmdSave->setEnabled(!modTemp::HasActualCharges(strIdNum));
}

// ---- Save

computation::CaseRateSaveInput frmMedComputationACR::saveInput() const {
    const state::Settings& g = state::settings();
    computation::CaseRateSaveInput in;
    in.idNum = lblPatInfo[3]->text().trimmed();
    if (in.idNum.isEmpty()) {
        in.idNum = strIdNum.trimmed();
    }
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    in.recordIdNumber = visit.IDNumber().isEmpty() ? in.idNum : visit.IDNumber();
    in.recordHospNum = visit.HospitalNumber();
    in.employeeCode = userCode();
    fillCategoryInput(in, kRows, 0);
    in.hospitalClaims = optPTB[1]->isChecked();
    in.submissionCode = chkLate->isChecked() && g.blnAllowLateSubmission ? 2 : 1;
    fillSaveInput(in);
    in.cataract = optCataract[0]->isChecked();
    in.packageTicked = chkPackage->isChecked();
    in.refreshTicked = blnRefreshTicked;
    fillCreditMemoInput(in);
    in.operationType = operationType();
    return in;
}

void frmMedComputationACR::cmdSave_Click() {
    // The split the save shows stays on screen only with the computation it stored.
    saveKeepingPackageGrid([this] { splitAndSave(); });
}

void frmMedComputationACR::splitAndSave() {
    const state::Settings& g = state::settings();
    blnSaveFailed = false;
    if (!editsAccepted()) {
        return;  // a refused amount typed into a cell: nothing stored
    }
    try {
        if (g.blnAllowSplitCaseRate) {
            SplitCaserate();
        }
    } catch (const std::exception& e) {
        // A split that fails stops the save before anything is written.
        showSaveFailure(e);
        return;
    }
    const std::optional<computation::SaveOutcome> outcome = checkedSave(
        saveInput(), false, QStringLiteral("IP Computation - Save, Adm.No ") + strIdNum);
    if (!outcome) {
        return;
    }
    if (!savedOrSayWhy(*outcome)) {
        return;
    }
    blnSavedEntry = true;
    try {
        computation::stampAppVersion(data::connection(), strIdNum, appVersionText());
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
    blnExitWithoutPrompt = true;
    if (blnUnloadAfterSave) {
        lblCaseRates[0]->clear();
        lblCaseRates[1]->clear();
        strFirstICDRVS.clear();
        strSecondICDRVS.clear();
        close();
    }
    blnUnloadAfterSave = true;
}

}  // namespace computing
