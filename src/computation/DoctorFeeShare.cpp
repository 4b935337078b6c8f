/*
 * Splits a doctor's fee between insurer, patient and his roles, and carries over the order numbers
 * of stored doctors. The functions work on the values passed in and keep nothing between calls.
 * keptPatientShare and keptDoctorOrder compare what was stored with what is about to be saved, so
 * the caller must read the stored rows before writing over them.
 */
#include "computation/DoctorFeeShare.h"

#include <algorithm>
#include <cstddef>

#include "ui/values/Conversions.h"

namespace computation {

ui::Money patientShareOfFee(ui::Money actual, ui::Money insurer) {
    return std::max(actual - insurer, ui::Money());
}

ui::Money keptPatientShare(const std::optional<StoredFeeShares>& stored, ui::Money actual,
                           ui::Money insurer) {
    if (!stored || !stored->patient) {
        return patientShareOfFee(actual, insurer);
    }
    const auto cents = [](ui::Money m) { return ui::Round(m, 2); };
    const ui::Money share = cents(*stored->patient);
    const ui::Money rest = cents(stored->actual - stored->insurer);
    // The rest of the fee as the program gives it: a fee the insurer paid in full or more
    // left the patient nothing.
    const bool wasTheRest = share == rest || (rest < ui::Money() && share == ui::Money());
    if (wasTheRest) {
        return patientShareOfFee(actual, insurer);
    }
    // A discount survives: a stored 1000, 600 and 300 keeps the 300 whatever the new fees, while a
    // stored share of 400 would have been the rest and followed them.
    return std::max(*stored->patient, ui::Money());
}

std::optional<std::vector<ui::Money>> rolePartsOfFee(ui::Money fee, std::vector<ui::Money> parts,
                                                     std::optional<std::size_t> fixed) {
    ui::Money left = fee;
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (fixed && i == *fixed) {
            if (parts[i] > fee) {
                return std::nullopt;
            }
            left -= parts[i];
        } else {
            others.push_back(i);
        }
    }
    // Without this return, others.size() - 1 would wrap round to a huge index. A lone fixed row
    // keeps its part even when that is below the fee.
    if (others.empty()) {
        return parts;
    }
    // std::clamp needs an upper bound not below the lower one, and a fee below 0 would break that.
    left = std::max(left, ui::Money());
    // Fee 1000 over parts of 500, 300 and 400 with none fixed: the last keeps 400, the middle 300,
    // and the first gets the remaining 300.
    for (std::size_t k = others.size() - 1; k > 0; --k) {
        ui::Money& part = parts[others[k]];
        part = std::clamp(part, ui::Money(), left);
        left -= part;
    }
    parts[others.front()] = left;
    return parts;
}

ui::Money addedRolePart(ui::Money fee, const std::vector<ui::Money>& others) {
    for (const ui::Money part : others) {
        fee -= part;
    }
    return std::max(fee, ui::Money());
}

std::vector<std::optional<int>> keptDoctorOrder(const std::vector<StoredDoctorPlace>& stored,
                                                const std::vector<DoctorRowKey>& rows) {
    std::vector<std::optional<int>> orders(rows.size());
    std::vector<bool> taken(stored.size(), false);
    std::vector<bool> placed(rows.size(), false);
    // The same doctor in the same role first, so that a role changed on one row does not take
    // the place of a row that kept its role.
    for (const bool sameRole : {true, false}) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t s = 0; s < stored.size() && !placed[r]; ++s) {
                if (!taken[s] && stored[s].doctor == rows[r].doctor &&
                    (!sameRole || stored[s].role == rows[r].role)) {
                    taken[s] = placed[r] = true;
                    orders[r] = stored[s].order;
                }
            }
        }
    }
    // Looks at stored places that no row took as well, so the number of a removed doctor is not
    // given out again.
    std::optional<int> highest;
    for (const StoredDoctorPlace& place : stored) {
        if (place.order && (!highest || *place.order > *highest)) {
            highest = place.order;
        }
    }
    for (std::size_t r = 0; r < rows.size() && highest; ++r) {
        // A row matched to a stored place without an order counts as placed, and stays without
        // one.
        if (!placed[r]) {
            highest = *highest + 1;
            orders[r] = highest;
        }
    }
    return orders;
}

}  // namespace computation
