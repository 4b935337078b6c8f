#include <gtest/gtest.h>

#include <vector>

#include "computation/CaseRateSpread.h"
#include "state/SiteProfile.h"
#include "ui/values/ConversionError.h"

namespace {

using computation::CaseRateAmounts;
using ui::Money;

Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

std::vector<Money> amounts(std::initializer_list<const char*> texts) {
    std::vector<Money> out;
    for (const char* t : texts) {
        out.push_back(m(t));
    }
    return out;
}

struct SpreadCase {
    const char* name;
    std::vector<Money> actual;
    Money amount;
    bool whole;
    std::vector<Money> share;
    int precision;
    Money distributed;
};

TEST(CaseRateSpread, WorkedExamples) {
    const std::vector<SpreadCase> cases = {
        {"proportional, off", amounts({"6000", "3000", "1000", "0"}), m("10000"), false,
         amounts({"6000", "3000", "1000", "0"}), 2, m("10000")},
        {"proportional, on", amounts({"6000", "3000", "1000", "0"}), m("10000"), true,
         amounts({"6000", "3000", "1000", "0"}), 2, m("10000")},
        {"above the bill, off: each its bill", amounts({"6000", "3000", "1000", "0"}), m("20000"),
         false, amounts({"6000", "3000", "1000", "0"}), 2, m("10000")},
        {"above the bill, on: doubled", amounts({"6000", "3000", "1000", "0"}), m("20000"), true,
         amounts({"12000", "6000", "2000", "0"}), 2, m("20000")},
        {"thirds, off", amounts({"100", "100", "100", "0"}), m("10000"), false,
         amounts({"100", "100", "100", "0"}), 5, m("300")},
        {"rounded ratios add up, off", amounts({"1234.56", "789.01", "45.67", "0.10"}), m("1500"),
         false, amounts({"900", "570", "30", "0"}), 2, m("1500")},
        // The contributions add up, the shares (each rounded on its own) miss a cent: split to
        // the cent.
        {"rounded ratios add up, on", amounts({"1234.56", "789.01", "45.67", "0.10"}), m("1500"),
         true, amounts({"894.89", "571.93", "33.11", "0.07"}), 2, m("1500")},
        // The second share at precision 2 is above its bill: the pass adds up, so the amount
        // is split again in exact proportion, every category within its bill.
        {"a share above its bill, off", amounts({"9941", "59", "0", "0"}), m("10000"), false,
         amounts({"9941", "59", "0", "0"}), 3, m("10000")},
        {"... within the bill, split to the cent", amounts({"9941", "59.01", "0", "0"}), m("9000"),
         false, amounts({"8946.89", "53.11", "0", "0"}), 3, m("9000")},
        // Bills of claims whose case rate is as much as the bill or more: each category its
        // own bill, none above it (the passes left a J18.9 claim's Xray/Lab/Others 1,330.97
        // over its 1,322.03).
        {"J18.9 above the bill, off", amounts({"3285", "4266.12", "1322.03", "0"}), m("10500"),
         false, amounts({"3285", "4266.12", "1322.03", "0"}), 3, m("8873.15")},
        {"... another, off", amounts({"3960", "4020.72", "1438.80", "0"}), m("10500"), false,
         amounts({"3960", "4020.72", "1438.80", "0"}), 6, m("9419.52")},
        {"... the bill itself, off", amounts({"2232", "14251.32", "3458.67", "0"}), m("19941.99"),
         false, amounts({"2232", "14251.32", "3458.67", "0"}), 4, m("19941.99")},
        {"... two case rates, off", amounts({"2280", "1219.80", "1801.20", "0"}), m("5301"), false,
         amounts({"2280", "1219.80", "1801.20", "0"}), 3, m("5301")},
        {"a share above its bill, on", amounts({"9941", "59", "0", "0"}), m("10000"), true,
         amounts({"9941", "59", "0", "0"}), 2, m("10000")},
        {"raised inside the pass, off", amounts({"9960", "40", "0", "0"}), m("10000"), false,
         amounts({"9960", "40", "0", "0"}), 4, m("10000")},
        {"out-patient thirds, on: stops at 22, split to the cent", amounts({"100", "100", "100"}),
         m("10000"), true, amounts({"3333.34", "3333.33", "3333.33"}), 22, m("10000")},
        // Each category's share rounded on its own adds or misses a cent: the shares stored add
        // up to the case rate exactly, within the bill none above its charges.
        {"18,600.00 over four bills: a cent above, off",
         amounts({"3285.00", "10492.29", "1530.81", "7121.15"}), m("18600"), false,
         amounts({"2724.16", "8700.99", "1269.46", "5905.39"}), 22, m("18600")},
        {"... on", amounts({"3285.00", "10492.29", "1530.81", "7121.15"}), m("18600"), true,
         amounts({"2724.16", "8700.99", "1269.46", "5905.39"}), 22, m("18600")},
        {"7,000.00 over in-patient bills: a cent above",
         amounts({"1084.02", "1419.87", "4189.73", "862.86"}), m("7000"), false,
         amounts({"1004.19", "1315.31", "3881.19", "799.31"}), 22, m("7000")},
        {"7,000.00 over out-patient bills: a cent above", amounts({"3940.50", "8884.38", "600.77"}),
         m("7000"), false, amounts({"2054.54", "4632.23", "313.23"}), 22, m("7000")},
        {"thirds below the bill: a cent above", amounts({"1000", "1000", "1000"}), m("2000"), false,
         amounts({"666.67", "666.67", "666.66"}), 22, m("2000")},
        {"thirds above the bill, on: a cent short", amounts({"1000", "1000", "1000"}), m("7000"),
         true, amounts({"2333.34", "2333.33", "2333.33"}), 22, m("7000")},
    };
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shares = computation::SpreadCaseRate(c.actual, c.amount, c.whole);
        ASSERT_TRUE(shares.has_value());
        EXPECT_EQ(shares->share, c.share);
        EXPECT_EQ(shares->precision, c.precision);
        EXPECT_EQ(shares->distributed, c.distributed);
        // What the categories store adds up to the case rate (the bill, when a case rate above
        // it is not distributed whole); within the bill no category is above its charges.
        Money billed;
        for (const Money bill : c.actual) {
            billed += bill;
        }
        const bool withinBill = c.amount <= billed;
        Money stored;
        for (std::size_t i = 0; i < c.actual.size(); ++i) {
            stored += shares->share[i];
            EXPECT_TRUE(!withinBill || shares->share[i] <= c.actual[i]) << i;
        }
        EXPECT_EQ(stored, c.whole || withinBill ? c.amount : billed);
    }
}

