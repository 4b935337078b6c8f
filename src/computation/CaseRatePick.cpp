/*
 * Turns the selected row into the values the computation window applies, without touching the
 * window itself. Optional fields left unset mean that the button keeps its state.
 */
#include "computation/CaseRatePick.h"

#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

CaseRatePick pickedCaseRate(int index, const CaseRateRow& row, const CaseRateAdmission& admission) {
    const bool firstCase = index == 0;
    CaseRatePick pick;
    pick.outcome = CaseRatePick::Outcome::Picked;
    pick.index = firstCase ? 0 : 1;
    pick.multiplier = row.repetitions < 1 ? 1 : row.repetitions;
    pick.caption = row.packageDesc;
    // An ID of "10" becomes "9"; text that is no whole number reads as 0 and gives "-1".
    pick.packageIdLessOne = QString::number(row.packageId.toLongLong() - 1);
    pick.code = row.code;
    if (firstCase) {
        pick.secondCaseRateEnabled = row.package != QLatin1String("NONE");
    }
    pick.pfText = ui::Str(ui::Val(row.pf) * pick.multiplier).trimmed();
    // The button is only ever enabled here: in the excepted case, and for a visit, the field stays
    // unset instead of becoming false.
    if (admission.inPatient &&
        !(firstCase && admission.underCaseRateTerms && !admission.admissionEndsInDigit)) {
        pick.manualAllocationEnabled = true;
    }
    return pick;
}

CaseRatePick cancelledCaseRate(int index) {
    CaseRatePick pick;
    pick.outcome = CaseRatePick::Outcome::Cancelled;
    pick.index = index == 0 ? 0 : 1;
    return pick;
}

QString caseRatesTotalPf(int index, const QString& firstPf, const QString& secondPf) {
    const double total = index == 0 ? ui::Val(firstPf) : ui::Val(firstPf) + ui::Val(secondPf);
    return ui::Format(total, ui::AmountDisplayFormat);
}

}  // namespace computation
