/*
 * Lists the cashier's receipts for the insurer's payments in a period. The place where those
 * payments are taken selects a fixed condition, which is joined into one grouped query; the dates
 * are bound as values, and each resulting row becomes one receipt.
 */
#include "outside/ReceiptSearch.h"

#include <QDateTime>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace outside {

namespace {

// The result is followed directly by AND in the query, so a condition that uses OR at its top
// level would need its own parentheses.
QString receiptSearchFilter(state::InsurerReceipts where) {
    switch (where) {
        case state::InsurerReceipts::CashMedicalAndProfessionalFees:
            return QStringLiteral("RevenueID IN ('MU', 'PM') AND IDNum = 'CASH'");
        case state::InsurerReceipts::CheckPaymentsOfInsurerAccount:
            return QStringLiteral("RevenueID = 'CP' AND IDNum = 'P12'");
        default:
            return QStringLiteral("IDNum IN ('PHGS', 'PHIC', 'PHOW')");
    }
}

}  // namespace

QList<CashierReceipt> cashierReceipts(data::Db& db, const QDate& start, const QDate& end,
                                      state::InsurerReceipts where) {
    // The upper bound is the start of the day after the end, so a line written at 23:30 on the
    // last day still counts. A number used under both PHIC and PHOW gives two receipts.
    const data::RecordSet rows =
        db.open(QStringLiteral("SELECT RefNum, MAX(TransDate) AS TransDate, SUM(Amount) AS Amount "
                               "FROM Billing.tbBillOPDailyOut WHERE ") +
                    receiptSearchFilter(where) +
                    QStringLiteral(" AND TransDate >= ? AND TransDate < ? "
                                   "GROUP BY IDNum, RefNum ORDER BY RefNum, IDNum"),
                {start.startOfDay(), end.addDays(1).startOfDay()});
    QList<CashierReceipt> receipts;
    receipts.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        receipts.append({rows.at(r, QStringLiteral("RefNum")).toString(),
                         rows.at(r, QStringLiteral("TransDate")).toDate(),
                         ui::Money::fromVariant(rows.at(r, QStringLiteral("Amount")))});
    }
    return receipts;
}

}  // namespace outside
