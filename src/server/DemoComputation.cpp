// The demo's computations: what a clerk who computes each claim in the computation window of its
// era and patient kind stores, computed with the program's own computation (its spreads,
// schedules and caps) and its own look-ups of the demo's rates and case rates, each asked once.
#include <algorithm>

#include "computation/BenefitSchedule.h"
#include "computation/CaseRateSpread.h"
#include "computation/ClaimedCharges.h"
#include "computation/OldestRules.h"
#include "computation/OutPatientComputation.h"
#include "computation/PackageBeforeCaseRates.h"
#include "computation/ScheduleInForce.h"
#include "computation/clsNewRates.h"
#include "data/BillCodes.h"
#include "data/CaseRatePackages.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Rates.h"
#include "server/DemoLoader.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace server::demodata {

namespace {

const QString kCell = QStringLiteral("########0.00");

QString cellOf(Cents c) {
    return ui::Format(moneyOf(c), kCell);
}

// A grid cell's amount in centavos, as the window reads it (a plain amount of at most two
// decimals read at once).
Cents centsOf(const QString& cell) {
    if (const std::optional<ui::Money> plain = ui::Money::parse(cell);
        plain && plain->raw() % (ui::Money::Scale / 100) == 0) {
        return plain->raw() / (ui::Money::Scale / 100);
    }
    return qRound64(computation::cellValue(cell) * 100.0);
}

Cents centsOf(ui::Money m) {
    return qRound64(m.toDouble() * 100.0);
}

// What the schedule of a claim before case rates depends on: its case type, member type, the
// schedule of its admission day (the demo's rates have two) and the relative value points.
QString scheduleKey(const Visit& v, int memberType, const QString& ruv) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QLatin1Char(v.cond->caseType))
        .arg(memberType)
        .arg(v.adm.date() >= kBenefitsDate ? 2 : 1)
        .arg(ruv);
}

// The end of a stay as the computation windows take it: the discharge, else the day's date.
QDateTime stayEnd(const Visit& v, const QDate& today) {
    return v.dcr.isValid() ? v.dcr : QDateTime(today, QTime(0, 0), Qt::UTC);
}

// The shares kept within what the clerk's slashing leaves claimed of each category, as the
// computation keeps a case rate's (computation::sharesWithinClaimed): a share a spread or a
// package put on a category whose lines were slashed goes to the categories still claimed.
std::array<Cents, 4> withinClaimed(const std::array<Cents, 4>& shares,
                                   const std::array<Cents, 4>& claimable) {
    std::vector<ui::Money> asComputed;
    std::vector<ui::Money> claimed;
    for (size_t c = 0; c < shares.size(); ++c) {
        asComputed.push_back(moneyOf(shares[c]));
        claimed.push_back(moneyOf(claimable[c]));
    }
    const std::vector<ui::Money> kept =
        computation::sharesWithinClaimed(asComputed, claimed, /*distributeWhole=*/false);
    std::array<Cents, 4> out{};
    for (size_t c = 0; c < out.size(); ++c) {
        out[c] = centsOf(kept[c]);
    }
    return out;
}

}  // namespace

// Whether the clerk went through the slashing before saving a computation before case rates:
// the windows save only after it, unless the cataract answer is yes.
bool slashedBeforeSaving(const Visit& v) {
    return v.era < 3 && !v.cataract;
}

// The case rates' amounts as the server gives them to the computation (first and second
// package, their multipliers).
computation::CaseRateAmounts Loader::caseRateAmounts(int first, int second, int firstMultiplier,
                                                     int secondMultiplier) {
    const std::array<int, 4> key{first, second, firstMultiplier, secondMultiplier};
    const auto found = caseRates_.find(key);
    if (found != caseRates_.end()) {
        return found->second;
    }
    const computation::CaseRateAmounts a = computation::caseRateAmountsOf(
        db_, QString::number(first), QString::number(second), firstMultiplier, secondMultiplier);
    caseRates_.emplace(key, a);
    return a;
}

