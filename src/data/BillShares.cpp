/*
 * Caps the insurer's, the discount's and the HMO's amounts at what a part of a bill has left.
 */
#include "data/BillShares.h"

#include <algorithm>

namespace data::billShares {

ui::Money dueOf(ui::Money charges, ui::Money insurer, Taken taken) {
    const ui::Money covered = std::min(insurer, std::max(charges, ui::Money()));
    return charges - covered - taken.discount - taken.hmo;
}

Taken takenOf(ui::Money left, ui::Money discount, ui::Money hmo) {
    left = std::max(left, ui::Money());
    Taken t;
    // With 100 left, a discount of 30 and an HMO share of 90 become 30 and 70.
    t.discount = std::clamp(discount, ui::Money(), left);
    t.hmo = std::clamp(hmo, ui::Money(), left - t.discount);
    return t;
}

std::vector<ui::Money> keptInOrder(ui::Money total, const std::vector<ui::Money>& own) {
    std::vector<ui::Money> kept;
    kept.reserve(own.size());
    ui::Money left = std::max(total, ui::Money());
    // A total of 100 over 60, 70 and -5 keeps 60, 40 and 0.
    for (const ui::Money amount : own) {
        kept.push_back(std::clamp(amount, ui::Money(), left));
        left -= kept.back();
    }
    return kept;
}

}  // namespace data::billShares
