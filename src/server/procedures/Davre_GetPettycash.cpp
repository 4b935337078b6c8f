#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> DatePaid, ORNumber, paymentfor, Entry: the admission's petty-cash vouchers,
// the latest saved first (the voucher window shows the first row). Only the newest is read.
DAVRELON_PROCEDURE(Davre_GetPettycash) {
    return db.open(QStringLiteral("SELECT DatePaid, ORNumber, PaymentFor AS paymentfor, Entry "
                                  "FROM Davrelon.tbMedPettyCash WHERE IDNum = ? "
                                  "ORDER BY SavedDate DESC LIMIT 1"),
                   {data::args::trimmed(args, 0)});
}