// The benefit schedule in force for a claim before case rates, as the in-patient window loads
// it.
std::optional<computation::ScheduleLimits> Loader::scheduleOf(const Visit& v, int memberType,
                                                              const QString& ruv) {
    const QString key = scheduleKey(v, memberType, ruv);
    const auto found = schedules_.find(key);
    if (found != schedules_.end()) {
        return found->second;
    }
    const DemoLookups lookups(db_);
    computation::clsNewRates rates;
    const auto limits =
        computation::scheduleInForce(rates, QString(QLatin1Char(v.cond->caseType)), memberType,
                                     v.adm.date().toString(QStringLiteral("MM/dd/yyyy")), ruv);
    schedules_.emplace(key, limits);
    return limits;
}

// The out-patient window's schedule of a visit before case rates: the drugs and others
// ceilings and the O.R. cell, from the rates it loads.
std::optional<computation::OutPatientSchedule> Loader::visitScheduleOf(const Visit& v,
                                                                       int memberType,
                                                                       const QString& ruv) {
    const QString key = scheduleKey(v, memberType, ruv);
    const auto found = visitSchedules_.find(key);
    if (found != visitSchedules_.end()) {
        return found->second;
    }
    const DemoLookups lookups(db_);
    const QString code(QLatin1Char(v.cond->caseType));
    QString member = QString::number(memberType);
    const QString applied =
        mdlMembers::GetRatesAppliedDate(v.adm.date().toString(QStringLiteral("MM/dd/yyyy")));
    computation::clsNewRates rates;
    std::optional<computation::OutPatientSchedule> schedule;
    if (!applied.isEmpty() && rates.LoadNewRates(code, member, applied)) {
        QString operatingRoom;
        if (rates.ORRatesCount() < 1) {
            operatingRoom =
                ui::Format(rates.ORRates(computation::operatingRoomRateIndex(code)), kCell);
        } else {
            const QString rate = mdlMembers::GetNewORRate(ruv, QStringLiteral("1"));
            operatingRoom = rate.isEmpty() ? QString() : ui::Format(ui::Val(rate), kCell);
        }
        schedule =
            computation::OutPatientSchedule{rates.DrugRates(), rates.OtherRates(), operatingRoom};
    }
    visitSchedules_.emplace(key, schedule);
    return schedule;
}

// The O.R. rate of the oldest rules for relative value points: the bracket of the case type
// that holds them ("" when none does).
QString Loader::oldestBracketOf(const QString& ruv, int caseNumber) {
    const QString key = ruv + QLatin1Char('/') + QString::number(caseNumber);
    const auto found = oldestBrackets_.find(key);
    if (found != oldestBrackets_.end()) {
        return found->second;
    }
    const DemoLookups lookups(db_);
    const QString rate = mdlMembers::GetORRate(ruv, QString::number(caseNumber));
    oldestBrackets_.emplace(key, rate);
    return rate;
}

// The package's amounts before case rates.
std::optional<computation::PackageCategoryAmounts> Loader::packageAmountsOf(int packageId) {
    const auto found = packageAmounts_.find(packageId);
    if (found != packageAmounts_.end()) {
        return found->second;
    }
    const auto amounts = computation::packageCategoryAmounts(db_, QString::number(packageId));
    packageAmounts_.emplace(packageId, amounts);
    return amounts;
}

// What the computation of the visit stores, as its clerk computes it: the package or case rates
// of its condition, the insurer's share of each charge category by its era's rule, and the
// doctors' part.
void Loader::compute(Visit& v) {
    if (!v.entered && !v.computed) {
        return;  // no claim: nothing computed, nothing entered
    }
    const VisitPackage package = packageOf(v);
    v.packageId = package.id;
    if (v.packageId != 1) {
        v.multiplier = package.multiplier;
    }
    // the claimable amount of each category: the bill less what the clerk slashed
    std::array<Cents, 4> claimable{v.room, v.drugs, v.others, v.orFee};
    for (size_t i = 0; i < v.lines.size() && i < v.slashed.size(); ++i) {
        const int c = v.lines[i].category.toInt();
        if (v.slashed[i] && c >= 1 && c <= 4) {
            claimable[static_cast<size_t>(c - 1)] -= v.lines[i].amount;
        }
    }
    const std::array<Cents, 4> billed{v.room, v.drugs, v.others, v.orFee};
    std::array<Cents, 4> shares{};
    if (v.era == 3) {
        shares = computeCaseRates(v, billed, claimable);
    } else if (v.era == 2) {
        shares = computeBeforeCaseRates(v, billed, claimable);
    } else {
        shares = computeOldest(v, billed, claimable);
    }
    if (std::find(v.slashed.begin(), v.slashed.end(), true) != v.slashed.end()) {
        shares = withinClaimed(shares, claimable);
    }
    v.medRoom = shares[0];
    v.medDrugs = shares[1];
    v.medOthers = shares[2];
    v.medOr = shares[3];
    computeDoctors(v);
}

