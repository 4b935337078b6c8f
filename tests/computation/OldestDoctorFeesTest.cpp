/*
 * Runs the RVU fee rules of the oldest era over small doctor grids and compares the insurer's fees
 * as text. For each case the loop turns the site code and the kind of window into a profile and a
 * set of rules, lets ComputeDoctorPFByRVU rewrite the rows in place and reads the fees back in row
 * order. The order of a case's rows matters, since a charged row draws on the cap that later rows
 * share. The second test pins the rule values themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "computation/DoctorFeeGrid.h"
#include "state/SiteProfile.h"

namespace {

using computation::DoctorFeeCells;

// Cells are filled by position: name, actual fee, insurer's fee, two left empty, role. The name
// must not be empty: in the last case a nameless S row charged 500 gets no fee.
DoctorFeeCells oldestFeeRow(const char* role, const char* actual, const char* philHealth = "") {
    return {"DR. X", actual, philHealth, "", "", role};
}

// Empty fees stay in the list, so a row that got none still holds its place against the expected
// list.
QStringList oldestFees(const std::vector<DoctorFeeCells>& rows) {
    QStringList out;
    for (const DoctorFeeCells& r : rows) {
        out << r.philHealth;
    }
    return out;
}

// One row of the table: the grid's rows, the allowance, the site and the window's kind, and
// the insurer's fee of each row afterwards.
struct OldestFeeCase {
    const char* name;
    std::vector<DoctorFeeCells> rows;
    double allowance;
    const char* site;
    bool outPatient;
    QStringList expected;
};

// A surgeon's fee is bounded by the allowance and by what is left of a 16000 cap. With an
// allowance of 12000, a first surgeon charged 10000 leaves 6000, which a second without charge
// receives. A charge of 15000 takes 12000 off the cap even where its cell is kept empty, so the
// next row gets 4000.00.
TEST(OldestDoctorFees, SurgeonsAndAnesthesiologistsBySeparateCaps) {
    // Anesthesiologists get 30% of the allowance, under a 5000 cap of their own: of 12000 the
    // share is 3600, and after a charge of 2000 the next one without charge gets the 3000 left.
    // Rows without a charge take nothing off a cap, so two such surgeons both get 9000.00.
    const std::vector<OldestFeeCase> cases = {
        {"charged below the allowance: the charge, the rest for later surgeons",
         {oldestFeeRow("S", "10000.00"), oldestFeeRow("S2", "7000.00")},
         12000,
         "",
         false,
         {"10000.00", "7000.00"}},
        {"... a later surgeon without charge gets what remains",
         {oldestFeeRow("S", "10000.00"), oldestFeeRow("S2", "")},
         12000,
         "",
         false,
         {"10000.00", "6000.00"}},
        {"charged above the allowance: the allowance",
         {oldestFeeRow("S", "15000.00")},
         12000,
         "",
         false,
         {"12000.00"}},
        {"... kept empty at a keeping site, the cap still reduced",
         {oldestFeeRow("S", "15000.00"), oldestFeeRow("S2", "")},
         12000,
         "KORVAN",
         false,
         {"", "4000.00"}},
        {"... QTB keeps too", {oldestFeeRow("S", "15000.00")}, 12000, "QTB", false, {""}},
        {"... VEQUTZ keeps too", {oldestFeeRow("S", "15000.00")}, 12000, "VEQUTZ", false, {""}},
        {"... out-patient keeps only at VEQUTZ",
         {oldestFeeRow("S", "15000.00")},
         12000,
         "VEQUTZ",
         true,
         {""}},
        {"... out-patient KORVAN writes",
         {oldestFeeRow("S", "15000.00")},
         12000,
         "KORVAN",
         true,
         {"12000.00"}},
        {"a typed fee stays in-patient",
         {oldestFeeRow("S", "15000.00", "11000.00")},
         12000,
         "",
         false,
         {"11000.00"}},
        {"... and is overwritten out-patient",
         {oldestFeeRow("S", "15000.00", "11000.00")},
         12000,
         "",
         true,
         {"12000.00"}},
        {"no charge, allowance above the cap: the cap at every site",
         {oldestFeeRow("S", "", "900.00")},
         20000,
         "QTB",
         false,
         {"16000.00"}},
        {"two surgeons without charge: no reduction",
         {oldestFeeRow("S", ""), oldestFeeRow("S2", "")},
         9000,
         "",
         false,
         {"9000.00", "9000.00"}},
        {"anesthesiologist charged below 30%: the charge, its own cap reduced",
         {oldestFeeRow("A", "2000.00"), oldestFeeRow("A2", "")},
         12000,
         "",
         false,
         {"2000.00", "3000.00"}},
        {"anesthesiologist charged above 30%: 3600.00",
         {oldestFeeRow("A", "4000.00")},
         12000,
         "",
         false,
         {"3600.00"}},
        {"anesthesiologist without charge, 30% above 5000: 5000.00",
         {oldestFeeRow("A", "", "100")},
         20000,
         "VEQUTZ",
         false,
         {"5000.00"}},
        {"surgeons do not draw on the anesthesiologists' cap",
         {oldestFeeRow("S", "15000.00"), oldestFeeRow("A", "")},
         15000,
         "",
         false,
         {"15000.00", "4500.00"}},
        {"a fee above the remaining cap is left alone",
         {oldestFeeRow("S", "10000.00"), oldestFeeRow("S2", "8000.00", "7000.00")},
         12000,
         "",
         false,
         {"10000.00", "7000.00"}},
        {"an overdrawn cap floors at 0.00",
         {oldestFeeRow("S", "10000.00"), oldestFeeRow("S2", "9000.00", "1000"),
          oldestFeeRow("S3", "")},
         12000,
         "",
         false,
         {"10000.00", "9000.00", "0.00"}},
        {"no allowance: empty fees 0.00, typed ones kept",
         {oldestFeeRow("S", "500.00"), oldestFeeRow("A", ""), oldestFeeRow("S2", "", "300")},
         0,
         "",
         false,
         {"0.00", "0.00", "300"}},
        {"no allowance out-patient: every S and A row 0.00",
         {oldestFeeRow("S", "500.00", "300"), oldestFeeRow("A", "", "300")},
         0,
         "",
         true,
         {"0.00", "0.00"}},
        {"no allowance out-patient VEQUTZ: charged rows kept",
         {oldestFeeRow("S", "500.00", "300"), oldestFeeRow("A", "", "300")},
         0,
         "VEQUTZ",
         true,
         {"300", "0.00"}},
        {"XWF in-patient: nothing",
         {oldestFeeRow("S", ""), oldestFeeRow("A", "")},
         9000,
         "XWF",
         false,
         {"", ""}},
        {"XWF out-patient: only the rows without charge",
         {oldestFeeRow("S", "500.00", "1"), oldestFeeRow("A", "")},
         9000,
         "XWF",
         true,
         {"1", "2700.00"}},
        {"out-patient: numbered roles get nothing",
         {oldestFeeRow("S2", ""), oldestFeeRow("A2", "")},
         9000,
         "",
         true,
         {"", ""}},
        {"out-patient without charge: the smaller of allowance and cap",
         {oldestFeeRow("S", "", "100")},
         9000,
         "",
         true,
         {"9000.00"}},
        {"physicians, empty roles and names untouched",
         {oldestFeeRow("P", "500"), oldestFeeRow("", "500"), {"", "500", "", "", "", "S"}},
         20000,
         "",
         false,
         {"", "", ""}},
    };
    // A copy, because the table is const and the computation writes into the rows.
    for (OldestFeeCase c : cases) {
        SCOPED_TRACE(c.name);
        computation::ComputeDoctorPFByRVU(c.rows, c.allowance, state::siteProfileFor(c.site),
                                          computation::oldestRvuFeeRules(c.outPatient));
        // As text, an empty fee differs from 0.00, and a typed 300 left alone differs from a
        // rewritten 300.00.
        EXPECT_EQ(oldestFees(c.rows), c.expected);
    }
}

// The rows of the rules table, one per era and kind of window.
TEST(OldestDoctorFees, RulesTable) {
    struct Row {
        const char* name;
        computation::RvuFeeRules rules;
        // Filled by position and all of one type, so flags given in the wrong order still compile.
        bool ownCap, exact, outPatient, floor;
    };
    const Row rows[] = {
        {"case rates", computation::caseRateRvuFeeRules(), false, false, false, false},
        {"oldest in-patient", computation::oldestRvuFeeRules(false), true, false, false, true},
        {"oldest out-patient", computation::oldestRvuFeeRules(true), true, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The caps and the share are the same in all three sets, so they stand here and not in the
        // table.
        EXPECT_DOUBLE_EQ(r.rules.surgeonCap, 16000);
        EXPECT_DOUBLE_EQ(r.rules.anesthesiologistCap, 5000);
        EXPECT_DOUBLE_EQ(r.rules.anesthesiologistShare, 0.3);
        EXPECT_EQ(r.rules.anesthesiologistsOwnCap, r.ownCap);
        EXPECT_EQ(r.rules.exactRoles, r.exact);
        EXPECT_EQ(r.rules.outPatient, r.outPatient);
        // With the floor, 16000 less 10000 and 9000 ends at 0 and not at -3000, hence the third
        // surgeon's 0.00 in the overdrawn case above.
        EXPECT_EQ(r.rules.capsFloorAtZero, r.floor);
    }
}

}  // namespace
