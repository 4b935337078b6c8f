/*
 * Sorts billing lines into charge categories and totals one category of an admission. The rule
 * stands twice, as C++ for rows already read and as an SQL CASE built on the same codes, so a
 * changed branch or order has to change in both. A total comes from the first source that has
 * something, even when that gives 0 for the category asked.
 */
#include "server/TempActualAmounts.h"

#include <QStringList>

#include "computation/ClaimedCharges.h"
#include "data/BillCodes.h"
#include "data/Db.h"
#include "server/ProcedureSupport.h"

namespace server::proc {

namespace {

// The codes the category rule reads: the revenue codes of room and board, the pharmacy and the
// operating room, the pharmacy's location and the mark of an item not counted for the insurer.
const QLatin1String kRoomAndBoard("RA");
// Revenue codes are compared after upper-casing, so these stay in capitals; they also go between
// quotes in the SQL text, so none may hold a quote.
const QLatin1String kPharmacy("PH");
const QLatin1String kOperatingRoom("OR");
const QLatin1String kPharmacyLocation("20");
const QLatin1String kNotCounted("N");

bool isChargeType(const QString& type) {
    return type == QLatin1String("1") || type == QLatin1String("2") || type == QLatin1String("3") ||
           type == QLatin1String("4");
}

}  // namespace

QString billingCategory(const QString& revenueId, const QString& locationId,
                        const QString& chargeType, const QString& compensable) {
    const QString revenue = revenueId.trimmed().toUpper();
    // Tested before the classification: a line of another kind gives "" even when its item has a
    // charge type.
    if (data::billCodes::kindOf(revenue) != data::billCodes::Kind::HospitalCharge) {
        return QStringLiteral("");
    }
    // Outranks the charge type: an item marked "N" with type "2" gives "N".
    if (compensable.trimmed() == kNotCounted) {
        return kNotCounted;
    }
    const QString type = chargeType.trimmed();
    // A type of "1" to "4" wins over the place, so type "3" at location "20" stays "3"; a blank or
    // other type falls through.
    if (isChargeType(type)) {
        return type;
    }
    if (revenue == kRoomAndBoard) {
        return QStringLiteral("1");
    }
    // The order decides at location "20": 'RA' has already left as "1", while 'OR' becomes "2"
    // here and never reaches its own test.
    if (revenue == kPharmacy || locationId.trimmed() == kPharmacyLocation) {
        return QStringLiteral("2");
    }
    if (revenue == kOperatingRoom) {
        return QStringLiteral("4");
    }
    return QStringLiteral("3");
}

namespace {

QString categorySql(QLatin1String revenueId, QLatin1String locationId, QLatin1String chargeType,
                    QLatin1String compensable) {
    // A NULL column, as an outer join leaves for an unclassified item, becomes '' and matches no
    // code, so the later branches decide.
    const auto text = [](QLatin1String column) {
        return QStringLiteral("TRIM(COALESCE(%1, ''))").arg(column);
    };
    const QString revenue = QStringLiteral("UPPER(%1)").arg(text(revenueId));
    QString sql = QStringLiteral("CASE ");
    if (!compensable.isEmpty()) {
        sql += QStringLiteral("WHEN %1 = '%2' THEN '%2' ").arg(text(compensable), kNotCounted);
    }
    // CASE takes the first match, so the branches keep the order of billingCategory.
    return sql + QStringLiteral(
                     "WHEN %1 IN ('1', '2', '3', '4') THEN %1 "
                     "WHEN %2 = '%3' THEN '1' WHEN %2 = '%4' OR %5 = '%6' THEN '2' "
                     "WHEN %2 = '%7' THEN '4' ELSE '3' END")
                     .arg(text(chargeType), revenue, kRoomAndBoard, kPharmacy, text(locationId),
                          kPharmacyLocation, kOperatingRoom);
}

}  // namespace

QString billingCategorySql(data::SqlName revenueId, data::SqlName locationId,
                           data::SqlName chargeType) {
    // The empty column name leaves out the 'N' branch.
    return categorySql(revenueId.text(), locationId.text(), chargeType.text(), QLatin1String());
}

QString billingCategorySql(data::SqlName revenueId, data::SqlName locationId,
                           data::SqlName chargeType, data::SqlName compensable) {
    return categorySql(revenueId.text(), locationId.text(), chargeType.text(), compensable.text());
}

data::RecordSet tempActualTotal(data::Db& db, const QString& category, const QString& idNum,
                                const QString& userId) {
    const QStringList columns{QStringLiteral("Total")};
    if (const auto slashing = computation::slashingClaimedAmounts(db, idNum, userId)) {
        return oneRow(columns, {slashing->value(category.trimmed())});
    }
    // N counts the user's lines of every position: with lines in "1" only, category "2" gets 0 and
    // the bill is not read.
    const data::RecordSet lines = db.open(
        QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(CASE WHEN Position = ? THEN Amount "
                       "ELSE 0 END), 0) AS Total FROM Davrelon.davre_dumptable "
                       "WHERE idnum = ? AND UserID = ?"),
        {category, idNum, userId});
    if (lines.toInt(QStringLiteral("N")) > 0) {
        return oneRow(columns, {lines.toDouble(QStringLiteral("Total"))});
    }
    if (category == QLatin1String("5")) {
        // Outside purchases are no billing lines: those entered on the claim form, else those of
        // the claim's computation.
        const data::RecordSet entered =
            db.open(QStringLiteral("SELECT COALESCE(ActualOutside, 0) AS Total "
                                   "FROM Davrelon.tbMedClaim WHERE IDNum = ?"),
                    {idNum});
        // An entered row decides even when its amount is NULL, which reads as 0.
        if (entered.recordCount() > 0) {
            return oneRow(columns, {entered.toDouble(QStringLiteral("Total"))});
        }
        const data::RecordSet computed = db.open(
            QStringLiteral("SELECT COALESCE(DrugsOutside, 0) + COALESCE(LabOutside, 0) AS Total "
                           "FROM Davrelon.tbMedActual WHERE IDNum = ?"),
            {idNum});
        return oneRow(
            columns,
            {computed.recordCount() > 0 ? computed.toDouble(QStringLiteral("Total")) : 0.0});
    }
    const QString table = billTable(idNum);
    // The left join keeps lines whose item has no classification; the columns are read by position
    // below, so their order matters.
    const data::RecordSet bill = db.open(
        QStringLiteral("SELECT B.RevenueID, B.LocationID, B.Amount, C.ChargeType, C.Compensable "
                       "FROM ") +
            table +
            QStringLiteral(" B LEFT JOIN Davrelon.tbMedItemClass C ON C.RevenueCode = "
                           "B.RevenueID AND C.ItemCode = B.ItemID WHERE B.IDNum = ?"),
        {idNum});
    double total = 0.0;
    for (int row = 0; row < bill.recordCount(); ++row) {
        // Lines of other kinds give "" and items not counted give "N", so neither enters the total
        // of a numbered category.
        if (billingCategory(bill.at(row, 0).toString(), bill.at(row, 1).toString(),
                            bill.at(row, 3).toString(), bill.at(row, 4).toString()) == category) {
            total += bill.at(row, 2).toDouble();
        }
    }
    return oneRow(columns, {total});
}

}  // namespace server::proc
