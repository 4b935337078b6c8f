#include "data/DoctorFeeLines.h"

#include <algorithm>
#include <cstdlib>

namespace data::doctorMoney {

namespace {

// The search is bounded: the sets one role may take at one step of it, and the sets looked at
// in all (a doctor has a few fee lines; lines of one amount, as visits, are one choice of how
// many of them). Past the bound the best assignment found so far stands; the first one the
// search reaches gives each role in turn its closest set.
constexpr std::size_t MaxSetsPerRole = 4096;
constexpr std::size_t MaxSetsLookedAt = 200000;

// A set of lines one role may take: the lines in bill order and their amounts' sum.
struct LineSet {
    std::vector<std::size_t> lines;
    qint64 sum = 0;
};

// The sets of the lines not yet taken whose amount is above 0: of each amount, the first n of
// its free lines in bill order, n from none to all of them (at most MaxSetsPerRole sets).
std::vector<LineSet> setsOfFreeLines(const std::vector<ui::Money>& lines,
                                     const std::vector<bool>& taken) {
    std::vector<qint64> amounts;
    std::vector<std::vector<std::size_t>> linesOfAmount;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (taken[i] || lines[i] <= ui::Money()) {
            continue;
        }
        const auto at = std::find(amounts.begin(), amounts.end(), lines[i].raw());
        if (at == amounts.end()) {
            amounts.push_back(lines[i].raw());
            linesOfAmount.push_back({i});
        } else {
            linesOfAmount[static_cast<std::size_t>(at - amounts.begin())].push_back(i);
        }
    }
    std::vector<LineSet> sets;
    std::vector<std::size_t> count(amounts.size(), 0);
    for (;;) {
        LineSet set;
        for (std::size_t a = 0; a < amounts.size(); ++a) {
            for (std::size_t n = 0; n < count[a]; ++n) {
                set.lines.push_back(linesOfAmount[a][n]);
            }
            set.sum += amounts[a] * static_cast<qint64>(count[a]);
        }
        std::sort(set.lines.begin(), set.lines.end());
        sets.push_back(std::move(set));
        if (sets.size() >= MaxSetsPerRole) {
            return sets;
        }
        std::size_t a = 0;
        while (a < amounts.size() && count[a] == linesOfAmount[a].size()) {
            count[a++] = 0;
        }
        if (a == amounts.size()) {
            return sets;
        }
        ++count[a];
    }
}

// Which of the doctor's lines bill each role: the assignment with the most roles whose lines add
// up to their Actual fee, then the least that the other roles' lines miss their fees by; among
// equals the first reached, each role in role order trying its sets closest to its fee first,
// then those of fewer lines, then those of earlier lines.
class LinesOfRoles {
  public:
    LinesOfRoles(const std::vector<RoleFee>& roles, const std::vector<ui::Money>& lines)
        : roles_(roles), lines_(lines), taken_(lines.size(), false), current_(roles.size()) {}

    std::vector<std::vector<std::size_t>> find() {
        search(0, 0, 0);
        return best_;
    }

  private:
    void search(std::size_t role, std::size_t exact, qint64 missed) {
        if (role == roles_.size()) {
            if (best_.empty() || exact > bestExact_ ||
                (exact == bestExact_ && missed < bestMissed_)) {
                best_ = current_;
                bestExact_ = exact;
                bestMissed_ = missed;
            }
            return;
        }
        const std::size_t atMost = exact + (roles_.size() - role);
        if (!best_.empty() &&
            (atMost < bestExact_ || (atMost == bestExact_ && missed >= bestMissed_) ||
             lookedAt_ >= MaxSetsLookedAt)) {
            return;  // cannot do better than the best found, or the search has run its course
        }
        const qint64 fee = roles_[role].actual.raw();
        std::vector<LineSet> sets = setsOfFreeLines(lines_, taken_);
        lookedAt_ += sets.size();
        std::stable_sort(sets.begin(), sets.end(), [fee](const LineSet& a, const LineSet& b) {
            const qint64 byA = std::llabs(a.sum - fee);
            const qint64 byB = std::llabs(b.sum - fee);
            if (byA != byB) {
                return byA < byB;
            }
            if (a.lines.size() != b.lines.size()) {
                return a.lines.size() < b.lines.size();
            }
            return a.lines < b.lines;
        });
        for (const LineSet& set : sets) {
            const qint64 miss = std::llabs(set.sum - fee);
            for (const std::size_t i : set.lines) {
                taken_[i] = true;
            }
            current_[role] = set.lines;
            search(role + 1, exact + (miss == 0 ? 1 : 0), missed + miss);
            for (const std::size_t i : set.lines) {
                taken_[i] = false;
            }
            if (lookedAt_ >= MaxSetsLookedAt) {
                break;
            }
        }
        current_[role].clear();
    }

    const std::vector<RoleFee>& roles_;
    const std::vector<ui::Money>& lines_;
    std::vector<bool> taken_;
    std::vector<std::vector<std::size_t>> current_;
    std::vector<std::vector<std::size_t>> best_;
    std::size_t bestExact_ = 0;
    qint64 bestMissed_ = 0;
    std::size_t lookedAt_ = 0;
};

}  // namespace

std::vector<ui::Money> feeLineShares(const std::vector<RoleFee>& roles,
                                     const std::vector<ui::Money>& lines) {
    std::vector<ui::Money> shares(lines.size());
    if (lines.empty() || roles.empty()) {
        return shares;
    }
    const std::vector<std::vector<std::size_t>> linesOfRole = LinesOfRoles(roles, lines).find();
    // Each role's share on its own lines, in bill order, each up to what its amount leaves.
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
            shares[linesOfRole[r].empty() ? 0 : linesOfRole[r].front()] += left[r];
        }
    }
    return shares;
}

}  // namespace data::doctorMoney
