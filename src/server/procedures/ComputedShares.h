#pragma once

#include <QString>
#include <array>
#include <vector>

#include "data/DoctorRoleShares.h"

// The insurer's shares that a saved computation gives an admission's hospital charges, and
// how the statements of account spread them over their lines.
namespace server {

// The insurer's share of charge categories 1 to 4 (room and board, drugs and medicines,
// X-ray, laboratory and others, operating room) in the admission's saved computation
// (Davrelon.tbMedActual), to the cent; for a claim never computed, its claim form's hospital
// column (tbMedClaim, as data::claimMoney counts it); all 0 when it has neither.
std::array<double, 4> computedCategoryShares(data::Db& db, const QString& idNum);

// A share spread over charges in proportion to them (data/DoctorRoleShares.h).
using data::spreadShare;

}  // namespace server
