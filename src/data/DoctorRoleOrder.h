#pragma once

#include <QString>
#include <vector>

namespace data {
class Db;
}

namespace data::doctorRoles {

// The order of the attending doctors ("Update Doctor Type") gives each row of the admission's
// computation doctors a role, one Davre_UpdateDoctorType call a row, in the rows' order. A
// doctor holds a row per role, each with its own fees: a call names the row by the doctor and
// the role the row holds when the call comes, and the doctor's row already in the new role
// takes the role the moved row leaves (the two trade roles).

// One row of the window: the doctor, the role the row holds as stored, and the role its order
// gives ("" leaves the row as stored).
struct RoleChange {
    QString code;
    QString role;
    QString newRole;
};

// The role each row holds when its call comes, the rows with a new role called in order; the
// rows without a new role are not called (their entries are the roles they end with).
std::vector<QString> rolesAtTheirCall(const std::vector<RoleChange>& rows);

// The first row (index) whose doctor the changes would leave holding one role in two rows, a
// row without a new role keeping its own; -1 when none. Such an update is refused: one of the
// doctor's fees would be lost to the other.
int roleHeldTwice(const std::vector<RoleChange>& rows);

// The role each row holds once every call is made, the rows without a new role included (a
// trade may have moved them).
std::vector<QString> rolesAfter(const std::vector<RoleChange>& rows);

// The claim form keeps a row per role (Davrelon.tbMedDoctors, keyed by the admission and the
// role): the doctor's row of the role a computation row held moves with it to its new role,
// its fees and its payments with it (the payments of the register too), so that the statement,
// Claim Form 2 and the payments see the roles the computation has. A role the claim form would
// then hold twice (a row moving to a role another doctor's row keeps, or two rows moving to one
// role) refuses the update: the clerk's sentence naming the doctors and the role, "" when the
// claim form can follow. Reads only.
QString claimFormRoleRefusal(Db& db, const QString& idNum, const std::vector<RoleChange>& rows);

// A claim-form row (Davrelon.tbMedDoctors) going to another role with its doctor: its role as
// stored, the doctor, and the roles it leaves and takes (trimmed, in capitals).
struct FormMove {
    QString storedRole;
    QString code;
    QString from;
    QString to;
};

// Each moving row of the claim form and the doctor's payments of its role in the register go to
// their new role: first to a role of their own that no doctor holds, then to the new one, so
// that two rows trading roles never meet under one key. The new roles must be free, or left by
// rows that move.
void moveClaimFormRows(Db& db, const QString& idNum, const std::vector<FormMove>& moves);

// What the claim form does under an update: the moves of its rows and the clerk's sentence
// refusing the update ("" when the claim form can follow; claimFormRoleRefusal). Reads only.
struct FormPlan {
    std::vector<FormMove> moves;
    QString refusal;
};
FormPlan claimFormPlan(Db& db, const QString& idNum, const std::vector<RoleChange>& rows);

// An update of the window: the admission, its rows with the order text of each (trimmed, ""
// for a row left as stored), the version of the claim's doctors the window opened and who
// updates. Its save is computation::saveRoleOrder, the write path of the claim's two doctor
// tables.
struct RoleUpdate {
    QString idNum;
    std::vector<RoleChange> rows;
    std::vector<QString> orders;
    qint64 openedDoctors = 0;
    QString user;
};

}  // namespace data::doctorRoles
