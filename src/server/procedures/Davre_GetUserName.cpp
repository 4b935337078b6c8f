#include "data/Db.h"
#include "data/Procedures.h"

// ('EmployeeCode') -> UserName: the employee's printed name, first name, middle initial with
// a point, last name ("JUAN D. CRUZ"; the initial is left out when there is no middle name).
// No row for an unknown code. Inferred.
DAVRELON_PROCEDURE(Davre_GetUserName) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT FirstName, MiddleName, LastName FROM Password.tbPasswordMain "
                       "WHERE EmployeeID = ?"),
        {data::args::text(args, 0)});
    data::RecordSet result({QStringLiteral("UserName")});
    if (rs.recordCount() > 0) {
        const QString first = rs.text(QStringLiteral("FirstName")).trimmed();
        const QString middle = rs.text(QStringLiteral("MiddleName")).trimmed();
        const QString last = rs.text(QStringLiteral("LastName")).trimmed();
        QStringList parts;
        if (!first.isEmpty()) {
            parts << first;
        }
        if (!middle.isEmpty()) {
            parts << middle.left(1) + QStringLiteral(".");
        }
        if (!last.isEmpty()) {
            parts << last;
        }
        result.addRow({parts.join(QLatin1Char(' '))});
    }
    return result;
}
