// The case type of the in-patient case-rate computation window: the benefit schedule's
// amounts of the chosen case type, or the saved computation's.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/BenefitSchedule.h"
#include "computation/CaseRateSpread.h"
#include "computation/clsNewRates.h"
#include "computing/frmMedComputationACR.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {
const QString kAmount = QStringLiteral("#########0.00");
}

void frmMedComputationACR::LoadTempAmounts(bool roomOnly) {
    const QString code = GetCase();
    QString member = QString::number(mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed()));
    const QString date =
        ui::Format(ui::DateValue(lblPatInfo[1]->text().trimmed()), QStringLiteral("mm/dd/yyyy"));
    const QString applied = mdlMembers::GetRatesAppliedDate(date);
    computation::clsNewRates& rates = computation::objNewRates();
    if (applied.isEmpty() ||
        !rates.LoadNewRates(code.isEmpty() ? QStringLiteral("O") : code, member, applied) ||
        code.isEmpty()) {
        return;  // no schedule in force, or no case type chosen: the grid stays
    }
    computation::ScheduleLimits limits{rates.RoomandBoardRates(), rates.DrugRates(),
                                       rates.OtherRates(), std::nullopt};
    if (rates.ORRatesCount() > 0) {
        const int caseNumber = static_cast<int>(QStringLiteral("OICD").indexOf(code)) + 1;
        const QString points = lblRUV->text().trimmed();
        if (points.isEmpty()) {
            limits.operatingRoom = ui::Format(rates.ORRates(caseNumber), kAmount);
        } else {
            const QString rate = mdlMembers::GetNewORRate(points, QString::number(caseNumber));
            limits.operatingRoom = rate.isEmpty() ? QString() : ui::Format(ui::Val(rate), kAmount);
        }
    }
    computation::ScheduleRows rows;
    std::array<QString, 4> billed, claimable;
    for (int r = 1; r <= 4; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        rows.insurer[i] = geCompute->TextMatrix(r, 2);
        rows.patient[i] = geCompute->TextMatrix(r, 3);
        billed[i] = geCompute->TextMatrix(r, 1);
        claimable[i] = geCompute->TextMatrix(r, 4);
    }
    computation::applyBenefitSchedule(rows, billed, claimable, ui::Val(txtDays->text()), limits,
                                      roomOnly);
    for (int r = 1; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 2, rows.insurer[static_cast<std::size_t>(r - 1)]);
        geCompute->setTextMatrix(r, 3, rows.patient[static_cast<std::size_t>(r - 1)]);
    }
}

void frmMedComputationACR::LoadTempActualAmount() {
    const outside::ComputedAmounts& saved =
        state::ensure(outside::components().objClaimRecord).Charges().ComputedAmounts();
    const ui::Money insurer[4] = {saved.HospitalRoomBoard(), saved.HospitalDrugs(),
                                  saved.HospitalOthers(), saved.HospitalOR()};
    const ui::Money patient[4] = {saved.PatientRoomBoard(), saved.PatientDrugs(),
                                  saved.PatientOthers(), saved.PatientOR()};
    for (int r = 1; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 2, ui::Format(insurer[r - 1], kAmount));
        geCompute->setTextMatrix(r, 3, ui::Format(patient[r - 1], kAmount));
    }
    lblRUV->setText(ui::Format(saved.RUVPoints(), QStringLiteral("#########")));
    lblRVS->setText(saved.RVSCode());
    blnSavedAmountsLoaded = true;
}

void frmMedComputationACR::ChangeCaseType(bool roomOnly) {
    const QString code = GetCase();
    outside::ComputedAmounts& saved =
        state::ensure(outside::components().objClaimRecord).Charges().ComputedAmounts();
    bool computeShares = true;
    bool found = false;
    saved.Load(strIdNum.trimmed(), &found);
    if (!found) {
        if (optCataract[0]->isChecked()) {
            cmdSlashing->setEnabled(false);
            cmdPrint34->setEnabled(true);
            cmdSave->setEnabled(true);
        }
        LoadTempAmounts(roomOnly);
    } else {
        if (code == strSavedCaseType) {
            LoadTempActualAmount();
            computeShares = false;
        } else if (blnSavedAmountsLoaded) {
            LoadTempActualAmount();
            blnSavedAmountsLoaded = false;
            computeShares = false;
        } else if (ui::MsgBox(QStringLiteral("Do you want to compute under ") +
                                  computation::caseTypeName(code),
                              ui::vbYesNo, QStringLiteral("REMARKS")) == ui::vbYes) {
            LoadTempAmounts(roomOnly);
        } else {
            LoadTempActualAmount();
            computeShares = false;
        }
        blnCaseTypeSettled = true;
    }
    if (computeShares) {
        for (int r = 1; r <= 4; ++r) {
            geCompute->setTextMatrix(
                r, 3,
                computation::patientShare(geCompute->TextMatrix(r, 1), geCompute->TextMatrix(r, 2),
                                          QString()));
        }
    }
    RecomputeCharges();
}

}  // namespace computing
