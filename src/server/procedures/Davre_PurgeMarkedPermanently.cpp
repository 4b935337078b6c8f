#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ClaimRows.h"

// ('IdNum', 'EmployeeCode') -> removes a claim marked for purging for good: every row of the
// claims database keyed by its admission number, the logs excepted (the audit, computation and
// transmittal-removal logs keep their rows), in one transaction, and writes the audit row
// "Purged <IdNum>" in it. A claim that is not marked for purging is left alone (inferred: the
// purge window only sends marked claims).
//
// The mark is read by the statement that removes the claim's own row, inside the transaction:
// a claim another workstation unmarks before that statement keeps every row, and an unmark that
// comes later waits for the purge and then finds no claim.
DAVRELON_PROCEDURE(Davre_PurgeMarkedPermanently) {
    const QString id = data::args::text(args, 0);
    data::Transaction tx(db);
    const int claims = db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedPatient "
                                                 "WHERE IDNum = ? AND ForPurging = '1'"),
                                  {id});
    if (claims < 1) {
        return {};  // not marked (any more): nothing was removed
    }
    const QString user = data::args::text(args, 1);
    server::deleteClaimRows(db, id, user, computation::lineVersions::Change::Purged);
    data::writeAuditRow(db, user, QStringLiteral("Purged ") + id, id);
    tx.commit();
    return {};
}
