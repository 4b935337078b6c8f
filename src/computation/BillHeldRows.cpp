/*
 * Filters and updates a window's rows by an earlier reading of the bill: an unchanged reading
 * returns them untouched, otherwise each row is dropped, refigured or copied by its line number.
 */
#include "computation/BillHeldRows.h"

#include <map>

namespace computation {

data::RecordSet rowsTheBillHolds(
    const data::RecordSet& rows, const QString& lineColumn, const BillReading& reading,
    const std::function<void(const data::RecordSet& rows, QVariantList& row,
                             const BillLineChange& change)>& now) {
    if (reading.unchanged()) {
        return rows;
    }
    // Points into the reading's own lines, so no change is copied.
    std::map<int, const BillLineChange*> changes;
    for (const BillLineChange& c : reading.lines) {
        changes[c.lineNo] = &c;
    }
    const int line = rows.fieldIndex(lineColumn);
    data::RecordSet held(rows.columns());
    for (QVariantList row : rows.rows()) {
        const int lineNo = row.value(line).toInt();
        // A reversal whose reversed line has no change keeps its row, since that line's row still
        // shows its figures without the reversal.
        if (const auto reversed = reading.reversals.find(lineNo);
            reversed != reading.reversals.end() && changes.contains(reversed->second)) {
            continue;  // read with the line it reverses
        }
        const auto change = changes.find(lineNo);
        if (change != changes.end()) {
            if (change->second->kind != BillLineChange::Kind::Changed) {
                continue;  // no longer claimed
            }
            now(rows, row, *change->second);
        }
        held.addRow(std::move(row));
    }
    return held;
}

}  // namespace computation
