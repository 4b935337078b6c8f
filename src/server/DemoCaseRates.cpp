// The demo's case rates as the case-rate picker lets a clerk choose them: no claim whose case
// rate was claimed by the patient within 90 days of its computation or of the data's day, and no
// in-patient's first case rate for a stay shorter than the case-rate terms require.
#include <algorithm>

#include "computation/CaseRateEligibility.h"
#include "data/mdlMembers_CaseRate.h"
#include "server/DemoLoader.h"

namespace server::demodata {

namespace {

// The code of the second case rate the demo claims (hypertension).
const QString& secondCaseRateCode() {
    static const QString code = QStringLiteral("I10");
    return code;
}

bool repeatRuleApplies(const QString& code, int packageId) {
    static const bool ruleOn = demoSettings().blnValidate90DaysCaseRate;
    return computation::caseRateRepeatRuleApplies(ruleOn, code, packageById(packageId).canMultiple);
}

// The day a claim's discharge counts from: a patient still confined counts as going home on the
// data's day.
QDate dischargeDay(const Visit& v, const QDate& today) {
    return v.dcr.isValid() ? v.dcr.date() : today;
}

}  // namespace

QString firstCaseRateCode(const Visit& v) {
    if (v.era != 3) {
        return {};
    }
    return s(v.cond->rvs[0] != '\0' ? v.cond->rvs : v.cond->icd);
}

int firstCaseRatePackage(const Visit& v) {
    return v.cond->packageId != 0 ? v.cond->packageId : 1;
}

// Whether a claim of the person with the code, discharged on `dcr`, and an earlier claim of the
// person with the same code in the same place could not both be computed and computed again:
// the later one computed on its discharge day with the earlier one discharged at most 90 days
// before, or either computed again on the data's day with the later one discharged at most 90
// days before it.
bool Loader::caseRateRepeats(int person, const QString& code, bool second, const QDate& dcr) const {
    const auto uses = caseRateUses_.find(person);
    if (uses == caseRateUses_.end()) {
        return false;
    }
    for (const CaseRateUse& use : uses->second) {
        if (use.second != second || use.code != code) {
            continue;
        }
        const QDate earlier = std::min(use.dcr, dcr);
        const QDate later = std::max(use.dcr, dcr);
        if (computation::caseRateRepeatRefused(earlier, later) ||
            computation::caseRateRepeatRefused(later, opt_.today)) {
            return true;
        }
    }
    return false;
}

bool Loader::firstCaseRateRefused(const Visit& v) const {
    const QString code = firstCaseRateCode(v);
    return repeatRuleApplies(code, firstCaseRatePackage(v)) &&
           caseRateRepeats(v.person, code, false, dischargeDay(v, opt_.today));
}

void Loader::noteCaseRates(const Visit& v) {
    if (!v.entered || v.era != 3) {
        return;
    }
    std::vector<CaseRateUse>& uses = caseRateUses_[v.person];
    uses.push_back({firstCaseRateCode(v), false, dischargeDay(v, opt_.today)});
    if (v.secondPackage != 1) {
        uses.push_back({secondCaseRateCode(), true, dischargeDay(v, opt_.today)});
    }
}

// A second case rate the picker would refuse is left out: the illness stays a diagnosis.
bool Loader::secondCaseRateAllowed(const Visit& v) const {
    return !repeatRuleApplies(secondCaseRateCode(), kSecondCaseRate) ||
           !caseRateRepeats(v.person, secondCaseRateCode(), true, dischargeDay(v, opt_.today));
}

// An in-patient's stay under the case-rate terms lasts the hours its first case rate requires
// at the patient's age (a dialysis or chemotherapy admission and a code without conditions need
// none): a shorter stay ends later, or begins earlier where it would end after the data's day.
// The patient confined now whom a new clerk computes first has stayed that long when the data's
// day begins, whatever its hour when his charges are computed: he came in earlier.
void Loader::keepHoursOfStay(Visit& v) {
    const bool confined = !v.dcr.isValid();
    if (v.kind != Kind::InPatient || v.era != 3 || (confined && !v.leading) ||
        v.adm.date() < kTermsDate) {
        return;
    }
    // the in-patient's chemotherapy admissions, as registration marks them
    const bool chemo = qstrcmp(v.cond->icd, "C50.9") == 0;
    const QString code = firstCaseRateCode(v);
    auto unrestricted = unrestricted_.find(code);
    if (unrestricted == unrestricted_.end()) {
        const DemoLookups lookups(db_);
        unrestricted =
            unrestricted_.emplace(code, mdlMembers::IsCaseRateWithoutRestriction(code)).first;
    }
    if (chemo || unrestricted->second) {
        return;  // no hours asked
    }
    const int age = ageAt(v.person, v.adm.date());
    const QString key = code + QLatin1Char('/') + QString::number(age);
    auto required = requiredHours_.find(key);
    if (required == requiredHours_.end()) {
        const DemoLookups lookups(db_);
        required =
            requiredHours_.emplace(key, mdlMembers::GetCaseRateConditionHours(code, age)).first;
    }
    const QDateTime end = confined ? stamp(opt_.today, 0, 0) : v.dcr;
    const int hours = computation::confinementHours(v.adm, end, end);
    if (!computation::caseRateHoursRefused(hours, required->second, chemo, unrestricted->second)) {
        return;
    }
    const qint64 stay = qint64(required->second + 3) * 3600;
    if (confined) {
        v.adm = end.addSecs(-stay);
        return;
    }
    if (v.adm.addSecs(stay) <= stamp(opt_.today, 8, 0)) {
        v.dcr = v.adm.addSecs(stay);
    } else {
        v.adm = v.dcr.addSecs(-stay);
    }
    v.days = static_cast<int>(v.adm.date().daysTo(v.dcr.date()));
}

}  // namespace server::demodata
