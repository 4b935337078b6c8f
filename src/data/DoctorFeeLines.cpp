#include "data/DoctorFeeLines.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <tuple>
#include <utility>

namespace data::doctorMoney {

namespace {

// The doctor's lines of one amount (above 0), in bill order: lines of one amount are one choice
// of how many of them a role takes.
struct AmountGroup {
    qint64 amount = 0;
    std::vector<std::size_t> lines;
};

std::vector<AmountGroup> groupsOfLines(const std::vector<ui::Money>& lines) {
    std::vector<AmountGroup> groups;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] <= ui::Money()) {
            continue;
        }
        const auto at = std::find_if(groups.begin(), groups.end(), [&](const AmountGroup& g) {
            return g.amount == lines[i].raw();
        });
        if (at == groups.end()) {
            groups.push_back({lines[i].raw(), {i}});
        } else {
            at->lines.push_back(i);
        }
    }
    return groups;
}

// How good an assignment is, best first: the most roles whose lines add up to their Actual fee,
// the least the other roles' lines miss their fees by, the most roles billed on one line of their
// whole fee (the roles first in role order before the others), the fewest amount groups shared by
// several roles, the fewest lines.
struct Score {
    std::size_t exact = 0;
    qint64 missed = 0;
    std::size_t singleLines = 0;
    std::uint64_t singleRoles = 0;  // a bit for each such role, the first role's the highest
    std::size_t splits = 0;
    std::size_t lineCount = 0;

    bool betterThan(const Score& o) const {
        return std::make_tuple(o.exact, missed, o.singleLines, o.singleRoles, splits, lineCount) <
               std::make_tuple(exact, o.missed, singleLines, singleRoles, o.splits, o.lineCount);
    }
};

// The sums the lines of the amount groups from one on can make (each group's lines taken any
// number of times up to its count), as bits; none where the sums would take too much room, and
// then every sum up to the groups' total counts as made.
class Sums {
  public:
    static constexpr qint64 MaxBits = qint64(1) << 27;

    Sums(const std::vector<qint64>& amounts, const std::vector<std::size_t>& counts) {
        const std::size_t n = amounts.size();
        totals_.assign(n + 1, 0);
        for (std::size_t g = n; g-- > 0;) {
            totals_[g] = totals_[g + 1] + amounts[g] * static_cast<qint64>(counts[g]);
        }
        if (totals_[0] + 1 > MaxBits / static_cast<qint64>(n + 1)) {
            return;
        }
        words_ = static_cast<std::size_t>(totals_[0] / 64 + 1);
        bits_.assign(n + 1, std::vector<std::uint64_t>(words_, 0));
        bits_[n][0] = 1;
        for (std::size_t g = n; g-- > 0;) {
            std::vector<std::uint64_t> made = bits_[g + 1];
            // Bounded counts as sums of parts 1, 2, 4, ... and the rest.
            std::size_t left = counts[g];
            for (std::size_t part = 1; left > 0; part *= 2) {
                const std::size_t take = std::min(part, left);
                left -= take;
                shiftOr(made, amounts[g] * static_cast<qint64>(take));
            }
            bits_[g] = std::move(made);
        }
    }

    // How far `need` is from the nearest sum the groups from `g` on make (0: it is made), at least;
    // a need below 0 is never met by adding lines.
    qint64 distance(std::size_t g, qint64 need) const {
        if (need < 0) {
            return -need;
        }
        if (need > totals_[g]) {
            return need - totals_[g];
        }
        if (bits_.empty()) {
            return 0;
        }
        const std::vector<std::uint64_t>& b = bits_[g];
        const auto made = [&b](qint64 v) {
            return (b[static_cast<std::size_t>(v / 64)] >> (v % 64)) & 1U;
        };
        // Looked for a little way either side; beyond it, what was looked through is the least.
        constexpr qint64 Reach = 128;
        for (qint64 d = 0; d <= Reach; ++d) {
            if ((need - d >= 0 && made(need - d)) || (need + d <= totals_[g] && made(need + d))) {
                return d;
            }
        }
        return Reach + 1;
    }

  private:
    void shiftOr(std::vector<std::uint64_t>& b, qint64 by) const {
        const std::size_t words = static_cast<std::size_t>(by / 64);
        const unsigned bits = static_cast<unsigned>(by % 64);
        for (std::size_t i = b.size(); i-- > words;) {
            const std::size_t from = i - words;
            std::uint64_t v = b[from] << bits;
            if (bits != 0 && from > 0) {
                v |= b[from - 1] >> (64 - bits);
            }
            b[i] |= v;
        }
    }