// The case-rate era: the chosen case rates' hospital amount spread over the categories in
// proportion to their charges (the out-patient window has no room and board), kept within what
// the clerk's slashing leaves claimed of each, split between the two case rates for the package
// copy.
std::array<Cents, 4> Loader::computeCaseRates(Visit& v, const std::array<Cents, 4>& billed,
                                              const std::array<Cents, 4>& claimable) {
    const bool visit = v.kind == Kind::OutPatient;
    const int second = v.secondPackage;
    const computation::CaseRateAmounts a = caseRateAmounts(v.packageId, second, v.multiplier, 1);
    v.firstCase = qRound64(
        computation::caseRateTotal(caseRateAmounts(v.packageId, 1, v.multiplier, 1)) * 100.0);
    v.secondCase =
        second != 1 ? qRound64(computation::caseRateTotal(caseRateAmounts(1, second, 1, 1)) * 100.0)
                    : 0;
    const size_t first = visit ? 1 : 0;
    std::vector<ui::Money> actual;
    std::vector<ui::Money> claimed;
    for (size_t c = first; c < 4; ++c) {
        actual.push_back(moneyOf(billed[c]));
        claimed.push_back(moneyOf(claimable[c]));
    }
    std::array<Cents, 4> shares{};
    if (const auto kept =
            computation::caseRateShares(actual, computation::spreadAmount(a, false), claimed, {},
                                        /*distributeWhole=*/false)) {
        for (size_t c = first; c < 4; ++c) {
            shares[c] = centsOf((*kept)[c - first]);
        }
    }
    QStringList insurer;
    for (size_t c = first; c < 4; ++c) {
        insurer << cellOf(shares[c]);
    }
    QStringList splitFirst;
    QStringList splitSecond;
    if (!v.computed) {
        // the split is the saved computation's: a claim only entered has none
    } else if (visit) {
        QStringList actualCells;
        for (size_t c = first; c < 4; ++c) {
            actualCells << cellOf(billed[c]);
        }
        const computation::OutPatientSplit split = computation::SplitOutPatientCaseRate(
            actualCells, insurer, a, second != 1, false, state::SiteProfile());
        splitFirst = split.first;
        splitSecond = split.second;
    } else {
        const computation::SplitColumns split =
            computation::SplitCaseRate(insurer, a, second != 1, false);
        splitFirst = split.first;
        splitSecond = split.second;
    }
    v.firstShares = {};
    v.secondShares = {};
    for (size_t c = first; c < 4; ++c) {
        v.firstShares[c] = centsOf(splitFirst.value(static_cast<qsizetype>(c - first)));
        v.secondShares[c] = centsOf(splitSecond.value(static_cast<qsizetype>(c - first)));
    }
    // the in-patient window's cataract answer follows the place of the first case rate in its
    // list; the visit's window keeps its answer out of the clerk's sight ("No")
    v.cataract = false;
    if (!visit) {
        std::vector<int> listed;
        for (const Package& p : packages()) {
            if (p.caseRate && p.active) {
                listed.push_back(p.id);
            }
        }
        std::sort(listed.begin(), listed.end());
        const auto at = std::find(listed.begin(), listed.end(), v.packageId);
        v.cataract =
            at != listed.end() && at - listed.begin() == computation::CataractPackagePosition;
    }
    return shares;
}

