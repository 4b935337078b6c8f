#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'OR', 'datePaid', 'paymentFor', 'entry') -> records a petty-cash voucher; every
// voucher is kept (the newest is read back). A date that is not a date (the empty mask) is
// stored as no date.
DAVRELON_PROCEDURE(Davre_InsertPettyCash) {
    using data::args::text;
    const QDate paid = data::args::date(args, 2);
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPettyCash (IDNum, ORNumber, DatePaid, "
                              "PaymentFor, Entry, SavedDate) VALUES (?, ?, ?, ?, ?, ?)"),
               {text(args, 0), text(args, 1), paid.isValid() ? QVariant(paid) : QVariant(),
                text(args, 3), text(args, 4), db.serverNow()});
    return {};
}
