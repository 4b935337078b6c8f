#pragma once

#include <QString>

#include "data/RecordSet.h"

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
// for lines that are not hospital charges (doctors' fees, insurer shares, discounts).
// Inferred: the item's classification when it has one, else by revenue centre ('RA' room,
// pharmacy location '20' drugs, 'OR' operating room, others 3).
QString billingCategory(const QString& revenueId, const QString& locationId,
                        const QString& chargeType, const QString& compensable = QString());

}  // namespace server::proc
