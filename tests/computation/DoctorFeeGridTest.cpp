/*
 * Runs the doctor-fee functions on the text a grid shows: fee cells and role codes go in as
 * strings, and formatted fees, choices or messages come out to be compared to the letter. The pool
 * test computes a list of rows in place, under the rules of a site profile, and then reads back
 * one column. The other tests call functions that return their result, so no test needs another to
 * run first. Blank and 0.00 are different results here: blank is a cell left unfilled, 0.00 a fee
 * worked out as nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "computation/DoctorFeeGrid.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace {

using computation::AccreditationReminder;
using computation::DoctorFeeCells;

// The fields go in by position: name, actual fee, insurer's fee, two further parts left blank,
// role. The insurer's fee starts blank unless a case gives one, so a cell still blank afterwards
// was not filled.
DoctorFeeCells row(const char* role, const char* actual, const char* philHealth = "") {
    return {"DR. X", actual, philHealth, "", "", role};
}

// Taking out the one column lets a single comparison check the fees, their order and the number of
// rows.
QStringList fees(const std::vector<DoctorFeeCells>& rows) {
    QStringList out;
    for (const DoctorFeeCells& r : rows) {
        out << r.philHealth;
    }
    return out;
}

TEST(DoctorFeeGrid, RuvPoolOfSurgeonsAndAnesthesiologists) {
    struct Case {
        const char* name;
        std::vector<DoctorFeeCells> rows;
        double amount;
        const char* site;
        QStringList expected;
    };
    // A surgeon without a charge gets 80% of the amount (16000 of 20000). An anesthesiologist
    // without one gets 30% (3000 of 10000), but at most 5000, where 30% of 20000 would be 6000. A
    // charge is held against the whole amount instead, so the anesthesiologist's 8000 of 10000
    // stands although it is above both limits. In the first case 15000 and 3000 leave 2000 of the
    // 20000, and the third surgeon, who charges exactly that, stays blank.
    const std::vector<Case> cases = {
        {"surgeons share the pool",
         {row("S", "15000.00"), row("S2", "3000.00"), row("S3", "2000.00")},
         20000,
         "",
         {"15000.00", "3000.00", ""}},
        {"charge above the amount: the amount", {row("S", "15000.00")}, 10000, "", {"10000.00"}},
        {"... not filled where fees are allocated by hand",
         {row("S", "15000.00")},
         10000,
         "QTB",
         {""}},
        {"no charge: the pool", {row("S", "0.00")}, 20000, "KORVAN", {"16000.00"}},
        {"no charge, anesthesiologist: capped", {row("A", "")}, 20000, "", {"5000.00"}},
        {"no charge, anesthesiologist: 30%", {row("A", "")}, 10000, "", {"3000.00"}},
        {"anesthesiologist compared with the whole amount",
         {row("A", "8000.00")},
         10000,
         "",
         {"8000.00"}},
        {"no amount", {row("S", ""), row("A", "")}, 0, "", {"0.00", "0.00"}},
        {"no amount, by hand", {row("S", ""), row("A", "")}, 0, "VEQUTZ", {"", ""}},
        {"nothing at XWF", {row("S", "0"), row("A", "")}, 20000, "XWF", {"", ""}},
        {"by hand: a surgeon's charge above the allowance keeps its fee, the pool falls",
         {row("S", "20000.00", "0"), row("S2", "")},
         12000,
         "QTB",
         {"0", "4000.00"}},
        {"... filled elsewhere",
         {row("S", "20000.00", "0"), row("S2", "")},
         12000,
         "",
         {"12000.00", "4000.00"}},
        {"the pool spent: a later surgeon gets 0.00, never a negative fee",
         {row("S", "20000.00"), row("S2", "20000.00"), row("S3", "")},
         12000,
         "",
         {"12000.00", "12000.00", "0.00"}},
        {"physicians and rows without a role untouched",
         {row("P", "500"), row("", "500"), {"", "500", "", "", "", "S"}},
         20000,
         "",
         {"", "", ""}},
    };
    // Each case is copied because the computation writes the fees into the rows it is given, and
    // the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        computation::ComputeDoctorPFByRVU(c.rows, c.amount, state::siteProfileFor(c.site));
        EXPECT_EQ(fees(c.rows), c.expected);
    }
}

// The first number is the days left and the second the length of the warning period. Day 0 still
// counts as expiring, and the period excludes its own end: 29 of 30 warns, 30 does not.
TEST(DoctorFeeGrid, AccreditationReminders) {
    EXPECT_EQ(computation::accreditationReminder(-1, 30), AccreditationReminder::Expired);
    EXPECT_EQ(computation::accreditationReminder(0, 30), AccreditationReminder::Expiring);
    EXPECT_EQ(computation::accreditationReminder(29, 30), AccreditationReminder::Expiring);
    EXPECT_EQ(computation::accreditationReminder(30, 30), AccreditationReminder::None);
    // Blanks around the name are trimmed, while spelling and spacing of the text, such as the
    // blank before the colon, must match exactly.
    EXPECT_EQ(computation::accreditationReminderText(AccreditationReminder::Expired,
                                                     " Dela Cruz, Juan ", "03/01/2024"),
              "PhilHealth Acrreditation License for Dr. Dela Cruz, Juan was already expired : "
              "03/01/2024");
    EXPECT_EQ(computation::accreditationReminderText(AccreditationReminder::Expiring, "O'Neil",
                                                     "04/01/2024"),
              "PhilHealth Acrreditation License for Dr. O'Neil will be expired on : 04/01/2024");
}

TEST(DoctorFeeGrid, RolesPartsAndTotal) {
    // Positions count from 1. The S at position 2 does not block itself, but a second S at
    // position 4 does, and a lower-case s is not taken for S.
    EXPECT_FALSE(computation::IsRoleTaken({"P", "S", "A"}, "S", 2));
    EXPECT_TRUE(computation::IsRoleTaken({"P", "S", "A", "S"}, "S", 2));
    EXPECT_FALSE(computation::IsRoleTaken({"P", "s"}, "S", 1));
    // Text that is no number adds nothing, so one bad part does not spoil the sum; the total below
    // skips a blank and "n/a" in the same way.
    EXPECT_EQ(computation::insurerFeeOfParts("1000.50", "abc"), "1000.50");
    EXPECT_EQ(computation::insurerFeeOfParts("600", "400.25"), "1000.25");
    EXPECT_DOUBLE_EQ(computation::SumDoctorPhilHealthPF({"100.25", "", "n/a"}), 100.25);
    EXPECT_DOUBLE_EQ(computation::SumDoctorPhilHealthPF({}), 0);
}

// A typed insurer's fee: its parts add up to it, the second case keeping what the fee covers.
TEST(DoctorFeeGrid, CasePartsFollowATypedFee) {
    struct Case {
        const char* typed;
        const char* second;
        const char* first;
        const char* secondAfter;
    };
    // The second part is cut to the fee and the first takes the difference: 5000 with 1200 gives
    // 3800 and 1200, while 800 with 1200 gives 0 and 800. A blank or negative fee counts as
    // nothing, which empties both parts.
    const Case cases[] = {
        {"1357", "0.00", "1357.00", "0.00"},
        {"1357.5", "", "1357.50", "0.00"},
        {"5000", "1200.00", "3800.00", "1200.00"},
        {"800", "1200.00", "0.00", "800.00"},
        {"", "300", "0.00", "0.00"},
        {"-5", "0", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const computation::CaseParts parts = computation::casePartsOfTypedFee(c.typed, c.second);
        EXPECT_EQ(parts.firstCase, c.first) << c.typed;
        EXPECT_EQ(parts.secondCase, c.secondAfter) << c.typed;
        // Adding the parts again must give back the typed fee in the same format, with a negative
        // one raised to zero first, so no amount is lost or gained in the split.
        EXPECT_EQ(computation::insurerFeeOfParts(parts.firstCase, parts.secondCase),
                  ui::Format(std::max(ui::Val(c.typed), 0.0), "#######0.00"))
            << c.typed;
    }
}

}  // namespace

namespace {

// A role can be assigned when no other row holds it and the lower ranks of its kind are held by
// other rows. The row number counts from 1.
TEST(DoctorRoleMenu, RolesInOrderAndOnceEach) {
    struct Case {
        QStringList roles;
        int row;
        const char* role;
        bool assign;
        const char* message;
    };
    // A row's own role does not count as holding the lower rank: row 1 with S cannot become S2,
    // since S would then be free. Asking for an S2 that another row holds gives that same message.
    // A4 without an A3 is refused with an empty message, so callers must look at the assign flag
    // and not at the text. An empty role is accepted.
    const Case cases[] = {
        {{"", ""}, 1, "S", true, ""},
        {{"S", ""}, 2, "S", false, "This item is already tagged!"},
        {{"A", ""}, 2, "A", false, "This item is already tag!"},
        {{"S", ""}, 1, "S", true, ""},  // its own row
        {{"", ""}, 1, "S2", false, "Surgeon is still available!"},
        {{"S", ""}, 2, "S2", true, ""},
        {{"S", ""}, 1, "S2", false, "Surgeon is still available!"},  // holds the bare letter
        {{"S", "S2", ""}, 3, "S2", false, "Surgeon is still available!"},
        {{"P", ""}, 2, "P3", false, "Physician/Physician2 is  still available!"},
        {{"S", ""}, 2, "S3", false, "Surgeon/Surgeon2 is still Available!"},
        {{"C", ""}, 2, "C3", false, "Cardiologist/Cardiologist2 is  still available!"},
        {{"A", ""}, 2, "A3", false, "Anesthesiologist/Anesthesiologist2 is still available!"},
        {{"A", "A2", "A3", ""}, 4, "A4", true, ""},
        {{"A", "A2", ""}, 3, "A4", false, ""},
        {{"S", ""}, 1, "", true, ""},
    };
    for (const Case& c : cases) {
        const computation::RoleChoice choice = computation::chooseRole(c.roles, c.row, c.role);
        EXPECT_EQ(choice.assign, c.assign) << c.role << " row " << c.row;
        EXPECT_EQ(choice.message, c.message) << c.role << " row " << c.row;
    }
}

TEST(DoctorRoleMenu, FeesByRule) {
    // P reads the second argument at 250 a unit and stops at 4 units, so 5 gives the same 1000 as
    // 4.
    EXPECT_EQ(computation::ruleFeeOfRole("P", "4", ""), "1000.00");
    EXPECT_EQ(computation::ruleFeeOfRole("P", "3", ""), "750.00");
    EXPECT_EQ(computation::ruleFeeOfRole("P", "5", ""), "1000.00");
    EXPECT_EQ(computation::ruleFeeOfRole("P", "4.5", ""), "1000.00");  // 4.5 is 4: 4 x 250
    // S and A read the third argument, blanks trimmed: 30 gives S 40 x 30 = 1200, and A 30% of
    // that, 360.
    EXPECT_EQ(computation::ruleFeeOfRole("S", "", " 30"), "1200.00");
    EXPECT_EQ(computation::ruleFeeOfRole("A", "", " 30"), "360.00");
    EXPECT_EQ(computation::ruleFeeOfRole("S", "", ""), "0.00");
    // A role without a rule gives no value at all, unlike the S above, whose missing figure gives
    // a fee of 0.00.
    EXPECT_FALSE(computation::ruleFeeOfRole("C", "9", "30").has_value());
}

}  // namespace
