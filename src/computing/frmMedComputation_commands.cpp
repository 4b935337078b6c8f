// The commands of the in-patient computation window of the oldest rules: the save, Parts 3 and 4
// as saved or as shown, the charges and items, the distribution, and slashing with the grid's
// refresh after it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/CaseRateChecks.h"
#include "computation/CaseRateSave.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/OutPatientComputation.h"
#include "computation/SlashingHandOff.h"
#include "computing/DoctorFeePanel.h"
#include "computing/frmMedComputation.h"
#include "computing/frmMedComputationOP.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Fees.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace computing {

// ---- The save

computation::CaseRateSavePolicy frmMedComputation::savePolicy() const {
    return eraSavePolicy(blnOutPatient, computation::CaseRateSavePolicy::Era::Oldest);
}

// What the save writes. A visit has no room and board (0 is written), its late code follows
// Hosp Claim when the late submission does not count, and it carries the cataract option.
computation::CaseRateSaveInput frmMedComputation::saveInput() const {
    const state::Settings& g = state::settings();
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    const outside::PatientVisit& visit =
        blnOutPatient ? store.clsOutPatient() : store.clsAdmission();
    computation::CaseRateSaveInput in;
    in.idNum = strIdNum.trimmed();
    in.recordIdNumber = visit.IDNumber();
    in.recordHospNum = visit.HospitalNumber();
    in.employeeCode = userCode();
    in.actual[0] = in.insurer[0] = in.patient[0] = QStringLiteral("0");
    for (int r = 1; r <= categoryRows(); ++r) {
        const auto i = static_cast<std::size_t>(categoryOfRow(r) - 1);
        in.actual[i] = geCompute->TextMatrix(r, 1);
        in.insurer[i] = geCompute->TextMatrix(r, 2);
        in.patient[i] = geCompute->TextMatrix(r, 3);
    }
    in.insurerTotal = geCompute->TextMatrix(totalRow(), 2);
    in.hospitalClaims = optPTB[1]->isChecked();
    in.submissionCode = blnOutPatient
                            ? computation::outPatientFilingMode(
                                  g.blnAllowLateSubmission, chkLate->isChecked(), in.hospitalClaims)
                            : (g.blnAllowLateSubmission && chkLate->isChecked() ? 2 : 1);
    in.cataract = blnOutPatient && optCataract[0]->isChecked();
    fillChoicesInput(in);
    in.packageTicked = chkPackage != nullptr && chkPackage->isChecked();
    in.refreshTicked = blnRefreshSlashed;
    return in;
}

// The save: its checks (an endorsed account, an unpaid bill when the hospital does not claim)
// first, then everything in one transaction; a refusal writes nothing, nor does a failure. A
// save from "&Save" closes the window.
void frmMedComputation::cmdSave_Click() {
    blnSaveFailed = false;
    if (!editsAccepted()) {
        return;  // a refused amount typed into a cell: nothing stored
    }
    const std::optional<computation::SaveOutcome> outcome = eraSave(
        savePolicy(), saveInput(), std::nullopt, QStringLiteral("Saving Davrelon Computations..."));
    if (!outcome || !savedOrSayWhy(*outcome)) {
        return;
    }
    blnSavedEntry = true;
    blnNoExitPrompt = true;
    if (blnCloseAfterSave) {
        close();
    }
    blnCloseAfterSave = true;
}

// ---- Prints

void frmMedComputation::showClaimReport(int kind) {
    const auto place = blnOutPatient
                           ? computation::outPatientPlace(data::connection(), strIdNum)
                           : computation::admittedPatientPlace(data::connection(), strIdNum);
    showComputationReport(kind, 0,
                          {strIdNum, lblPatInfo[0]->text(), place ? place->hospNum : QString(),
                           place ? place->room : QString()});
}

// Parts 3 and 4: the save (keeping the window open), then the print of the saved computation;
// a save that failed on an error goes no further, a refusal still prints.
void frmMedComputation::cmdPrint34_Click() {
    blnCloseAfterSave = false;
    cmdSave_Click();
    if (blnSaveFailed) {
        return;
    }
    guarded([this] {
        takeStoredCharges(blnOutPatient ? 2 : 1);
        const bool distribute = state::settings().blnAllowDistributeSlashing;
        int kind = 2;
        if (distribute) {
            // The newborn layout (72) is the in-patient window's alone.
            kind = CheckisDistribute()                                  ? 61
                   : (chkPackage != nullptr && chkPackage->isChecked()) ? 72
                                                                        : 2;
        }
        if (blnOutPatient) {
            showProgress(QStringLiteral("Generating Report"));
        }
        showClaimReport(kind);
        if (blnOutPatient) {
            showProgress(QString());
        }
    });
}

