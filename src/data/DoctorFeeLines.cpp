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
    // The lines no role took, each to the first role in role order whose fee its lines do not
    // yet bill in full (a fee billed on several lines, as visits), in bill order.
    std::vector<std::vector<std::size_t>> linesOfRole(roles.size());
    std::vector<ui::Money> unbilled(roles.size());
    for (std::size_t r = 0; r < roles.size(); ++r) {
        unbilled[r] = roles[r].actual;
        if (lineOf[r] >= 0) {
            linesOfRole[r].push_back(static_cast<std::size_t>(lineOf[r]));
            unbilled[r] -= lines[static_cast<std::size_t>(lineOf[r])];
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (taken[i] || lines[i] <= ui::Money()) {
            continue;
        }
        for (std::size_t r = 0; r < roles.size(); ++r) {
            if (lineOf[r] >= 0 && unbilled[r] > ui::Money()) {
                linesOfRole[r].push_back(i);
                unbilled[r] -= lines[i];
                break;
            }
        }
    }
    // Each role's share on its own lines, its line first, each up to what its amount leaves.
    std::vector<ui::Money> left(roles.size());
    const auto place = [&](std::size_t r, std::size_t i) {
        const ui::Money room = std::max(ui::Money(), lines[i] - shares[i]);
        const ui::Money part = std::min(room, left[r]);
        shares[i] += part;
        left[r] -= part;
    };
    for (std::size_t r = 0; r < roles.size(); ++r) {
        left[r] = roles[r].insurer;
        for (const std::size_t i : linesOfRole[r]) {
            place(r, i);
        }
    }
    // What is left, on the doctor's other lines that have room, then where it belongs.
    for (std::size_t r = 0; r < roles.size(); ++r) {
        for (std::size_t i = 0; i < lines.size() && left[r] > ui::Money(); ++i) {
            place(r, i);
        }
        if (left[r] != ui::Money()) {
            shares[lineOf[r] >= 0 ? static_cast<std::size_t>(lineOf[r]) : 0] += left[r];
        }
    }
    return shares;
}

}  // namespace data::doctorMoney
