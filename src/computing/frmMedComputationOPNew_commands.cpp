// The commands of the out-patient computation window before case rates: the save, the manual
// allocation, slashing and distribution, the recomputation, the prints and the RVS pick.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/CaseRateSave.h"
#include "computation/OutPatientBeforeCaseRates.h"
#include "computation/OutPatientComputation.h"
#include "computing/DoctorFeePanel.h"
#include "computing/OutPatientWindowParts.h"
#include "computing/frmMedComputationOPNew.h"
#include "outside/PatientStore.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace computing {

// ---- The save

computation::CaseRateSaveInput frmMedComputationOPNew::saveInput() const {
    const state::Settings& g = state::settings();
    const outside::PatientVisit& visit = openedOutPatientVisit();
    computation::CaseRateSaveInput in;
    in.idNum = strIdNum.trimmed();
    in.recordIdNumber = visit.IDNumber().isEmpty() ? in.idNum : visit.IDNumber();
    in.recordHospNum = visit.HospitalNumber();
    in.employeeCode = userCode();
    // A visit has no room and board; an empty cell (an O.R. without a band for its units) is
    // saved as 0, as every computation of the grid reads it.
    const auto amount = [this](int r, int c) {
        const QString text = geCompute->TextMatrix(r, c);
        return text.trimmed().isEmpty() ? QStringLiteral("0.00") : text;
    };
    in.actual[0] = in.insurer[0] = in.patient[0] = QStringLiteral("0");
    for (int r = 1; r <= 3; ++r) {
        const auto i = static_cast<std::size_t>(r);
        in.actual[i] = amount(r, 1);
        in.insurer[i] = amount(r, 2);
        in.patient[i] = amount(r, 3);
    }
    in.insurerTotal = geCompute->TextMatrix(4, 2);
    in.hospitalClaims = optPTB[1]->isChecked();
    in.submissionCode = computation::outPatientFilingMode(g.blnAllowLateSubmission,
                                                          chkLate->isChecked(), in.hospitalClaims);
    fillChoicesInput(in);
    fillCreditMemoInput(in);
    in.cataract = optCataract[0]->isChecked();
    in.packageId1 = cmbPackageID->text().trimmed();
    in.refreshTicked = blnRefreshSlashed;
    return in;
}

void frmMedComputationOPNew::cmdSave_Click() {
    blnSaveFailed = false;
    if (!editsAccepted()) {
        return;  // a refused amount typed into a cell: nothing stored
    }
    const std::optional<computation::SaveOutcome> outcome =
        eraSave(eraSavePolicy(true, computation::CaseRateSavePolicy::Era::BeforeCaseRates),
                saveInput(), QStringLiteral("OP Computation - Save, Adm.No ") + strIdNum,
                QStringLiteral("Saving Davrelon Computations..."));
    if (!outcome || !savedOrSayWhy(*outcome)) {
        return;
    }
    blnSavedEntry = true;
    blnCloseWithoutPrompt = true;
    if (blnCloseAfterSave) {
        close();
    }
    blnCloseAfterSave = true;
}

// ---- Manual allocation, slashing and distribution

void frmMedComputationOPNew::cmdManual_Click() {
    guarded([this] {
        if (refuseEndorsedAccount(visitNumber())) {
            return;
        }
        const double allocatable = computation::outPatientAllocatable(
            geCompute->TextMatrix(4, 1), txtTotalPackageAmount->text());
        allocatePackageByHand(cmbPackageID->text(), cmbPackage->currentText(), allocatable,
                              QStringLiteral("OUTPATIENT"), [this] { GetDumpedChargesTotal(); });
    });
}

void frmMedComputationOPNew::cmdSlashing_Click() {
    cmdPrint34->setEnabled(true);
    if (state::settings().strSlashingForm != QLatin1String("2")) {
        cmdSave->setEnabled(true);
    }
    cmdDistribute->setEnabled(true);
    if (!GetCase().isEmpty()) {
        strSavedCaseType = GetCase();
    }
    guarded([this] {
        if (!openOutPatientSlashing(*this, strIdNum.trimmed(), lblPatInfo[2]->text(),
                                    strSavedCaseType, chkRecompute->isChecked(), *cmbType)) {
            return;
        }
        reloadOutPatientActual(*geCompute, strIdNum);
        LoadTypeFixedAmount();
        RecomputeCharges();
    });
}

void frmMedComputationOPNew::cmdDistribute_Click() {
    saveThenDistribute(blnCloseAfterSave, [this] { cmdSave_Click(); });
}

void frmMedComputationOPNew::cmdRecompute_Click() {
    guarded([this] {
        if (recomputeSlashing(lblPatInfo[2]->text(),
                              QStringLiteral("Computation - Recompute, Adm.No ") + strIdNum,
                              strIdNum)) {
            close();
        }
    });
}

// ---- Prints

// Parts 3 and 4: the supervisor, then the save keeping the window open, then the print. A save
// that failed on an error prints nothing; after a refusal the print goes on.
void frmMedComputationOPNew::cmdPrint34_Click() {
    if (!rights::supervisorPasses(
            QStringLiteral("print Parts 3 and 4"),
            QStringLiteral("OP Computation - Print Part 2 and 3, Adm.No ") + strIdNum)) {
        return;
    }
    blnCloseAfterSave = false;
    blnSupervisorPassed = true;  // the save below is part of this print
    cmdSave_Click();
    blnSupervisorPassed = false;
    blnCloseAfterSave = true;
    if (blnSaveFailed) {
        return;
    }
    guarded([this] {
        takeStoredCharges(2);
        showProgress(QStringLiteral("Generating Report"));
        showOutPatientReport(2, 0, strIdNum, lblPatInfo[0]->text());
        showProgress(QString());
    });
}

void frmMedComputationOPNew::cmdTentative_Click() {
    blnCloseAfterSave = false;
    printTentative([this] {
        dumpTentative(outPatientTentativeAmounts(*geCompute));
        showOutPatientReport(44, 0, strIdNum, lblPatInfo[0]->text());
    });
}

void frmMedComputationOPNew::cmdCharges_Click() {
    guarded(
        [this] { printStatementOfAccounts(strIdNum, QStringLiteral("Davre_ChargesPatientOP")); });
}

void frmMedComputationOPNew::cmdMedItems_Click() {
    guarded([this] { printClaimedItems(strIdNum, lblPatInfo[0]->text()); });
}

// "&RVS": the code and units picked in the RVS window, their amount, and the fees they give.
void frmMedComputationOPNew::cmdRUV_Click() {
    guarded([this] { pickRVS(); });
}

}  // namespace computing
