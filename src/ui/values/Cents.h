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

// A number of cents as the amount a column stores: the double nearest to it, the one that
// reading the amount's text gives.
inline double amountOfCents(qint64 cents) {
    return static_cast<double>(cents) / 100.0;
}

// An amount a save computed (a difference, a remainder) to the cent, as it stores it: SQLite keeps
// the REAL it is given, so 5,564.06 less 5,564.06 reached through other sums would otherwise be
// stored as -1.8e-12 where PostgreSQL's NUMERIC stores 0.
inline double toCent(double amount) {
    return amountOfCents(centsOf(amount));
}

}  // namespace ui
