#include "claims/DoctorOrderMoves.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "claims/DoctorRules.h"

namespace claims {

namespace {

// Whether a row of the grid holds anything past its label.
bool orderRowHoldsText(const CellTexts& grid, int row) {
    if (row < 0 || row >= grid.rowCount())
        return false;
    const QStringList& cells = grid.rows[row];
    for (int c = 1; c < cells.size(); ++c) {
        if (!cells[c].trimmed().isEmpty())
            return true;
    }
    return false;
}

// The row's texts past its label put into another row, whose label stays.
void putOrderRow(CellTexts& into, int row, const QStringList& cells) {
    QStringList& target = into.rows[row];
    for (int c = 1; c < target.size(); ++c)
        target[c] = c < cells.size() ? cells[c] : QString();
}

}  // namespace

MovedDoctorRows moveDoctorRows(const CellTexts& grid, const std::vector<DoctorRoleMove>& moves,
                               DoctorGrid shape) {
    MovedDoctorRows out;
    out.rows = grid;
    QHash<int, int> movedTo;  // row left -> row taken
    QSet<int> taken;
    std::vector<DoctorRoleMove> unshown;
    for (const DoctorRoleMove& move : moves) {
        const int to = rowOfRoleCode(move.to, shape);
        if (to <= 0 || to >= grid.rowCount())
            continue;
        const int from = rowOfRoleCode(move.from, shape);
        if (taken.contains(to)) {
            out.notShown.push_back(move);  // a role given twice: the first keeps it
        } else if (from > 0 && from < grid.rowCount() && !movedTo.contains(from) &&
                   grid.at(from, 1).trimmed() == move.code.trimmed()) {
            movedTo.insert(from, to);
            taken.insert(to);
        } else {
            unshown.push_back(move);
        }
    }
    // The rows left are emptied first, so that two doctors trading roles each find the other's
    // row free.
    for (auto it = movedTo.cbegin(); it != movedTo.cend(); ++it)
        putOrderRow(out.rows, it.key(), {});
    for (auto it = movedTo.cbegin(); it != movedTo.cend(); ++it) {
        const int to = it.value();
        if (!movedTo.contains(to) && orderRowHoldsText(grid, to))
            out.displaced << to;
        putOrderRow(out.rows, to, grid.rows[it.key()]);
    }
    std::sort(out.displaced.begin(), out.displaced.end());
    for (const DoctorRoleMove& move : unshown) {
        const int to = rowOfRoleCode(move.to, shape);
        if (!taken.contains(to) && !orderRowHoldsText(out.rows, to)) {
            taken.insert(to);
            out.toFill.emplace_back(to, move);
        } else {
            out.notShown.push_back(move);
        }
    }
    return out;
}

}  // namespace claims
