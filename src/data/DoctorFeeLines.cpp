#include "data/DoctorFeeLines.h"

#include <algorithm>

namespace data::doctorMoney {

std::vector<ui::Money> feeLineShares(const std::vector<RoleFee>& roles,
                                     const std::vector<ui::Money>& lines) {
    std::vector<ui::Money> shares(lines.size());
    if (lines.empty()) {
        return shares;
    }
    // The line of each role: the first free one of the role's own fee, else the first free one.
    std::vector<int> lineOf(roles.size(), -1);
    std::vector<bool> taken(lines.size(), false);
    const auto tie = [&](std::size_t role, const auto& fits) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!taken[i] && lines[i] > ui::Money() && fits(lines[i])) {
                taken[i] = true;
                lineOf[role] = static_cast<int>(i);
                return;
            }
        }
    };
    for (std::size_t r = 0; r < roles.size(); ++r) {
        tie(r, [&](ui::Money amount) { return amount == roles[r].actual; });
    }
    for (std::size_t r = 0; r < roles.size(); ++r) {
        if (lineOf[r] < 0) {
            tie(r, [](ui::Money) { return true; });
        }
    }
    // Each role's share on its line, up to the line's amount.
    std::vector<ui::Money> left(roles.size());
    for (std::size_t r = 0; r < roles.size(); ++r) {
        left[r] = roles[r].insurer;
        if (lineOf[r] >= 0) {
            const auto i = static_cast<std::size_t>(lineOf[r]);
            const ui::Money own = std::min(left[r], std::max(ui::Money(), lines[i]));
            shares[i] += own;
            left[r] -= own;
        }
    }
    // What is left, on the doctor's lines that have room, then where it belongs.
    for (std::size_t r = 0; r < roles.size(); ++r) {
        for (std::size_t i = 0; i < lines.size() && left[r] > ui::Money(); ++i) {
            const ui::Money room = std::max(ui::Money(), lines[i] - shares[i]);
            const ui::Money part = std::min(room, left[r]);
            shares[i] += part;
            left[r] -= part;
        }
        if (left[r] != ui::Money()) {
            shares[lineOf[r] >= 0 ? static_cast<std::size_t>(lineOf[r]) : 0] += left[r];
        }
    }
    return shares;
}

}  // namespace data::doctorMoney
