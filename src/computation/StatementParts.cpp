#include "computation/StatementParts.h"

#include "ui/values/Conversions.h"

namespace computation {

std::vector<double> statementParts(double share, const std::vector<double>& charges) {
    double total = 0;
    for (const double charge : charges) {
        total += charge;
    }
    std::vector<double> parts;
    parts.reserve(charges.size());
    double given = 0;
    for (size_t i = 0; i < charges.size(); ++i) {
        const double part = i + 1 == charges.size()
                                ? share - given
                                : (total == 0 ? 0.0 : ui::Round(share * charges[i] / total, 2));
        given += part;
        parts.push_back(part);
    }
    return parts;
}

}  // namespace computation
