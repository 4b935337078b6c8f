#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> a row when the admission's account is an HMO account. Inferred: the admission
// has billed items with an HMO share above 0.
DAVRELON_PROCEDURE(Davre_CheckIfHMOAccount) {
    return db.open(QStringLiteral("SELECT IDNum, ItemID, RevenueID, HMO "
                                  "FROM Billing.tbBillHMOChargesDetailed "
                                  "WHERE IDNum = ? AND HMO > 0 LIMIT 1"),
                   {data::args::text(args, 0)});
}
