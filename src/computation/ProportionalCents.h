#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

namespace computation {

// `cents` split in exact proportion to `weights` (cents too), to the cent: each its proportional
// part cut to the cent, then the cents left one each to those whose cut parts lost the most (the
// first of equals first). The parts add up to `cents`, and while `cents` is not above the
// weights' sum no part is above its weight (a cut part that lost something is below its weight
// by a cent at least). Nothing when a weight is below 0, the weights add up to 0 or less, or
// `cents` is below 0 or above their sum.
std::optional<std::vector<qint64>> proportionalCents(qint64 cents,
                                                     const std::vector<qint64>& weights);

}  // namespace computation
