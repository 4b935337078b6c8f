/*
 * Both forms of the balance rule, the per-line test and the SQL condition, are delegated to
 * data::billCodes, which supplies the codes.
 */
#include "server/HospitalBalance.h"

#include "data/BillCodes.h"

namespace server {

bool isHospitalBalanceLine(const QString& revenueId) {
    return data::billCodes::isHospitalBalanceLine(revenueId);
}

QString hospitalBalanceLines(QVariantList& params) {
    using data::billCodes::Kind;
    return data::billCodes::ofKindsSql("RevenueID", {Kind::HospitalCharge, Kind::HospitalDiscount},
                                       params);
}

}  // namespace server
