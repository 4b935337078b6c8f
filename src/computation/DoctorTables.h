// A claim's doctors are kept in two tables: the claim form's rows (Davrelon.tbMedDoctors, one
// per role, with the services, the date and the payments) and the computation's
// (Davrelon.tbMedActualDoctor, one per doctor and role, with the case-rate parts and the
// order). Each save of a claim's doctors writes its own table and, in the same transaction,
// has the other follow it, so that both give each role one doctor and one pair of fees (the
// actual fee and the insurer's): claim entry and the direct filer have the computation follow
// the claim form, the computation has the claim form follow its grid, and the order of the
// attending doctors moves a role's rows of both tables together.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "computation/DoctorFeeShare.h"
#include "data/DoctorRoleOrder.h"

namespace data {
class Db;
}

namespace computation {

// The roles of a claim-entry grid, as the claim form stores them: physicians, surgeons and
// anesthesiologists 1 to 4 ("P", "P2", ...), and cardiologists 1 to 4 where the grid keeps
// them.
QStringList entryGridRoles(bool withCardiologists);

// Claim entry's save, after the claim form's rows of `roles` (the roles its grid shows) were
// written: where the claim has a computation (or its computation holds doctors already, as the
// order of the attending doctors gives them), the computation's rows of those roles follow
// them. A role the claim form holds puts its doctor and fees on the computation's row of the
// role (the doctor's row of it, else the role's row of another doctor, else the doctor's row
// without a role, else a new row after the others, written in the name of `user`); a changed
// insurer's fee takes its case-rate parts along (the second case keeps its part as far as the
// fee covers it, the first takes the rest). The computation's rows of a role the claim form
// does not hold are removed. Nothing is written where the two already agree. A claim without a
// computation and its doctors keeps none: its computation opens with the claim form's doctors.
void computationFollowsClaimForm(data::Db& db, const QString& idNum, const QStringList& roles,
                                 const QString& user);

// The computation's save, before the fees of its grid's rows (`rows`: each coded row's doctor
// and role) are written: the claim form's rows follow the grid's doctors and roles, so that the
// fee saves find each doctor's row of each role he holds or add it in a free role. A doctor's
// row of a role he no longer holds goes to a role he newly holds, with its services, its date
// and its payments; a row whose role no doctor of the grid, or another doctor, holds now is
// removed, unless a payment is recorded on it (a paid row stays as it is). Answers the rows
// that went to another role.
std::vector<data::doctorRoles::FormMove> claimFormFollowsComputation(
    data::Db& db, const QString& idNum, const std::vector<DoctorRowKey>& rows);

}  // namespace computation
