#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum', 'OR', 'datePaid', 'paymentFor', 'entry') -> records a petty-cash voucher; every
// voucher is kept (the newest is read back). A date that is not a date (the empty mask) is
// stored as no date.
DAVRELON_PROCEDURE(Davre_InsertPettyCash) {
    using server::proc::trimmedArg;
    const QDate paid = server::proc::dateArg(args, 2);
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedPettyCash (IDNum, ORNumber, DatePaid, "
                       "PaymentFor, Entry, SavedDate) VALUES (?, ?, ?, ?, ?, ?)"),
        {trimmedArg(args, 0), trimmedArg(args, 1), paid.isValid() ? QVariant(paid) : QVariant(),
         trimmedArg(args, 3), trimmedArg(args, 4), db.serverNow()});
    return {};
}
