/*
 * Reads one billing line and returns its amount without the sign, taking the table from the last
 * character of the trimmed number.
 */
#include "data/modTemp_CFAmount.h"

#include <cmath>

#include "data/Db.h"
#include "data/Session.h"

namespace modTemp {

double GetCFAmount(const QString& IdNum) {
    const QString id = IdNum.trimmed();
    // The empty test must come first, as back() needs a character; an empty number goes to the
    // out-patient table.
    const bool inPatient = !id.isEmpty() && id.back().isDigit();
    const data::RecordSet rs = data::connection().open(
        inPatient ? QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount FROM "
                                   "Billing.tbBillDailyBill WHERE IDNum = ? AND RevenueID = 'CF'")
                  : QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount FROM "
                                   "Billing.tbBillOPDailyOut WHERE IDNum = ? AND RevenueID = 'CF'"),
        {id});
    return rs.recordCount() > 0 ? std::abs(rs.toDouble(QStringLiteral("Amount"))) : 0.0;
}

}  // namespace modTemp
