#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum', 'doctorCode') -> Amount: the doctor's billed professional fee on the admission.
// Inferred: the sum of the admission's doctors' fee lines (revenue 'MD') of that doctor's
// item code; when none is billed, the actual fee of the saved computation; no row when neither
// is known.
DAVRELON_PROCEDURE(Davre_GetPF) {
    const QString id = data::args::text(args, 0);
    const QString doctor = data::args::text(args, 1);
    const QString bill = server::proc::billTable(id);
    const data::RecordSet billed =
        db.open(QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(Amount), 0) AS Amount FROM ") +
                    bill + QStringLiteral(" WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'MD'"),
                {id, doctor});
    if (billed.toInt(QStringLiteral("N")) > 0) {
        return server::proc::oneRow({QStringLiteral("Amount")},
                                    {billed.toDouble(QStringLiteral("Amount"))});
    }
    return db.open(QStringLiteral("SELECT COALESCE(ActualPF, 0) AS Amount "
                                  "FROM Davrelon.tbMedActualDoctor "
                                  "WHERE IDNum = ? AND DoctorID = ? LIMIT 1"),
                   {id, doctor});
}
