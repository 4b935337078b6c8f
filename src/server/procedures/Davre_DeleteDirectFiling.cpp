#include "data/Db.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "server/ClaimRows.h"

// ('IdNum') -> deletes a direct filer's claim: its claim header and every row of the claims
// database keyed by its number (forms, diagnoses, computation, doctors, payments), in one
// transaction, without an audit row. Only a direct filer's number (ending in "D") is accepted:
// any other number is refused with an error and nothing is deleted, so that an in-patient or
// out-patient claim can never be removed through this door.
DAVRELON_PROCEDURE(Davre_DeleteDirectFiling) {
    const QString id = data::args::trimmed(args, 0);
    if (!id.endsWith(QLatin1Char('D'))) {
        throw data::DbError(
            QStringLiteral("Only a direct filer's claim (a number ending in \"D\") can be "
                           "deleted here; %1 is not one.")
                .arg(id.isEmpty() ? QStringLiteral("an empty number") : id));
    }
    data::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedPatient WHERE IDNum = ?"), {id});
    server::deleteClaimRows(db, id, QString(), computation::lineVersions::Change::Deleted);
    tx.commit();
    return {};
}
