#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "computation/ProportionalCents.h"

namespace {

// Cents split in proportion to weights, worked out by hand: each part cut to the cent, the cents
// left to the parts that lost the most (the first of equals first); nothing where no proportion
// keeps every part within its weight.
TEST(ProportionalCents, WorkedExamples) {
    const struct {
        const char* name;
        qint64 cents;
        std::vector<qint64> weights;
        std::optional<std::vector<qint64>> parts;
    } cases[] = {
        {"exact", 800, {500, 300, 200}, std::vector<qint64>{400, 240, 160}},
        {"cents left, the first of equals", 200, {100, 100, 100}, std::vector<qint64>{67, 67, 66}},
        {"two cents left to the two that lost most",
         2,
         {1, 1, 1, 1},
         std::vector<qint64>{1, 1, 0, 0}},
        {"the one that lost most, then the first of equals",
         10,
         {3, 4, 4},
         std::vector<qint64>{3, 4, 3}},
        {"all of the weights", 6, {3, 2, 1}, std::vector<qint64>{3, 2, 1}},
        {"nothing", 0, {3, 2, 1}, std::vector<qint64>{0, 0, 0}},
        {"a weight of 0 gets nothing", 5, {0, 5}, std::vector<qint64>{0, 5}},
        {"amounts of a bill",
         900000,
         {994100, 5901, 0, 0},
         std::vector<qint64>{894689, 5311, 0, 0}},
        {"above the weights", 7, {3, 2, 1}, std::nullopt},
        {"a weight below 0", 1, {3, -2}, std::nullopt},
        {"weights of 0", 1, {0, 0}, std::nullopt},
        {"no weights", 0, {}, std::nullopt},
        {"cents below 0", -1, {1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(computation::proportionalCents(c.cents, c.weights), c.parts);
    }
}

}  // namespace
