#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "claims/DoctorOrderMoves.h"
#include "claims/DoctorRules.h"

namespace {

using claims::DoctorGrid;
using claims::DoctorRoleMove;

// A doctors grid of the shape with the doctors given, each "role code services" in its role's row
// (the name, fees and date stand for themselves: "name <code>", ...).
claims::CellTexts gridOf(DoctorGrid shape, const std::vector<std::vector<std::string>>& doctors) {
    claims::CellTexts grid;
    for (int r = 0; r < claims::doctorGridRows(shape); ++r)
        grid.rows << QStringList{claims::doctorSlotLabel(r, shape), "", "", "", "", "", "", ""};
    for (const auto& d : doctors) {
        const int row = claims::rowOfRoleCode(QString::fromStdString(d[0]), shape);
        const QString code = QString::fromStdString(d[1]);
        grid.rows[row] = QStringList{claims::doctorSlotLabel(row, shape),
                                     code,
                                     "name " + code,
                                     "actual " + code,
                                     "insurer " + code,
                                     "patient " + code,
                                     QString::fromStdString(d[2]),
                                     "date " + code};
    }
    return grid;
}

// "role: code services" of each row holding a doctor, in row order.
std::string shown(const claims::CellTexts& grid, DoctorGrid shape) {
    std::string out;
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (grid.at(r, 1).isEmpty())
            continue;
        EXPECT_EQ(grid.at(r, 0), claims::doctorSlotLabel(r, shape)) << "labels stay";
        EXPECT_EQ(grid.at(r, 2), "name " + grid.at(r, 1)) << "a row moves whole";
        EXPECT_EQ(grid.at(r, 7), "date " + grid.at(r, 1)) << "a row moves whole";
        out += (claims::roleCodeOfRow(r, shape) + ": " + grid.at(r, 1) + " " + grid.at(r, 6))
                   .toStdString() +
               "; ";
    }
    return out;
}

TEST(RoleCodesOfTheDoctorsGrid, NameEachLabelledRowAndBack) {
    for (const DoctorGrid shape : {DoctorGrid::FourPerNumber, DoctorGrid::ThreePerNumber}) {
        for (int r = 1; r <= claims::doctorLabelledRows(shape); ++r)
            EXPECT_EQ(claims::rowOfRoleCode(claims::roleCodeOfRow(r, shape), shape), r);
        EXPECT_EQ(claims::roleCodeOfRow(0, shape), "");
        EXPECT_EQ(claims::rowOfRoleCode("", shape), 0);
        EXPECT_EQ(claims::rowOfRoleCode(" s2 ", shape), claims::rowOfRoleCode("S2", shape));
    }
    EXPECT_EQ(claims::roleCodeOfRow(7, DoctorGrid::FourPerNumber), "C2");
    EXPECT_EQ(claims::rowOfRoleCode("A", DoctorGrid::FourPerNumber), 4);
    EXPECT_EQ(claims::rowOfRoleCode("A", DoctorGrid::ThreePerNumber), 3);
    EXPECT_EQ(claims::rowOfRoleCode("C", DoctorGrid::ThreePerNumber), 0);
    EXPECT_EQ(claims::roleCodeOfRow(13, DoctorGrid::ThreePerNumber), "") << "a fifth doctor";
}

// Each doctor the update moved takes his whole row to his new role; the rows of the others stay;
// a row standing where a moved doctor comes gives way and is told; a doctor the grid did not
// show in the role he left is placed where his new role's row is free, told where it is not.
TEST(MovedDoctorRows, OnlyTheRolesChange) {
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> grid;
        std::vector<DoctorRoleMove> moves;
        std::string shown;
        // The roles of the rows that gave way, of the rows filled for doctors not shown.
        QStringList displaced;
        QStringList toFill;
        int notShown;
    } cases[] = {
        {"no move",
         {{"P", "D1", "ROUNDS"}, {"S", "D2", "NSD"}},
         {},
         "P: D1 ROUNDS; S: D2 NSD; ",
         {},
         {},
         0},
        {"the physician and the surgeon trade",
         {{"P", "D1", "ROUNDS"}, {"S", "D2", "NSD"}, {"A", "D3", "SPINAL"}},
         {{"D1", "P", "S"}, {"D2", "S", "P"}},
         "P: D2 NSD; S: D1 ROUNDS; A: D3 SPINAL; ",
         {},
         {},
         0},
        {"a doctor in two roles moves one of them",
         {{"P", "D1", "ROUNDS"}, {"S", "D1", "NSD"}},
         {{"D1", "S", "S2"}},
         "P: D1 ROUNDS; S2: D1 NSD; ",
         {},
         {},
         0},
        {"a row the clerk typed gives way to a moved doctor",
         {{"P", "D1", "ROUNDS"}, {"S", "D9", "TYPED"}},
         {{"D1", "P", "S"}},
         "S: D1 ROUNDS; ",
         {"S"},
         {},
         0},
        {"a row whose doctor the clerk changed stays, the doctor moved is placed",
         {{"P", "D9", "TYPED"}},
         {{"D1", "P", "S"}},
         "P: D9 TYPED; ",
         {},
         {"S"},
         0},
        {"a doctor not shown whose new role is taken",
         {{"P", "D1", "ROUNDS"}},
         {{"D4", "", "P"}},
         "P: D1 ROUNDS; ",
         {},
         {},
         1},
    };
    for (const DoctorGrid shape : {DoctorGrid::FourPerNumber, DoctorGrid::ThreePerNumber}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (shape == DoctorGrid::FourPerNumber ? " (four)" : " (three)"));
            const claims::MovedDoctorRows moved =
                claims::moveDoctorRows(gridOf(shape, c.grid), c.moves, shape);
            EXPECT_EQ(shown(moved.rows, shape), c.shown);
            QStringList displaced;
            for (const int r : moved.displaced)
                displaced << claims::roleCodeOfRow(r, shape);
            EXPECT_EQ(displaced, c.displaced);
            QStringList filled;
            for (const auto& [row, move] : moved.toFill) {
                filled << claims::roleCodeOfRow(row, shape);
                EXPECT_EQ(move.to, claims::roleCodeOfRow(row, shape));
            }
            EXPECT_EQ(filled, c.toFill);
            EXPECT_EQ(static_cast<int>(moved.notShown.size()), c.notShown);
        }
    }
}

}  // namespace
