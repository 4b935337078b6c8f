// The commands of the in-patient computation window of the oldest rules: the save, Parts 3 and 4
// as saved or as shown, the charges and items, the distribution, and slashing with the grid's
// refresh after it; the window as the slashing windows change it.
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
#include "computation/SlashingHandOff.h"
#include "computation/SlashingTarget.h"
#include "computing/DoctorFeePanel.h"
#include "computing/frmMedComputation.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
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
    return eraSavePolicy(false, computation::CaseRateSavePolicy::Era::Oldest);
}

computation::CaseRateSaveInput frmMedComputation::saveInput() const {
    const state::Settings& g = state::settings();
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    computation::CaseRateSaveInput in;
    in.idNum = strIdNum.trimmed();
    in.recordIdNumber = visit.IDNumber();
    in.recordHospNum = visit.HospitalNumber();
    in.employeeCode = userCode();
    for (int r = 1; r <= 4; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        in.actual[i] = geCompute->TextMatrix(r, 1);
        in.insurer[i] = geCompute->TextMatrix(r, 2);
        in.patient[i] = geCompute->TextMatrix(r, 3);
    }
    in.insurerTotal = geCompute->TextMatrix(5, 2);
    in.hospitalClaims = optPTB[1]->isChecked();
    in.submissionCode = g.blnAllowLateSubmission && chkLate->isChecked() ? 2 : 1;
    in.ruvPoints = ui::Val(lblRUV->text());
    in.rvsCaption = lblRVS->text();
    in.maximize = chkMaximize->isChecked();
    in.packageTicked = chkPackage->isChecked();
    in.refreshTicked = blnRefreshSlashed;
    in.caseType = GetCase();
    in.memberType = cmbType->currentIndex() + 1;
    in.late = chkLate->isChecked();
    in.doctors = doctors->saveRows();
    return in;
}

// The save: its checks (an endorsed account, an unpaid bill when the hospital does not claim)
// first, then everything in one transaction; a refusal writes the log row alone, a failure
// nothing. A save from "&Save" closes the window.
void frmMedComputation::cmdSave_Click() {
    blnSaveFailed = false;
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
    const auto place = computation::admittedPatientPlace(data::connection(), strIdNum);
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
        const bool distribute = state::settings().blnAllowDistributeSlashing;
        int kind = 2;
        if (distribute) {
            kind = CheckisDistribute() ? 61 : (chkPackage->isChecked() ? 72 : 2);
        }
        showClaimReport(kind);
    });
}

void frmMedComputation::cmdTentative_Click() {
    blnCloseAfterSave = false;
    printTentative([this] { showClaimReport(44); });
}

void frmMedComputation::cmdCharges_Click() {
    guarded([this] { printStatementOfAccounts(strIdNum, QStringLiteral("Davre_ChargesPatient")); });
}

void frmMedComputation::cmdMedItems_Click() {
    guarded([this] { printClaimedItems(strIdNum, lblPatInfo[0]->text()); });
}

// Distribute: the save (keeping the window open), then the distribution window; a save that
// failed on an error goes no further, a refusal still distributes.
void frmMedComputation::cmdDistribute_Click() {
    blnCloseAfterSave = false;
    cmdSave_Click();
    blnCloseAfterSave = true;
    if (blnSaveFailed) {
        return;
    }
    guarded([this] { openOtherWindow(DistributionWindow, strIdNum); });
}

// ---- Slashing

void frmMedComputation::cmdSlashing_Click() {
    guarded([this] {
        slashAndFollow(
            lblPatInfo[3]->text().trimmed(), chkRecompute->isChecked(), {},
            [this] {
                LoadTypeFixedAmount();
                RecomputeCharges();
            },
            true);
    });
}

// ---- The window as the slashing windows change it (while it is open)

namespace {

class OldestInSlashingTarget final : public computation::SlashingTarget {
  public:
    void bind(frmMedComputation& window) { window_ = &window; }
    int categoryRows() const override { return 4; }
    QString cell(int row, int column) const override { return grid()->TextMatrix(row, column); }
    void setCell(int row, int column, const QString& text) override {
        grid()->setTextMatrix(row, column, text);
    }
    void gridChanged() override { window_->RecomputeCharges(); }
    void setSaveEnabled(bool enabled) override { enable("cmdSave", enabled); }
    void setDistributeEnabled(bool enabled) override { enable("cmdDistribute", enabled); }
    void setPrint34Enabled(bool enabled) override { enable("cmdPrint34", enabled); }
    void uncheckRecompute() override {
        if (auto* box = window_->findChild<QCheckBox*>(QStringLiteral("chkRecompute"))) {
            box->setChecked(false);
        }
    }
    void refillInsurerShare() override { window_->LoadTypeFixedAmount(); }
    void recomputeCharges() override { window_->RecomputeCharges(); }

  private:
    outside::EntryGrid* grid() const {
        return window_->findChild<outside::EntryGrid*>(QStringLiteral("geCompute"));
    }
    void enable(const char* name, bool enabled) {
        if (auto* b = window_->findChild<QPushButton*>(QString::fromLatin1(name))) {
            b->setEnabled(enabled);
        }
    }
    frmMedComputation* window_ = nullptr;
};

const bool oldestInSlashingRegistered =
    computation::SlashingTargets::add(QStringLiteral("frmMedComputation"), [] {
        static OldestInSlashingTarget target;
        frmMedComputation* window = ui::Instances::existing<frmMedComputation>();
        if (window == nullptr || !window->isVisible()) {
            return static_cast<computation::SlashingTarget*>(nullptr);
        }
        target.bind(*window);
        return static_cast<computation::SlashingTarget*>(&target);
    });

}  // namespace

}  // namespace computing
