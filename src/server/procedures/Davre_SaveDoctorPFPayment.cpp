#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// A doctor's fee payment from the insurer, in the doctors' payments table, one row per
// (admission, doctor, receipt). 14 values ('IdNum', 'doctorCode', 'userCode', amount, 'OR',
// 'datePaid', taxRate, wTax, net, VAT, taxablePF, 'APV', insurerPF, withDeduction): the row
// is written whole (inserted when missing) with the server's time as DatePosted. 5 values
// (the first five): the row's user and amount are set (inserted, other columns empty, when
// missing) and the rest is left. Inferred.
DAVRELON_PROCEDURE(Davre_SaveDoctorPFPayment) {
    using server::proc::numberArg;
    using server::proc::trimmedArg;
    const QString id = trimmedArg(args, 0);
    const QString doctor = trimmedArg(args, 1);
    const QString receipt = trimmedArg(args, 4);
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
    QVariantList values{trimmedArg(args, 2), numberArg(args, 3)};
    if (args.size() <= 5) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET UserID = ?, Amount = ? "
                                  "WHERE IDNum = ? AND DocCode = ? AND ORNumber = ?"),
                   values + key);
    } else {
        const QDate paid = server::proc::dateArg(args, 5);
        values << (paid.isValid() ? QVariant(paid) : QVariant()) << numberArg(args, 6)
               << numberArg(args, 7) << numberArg(args, 8) << numberArg(args, 9)
               << numberArg(args, 10) << trimmedArg(args, 11) << numberArg(args, 12)
               << (numberArg(args, 13) != 0.0 ||
                           trimmedArg(args, 13).compare(QStringLiteral("True"),
                                                        Qt::CaseInsensitive) == 0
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
