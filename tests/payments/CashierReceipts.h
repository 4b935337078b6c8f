#pragma once

#include <QString>
#include <QStringList>

#include "data/Db.h"

namespace testing_support {

// The cashier holds each receipt (the insurer's, in the default book) with the amount given, so
// that payments may be posted under it.
inline void cashierHolds(data::Db& db, const QStringList& receipts, double amount = 100000) {
    for (const QString& receipt : receipts) {
        db.execute(
            "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES (?, "
            "'PHIC', 'PH', ?)",
            {receipt, amount});
    }
}

}  // namespace testing_support
