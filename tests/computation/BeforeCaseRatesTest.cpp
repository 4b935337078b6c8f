/*
 * Checks the figures behind a before-case-rates window: where its parts stand, which doctor role a
 * row may take and at what fee, and how a package's money is split. The first tests call plain
 * functions with literal values, mostly from tables of cases. The fixture's tests first insert
 * rows, then read them back through the lookups, once for each backend the fixture is instantiated
 * with. Amounts are largely passed and compared as text, so their format is checked as well as
 * their value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "LookupDb.h"
#include "computation/BeforeCaseRatesLayout.h"
#include "computation/CasePackageList.h"
#include "computation/CaseRateSpread.h"
#include "computation/DoctorFeeGrid.h"
#include "computation/PackageBeforeCaseRates.h"
#include "ui/values/Conversions.h"

namespace {

// The near notice and the benefits list depend on another confinement at most 90 days away: 90
// shows them, 91 does not. The other hospital's notice follows its own flag alone. The seventh row
// repeats the figures of "neither", because a day count of 10 must not matter when there is no
// other confinement.
TEST(BeforeCaseRatesLayout, TheSixCases) {
    struct Case {
        const char* name;
        bool otherConfinement;
        int daysDiffer;
        bool otherHospital;
        int height, frame2, frame3, row1, row2, late, refresh, package, picture1, picture2;
        bool nearShown, otherShown, benefits;
    };
    // In each row the doctors' frame is 2010 beyond the computation frame and the first button row
    // 4025 beyond it, so 3805 goes with 5815 and 7830. A change to one of these positions means
    // changing the others with it. Hidden notices have expected positions too.
    const std::vector<Case> cases = {
        {"both, 91 days", true, 91, true, 9720, 3805, 5815, 7830, 8340, 7860, 8190, 8520, 9130,
         3375, false, true, false},
        {"both, 90 days", true, 90, true, 10020, 4235, 6245, 8260, 8770, 8290, 8620, 8950, 3375,
         3845, true, true, true},
        {"other confinement, 91 days", true, 91, false, 9060, 3235, 5245, 7260, 7770, 7290, 7620,
         7950, 8580, 9030, false, false, false},
        {"other confinement, 90 days", true, 90, false, 9720, 3805, 5815, 7830, 8340, 7860, 8190,
         8520, 3375, 9685, true, false, true},
        {"other hospital only", false, 0, true, 9720, 3805, 5815, 7830, 8340, 7860, 8190, 7950,
         9685, 3375, false, true, false},
        {"neither", false, 0, false, 9060, 3235, 5245, 7260, 7770, 7290, 7620, 7950, 8580, 9030,
         false, false, false},
        {"days not asked without another confinement", false, 10, false, 9060, 3235, 5245, 7260,
         7770, 7290, 7620, 7950, 8580, 9030, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const computation::BeforeCaseRatesLayout l =
            computation::beforeCaseRatesLayout(c.otherConfinement, c.daysDiffer, c.otherHospital);
        EXPECT_EQ(l.height, c.height);
        EXPECT_EQ(l.computationFrame, c.frame2);
        EXPECT_EQ(l.doctorsFrame, c.frame3);
        EXPECT_EQ(l.firstButtonRow, c.row1);
        EXPECT_EQ(l.secondButtonRow, c.row2);
        EXPECT_EQ(l.lateBox, c.late);
        EXPECT_EQ(l.refreshBox, c.refresh);
        EXPECT_EQ(l.packageBox, c.package);
        EXPECT_EQ(l.nearNotice, c.picture1);
        EXPECT_EQ(l.otherHospitalNotice, c.picture2);
        EXPECT_EQ(l.nearNoticeShown(), c.nearShown);
        EXPECT_EQ(l.otherHospitalNoticeShown(), c.otherShown);
        EXPECT_EQ(l.benefitsList, c.benefits);
    }
}

// The fees a first physician, surgeon or anesthesiologist brings where the site fixes them, and
// the role menu's slots.
TEST(BeforeCaseRatesDoctors, RuleFeesAndRoles) {
    struct Case {
        const char* role;
        const char* days;
        const char* units;
        const char* fee;
    };
    // P earns 250 a day up to 1000: 3 days give 750, 4 give 1000, and 46 still give 1000. S earns
    // 40 a unit and A 12, so 120 units give 4800 and 1440. An empty count gives "0.00", not an
    // error.
    const std::vector<Case> cases = {
        {"P", "3", "", "750.00"},     {"P", "4", "", "1000.00"},         {"P", "46", "", "1000.00"},
        {"S", "1", "120", "4800.00"}, {"A", "1", "120", "1440.00"},      {"S", "1", "", "0.00"},
        {"A", "1", "", "0.00"},       {"S", "1", "40000", "1600000.00"},  // no 16-bit overflow
        {"P", "", "", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.days + " " + c.units);
        EXPECT_EQ(computation::ruleFeeOfRole(c.role, c.days, c.units), QString(c.fee));
    }
    // A role without a rule gives no value at all, which a caller can tell from the "0.00" of a
    // rule with an empty count.
    EXPECT_FALSE(computation::ruleFeeOfRole("C", "3", "120").has_value());
    EXPECT_FALSE(computation::ruleFeeOfRole("S2", "3", "120").has_value());

    // One entry per doctor row, empty where no role is set; chooseRole takes the row number
    // counted from 1.
    const QStringList roles{"P", "", "P"};
    EXPECT_EQ(computation::chooseRole(roles, 2, "P").message, "This item is already tagged!");
    EXPECT_TRUE(computation::chooseRole(roles, 1, "P").assign == false);  // row 3 holds P too
    EXPECT_TRUE(computation::chooseRole({"P", ""}, 1, "P").assign);       // its own role
    EXPECT_EQ(computation::chooseRole({"", ""}, 2, "P2").message, "Physician is still available!");
    // Row 1 is refused P2 while it holds P itself, although row 2 holds P too; A2 in the same
    // position is assigned.
    EXPECT_EQ(computation::chooseRole({"P", "P"}, 1, "P2").message,
              "Physician is still available!");
    EXPECT_TRUE(computation::chooseRole({"A", "A"}, 1, "A2").assign);
    EXPECT_EQ(computation::chooseRole({"", "A"}, 1, "A").message, "This item is already tag!");
    EXPECT_EQ(computation::chooseRole({"P", ""}, 2, "P3").message,
              "Physician/Physician2 is  still available!");
    // P4 is refused without a message, so a caller must look at assign and not take an empty
    // message for consent.
    const computation::RoleChoice fourth = computation::chooseRole({"P", "P2", ""}, 3, "P4");
    EXPECT_FALSE(fourth.assign);
    EXPECT_TRUE(fourth.message.isEmpty());
    // An empty role clears the row and is accepted.
    EXPECT_TRUE(computation::chooseRole({"P", "S"}, 1, "").assign);
}

// The package amount a clerk may allocate item by item: the package less the room and board
// (N), or the bill less the room and board when the bill is below N.
TEST(BeforeCaseRatesPackages, AllocatableAmount) {
    // N is 12000 - 2000 = 10000. A bill of exactly 10000 is not below N, so N stands; a bill of
    // 9000 is, and gives 9000 - 2000 = 7000.
    const computation::AllocationPolicy inPatient{true};
    EXPECT_DOUBLE_EQ(computation::allocatableAmount(inPatient, "12000", "0", "10000.00", "2000.00"),
                     10000);
    EXPECT_DOUBLE_EQ(computation::allocatableAmount(inPatient, "12000", "0", "9000.00", "2000.00"),
                     7000);
}

TEST(BeforeCaseRatesPackages, OwnCategoryColumn) {
    // The second entry joins two amounts, 250 + 500 = 750. The next case pins the rounding:
    // 1234.125 goes up to 1234.13, and 99.999 becomes "100" without trailing zeros.
    const computation::PackageCategoryAmounts yv{2050, 250, 1000, 500, 300, 0};
    EXPECT_EQ(computation::packageOwnCategoryColumn(yv), (QStringList{"1000", "750", "300", "0"}));
    EXPECT_EQ(computation::packageOwnCategoryColumn(
                  computation::PackageCategoryAmounts{0, 0.5, 1234.125, 0.25, 0, 99.999}),
              (QStringList{"1234.13", "0.75", "0", "100"}));
    EXPECT_EQ(computation::packageOwnCategoryColumn(std::nullopt),
              (QStringList{"0", "0", "0", "0"}));
    // The amount to spread is the first figure less the second: 1000 - 200.
    EXPECT_EQ(computation::packageSpreadAmount({1000, 200, 0, 0, 0, 0}).toDouble(), 800);
}

// Shares held within what a package leaves them: within it they stay; above it the amount is
// spread over them in proportion, none rising, to the cent; nothing left gives nothing.
TEST(BeforeCaseRatesPackages, SharesWithinPackage) {
    struct Case {
        const char* name;
        std::vector<double> shares;
        double amount;
        std::optional<std::vector<double>> held;
    };
    // No value means the shares stand, also when their sum equals the amount. Otherwise each share
    // is scaled: 2700 x 2800 / 4300 = 1758.14. Three shares of 100 held to 100 round to 99.99
    // together, and the cent left over goes to the first.
    const std::vector<Case> cases = {
        {"within", {1000, 1500}, 2500, std::nullopt},
        {"below", {1000, 500, 0}, 4000, std::nullopt},
        {"drugs and others above what room and board leaves",
         {2700, 1600},
         2800,
         std::vector<double>{1758.14, 1041.86}},
        {"to the cent", {100, 100, 100}, 100, std::vector<double>{33.34, 33.33, 33.33}},
        {"nothing left", {2700, 1600}, 0, std::vector<double>{0, 0}},
        {"less than nothing left", {2700, 1600}, -200, std::vector<double>{0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ui::Money> shares;
        for (double s : c.shares) {
            shares.push_back(ui::CCur(s));
        }
        const auto held = computation::sharesWithinPackage(shares, ui::CCur(c.amount));
        // Fatal, since the lines below read both values and may do so only when both are there.
        ASSERT_EQ(held.has_value(), c.held.has_value());
        if (!held) {
            continue;
        }
        std::vector<double> got;
        for (const ui::Money& m : *held) {
            got.push_back(m.toDouble());
        }
        EXPECT_EQ(got, *c.held);
    }
}

class BeforeCaseRatesPackagesTest : public testing_support::BackendTest {
  protected:
    // Status and isACR are QVariant so that a test can store a null flag.
    void package(int id, const char* name, QVariant status, QVariant acr, double amount,
                 double pf) {
        insert("Davrelon.tbMedPackage", {{"PackageID", id},
                                         {"Package", name},
                                         {"Amount", amount},
                                         {"PF", pf},
                                         {"MedRoomBoard", 1000},
                                         {"MedDrugs", 500},
                                         {"IsAllowSlashing", 1},
                                         {"isZBenefit", 0},
                                         {"Status", status},
                                         {"isACR", acr}});
    }
};

TEST_P(BeforeCaseRatesPackagesTest, ListAndChoice) {
    package(1, "NONE", 0, 0, 0, 0);
    package(3, "NSD O'Brien & <Ñ>", 1, 0, 20000, 4000);
    package(12, "CASE RATE", 1, 1, 8000, 2400);
    package(5, "INACTIVE", 0, 0, 1, 0);
    package(7, "NO FLAG", 1, QVariant(), 3000, 0);
    // Package 1 is listed despite its status 0, while package 5 with the same status is not. The
    // case rate is left out, and a null isACR counts as no case rate.
    const std::vector<computation::PackageEntry> list =
        computation::casePackageList(db(), false, true);
    QStringList ids;
    for (const auto& e : list) {
        ids << e.packageId;
    }
    EXPECT_EQ(ids, (QStringList{"1", "3", "7"}));
    EXPECT_EQ(list[1].name, "NSD O'Brien & <Ñ>");
    // The hospital's part is the amount less PF: 20000 - 4000.
    EXPECT_DOUBLE_EQ(list[1].hospitalAmount, 16000);
    // The case-rate list is unchanged.
    ASSERT_EQ(computation::casePackageList(db(), false).size(), 1u);

    // The choice: active packages only, the case rate saved on a claim included; the ID trimmed.
    EXPECT_FALSE(computation::activePackage(db(), "1").has_value());
    ASSERT_TRUE(computation::activePackage(db(), " 3 ").has_value());
    EXPECT_DOUBLE_EQ(computation::activePackage(db(), "3")->hospitalAmount, 16000);
    EXPECT_TRUE(computation::activePackage(db(), "12").has_value());
    EXPECT_FALSE(computation::activePackage(db(), "x").has_value());

    // PF joins the drugs here: 4000 + 500 = 4500.
    const auto amounts = computation::packageCategoryAmounts(db(), "3");
    ASSERT_TRUE(amounts.has_value());
    EXPECT_EQ(computation::packageOwnCategoryColumn(amounts),
              (QStringList{"1000", "4500", "0", "0"}));
    EXPECT_FALSE(computation::packageCategoryAmounts(db(), "99").has_value());
}

TEST_P(BeforeCaseRatesPackagesTest, OwnSlashingWorkByClaimKind) {
    // Each claim has a row in one table only, so the opposite flag must find nothing. That shows
    // the last argument picks the table, and the E2 check shows that the user must match too.
    insert("Davrelon.tbMedSOA", {{"IDNum", "1001"}, {"UserID", "E1"}});
    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1002"}, {"UserID", "E1"}});
    EXPECT_TRUE(computation::hasOwnSlashingWork(db(), " 1001 ", "E1", true));
    EXPECT_FALSE(computation::hasOwnSlashingWork(db(), "1001", "E1", false));
    EXPECT_TRUE(computation::hasOwnSlashingWork(db(), "1002", "E1", false));
    EXPECT_FALSE(computation::hasOwnSlashingWork(db(), "1002", "E1", true));
    EXPECT_FALSE(computation::hasOwnSlashingWork(db(), "1002", "E2", false));
}

// The fixture's TEST_P bodies run only through this instantiation.
INSTANTIATE_BACKENDS(BeforeCaseRatesPackagesTest);

}  // namespace