// The package amount less its fee over the categories, and a total allocated item by item
// over drugs, others and O.R.: a share above its charge either raises the precision for the
// rows after it or is computed again at once, only its last share counted.
TEST(CaseRateSpread, ModesOfAShareAboveItsCharge) {
    using computation::SpreadMode;
    struct ModeCase {
        const char* name;
        SpreadMode mode;
        std::vector<Money> actual;
        Money amount;
        std::vector<Money> share;
        int precision;
        Money distributed;
    };
    const SpreadMode later = SpreadMode::RaiseForLaterRows;
    const SpreadMode again = SpreadMode::RecomputeRow;
    const std::vector<ModeCase> cases = {
        {"package 1000 less 200 below the bill", later, amounts({"500", "300", "200", "0"}),
         m("800"), amounts({"400", "240", "160", "0"}), 2, m("800")},
        {"... the same computing rows again", again, amounts({"500", "300", "200", "0"}), m("800"),
         amounts({"400", "240", "160", "0"}), 2, m("800")},
        {"above the bill: each its bill, none above it", later, amounts({"300", "200", "100", "0"}),
         m("800"), amounts({"300", "200", "100", "0"}), 3, m("600")},
        {"... computed again: every share within its row", again,
         amounts({"300", "200", "100", "0"}), m("800"), amounts({"300", "200", "100", "0"}), 6,
         m("600")},
        {"thirds never add up: ends at 22, split to the cent", later,
         amounts({"100", "100", "100"}), m("100"), amounts({"33.34", "33.33", "33.33"}), 22,
         m("100")},
        {"... computed again: ends at 22 too", again, amounts({"100", "100", "100"}), m("100"),
         amounts({"33.34", "33.33", "33.33"}), 22, m("100")},
        {"a small row computed again until it fits", again, amounts({"9941", "59", "0"}),
         m("10000"), amounts({"9941", "59", "0"}), 5, m("10000")},
        {"allocated nothing", again, amounts({"500", "300", "200"}), m("0"),
         amounts({"0", "0", "0"}), 2, m("0")},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shares = computation::SpreadCaseRate(c.actual, c.amount, false, c.mode);
        ASSERT_TRUE(shares.has_value());
        EXPECT_EQ(shares->share, c.share);
        EXPECT_EQ(shares->precision, c.precision);
        EXPECT_EQ(shares->distributed, c.distributed);
    }
}

