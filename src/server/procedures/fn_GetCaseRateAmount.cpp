#include "data/CaseRatePackages.h"
#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'kind') -> CaseAmount: the case-rate amount of the computed claim. Inferred: kind
// 3 is the hospital share of both case rates, any other kind (6) the whole amount; the first
// case rate counts Amount - PF (hospital) and PF times its multiplier, the second its shares
// (data::packages::secondCaseRateShares) times its multiplier. No row when the claim has no
// computation.
DAVRELON_PROCEDURE(fn_GetCaseRateAmount) {
    const QString id = data::args::text(args, 0);
    const bool hospitalOnly = data::args::text(args, 1) == QLatin1String("3");
    const data::RecordSet claim =
        db.open(QStringLiteral("SELECT COALESCE(PackageID, 1) AS PackageID, "
                               "COALESCE(PackageIDSecondary, 1) AS PackageIDSecondary, "
                               "COALESCE(FirstMultiplier, 1) AS FirstMultiplier, "
                               "COALESCE(SecondMultiplier, 1) AS SecondMultiplier "
                               "FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                {id});
    data::RecordSet result({QStringLiteral("CaseAmount")});
    if (claim.recordCount() < 1) {
        return result;
    }
    const auto multiplier = [&](const QString& column) {
        const int m = claim.toInt(column);
        return m == 0 ? 1 : m;
    };
    const auto package = [&](int packageId) {
        return db.open(
            QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount, COALESCE(PF, 0) AS PF, "
                           "COALESCE(MedRoomBoard, 0) AS MedRoomBoard, "
                           "COALESCE(HCIPercentage, 0) AS HCIPercentage, "
                           "COALESCE(PFPercentage, 0) AS PFPercentage "
                           "FROM Davrelon.tbMedPackage WHERE PackageID = ?"),
            {packageId});
    };
    double amount = 0.0;
    const int first = claim.toInt(QStringLiteral("PackageID"));
    if (first > 1) {
        const data::RecordSet p = package(first);
        if (p.recordCount() > 0) {
            const double whole = p.toDouble(QStringLiteral("Amount"));
            const double pf = p.toDouble(QStringLiteral("PF"));
            amount +=
                (hospitalOnly ? whole - pf : whole) * multiplier(QStringLiteral("FirstMultiplier"));
        }
    }
    const int second = claim.toInt(QStringLiteral("PackageIDSecondary"));
    if (second > 1) {
        const data::RecordSet p = package(second);
        if (p.recordCount() > 0) {
            const data::packages::SecondCaseRateShares shares =
                data::packages::secondCaseRateShares(p);
            amount += (hospitalOnly ? shares.hospital : shares.hospital + shares.pf) *
                      multiplier(QStringLiteral("SecondMultiplier"));
        }
    }
    result.addRow({amount});
    return result;
}
