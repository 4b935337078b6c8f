// The insurer's shares of a doctor's fee lines (data/DoctorFeeLines.h): the bill's lines name no
// role, each line takes one of the doctor's roles and carries its share, never more than the
// line's amount, and the doctor's shares are printed whole. Worked examples.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/DoctorFeeLines.h"

namespace {

using data::doctorMoney::RoleFee;

QStringList texts(const std::vector<ui::Money>& amounts) {
    QStringList out;
    for (const ui::Money m : amounts) {
        out << QString::number(m.toDouble(), 'f', 2);
    }
    return out;
}

TEST(DoctorFeeLines, EachLineCarriesItsOwnRolesShareAndNoneMoreThanItsAmount) {
    const auto m = [](double v) { return ui::Money(v); };
    const struct {
        const char* what;
        std::vector<RoleFee> roles;  // in role order: physician first
        std::vector<ui::Money> lines;
        QStringList shares;
    } cases[] = {
        {"a line per role in role order (physician 1,760.00, surgeon 7,680.00)",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(1760), m(7680)},
         {"1200.00", "3840.00"}},
        {"the surgeon billed first: each line by its role's fee",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(7680), m(1760)},
         {"3840.00", "1200.00"}},
        {"the issue's second claim: surgeon's line first",
         {{m(880), m(600)}, {m(4640), m(2320)}},
         {m(4640), m(880)},
         {"2320.00", "600.00"}},
        {"one line for both roles: the roles share it",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(9440)},
         {"5040.00"}},
        {"the same fee for both roles: role order, bill order",
         {{m(2000), m(1500)}, {m(2000), m(500)}},
         {m(2000), m(2000)},
         {"1500.00", "500.00"}},
        {"lines of other amounts: in order, a share above its line goes to the line with room",
         {{m(2000), m(1200)}, {m(6000), m(3840)}},
         {m(5000), m(3000)},
         {"2040.00", "3000.00"}},
        {"a line of the physician's fee after one of another amount: the fee's line is his",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(7000), m(1760)},
         {"3840.00", "1200.00"}},
        {"a third line of no role: no share",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(1760), m(500), m(7680)},
         {"1200.00", "0.00", "3840.00"}},
        {"a reversed line takes no role and no share",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(-1760), m(1760), m(7680)},
         {"0.00", "1200.00", "3840.00"}},
        {"shares above the billed fees: printed whole, the rest on the role's own line",
         {{m(1000), m(1200)}, {m(3000), m(3500)}},
         {m(1000), m(3000)},
         {"1200.00", "3500.00"}},
        {"the physician's fee on two visits before the surgeon's line: each role's own lines",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(660), m(660), m(3360)},
         {"660.00", "240.00", "1680.00"}},
        {"the physician's second visit billed after the surgeon's line",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(660), m(3360), m(660)},
         {"660.00", "1680.00", "240.00"}},
        {"the surgeon's line billed before both visits",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(3360), m(660), m(660)},
         {"1680.00", "660.00", "240.00"}},
        {"a doctor in one role on one line", {{m(3000), m(1224)}}, {m(3000)}, {"1224.00"}},
        {"a doctor billed but on no role: no share", {}, {m(3000), m(500)}, {"0.00", "0.00"}},
        {"a doctor on the claim without a fee line: nothing to print",
         {{m(3000), m(1224)}},
         {},
         {}},
        {"cents: each role's own share",
         {{m(1760.55), m(1200.35)}, {m(7680.10), m(3840.05)}},
         {m(7680.10), m(1760.55)},
         {"3840.05", "1200.35"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ui::Money> shares = data::doctorMoney::feeLineShares(c.roles, c.lines);
        EXPECT_EQ(texts(shares), c.shares);
        // Printed whole where the doctor has a line and a role.
        ui::Money printed;
        for (const ui::Money s : shares) {
            printed += s;
        }
        ui::Money insurer;
        for (const RoleFee& r : c.roles) {
            insurer += r.insurer;
        }
        if (!c.lines.empty()) {
            EXPECT_EQ(printed, insurer);
        }
    }
}

}  // namespace
