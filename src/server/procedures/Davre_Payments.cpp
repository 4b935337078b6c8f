#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/PaymentOrders.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"
#include "data/ReceiptForms.h"
#include "server/ProcedureSupport.h"
#include "ui/values/Money.h"

// The insurer's payments of a claim (Davrelon.tbMedPayment): added, changed, dated, listed and
// removed. A payment is found by its admission and order; a receipt number matches every form
// it is stored under ("OR123" and "123" are one receipt).

namespace {

ui::Money paymentsMoneyArg(const QVariantList& args, int i) {
    const QVariant v = data::args::value(args, i);
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) {
        return ui::Money();
    }
    return ui::Money(data::args::number(args, i));
}

QVariant paymentsDateArg(const QVariantList& args, int i) {
    const QDate date = data::args::date(args, i);
    return date.isValid() ? QVariant(date) : QVariant();
}

}  // namespace

// ('IdNum', amount, 'date', 'OR', 'EmployeeCode', 'tax') -> adds the payment under the next
// order of the admission; one row PaymentOrder, DatePaid, Tax.
DAVRELON_PROCEDURE(Davre_InsertPayment) {
    const QVariant paid = paymentsDateArg(args, 2);
    const ui::Money tax = paymentsMoneyArg(args, 5);
    data::Transaction tx(db);
    const QString order = data::insertPayment(
        db, data::args::trimmed(args, 0), paymentsMoneyArg(args, 1).toVariant(), paid,
        data::args::trimmed(args, 3), data::args::text(args, 4), tax.toVariant());
    tx.commit();
    return server::proc::oneRow(
        {QStringLiteral("PaymentOrder"), QStringLiteral("DatePaid"), QStringLiteral("Tax")},
        {order, paid, tax.toDouble()});
}

// ('IdNum', amount, 'date', 'newOR', 'oldOR', 'EmployeeCode', 'order'[, 'tax']) -> changes the
// payment of that order (under the old receipt when one is given): amount, date, receipt, user,
// and the tax when sent.
DAVRELON_PROCEDURE(Davre_EditPayment) {
    QVariantList params{paymentsMoneyArg(args, 1).toVariant(), paymentsDateArg(args, 2),
                        data::args::trimmed(args, 3), data::args::text(args, 5)};
    QString sql = QStringLiteral(
        "UPDATE Davrelon.tbMedPayment SET Amount = ?, DatePaid = ?, ORNumber = ?, UserID = ?");
    if (args.size() > 7) {
        sql += QStringLiteral(", Tax = ?");
        params << paymentsMoneyArg(args, 7).toVariant();
    }
    sql += QStringLiteral(" WHERE IDNum = ? AND PaymentOrder = ?");
    params << data::args::trimmed(args, 0) << data::args::trimmed(args, 6);
    const QString oldReceipt = data::args::trimmed(args, 4);
    if (!oldReceipt.isEmpty()) {
        sql += QStringLiteral(" AND ") +
               data::receiptMatch(QStringLiteral("ORNumber"), oldReceipt, params);
    }
    db.execute(sql, params);
    return {};
}

// ('mm/dd/yyyy', 'OR') -> every payment under the receipt takes the date.
DAVRELON_PROCEDURE(Davre_UpdateAllPaymentsWithOR) {
    QVariantList params{paymentsDateArg(args, 0)};
    const QString sql =
        QStringLiteral("UPDATE Davrelon.tbMedPayment SET DatePaid = ? WHERE ") +
        data::receiptMatch(QStringLiteral("ORNumber"), data::args::trimmed(args, 1), params);
    db.execute(sql, params);
    return {};
}

