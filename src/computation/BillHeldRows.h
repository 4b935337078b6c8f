#pragma once

#include <QVariantList>
#include <functional>

#include "computation/BillReading.h"
#include "data/RecordSet.h"

namespace computation {

// The rows of a window's list of a claim's bill lines (the distribution's, the over-medication's)
// that the bill holds as `reading` read it: a row of a line the bill no longer holds or holds at
// no amount left out; a row of a line billing changed given its figures now by `now`; a row of a
// reversal line whose reversed line is read changed left out (its figures are that line's now);
// the other rows as they are, in their order. `lineColumn` names the rows' line number column.
data::RecordSet rowsTheBillHolds(
    const data::RecordSet& rows, const QString& lineColumn, const BillReading& reading,
    const std::function<void(const data::RecordSet& rows, QVariantList& row,
                             const BillLineChange& change)>& now);

}  // namespace computation
