#pragma once

#include <QList>
#include <QString>
#include <utility>
#include <vector>

#include "claims/ClaimInput.h"
#include "claims/Era.h"

namespace claims {

// A doctor's row that the order of the attending doctors ("Update Doctor Type") gave another
// role: the doctor and the role codes the row left and took ("P", "S2", ...; trimmed, in
// capitals; "" for a row that held no role).
struct DoctorRoleMove {
    QString code;
    QString from;
    QString to;
};

// Claim entry's doctors grid after an update of the order: only the doctors' roles change. The
// row of a doctor the update moved (his code in the row of the role he left) goes whole to the
// row of the role he took, with everything it holds (what the clerk typed since the claim was
// opened, the stored services and date); every other row stays as it is. A row that stays where
// a moved doctor comes (one the clerk filled since the claim was stored: the update moves stored
// roles only) gives way; it is answered in `displaced`.
struct MovedDoctorRows {
    // The grid's texts after the moves, row by row (column 0, the labels, as they were).
    CellTexts rows;
    // Rows of the grid as it was whose texts gave way to a moved doctor.
    QList<int> displaced;
    // Moves of doctors the grid did not show in the role they left, with the row of the role
    // they took, where that row is free.
    std::vector<std::pair<int, DoctorRoleMove>> toFill;
    // Moves of doctors the grid did not show, whose new role's row is taken.
    std::vector<DoctorRoleMove> notShown;
};
MovedDoctorRows moveDoctorRows(const CellTexts& grid, const std::vector<DoctorRoleMove>& moves,
                               DoctorGrid shape);

}  // namespace claims
