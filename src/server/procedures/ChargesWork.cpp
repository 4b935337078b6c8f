#include "server/procedures/ChargesWork.h"

#include "data/Db.h"
#include "data/Procedures.h"

namespace server {

void fillChargesWork(data::Db& db, const QVariantList& args, const QString& billTable) {
    const QString idNum = data::args::text(args, 0);
    const QString user = data::args::text(args, 1);
    // Inferred: the admission's billing lines but the insurer's shares ('SS', 'MF'), with the
    // revenue centre's name; a discount line ('CF') carries its amount as a discount. The
    // insurer's share of an item (distributed lines, else the statement-of-account lines) goes
    // with the item's first line. The category is the item's charge type, else room and board
    // for 'RA', operating room for 'OR', professional fees for 'MD', discounts for 'CF', drugs
    // for the pharmacy's lines (location '20') and others for the rest.
    const QString sql = QStringLiteral(R"(
        INSERT INTO Davrelon.tbMedRepCharges
          (IDNum, UserID, RevenueID, RevenueName, ItemCode, Description, RefNum, TransDate,
           Quantity, Amount, Discount, PHICAmount, Position, LineNo)
        SELECT B.IDNum, ?, B.RevenueID, R.ItemName, B.ItemID, COALESCE(B.Description, ''),
               B.RefNum, B.TransDate, COALESCE(B.Quantity, 0),
               CASE WHEN B.RevenueID = 'CF' THEN 0 ELSE COALESCE(B.Amount, 0) END,
               CASE WHEN B.RevenueID = 'CF' THEN ABS(COALESCE(B.Amount, 0)) ELSE 0 END,
               CASE WHEN ROW_NUMBER() OVER (PARTITION BY B.RevenueID, B.ItemID
                                            ORDER BY B.TransDate, B.RefNum) = 1
                    THEN COALESCE(
                      (SELECT SUM(X.PHICAmount) FROM Davrelon.Davre_Compensable X
                        WHERE X.IDNum = B.IDNum AND X.Code = B.ItemID
                          AND X.RevenueID = B.RevenueID),
                      (SELECT SUM(S.PHICAmount) FROM Davrelon.tbMedSOA S
                        WHERE S.IDNum = B.IDNum AND S.Code = B.ItemID
                          AND S.RevenueID = B.RevenueID), 0)
                    ELSE 0 END,
               COALESCE(NULLIF(IC.ChargeType, ''),
                        CASE WHEN B.RevenueID = 'RA' THEN '1'
                             WHEN B.RevenueID = 'OR' THEN '4'
                             WHEN B.RevenueID = 'MD' THEN '5'
                             WHEN B.RevenueID = 'CF' THEN '6'
                             WHEN B.LocationID = '20' THEN '2'
                             ELSE '3' END),
               ROW_NUMBER() OVER (ORDER BY B.TransDate, B.RevenueID, B.ItemID, B.RefNum)
        FROM %1 B
        LEFT JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID
        LEFT JOIN Davrelon.tbMedItemClass IC
               ON IC.RevenueCode = B.RevenueID AND IC.ItemCode = B.ItemID
        WHERE B.IDNum = ? AND B.RevenueID NOT IN ('SS', 'MF'))")
                            .arg(billTable);
    db.execute(sql, {user, idNum});
}

}  // namespace server