// ('IdNum', 'OR'[, installments '1'/'0'[, 'order']]) -> removes the admission's payments under
// the receipt: with an order, that payment only; with installments, the last one; else all.
DAVRELON_PROCEDURE(Davre_DeletePayments) {
    const QString idNum = data::args::trimmed(args, 0);
    const QString order = data::args::trimmed(args, 3);
    QVariantList params{idNum};
    QString where =
        QStringLiteral("IDNum = ? AND ") +
        data::receiptMatch(QStringLiteral("ORNumber"), data::args::trimmed(args, 1), params);
    if (!order.isEmpty()) {
        where += QStringLiteral(" AND PaymentOrder = ?");
        params << order;
    } else if (data::args::number(args, 2) == 1) {
        QVariantList lastParams = params;
        data::RecordSet rows =
            db.open(QStringLiteral("SELECT PaymentOrder FROM Davrelon.tbMedPayment WHERE ") + where,
                    lastParams);
        qint64 last = -1;
        QString lastOrder;
        for (; !rows.eof(); rows.moveNext()) {
            const QString o = rows.text(QStringLiteral("PaymentOrder")).trimmed();
            if (o.toLongLong() > last) {
                last = o.toLongLong();
                lastOrder = o;
            }
        }
        where += QStringLiteral(" AND PaymentOrder = ?");
        params << lastOrder;
    }
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedPayment WHERE ") + where, params);
    return {};
}

// ('OR') -> DatePaid, ORNumber of the payments already under the receipt, earliest posted first.
DAVRELON_PROCEDURE(Davre_ValidateORPayment) {
    QVariantList params;
    const QString sql =
        QStringLiteral("SELECT DatePaid, ORNumber FROM Davrelon.tbMedPayment WHERE ") +
        data::receiptMatch(QStringLiteral("ORNumber"), data::args::trimmed(args, 0), params) +
        QStringLiteral(" ORDER BY DatePosted, IDNum, PaymentOrder LIMIT 1");
    return db.open(sql, params);
}

// ('OR', 'MM/dd/yyyy') -> the payments under the receipt: admission, patient name, confinement,
// date paid, amount, claim, status, and the payment's order (hidden by the window).
DAVRELON_PROCEDURE(Davre_LoadListORPayment) {
    QVariantList params;
    // The claim and what is paid of it as every payment window counts them (data::claimMoney).
    const data::SqlName claimOf("y.IDNum");
    const QString sql =
        QStringLiteral(
            "SELECT y.IDNum, y.PaymentOrder, y.DatePaid, y.Amount, p.LastName, p.FirstName, "
            "p.MiddleName, p.AdmDate, p.DcrDate, %1 AS Claim, %2 AS Paid "
            "FROM Davrelon.tbMedPayment y LEFT JOIN Davrelon.tbMedPatient p ON p.IDNum = y.IDNum "
            "WHERE ")
            .arg(data::claimMoney::hospitalClaimSql(claimOf),
                 data::claimMoney::hospitalPaidSql(claimOf)) +
        data::receiptMatch(QStringLiteral("y.ORNumber"), data::args::trimmed(args, 0), params) +
        QStringLiteral(" ORDER BY y.DatePosted, y.IDNum, y.PaymentOrder LIMIT 5000");
    data::RecordSet rows = db.open(sql, params);
    data::RecordSet result({QStringLiteral("Adm #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Confinement"), QStringLiteral("Date Paid"),
                            QStringLiteral("Amount"), QStringLiteral("Claim"),
                            QStringLiteral("Status"), QStringLiteral("PaymentOrder")});
    const QString day = QStringLiteral("MM/dd/yyyy");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const ui::Money claim = ui::Money::fromVariant(rows.value(QStringLiteral("Claim")));
        const ui::Money paid = ui::Money::fromVariant(rows.value(QStringLiteral("Paid")));
        const QString status = paid < claim    ? QStringLiteral("Under Paid")
                               : paid == claim ? QStringLiteral("Fully Paid")
                                               : QStringLiteral("Over Paid");
        result.addRow(
            {rows.text(QStringLiteral("IDNum")), server::proc::listName(rows),
             rows.isNull(QStringLiteral("AdmDate"))
                 ? QString()
                 : rows.toDateTime(QStringLiteral("AdmDate")).toString(day) + QStringLiteral("-") +
                       rows.toDateTime(QStringLiteral("DcrDate")).toString(day),
             rows.toDateTime(QStringLiteral("DatePaid")).toString(day),
             ui::Money::fromVariant(rows.value(QStringLiteral("Amount"))).toDouble(),
             claim.toDouble(), status, rows.text(QStringLiteral("PaymentOrder")).trimmed()});
    }
    return result;
}