TEST(CaseRateSpread, NoChargesGivesNothing) {
    const auto zero = amounts({"0", "0", "0", "0"});
    EXPECT_FALSE(computation::SpreadCaseRate(zero, m("10000"), false).has_value());
    EXPECT_FALSE(computation::SpreadCaseRate(zero, m("10000"), true).has_value());
}

TEST(CaseRateSpread, NegativeCategoryEndsPastTheBound) {
    // A credit in one category raises the precision inside every pass, so the pass that starts
    // at 22 ends at 23: the spread still stops.
    const auto shares = computation::SpreadCaseRate(
        amounts({"11798.45", "-2326.90", "7485.34", "13811.42"}), m("20060.09"), false);
    ASSERT_TRUE(shares.has_value());
    EXPECT_EQ(shares->precision, 23);
    EXPECT_EQ(shares->share.size(), 4u);
}

TEST(CaseRateSpread, AmountIsTakenAtTwoDecimals) {
    const auto shares =
        computation::SpreadCaseRate(amounts({"100", "0"}), Money::fromRaw(500049), true);
    ASSERT_TRUE(shares.has_value());
    EXPECT_EQ(shares->share[0], m("50.00"));
}

TEST(CaseRateSpread, CaseRateTotalAndSpreadAmount) {
    CaseRateAmounts a;
    a.roomBoard = m("8400");
    a.drugs = m("1.25");
    a.others = m("0.50");
    a.operatingRoom = m("0");
    a.pf = m("3600");
    EXPECT_DOUBLE_EQ(computation::caseRateTotal(a), 8401.75);
    EXPECT_EQ(computation::spreadAmount(a, false), m("8400"));
    EXPECT_EQ(computation::spreadAmount(a, true), m("12000"));
    EXPECT_EQ(computation::amountOfColumn(QVariant(1234.565)), m("1234.57"));
    EXPECT_EQ(computation::amountOfColumn(QVariant()), Money());
}

