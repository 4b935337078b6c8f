/*
 * Caps a line's share at what the bill holds of it now, with amounts compared in whole cents so
 * that fractions of a cent cannot decide the outcome.
 */
#include "computation/PrintedLineShare.h"

#include <algorithm>

#include "ui/values/Cents.h"

namespace computation {

double shareWithinLine(double share, double amountNow) {
    // A negative amount counts as 0, so a share of 50.00 on a line now at -20.00 becomes 0.00.
    const qint64 line = std::max<qint64>(ui::centsOf(amountNow), 0);
    return ui::centsOf(share) <= line ? share : ui::amountOfCents(line);
}

double printedLineShare(double storedShare, std::optional<double> amountStored, double amountNow) {
    if (amountStored && ui::centsOf(*amountStored) > 0 &&
        ui::centsOf(amountNow) >= ui::centsOf(*amountStored)) {
        return storedShare;
    }
    return shareWithinLine(storedShare, amountNow);
}

}  // namespace computation
