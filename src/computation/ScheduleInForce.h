#pragma once

#include <QString>
#include <optional>

#include "computation/BenefitSchedule.h"

namespace computation {

class clsNewRates;

// The benefit schedule in force for a claim before case rates, loaded into `rates`: the limits of
// the case type (O, I, C, D) and member category at the latest schedule date on or before the
// admission date (`admissionDate`, "MM/DD/YYYY"). The O.R. limit, when the category has O.R.
// rates: with relative units (`ruvPoints`, trimmed) the rate of the band that holds them among
// the bands of the case type's position (O 1, I 2, C 3, D 4), an empty text when none does;
// without units the band rate of that position. Nothing when no schedule is in force, or when no
// case type is chosen (the schedule of "O" is loaded all the same).
std::optional<ScheduleLimits> scheduleInForce(clsNewRates& rates, const QString& caseCode,
                                              int memberCategory, const QString& admissionDate,
                                              const QString& ruvPoints);

// How a drugs or others share is held to the schedule's fixed amount: after slashing the share
// becomes the lesser of the fixed amount and the claimable amount; on leaving the grid only a
// share above the claimable amount comes down (to the fixed amount when that is below the
// claimable amount, else to the claimable amount).
enum class ScheduleCap { LesserOfLimitAndClaimable, ShareAboveClaimable };

// The insurer cell after the cap: `claimable` (the "Actual" cell, thousands separators allowed,
// empty read as 0) and `share` (the insurer cell, empty read as 0); the result in the grid's
// plain two-decimal form, or `share` unchanged.
QString capShareToSchedule(ScheduleCap cap, double limit, const QString& claimable,
                           const QString& share);

}  // namespace computation
