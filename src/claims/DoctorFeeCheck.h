#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "claims/ClaimInput.h"
#include "claims/Era.h"
#include "computation/DoctorFeeRule.h"
#include "computation/DoctorFeeShare.h"
#include "data/DoctorRoleOrder.h"

namespace data {
class Db;
}

// Claim entry's side of the doctors' fee rule (computation/DoctorFeeRule.h): the doctors grid's
// slots as role rows, and what a save of them refuses.
namespace claims {

// The slots of the doctors grid (`input.doctors`, laid out as `grid`) that hold a doctor's
// code, as the rule reads them: code, name, the slot ("the Surgeon 1 row"), the Actual fee and
// the insurer's share (each its amount as the save reads it).
std::vector<computation::DoctorRoleRow> doctorRoleRows(const CellTexts& doctors, DoctorGrid grid);

// The refusal of the claim's doctors by the rule, "" when they pass: a slot's insurer share
// above its Actual fee; a doctor in several slots whose Actual fees add up to more than his bill
// line ("The roles of Dr. … share his billed fee of …", the bill lines of those doctors read);
// and where the claim's computation has case rates, the doctors' insurer shares above their
// professional fee. Every save of a claim (each era's entry window, the direct filer) runs it
// before it writes anything.
QString claimDoctorsRefusal(data::Db& db, const ClaimInput& input, DoctorGrid grid);

// The doctor each role of `roles` ("P", "S2", ...) is given by the doctors grid (`doctors`, laid
// out as `grid`): its code trimmed, "" for an empty slot. A role the grid has no slot of is left
// out.
std::vector<computation::DoctorRowKey> enteredDoctorRoles(const CellTexts& doctors, DoctorGrid grid,
                                                          const QStringList& roles);

// A save of the claim's doctors that writes the claim form's rows of `roles`, before it writes
// them: the claim form's rows follow the grid's doctors (computation::claimFormFollowsEntry), a
// doctor's row moving with him to his new role, its payments with it; a role with payments left
// empty or given to another doctor is refused, thrown as data::ValueRefused, nothing written.
// Answers the rows that went to another role.
std::vector<data::doctorRoles::FormMove> followEnteredRoles(data::Db& db, const ClaimInput& input,
                                                            DoctorGrid grid,
                                                            const QStringList& roles);

}  // namespace claims
