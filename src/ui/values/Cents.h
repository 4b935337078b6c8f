#pragma once

#include <QtGlobal>
#include <cmath>

namespace ui {

// An amount summed in floating point (a SUM over the REAL values SQLite keeps, a difference of
// two such sums) in whole cents, halves away from zero. A decision on such an amount (an unpaid
// bill, a receipt's money left, paid in full) compares its cents, so that 29,644.28 less
// 29,644.28 is settled on every engine (its double is 3.6e-12).
inline qint64 centsOf(double amount) {
    return std::llround(amount * 100.0);
}

}  // namespace ui
