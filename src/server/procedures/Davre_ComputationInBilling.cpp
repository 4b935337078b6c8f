#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> IDNum, one row when billing holds the admission's computation: the
// registration of the admission or visit carries an invoice number (its bill is closed). No row
// otherwise. Inferred.
DAVRELON_PROCEDURE(Davre_ComputationInBilling) {
    const QString id = data::args::trimmed(args, 0);
    return db.open(QStringLiteral("SELECT IDNum FROM ") + server::proc::registrationTable(id) +
                       QStringLiteral(" WHERE IDNum = ? AND InvoiceNumber IS NOT NULL "
                                      "AND TRIM(InvoiceNumber) <> ''"),
                   {id});
}