    std::vector<qint64> totals_;
    std::size_t words_ = 0;
    std::vector<std::vector<std::uint64_t>> bits_;
};

// Which of the doctor's lines bill each role: the best assignment by Score over every way of
// giving each role a number of the lines of each amount (each role taking its lines of an amount
// in bill order, the roles in role order), the first found among equals, the amounts taken in
// bill order and each role taking as many of them as it may first. A search that leaves out what
// cannot beat the best found (what the lines left can still make of each role's fee), so that it
// is exact whatever the number of lines and amounts; a role's lines never add up to more than its
// fee and half the largest line (a line taken beyond that would only move them further from it).
// The search stops after a great many steps (never reached by a doctor's bill), the best found
// standing.
class LinesOfRoles {
  public:
    static constexpr std::size_t MaxSteps = 4000000;

    LinesOfRoles(const std::vector<RoleFee>& roles, const std::vector<ui::Money>& lines)
        : groups_(groupsOfLines(lines)), roleCount_(roles.size()) {
        // In units of the greatest common divisor of the amounts and fees, so that the sums the
        // lines make take little room.
        qint64 unit = 0;
        for (const AmountGroup& g : groups_) {
            unit = std::gcd(unit, g.amount);
        }
        for (const RoleFee& r : roles) {
            unit = std::gcd(unit, std::llabs(r.actual.raw()));
        }
        unit = std::max<qint64>(unit, 1);
        std::vector<qint64> amounts;
        std::vector<std::size_t> counts;
        qint64 largest = 0;
        for (const AmountGroup& g : groups_) {
            amounts.push_back(g.amount / unit);
            counts.push_back(g.lines.size());
            largest = std::max(largest, g.amount / unit);
        }
        amounts_ = amounts;
        largestFrom_.assign(amounts.size() + 1, 1);
        for (std::size_t g = amounts.size(); g-- > 0;) {
            largestFrom_[g] = std::max(largestFrom_[g + 1], amounts[g]);
        }
        sums_ = Sums(amounts, counts);
        for (const RoleFee& r : roles) {
            fees_.push_back(r.actual.raw() / unit);
            caps_.push_back(std::max<qint64>(0, fees_.back()) + largest / 2);
            std::size_t last = groups_.size();
            for (std::size_t g = 0; g < groups_.size(); ++g) {
                if (amounts[g] == fees_.back()) {
                    last = g;
                }
            }
            lastOfFee_.push_back(last);
        }
        took_.assign(groups_.size(), std::vector<std::size_t>(roleCount_, 0));
        sumsOf_.assign(roleCount_, 0);
        linesOf_.assign(roleCount_, 0);
    }

    std::vector<std::vector<std::size_t>> find() {
        group(0);
        std::vector<std::vector<std::size_t>> linesOf(roleCount_);
        for (std::size_t g = 0; g < groups_.size() && found_; ++g) {
            std::size_t next = 0;
            for (std::size_t r = 0; r < roleCount_; ++r) {
                for (std::size_t n = 0; n < bestTook_[g][r]; ++n) {
                    linesOf[r].push_back(groups_[g].lines[next++]);
                }
            }
        }
        for (std::vector<std::size_t>& own : linesOf) {
            std::sort(own.begin(), own.end());
        }
        return linesOf;
    }

  private:
    // The best the assignment can still reach from the amount group `g` on.
    Score atBest(std::size_t g) const {
        Score s{0, 0, 0, 0, splits_, lineCount_};
        for (std::size_t r = 0; r < roleCount_; ++r) {
            const qint64 need = fees_[r] - sumsOf_[r];
            const qint64 d = sums_.distance(g, need);
            s.exact += d == 0 ? 1 : 0;
            s.missed += d;
            if (d == 0 && need > 0) {
                // A role billed exactly takes at least the lines of the largest amount left it
                // needs.
                s.lineCount +=
                    static_cast<std::size_t>((need + largestFrom_[g] - 1) / largestFrom_[g]);
            }
            const bool single =
                (linesOf_[r] == 0 && lastOfFee_[r] < groups_.size() && lastOfFee_[r] >= g) ||
                (linesOf_[r] == 1 && sumsOf_[r] == fees_[r]);
            if (single) {
                ++s.singleLines;
                s.singleRoles |= std::uint64_t(1) << (roleCount_ - 1 - r);
            }
        }
        return s;
    }

