// The case type of the in-patient case-rate computation window: the benefit schedule's
// amounts of the chosen case type, or the saved computation's.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/BenefitSchedule.h"
#include "computation/CaseRateSpread.h"
#include "computation/ScheduleInForce.h"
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

std::optional<computation::ScheduleLimits> frmMedComputationACR::scheduleOfUnits(
    const QString& units, const QString& caseType) {
    return computation::scheduleInForce(
        computation::objNewRates(), caseType,
        mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed()),
        ui::Format(ui::DateValue(lblPatInfo[1]->text().trimmed()), QStringLiteral("mm/dd/yyyy")),
        units);
}

std::optional<computation::ScheduleRowShares> frmMedComputationACR::operatingRoomOfUnits(
    const QString& units, const QString& caseType) {
    if (packageChosen()) {
        return std::nullopt;  // the case rate's spread is the insurer's share
    }
    return operatingRoomOfSchedule(*geCompute, scheduleOfUnits(units, caseType));
}

void frmMedComputationACR::LoadTempAmounts(bool roomOnly) {
    if (packageCoversClaim()) {
        return;  // the case rate's spread is the insurer's share, whatever the case type
    }
    const std::optional<computation::ScheduleLimits> limits =
        scheduleOfUnits(lblRUV->text(), GetCase());
    if (!limits) {
        return;  // no schedule in force, or no case type chosen: the grid stays
    }
    applyScheduleToGrid(*geCompute, *limits, ui::Val(txtDays->text()), roomOnly);
}

void frmMedComputationACR::LoadTempActualAmount() {
    showSavedAmounts();
    blnSavedAmountsLoaded = true;
}

void frmMedComputationACR::ChangeCaseType(bool roomOnly) {
    const CaseTypeChange change = changeCaseType(
        strIdNum.trimmed(), strSavedCaseType, blnSavedAmountsLoaded,
        [this] {
            if (optCataract[0]->isChecked()) {
                cmdSlashing->setEnabled(false);
                cmdPrint34->setEnabled(true);
                cmdSave->setEnabled(true);
            }
        },
        [this, roomOnly] { LoadTempAmounts(roomOnly); }, [this] { LoadTempActualAmount(); });
    if (change.savedFound) {
        blnCaseTypeSettled = true;
    }
    RecomputeCharges();
}

}  // namespace computing
