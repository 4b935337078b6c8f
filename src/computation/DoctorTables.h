// A claim's doctors are kept in two tables: the claim form's rows (Davrelon.tbMedDoctors, one
// per role, with the services, the date and the payments) and the computation's
// (Davrelon.tbMedActualDoctor, one per doctor and role, with the case-rate parts and the
// order). Each save of a claim's doctors writes its own table and, in the same transaction,
// has the other follow it, so that both give each role one doctor and one pair of fees (the
// actual fee and the insurer's): claim entry and the direct filer have the computation follow
// the claim form, the computation has the claim form follow its grid, and the order of the
// attending doctors moves a role's rows of both tables together (saveRoleOrder). Each of them
// ends with refuseSplitDoctorTables in its transaction. The follows below write inside that
// transaction, after the save checked the claim's doctors' version (data::rowVersions, Table::
// Doctors, which covers the rows of both tables) and before it moves the version on: a doctor
// row another workstation changed since the window read it refuses the save before anything here
// is written.
//
// A role with payments (on its claim-form row or in the doctors' payment register) is never
// removed nor given to another doctor by a save: the save is refused naming the doctor, the role,
// the receipts and what is paid, and writes nothing (computation/PaidRoles.h). A role's row may
// still move to another role of the same doctor, its payments with it: every save that moves a
// doctor's role (claim entry and the direct filer, the computation, the order of the attending
// doctors) carries the row and the register's payments of the role with
// data::doctorRoles::moveClaimFormRows.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "computation/DoctorFeeShare.h"
#include "computation/PaidRoles.h"
#include "data/DoctorRoleOrder.h"

namespace data {
class Db;
}

namespace computation {

// The roles of a claim-entry grid, as the claim form stores them: physicians, surgeons and
// anesthesiologists 1 to 4 ("P", "P2", ...), and cardiologists 1 to 4 where the grid keeps
// them.
QStringList entryGridRoles(bool withCardiologists);

// The refusal of a save that writes the claim form's rows of `entered` (each role it writes with
// the doctor's code it gives, "" for none): a paid role given no doctor or another doctor, its
// doctor given no role of the slots to move to; "" when none is. Reads only.
QString claimFormPaidRoleRefusal(data::Db& db, const QString& idNum,
                                 const std::vector<DoctorRowKey>& entered);

// Claim entry's and the direct filer's save, before they write the claim form's rows of
// `entered`: the claim form's rows follow the slots' doctors as they follow the computation's
// grid (claimFormFollowsComputation), the roles the slots do not write left as they are. A
// doctor's row of a role he no longer holds goes to a role he newly holds, with its payments (on
// the row and in the register); an unpaid row standing in the way is removed. A paid role the
// slots leave empty or give to another doctor, its doctor holding no new role, is refused
// (claimFormPaidRoleRefusal, thrown as data::ValueRefused) before anything is written. Answers
// the rows that went to another role (for computationFollowsClaimForm).
std::vector<data::doctorRoles::FormMove> claimFormFollowsEntry(
    data::Db& db, const QString& idNum, const std::vector<DoctorRowKey>& entered);

// The refusal of a computation's save whose grid (`rows`: each coded row's doctor and role)
// leaves a paid role of the claim form without its doctor (he holds no role of the grid it could
// move to, or another doctor takes it); "" when none is. Reads only.
QString computationPaidRoleRefusal(data::Db& db, const QString& idNum,
                                   const std::vector<DoctorRowKey>& rows);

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
// The doctor's computation row of a role his claim-form row left (`moves`, claimFormFollowsEntry)
// goes with it first, its order and case parts kept.
void computationFollowsClaimForm(data::Db& db, const QString& idNum, const QStringList& roles,
                                 const QString& user,
                                 const std::vector<data::doctorRoles::FormMove>& moves = {});

// The computation's save, before the fees of its grid's rows (`rows`: each coded row's doctor
// and role) are written: the claim form's rows follow the grid's doctors and roles, so that the
// fee saves find each doctor's row of each role he holds or add it in a free role. A doctor's
// row of a role he no longer holds goes to a role he newly holds (his paid rows first), with its
// services, its date and its payments; a row whose role no doctor of the grid, or another doctor,
// holds now is removed. A paid row the grid would leave so is refused (computationPaidRoleRefusal,
// thrown as data::ValueRefused) before anything is written. Answers the rows that went to another
// role.
std::vector<data::doctorRoles::FormMove> claimFormFollowsComputation(
    data::Db& db, const QString& idNum, const std::vector<DoctorRowKey>& rows);

// What the claim's two tables say differently of its doctors, one line for each role either
// holds with a doctor ("S2: claim form D1 3000/1800, computation D1 3000/1200", the Actual fee and
// the insurer's; "none" where a table has no doctor in the role), in role order; "" where they
// agree, or where the claim's computation holds no doctor. A row of the computation without a
// role stands on no claim-form row and is left out.
// With `roles` given, only those roles are compared.
QString doctorTablesDifference(data::Db& db, const QString& idNum, const QStringList& roles = {});

// The closing step of every save that writes a claim's doctors (claim entry, the direct filer,
// the computation), in its transaction once both tables are written: where they still disagree on
// a role of `roles` (every role when none is given), the save is refused (data::ValueRefused
// naming the roles and what each table holds), so that no save leaves the two tables split.
void refuseSplitDoctorTables(data::Db& db, const QString& idNum, const QStringList& roles = {});

// The roles an update of the order of the attending doctors writes: of each row with a doctor
// whose calls give it another role, the role it holds and the role it ends with (a trade moves
// the doctor's other row too), trimmed, in capitals, each once.
QStringList roleOrderRoles(const std::vector<data::doctorRoles::RoleChange>& rows);

// The save of the order of the attending doctors, in one transaction: the doctors' version
// checked (data::RowChanged when a claim entry, a computation or another update saved the
// doctors since the window opened), the claim form's refusal (data::doctorRoles::claimFormPlan,
// thrown as data::ValueRefused), then one Davre_UpdateDoctorType call for each row with a
// doctor and a new role, in the rows' order, the claim form's and the register's rows moved
// with them, and, like every save of the claim's doctors, refuseSplitDoctorTables on the roles
// it wrote (roleOrderRoles); the doctors' version moved on. Nothing is written when anything
// fails.
void saveRoleOrder(data::Db& db, const data::doctorRoles::RoleUpdate& update);

}  // namespace computation
