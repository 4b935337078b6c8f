#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"

// ('IdNum', 'category') -> HMO: the HMO share of the admission's billed items of that charge
// category (0 when none, never null). Inferred: an item's category is that of its billing line
// (see billingCategory).
DAVRELON_PROCEDURE(Davre_GetHMOAmount) {
    const QString id = data::args::text(args, 0);
    const QString category = data::args::text(args, 1);
    const QString bill = server::proc::billTable(id);
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT H.RevenueID, (SELECT MAX(B.LocationID) FROM ") + bill +
            QStringLiteral(" B WHERE B.IDNum = H.IDNum AND B.ItemID = H.ItemID AND B.RevenueID = "
                           "H.RevenueID) AS LocationID, C.ChargeType, COALESCE(H.HMO, 0) AS HMO "
                           "FROM Billing.tbBillHMOChargesDetailed H LEFT JOIN "
                           "Davrelon.tbMedItemClass C ON C.RevenueCode = H.RevenueID "
                           "AND C.ItemCode = H.ItemID WHERE H.IDNum = ?"),
        {id});
    double total = 0.0;
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (server::proc::billingCategory(rs.at(row, 0).toString(), rs.at(row, 1).toString(),
                                          rs.at(row, 2).toString()) == category) {
            total += rs.at(row, 3).toDouble();
        }
    }
    return server::proc::oneRow({QStringLiteral("HMO")}, {total});
}