// Before case rates: the benefit schedule of the case type, or after the second schedule a
// package's amount less the doctors' part spread over the categories; then, once the clerk has
// gone through the slashing, drugs and others held to the schedule's ceilings where no package
// spread them.
std::array<Cents, 4> Loader::computeBeforeCaseRates(Visit& v, const std::array<Cents, 4>& billed,
                                                    const std::array<Cents, 4>& claimable) {
    const Person& p = persons_[static_cast<size_t>(v.person)];
    const int memberType =
        persons_[static_cast<size_t>(p.member >= 0 ? p.member : v.person)].memberType;
    const QString ruv = v.cond->rvs[0] != '\0' ? QString::number(ruvOf(*v.cond)) : QString();
    std::array<Cents, 4> shares{};
    v.cataract = v.kind == Kind::OutPatient && qstrcmp(v.cond->icd, "H25.9") == 0;
    // a bill with a senior citizen's discount opens with the shares other than the room's
    // cleared, for the clerk to claim them again
    const bool discounted = std::any_of(v.lines.begin(), v.lines.end(), [](const BillLine& l) {
        return data::billCodes::kindOf(l.revenue) == data::billCodes::Kind::HospitalDiscount &&
               l.amount != 0;
    });
    if (v.kind == Kind::OutPatient) {
        computation::OutPatientCharges rows;
        for (size_t c = 1; c < 4; ++c) {
            rows[c - 1].actualHB = cellOf(billed[c]);
            rows[c - 1].actual = cellOf(claimable[c]);
        }
        // the O.R. rate is the band that holds the operation's relative value
        const auto schedule = visitScheduleOf(v, memberType, ruv);
        computation::applyOutPatientSchedule(rows, schedule);
        if (discounted) {
            computation::clearOutPatientInsurerShare(rows);
        }
        for (size_t c = 1; c < 4; ++c) {
            shares[c] = centsOf(rows[c - 1].insurer);
        }
        if (schedule && slashedBeforeSaving(v)) {
            shares[1] =
                centsOf(computation::slashedInsurerAmount(cellOf(claimable[1]), schedule->drugs));
            shares[2] =
                centsOf(computation::slashedInsurerAmount(cellOf(claimable[2]), schedule->others));
        }
        return shares;
    }
    const auto limits = scheduleOf(v, memberType, ruv);
    computation::ScheduleRows rows;
    std::array<QString, 4> billedCells;
    std::array<QString, 4> claimableCells;
    for (size_t c = 0; c < 4; ++c) {
        billedCells[c] = cellOf(billed[c]);
        claimableCells[c] = cellOf(claimable[c]);
    }
    if (limits) {
        // the days from the admission to the discharge, at most 45
        const qint64 days =
            std::min<qint64>(45, v.adm.date().daysTo(stayEnd(v, opt_.today).date()));
        computation::applyBenefitSchedule(rows, billedCells, claimableCells, double(days), *limits,
                                          false);
    }
    if (discounted) {
        for (size_t c = 1; c < 4; ++c) {
            rows.insurer[c] = QStringLiteral("0.00");
        }
    }
    // a package spreads after the day of the second schedule
    const auto package = v.packageId != 1 && v.adm.date() > kBenefitsDate
                             ? packageAmountsOf(v.packageId)
                             : std::nullopt;
    if (package) {
        std::vector<ui::Money> actual;
        for (size_t c = 0; c < 4; ++c) {
            actual.push_back(moneyOf(billed[c]));
        }
        if (const auto spread =
                computation::SpreadCaseRate(actual, computation::packageSpreadAmount(*package),
                                            false, computation::SpreadMode::RaiseForLaterRows)) {
            for (size_t c = 0; c < 4; ++c) {
                rows.insurer[c] = ui::Format(spread->share[c], kCell);
            }
        }
    }
    for (size_t c = 0; c < 4; ++c) {
        shares[c] = centsOf(rows.insurer[c]);
    }
    // a package's spread stays through the slashing: the case type's ceilings do not hold it
    if (limits && slashedBeforeSaving(v) && !package) {
        shares[1] = centsOf(
            computation::capShareToSchedule(computation::ScheduleCap::LesserOfLimitAndClaimable,
                                            limits->drugs, claimableCells[1], rows.insurer[1]));
        shares[2] = centsOf(
            computation::capShareToSchedule(computation::ScheduleCap::LesserOfLimitAndClaimable,
                                            limits->others, claimableCells[2], rows.insurer[2]));
    }
    return shares;
}

