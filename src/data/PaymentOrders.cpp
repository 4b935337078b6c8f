/*
 * Numbers and stores the insurer payments of a claim. insertPayment draws the next order through
 * drawNumber, which calls back into the scan of stored orders here, then writes the row under that
 * number. Both steps share the caller's open transaction, so a rollback undoes the row and its
 * number together.
 */
#include "data/PaymentOrders.h"

#include <algorithm>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data {

namespace {

// PaymentOrder is text holding a whole number; anything else counts as 0.
qint64 paymentOrderNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace

Counter paymentOrderCounter(const QString& idKey) {
    return {QStringLiteral("PaymentOrder"), idKey, Counter::Stored::AlsoElsewhere, [idKey](Db& d) {
                qint64 largest = 0;
                // Orders are compared as numbers in code, because a text maximum would rank "9"
                // above "10".
                RecordSet rs = d.open(QStringLiteral("SELECT PaymentOrder FROM "
                                                     "Davrelon.tbMedPayment WHERE IDNum = ?"),
                                      {idKey});
                for (; !rs.eof(); rs.moveNext()) {
                    largest = std::max(largest,
                                       paymentOrderNumber(rs.text(QStringLiteral("PaymentOrder"))));
                }
                return largest;
            }};
}

QString insertPayment(Db& db, const QString& idKey, const QVariant& amount,
                      const QVariant& datePaid, const QString& orNumber, const QString& userId,
                      const QVariant& tax) {
    // With 7 the largest order stored and the counter moving from 4 to 5, the draw gives 8.
    // Without an open transaction it throws before anything is written.
    const QString order = QString::number(drawNumber(db, paymentOrderCounter(idKey)));
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, "
                              "Amount, DatePaid, UserID, DatePosted, Tax) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {idKey, orNumber, order, amount, datePaid, userId, db.serverNow(), tax});
    return order;
}

}  // namespace data
