#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace computation {

// What one user's slashing leaves claimed of each charge category of a claim: the amounts
// allowed of the lines still claimed in the user's slashing work rows
// (Davrelon.Davre_DumpCompensable), by their position ("1" room and board to "4" operating room,
// "5" the package's), 0 where none; nothing when the user has no slashing rows of the claim (the
// rows a manual allocation keeps there are none). The computation windows' Actual column shows
// these amounts after a slashing.
std::optional<QHash<QString, double>> slashingClaimedAmounts(data::Db& db, const QString& idNum,
                                                             const QString& user);

// A case rate's shares of the charge categories (`shares`) kept within what the slashing leaves
// claimed of each (`claimed`, one per category in the same order): a slashed line is not claimed
// from the insurer, so no category's share may be above its claimed charges, on which the
// statement of account and the distribution put it. Shares within their claimed charges stay as
// they are. Where one is above, the shares' total is spread again over the claimed charges
// (SpreadCaseRate, `distributeWhole` as the spread itself): in proportion to them, each its own
// claimed charges when the total is above theirs; all 0 when nothing is left claimed.
std::vector<ui::Money> sharesWithinClaimed(std::span<const ui::Money> shares,
                                           std::span<const ui::Money> claimed,
                                           bool distributeWhole);

// The insurer amounts of the charge categories (`insurer`, one per category) within what is
// left of each (`bound`, in the same order: its billed charges, and what the claim's lines leave
// claimed of it after billing changed them): no category's insurer amount above it, so that no
// patient share is negative. A case rate's amounts keep their total where the others can take
// it (sharesWithinClaimed); a benefit limit's are each cut to their bound. Amounts within their
// bound stay as they are. The one bound of every save after billing changed the bill.
std::vector<ui::Money> insurerWithinBill(std::span<const ui::Money> insurer,
                                         std::span<const ui::Money> bound, bool caseRate);

// What bounds a computation's insurer amounts by the bill: a benefit limit's each within its
// category; a case rate's, or a package's, kept at their total within the bill
// (sharesWithinClaimed); the whole case rate spread in proportion (the hospital's setting that
// distributes the whole case rate), above the charges too.
enum class InsurerBound { BenefitLimits, CaseRate, WholeCaseRate };

// The insurer amounts of the charge categories as the save stores them (`insurer`, one per
// category), by `rule`, within what is left of each (`bound`: its billed charges, and what the
// claim's lines leave claimed of it after billing changed them), `billed` the charges the shares
// were spread over. The whole case rate keeps every share as spread, above its charges too,
// unless billing lowered a category below its share: then the whole is spread again in
// proportion to what is left of each (SpreadCaseRate). The others as insurerWithinBill.
std::vector<ui::Money> insurerWithinBill(std::span<const ui::Money> insurer,
                                         std::span<const ui::Money> billed,
                                         std::span<const ui::Money> bound, InsurerBound rule);

// The rule of a computation's insurer amounts: a case rate's (the whole of it where the hospital
// distributes the whole case rate) or a package's (`package`, before case rates), else the
// benefit limits'.
InsurerBound insurerBoundOf(bool caseRate, bool package, bool distributeWhole);

// What a category leaves to the patient: its charges less the insurer's share, never below 0 (a
// case rate above the charges leaves nothing).
ui::Money patientLeft(ui::Money charges, ui::Money insurer);

// A case rate's shares of the charge categories, computed from the case rate and never from the
// shares shown, so that a line the slashing claims back gets its share back: the case rate's
// `amount` spread over the bill (`billed`, one per category) as its pick spreads it
// (SpreadCaseRate), kept within what the clerk's slashing leaves claimed of each category
// (`claimed`, in the same order; none without slashing work) by sharesWithinClaimed. A category
// whose share the clerk set (`set`, engaged: a figure typed into its cell) keeps it; an empty
// `set` sets none. Nothing when nothing is billed.
std::optional<std::vector<ui::Money>> caseRateShares(
    std::span<const ui::Money> billed, ui::Money amount,
    const std::optional<std::vector<ui::Money>>& claimed,
    std::span<const std::optional<ui::Money>> set, bool distributeWhole);

}  // namespace computation
