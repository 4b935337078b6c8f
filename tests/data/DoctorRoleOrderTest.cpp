// The order of the attending doctors gives each row of a claim's computation doctors a role,
// a call a row: worked examples of the role each call names the row by, and of the orders that
// would leave a doctor holding one role twice.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/DoctorRoleOrder.h"

namespace {

using data::doctorRoles::RoleChange;

// The vector is turned into the list type of the expected values, so one EXPECT_EQ compares both
// the number of roles and their order, row by row.
QStringList asList(const std::vector<QString>& roles) {
    return QStringList(roles.begin(), roles.end());
}

// Calls are made in row order. When a call gives a doctor a role that another row of the same
// doctor holds, that other row takes the caller's old role. With D1 ordered from P to S and then
// from S to P, the first call leaves the rows at S and P, so the second call must name its row P,
// not the S listed for it.
TEST(DoctorRoleOrder, EachCallNamesTheRowByTheRoleItHoldsThen) {
    const struct {
        const char* what;
        std::vector<RoleChange> rows;
        QStringList atTheirCall;
        // Where the rows stand once the last call is made. A row with an empty order can still
        // move: with P and no order beside S ordered to P, the second row's call pushes the first
        // to S.
        QStringList after;
    } cases[] = {
        {"doctors of one role each, moved",
         {{"D1", "P", "S"}, {"D2", "S", "A"}},
         {"P", "S"},
         {"S", "A"}},
        {"a doctor's two roles traded: the second row was traded by the first call",
         {{"D1", "P", "S"}, {"D1", "S", "P"}},
         {"P", "P"},
         {"S", "P"}},
        {"the same, listed surgeon first",
         {{"D1", "S", "P"}, {"D1", "P", "S"}},
         {"S", "S"},
         {"P", "S"}},
        {"three roles turned round: each traded row named as it stands",
         {{"D1", "P", "S"}, {"D1", "S", "A"}, {"D1", "A", "P"}},
         {"P", "P", "P"},
         {"S", "A", "P"}},
        {"a trade of one doctor leaves another doctor of that role alone",
         {{"D1", "P", "S"}, {"D2", "S", "S"}, {"D1", "S", "P"}},
         {"P", "S", "P"},
         {"S", "S", "P"}},
        {"a row without an order is not called: the role it ends with",
         {{"D1", "P", ""}, {"D1", "S", "A"}},
         {"P", "S"},
         {"P", "A"}},
        {"a row without an order traded by another row's call",
         {{"D1", "P", ""}, {"D1", "S", "P"}},
         {"S", "S"},
         {"S", "P"}},
        {"codes compared trimmed", {{"D1 ", "P", "S"}, {"D1", "S", "P"}}, {"P", "P"}, {"S", "P"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(asList(data::doctorRoles::rolesAtTheirCall(c.rows)), c.atTheirCall);
        EXPECT_EQ(asList(data::doctorRoles::rolesAfter(c.rows)), c.after);
    }
}

// The expected number is the index, from 0, of the later of two rows that end in one role for one
// doctor, or -1 when there is none. A row without an order counts with its present role: row 0
// stays at S and row 2 ends at S, which gives 2, while row 1 is in S for another doctor.
TEST(DoctorRoleOrder, OrdersThatGiveADoctorOneRoleTwiceAreFound) {
    const struct {
        const char* what;
        std::vector<RoleChange> rows;
        int twice;
    } cases[] = {
        {"two doctors in one role", {{"D1", "P", "P"}, {"D2", "S", "P"}}, -1},
        {"a doctor's two roles traded", {{"D1", "P", "S"}, {"D1", "S", "P"}}, -1},
        {"a doctor's two rows given one order", {{"D1", "P", "S"}, {"D1", "S", "S"}}, 1},
        {"a row without an order keeps its role",
         {{"D1", "S", ""}, {"D2", "A", "S"}, {"D1", "P", "S"}},
         2},
        {"rows without a doctor or a role are passed over",
         {{"", "", "P"}, {"", "", "P"}, {"D1", "", ""}, {"D1", "", ""}},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(data::doctorRoles::roleHeldTwice(c.rows), c.twice);
    }
}

}  // namespace
