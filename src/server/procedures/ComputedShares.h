#pragma once

#include <QString>
#include <array>
#include <optional>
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

// Of charge categories 1 to 4, the charges on which the admission's saved computation stands its
// insurer amount above them (Davrelon.tbMedActual: the insurer amount above the actual charges,
// as where the hospital distributes the whole case rate above the bill); none of another
// category, nor of a claim never computed.
std::array<std::optional<double>, 4> sharesAboveChargesOn(data::Db& db, const QString& idNum);

// A category's share as a statement prints it over the category's lines (`charges`, what each
// claims now): spread in proportion (spreadShare); where the computation stands the share above
// the category's charges (`aboveOn`, sharesAboveChargesOn) and the lines still hold them, each
// part as spread, above its line; else each at most its line now (computation::shareWithinLine).
std::vector<double> printedCategoryParts(double share, const std::vector<double>& charges,
                                         std::optional<double> aboveOn);

}  // namespace server
