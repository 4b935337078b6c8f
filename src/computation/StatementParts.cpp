#include "computation/StatementParts.h"

#include "ui/values/Cents.h"
#include "ui/values/Conversions.h"

namespace computation {

std::vector<double> statementParts(double share, const std::vector<double>& charges) {
    double total = 0;
    for (const double charge : charges) {
        total += charge;
    }
    // In cents, so that the last line's remainder is a whole number of cents too.
    const qint64 whole = ui::centsOf(share);
    std::vector<double> parts;
    parts.reserve(charges.size());
    qint64 given = 0;
    for (size_t i = 0; i < charges.size(); ++i) {
        const qint64 part =
            i + 1 == charges.size()
                ? whole - given
                : (total == 0 ? 0 : ui::centsOf(ui::Round(share * charges[i] / total, 2)));
        given += part;
        parts.push_back(ui::amountOfCents(part));
    }
    return parts;
}

}  // namespace computation
