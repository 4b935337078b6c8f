#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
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

// The forms under which one official receipt may be stored: as given, with "OR" in front or
// without it, and, for a number ending in "N", without the "N" ("OR123" and "123" are one
// receipt).
QStringList receiptForms(const QString& orNumber);
// "ORNumber IN (?, ?, ...)" for the forms of a receipt, with its values appended to params.
QString receiptMatch(const QString& column, const QString& orNumber, QVariantList& params);

}  // namespace data
