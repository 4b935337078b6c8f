#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "data/RowVersions.h"

namespace data {

class Db;

// The insurer's classification of the master-file items (Davrelon.tbMedItemClass): counted
// "M" or not "N", charge type "1"-"4", category "A"-"D".
namespace itemclass {

// The fixed revenue codes of the charge-item centres: CT, INV, HS, LB, NU, PT, PA, XR, US.
const QStringList& chargeItemCodes();

// Which column a classification value sets: "ChargeType" for "1"-"4", "Category" for "A"-"D",
// "" for an empty value. Throws DbError for any other value.
QString columnOf(const QString& value);

// Records the item (code without trailing blanks) of the revenue code as counted ("M") or not
// ("N"); a value "1"-"4" sets its charge type, "A"-"D" its category, "" neither. The row is made
// when there is none. Throws DbError for an empty item code or a value of no column.
void save(Db& db, const QString& revenueCode, const QString& itemCode, const QString& compensable,
          const QString& value);

// "This item's classification", keyed by the revenue code it is classified under and the item
// code (without trailing blanks).
const rowVersions::RowKind& classKind();

// The twelve column names of an item list: Code, Description, M, NM, RB, PH, OT, OR, A, B, C,
// and D (the older window's NC when `ncColumn`).
QStringList markColumns(bool ncColumn);
// The columns of a list as the windows read it: the twelve, then RowVersion, the version of the
// item's classification (0 when it has none yet), which a click's save checks.
QStringList listColumns(bool ncColumn);

// One item as a row of those columns: "X" or "" for each mark; `nc`, when given, is the twelfth
// cell instead of the D mark.
QVariantList markRow(const QString& code, const QString& description, const QString& compensable,
                     const QString& chargeType, const QString& category,
                     const std::optional<QString>& nc = std::nullopt);

}  // namespace itemclass
}  // namespace data
