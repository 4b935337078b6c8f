#pragma once

#include <vector>

#include "ui/values/Money.h"

namespace data {

// What a discount and an HMO's share take of one part of a statement of account: the
// hospital's charges, or one doctor's fee. Each part stands on its own: the insurer's share
// comes off first, the discount (a senior citizen's or PWD discount) takes effect on what the
// insurer leaves, and the HMO pays of what the insurer and the discount leave; neither takes
// the part below zero, and what would take it below takes no effect. One rule for the
// statements, the charges statement, Claim Form 2, the eClaims file and the demo.
namespace billShares {

struct Taken {
    ui::Money discount;
    ui::Money hmo;
};

// What a part, or a line of it, leaves to the patient: its charges less the insurer's share, the
// discount and the HMO's share as they take effect. An insurer's share above the charges (the
// whole case rate spread above the bill) takes the charges and leaves nothing, never less.
ui::Money dueOf(ui::Money charges, ui::Money insurer, Taken taken);

// What takes effect of a part's discount and HMO share, given what the insurer leaves of the
// part (its charges less the insurer's share; nothing when that is below zero).
Taken takenOf(ui::Money left, ui::Money discount, ui::Money hmo);

// The amounts of a part's lines (in the statement's order) as they take effect when only
// `total` of them does: each line keeps its own amount while the total lasts, the rest of it
// takes no effect. A line's own amount below zero counts as none.
std::vector<ui::Money> keptInOrder(ui::Money total, const std::vector<ui::Money>& own);

}  // namespace billShares
}  // namespace data
