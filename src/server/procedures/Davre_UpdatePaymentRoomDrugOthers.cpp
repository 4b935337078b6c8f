#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum', 'OR', roomBoard, drugs, others, operatingRoom, tax, 'datePaid', 'UserID',
// 'PaymentOrder', 'APVNumber') -> stores the split of one payment of the claim (found by its
// receipt and order) with its tax, date, user and voucher number.
DAVRELON_PROCEDURE(Davre_UpdatePaymentRoomDrugOthers) {
    using server::proc::keyArg;
    using server::proc::numberArg;
    const QDate paid = server::proc::dateArg(args, 7);
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPayment SET RoomBoardAmt = ?, DrugAmt = ?, "
                              "OthersAmt = ?, ORAmt = ?, Tax = ?, DatePaid = ?, UserID = ?, "
                              "APVNum = ? WHERE IDNum = ? AND ORNumber = ? AND PaymentOrder = ?"),
               {numberArg(args, 2), numberArg(args, 3), numberArg(args, 4), numberArg(args, 5),
                numberArg(args, 6), paid.isValid() ? QVariant(paid) : QVariant(), keyArg(args, 8),
                keyArg(args, 10), keyArg(args, 0), keyArg(args, 1), keyArg(args, 9)});
    return {};
}
