#include "server/procedures/ComputedShares.h"

#include <algorithm>
#include <cmath>

#include "data/Db.h"

namespace server {

namespace {

double shareCents(double v) {
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

std::array<double, 4> computedCategoryShares(data::Db& db, const QString& idNum) {
    std::array<double, 4> shares{};
    data::RecordSet a = db.open(
        QStringLiteral("SELECT COALESCE(MedRoomBoard, 0), COALESCE(MedDrug, 0), "
                       "COALESCE(MedOthers, 0), COALESCE(MedOR, 0) FROM Davrelon.tbMedActual "
                       "WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (a.recordCount() == 0) {
        // A claim never computed: what its claim form claims of each category (the claimed
        // purchases outside the hospital are no charge of its bill).
        a = db.open(QStringLiteral("SELECT COALESCE(ClaimRoomBoard, 0), COALESCE(ClaimDrug, 0), "
                                   "COALESCE(ClaimOthers, 0), COALESCE(ClaimOR, 0) FROM "
                                   "Davrelon.tbMedClaim WHERE IDNum = ?"),
                    {idNum.trimmed()});
    }
    for (size_t c = 0; a.recordCount() > 0 && c < shares.size(); ++c) {
        shares[c] = shareCents(a.at(0, static_cast<int>(c)).toDouble());
    }
    return shares;
}

std::vector<double> spreadShare(double share, const std::vector<double>& charges) {
    std::vector<double> parts(charges.size(), 0.0);
    double total = 0;
    for (double c : charges) {
        total += std::max(0.0, c);
    }
    share = shareCents(share);
    if (share == 0 || total <= 0) {
        return parts;
    }
    size_t last = 0;
    for (size_t i = 0; i < charges.size(); ++i) {
        const double part = std::max(0.0, charges[i]);
        if (part > 0) {
            const double given = shareCents(share * part / total);
            parts[i] += given;
            share -= given;
            total -= part;
            last = i;
        }
    }
    parts[last] = shareCents(parts[last] + share);
    return parts;
}

}  // namespace server
