#pragma once

#include <QString>
#include <map>
#include <vector>

namespace computation {

// A line of a claim's bill as a reversal is matched against it.
struct BillLineFigures {
    int lineNo = 0;
    QString code;
    double quantity = 0.0;
    double amount = 0.0;
};

// The reversal lines of a bill and the line each reverses: a line of negative quantity and
// amount reverses the first earlier line (by line number) of the same item at the same price per
// unit that still holds at least the quantity it takes back (what earlier reversals left of it).
// A negative line that matches no such line reverses nothing and is absent from the answer.
// Answers each reversal line's number and the number of the line it reverses.
std::map<int, int> billReversals(const std::vector<BillLineFigures>& lines);

// The lines as the bill holds them net of `reversals` (billReversals' answer), by line number:
// a reversed line at its quantity and amount less what its reversals took back, no reversal
// line. A line reversed whole is at no quantity and no amount.
std::map<int, BillLineFigures> netOfReversals(const std::vector<BillLineFigures>& lines,
                                              const std::map<int, int>& reversals);

// The bill's lines as a list of them shows them: net of their reversals (netOfReversals), a
// line reversed whole left out. By line number.
std::map<int, BillLineFigures> billLinesListed(const std::vector<BillLineFigures>& lines);

}  // namespace computation
