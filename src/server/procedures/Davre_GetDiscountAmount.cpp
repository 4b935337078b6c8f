#include <cmath>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"

// ('IdNum', 'category') -> Discount: the admission's discount lines (revenue 'CF', counted as
// positive amounts) of that charge category (0 when none, never null). Inferred: a discount
// line belongs to the category of its item's classification, else to drugs when it was given
// at the pharmacy (location '20'), else to X-ray, laboratory and others.
DAVRELON_PROCEDURE(Davre_GetDiscountAmount) {
    const QString id = data::args::text(args, 0);
    const QString category = data::args::text(args, 1);
    const QString bill = server::proc::billTable(id);
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT B.LocationID, C.ChargeType, COALESCE(B.Amount, 0) AS Amount FROM ") +
            bill +
            QStringLiteral(" B LEFT JOIN Davrelon.tbMedItemClass C ON C.RevenueCode = B.RevenueID "
                           "AND C.ItemCode = B.ItemID WHERE B.IDNum = ? AND B.RevenueID = 'CF'"),
        {id});
    double total = 0.0;
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (server::proc::billingCategory(QString(), rs.at(row, 0).toString(),
                                          rs.at(row, 1).toString()) == category) {
            total += std::abs(rs.at(row, 2).toDouble());
        }
    }
    return server::proc::oneRow({QStringLiteral("Discount")}, {total});
}
