/*
 * Finds the benefit limits that apply to a claim and holds a share to such a limit. The limits
 * come from the rates object, loaded for the schedule date that fits the admission; the cap works
 * on cell texts alone.
 */
#include "computation/ScheduleInForce.h"

#include "computation/CaseRateSpread.h"
#include "computation/clsNewRates.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Rates.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {
const QString kScheduleAmount = QStringLiteral("#########0.00");
}

std::optional<ScheduleLimits> scheduleInForce(clsNewRates& rates, const QString& caseCode,
                                              int memberCategory, const QString& admissionDate,
                                              const QString& ruvPoints) {
    const QString applied = mdlMembers::GetRatesAppliedDate(admissionDate);
    QString member = QString::number(memberCategory);
    // The order of the tests matters: the load runs before the empty case code is looked at, so
    // the caller's rates hold the "O" schedule even though nothing is returned.
    if (applied.isEmpty() ||
        !rates.LoadNewRates(caseCode.isEmpty() ? QStringLiteral("O") : caseCode, member, applied) ||
        caseCode.isEmpty()) {
        return std::nullopt;
    }
    ScheduleLimits limits{rates.RoomandBoardRates(), rates.DrugRates(), rates.OtherRates(),
                          std::nullopt};
    if (rates.ORRatesCount() > 0) {
        // The position is the code's place in "OICD" counted from 1: "C" is found at 2 and gives
        // 3.
        const int position = static_cast<int>(QStringLiteral("OICD").indexOf(caseCode)) + 1;
        const QString points = ruvPoints.trimmed();
        if (points.isEmpty()) {
            limits.operatingRoom = ui::Format(rates.ORRates(position), kScheduleAmount);
        } else {
            const QString rate = mdlMembers::GetNewORRate(points, QString::number(position));
            // A missing rate stays an empty text, which keeps it apart from a limit of 0.00.
            limits.operatingRoom =
                rate.isEmpty() ? QString() : ui::Format(ui::Val(rate), kScheduleAmount);
        }
    }
    return limits;
}

QString capShareToSchedule(ScheduleCap cap, double limit, const QString& claimable,
                           const QString& share) {
    const double actual = cellValue(claimable);
    if (cap == ScheduleCap::LesserOfLimitAndClaimable) {
        return ui::Format(limit >= actual ? actual : limit, kScheduleAmount);
    }
    const double current = cellValue(share);
    // With claimable 300, share 400 and limit 250 the result is 250.00; a share of 300 or less
    // keeps its own text.
    if (actual < current) {
        return ui::Format(limit < actual ? limit : actual, kScheduleAmount);
    }
    return share;
}

}  // namespace computation
