#pragma once

#include <vector>

namespace computation {

// The insurer's statement of account of a saved computation: a category's share (`share`, in
// pesos) over the category's claimed lines in proportion to their charges (`charges`, in the
// statement's order), each part rounded to the cent and the last line taking what the rounding
// left; every part 0 but the last (the whole share) when the charges add up to 0. Each part is
// a whole number of cents (the share taken to the cent). A share within its lines' charges puts
// no line above its own charge: where that rounding would (the last line's remainder above its
// charge), the share is split in exact proportion to the cent (proportionalCents).
std::vector<double> statementParts(double share, const std::vector<double>& charges);

}  // namespace computation
