#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "data/Numbering.h"

namespace data {

class Db;

// The payments of a claim are numbered by a counter of their own admission ("PaymentOrder").
// Payments were also posted before the counter existed, so every drawing passes the largest
// numeric order stored. An order is never given twice, not even after a delete.
Counter paymentOrderCounter(const QString& idKey);

// Adds one insurer payment of the admission inside the transaction open on db: the next order,
// the net amount, date (a null value for none), receipt, user, tax and the server time. Returns
// the order given.
QString insertPayment(Db& db, const QString& idKey, const QVariant& amount,
                      const QVariant& datePaid, const QString& orNumber, const QString& userId,
                      const QVariant& tax);

}  // namespace data
