#include "computation/ClaimedCharges.h"

#include "computation/CaseRateSpread.h"
#include "data/Db.h"
#include "data/RecordSet.h"

namespace computation {

std::optional<QHash<QString, double>> slashingClaimedAmounts(data::Db& db, const QString& idNum,
                                                             const QString& user) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT Position, COALESCE(SUM(CASE WHEN isCompensable = 0 THEN "
                       "AmountAllowed ELSE 0 END), 0) FROM Davrelon.Davre_DumpCompensable WHERE "
                       "IDNum = ? AND UserID = ? AND isCompensable IS NOT NULL GROUP BY Position"),
        {idNum, user});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    QHash<QString, double> claimed;
    for (int r = 0; r < rs.recordCount(); ++r) {
        claimed[rs.at(r, 0).toString().trimmed()] += rs.at(r, 1).toDouble();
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
        above = above || (i < claimed.size() && shares[i] > claimed[i]);
    }
    if (!above || claimed.size() != shares.size()) {
        return kept;
    }
    const std::optional<CaseRateShares> spread = SpreadCaseRate(claimed, total, distributeWhole);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i] = spread ? spread->share[i] : ui::Money();
    }
    return kept;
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
    for (std::size_t i = 0; i < shares.size() && i < set.size(); ++i) {
        if (set[i]) {
            shares[i] = *set[i];
        }
    }
    return shares;
}

}  // namespace computation
