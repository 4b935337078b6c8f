#include <gtest/gtest.h>

#include <vector>

#include "computation/StatementParts.h"

namespace {

// A category's share over its lines, worked out by hand: in proportion to the charges, each
// part to the cent, the last line taking what the rounding left, unless that puts a line above
// its charge. Each part is the very amount
// its text reads as (no float residue of the remainder's subtraction: SQLite stores the REAL
// it is given).
TEST(StatementParts, ACategorysShareOverItsLines) {
    const struct {
        const char* name;
        double share;
        std::vector<double> charges;
        std::vector<double> parts;
    } cases[] = {
        {"in proportion", 800, {500, 300, 200}, {400, 240, 160}},
        {"the cent left to the last line", 100, {1, 1, 1}, {33.33, 33.33, 33.34}},
        {"rounded to the cent, halves to even", 0.25, {1, 1}, {0.12, 0.13}},
        {"one line takes the whole share", 1234.56, {99.99}, {1234.56}},
        {"no charges: the last line takes the share", 50, {0, 0}, {0, 50}},
        {"no lines", 50, {}, {}},
        {"a remainder of many lines",
         4939.2,
         {5564.06, 5564.06, 0.1, 0.1, 0.1},
         {2469.53, 2469.53, 0.04, 0.04, 0.06}},
        // The rounding would leave the last line 0.02 over its 0.01: the share is split in
        // exact proportion to the cent, no line above its charge.
        {"the last line within its charge", 0.02, {0.01, 0.01, 0.01, 0.01}, {0.01, 0.01, 0, 0}},
        {"... a share two cents below the charges",
         4660.88,
         {1860.29, 1472.36, 0.12, 1326.60, 1.53},
         {1860.28, 1472.35, 0.12, 1326.60, 1.53}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> parts = computation::statementParts(c.share, c.charges);
        ASSERT_EQ(parts.size(), c.parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i], c.parts[i]) << "line " << i;
        }
    }
}

}  // namespace
