// Which line of a bill a reversal posted as its own line reverses, and the lines as a list of
// them shows them: net of their reversals, a line reversed whole left out.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "computation/BillReversals.h"

namespace {

using computation::BillLineFigures;

struct ReversalCase {
    const char* what;
    std::vector<BillLineFigures> lines;
    std::map<int, int> reversals;
    std::map<int, double> listed;  // the listed lines' amounts
};

const ReversalCase kReversalCases[] = {
    {"the whole line",
     {{1, "PAR", 1, 600}, {13, "INV1", 14, 1855.15}, {20, "INV1", -14, -1855.15}},
     {{20, 13}},
     {{1, 600}}},
    {"a part of the line", {{13, "AMX", 3, 900}, {14, "AMX", -1, -300}}, {{14, 13}}, {{13, 600}}},
    {"the first earlier line of the item that still holds the quantity",
     {{2, "AMX", 1, 300}, {5, "AMX", 3, 900}, {7, "AMX", -1, -300}, {8, "AMX", -2, -600}},
     {{7, 2}, {8, 5}},
     {{5, 300}}},
    {"another price is no reversal",
     {{1, "AMX", 3, 900}, {2, "AMX", -1, -250}},
     {},
     {{1, 900}, {2, -250}}},
    {"another item is no reversal",
     {{1, "AMX", 3, 900}, {2, "PAR", -1, -300}},
     {},
     {{1, 900}, {2, -300}}},
    {"a later line is never reversed",
     {{1, "AMX", -1, -300}, {2, "AMX", 1, 300}},
     {},
     {{1, -300}, {2, 300}}},
    {"more than the line holds is no reversal",
     {{1, "AMX", 1, 300}, {2, "AMX", -2, -600}},
     {},
     {{1, 300}, {2, -600}}},
};

TEST(BillReversals, EachReversalIsReadAgainstTheLineItReverses) {
    for (const ReversalCase& c : kReversalCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(computation::billReversals(c.lines), c.reversals);
        std::map<int, double> listed;
        for (const auto& [lineNo, figures] : computation::billLinesListed(c.lines)) {
            listed[lineNo] = figures.amount;
        }
        EXPECT_EQ(listed, c.listed);
    }
}

}  // namespace