TEST(CaseRateSplit, TwoCaseRatesOneCaseRateAndNoRow) {
    CaseRateAmounts a;
    a.roomBoard = m("10000");
    a.firstRoomBoard = m("6000");
    a.secondRoomBoard = m("4000");
    const QStringList insurer{"2500.00", "0.00", "1,000.00", "0"};
    for (bool whole : {false, true}) {
        const auto two = computation::SplitCaseRate(insurer, a, true, whole);
        EXPECT_EQ(two.first, (QStringList{"1500.00", "0.00", "600.00", "0.00"}));
        EXPECT_EQ(two.second, (QStringList{"1000.00", "0.00", "400.00", "0.00"}));
    }
    const auto one = computation::SplitCaseRate(insurer, a, false, false);
    EXPECT_EQ(one.first, insurer);  // character for character
    EXPECT_EQ(one.second, (QStringList{"0", "0", "0", "0"}));
    const auto none = computation::SplitCaseRate(insurer, CaseRateAmounts{}, true, false);
    EXPECT_EQ(none.first, (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(none.second, none.first);
    EXPECT_THROW(computation::SplitCaseRate({"abc"}, a, true, false), ui::ConversionError);
}

// Two equal case rates over shares of an odd total: the first column takes the half cent
// (4,605.11 split 2,302.56 and 2,302.55), placed over the categories by their shares; each
// category's two parts add up to its share and the patient's part of the category stays what
// the share leaves.
TEST(CaseRateSplit, ThePartsOfAShareAddUpToIt) {
    CaseRateAmounts a;
    a.roomBoard = m("10000");
    a.firstRoomBoard = m("5000");
    a.secondRoomBoard = m("5000");
    const QStringList insurer{"3283.07", "0.01", "1322.03", "0.00"};
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        const auto two = computation::SplitCaseRate(insurer, a, true, whole);
        EXPECT_EQ(two.first, (QStringList{"1641.54", "0.00", "661.02", "0.00"}));
        EXPECT_EQ(two.second, (QStringList{"1641.53", "0.01", "661.01", "0.00"}));
        for (int r = 0; r < insurer.size(); ++r) {
            EXPECT_EQ(computation::patientShare(insurer[r], two.first[r], two.second[r]), "0.00");
        }
    }
}

// The cents of a split are placed per case rate: each case rate's column adds up to its part of
// the shares (exactly its case rate where the shares are the whole of both), never above it, and
// each category's two parts add up to its share. Rounded category by category, the columns of
// these shares ended a cent above one case rate and a cent below the other.
TEST(CaseRateSplit, EachCaseRateAddsUpToItself) {
    struct SplitCase {
        const char* name;
        const char* whole;
        const char* firstRate;
        const char* secondRate;
        QStringList insurer;
        QStringList first, second;
    };
    const SplitCase cases[] = {
        {"19,600.00 and 3,150.00: a cent above the second",
         "22750",
         "19600",
         "3150",
         {"1216.57", "9229.46", "9083.60", "3220.37"},
         {"1048.12", "7951.54", "7825.87", "2774.47"},
         {"168.45", "1277.92", "1257.73", "445.90"}},
        {"... a cent above the first",
         "22750",
         "19600",
         "3150",
         {"7636.81", "4085.54", "4611.84", "6415.81"},
         {"6579.40", "3519.85", "3973.28", "5527.47"},
         {"1057.41", "565.69", "638.56", "888.34"}},
        {"7,000.00 and 3,000.00",
         "10000",
         "7000",
         "3000",
         {"189.46", "4,049.88", "4619.88", "1140.78"},
         {"132.62", "2834.92", "3233.92", "798.54"},
         {"56.84", "1214.96", "1385.96", "342.24"}},
        {"... the other way",
         "10000",
         "7000",
         "3000",
         {"95.20", "4652.99", "4072.79", "1179.02"},
         {"66.64", "3257.09", "2850.95", "825.32"},
         {"28.56", "1395.90", "1221.84", "353.70"}},
        {"a bill below both case rates",
         "22750",
         "19600",
         "3150",
         {"1216.57", "9229.46", "1083.60", "1220.37"},
         {"1048.12", "7951.54", "933.56", "1051.40"},
         {"168.45", "1277.92", "150.04", "168.97"}},
    };
    for (const SplitCase& c : cases) {
        for (bool whole : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (whole ? ", whole" : ""));
            CaseRateAmounts a;
            a.roomBoard = m(c.whole);
            a.firstRoomBoard = m(c.firstRate);
            a.secondRoomBoard = m(c.secondRate);
            const auto split = computation::SplitCaseRate(c.insurer, a, true, whole);
            EXPECT_EQ(split.first, c.first);
            EXPECT_EQ(split.second, c.second);
            Money shares, first, second;
            for (qsizetype r = 0; r < c.insurer.size(); ++r) {
                const Money share = m(QString(c.insurer[r]).remove(',').toLatin1().constData());
                const Money one = m(split.first[r].toLatin1().constData());
                const Money two = m(split.second[r].toLatin1().constData());
                EXPECT_EQ(one + two, share) << r;
                shares += share;
                first += one;
                second += two;
            }
            EXPECT_LE(first, a.firstRoomBoard);
            EXPECT_LE(second, a.secondRoomBoard);
            if (shares == a.roomBoard) {
                EXPECT_EQ(first, a.firstRoomBoard);
                EXPECT_EQ(second, a.secondRoomBoard);
            }
        }
    }
}

