/*
 * Divides the insurer's category shares between two case rates, working in whole cents so that
 * nothing is lost to rounding. The first column's total is fixed first, then placed over the
 * categories, and the second column is what remains of each share. splitAsBefore reuses this with
 * the old column totals as the parts.
 */
#include "computation/CaseRateParts.h"

#include <algorithm>

#include "computation/ProportionalCents.h"

namespace computation {

namespace {

// Two 64-bit cent amounts multiplied can exceed 64 bits.
__extension__ using CaseRatePartsWide = __int128;  // a product of two amounts in cents

// Cents of a two-decimal amount.
qint64 casePartCents(ui::Money m) {
    return m.raw() / (ui::Money::Scale / 100);
}

ui::Money moneyOfCaseCents(qint64 cents) {
    return ui::Money::fromRaw(cents * (ui::Money::Scale / 100));
}

}  // namespace

std::optional<CaseRateParts> splitBetweenCaseRates(std::span<const ui::Money> shares,
                                                   ui::Money first, ui::Money second,
                                                   ui::Money whole) {
    const qint64 firstPart = casePartCents(first);
    const qint64 secondPart = casePartCents(second);
    const qint64 wholeAmount = casePartCents(whole);
    if (wholeAmount <= 0 || firstPart < 0 || secondPart < 0) {
        return std::nullopt;
    }
    std::vector<qint64> weights;
    qint64 total = 0;
    for (const ui::Money share : shares) {
        weights.push_back(casePartCents(share));
        if (weights.back() < 0) {
            return std::nullopt;
        }
        total += weights.back();
    }
    CaseRateParts parts;
    // With no shares there is no proportion to place by, so both columns are zeros, one per
    // category.
    if (total == 0) {
        parts.first.assign(shares.size(), ui::Money());
        parts.second = parts.first;
        return parts;
    }
    const CaseRatePartsWide exact = static_cast<CaseRatePartsWide>(total) * firstPart;
    // Adding half the divisor before dividing rounds to the nearest cent: a total of 5 with part 1
    // of 2 gives 12 / 4 = 3.
    qint64 firstColumn = static_cast<qint64>((exact * 2 + wholeAmount) / (2 * wholeAmount));
    // This condition also keeps the lower bound from passing the upper one, which std::clamp
    // requires. Total 100 with parts 60 and 40 of a whole of 200 gives 30 by proportion, and the
    // clamp lifts it to 60.
    if (total <= firstPart + secondPart) {
        // Within both case rates: neither column above its own.
        firstColumn = std::clamp(firstColumn, std::max<qint64>(0, total - secondPart),
                                 std::min(firstPart, total));
    }
    firstColumn = std::clamp<qint64>(firstColumn, 0, total);
    const std::optional<std::vector<qint64>> placed = proportionalCents(firstColumn, weights);
    if (!placed) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < weights.size(); ++i) {
        parts.first.push_back(moneyOfCaseCents((*placed)[i]));
        parts.second.push_back(moneyOfCaseCents(weights[i] - (*placed)[i]));
    }
    return parts;
}

std::optional<CaseRateParts> splitAsBefore(std::span<const ui::Money> shares,
                                           std::span<const ui::Money> firstBefore,
                                           std::span<const ui::Money> secondBefore) {
    ui::Money first;
    ui::Money second;
    for (const ui::Money m : firstBefore) {
        first += m;
    }
    for (const ui::Money m : secondBefore) {
        second += m;
    }
    // Columns that add up to 0 make the whole 0, which the split answers with nothing.
    return splitBetweenCaseRates(shares, first, second, first + second);
}

}  // namespace computation
