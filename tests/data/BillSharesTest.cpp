// What a discount and an HMO's share take of one part of a statement (the hospital's charges,
// or one doctor's fee): the discount of what the insurer leaves, the HMO of what the insurer and
// the discount leave, neither below zero; and a part's lines keeping theirs in their order.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/BillShares.h"

namespace {

using data::billShares::keptInOrder;
using data::billShares::takenOf;

QString text(ui::Money m) {
    return QString::number(m.toDouble(), 'f', 2);
}

TEST(BillShares, ADiscountAndAnHmoShareTakeOnlyWhatTheInsurerLeaves) {
    const struct {
        const char* what;
        double left, discount, hmo;
        const char* taken;  // "discount/hmo/due"
    } cases[] = {
        {"both within what is left", 2000, 300, 500, "300.00/500.00/1200.00"},
        // 1000007: a senior citizen's discount of 1,715.78 on the 850.00 PhilHealth leaves
        {"a discount above what is left: what is left", 850, 1715.78, 0, "850.00/0.00/0.00"},
        {"the HMO takes what the discount leaves", 1000, 400, 900, "400.00/600.00/0.00"},
        // 1001900: an HMO part of 680.00 on nothing left after the insurer
        {"nothing left: neither takes effect", 0, 0, 680, "0.00/0.00/0.00"},
        {"the insurer pays more than the charges: nothing is left", -250, 100, 100,
         "0.00/0.00/0.00"},
        {"a share below zero is none", 500, -20, -30, "0.00/0.00/500.00"},
    };
    for (const auto& c : cases) {
        const data::billShares::Taken t =
            takenOf(ui::Money(c.left), ui::Money(c.discount), ui::Money(c.hmo));
        const ui::Money due =
            data::billShares::dueOf(ui::Money(std::max(c.left, 0.0)), ui::Money(), t);
        EXPECT_EQ(text(t.discount) + "/" + text(t.hmo) + "/" + text(due), QString(c.taken))
            << c.what;
    }
}

TEST(BillShares, APartsLinesKeepTheirOwnInOrderWhileTheTotalLasts) {
    const struct {
        const char* what;
        double total;
        std::vector<double> own;
        QStringList kept;
    } cases[] = {
        {"all of it takes effect", 500, {200, 300}, {"200.00", "300.00"}},
        {"the last line loses what does not", 350, {200, 300}, {"200.00", "150.00"}},
        {"nothing takes effect", 0, {200, 300}, {"0.00", "0.00"}},
        {"a line of nothing keeps nothing", 400, {0, -50, 500}, {"0.00", "0.00", "400.00"}},
    };
    for (const auto& c : cases) {
        std::vector<ui::Money> own;
        for (const double o : c.own) {
            own.push_back(ui::Money(o));
        }
        QStringList kept;
        for (const ui::Money k : keptInOrder(ui::Money(c.total), own)) {
            kept << text(k);
        }
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

}  // namespace
