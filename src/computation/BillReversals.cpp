/*
 * Pairs a bill's negative lines with the earlier lines they take back, then folds each pair into
 * one figure. billReversals works out the pairs, netOfReversals applies such a map, and
 * billLinesListed runs both before dropping what nets to nothing. The map given to netOfReversals
 * has to come from the same lines, since it adds into the reversed line's entry without checking
 * that one exists.
 */
#include "computation/BillReversals.h"

#include <algorithm>
#include <cmath>

#include "ui/values/Cents.h"

namespace computation {

namespace {

// Half a centavo a unit: two prices that print alike are one price.
constexpr double kReversalPriceSlack = 0.005;
// Half a unit of the fourth decimal: a quantity within it counts as zero, and a remainder short by
// no more than it still covers a reversal.
constexpr double kReversalQuantitySlack = 0.00005;

bool reversesLine(const BillLineFigures& reversal, const BillLineFigures& line, double left) {
    if (line.lineNo >= reversal.lineNo || line.quantity <= kReversalQuantitySlack ||
        line.amount <= 0.0 ||
        line.code.trimmed().compare(reversal.code.trimmed(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // Neither division meets a zero: the line's quantity was tested above, the reversal's by
    // billReversals. Two negatives give a positive price, so -370.00 over -2 compares as 185.00.
    const double price = line.amount / line.quantity;
    const double reversedPrice = reversal.amount / reversal.quantity;
    return std::fabs(price - reversedPrice) < kReversalPriceSlack &&
           left + kReversalQuantitySlack >= -reversal.quantity;
}

}  // namespace

std::map<int, int> billReversals(const std::vector<BillLineFigures>& lines) {
    std::vector<BillLineFigures> ordered = lines;
    std::sort(
        ordered.begin(), ordered.end(),
        [](const BillLineFigures& a, const BillLineFigures& b) { return a.lineNo < b.lineNo; });
    // What is left of each line once the reversals met so far took their quantities back.
    std::map<int, double> left;
    for (const BillLineFigures& l : ordered) {
        left[l.lineNo] = l.quantity;
    }
    std::map<int, int> reverses;
    for (const BillLineFigures& r : ordered) {
        if (r.quantity >= -kReversalQuantitySlack || r.amount >= 0.0) {
            continue;
        }
        for (const BillLineFigures& l : ordered) {
            if (reverses.contains(l.lineNo) || !reversesLine(r, l, left[l.lineNo])) {
                continue;
            }
            // The reversal's quantity is negative, so adding it lowers what is left. With 5 billed
            // and two reversals of 3, the first leaves 2 and the second must find another line or
            // stay unmatched.
            left[l.lineNo] += r.quantity;
            reverses[r.lineNo] = l.lineNo;
            break;
        }
    }
    return reverses;
}

std::map<int, BillLineFigures> netOfReversals(const std::vector<BillLineFigures>& lines,
                                              const std::map<int, int>& reversals) {
    std::map<int, BillLineFigures> net;
    for (const BillLineFigures& l : lines) {
        if (!reversals.contains(l.lineNo)) {
            net[l.lineNo] = l;
        }
    }
    for (const BillLineFigures& r : lines) {
        const auto reversed = reversals.find(r.lineNo);
        if (reversed == reversals.end()) {
            continue;
        }
        BillLineFigures& line = net[reversed->second];
        line.quantity += r.quantity;
        // Rounded after each reversal, so that several of them on one line don't build up binary
        // fractions of a centavo.
        line.amount = ui::toCent(line.amount + r.amount);
    }
    return net;
}

std::map<int, BillLineFigures> billLinesListed(const std::vector<BillLineFigures>& lines) {
    const std::map<int, int> reversals = billReversals(lines);
    std::map<int, BillLineFigures> listed = netOfReversals(lines, reversals);
    for (const auto& [reversal, reversed] : reversals) {
        const auto line = listed.find(reversed);
        // Only reversed lines are tested, so a line billed at zero without a reversal stays
        // listed. Where two reversals share a line, the second may find it already erased.
        if (line != listed.end() && ui::centsOf(line->second.amount) == 0) {
            listed.erase(line);
        }
    }
    return listed;
}

}  // namespace computation