TEST(PackageSpread, EachCaseRateSpreadByTheActualCharges) {
    struct Row {
        const char* name;
        std::vector<Money> actual;
        const char* first;
        const char* second;
        bool whole;
        QStringList firstColumn;
        QStringList secondColumn;
    };
    const Row rows[] = {
        {"two case rates within the charges",
         amounts({"6000", "3000", "1000", "0"}),
         "6000",
         "4000",
         false,
         {"3600.00", "1800.00", "600.00", "0.00"},
         {"2400.00", "1200.00", "400.00", "0.00"}},
        {"a case rate above the charges, whole off: the charges themselves",
         amounts({"6000", "3000", "1000", "0"}),
         "20000",
         "0",
         false,
         {"6000.00", "3000.00", "1000.00", "0.00"},
         {"0.00", "0.00", "0.00", "0.00"}},
        {"a case rate above the charges, whole on: doubled",
         amounts({"6000", "3000", "1000", "0"}),
         "20000",
         "0",
         true,
         {"12000.00", "6000.00", "2000.00", "0.00"},
         {"0.00", "0.00", "0.00", "0.00"}},
        {"uneven charges, whole off",
         amounts({"1234.56", "789.01", "45.67", "0.10"}),
         "1500",
         "0",
         false,
         {"900.00", "570.00", "30.00", "0.00"},
         {"0.00", "0.00", "0.00", "0.00"}},
        {"uneven charges, whole on",
         amounts({"1234.56", "789.01", "45.67", "0.10"}),
         "1500",
         "0",
         true,
         {"894.89", "571.93", "33.11", "0.07"},
         {"0.00", "0.00", "0.00", "0.00"}},
    };
    for (const Row& row : rows) {
        CaseRateAmounts a;
        a.firstRoomBoard = m(row.first);
        a.secondRoomBoard = m(row.second);
        const auto spread = computation::SpreadPackageCaseRates(row.actual, a, row.whole);
        ASSERT_TRUE(spread.has_value()) << row.name;
        EXPECT_EQ(spread->first, row.firstColumn) << row.name;
        EXPECT_EQ(spread->second, row.secondColumn) << row.name;
    }
    // No charges: nothing to spread by.
    CaseRateAmounts a;
    a.firstRoomBoard = m("6000");
    EXPECT_FALSE(computation::SpreadPackageCaseRates(amounts({"0", "0", "0", "0"}), a, false));
}

TEST(PackageSpread, FallbackColumnIsTheServersCategoryAmounts) {
    CaseRateAmounts a;
    a.roomBoard = m("1500");
    a.drugs = m("1234.5");
    a.operatingRoom = m("0.126");
    EXPECT_EQ(computation::PackageFallbackColumn(a),
              (QStringList{"1500.00", "1234.50", "0.00", "0.13"}));
}