    Score scoreNow() const {
        Score s{0, 0, 0, 0, splits_, lineCount_};
        for (std::size_t r = 0; r < roleCount_; ++r) {
            const qint64 miss = std::llabs(fees_[r] - sumsOf_[r]);
            s.exact += miss == 0 ? 1 : 0;
            s.missed += miss;
            if (miss == 0 && linesOf_[r] == 1) {
                ++s.singleLines;
                s.singleRoles |= std::uint64_t(1) << (roleCount_ - 1 - r);
            }
        }
        return s;
    }

    void group(std::size_t g) {
        if (g == groups_.size()) {
            const Score s = scoreNow();
            if (!found_ || s.betterThan(best_)) {
                found_ = true;
                best_ = s;
                bestTook_ = took_;
            }
            return;
        }
        if (found_ && (steps_ >= MaxSteps || !atBest(g).betterThan(best_))) {
            return;
        }
        role(g, 0, groups_[g].lines.size(), 0);
    }

    void role(std::size_t g, std::size_t r, std::size_t left, int takers) {
        if (r == roleCount_) {
            group(g + 1);
            return;
        }
        ++steps_;
        const qint64 amount = amounts_[g];
        const std::size_t most = std::min<std::size_t>(
            left, static_cast<std::size_t>(std::max<qint64>(0, caps_[r] - sumsOf_[r]) / amount));
        // First the counts that keep the role's fee within reach of the lines left.
        std::vector<std::pair<qint64, std::size_t>> counts;
        for (std::size_t n = most + 1; n-- > 0;) {
            const qint64 need = fees_[r] - sumsOf_[r] - amount * static_cast<qint64>(n);
            counts.emplace_back(sums_.distance(g + 1, need), most - n);
        }
        std::sort(counts.begin(), counts.end());
        for (const auto& [distance, fewer] : counts) {
            const std::size_t n = most - fewer;
            const bool split = n > 0 && takers == 1;
            took_[g][r] = n;
            sumsOf_[r] += amount * static_cast<qint64>(n);
            linesOf_[r] += n;
            lineCount_ += n;
            splits_ += split ? 1 : 0;
            role(g, r + 1, left - n, n > 0 ? takers + 1 : takers);
            splits_ -= split ? 1 : 0;
            lineCount_ -= n;
            linesOf_[r] -= n;
            sumsOf_[r] -= amount * static_cast<qint64>(n);
            took_[g][r] = 0;
            if (found_ && steps_ >= MaxSteps) {
                return;
            }
        }
    }

    std::vector<AmountGroup> groups_;
    std::size_t roleCount_;
    std::vector<qint64> amounts_;
    // The largest amount of the groups from each on (1 past the last).
    std::vector<qint64> largestFrom_;
    Sums sums_{{}, {}};
    std::vector<qint64> fees_;
    std::vector<qint64> caps_;
    std::vector<std::size_t> lastOfFee_;
    std::vector<std::vector<std::size_t>> took_;
    std::vector<qint64> sumsOf_;
    std::vector<std::size_t> linesOf_;
    std::size_t splits_ = 0;
    std::size_t lineCount_ = 0;
    std::size_t steps_ = 0;
    bool found_ = false;
    Score best_;
    std::vector<std::vector<std::size_t>> bestTook_;
};

std::vector<std::vector<std::size_t>> linesOfRoles(const std::vector<RoleFee>& roles,
                                                   const std::vector<ui::Money>& lines) {
    return LinesOfRoles(roles, lines).find();
}

}  // namespace

std::vector<std::vector<std::size_t>> feeLinesOfRoles(const std::vector<RoleFee>& roles,
                                                      const std::vector<ui::Money>& lines) {
    if (roles.empty()) {
        return {};
    }
    return linesOfRoles(roles, lines);
}

std::vector<ui::Money> feeLineShares(const std::vector<RoleFee>& roles,
                                     const std::vector<ui::Money>& lines) {
    std::vector<ui::Money> shares(lines.size());
    if (lines.empty() || roles.empty()) {
        return shares;
    }
    const std::vector<std::vector<std::size_t>> linesOfRole = linesOfRoles(roles, lines);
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