// ('IdNum') -> the doctors' fee payments of the claim by receipt: ORNumber, DatePaid, Payment,
// APV, Voucher (no nulls). The fee payments register when the claim has rows there, else the
// paid doctor rows of the claim.
DAVRELON_PROCEDURE(Davre_LoadOR_PFPayment) {
    const QString idNum = data::args::trimmed(args, 0);
    const bool registered =
        db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? "
                               "LIMIT 1"),
                {idNum})
            .recordCount() > 0;
    const QString sql =
        registered ? QStringLiteral(
                         "SELECT COALESCE(ORNumber, '') AS ORNumber, MAX(DatePaid) AS DatePaid, "
                         "COALESCE(SUM(Amount), 0) AS Payment, COALESCE(MAX(APV), '') AS APV, "
                         "COALESCE(MAX(Voucher), '') AS Voucher FROM Davrelon.tbMedDoctorPayment "
                         "WHERE IDNum = ? GROUP BY ORNumber ORDER BY MAX(DatePaid), ORNumber")
                   : QStringLiteral(
                         "SELECT COALESCE(ORNumber, '') AS ORNumber, MAX(DatePaid) AS DatePaid, "
                         "COALESCE(SUM(Payment), 0) AS Payment, '' AS APV, "
                         "COALESCE(MAX(Voucher), '') AS Voucher FROM Davrelon.tbMedDoctors "
                         "WHERE IDNum = ? AND COALESCE(Payment, 0) <> 0 GROUP BY ORNumber "
                         "ORDER BY MAX(DatePaid), ORNumber");
    data::RecordSet rows = db.open(sql, {idNum});
    data::RecordSet result({QStringLiteral("ORNumber"), QStringLiteral("DatePaid"),
                            QStringLiteral("Payment"), QStringLiteral("APV"),
                            QStringLiteral("Voucher")});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        result.addRow(
            {rows.text(QStringLiteral("ORNumber")),
             rows.toDateTime(QStringLiteral("DatePaid")).toString(QStringLiteral("MM/dd/yyyy")),
             ui::Money::fromVariant(rows.value(QStringLiteral("Payment"))).toDouble(),
             rows.text(QStringLiteral("APV")), rows.text(QStringLiteral("Voucher"))});
    }
    return result;
}

// ('OR', 'IdNum', posted) -> removes the claim's doctors' fee payments under the receipt: the
// register's rows, and the payment on the claim's doctor rows.
DAVRELON_PROCEDURE(Davre_DeletePFPayments) {
    const QString receipt = data::args::trimmed(args, 0);
    const QString idNum = data::args::trimmed(args, 1);
    data::Transaction tx(db);
    QVariantList params{idNum};
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND ") +
                   data::receiptMatch(QStringLiteral("ORNumber"), receipt, params),
               params);
    QVariantList doctorParams{idNum};
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctors SET Payment = NULL, ORNumber = NULL, "
                              "DatePaid = NULL WHERE IDNum = ? AND ") +
                   data::receiptMatch(QStringLiteral("ORNumber"), receipt, doctorParams),
               doctorParams);
    tx.commit();
    return {};
}

// ('IdNum', flag, 'mm/dd/yyyy', amount, 'voucher', 'debitMemo', doctorAmount) -> the claim's
// refund: flag, date, amounts refunded, voucher and debit memo numbers.
DAVRELON_PROCEDURE(Davre_UpdatePaymentRefund) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET IsRefunded = ?, RefundDate = ?, "
                              "TotalRefunded = ?, VoucherNum = ?, DebitMemo = ?, "
                              "DoctorRefunded = ? WHERE IDNum = ?"),
               {static_cast<int>(data::args::number(args, 1)), paymentsDateArg(args, 2),
                paymentsMoneyArg(args, 3).toVariant(), data::args::trimmed(args, 4),
                data::args::trimmed(args, 5), paymentsMoneyArg(args, 6).toVariant(),
                data::args::trimmed(args, 0)});
    return {};
}