// After a split at YV the first case column holds the same amounts as plain numbers; the
// out-patient window's column starts at the drugs.
TEST(PackageSpread, ServerCategoryColumnIsPlainNumbersAtYvOnly) {
    CaseRateAmounts a;
    a.roomBoard = m("1500");
    a.drugs = m("1234.5");
    a.others = m("700.25");
    EXPECT_EQ(computation::ServerCategoryColumn(a, true),
              (QStringList{"1500", "1234.5", "700.25", "0"}));
    EXPECT_EQ(computation::ServerCategoryColumn(a, false), (QStringList{"1234.5", "700.25", "0"}));
    EXPECT_TRUE(computation::usesServerCategoryAmounts(state::siteProfileFor("YV")));
    for (const char* site : {"", "QTB", "yv", "YVX", "DEMO"}) {
        EXPECT_FALSE(computation::usesServerCategoryAmounts(state::siteProfileFor(site))) << site;
    }
}

TEST(CaseRateSplit, PatientShareReadsGroupedCells) {
    EXPECT_EQ(computation::patientShare("20000.00", "12,500.00", "0"), "7500.00");
    EXPECT_EQ(computation::patientShare("5000", "", ""), "5000.00");
    // Each cell counts at two decimals.
    EXPECT_EQ(computation::patientShare("100.00", "60.004", "40"), "0.00");
    EXPECT_EQ(computation::patientShare("100.00", "60.5", "40"), "-0.50");
    EXPECT_DOUBLE_EQ(computation::cellValue("12abc"), 12);
    EXPECT_DOUBLE_EQ(computation::cellValue("12,500.00"), 12500);
}

TEST(ManualAllocation, AllocatableAmount) {
    const computation::AllocationPolicy in{true};
    const computation::AllocationPolicy out{false};
    EXPECT_DOUBLE_EQ(computation::allocatableAmount(out, "5000.00", "2000.00", "8000.00", ""),
                     7000);
    EXPECT_DOUBLE_EQ(computation::allocatableAmount(out, "5000.00", "2000.00", "6500.00", ""),
                     6500);
    EXPECT_DOUBLE_EQ(
        computation::allocatableAmount(in, "20000.00", "5000.00", "30000.00", "4,000.00"), 21000);
    EXPECT_DOUBLE_EQ(
        computation::allocatableAmount(in, "20000.00", "5000.00", "18000.00", "4,000.00"), 14000);
    EXPECT_EQ(computation::allocationPackageCaption("Dengue", "NONE"), "Dengue");
    EXPECT_EQ(computation::allocationPackageCaption("Dengue", "none"), "Dengue");
    EXPECT_EQ(computation::allocationPackageCaption("Dengue", "Typhoid"), "Dengue and Typhoid");
}

TEST(ManualAllocation, Redistribution) {
    const QStringList keep{"k1", "k2", "k3", "k4"};
    // Whole distribution on: shares by the actual charges.
    auto on = computation::RedistributeAllocated({"2500.00", "2500.00", "5000.00", "0.00"},
                                                 {"2500.00", "2500.00", "5000.00", "0.00"},
                                                 m("6000"), m("0"), m("9000"), true, keep, keep);
    EXPECT_EQ(on.first, (QStringList{"1500.00", "1500.00", "3000.00", "0.00"}));
    EXPECT_EQ(on.second, (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    // Off and more allocated than charged: the first row with charges gets 1.25 times them,
    // and the pass stops there.
    auto off = computation::RedistributeAllocated({"0.00", "2000.00", "4000.00", "0.00"},
                                                  {"0.00", "2000.00", "4000.00", "0.00"},
                                                  m("10000"), m("0"), m("8000"), false, keep, keep);
    EXPECT_EQ(off.first, (QStringList{"0.00", "2500.00", "k3", "k4"}));
    // No charges: the cells stay.
    auto none = computation::RedistributeAllocated({"0", "0", "0", "0"}, {"0", "0", "0", "0"},
                                                   m("1"), m("1"), m("1"), true, keep, keep);
    EXPECT_EQ(none.first, keep);
}

}  // namespace
