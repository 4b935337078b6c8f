#include "computation/PrintedLineShare.h"

#include <algorithm>

#include "ui/values/Cents.h"

namespace computation {

double printedLineShare(double storedShare, double amountNow) {
    const qint64 line = std::max<qint64>(ui::centsOf(amountNow), 0);
    return ui::centsOf(storedShare) <= line ? storedShare : ui::amountOfCents(line);
}

}  // namespace computation
