// The doctors grid of three rows per number (physician, surgeon, anesthesiologist; no
// cardiologists): its rows and labels, and where the doctor lists of a new claim and of an
// "Update Order" land in it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "claims/DoctorRules.h"

namespace {

using claims::DoctorGrid;
using claims::DoctorRole;

constexpr DoctorGrid kThreeRowGrid = DoctorGrid::ThreePerNumber;

// Each number takes three rows in the order physician, surgeon, anesthesiologist, so a row is 3 *
// (n - 1) plus 1, 2 or 3: surgeon 4 stands on 3 * 3 + 2 = 11. The two reverse lookups must lead
// from that row back to the same role and number.
TEST(DoctorGridShape, RowsAndLabelsOfThreePerNumber) {
    const struct {
        DoctorRole role;
        std::vector<int> rows;  // numbers 1 to 5
    } roles[] = {{DoctorRole::Physician, {1, 4, 7, 10, 13}},
                 {DoctorRole::Surgeon, {2, 5, 8, 11, 14}},
                 {DoctorRole::Anesthesiologist, {3, 6, 9, 12, 15}}};
    for (const auto& r : roles) {
        for (int n = 1; n <= 5; ++n) {
            const int row = claims::doctorRow(r.role, n, kThreeRowGrid);
            EXPECT_EQ(row, r.rows[n - 1]);
            EXPECT_EQ(claims::roleOfRow(row, kThreeRowGrid), r.role);
            EXPECT_EQ(claims::doctorNumberOfRow(row, kThreeRowGrid), n);
        }
    }
    // Row 0 is the answer for a role without rows in this grid, so callers must check for it
    // before using the row.
    EXPECT_EQ(claims::doctorRow(DoctorRole::Cardiologist, 1, kThreeRowGrid), 0)
        << "no cardiologists";
    // The row counts include row 0, which holds no doctor: 1 + 5 * 3 = 16 here, and 1 + 4 * 4 = 17
    // in the grid of four.
    EXPECT_EQ(claims::doctorGridRows(kThreeRowGrid), 16);
    EXPECT_EQ(claims::doctorGridRows(DoctorGrid::FourPerNumber), 17);
    // The comparison is exact, so the blank at the end of "Surgeon 1 " counts. Rows 13 to 15 are
    // real slots for a fifth doctor but carry no label.
    const QStringList labels{"Physician 1",
                             "Surgeon 1 ",
                             "Anesthesiologist 1",
                             "Physician 2",
                             "Surgeon 2",
                             "Anesthesiologist 2",
                             "Physician 3",
                             "Surgeon 3",
                             "Anesthesiologist 3",
                             "Physician 4",
                             "Surgeon 4",
                             "Anesthesiologist 4",
                             "",
                             "",
                             ""};
    for (int row = 1; row <= 15; ++row)
        EXPECT_EQ(claims::doctorSlotLabel(row, kThreeRowGrid), labels[row - 1]) << row;
    // The grid of four keeps its rows.
    EXPECT_EQ(claims::doctorSlotLabel(3), "Cardiologist 1");
    EXPECT_EQ(claims::doctorRow(DoctorRole::Anesthesiologist, 4), 16);
}

struct ShapePlacementCase {
    const char* what;
    QStringList types;
    std::vector<int> rows;  // 0: not placed
    bool visitList = false;
};

class ThreeRowPlacementTest : public ::testing::TestWithParam<ShapePlacementCase> {};

// The counters and the taken rows live through one whole list, because where a doctor lands
// depends on those placed before him. Both start empty for each case.
TEST_P(ThreeRowPlacementTest, PutsEachDoctorOnItsSlot) {
    const ShapePlacementCase& c = GetParam();
    claims::DoctorCounters counters;
    std::set<int> taken;
    std::vector<int> rows;
    for (const QString& type : c.types) {
        // The callback looks at the rows filled so far, so a row has to enter the set before the
        // next doctor is placed. A doctor without a slot comes back as no value and is recorded as
        // 0.
        const auto row = claims::placeDoctor(
            type, counters, [&](int r) { return !taken.count(r); }, kThreeRowGrid, c.visitList);
        rows.push_back(row.value_or(0));
        if (row)
            taken.insert(*row);
    }
    EXPECT_EQ(rows, c.rows) << c.what;
}

// A numbered type names its own slot, as P3 after a single P takes row 7 and leaves row 4 empty,
// but a 5 does not: S5 as the first surgeon gets row 2. On a visit list S2 fills physician row 1,
// which sends the later P to row 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ThreeRowPlacementTest,
    ::testing::Values(
        ShapePlacementCase{"P, S, A, P2", {"P", "S", "A", "P2"}, {1, 2, 3, 4}},
        ShapePlacementCase{"P, S, P2, A, S2", {"P", "S", "P2", "A", "S2"}, {1, 2, 4, 3, 5}},
        ShapePlacementCase{"S2 as the second surgeon", {"S", "S2"}, {2, 5}},
        ShapePlacementCase{"S2 as the third surgeon", {"S", "S", "S2"}, {2, 5, 8}},
        ShapePlacementCase{"numbered anesthesiologists", {"A", "A2", "A3", "A4"}, {3, 6, 9, 12}},
        ShapePlacementCase{"fifth slots by their types", {"S5", "A5", "P5"}, {2, 3, 1}},
        ShapePlacementCase{"the fifth of each numbered role",
                           {"S", "S2", "S3", "S4", "S5", "A", "A2", "A3", "A4", "A5"},
                           {2, 5, 8, 11, 14, 3, 6, 9, 12, 15}},
        ShapePlacementCase{"a cardiologist counts as a physician", {"P", "C", "C3"}, {1, 4, 7}},
        ShapePlacementCase{"untyped physicians: the fifth on row 13, a sixth has none",
                           {"P", "P", "P", "P", "P", "P"},
                           {1, 4, 7, 10, 13, 0}},
        ShapePlacementCase{"a P3 out of turn takes its own slot", {"P", "P3"}, {1, 7}},
        ShapePlacementCase{"visit list: S2 is a physician, S and A by their counters",
                           {"S2", "S", "A", "S", "P", "A"},
                           {1, 2, 3, 5, 4, 6},
                           true},
        ShapePlacementCase{"visit list: a fifth physician has no slot",
                           {"P", "P", "P", "P", "P"},
                           {1, 4, 7, 10, 0},
                           true}));

}  // namespace