void frmMedComputation::DumpActualAmounts() {
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsOutPatient();
    TentativeAmounts amounts;
    amounts.recordIdNumber = visit.IDNumber();
    amounts.hospNum = visit.HospitalNumber();
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= categoryRows(); ++r) {
            amounts.columns[static_cast<std::size_t>(c - 1)] << geCompute->TextMatrix(r, c);
        }
    }
    dumpTentative(amounts);
}

void frmMedComputation::cmdTentative_Click() {
    blnCloseAfterSave = false;
    printTentative([this] {
        if (blnOutPatient) {
            DumpActualAmounts();
        } else {
            dumpChargesGrid();
        }
        showClaimReport(44);
    });
}

void frmMedComputation::cmdCharges_Click() {
    guarded([this] {
        printStatementOfAccounts(strIdNum, blnOutPatient ? QStringLiteral("Davre_ChargesPatientOP")
                                                         : QStringLiteral("Davre_ChargesPatient"));
    });
}

void frmMedComputation::cmdMedItems_Click() {
    guarded([this] { printClaimedItems(strIdNum, lblPatInfo[0]->text()); });
}

void frmMedComputation::cmdDistribute_Click() {
    saveThenDistribute(blnCloseAfterSave, [this] { cmdSave_Click(); });
}

// ---- Slashing

void frmMedComputation::cmdSlashing_Click() {
    guarded([this] {
        if (blnOutPatient) {
            slashVisit();
            return;
        }
        slashAndFollow(
            headerAdmission(), chkRecompute->isChecked(), {},
            [this] {
                LoadTypeFixedAmount();
                RecomputeCharges();
            },
            true);
    });
}

// The visit's slashing: its case type kept as the one it was slashed under, the first slashing
// window starting afresh for a visit not yet computed, the window told of an out-patient; then
// the slashed totals of drugs, others and O.R. and the fixed amounts.
void frmMedComputation::slashVisit() {
    const state::Settings& g = state::settings();
    cmdPrint34->setEnabled(true);
    if (g.strSlashingForm != QLatin1String("2")) {
        cmdSave->setEnabled(true);
    }
    cmdDistribute->setEnabled(true);
    strCaseType = GetCase();
    const computation::OutPatientSlashingPlan plan =
        computation::planSlashing(g.strSlashingForm, chkRecompute->isChecked(),
                                  modTemp::HasActualCharges(strIdNum), cmbType->currentIndex());
    if (!ui::Windows::has(plan.window)) {
        notAvailable(QStringLiteral("Slashing"));
        return;
    }
    const QString id = headerAdmission();
    keepSlashingWork(id);
    computation::deleteSlashingWorkRows(data::connection(), id, plan.deletion, userCode());
    if (plan.selectFirstMemberType && cmbType->currentIndex() < 0 && cmbType->count() > 0) {
        cmbType->setCurrentIndex(0);
    }
    ui::WindowArgs args{{QStringLiteral("IdNum"), id},
                        {QStringLiteral("CaseType"), strCaseType},
                        {QStringLiteral("MedType"), QString::number(cmbType->currentIndex() + 1)},
                        {QStringLiteral("PatientType"), QStringLiteral("OUTPATIENT")},
                        {QStringLiteral("NewCircularPatient"), false}};
    if (plan.window == QLatin1String("frmSlashingNew")) {
        args.insert(QStringLiteral("Department"), QStringLiteral("BILLING"));
        args.insert(QStringLiteral("Refreshed"), chkRecompute->isChecked());
    }
    const QVariant answer = ui::Windows::open(plan.window, args);
    takeSlashingHandBack(answer);
    if (plan.window != QLatin1String("frmSlashingNew") && slashingViewedOnly(answer)) {
        return;  // the items were only viewed
    }
    for (int r = 1; r <= categoryRows(); ++r) {
        geCompute->setTextMatrix(
            r, 4,
            modTemp::GetTempActualTotal(strIdNum, QString::number(categoryOfRow(r))).toString());
    }
    LoadTypeFixedAmount();
    RecomputeCharges();
}

}  // namespace computing
