#include "server/procedures/ComputedShares.h"

#include <QStringList>
#include <cmath>

#include "data/ClaimMoney.h"
#include "data/Db.h"

namespace server {

namespace {

double shareCents(double v) {
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

std::array<double, 4> computedCategoryShares(data::Db& db, const QString& idNum) {
    // The hospital's claim of each category (data::claimMoney): the computation's shares, else
    // what the claim form claims of each (its purchases outside the hospital are no charge of
    // the bill).
    const data::SqlName id("?");
    QStringList columns;
    QVariantList values;
    for (int c = 1; c <= 4; ++c) {
        columns << data::claimMoney::hospitalClaimOfCategorySql(id, c);
        values << idNum.trimmed() << idNum.trimmed();
    }
    const data::RecordSet a =
        db.open(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), values);
    std::array<double, 4> shares{};
    for (size_t c = 0; c < shares.size(); ++c) {
        shares[c] = shareCents(a.at(0, static_cast<int>(c)).toDouble());
    }
    return shares;
}

}  // namespace server
