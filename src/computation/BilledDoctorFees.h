// A computation's doctors' fees within what the bill holds now (data/DoctorFeesWithinBill.h): the
// computation windows as they open the claim, and every save of the computation, which reads the
// bill in its own transaction.
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "computation/CaseRateSave.h"
#include "data/DoctorFeesWithinBill.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace computation {

using data::doctorMoney::BilledFeeChange;
using data::doctorMoney::BilledRoleFee;
using data::doctorMoney::roleFeesWithinBill;

// A computation's doctors' rows within the bill as it stands now.
struct DoctorFeesWithinBill {
    // The rows as given, the lowered ones with their Actual fee, insurer share and case parts
    // (the second case keeping its part as far as the share covers it, the first taking the rest;
    // the whole share the first case's without a second case rate) written as "########0.00".
    std::vector<DoctorFeeRow> rows;
    // Each row the bill lowered, in the rows' order.
    std::vector<BilledFeeChange> changes;
};

// The coded rows of `rows` (a doctor's rows by his code, his roles in role order) within the
// doctors' fee lines of the claim `idNum` as the bill holds them now (roleFeesWithinBill), read in
// one statement. Reads only.
DoctorFeesWithinBill doctorFeesWithinBill(data::Db& db, const QString& idNum,
                                          const std::vector<DoctorFeeRow>& rows,
                                          bool secondCaseRate);

// What the clerk is told of the rows the bill lowered, each with its fee lines, its Actual fee and
// its PhilHealth fee before and now; "" when none was.
QString billedFeeChangesMessage(const std::vector<BilledFeeChange>& changes);

}  // namespace computation
