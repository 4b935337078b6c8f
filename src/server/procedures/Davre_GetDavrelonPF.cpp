#include "data/Db.h"
#include "data/Procedures.h"
#include "server/procedures/DoctorRoleFees.h"

// ('IdNum', 'doctorCode'[, 'role']) -> Amount: the insurer's share of the doctor's fee on the
// admission. Inferred: the share of the saved computation; when the doctor is not in it (in the
// role given, when one is), the share on the doctor's row of the claim form (of that role); no
// row when neither is known. A doctor holds a row per role: without a role the fee is the
// doctor's only row's, none when the doctor holds several roles, so that a role's fee is never
// another role's.
DAVRELON_PROCEDURE(Davre_GetDavrelonPF) {
    const QString id = data::args::text(args, 0);
    const QString doctor = data::args::text(args, 1);
    const QString role = data::args::trimmed(args, 2);
    const server::proc::RoleFees computed =
        server::proc::computedRoleFees(db, id, doctor, role, server::proc::Fee::Insurer);
    if (computed.ofRole) {
        return server::proc::amountRow(computed.ofRole);
    }
    if (computed.rows > 0 && role.isEmpty()) {
        return server::proc::amountRow(std::nullopt);  // several roles, none named
    }
    QString sql = QStringLiteral(
        "SELECT COALESCE(DavrelonPF, 0) AS Amount FROM Davrelon.tbMedDoctors "
        "WHERE IDNum = ? AND DocCode = ?");
    QVariantList values{id, doctor};
    if (!role.isEmpty()) {
        sql += QStringLiteral(" AND DocType = ?");
        values << role;
    }
    const data::RecordSet rows = db.open(sql + QStringLiteral(" LIMIT 2"), values);
    if (rows.recordCount() != 1) {
        return server::proc::amountRow(std::nullopt);
    }
    return server::proc::amountRow(rows.toDouble(QStringLiteral("Amount")));
}
