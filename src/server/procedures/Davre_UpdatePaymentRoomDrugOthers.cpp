#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'OR', roomBoard, drugs, others, operatingRoom, tax, 'datePaid', 'UserID',
// 'PaymentOrder', 'APVNumber') -> stores the split of one payment of the claim (found by its
// receipt and order) with its tax, date, user and voucher number.
DAVRELON_PROCEDURE(Davre_UpdatePaymentRoomDrugOthers) {
    using data::args::number;
    using data::args::text;
    const QDate paid = data::args::date(args, 7);
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPayment SET RoomBoardAmt = ?, DrugAmt = ?, "
                              "OthersAmt = ?, ORAmt = ?, Tax = ?, DatePaid = ?, UserID = ?, "
                              "APVNum = ? WHERE IDNum = ? AND ORNumber = ? AND PaymentOrder = ?"),
               {number(args, 2), number(args, 3), number(args, 4), number(args, 5), number(args, 6),
                paid.isValid() ? QVariant(paid) : QVariant(), text(args, 8), text(args, 10),
                text(args, 0), text(args, 1), text(args, 9)});
    return {};
}
