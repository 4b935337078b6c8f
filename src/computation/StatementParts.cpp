#include "computation/StatementParts.h"

#include "computation/ProportionalCents.h"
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
    std::vector<qint64> cents;
    std::vector<qint64> lineCents;
    cents.reserve(charges.size());
    qint64 given = 0;
    bool above = false;
    for (size_t i = 0; i < charges.size(); ++i) {
        const qint64 part =
            i + 1 == charges.size()
                ? whole - given
                : (total == 0 ? 0 : ui::centsOf(ui::Round(share * charges[i] / total, 2)));
        given += part;
        cents.push_back(part);
        lineCents.push_back(ui::centsOf(charges[i]));
        above = above || part > lineCents.back();
    }
    // A share within its lines' charges puts no line above its own: where the rounding left
    // the last line more than its charge, the share is split in exact proportion instead.
    if (above) {
        if (const auto exact = proportionalCents(whole, lineCents)) {
            cents = *exact;
        }
    }
    std::vector<double> parts;
    parts.reserve(cents.size());
    for (const qint64 part : cents) {
        parts.push_back(ui::amountOfCents(part));
    }
    return parts;
}

}  // namespace computation
