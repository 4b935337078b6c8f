#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/procedures/DoctorRoleFees.h"

// ('IdNum', 'doctorCode'[, 'role']) -> Amount: the doctor's billed professional fee on the
// admission. Inferred: the sum of the admission's doctors' fee lines (revenue 'MD') of that
// doctor's item code; when none is billed, the actual fee of the saved computation; no row when
// neither is known. The bill keeps one fee for the doctor whatever the roles: it is the fee of
// a doctor the computation holds in one role at most (the role given, when one is, being that
// one). Of a doctor the computation holds in several roles, the fee is its row of the role given
// (the computation's actual fee of that role); without a role, or of a role the doctor does not
// hold there, no row: a role's fee is never another role's.
DAVRELON_PROCEDURE(Davre_GetPF) {
    const QString id = data::args::text(args, 0);
    const QString doctor = data::args::text(args, 1);
    const server::proc::RoleFees computed = server::proc::computedRoleFees(
        db, id, doctor, data::args::trimmed(args, 2), server::proc::Fee::Actual);
    if (!computed.billedFeeIsTheRoles) {
        return server::proc::amountRow(computed.ofRole);
    }
    const QString bill = server::proc::billTable(id);
    const data::RecordSet billed =
        db.open(QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(Amount), 0) AS Amount FROM ") +
                    bill + QStringLiteral(" WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'MD'"),
                {id, doctor});
    if (billed.toInt(QStringLiteral("N")) > 0) {
        return server::proc::oneRow({QStringLiteral("Amount")},
                                    {billed.toDouble(QStringLiteral("Amount"))});
    }
    return server::proc::amountRow(computed.ofRole);
}