// The oldest rules: the oldest benefit amounts of the case type (the same for every member type
// in the demo's rates), the O.R. by the bracket of the operation's relative value points; then,
// after the slashing, drugs and others as fixed amounts of what is claimable.
std::array<Cents, 4> Loader::computeOldest(Visit& v, const std::array<Cents, 4>& billed,
                                           const std::array<Cents, 4>& claimable) {
    const bool visit = v.kind == Kind::OutPatient;
    const int c = caseIndex(v.cond->caseType);
    const computation::OldestCaseRates rates{
        double(kOldRates[c].roomPerDay), double(kOldRates[c].drugs), double(kOldRates[c].others)};
    computation::OldestORRate orRate;
    orRate.count = 4;
    orRate.listed = kOldOrRates[c];
    const QString ruv = v.cond->rvs[0] != '\0' ? QString::number(ruvOf(*v.cond)) : QString();
    if (!visit && !ruv.isEmpty()) {
        orRate.bracket = oldestBracketOf(ruv, c + 1);
    }
    const computation::ScheduleLimits limits =
        computation::oldestScheduleLimits(rates, orRate, visit);
    computation::ScheduleRows rows;
    std::array<QString, 4> billedCells;
    std::array<QString, 4> claimableCells;
    for (size_t i = visit ? 1 : 0; i < 4; ++i) {
        billedCells[i] = cellOf(billed[i]);
        claimableCells[i] = cellOf(claimable[i]);
    }
    const int days = visit ? 0 : computation::oldestConfinementDays(v.adm, stayEnd(v, opt_.today));
    computation::applyBenefitSchedule(rows, billedCells, claimableCells, days, limits, false);
    std::array<Cents, 4> shares{};
    for (size_t i = visit ? 1 : 0; i < 4; ++i) {
        shares[i] = centsOf(rows.insurer[i]);
    }
    v.cataract = visit && qstrcmp(v.cond->icd, "H25.9") == 0;
    if (slashedBeforeSaving(v)) {
        shares[1] = centsOf(computation::fixedAmountOfCategory(claimableCells[1], rates.drugs));
        shares[2] = centsOf(computation::fixedAmountOfCategory(claimableCells[2], rates.others));
    }
    return shares;
}

// The package a visit's computation takes: its condition's case rate, or before the case rates
// its package after the second schedule (the oldest rules have none); a package of repeated
// procedures is claimed once per session.
VisitPackage packageOf(const Visit& v) {
    VisitPackage p;
    if (v.era == 3) {
        p.id = v.cond->packageId != 0 ? v.cond->packageId : 1;
    } else if (v.era == 2 && v.cond->oldPackageId != 1) {
        p.id = v.cond->oldPackageId;
    }
    if (p.id != 1) {
        p.multiplier =
            packageById(p.id).canMultiple && v.era == 3 && v.sessions > 1 ? v.sessions : 1;
    }
    return p;
}

// The doctors' part: the case rates' or package's professional fee, the surgeon and the
// anesthesiologist first and the rest to the attending physician; without one, the fees the
// benefit schedule allows.
DoctorShares doctorSharesOf(const Visit& v, const VisitPackage& package) {
    DoctorShares d;
    if (package.id != 1) {
        const Package& p = packageById(package.id);
        Cents pf = Cents(p.pf) * 100 * package.multiplier;
        if (v.secondPackage != 1) {
            // the second case rate's fee as the program has it of the package's row
            const Package& second = packageById(v.secondPackage);
            const auto [hciShare, pfShare] = secondCaseRatePercentages(second);
            pf +=
                qRound64(data::packages::secondCaseRateShares(
                             {double(second.amount), double(second.pf),
                              double(second.amount - second.pf), double(hciShare), double(pfShare)})
                             .pf *
                         100.0);
        }
        const Cents toSurgeon = v.surgeon >= 0 ? pf * (v.anesthesiologist >= 0 ? 6 : 9) / 10 : 0;
        const Cents toAnes = v.anesthesiologist >= 0 ? pf * 3 / 10 : 0;
        d.surgeon = std::min(v.pfSurgeon, toSurgeon);
        d.anes = std::min(v.pfAnes, toAnes);
        d.attending = std::min(v.pfAttending, pf - toSurgeon - toAnes);
        return d;
    }
    d.attending = std::min(v.pfAttending, Cents(300) * 100 * std::max(1, v.days));
    d.surgeon = v.pfSurgeon / 2;
    d.anes = d.surgeon * 3 / 10;
    return d;
}

void Loader::computeDoctors(Visit& v) {
    const DoctorShares d = doctorSharesOf(v, {v.packageId, v.multiplier});
    v.phAttending = d.attending;
    v.phSurgeon = d.surgeon;
    v.phAnes = d.anes;
}

}  // namespace server::demodata
