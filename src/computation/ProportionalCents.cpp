/*
 * Splits an amount in cents over weights by the largest-remainder method: whole-cent parts are cut
 * first, then the cents left over go out one by one.
 */
#include "computation/ProportionalCents.h"

#include <algorithm>
#include <numeric>

namespace computation {

namespace {
__extension__ using ProportionWide = __int128;  // a product of two amounts in cents
}  // namespace

std::optional<std::vector<qint64>> proportionalCents(qint64 cents,
                                                     const std::vector<qint64>& weights) {
    qint64 total = 0;
    for (const qint64 w : weights) {
        if (w < 0) {
            return std::nullopt;
        }
        total += w;
    }
    if (total <= 0 || cents < 0 || cents > total) {
        return std::nullopt;
    }
    std::vector<qint64> parts(weights.size());
    std::vector<qint64> lost(weights.size());
    qint64 given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // The product is taken in 128 bits because two large amounts in cents can overflow 64; the
        // quotient fits again, as cents is at most total.
        const ProportionWide exact = static_cast<ProportionWide>(cents) * weights[i];
        parts[i] = static_cast<qint64>(exact / total);
        lost[i] = static_cast<qint64>(exact % total);
        given += parts[i];
    }
    std::vector<std::size_t> order(weights.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&lost](std::size_t a, std::size_t b) { return lost[a] > lost[b]; });
    // With 10 over weights 5, 5, 5 each part is cut to 3 and loses 5, so one cent is left; the
    // stable sort keeps equals in order and the result is 4, 3, 3.
    for (std::size_t n = 0; given < cents && n < order.size(); ++n) {
        ++parts[order[n]];
        ++given;
    }
    return parts;
}

}  // namespace computation
