/*
 * Reads a doctor's rows in an admission's computation, picks one role's fee from them, and turns
 * an optional fee into a result of one row or none.
 */
#include "server/procedures/DoctorRoleFees.h"

#include "data/Db.h"

namespace server::proc {

RoleFees computedRoleFees(data::Db& db, const QString& idNum, const QString& doctor,
                          const QString& role, Fee fee) {
    // A null fee reads as 0, so a matching row still yields an amount.
    const data::RecordSet rows = db.open(
        QStringLiteral("SELECT TRIM(COALESCE(DocType, '')) AS DocType, COALESCE(%1, 0) AS Fee "
                       "FROM Davrelon.tbMedActualDoctor WHERE IDNum = ? AND DoctorID = ? "
                       "ORDER BY DocType")
            .arg(fee == Fee::Actual ? QStringLiteral("ActualPF") : QStringLiteral("DavrelonPF")),
        {idNum, doctor});
    RoleFees out;
    out.rows = rows.recordCount();
    for (int r = 0; r < out.rows; ++r) {
        // Without a role, two rows match nothing: neither fee can be preferred.
        const bool theRole = role.isEmpty()
                                 ? out.rows == 1
                                 : rows.at(r, QStringLiteral("DocType")).toString() == role;
        if (theRole && !out.ofRole) {
            out.ofRole = rows.at(r, QStringLiteral("Fee")).toDouble();
        }
    }
    // Rows "C" and "P3" asked for "C" give a fee but false here; no rows give true and no fee.
    out.billedFeeIsTheRoles = out.rows == 0 || (out.rows == 1 && out.ofRole.has_value());
    return out;
}

data::RecordSet amountRow(std::optional<double> amount) {
    data::RecordSet result({QStringLiteral("Amount")});
    if (amount) {
        result.addRow({*amount});
    }
    return result;
}

}  // namespace server::proc
