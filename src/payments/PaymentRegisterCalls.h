#pragma once

#include <QString>
#include <QVariantList>

// The procedures behind the payment registers' lists, chosen as the register window's filters
// stand.
namespace payments {

struct RegisterCall {
    QString procedure;
    QVariantList args;
};

// The receipts (receipts True) or vouchers, of every member type (allTypes) or of the code, with
// the period (withPeriod) or without: the period texts go only to the period lists, the code
// only to the lists of one member type.
RegisterCall registerListCall(bool withPeriod, bool allTypes, bool receipts, const QString& code,
                              const QString& search, const QString& start, const QString& end);

// The claims paid under one receipt (receipts True) or voucher, of every member type or of the
// code; the number without blanks at either end.
RegisterCall registerBreakdownCall(bool receipts, bool allTypes, const QString& number,
                                   const QString& code);

}  // namespace payments
