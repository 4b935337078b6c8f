#pragma once

#include <QString>

#include "data/RecordSet.h"
#include "data/SqlName.h"

namespace data {
class Db;
}

namespace server::proc {

// Total (result column) of one charge category of an admission as one user prepared it for a
// computation: the user's slashing rows of the claim when there are any (the amounts still
// claimed of that position), otherwise the user's charge lines of the claim of that position,
// otherwise the category total of the admission's billing lines.
data::RecordSet tempActualTotal(data::Db& db, const QString& category, const QString& idNum,
                                const QString& userId);

// The category ("1" room and board, "2" drugs, "3" X-ray, laboratory and others, "4" operating
// room) of a billing line, "N" for an item classified as not counted for the insurer, or ""
// for lines that are not hospital charges (doctors' fees, insurer shares, discounts). The one
// rule of a line's category: the computation's category totals, its work rows, the slashing
// lists, the statement of account, the manual allocation, the charges statement, the HMO
// shares and the demo all take it from here. The item's classification when it has one, else
// by where it was charged: room and board ('RA') 1; the pharmacy's lines 2, drugs and
// medicines: those charged under its revenue code 'PH' wherever they were charged (a ward's
// stock) and those charged at its location '20' under any other code (a discount it gave);
// the operating room ('OR') 4; every other line 3.
QString billingCategory(const QString& revenueId, const QString& locationId,
                        const QString& chargeType, const QString& compensable = QString());

// The same rule as an SQL expression over the columns named, for a statement that classifies
// the lines it reads, for lines of the hospital's charges only (the statement leaves the other
// kinds out, data::billCodes::ofKindsSql): with the item's compensable mark, "N" for an item
// not counted; without it, as billingCategory without one. Binds nothing.
QString billingCategorySql(data::SqlName revenueId, data::SqlName locationId,
                           data::SqlName chargeType);
QString billingCategorySql(data::SqlName revenueId, data::SqlName locationId,
                           data::SqlName chargeType, data::SqlName compensable);

}  // namespace server::proc
