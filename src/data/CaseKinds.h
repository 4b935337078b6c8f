#pragma once

#include <QString>

#include "data/SqlName.h"

namespace data {

// The condition that a claim (the tbMedPatient row named by alias) belongs to a case kind of
// the transmittal lists of sites with case kinds: "1" no operating-room record nor charge, "2"
// an operation except a voluntary member (type 5) without a case-rate package, any other an
// operation of a voluntary member without one.
QString caseKindCondition(const QString& kind, SqlName alias);

}  // namespace data
