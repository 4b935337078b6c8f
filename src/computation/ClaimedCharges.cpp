/*
 * Works out what is still claimed of each charge category and keeps the insurer's shares within
 * it. slashingClaimedAmounts reads the claimed amounts from the user's work rows, while the other
 * functions are pure calculations on lists matched by category index. When a case rate's share
 * does not fit, its total is spread again through SpreadCaseRate; a benefit limit is simply cut.
 */
#include "computation/ClaimedCharges.h"

#include <algorithm>

#include "computation/BillReading.h"
#include "computation/CaseRateSpread.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"

namespace computation {

std::optional<QHash<QString, double>> slashingClaimedAmounts(data::Db& db, const QString& idNum,
                                                             const QString& user) {
    // Each row's line as the bill holds it now: a line the bill no longer holds or holds at no
    // amount claims nothing, a changed one at most its amount now (claimedNow), though the rows
    // still stand for it until a save applies the bill's changes.
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT D.Position, COALESCE(D.AmountAllowed, 0), COALESCE(D.Amount, 0), "
                       "D.isCompensable, D.LineNo, B.LineNo, COALESCE(B.Amount, 0) FROM "
                       "Davrelon.Davre_DumpCompensable D LEFT JOIN %1 B ON B.IDNum = D.IDNum AND "
                       "B.LineNo = D.LineNo WHERE D.IDNum = ? AND D.UserID = ? AND "
                       "D.isCompensable IS NOT NULL")
            .arg(data::lookup::billTable(idNum)),
        {idNum, user});
    // No rows means no slashing work, which differs from a slashing that leaves nothing claimed:
    // that one answers categories at 0.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    QHash<QString, double> claimed;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Looking the category up creates it at 0 before the slashed rows are skipped, so a
        // category whose lines are all slashed is still present in the result.
        double& category = claimed[rs.at(r, 0).toString().trimmed()];
        if (rs.at(r, 3).toInt() != 0) {
            continue;
        }
        const double allowed = rs.at(r, 1).toDouble();
        // With no line number there is nothing on the bill to compare with, so the allowed amount
        // counts in full.
        if (rs.at(r, 4).isNull()) {
            category += allowed;  // a row of no bill line
        } else if (!rs.at(r, 5).isNull()) {
            // Reached only when the join found the bill line; a numbered row whose line has left
            // the bill adds nothing.
            category += claimedNow(allowed, rs.at(r, 2).toDouble(), rs.at(r, 6).toDouble());
        }
    }
    return claimed;
}

std::vector<ui::Money> sharesWithinClaimed(std::span<const ui::Money> shares,
                                           std::span<const ui::Money> claimed,
                                           bool distributeWhole) {
    std::vector<ui::Money> kept(shares.begin(), shares.end());
    ui::Money total;
    bool above = false;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        total += shares[i];
        // The size check guards the read, because lists of different lengths are turned away only
        // after this loop.
        above = above || (i < claimed.size() && shares[i] > claimed[i]);
    }
    if (!above || claimed.size() != shares.size()) {
        return kept;
    }
    // Shares of 600 and 200 against claimed charges of 500 and 1500 become 200 and 600: the total
    // of 800 is spread over 2000, not just the excess moved.
    const std::optional<CaseRateShares> spread = SpreadCaseRate(claimed, total, distributeWhole);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // No spread means there is nothing to spread over, so every share drops to 0.
        kept[i] = spread ? spread->share[i] : ui::Money();
    }
    return kept;
}

std::vector<ui::Money> insurerWithinBill(std::span<const ui::Money> insurer,
                                         std::span<const ui::Money> bound, bool caseRate) {
    std::vector<ui::Money> kept(insurer.begin(), insurer.end());
    if (bound.size() != insurer.size()) {
        return kept;
    }
    // Negative bounds are raised to 0, so that a category with more credits than charges cannot
    // give a negative insurer amount.
    std::vector<ui::Money> floor(bound.begin(), bound.end());
    for (ui::Money& b : floor) {
        b = std::max(b, ui::Money());
    }
    if (caseRate) {
        // Insurer amounts of 900 and 100 within 500 and 300 become 500 and 300, the total of 1000
        // being above what is left.
        return sharesWithinClaimed(insurer, floor, false);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Each category is cut alone: 900 and 100 within 500 and 300 become 500 and 100, and the
        // 400 cut off is not moved to the other category.
        kept[i] = std::min(kept[i], floor[i]);
    }
    return kept;
}

std::vector<ui::Money> insurerWithinBill(std::span<const ui::Money> insurer,
                                         std::span<const ui::Money> billed,
                                         std::span<const ui::Money> bound, InsurerBound rule) {
    if (rule != InsurerBound::WholeCaseRate) {
        return insurerWithinBill(insurer, bound, rule == InsurerBound::CaseRate);
    }
    std::vector<ui::Money> kept(insurer.begin(), insurer.end());
    if (bound.size() != insurer.size() || billed.size() != insurer.size()) {
        return kept;
    }
    ui::Money total;
    bool lowered = false;
    std::vector<ui::Money> left;
    for (std::size_t i = 0; i < insurer.size(); ++i) {
        total += insurer[i];
        left.push_back(std::max(bound[i], ui::Money()));
        // Both conditions are needed. A share of 700 on 500 billed stays while 500 is left, since
        // the whole case rate may exceed the charges; once only 400 is left, it triggers a new
        // spread.
        lowered = lowered || (left[i] < billed[i] && insurer[i] > left[i]);
    }
    if (!lowered) {
        return kept;
    }
    // Passing true keeps the whole total even above the charges: 1500 over 400 and 600 left gives
    // 600 and 900.
    const std::optional<CaseRateShares> spread = SpreadCaseRate(left, total, true);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i] = spread ? spread->share[i] : ui::Money();
    }
    return kept;
}

// The case rate is tested first, so `package` counts only without one, and `distributeWhole` has
// no effect on a package.
InsurerBound insurerBoundOf(bool caseRate, bool package, bool distributeWhole) {
    if (caseRate) {
        return distributeWhole ? InsurerBound::WholeCaseRate : InsurerBound::CaseRate;
    }
    return package ? InsurerBound::CaseRate : InsurerBound::BenefitLimits;
}

ui::Money patientLeft(ui::Money charges, ui::Money insurer) {
    return std::max(charges - insurer, ui::Money());
}

std::optional<std::vector<ui::Money>> caseRateShares(
    std::span<const ui::Money> billed, ui::Money amount,
    const std::optional<std::vector<ui::Money>>& claimed,
    std::span<const std::optional<ui::Money>> set, bool distributeWhole) {
    const std::optional<CaseRateShares> spread = SpreadCaseRate(billed, amount, distributeWhole);
    if (!spread) {
        return std::nullopt;
    }
    std::vector<ui::Money> shares =
        claimed ? sharesWithinClaimed(spread->share, *claimed, distributeWhole) : spread->share;
    // The clerk's figures go in last, after the slashing bound, so they stand as typed. The other
    // shares are not adjusted for them, and the sum may then differ from the case rate's amount.
    for (std::size_t i = 0; i < shares.size() && i < set.size(); ++i) {
        if (set[i]) {
            shares[i] = *set[i];
        }
    }
    return shares;
}

}  // namespace computation
