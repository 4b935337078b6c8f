
#include "data/Db.h"
#include "data/Procedures.h"

// ('EmployeeID', 'MenuID' as the editor shows it, status 1 or 0) -> nothing. Stores one right
// of an employee in Davrelon.tbMedUserSetting: the row of (employee, menu ID) is updated, or
// added when there is none. A status other than 1 stores 0.
DAVRELON_PROCEDURE(Davre_SaveUserRights) {
    const QString employee = data::args::text(args, 0);
    const QString menuId = data::args::text(args, 1);
    const QVariant given = data::args::value(args, 2);
    const bool granted = given.metaType().id() == QMetaType::Bool
                             ? given.toBool()
                             : data::args::text(args, 2) == QLatin1String("1");
    const int status = granted ? 1 : 0;
    if (employee.isEmpty() || menuId.isEmpty()) {
        throw data::DbError(
            QStringLiteral("Davre_SaveUserRights needs an employee and a menu ID."));
    }
    const int changed = db.execute(QStringLiteral("UPDATE Davrelon.tbMedUserSetting SET Status = ? "
                                                  "WHERE EmployeeID = ? AND MenuID = ?"),
                                   {status, employee, menuId});
    if (changed == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedUserSetting (EmployeeID, MenuID, "
                                  "Status) VALUES (?, ?, ?)"),
                   {employee, menuId, status});
    }
    return data::RecordSet();
}
