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
// - each role, in role order, takes the first of the doctor's lines not yet taken, in bill
//   order, whose amount is the role's Actual fee; the roles left then take the lines left, one
//   each, in role order and bill order; a line whose amount is not above 0 takes no role;
// - a line no role took is the first role's, in role order, whose fee its lines do not yet bill
//   in full (a fee billed on several lines, as two visits), the lines in bill order;
// - a role's insurer share goes on its own lines, its line first and then the others in bill
//   order, each up to its amount; only what that leaves (or the share of a role without a line)
//   goes to the doctor's other lines in bill order, each taking up to what its amount leaves,
//   the roles in role order;
// - what the doctor's lines cannot take (his insurer shares above his billed fees) stays on the
//   role's own line, else on his first line: the doctor's shares are printed whole.
// `roles`: the doctor's roles on the claim in role order (data::doctorRoles::roleOrderKey), each
// with its Actual fee and insurer share; `lines`: the amounts of his fee lines in bill order.
// Answers the share of each line, in the lines' order (all 0 for a doctor without a role).
struct RoleFee {
    ui::Money actual;
    ui::Money insurer;
};
std::vector<ui::Money> feeLineShares(const std::vector<RoleFee>& roles,
                                     const std::vector<ui::Money>& lines);

}  // namespace data::doctorMoney
