// The automatic distribution over a category whose lines include a negative one (a reversal or
// a credit posted as its own line): the negative line takes no share and gives nothing back, so
// the lines before it keep what they took and the category's amount is given whole where its
// other lines hold it.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "computation/PhicDistribution.h"
#include "ui/values/Money.h"

namespace {

struct NegativeLineCase {
    const char* what;
    double drugs;
    QStringList amounts;  // the drug lines' amount cells, in the grid's order
    QStringList shares;   // what Distribute puts in their share cells
    double left;          // what is left of the drugs' amount
};

const NegativeLineCase kNegativeLineCases[] = {
    {"a reversal after the lines it took from",
     1855.15,
     {"927.57", "927.57", "927.58", "-1855.15"},
     {"927.57", "927.57", "0.01", "0.00"},
     0},
    {"a reversal before the lines", 600, {"-500", "300", "400"}, {"0.00", "300", "300.00"}, 0},
    {"a reversal between lines that hold less than the amount",
     1000,
     {"300", "-300", "400"},
     {"300", "0.00", "400"},
     300},
    {"no negative line", 1000, {"600", "300", "400"}, {"600", "300", "100.00"}, 0},
};

TEST(PhicNegativeLines, ANegativeLineTakesNoShareAndGivesNoneBack) {
    for (const NegativeLineCase& c : kNegativeLineCases) {
        SCOPED_TRACE(c.what);
        std::vector<computation::PhicItem> items;
        for (const QString& amount : c.amounts) {
            items.push_back({QStringLiteral("2"), amount, QString()});
        }
        computation::PhicAmounts remaining{ui::Money(c.drugs), ui::Money(), ui::Money()};
        computation::distributePhic(items, remaining);
        QStringList shares;
        for (const computation::PhicItem& item : items) {
            shares << item.share;
        }
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(remaining.drugs, ui::Money(c.left));
    }
}

}  // namespace
