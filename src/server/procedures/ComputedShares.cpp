#include "server/procedures/ComputedShares.h"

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

}  // namespace server
