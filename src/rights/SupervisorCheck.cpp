#include "rights/SupervisorCheck.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "data/modEncryption.h"
#include "state/Globals.h"

namespace rights {

bool supervisorAccountExists(const QStringList& departments, const QString& userId,
                             const QString& password) {
    const QString enciphered =
        modEncryption::EncryptString(QStringLiteral("E"), modEncryption::CipherKey(), password);
    QStringList marks;
    QVariantList params;
    for (const QString& d : departments) {
        marks << QStringLiteral("?");
        params << d;
    }
    params << QStringLiteral("A") << QStringLiteral("S") << data::lookup::key(userId) << enciphered;
    const data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT EmployeeID, Password FROM Password.tbPasswordMain "
                       "WHERE DepartmentID IN (%1) AND Right_Code1 = ? AND Right_Code2 = ? "
                       "AND EmployeeID = ? AND Password = ?")
            .arg(marks.join(QStringLiteral(", "))),
        params);
    return rs.recordCount() > 0;
}

}  // namespace rights
