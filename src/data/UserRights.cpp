/*
 * Puts the questions about accounts and menu rights to the database passed in, one SELECT a call,
 * and keeps nothing between calls. Callers' values are bound by position, so each parameter list
 * must stay in the order of the question marks in its statement. The list queries hand back their
 * rows unread, while the supervisor check reduces its rows to yes or no.
 */
#include "data/UserRights.h"

#include <QVariantList>

#include "data/Db.h"
#include "data/LookupSupport.h"

namespace data::userrights {

RecordSet siteMenuRights(Db& db) {
    return db.open(QStringLiteral("SELECT MenuID, Status FROM Davrelon.tbMedMenu"));
}

RecordSet employeeMenuRights(Db& db, const QString& employeeId) {
    return db.open(
        QStringLiteral("SELECT MenuID, Status FROM Davrelon.tbMedUserSetting WHERE EmployeeID = ?"),
        {employeeId});
}

bool supervisorAccountExists(Db& db, const QStringList& departments, const QString& userId,
                             const QString& encipheredPassword) {
    // Departments go in first because their marks come first in the WHERE clause; the two right
    // codes, the user ID and the password follow in the statement's order.
    QVariantList params;
    for (const QString& d : departments) {
        params << d;
    }
    params << QStringLiteral("A") << QStringLiteral("S") << lookup::key(userId)
           << encipheredPassword;
    // One mark per department: three departments give "?, ?, ?". The list must not be empty, since
    // PostgreSQL rejects IN ().
    const QString marks =
        QStringList(departments.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    return db.open(QStringLiteral("SELECT EmployeeID FROM Password.tbPasswordMain "
                                  "WHERE DepartmentID IN (%1) AND Right_Code1 = ? "
                                  "AND Right_Code2 = ? AND EmployeeID = ? AND Password = ?")
                       .arg(marks),
                   params)
               .recordCount() > 0;
}

// The conditions on M also drop the accounts that the outer join left without a tbPasswordMain
// row. An empty text becomes the pattern "%", which matches every last name that is not null.
RecordSet rightsEditorAccounts(Db& db, const QString& lastNameStart) {
    return db.open(
        QStringLiteral(
            "SELECT P.EmployeeID AS EmployeeID, M.FirstName AS FirstName, M.MiddleName AS "
            "MiddleName, M.LastName AS LastName, M.DepartmentID AS DepartmentID "
            "FROM Password.tbPasswordMaster P "
            "LEFT OUTER JOIN Password.tbPasswordMain M ON P.EmployeeID = M.EmployeeID "
            "WHERE UPPER(M.LastName) LIKE ? AND (M.DepartmentID = ? OR M.DepartmentID = ?) "
            "ORDER BY UPPER(M.LastName)"),
        {lastNameStart.toUpper() + QLatin1Char('%'), QStringLiteral("00"), QStringLiteral("8")});
}

}  // namespace data::userrights
