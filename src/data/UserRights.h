#pragma once

#include <QString>
#include <QStringList>

#include "data/RecordSet.h"

namespace data {
class Db;

// The hospital's accounts and menu rights as the rights windows and prompts read them.
namespace userrights {

// The site-wide menu rights (Davrelon.tbMedMenu): MenuID and Status, in the server's order.
RecordSet siteMenuRights(Db& db);

// The employee's menu rights (Davrelon.tbMedUserSetting): MenuID and Status, in the server's
// order.
RecordSet employeeMenuRights(Db& db, const QString& employeeId);

// True when an account of one of the departments, holding the right codes "A" and "S", has the
// user ID (compared without trailing blanks) and the enciphered password.
bool supervisorAccountExists(Db& db, const QStringList& departments, const QString& userId,
                             const QString& encipheredPassword);

// The accounts of the rights editor's departments ("00" and "8") whose last name begins with
// the text (any case), by last name: EmployeeID, FirstName, MiddleName, LastName, DepartmentID.
RecordSet rightsEditorAccounts(Db& db, const QString& lastNameStart);

}  // namespace userrights
}  // namespace data
