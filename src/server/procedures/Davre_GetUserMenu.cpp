#include <algorithm>

#include "data/Db.h"
#include "data/Procedures.h"

// ('EmployeeID', 'group' '' or 'A'-'F', 'type' '1' or '2') -> the menu items of one group of
// the rights editor, each with its ID, description and the employee's status: "1" when the
// employee's row grants it, "0" otherwise (no row, 0 or null). Read by position. The items
// come in the order of their IDs as numbers.
DAVRELON_PROCEDURE(Davre_GetUserMenu) {
    const QString employee = data::args::text(args, 0);
    const QString group = data::args::text(args, 1);
    const QString type = data::args::text(args, 2);
    data::RecordSet items = db.open(
        QStringLiteral("SELECT m.MenuID AS MenuID, COALESCE(m.MenuDescription, '') AS "
                       "MenuDescription, CASE WHEN u.Status = 1 THEN '1' ELSE '0' END AS Status "
                       "FROM Davrelon.tbMedMenu m "
                       "LEFT OUTER JOIN Davrelon.tbMedUserSetting u "
                       "ON u.MenuID = m.MenuID AND u.EmployeeID = ? "
                       "WHERE COALESCE(m.MenuGroup, '') = ? AND COALESCE(m.MenuType, '') = ?"),
        {employee, group, type});
    QList<QVariantList> rows = items.rows();
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        bool okA = false;
        bool okB = false;
        const qlonglong x = data::variantText(a[0]).trimmed().toLongLong(&okA);
        const qlonglong y = data::variantText(b[0]).trimmed().toLongLong(&okB);
        if (okA != okB) {
            return okA;  // numbers first
        }
        return okA ? x < y : data::variantText(a[0]) < data::variantText(b[0]);
    });
    return data::RecordSet(items.columns(), rows);
}
