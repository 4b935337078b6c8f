#pragma once

#include <QString>
#include <vector>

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

}  // namespace data::doctorRoles
