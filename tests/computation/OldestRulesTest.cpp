/*
 * Pins the oldest era's claim rules: confinement days, benefit limits, day warnings, doctor roles,
 * fixed fees and captions. Most tests are tables of plain calls whose results are compared as
 * exact text, so separators, decimals and spaces count. The fixture tests insert rates and
 * admissions first and read them back through the lookups. One of them carries the rates on into
 * oldestScheduleLimits and applyBenefitSchedule, the same path the limit table takes with rates
 * written by hand.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "computation/BenefitSchedule.h"
#include "computation/CaseRateChecks.h"
#include "computation/OldestRules.h"
#include "computation/OutPatientComputation.h"
#include "data/mdlMembers_CaseRate.h"
#include "ui/values/Conversions.h"

namespace {

using computation::OldestCaseRates;
using computation::OldestORRate;
using computation::ScheduleRows;
using testing_support::at;

// Days are the midnights passed, not periods of 24 hours: 23:30 to 06:00 the next morning is 1,
// and 08:00 to 20:00 on one day is 0. The count stops at 45, so the 60 days from January 1 to
// March 2 read 45, while January 1 to February 14 stays 44.
TEST(OldestRules, ConfinementDaysCountDayBoundariesUpToFortyFive) {
    struct Case {
        const char* name;
        QDateTime admitted, until;
        int days;
    };
    const Case cases[] = {
        {"60 days before the server date", at(2009, 1, 1, 9), at(2009, 3, 2, 8), 45},
        {"discharged the same day", at(2009, 3, 1, 8), at(2009, 3, 1, 20), 0},
        {"late evening to next morning", at(2009, 3, 1, 23, 30), at(2009, 3, 2, 6), 1},
        {"45 days", at(2009, 1, 1), at(2009, 2, 15), 45},
        {"44 days", at(2009, 1, 1), at(2009, 2, 14), 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(computation::oldestConfinementDays(c.admitted, c.until), c.days);
    }
    EXPECT_EQ(computation::oldestCaseNumber("O"), 1);
    EXPECT_EQ(computation::oldestCaseNumber("I"), 2);
    EXPECT_EQ(computation::oldestCaseNumber("C"), 3);
    EXPECT_EQ(computation::oldestCaseNumber("D"), 4);
    // An empty or unknown letter gives 0, a number that no case type has.
    EXPECT_EQ(computation::oldestCaseNumber(""), 0);
    EXPECT_EQ(computation::oldestCaseNumber("X"), 0);
}

// The in-patient grid (room and board, drugs, others, O.R.) after the limits of a case type.
struct LimitCase {
    const char* name;
    bool outPatient;
    double days;
    // The last member has three states: nullopt when no points are shown, so the listed rate of
    // 500 applies; a text such as 250, the bracket's rate, which replaces it; and an empty text
    // for points in no bracket, which leaves no O.R. limit. A first member of 0 means there are no
    // O.R. rates.
    OldestORRate orRate;
    std::array<QString, 4> claimable;
    std::array<QString, 4> insurer;
    std::array<QString, 4> patient;
};

// Room and board is limited by the day, 300 x 3 = 900, while drugs and others have one limit for
// the whole stay. The insurer pays the smaller of limit and claimable amount: drugs 1500 of 2500,
// others 800 because the limit of 1200 is not reached. An out-patient has 0 days and no claimable
// room, so that cell reads 0.00.
TEST(OldestRules, LimitsAndTheInsurersShare) {
    const OldestCaseRates rates{300, 1500, 1200};
    // The patient's share is taken from these amounts and not from the claimable ones: an O.R.
    // claimable of 150.56 leaves 600.00 - 150.56 = 449.44 to the patient.
    const std::array<QString, 4> billed{"1200.00", "2500.00", "800.00", "600.00"};
    const LimitCase cases[] = {
        {"limits below the actual amounts stay; above them the actual",
         false,
         3,
         {4, 500, std::nullopt},
         {"1,200.00", "2,500.00", "800.00", "600.00"},
         {"900.00", "1500.00", "800.00", "500.00"},
         {"300.00", "1000.00", "0.00", "100.00"}},
        {"O.R. actual of 150.56 stays 150.56",
         false,
         3,
         {4, 500, std::nullopt},
         {"1,200.00", "2,500.00", "800.00", "150.56"},
         {"900.00", "1500.00", "800.00", "150.56"},
         {"300.00", "1000.00", "0.00", "449.44"}},
        {"points shown: the bracket's rate",
         false,
         3,
         {4, 500, QString("250")},
         {"1,200.00", "2,500.00", "800.00", "600.00"},
         {"900.00", "1500.00", "800.00", "250.00"},
         {"300.00", "1000.00", "0.00", "350.00"}},
        {"points in no bracket: no O.R. limit, the patient pays it",
         false,
         3,
         {4, 500, QString("")},
         {"1,200.00", "2,500.00", "800.00", "600.00"},
         {"900.00", "1500.00", "800.00", ""},
         {"300.00", "1000.00", "0.00", "600.00"}},
        {"no O.R. rates for the member type: the O.R. cell keeps its text",
         false,
         3,
         {0, 0, std::nullopt},
         {"1,200.00", "2,500.00", "800.00", "600.00"},
         {"900.00", "1500.00", "800.00", "400.00"},
         {"300.00", "1000.00", "0.00", "200.00"}},
        {"out-patient with no O.R. rates: 0.00",
         true,
         0,
         {0, 500, QString("250")},
         {"", "2,500.00", "800.00", "600.00"},
         {"0.00", "1500.00", "800.00", "0.00"},
         {"1200.00", "1000.00", "0.00", "600.00"}},
        {"out-patient: the listed rate whatever the points",
         true,
         0,
         {4, 500, QString("250")},
         {"", "2,500.00", "800.00", "600.00"},
         {"0.00", "1500.00", "800.00", "500.00"},
         {"1200.00", "1000.00", "0.00", "100.00"}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleRows rows;
        // A text from before, to tell a kept cell from a written one. In-patient without O.R.
        // rates it survives and the patient pays 600 - 400 = 200; with points in no bracket it is
        // emptied and the patient pays all 600.
        rows.insurer[3] = "400.00";
        computation::applyBenefitSchedule(
            rows, billed, c.claimable, c.days,
            computation::oldestScheduleLimits(rates, c.orRate, c.outPatient), false);
        EXPECT_EQ(rows.insurer, c.insurer);
        EXPECT_EQ(rows.patient, c.patient);
    }
}

TEST(OldestRules, FixedAmountsAfterSlashing) {
    // The smaller of amount and limit, written without thousands separators. An empty amount stays
    // empty and does not become 0.00.
    EXPECT_EQ(computation::fixedAmountOfCategory("1,200.00", 1500), "1200.00");
    EXPECT_EQ(computation::fixedAmountOfCategory("2,500.00", 1500), "1500.00");
    EXPECT_EQ(computation::fixedAmountOfCategory("1,500.00", 1500), "1500.00");
    EXPECT_EQ(computation::fixedAmountOfCategory("", 1500), "");
    EXPECT_EQ(computation::fixedAmountOfCategory("0.00", 0), "0.00");
}

TEST(OldestRules, NoticesAndDayWarnings) {
    // Day 90 is still inside the period. The first argument switches the notice off whatever the
    // days.
    EXPECT_TRUE(computation::within90DaysNotice(true, 90));
    EXPECT_FALSE(computation::within90DaysNotice(true, 91));
    EXPECT_TRUE(computation::within90DaysNotice(true, 0));  // no earlier confinement found
    EXPECT_FALSE(computation::within90DaysNotice(false, 10));

    const QString owwa =
        "Warning:Patient already consumed the maximum of 45 days in a year for "
        "OWWA.\r\nDo you wish to continue?";
    const QString ph45 =
        "Warning:Patient already consumed the maximum of 45 days in a year for "
        "PhilHealth.\r\nDo you wish to continue?";
    const QString ph90 =
        "Warning:Patient already consumed the maximum of 90 days in a year for "
        "PhilHealth.\r\nDo you wish to continue?";
    struct Case {
        const char* name;
        bool outPatient;
        int owwaDays;
        bool hemodialysis;
        int philHealthDays;
        QStringList warnings;
    };
    // Warnings start at 45 itself, and the OWWA one comes first. PhilHealth days count for
    // in-patients and hemodialysis, so 100 days on a plain out-patient visit add nothing. In
    // hemodialysis the 90-day text replaces the 45-day one: 89 gives the first, 90 only the
    // second.
    const Case cases[] = {
        {"in-patient 44 and 44", false, 44, false, 44, {}},
        {"in-patient 45 and 45", false, 45, false, 45, {owwa, ph45}},
        {"in-patient PhilHealth only", false, 0, false, 50, {ph45}},
        {"out-patient visit: PhilHealth not counted", true, 45, false, 100, {owwa}},
        {"hemodialysis 89", true, 0, true, 89, {ph45}},
        {"hemodialysis 90", true, 0, true, 90, {ph90}},
        {"hemodialysis 44", true, 0, true, 44, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(computation::oldestDaysWarnings(c.outPatient, c.owwaDays, c.hemodialysis,
                                                  c.philHealthDays),
                  c.warnings);
    }
}

class OldestRatesTest : public testing_support::BackendTest {};

TEST_P(OldestRatesTest, SuperCatastrophicRatesAndORBrackets) {
    // Without a rates row there is no value at all, which callers can tell from rates of 0.
    EXPECT_FALSE(computation::superCatastrophicRates(db()).has_value());
    insert("Davrelon.tbMedRates", {{"Category", "D"},
                                   {"Type", "1"},
                                   {"RoomAndBoard", 800},
                                   {"Drugs", QVariant()},
                                   {"Others", 5000.5}});
    // A second type with rates of 1, to show that the lookup picks the row of Type 1.
    insert("Davrelon.tbMedRates",
           {{"Category", "D"}, {"Type", "2"}, {"RoomAndBoard", 1}, {"Drugs", 1}, {"Others", 1}});
    const auto rates = computation::superCatastrophicRates(db());
    ASSERT_TRUE(rates.has_value());
    EXPECT_DOUBLE_EQ(rates->roomAndBoard, 800);
    EXPECT_DOUBLE_EQ(rates->drugs, 0);  // an empty rate reads 0
    EXPECT_DOUBLE_EQ(rates->others, 5000.5);

    // The O.R. bracket of case type D (Type "4") that holds 120 points, both ends included.
    insert("Davrelon.tbMedORRates",
           {{"Type", "4"}, {"FromRUV", 101}, {"ToRUV", 120}, {"RUVRate", 3500}});
    // This bracket of another type holds both 120 and 121, so the empty answer for 121 below
    // proves that the type is matched as well as the points.
    insert("Davrelon.tbMedORRates",
           {{"Type", "1"}, {"FromRUV", 101}, {"ToRUV", 200}, {"RUVRate", 1500}});
    EXPECT_EQ(ui::Val(mdlMembers::GetORRate("120", "4")), 3500);
    EXPECT_EQ(mdlMembers::GetORRate("121", "4"), "");
    ScheduleRows rows;
    // The stored rate goes through the whole schedule: the bracket's 3500 is used and not the
    // listed 900, so of 4000 the insurer pays 3500 and the patient 500.
    computation::applyBenefitSchedule(
        rows, {"0", "0", "0", "4000.00"}, {"", "", "", "4,000.00"}, 1,
        computation::oldestScheduleLimits(*rates, {4, 900, mdlMembers::GetORRate("120", "4")},
                                          false),
        false);
    EXPECT_EQ(rows.insurer[3], "3500.00");
    EXPECT_EQ(rows.patient[3], "500.00");
}

TEST_P(OldestRatesTest, AnotherAdmissionInTheSameCalendarYear) {
    using computation::ConfinementSpan;
    // Only the hospital number and the admission date go in, no IDNum, so the check is not told
    // which stored row is the patient's current admission.
    const auto other = [this](const QDate& admitted) {
        return computation::hasOtherComputedConfinement(db(), "H1", admitted,
                                                        ConfinementSpan::OtherAdmissionSameYear);
    };
    insert("Patient_Data.tbPatient",
           {{"IDNum", "0100"}, {"HospNum", "H1"}, {"AdmDate", at(2008, 6, 1)}});
    EXPECT_FALSE(other(QDate(2008, 6, 1)));  // this admission alone
    insert("Patient_Data.tbPatient",
           {{"IDNum", "0050"}, {"HospNum", "H1"}, {"AdmDate", at(2007, 12, 31, 23, 59)}});
    EXPECT_FALSE(other(QDate(2008, 6, 1)));  // the year before, a day apart or not
    // Late on the last day of the year: the year's end must take in the hours of December 31, not
    // stop at its midnight.
    insert("Patient_Data.tbPatient",
           {{"IDNum", "0200"}, {"HospNum", "H1"}, {"AdmDate", at(2008, 12, 31, 23, 0)}});
    EXPECT_TRUE(other(QDate(2008, 6, 1)));  // not discharged, not computed: still counted
    // An invalid date finds nothing, although the patient has three admissions stored.
    EXPECT_FALSE(other(QDate()));
}

// The TEST_P bodies above run only through this instantiation; the plain tests after it need no
// database.
INSTANTIATE_BACKENDS(OldestRatesTest);

}  // namespace

namespace {

// Rows count from 1, so row 2 of {"S", ""} is the empty one and row 1 is the S itself, which may
// be chosen again. A lower role must be held before a higher one: P3 needs P2, and the only P
// cannot turn into P2. In-patient, A2 may replace an A when another row has A; out-patient the
// same choice is refused.
TEST(OldestRules, DoctorRoles) {
    struct Case {
        const char* name;
        QStringList roles;
        int row;
        const char* role;
        bool outPatient;
        bool assign;
        QString message;
    };
    const Case cases[] = {
        {"second S in-patient", {"S", ""}, 2, "S", false, false, "This item is already tagged!"},
        {"second S out-patient", {"S", ""}, 2, "S", true, false, "This item is already tag!"},
        {"second P out-patient", {"P", ""}, 2, "P", true, false, "This item is already tag!"},
        {"second A in-patient", {"A", ""}, 2, "A", false, false, "This item is already tag!"},
        {"S again on its own row", {"S", ""}, 1, "S", false, true, ""},
        {"P3 without P2",
         {"P", "", ""},
         3,
         "P3",
         false,
         false,
         "Physician/Physician2 is  still available!"},
        {"P4 without P3: nothing", {"P", "P2", ""}, 3, "P4", false, false, ""},
        {"A2 on an A row, A elsewhere, in-patient", {"A", "A"}, 2, "A2", false, true, ""},
        {"... out-patient",
         {"A", "A"},
         2,
         "A2",
         true,
         false,
         "Anesthesiologist is still available!"},
        {"P2 on the only P row", {"P", ""}, 1, "P2", false, false, "Physician is still available!"},
        {"blank", {"S"}, 1, "", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const computation::RoleChoice choice =
            computation::oldestChooseRole(c.roles, c.row, c.role, c.outPatient);
        // Both are checked because a refusal can be silent: P4 without P3 is not assigned and
        // gives no message.
        EXPECT_EQ(choice.assign, c.assign);
        EXPECT_EQ(choice.message, c.message);
    }
}

// A physician gets 250 a day for at most 4 days, so 3 days give 750 and 40 give 1000; out-patient
// it is 250 whatever the days. Surgeons get 40 and anesthesiologists 12 for each unit. Half units
// round to the even number: 12.5 becomes 12 and gives 480, 13.5 becomes 14 and gives 560.
TEST(OldestRules, FeesFixedByRule) {
    struct Case {
        const char* role;
        const char* days;
        const char* units;
        bool outPatient;
        // nullopt means that no rule fixes this role's fee, as for P2; 0.00 is a fee that a rule
        // did fix.
        std::optional<QString> fee;
    };
    const Case cases[] = {
        {"P", "3", "", false, QString("750.00")},     {"P", "4", "", false, QString("1000.00")},
        {"P", "5", "", false, QString("1000.00")},    {"P", "40", "", false, QString("1000.00")},
        {"P", "0", "", false, QString("0.00")},       {"P", "40", "", true, QString("250.00")},
        {"S", "", "12.5", false, QString("480.00")},  {"S", "", "13.5", true, QString("560.00")},
        {"S", "", "", false, QString("0.00")},        {"A", "", "30", false, QString("360.00")},
        {"S", "", "900", false, QString("36000.00")},  // beyond 16 bits
        {"P", "200", "", false, QString("1000.00")},  {"P2", "3", "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.days + " " + c.units);
        EXPECT_EQ(computation::oldestRuleFee(c.role, c.days, c.units, c.outPatient), c.fee);
    }
}

TEST(OldestRules, FeeCellsAfterEnterAndRoleMenu) {
    using computation::OldestFeeCells;
    // Enter: a zero actual fee takes the insurer's; where the own fee is kept apart, both.
    OldestFeeCells cells{"0.00", "500.00", ""};
    computation::oldestFeesAfterEnter(cells, true, false);
    EXPECT_EQ(cells.actual, "500.00");
    cells = {"0.00", "500.00", ""};
    computation::oldestFeesAfterEnter(cells, false, false);
    EXPECT_EQ(cells.actual, "0.00");
    cells = {"0.00", "500.00", ""};
    computation::oldestFeesAfterEnter(cells, true, true);
    // With the own fee kept apart, the insurer's 500 goes into the own cell and the actual fee is
    // the sum of both, 500 + 500.
    EXPECT_EQ(cells.actual, "1000.00");
    EXPECT_EQ(cells.own, "500.00");
    // Only a written zero is replaced. Empty or non-numeric text stays as typed, though a lenient
    // conversion would read it as 0 too.
    for (const char* blank : {"", "abc"}) {
        cells = {blank, "500.00", ""};
        computation::oldestFeesAfterEnter(cells, true, true);
        EXPECT_EQ(cells.actual, blank);
    }

    // The role menu: zero takes the insurer's fee; the second click adds the copied fee.
    double copied = 0;
    cells = {"0", "500.00", ""};
    computation::oldestFeesAfterRoleMenu(cells, true, 0, copied);
    EXPECT_EQ(cells.actual, "500.00");
    EXPECT_EQ(cells.own, "0");
    computation::oldestFeesAfterRoleMenu(cells, true, 0, copied);
    EXPECT_EQ(cells.own, "500");
    // A sum has its own text form, with one decimal here, unlike the 500.00 copied as it stood on
    // the first click.
    EXPECT_EQ(cells.actual, "1000.0");
    // A loaded fee of 1200 with 300.20: 1500.2, every click again from 1200.
    copied = 0;
    cells = {"1200", "300.20", ""};
    computation::oldestFeesAfterRoleMenu(cells, true, 1200, copied);
    EXPECT_EQ(cells.own, "1200");
    EXPECT_EQ(cells.actual, "1500.2");
    // The sum starts again from the loaded 1200, so a repeated click does not add 300.20 twice and
    // reach 1800.4.
    computation::oldestFeesAfterRoleMenu(cells, true, 1200, copied);
    EXPECT_EQ(cells.actual, "1500.2");
    // Elsewhere a charged row keeps its fee.
    cells = {"1200", "300.20", ""};
    computation::oldestFeesAfterRoleMenu(cells, false, 1200, copied);
    EXPECT_EQ(cells.actual, "1200");
}

// The new scale begins on April 1, 2009 itself; an invalid date stays on the old one.
TEST(OldestRules, RelativeValueScaleAndLayout) {
    EXPECT_FALSE(computation::rvsFromNewScale(QDate(2009, 3, 31)));
    EXPECT_TRUE(computation::rvsFromNewScale(QDate(2009, 4, 1)));
    EXPECT_TRUE(computation::rvsFromNewScale(QDate(2009, 4, 4)));
    EXPECT_FALSE(computation::rvsFromNewScale(QDate()));
    EXPECT_EQ(computation::ruvCaptionOfComponent(0), "  0");
    EXPECT_EQ(computation::ruvCaptionOfComponent(12.5), "  12.5");
    EXPECT_EQ(computation::ruvAllowanceCaption(" 20", 2400), "2,400.00");
    // Zero or missing units blank the caption even when there is an allowance of 2400.
    EXPECT_EQ(computation::ruvAllowanceCaption(" 0", 2400), "");
    EXPECT_EQ(computation::ruvAllowanceCaption("", 0), "");
    EXPECT_EQ(computation::ruvAmountCaption(" 12.5", 100), "1,250.00");  // out-patient: x PCF
    // The steps are uneven, 660 and then 300 here and 580 for the out-patient window, so a height
    // cannot be worked out by multiplying the second argument.
    EXPECT_EQ(computation::oldestWindowHeight(false, 0), 8565);
    EXPECT_EQ(computation::oldestWindowHeight(false, 1), 9225);
    EXPECT_EQ(computation::oldestWindowHeight(false, 2), 9525);
    EXPECT_EQ(computation::oldestWindowHeight(true, 0), 8520);
    EXPECT_EQ(computation::oldestWindowHeight(true, 1), 9100);
}

}  // namespace
