/*
 * Stores an item's classification and turns a classification into a row of X marks for the item
 * lists. Saving finds the column from the value itself, then updates the row and inserts one only
 * when the update touched none, both inside one transaction. The column names and the cells of
 * markRow agree by position only, so a change to one needs the same change to the other.
 */
#include "data/ItemClass.h"

#include "data/Db.h"
#include "data/DbError.h"
#include "data/LookupSupport.h"

namespace data::itemclass {

namespace {

QString itemClassMark(bool on) {
    return on ? QStringLiteral("X") : QStringLiteral("");
}

}  // namespace

const QStringList& chargeItemCodes() {
    static const QStringList codes{
        QStringLiteral("CT"), QStringLiteral("INV"), QStringLiteral("HS"),
        QStringLiteral("LB"), QStringLiteral("NU"),  QStringLiteral("PT"),
        QStringLiteral("PA"), QStringLiteral("XR"),  QStringLiteral("US")};
    return codes;
}

QString columnOf(const QString& value) {
    static const QString chargeTypes = QStringLiteral("1234");
    static const QString categories = QStringLiteral("ABCD");
    if (value.isEmpty()) {
        return QString();
    }
    // The length test is needed because contains() looks for a substring: "12" is found in "1234"
    // and would pass without it. Case counts for the letters, so "a" throws.
    if (value.size() == 1 && chargeTypes.contains(value)) {
        return QStringLiteral("ChargeType");
    }
    if (value.size() == 1 && categories.contains(value)) {
        return QStringLiteral("Category");
    }
    throw DbError(QStringLiteral("\"%1\" is not a charge type or a category.").arg(value));
}

void save(Db& db, const QString& revenueCode, const QString& itemCode, const QString& compensable,
          const QString& value) {
    const QString code = lookup::key(itemCode);
    if (code.isEmpty()) {
        throw DbError(QStringLiteral("No item code was given to classify."));
    }
    // Runs before the transaction starts, so a value of no column throws with nothing written.
    const QString column = columnOf(value);
    Transaction tx(db);
    int changed = 0;
    if (column.isEmpty()) {
        changed = db.execute(QStringLiteral("UPDATE Davrelon.tbMedItemClass SET Compensable = ? "
                                            "WHERE RevenueCode = ? AND ItemCode = ?"),
                             {compensable, revenueCode, code});
    } else {
        // The column name is one of two fixed names, never the caller's text.
        changed = db.execute(QStringLiteral("UPDATE Davrelon.tbMedItemClass SET Compensable = ?, "
                                            "%1 = ? WHERE RevenueCode = ? AND ItemCode = ?")
                                 .arg(column),
                             {compensable, value, revenueCode, code});
    }
    // SQLite counts a matched row even when its values stay the same, so 0 means the item has no
    // row yet. The new row gets empty text in the column the value does not name: "3" gives
    // ChargeType "3" and Category "", whereas an update with "3" leaves the Category as it was.
    if (changed == 0) {
        const bool isType = column == QLatin1String("ChargeType");
        const bool isCategory = column == QLatin1String("Category");
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedItemClass "
                                  "(RevenueCode, ItemCode, Compensable, ChargeType, Category) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {revenueCode, code, compensable, isType ? value : QStringLiteral(""),
                    isCategory ? value : QStringLiteral("")});
    }
    tx.commit();
}

const rowVersions::RowKind& classKind() {
    static const rowVersions::RowKind itemClass{"Davrelon.tbMedItemClass",
                                                {"RevenueCode", "ItemCode"},
                                                QStringLiteral("This item's classification")};
    return itemClass;
}

// The version goes last so that the twelve mark columns keep their positions; markRow gives no
// cell for it.
QStringList listColumns(bool ncColumn) {
    return markColumns(ncColumn) << QStringLiteral("RowVersion");
}

QStringList markColumns(bool ncColumn) {
    return {QStringLiteral("Code"), QStringLiteral("Description"),
            QStringLiteral("M"),    QStringLiteral("NM"),
            QStringLiteral("RB"),   QStringLiteral("PH"),
            QStringLiteral("OT"),   QStringLiteral("OR"),
            QStringLiteral("A"),    QStringLiteral("B"),
            QStringLiteral("C"),    ncColumn ? QStringLiteral("NC") : QStringLiteral("D")};
}

// For "M", "2" and "D" without nc, the X marks fall under M, PH and D. An nc that is given but
// empty still replaces the D mark. A blank or unknown class leaves its cells empty.
QVariantList markRow(const QString& code, const QString& description, const QString& compensable,
                     const QString& chargeType, const QString& category,
                     const std::optional<QString>& nc) {
    const QString m = lookup::key(compensable).trimmed();
    const QString t = lookup::key(chargeType).trimmed();
    const QString c = lookup::key(category).trimmed();
    return {lookup::key(code),
            lookup::key(description),
            itemClassMark(m == QLatin1String("M")),
            itemClassMark(m == QLatin1String("N")),
            itemClassMark(t == QLatin1String("1")),
            itemClassMark(t == QLatin1String("2")),
            itemClassMark(t == QLatin1String("3")),
            itemClassMark(t == QLatin1String("4")),
            itemClassMark(c == QLatin1String("A")),
            itemClassMark(c == QLatin1String("B")),
            itemClassMark(c == QLatin1String("C")),
            nc ? *nc : itemClassMark(c == QLatin1String("D"))};
}

}  // namespace data::itemclass
