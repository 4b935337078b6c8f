#include "data/Db.h"
#include "data/DoctorReceiptParts.h"
#include "data/Procedures.h"

// A doctor's fee payment from the insurer, in the doctors' payments table, one row per
// (admission, doctor, receipt, doctor's row of the claim). 14 values ('IdNum', 'doctorCode',
// 'userCode', amount, 'OR', 'datePaid', taxRate, wTax, net, VAT, taxablePF, 'APV', insurerPF,
// withDeduction): the row is written whole (inserted when missing) with the server's time as
// DatePosted. 5 values (the first five): the row's user and amount are set (inserted, other
// columns empty, when missing) and the rest is left. Either may be followed by the doctor's
// row of the claim (`DocType`, "P", "S2" ...): a doctor in two roles has a payment for each.
// Without it the payment is the doctor's under the receipt, whatever the role. With it, the
// doctor's payments under the receipt that name no role he holds (recorded before the role was
// kept) are first recorded on the roles data::doctorMoney puts them on, each role's part on its
// own row, as the payment window shows them. An amount of 0 leaves no row: the row's payment
// under the receipt is removed, none is added. Inferred.
DAVRELON_PROCEDURE(Davre_SaveDoctorPFPayment) {
    using data::args::number;
    using data::args::text;
    const bool shortForm = args.size() <= 6;
    const qsizetype roleAt = shortForm ? 5 : 14;
    const QString role = args.size() > roleAt ? data::args::trimmed(args, roleAt) : QString();
    const QString id = text(args, 0);
    const QString doctor = text(args, 1);
    const QString receipt = text(args, 4);
    data::Transaction tx(db);
    QString match = QStringLiteral("IDNum = ? AND DocCode = ? AND ORNumber = ?");
    QVariantList key{id, doctor, receipt};
    const auto exists = [&] {
        return db.open(
                     QStringLiteral("SELECT IDNum FROM Davrelon.tbMedDoctorPayment WHERE ") + match,
                     key)
                   .recordCount() > 0;
    };
    if (!role.isEmpty()) {
        match += QStringLiteral(" AND DocType = ?");
        key << role;
        data::doctorMoney::recordUnnamedOnRoles(db, id, doctor, receipt);
    }
    if (number(args, 3) == 0.0) {
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedDoctorPayment WHERE ") + match, key);
        tx.commit();
        return {};
    }
    if (!exists()) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, "
                                  "ORNumber, DocType) VALUES (?, ?, ?, ?)"),
                   {id, doctor, receipt, role.isEmpty() ? QVariant() : QVariant(role)});
    }
    QVariantList values{text(args, 2), number(args, 3)};
    if (shortForm) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET UserID = ?, Amount = ? "
                                  "WHERE ") +
                       match,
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
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET UserID = ?, Amount = ?, "
                                  "DatePaid = ?, TaxRate = ?, WTax = ?, Net = ?, VAT = ?, "
                                  "TaxablePF = ?, APV = ?, DavrelonPF = ?, WithDeduction = ?, "
                                  "DatePosted = ? WHERE ") +
                       match,
                   values + key);
    }
    tx.commit();
    return {};
}
