#include "data/Db.h"
#include "data/Procedures.h"

// A doctor's fee payment from the insurer, in the doctors' payments table, one row per
// (admission, doctor, receipt). 14 values ('IdNum', 'doctorCode', 'userCode', amount, 'OR',
// 'datePaid', taxRate, wTax, net, VAT, taxablePF, 'APV', insurerPF, withDeduction): the row
// is written whole (inserted when missing) with the server's time as DatePosted. 5 values
// (the first five): the row's user and amount are set (inserted, other columns empty, when
// missing) and the rest is left. Inferred.
DAVRELON_PROCEDURE(Davre_SaveDoctorPFPayment) {
    using data::args::number;
    using data::args::text;
    const QString id = text(args, 0);
    const QString doctor = text(args, 1);
    const QString receipt = text(args, 4);
    const QVariantList key{id, doctor, receipt};
    data::Transaction tx(db);
    const bool exists = db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedDoctorPayment "
                                               "WHERE IDNum = ? AND DocCode = ? AND ORNumber = ?"),
                                key)
                            .recordCount() > 0;
    if (!exists) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, "
                                  "ORNumber) VALUES (?, ?, ?)"),
                   key);
    }
    QVariantList values{text(args, 2), number(args, 3)};
    if (args.size() <= 5) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET UserID = ?, Amount = ? "
                                  "WHERE IDNum = ? AND DocCode = ? AND ORNumber = ?"),
                   values + key);
    } else {
        const QDate paid = data::args::date(args, 5);
        values << (paid.isValid() ? QVariant(paid) : QVariant()) << number(args, 6)
               << number(args, 7) << number(args, 8) << number(args, 9) << number(args, 10)
               << text(args, 11) << number(args, 12)
               << (number(args, 13) != 0.0 ||
                           text(args, 13).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0
                       ? 1
                       : 0)
               << db.serverNow();
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET UserID = ?, Amount = ?, "
                           "DatePaid = ?, TaxRate = ?, WTax = ?, Net = ?, VAT = ?, "
                           "TaxablePF = ?, APV = ?, DavrelonPF = ?, WithDeduction = ?, "
                           "DatePosted = ? WHERE IDNum = ? AND DocCode = ? AND ORNumber = ?"),
            values + key);
    }
    tx.commit();
    return {};
}
