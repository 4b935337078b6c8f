#pragma once

#include <vector>

#include "ui/values/Money.h"

namespace data::doctorMoney {

// The bill keeps a doctor's fees on fee lines of his own (revenue 'MD', his code as the item),
// and a fee line names no role: a doctor who is the physician and the surgeon of one claim is
// billed on a line for each role, or on one line for both (his roles share his billed fee,
// computation/DoctorFeeRule.h). Every statement that prints a doctor's fee lines with the
// insurer's share of each takes the shares from here, so that each line carries its own role's
// share and none more than its amount:
// - each role is billed on a set of the doctor's lines, no line in two sets: the sets whose
//   amounts add up to the role's Actual fee where such sets exist (the most roles so billed),
//   else the set closest to it (the least missed in all), whatever the order the lines were
//   billed in; where several choices fit alike, the one where more roles are billed on one line
//   of their whole fee, then the one that keeps more of the lines of one amount with one role,
//   then the one of fewer lines, of fewer lines for the roles first in role order; a role's
//   lines of one amount are the earliest in bill order the roles before it leave. Found exactly
//   whatever the number of lines and amounts. A line whose amount is not above 0 bills no role,
//   and a line no set takes bills none;
// - a role's insurer share goes on its own lines in bill order, each up to its amount; only
//   what that leaves (or the share of a role without a line) goes to the doctor's other lines
//   in bill order, each taking up to what its amount leaves, the roles in role order;
// - what the doctor's lines cannot take (his insurer shares above his billed fees) stays on the
//   role's first line, else on his first line: the doctor's shares are printed whole.
// `roles`: the doctor's roles on the claim in role order (data::doctorRoles::roleOrderKey), each
// with its Actual fee and insurer share; `lines`: the amounts of his fee lines in bill order.
// Answers the share of each line, in the lines' order (all 0 for a doctor without a role).
struct RoleFee {
    ui::Money actual;
    ui::Money insurer;
};
std::vector<ui::Money> feeLineShares(const std::vector<RoleFee>& roles,
                                     const std::vector<ui::Money>& lines);

// The lines (indexes into `lines`, in bill order) that bill each role, by the first rule above.
std::vector<std::vector<std::size_t>> feeLinesOfRoles(const std::vector<RoleFee>& roles,
                                                      const std::vector<ui::Money>& lines);

}  // namespace data::doctorMoney
