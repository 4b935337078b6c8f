#include "server/DemoLoader.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "data/BillCodes.h"
#include "data/BillShares.h"
#include "server/TempActualAmounts.h"

namespace server::demodata {

namespace {

int demoEraOf(const QDate& d) {
    return d < kFormsDate ? 1 : (d < kCaseRateDate ? 2 : 3);
}

// Whether a showcase's member has Claim Form 1 on file: as the showcase says, and for the
// patient of the case-rate era confined now, whose charges so far a clerk may compute.
bool demoShowcaseForm1(int showcase, int era) {
    const Showcase& c = kShowcases[showcase / 3];
    return c.form1 || (c.stage == Stage::Confined && era == 3);
}

// Where a case-rate showcase of the week stands in the lists by name. The accounts a new clerk
// can compute at once lead: the member's Claim Form 1 on file and nothing computed or endorsed
// yet (a claim to enter or compute, and the patient confined now). The others come after the
// week's patients: the refusals (no Claim Form 1, an endorsed account), and the computed claim
// billing opened again for adjustment, which billing endorses again at its next save.
bool demoLeadingShowcase(int showcase, int era) {
    const Stage stage = kShowcases[showcase / 3].stage;
    return demoShowcaseForm1(showcase, era) &&
           (stage == Stage::Admitted || stage == Stage::Entered || stage == Stage::Confined);
}

// The list a leading showcase of the patient kind opens at start (demoLeadingShowcase): the
// patient confined now the Confined tab, the other in-patients the Discharge tab's week, the
// visits the Out-Patient tab's past days; None for any other slot.
StartList demoLeadingList(Kind kind, const VisitSlot& slot) {
    if (kind == Kind::DirectFiler || slot.showcase < 0 ||
        demoEraOf(kFirstAdmission.addDays(slot.day)) != 3 ||
        !demoLeadingShowcase(slot.showcase, 3)) {
        return StartList::None;
    }
    if (kind == Kind::OutPatient) {
        return StartList::PastVisits;
    }
    return kShowcases[slot.showcase / 3].stage == Stage::Confined ? StartList::Confined
                                                                  : StartList::Discharged;
}

// The list of the main window a visit is on at start, by its stay alone.
StartList demoStartListOf(const Visit& v, const QDate& today) {
    const QDate weekStart = today.addDays(-kDischargeTabDays);
    if (v.kind == Kind::InPatient) {
        if (!v.dcr.isValid()) {
            return StartList::Confined;
        }
        return v.dcr.date() >= weekStart ? StartList::Discharged : StartList::None;
    }
    if (v.kind == Kind::OutPatient && v.adm.date() >= weekStart && v.adm.date() < today) {
        return StartList::PastVisits;
    }
    return StartList::None;
}

// Whether a showcase's patient is placed by name in a list of the main window at start: the
// case-rate era's week (its claims up to printed, the patient confined now) and the patients
// confined since an older era.
bool namedByList(const Visit& v) {
    if (v.kind == Kind::DirectFiler || v.stage == Stage::Random) {
        return false;
    }
    if (v.era == 3) {
        return v.stage <= Stage::Printed || v.stage == Stage::Confined;
    }
    return v.kind == Kind::InPatient && v.stage == Stage::Confined;
}

// The common case of a patient kind: pneumonia, a sutured wound.
const Condition& commonCase(Kind kind) {
    const char* icd = kind == Kind::OutPatient ? "S01.8" : "J18.9";
    for (const Condition& c :
         kind == Kind::OutPatient ? outPatientConditions() : inPatientConditions()) {
        if (qstrcmp(c.icd, icd) == 0) {
            return c;
        }
    }
    return inPatientConditions()[0];
}

// The normal delivery of the in-patient conditions.
const Condition& deliveryCase() {
    for (const Condition& c : inPatientConditions()) {
        if (qstrcmp(c.icd, "O80") == 0) {
            return c;
        }
    }
    return inPatientConditions()[0];
}

// The operation of the in-patient conditions: an appendectomy, by a surgeon with an
// anesthesiologist.
const Condition& operatedCase() {
    for (const Condition& c : inPatientConditions()) {
        if (qstrcmp(c.icd, "K35.8") == 0) {
            return c;
        }
    }
    return inPatientConditions()[0];
}

// The first out-patient condition a case rate pays for.
const Condition& claimableOutPatientCondition() {
    for (const Condition& c : outPatientConditions()) {
        if (c.packageId != 0) {
            return c;
        }
    }
    return inPatientConditions()[0];
}

const ChargeItem& itemByCode(const char* code) {
    for (const ChargeItem& i : chargeItems()) {
        if (qstrcmp(i.itemCode, code) == 0) {
            return i;
        }
    }
    return chargeItems().front();
}

// Billing's mark on a closed bill (one with an invoice number): 0 once a computation was saved,
// which endorses the account, so that it is not computed again unless billing allows it; no
// mark while the claim waits for its computation. The computed showcase and each era's claim a
// member files himself after paying his bill are ones billing has opened again for
// adjustment (1).
QVariant adjustFlag(const Visit& v) {
    if (!v.dcr.isValid() || !v.computed) {
        return {};
    }
    return v.stage == Stage::Computed || v.selfFiledReopened ? 1 : 0;
}

}  // namespace

// The diagnoses after the first: a second case rate for hypertension beside a medical case
// rate, hypertension alone, and the other illnesses of older patients with a complex case.
void Loader::planDiagnoses(Visit& v) {
    const int age = ageAt(v.person, v.adm.date());
    const auto add = [&](const char* icd, const char* text) {
        if (qstrcmp(v.cond->icd, icd) == 0) {
            return;
        }
        for (const auto& [code, name] : v.diagnoses) {
            if (code == QLatin1String(icd)) {
                return;
            }
        }
        v.diagnoses.emplace_back(s(icd), s(text));
    };
    if (v.era == 3 && v.kind != Kind::OutPatient && v.cond->rvs[0] == '\0' &&
        v.cond->packageId != 0 && v.cond->packageId != kSecondCaseRate && age >= 40 &&
        rng_.percent(25)) {
        // the accounts a new clerk computes first claim one case rate: the illness stays a
        // diagnosis
        v.secondPackage = !v.leading && secondCaseRateAllowed(v) ? kSecondCaseRate : 1;
        add("I10", "Essential hypertension");
    } else if (age >= 40 && rng_.percent(20)) {
        add("I10", "Essential hypertension");
    }
    if (v.cond->caseType == 'C' && age >= 50 && rng_.percent(50)) {
        const size_t wanted = static_cast<size_t>(rng_.between(4, 5));
        for (const auto& [icd, text] : kComorbidities) {
            if (v.diagnoses.size() < wanted) {
                add(icd, text);
            }
        }
    }
}

// Whether a visit that is no showcase would be listed at start before an account that leads
// its list: one made already, or one still to be made, by the member it would take now.
bool Loader::listedBeforeLeading(const Visit& v) const {
    if (v.stage != Stage::Random) {
        return false;
    }
    const StartList list = demoStartListOf(v, opt_.today);
    if (list == StartList::None) {
        return false;
    }
    const QStringList name = nameKey(v.person);
    if (const auto made = leadingNames_.find(list); made != leadingNames_.end()) {
        for (const QStringList& leading : made->second) {
            if (!(leading < name)) {
                return true;
            }
        }
    }
    // the accounts still to be made take the members of the earliest names in turn; one more
    // is kept free besides, should one of them be taken meanwhile
    const auto [from, to] = leadingToMake_.equal_range(list);
    std::set<int> predicted;
    for (auto pending = from;; ++pending) {
        const QDate day =
            pending != to ? pending->second : (from != to ? std::prev(to)->second : QDate());
        if (!day.isValid()) {
            break;
        }
        const int p = weekShowcaseCandidate(commonCase(v.kind), day, true, predicted);
        if (p >= 0 && !(nameKey(p) < name)) {
            return true;
        }
        if (pending == to || p < 0) {
            break;
        }
        predicted.insert(p);
    }
    return false;
}

void Loader::visitMade() {
    ++visitsMade_;
    if (opt_.progress && visitsPlanned_ > 0 &&
        visitsMade_ * 10 / visitsPlanned_ > (visitsMade_ - 1) * 10 / visitsPlanned_) {
        opt_.progress(static_cast<int>(visitsMade_ * 10 / visitsPlanned_) * 10);
    }
}

std::vector<VisitSlot> Loader::planVisits(Kind kind, int count) {
    const int span = static_cast<int>(kFirstAdmission.daysTo(opt_.today));
    // every stage in every era: showcase i is of era i % 3 and stage i / 3
    // (a small demo holds the first of them: the claims to start with)
    const int showcases = std::min(count, kind == Kind::InPatient    ? kInPatientShowcases
                                          : kind == Kind::OutPatient ? kOutPatientShowcases
                                                                     : 3);
    std::vector<VisitSlot> plan(static_cast<size_t>(count));
    const QDate eraStart[] = {kFirstAdmission, kFormsDate, kCaseRateDate};
    const QDate eraEnd[] = {kFormsDate.addDays(-1), kCaseRateDate.addDays(-1),
                            opt_.today.addDays(-1)};
    for (int i = 0; i < count; ++i) {
        VisitSlot& slot = plan[static_cast<size_t>(i)];
        slot.showcase = i < showcases ? i : -1;
        if (slot.showcase >= 0) {
            const int era = i % 3;
            const Stage stage = kind == Kind::DirectFiler ? Stage::Random : kShowcases[i / 3].stage;
            QDate from = eraStart[era];
            QDate to = eraEnd[era];
            if (era == 2 && stage == Stage::Confined) {
                from = opt_.today.addDays(-6);  // confined now
            } else if (era == 2 && stage <= Stage::Printed) {
                // the claims the office works on: patients who went home this week (the main
                // window's lists show the week's discharges and computations)
                from = opt_.today.addDays(kind == Kind::OutPatient ? -6 : -12);
                to = opt_.today.addDays(kind == Kind::OutPatient ? -1 : -7);
            } else if (era == 2 && stage == Stage::Transmitted) {
                from = opt_.today.addDays(-60);
                to = opt_.today.addDays(-40);
            } else if (era == 2) {
                to = opt_.today.addDays(-300);  // discharged long enough to be paid
            }
            if (era == 1 && stage == Stage::Computed && kind == Kind::InPatient) {
                // the package of a delivery is spread over its charges from the second benefit
                // schedule on
                from = kBenefitsDate.addDays(1);
            }
            slot.day = static_cast<int>(kFirstAdmission.daysTo(from)) +
                       rng_.between(0, static_cast<int>(from.daysTo(to)));
        } else if (rng_.percent(8)) {
            slot.day = span - rng_.between(0, 120);  // the recent months are busier
        } else {
            slot.day = rng_.between(0, span);
        }
    }
    std::stable_sort(plan.begin(), plan.end(),
                     [](const VisitSlot& a, const VisitSlot& b) { return a.day < b.day; });
    return plan;
}

void Loader::makeVisits(Kind kind, int count) {
    const std::vector<VisitSlot> plan = planVisits(kind, count);
    for (const VisitSlot& slot : plan) {
        if (const StartList list = demoLeadingList(kind, slot); list != StartList::None) {
            leadingToMake_.emplace(list, kFirstAdmission.addDays(slot.day));
        }
    }
    const int firstNumber =
        kind == Kind::InPatient ? 1000001 : (kind == Kind::OutPatient ? 2000001 : 3000001);
    const QString suffix =
        kind == Kind::InPatient
            ? QString()
            : (kind == Kind::OutPatient ? QStringLiteral("B") : QStringLiteral("D"));
    for (int i = 0; i < count; ++i) {
        visitMade();
        const VisitSlot& slot = plan[static_cast<size_t>(i)];
        Visit v;
        v.kind = kind;
        v.idNum = QString::number(firstNumber + i) + suffix;
        const QDate admDay = kFirstAdmission.addDays(slot.day);
        v.era = demoEraOf(admDay);
        // the era's claim a member files himself that billing reopened (planSelfFiledReopened)
        // is its first in-patient admission that is no showcase, a month or more ago
        bool& ownClaim = ownClaimPlanned_[static_cast<size_t>(v.era - 1)];
        v.ownClaimPlanned = kind == Kind::InPatient && slot.showcase < 0 && !ownClaim &&
                            admDay < opt_.today.addDays(-30);
        ownClaim = ownClaim || v.ownClaimPlanned;
        // a patient whose case rate the picker would refuse, here or on another claim, is not
        // taken, nor one who would be listed at start before the accounts a new clerk computes
        // first: another one is chosen
        for (int attempt = 0;; ++attempt) {
            const size_t showcasePersons = weekShowcasePersons_.size();
            choosePatient(v, slot, admDay);
            placeStay(v, admDay);
            keepHoursOfStay(v);
            if (attempt == 8 || !(firstCaseRateRefused(v) || listedBeforeLeading(v))) {
                break;
            }
            refusedPersons_.insert(v.person);
            if (weekShowcasePersons_.size() > showcasePersons) {
                weekShowcasePersons_.erase(v.person);
            }
        }
        if (listedBeforeLeading(v)) {
            // no other patient drawn would do: the member of the latest name that suits takes
            // the visit, listed after the accounts a new clerk computes first
            if (v.cond->maxAge == 0) {
                v.cond = &commonCase(kind);
            }
            if (const int latest = weekShowcaseCandidate(*v.cond, admDay, false); latest >= 0) {
                v.person = latest;
                placeStay(v, admDay);
                keepHoursOfStay(v);
            }
        }
        refusedPersons_.clear();
        if (v.leading) {
            const StartList list = demoLeadingList(kind, slot);
            const auto [from, to] = leadingToMake_.equal_range(list);
            const auto made = std::find_if(
                from, to, [&admDay](const auto& pending) { return pending.second == admDay; });
            if (made != to) {
                leadingToMake_.erase(made);
            }
            leadingNames_[list].push_back(nameKey(v.person));
        }
        staffVisit(v);
        planDiagnoses(v);
        charge(v);
        // the first direct filer's claim is computed, as each era's showcase of them
        planClaim(v, kind == Kind::DirectFiler && i == 0 ? 0 : slot.showcase);
        writeVisit(v);
        noteCaseRates(v);
        if (kind == Kind::InPatient && v.computed && v.dcr.isValid()) {
            recent_.push_back({v.person, admDay, v.dcr.date()});
        }
        if (kind == Kind::InPatient) {
            const QDate until = v.dcr.isValid() ? v.dcr.date() : QDate(9999, 12, 31);
            QDate& latest = stayUntil_[v.person];
            latest = latest.isValid() ? std::max(latest, until) : until;
        }
    }
}

// The visit's condition and patient: a showcase is a member's claimable case at its stage.
void Loader::choosePatient(Visit& v, const VisitSlot& slot, const QDate& admDay) {
    const Kind kind = v.kind;
    v.cond =
        &rng_.weighted(kind == Kind::OutPatient ? outPatientConditions() : inPatientConditions());
    v.stage = kind != Kind::DirectFiler && slot.showcase >= 0 ? kShowcases[slot.showcase / 3].stage
                                                              : Stage::Random;
    const bool showcase = v.stage != Stage::Random;
    const bool forcedClaim = kind == Kind::DirectFiler || showcase;
    v.leading = demoLeadingList(kind, slot) != StartList::None;
    if (forcedClaim && v.cond->packageId == 0) {
        v.cond =
            kind == Kind::OutPatient ? &claimableOutPatientCondition() : &inPatientConditions()[0];
    }
    if (v.leading) {
        // the claims a new clerk starts with: a common case, the same every day, claimed once
        // (its doctors' insurer fees within the case rate's professional fee), of the member of
        // the earliest name it suits, which the lists' other patients come after
        v.cond = &commonCase(kind);
    }
    if (namedByList(v) && v.cond->maxAge == 0) {
        // a newborn is named at birth, anywhere in the list: a showcase placed by its name in a
        // list is a patient of the members' file
        v.cond = &commonCase(kind);
    }
    if (v.stage == Stage::Transmitted) {
        // the claims of each era that wait for the insurer, which the receipts of the data's
        // day pay, have shares to pay: the in-patient's an operated one (the receipt that pays
        // a claim whole pays a physician and a surgeon after it), the visit's a dialysis
        v.cond = kind == Kind::InPatient ? &operatedCase() : &claimableOutPatientCondition();
    }
    if (v.ownClaimPlanned) {
        // a senior citizen's pneumonia
        v.cond = &commonCase(kind);
        if (const int senior = seniorMember(admDay, v.cond->maxAge); senior >= 0) {
            v.person = senior;
            return;
        }
    }
    if (kind == Kind::InPatient && v.era < 3 && v.stage == Stage::Computed) {
        // the computation billing opened again before case rates: a delivery, which has a package
        v.cond = &deliveryCase();
    }
    if (v.cond->maxAge == 0) {
        v.person = newborn(admDay);
        return;
    }
    const int again = kind == Kind::InPatient && slot.showcase < 0 && rng_.percent(6)
                          ? readmittedPerson(admDay)
                          : -1;
    if (again >= 0) {
        // back for what suits the person, else for pneumonia
        v.person = again;
        const Person& x = persons_[static_cast<size_t>(again)];
        const int age = ageAt(again, admDay);
        if ((v.cond->sex != 0 && v.cond->sex != x.sex) || age < v.cond->minAge ||
            age > v.cond->maxAge) {
            v.cond = &inPatientConditions()[0];
        }
        return;
    }
    v.person = choosePerson(*v.cond, admDay, forcedClaim || rng_.percent(70));
    if (namedByList(v)) {
        // one still in the hospital since an older era is listed by name after the patient
        // confined now, whom a new clerk computes first
        v.person = weekShowcasePerson(*v.cond, admDay, v.person,
                                      v.era == 3 && demoLeadingShowcase(slot.showcase, v.era));
    }
}

// The visit's admission and discharge: an out-patient's hours, an in-patient's days.
void Loader::placeStay(Visit& v, const QDate& admDay) {
    const Kind kind = v.kind;
    const bool showcase = v.stage != Stage::Random;
    v.adm = at(admDay, kind == Kind::OutPatient ? 7 : 0, kind == Kind::OutPatient ? 16 : 23);
    if (kind == Kind::OutPatient) {
        v.days = 1;
        v.dcr = v.adm.addSecs(rng_.between(2, 6) * 3600);
        if (!showcase && admDay >= opt_.today.addDays(-1) && rng_.percent(50)) {
            v.dcr = QDateTime();  // still in the clinic
        }
        return;
    }
    v.days = rng_.between(v.cond->minDays, v.cond->maxDays);
    QDate dcrDay = admDay.addDays(v.days);
    if (v.era == 3 && v.stage <= Stage::Printed) {
        // home within the last days, the stay as long as it took
        dcrDay = opt_.today.addDays(-rng_.between(1, 5));
        v.days = static_cast<int>(admDay.daysTo(dcrDay));
    }
    const bool confined = kind == Kind::InPatient &&
                          (v.stage == Stage::Confined || (!showcase && dcrDay > opt_.today));
    v.dcr = confined ? QDateTime() : at(std::min(dcrDay, opt_.today), 8, 17);
    if (v.dcr.isValid() && v.dcr <= v.adm) {
        v.dcr = v.adm.addSecs(4 * 3600);
    }
    v.expired = !showcase && v.dcr.isValid() && rng_.percent(2) && v.cond->caseType != 'O';
}

// The visit's insurance, doctors, dialysis sessions and company account.
void Loader::staffVisit(Visit& v) {
    const Kind kind = v.kind;
    const bool forcedClaim =
        kind == Kind::DirectFiler || v.stage != Stage::Random || v.ownClaimPlanned;
    const Person& person = persons_[static_cast<size_t>(v.person)];
    v.member = person.member >= 0 && (forcedClaim || rng_.percent(93));
    if (v.member) {
        const Person& m = persons_[static_cast<size_t>(person.member)];
        const MemberTypeInfo& t = memberTypeInfo(m.memberType);
        v.category = s(person.member == v.person ? t.memberCategory : t.dependentCategory);
    }
    v.attending = chooseDoctor(v.cond->specialty);
    if (v.cond->surgeonSpecialty[0] != '\0') {
        v.surgeon = chooseDoctor(v.cond->surgeonSpecialty);
        if (kind != Kind::OutPatient || qstrcmp(v.cond->rvs, "66984") == 0) {
            v.anesthesiologist = chooseDoctor("ANES");
        }
        if (v.idNum == operatedByAttending_) {
            v.surgeon = v.attending;  // the choices drawn all the same
        }
    }
    if (qstrcmp(v.cond->icd, "N18.5") == 0) {
        // a session every other day of the confinement; a visit is one session
        v.sessions = kind == Kind::OutPatient ? 1 : std::max(2, (v.days + 1) / 2);
    }
    if (kind != Kind::DirectFiler && rng_.percent(5) && !v.ownClaimPlanned) {
        v.company = rng_.between(1, static_cast<int>(std::size(kCompanies)));
    }
}

// How far the claim went, by how long ago the patient went home.
void Loader::planClaim(Visit& v, int showcaseNumber) {
    const bool showcase = v.stage != Stage::Random;
    const bool claimable = v.member && v.cond->packageId != 0;
    const int ago = v.dcr.isValid() ? static_cast<int>(v.dcr.date().daysTo(opt_.today)) : -1;
    if (showcase) {
        v.entered = v.stage >= Stage::Entered && v.stage != Stage::Confined;
        v.computed = v.stage >= Stage::Computed && v.stage != Stage::Confined;
        v.form1 = demoShowcaseForm1(showcaseNumber, v.era);
    } else if (v.kind == Kind::DirectFiler) {
        v.entered = true;
        v.computed = showcaseNumber >= 0 || rng_.percent(ago > 60 ? 90 : 50);
    } else if (v.ownClaimPlanned && claimable) {
        v.entered = true;
        v.computed = true;
    } else if (claimable && ago < 0) {
        v.entered = rng_.percent(15);
    } else if (claimable) {
        v.entered = rng_.percent(ago > 60 ? 92 : 55);
        v.computed = v.entered && rng_.percent(ago > 60 ? 90 : 50);
    }
    if (v.entered) {
        v.claimDate = (v.dcr.isValid() ? v.dcr.date() : v.adm.date())
                          .addDays(rng_.between(0, std::max(0, std::min(ago, 5))));
        v.claimDate = std::min(v.claimDate, opt_.today);
    }
    // A member's Claim Form 1 is on file once the claim is entered, and for the patients
    // confined now and those of the Discharge tab's week, whom the clerk computes first.
    v.form1 = v.form1 || (!showcase && v.entered) ||
              (!showcase && claimable && v.kind == Kind::InPatient && ago < kDischargeTabDays);
    v.printed = showcase ? v.stage >= Stage::Printed && v.computed
                         : v.computed && rng_.percent(ago > 30 ? 92 : 50);
    if (v.printed) {
        v.printDate = std::min(v.claimDate.addDays(rng_.between(0, 3)), opt_.today);
    }
    planSelfFiledReopened(v, ago);
}

// Each era's claim a member files himself ("Hosp Claim: No"), his bill paid at the cashier to
// the cent, whose computation billing opened again for adjustment: the era's first computed
// in-patient claim of a personal account (the save checks its bill) of a senior citizen, whose
// bill has a doctor's discount on the attending physician's fee, discharged before the Discharge
// tab's week, so that the week's lists stay as they are. Like the computed showcase billing
// opened again, its Claim Form 2 is not printed yet (the hospital transmits nothing of it). Its
// attending physician charges more than the insurer pays of his fee (a fifth more than the most
// it pays, where it would pay the whole), so that his discount takes effect.
void Loader::planSelfFiledReopened(Visit& v, int ago) {
    const size_t era = static_cast<size_t>(v.era - 1);
    if (v.kind != Kind::InPatient || v.stage != Stage::Random || !v.computed ||
        ago <= kDischargeTabDays || v.company != 0 || selfFiledReopened_[era] ||
        !seniorCitizen(v)) {
        return;
    }
    Visit unbounded = v;
    unbounded.pfAttending = std::numeric_limits<Cents>::max() / 4;
    const Cents most = doctorSharesOf(unbounded, packageOf(v)).attending;
    if (most >= v.pfAttending) {
        v.pfAttending = most + most / 5;
    }
    selfFiledReopened_[era] = true;
    v.selfFiledReopened = true;
    v.printed = false;
    v.printDate = QDate();
}

// Whether the patient has the senior citizen's discount: 60 or older at admission, or a member
// of the senior citizens' membership.
bool Loader::seniorCitizen(const Visit& v) const {
    const Person& p = persons_[static_cast<size_t>(v.person)];
    return ageAt(v.person, v.adm.date()) >= 60 || (p.member == v.person && p.memberType == 6);
}

void Loader::billLine(Visit& v, const char* revenue, const QString& item, const QString& text,
                      int qty, Cents amount, const char* location, bool held) {
    const QDateTime end = v.dcr.isValid() ? v.dcr : stamp(opt_.today, 8, 0);
    const qint64 secs = std::max<qint64>(0, v.adm.secsTo(end));
    const QDateTime when = v.adm.addSecs(
        secs > 0 ? rng_.between(0, static_cast<int>(std::min<qint64>(secs, 2000000000))) : 0);
    if (location == nullptr) {
        location = "";
        for (const RevenueCentre& r : revenueCentres()) {
            if (qstrcmp(r.id, revenue) == 0) {
                location = r.locationId;
            }
        }
    }
    BillLine line;
    line.revenue = s(revenue);
    line.item = item;
    line.text = text;
    line.location = s(location);
    line.refNum = QStringLiteral("CS%1").arg(++slip_, 8, 10, QLatin1Char('0'));
    line.quantity = qty;
    line.amount = amount;
    line.category = server::proc::billingCategory(line.revenue, line.location, QString());
    line.when = when;
    line.held = held;
    if (!held) {
        storeBillLine(v, line);
    }
    v.lines.push_back(std::move(line));
}

void Loader::storeBillLine(const Visit& v, BillLine& line) {
    const bool visit = v.kind == Kind::OutPatient;
    line.lineNo = ++(visit ? opBillLineNo_ : billLineNo_);
    (visit ? opBill_ : bill_)
        .add({v.idNum, line.item, line.revenue, line.quantity, money(line.amount), line.refNum,
              line.when, line.location, line.text, line.lineNo});
}

void Loader::charge(Visit& v) {
    const int year = v.adm.date().year();
    const auto price = [&](int pesos) { return priced(pesos, year, todayYear_); };
    const QByteArray icd(v.cond->icd);
    if (v.kind != Kind::OutPatient) {
        v.roomClass = rng_.between(0, 2);
        v.room = price(roomRate(v.roomClass)) * v.days;
    }
    // drugs and supplies, laboratory and imaging
    const int drugLines = v.kind == Kind::OutPatient ? rng_.between(1, 2) : rng_.between(2, 4);
    for (int i = 0; i < drugLines; ++i) {
        v.drugs += price(rng_.between(150, 2500)) * std::max(1, v.days);
    }
    v.others = price(rng_.between(300, 3500)) + (rng_.percent(50) ? price(450) : 0);
    if (v.cond->rvs[0] != '\0' && v.cond->surgeonSpecialty[0] != '\0') {
        v.orFee = price(qstrcmp(v.cond->rvs, "59400") == 0 ? 4500 : rng_.between(6000, 18000));
    } else if (v.cond->rvs[0] != '\0') {
        v.others +=
            price(qstrcmp(v.cond->rvs, "90935") == 0 ? 2800 : 3500) * std::max(1, v.sessions);
    }
    // heart tests for hypertension, stroke and older patients; blood for bleeding, operations
    // and failing kidneys
    if (v.kind != Kind::OutPatient) {
        const bool heart = icd == "I10" || icd == "I63.9";
        if (heart ||
            ((icd == "E11.9" || ageAt(v.person, v.adm.date()) >= 50) && rng_.percent(30))) {
            v.ecg = price(itemByCode("EA-001").price);
        }
        if (heart && rng_.percent(40)) {
            v.echo = price(itemByCode("EC-001").price);
        }
        if ((icd == "A91" || icd == "O82" || icd == "K80.2" || icd == "N18.5") &&
            rng_.percent(60)) {
            const char* const forSurgery[] = {"228", "229", "230"};
            v.bloodItem = icd == "A91"     ? "234"
                          : icd == "N18.5" ? "228"
                                           : forSurgery[rng_.between(0, 2)];
            v.bloodBags = rng_.between(1, 3);
            v.blood = price(itemByCode(v.bloodItem).price) * v.bloodBags;
        }
        v.others += v.ecg + v.echo + v.blood;
    }
    const int ruv = ruvOf(*v.cond);
    v.pfAttending = price(v.kind == Kind::OutPatient ? 500 : 800) * std::max(1, v.days);
    if (v.surgeon >= 0) {
        v.pfSurgeon = Cents(ruv) * kPcf * 100 * rng_.between(20, 35) / 10;
    }
    if (v.anesthesiologist >= 0) {
        v.pfAnes = v.pfSurgeon * 4 / 10;
    }
}

void Loader::writeVisit(Visit& v) {
    if (v.kind == Kind::InPatient) {
        ++sum_.inPatients;
    } else if (v.kind == Kind::OutPatient) {
        ++sum_.outPatients;
    } else {
        ++sum_.directFilers;
    }
    if (v.kind != Kind::DirectFiler) {
        writeRegistration(v);
        writeBill(v);
    }
    planWork(v);
    compute(v);
    if (v.kind != Kind::DirectFiler) {
        writeBillShares(v);
    }
    if (v.entered) {
        writeClaim(v);
    } else if (v.form1 && v.member) {
        // the member's Claim Form 1, filled in at admission, before any claim; its save
        // records the patient's relationship to the member with it (the PIN without dashes)
        const Person& p = persons_[static_cast<size_t>(v.person)];
        const Person& m = persons_[static_cast<size_t>(p.member)];
        writeForm1(v, pin(p.member, m.dashed), s(kEncoders[0]), v.adm.date());
        relationship_.add({v.idNum, pin(p.member, false),
                           p.relation == 0 ? QString() : QString(QLatin1Char(p.relation))});
    }
}

void Loader::writeRegistration(const Visit& v) {
    const Person& p = persons_[static_cast<size_t>(v.person)];
    const bool discharged = v.dcr.isValid();
    const QString used = v.member ? pin(p.member, false) : QString();
    const QString company = v.company > 0 ? companyAccount(v.company) : QString();
    const QString companyName = v.company > 0 ? s(kCompanies[v.company - 1]) : QString();
    const QVariant billingDate = discharged ? QVariant(v.dcr.addSecs(-7200)) : QVariant();
    const QVariant invoice =
        discharged ? QVariant(QStringLiteral("INV%1").arg(++invoice_, 8, 10, QLatin1Char('0')))
                   : QVariant();
    const QVariant category = v.category.isEmpty() ? QVariant() : QVariant(v.category);
    const QString condition = v.expired ? QStringLiteral("4") : QStringLiteral("1");
    const QString attending = s(doctors()[static_cast<size_t>(v.attending)].id);
    if (v.kind == Kind::InPatient) {
        const char* const prefixes[] = {"W", "SP", "P"};
        patient_.add(
            {v.idNum,
             hospNum(v.person),
             v.adm,
             orNull(v.dcr),
             company.isEmpty() ? QStringLiteral("0") : company,
             QStringLiteral("%1-%2").arg(s(prefixes[v.roomClass])).arg(rng_.between(201, 420)),
             category,
             flag(qstrcmp(v.cond->icd, "N18.5") == 0),
             flag(qstrcmp(v.cond->icd, "C50.9") == 0),
             0,
             invoice,
             adjustFlag(v),
             used,
             money(priced(roomRate(v.roomClass), v.adm.date().year(), todayYear_)),
             money(company.isEmpty() ? 0 : 5000000),
             billingDate,
             condition,
             attending,
             companyName,
             QString()});
        history_.add({v.idNum, s(v.cond->admitting),
                      QStringLiteral("%1 (%2)").arg(s(v.cond->diagnosis), s(v.cond->icd))});
    } else {
        const bool hemo = qstrcmp(v.cond->icd, "N18.5") == 0;
        const bool er = qstrcmp(v.cond->icd, "S01.8") == 0;
        outPatient_.add(
            {v.idNum, hospNum(v.person), v.adm, orNull(v.dcr),
             company.isEmpty() ? QStringLiteral("0") : company, category,
             flag(qstrcmp(v.cond->icd, "C50.9") == 0), 0, invoice,
             // a visit without an emergency-room or hemodialysis number has none (null)
             er ? QVariant(QStringLiteral("ER%1").arg(v.idNum.left(v.idNum.size() - 1)))
                : QVariant(),
             hemo ? QVariant(QStringLiteral("HD%1").arg(v.person, 6, 10, QLatin1Char('0')))
                  : QVariant(),
             flag(hemo), adjustFlag(v), used, billingDate, condition, attending, companyName,
             QString()});
        opHistory_.add({v.idNum, s(v.cond->admitting), s(v.cond->icd)});
    }
    patientDiagnosis_.add({v.idNum, s(v.cond->icd), s(v.cond->diagnosis), s(v.cond->diagnosis), 1});
    if (v.cond->rvs[0] != '\0') {
        const QDate day = operationDay(v.kind == Kind::InPatient, v.adm, v.dcr, opt_.today);
        patientProcedure_.add(
            {v.idNum, s(v.cond->procedure), s(v.cond->rvs), s(v.cond->procedure), day, 1});
        if (v.kind == Kind::InPatient && v.surgeon >= 0) {
            // in the morning, or on the day of his admission once he is admitted
            operation_.add({v.idNum, std::max(stamp(day, 9, 0), v.adm)});
            if (discharged) {
                dischargeNotice_.add({v.idNum, day});
            }
        }
    }
    if (v.sessions > 0) {
        // the dialysis kits central supply issued, one a session
        stock_.add({v.idNum, v.sessions, QVariant(), QString(),
                    QStringLiteral("IS%1").arg(slip_ + 1, 8, 10, QLatin1Char('0')),
                    QStringLiteral("21"), QStringLiteral("KS")});
    }
}

void Loader::writeBill(Visit& v) {
    const auto items = chargeItems();
    const auto pickItem = [&](const char* revenueCode, const char* section) -> const ChargeItem& {
        std::vector<const ChargeItem*> found;
        for (const ChargeItem& i : items) {
            if (qstrcmp(i.revenueCode, revenueCode) == 0 && qstrcmp(i.sectionId, section) == 0) {
                found.push_back(&i);
            }
        }
        return *found[static_cast<size_t>(rng_.between(0, static_cast<int>(found.size()) - 1))];
    };
    if (v.room > 0) {
        const char* const rooms[] = {"WARD", "SEMI", "PRIV"};
        const char* const names[] = {"Room and board, ward", "Room and board, semi-private",
                                     "Room and board, private"};
        billLine(v, "RA", s(rooms[v.roomClass]), s(names[v.roomClass]), v.days, v.room);
    }
    // the drug total split over a few items
    Cents left = v.drugs;
    for (int i = 0; left > 0; ++i) {
        const ChargeItem& item = pickItem("INV", "PHA");
        const Cents part = i >= 2 ? left : left / 2;
        billLine(v, "PH", s(item.itemCode), s(item.description), rng_.between(1, 20), part);
        left -= part;
    }
    // the other charges: supplies, the laboratory, heart tests and blood
    const Cents tests = v.others - v.ecg - v.echo - v.blood;
    const ChargeItem& supply = pickItem("INV", "SUP");
    const Cents supplies = tests / 5;
    billLine(v, "KS", s(supply.itemCode), s(supply.description), rng_.between(1, 10), supplies);
    const ChargeItem& lab = pickItem("LB", "LAB");
    billLine(v, "LB", s(lab.itemCode), s(lab.description), 1, tests - supplies);
    for (const auto& [revenue, code, amount] :
         {std::tuple{"EA", "EA-001", v.ecg}, std::tuple{"EC", "EC-001", v.echo}}) {
        if (amount > 0) {
            billLine(v, revenue, s(code), s(itemByCode(code).description), 1, amount);
        }
    }
    if (v.blood > 0) {
        billLine(v, "LB", s(v.bloodItem), s(itemByCode(v.bloodItem).description), v.bloodBags,
                 v.blood);
    }
    if (v.orFee > 0) {
        const bool delivery = qstrcmp(v.cond->icd, "O80") == 0;
        billLine(v, "OR", delivery ? QStringLiteral("DR01") : QStringLiteral("OR01"),
                 delivery ? QStringLiteral("Delivery room fee")
                          : QStringLiteral("Operating room fee, major"),
                 1, v.orFee);
    }
    const std::pair<int, Cents> fees[] = {
        {v.attending, v.pfAttending}, {v.surgeon, v.pfSurgeon}, {v.anesthesiologist, v.pfAnes}};
    for (const auto& [d, fee] : fees) {
        if (d >= 0 && fee > 0) {
            billLine(v, "MD", s(doctors()[static_cast<size_t>(d)].id), doctorName(d), 1, fee);
        }
    }
    if (seniorCitizen(v)) {
        // the senior citizen's discount: an out-patient's at the pharmacy, on the drugs bought
        // there; an in-patient's at billing, on the charges and the attending physician's fee
        // (stored once the claim's shares are known, writeHeldDiscounts)
        if (v.kind == Kind::OutPatient) {
            billLine(v, "CF", QStringLiteral("SC"),
                     QStringLiteral("Senior citizen discount, drugs"), 1, -v.drugs / 5, "20", true);
        } else {
            billLine(v, "CF", QStringLiteral("SC"), QStringLiteral("Senior citizen discount"), 1,
                     -(v.drugs + v.others) / 5, nullptr, true);
            billLine(v, "FD", s(doctors()[static_cast<size_t>(v.attending)].id),
                     QStringLiteral("Senior citizen discount, professional fee"), 1,
                     v.pfAttending / 5, nullptr, true);
        }
    }
}

namespace {

// The part of the bill a line belongs to: the hospital's (its charges and discounts), or the
// doctor's whose code is its item (his fees and discounts); none for the insurer's lines.
QString partOf(const BillLine& line) {
    using data::billCodes::Kind;
    const Kind kind = data::billCodes::kindOf(line.revenue);
    if (kind == Kind::HospitalCharge || kind == Kind::HospitalDiscount) {
        return QString();
    }
    return kind == Kind::InsurerShare ? QStringLiteral("-") : line.item;
}

// An amount of the program's money in centavos.
Cents centsIn(ui::Money m) {
    return m.raw() / (ui::Money::Scale / 100);
}

// Shares scaled down to add up to at most `cap`, each in proportion, the cents left over to
// the last share.
template <class Key>
void scaleTo(std::map<Key, Cents>& shares, Cents cap) {
    Cents total = 0;
    for (const auto& [key, share] : shares) {
        total += share;
    }
    if (total <= cap) {
        return;
    }
    Cents left = std::max<Cents>(cap, 0);
    Cents rest = total;
    for (auto& [key, share] : shares) {
        const Cents part = rest > 0 ? left * share / rest : 0;
        rest -= share;
        share = part;
        left -= part;
    }
    if (!shares.empty()) {
        shares.rbegin()->second += left;
    }
}

}  // namespace

// What each part of the bill (the hospital's, each doctor's) leaves after the insurer's share,
// as the statement counts it: the hospital's charges less what the claim claims of them (its
// computation's shares, else its claim form's: the same), a doctor's fees less his insurer fees
// on the claim; none without a claim.
std::map<QString, Cents> Loader::leftByPart(const Visit& v) const {
    std::map<QString, Cents> left;
    for (const BillLine& line : v.lines) {
        const QString part = partOf(line);
        const data::billCodes::Kind kind = data::billCodes::kindOf(line.revenue);
        if (kind == data::billCodes::Kind::HospitalCharge ||
            kind == data::billCodes::Kind::DoctorFee) {
            left[part] += line.amount;
        }
    }
    if (v.entered || v.computed) {
        left[QString()] -= v.medRoom + v.medDrugs + v.medOthers + v.medOr;
    }
    if (v.entered) {
        const std::pair<int, Cents> insurer[] = {
            {v.attending, v.phAttending}, {v.surgeon, v.phSurgeon}, {v.anesthesiologist, v.phAnes}};
        for (const auto& [d, share] : insurer) {
            if (d >= 0) {
                left[s(doctors()[static_cast<size_t>(d)].id)] -= share;
            }
        }
    }
    return left;
}

// The discounts billed at discharge, stored once the claim's shares are known: each part's
// discounts take effect only on what the insurer leaves of the part, the lines keeping theirs in
// their order (data::billShares, as the statement lets them); a discount nothing is left for is
// not billed. Answers the discounts stored, by part.
std::map<QString, Cents> Loader::writeHeldDiscounts(Visit& v,
                                                    const std::map<QString, Cents>& left) {
    std::map<QString, std::vector<BillLine*>> held;
    for (BillLine& line : v.lines) {
        if (line.held) {
            held[partOf(line)].push_back(&line);
        }
    }
    std::map<QString, Cents> discounted;
    for (auto& [part, lines] : held) {
        // a hospital discount is billed negative, a doctor's as it is
        std::vector<ui::Money> own;
        ui::Money total;
        for (const BillLine* line : lines) {
            own.push_back(moneyOf(line->amount < 0 ? -line->amount : line->amount));
            total += own.back();
        }
        const auto l = left.find(part);
        const ui::Money partLeft = moneyOf(l == left.end() ? 0 : l->second);
        const std::vector<ui::Money> kept = data::billShares::keptInOrder(
            data::billShares::takenOf(partLeft, total, ui::Money()).discount, own);
        for (size_t i = 0; i < lines.size(); ++i) {
            BillLine& line = *lines[i];
            const Cents amount = centsIn(kept[i]);
            discounted[part] += amount;
            line.amount = line.amount < 0 ? -amount : amount;
            line.held = false;
            if (amount != 0) {
                storeBillLine(v, line);
            }
        }
    }
    return discounted;
}

// The bill's lines of the insurer's shares once the claim is computed, the discounts billed at
// discharge, and the HMO's share of each charge and fee.
void Loader::writeBillShares(Visit& v) {
    const std::map<QString, Cents> left = leftByPart(v);
    const std::map<QString, Cents> discounted = writeHeldDiscounts(v, left);
    if (v.computed) {
        billLine(v, "SS", QStringLiteral("PHIC"), QStringLiteral("PhilHealth share, hospital"), 1,
                 v.medRoom + v.medDrugs + v.medOthers + v.medOr);
        billLine(v, "MF", QStringLiteral("PHIC"), QStringLiteral("PhilHealth share, doctors"), 1,
                 v.phAttending + v.phSurgeon + v.phAnes);
    }
    if (v.company >= kFirstHmo) {
        // the HMO takes half of every charge and doctor's fee, item by item, of each part at most
        // what the insurer and the discount leave of it (data::billShares)
        std::map<QString, std::map<std::pair<QString, QString>, Cents>> shares;
        for (const BillLine& line : v.lines) {
            const data::billCodes::Kind kind = data::billCodes::kindOf(line.revenue);
            if (line.amount > 0 && (kind == data::billCodes::Kind::HospitalCharge ||
                                    kind == data::billCodes::Kind::DoctorFee)) {
                shares[partOf(line)][{line.item, line.revenue}] += line.amount / 2;
            }
        }
        for (auto& [part, items] : shares) {
            const auto l = left.find(part);
            const auto d = discounted.find(part);
            Cents half = 0;
            for (const auto& [key, share] : items) {
                half += share;
            }
            scaleTo(items,
                    centsIn(data::billShares::takenOf(
                                moneyOf(l == left.end() ? 0 : l->second),
                                moneyOf(d == discounted.end() ? 0 : d->second), moneyOf(half))
                                .hmo));
            for (const auto& [key, share] : items) {
                if (share > 0) {
                    hmo_.add({v.idNum, key.first, key.second, money(share)});
                }
            }
        }
    }
}

}  // namespace server::demodata
