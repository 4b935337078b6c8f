#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ui/values/Money.h"

namespace computation {

// The insurer's shares of the charge categories divided between the first and the second case
// rate: `first` and `second` the case rates' parts of the case-rate amount `whole`.
struct CaseRateParts {
    std::vector<ui::Money> first;
    std::vector<ui::Money> second;
};

// Each case rate's column is the shares' total in the proportion of its part (to the cent,
// halves away from zero), never above its part while the shares add up to no more than both
// parts (the bill covering the case rates: each column exactly its case rate), and that column
// is placed over the categories in exact proportion to their shares (proportionalCents), so that
// each category's two parts add up to its share and neither is below 0. Nothing when a share is
// below 0, `whole` is not above 0 or a part is below 0.
std::optional<CaseRateParts> splitBetweenCaseRates(std::span<const ui::Money> shares,
                                                   ui::Money first, ui::Money second,
                                                   ui::Money whole);

// The shares split again in the proportion the case rates' columns had before (`firstBefore`,
// `secondBefore`, one per category): splitBetweenCaseRates with each column's total as its part.
// Nothing where the columns held nothing.
std::optional<CaseRateParts> splitAsBefore(std::span<const ui::Money> shares,
                                           std::span<const ui::Money> firstBefore,
                                           std::span<const ui::Money> secondBefore);

}  // namespace computation
