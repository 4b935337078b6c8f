/*
 * Holds the case-rate refusal rules as pure functions, so callers look up the dates, hours and
 * flags first.
 */
#include "computation/CaseRateEligibility.h"

namespace computation {

bool caseRateRepeatRuleApplies(bool ruleOn, const QString& code, bool canMultiple) {
    return ruleOn && !code.isEmpty() && !canMultiple;
}

bool caseRateRepeatRefused(const QDate& latestOtherDischarge, const QDate& today) {
    // A discharge after today gives a negative day count, which also passes the limit and refuses.
    return latestOtherDischarge.isValid() &&
           latestOtherDischarge.daysTo(today) <= CaseRateRepeatDays;
}

int confinementHours(const QDateTime& admitted, const QDateTime& discharged, const QDateTime& now) {
    // Division drops the started hour: 23 h 59 min counts as 23.
    return static_cast<int>(admitted.secsTo(discharged.isValid() ? discharged : now) / 3600);
}

bool caseRateHoursRefused(int stayHours, int requiredHours, bool hemoOrChemo,
                          bool withoutRestriction) {
    return stayHours < requiredHours && !hemoOrChemo && !withoutRestriction;
}

}  // namespace computation
