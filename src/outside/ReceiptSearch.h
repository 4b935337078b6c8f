#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "state/InsurerReceipts.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace outside {

// One official receipt of the cashier under one account: its number, the latest day it was
// written on and the sum of its lines.
struct CashierReceipt {
    QString number;
    QDate date;
    ui::Money amount;
};

// The receipts the cashier wrote for the insurer's payments from the start day to the end day,
// both whole: one per account and receipt number. Where the hospital's cashier takes the
// insurer's payments decides which lines count: cash payments of medical and professional fees,
// check payments of the insurer's patient account, or else the lines of the insurer's accounts.
QList<CashierReceipt> cashierReceipts(data::Db& db, const QDate& start, const QDate& end,
                                      state::InsurerReceipts where);

}  // namespace outside
