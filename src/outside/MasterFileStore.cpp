#include "outside/MasterFileStore.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/Lookup.h"
#include "outside/OutsideError.h"

namespace outside {

namespace {

QStringList markColumns(bool ncColumn) {
    return {QStringLiteral("Code"), QStringLiteral("Description"),
            QStringLiteral("M"),    QStringLiteral("NM"),
            QStringLiteral("RB"),   QStringLiteral("PH"),
            QStringLiteral("OT"),   QStringLiteral("OR"),
            QStringLiteral("A"),    QStringLiteral("B"),
            QStringLiteral("C"),    ncColumn ? QStringLiteral("NC") : QStringLiteral("D")};
}

QString mark(bool on) {
    return on ? QStringLiteral("X") : QStringLiteral("");
}

}  // namespace

const QStringList& MasterFileStore::chargeItemCodes() {
    static const QStringList codes{
        QStringLiteral("CT"), QStringLiteral("INV"), QStringLiteral("HS"),
        QStringLiteral("LB"), QStringLiteral("NU"),  QStringLiteral("PT"),
        QStringLiteral("PA"), QStringLiteral("XR"),  QStringLiteral("US")};
    return codes;
}

MasterFileStore::MasterFileStore()
    : ctScan_(ItemList::Source::ChargeItems, chargeItemCodes().at(0)),
      drugsSupplies_(ItemList::Source::ChargeItems, chargeItemCodes().at(1)),
      heartStation_(ItemList::Source::ChargeItems, chargeItemCodes().at(2)),
      laboratory_(ItemList::Source::ChargeItems, chargeItemCodes().at(3)),
      nuclearMed_(ItemList::Source::ChargeItems, chargeItemCodes().at(4)),
      physicalTherapy_(ItemList::Source::ChargeItems, chargeItemCodes().at(5)),
      respiratory_(ItemList::Source::ChargeItems, chargeItemCodes().at(6)),
      xray_(ItemList::Source::ChargeItems, chargeItemCodes().at(7)),
      ultrasound_(ItemList::Source::ChargeItems, chargeItemCodes().at(8)),
      others_(ItemList::Source::OtherRevenues, QString()),
      revenueCenters_(ItemList::Source::RevenueCenters, QString()) {}

ItemList::ItemList(Source source, QString revenueCode)
    : source_(source), revenueCode_(std::move(revenueCode)) {}

data::RecordSet ItemList::Search(const QString& text) const {
    return search(text, false);
}

data::RecordSet ItemList::SearchItems(const QString& text) const {
    return search(text, true);
}

data::RecordSet ItemList::search(const QString& text, bool ncColumn) const {
    const QString pattern = likeContains(text);
    QString sql;
    QVariantList params{pattern, pattern};
    if (source_ == Source::OtherRevenues) {
        sql = QStringLiteral(
                  "SELECT o.OtherRevenueID AS ItemCode, o.Description AS Description, "
                  "c.Compensable, c.ChargeType, c.Category, o.NM_Compensable "
                  "FROM Build_File.tbCoOtherRevenue o "
                  "LEFT JOIN Davrelon.tbMedItemClass c ON c.RevenueCode = RTRIM(o.SectionID) "
                  "AND c.ItemCode = RTRIM(o.OtherRevenueID) WHERE (") +
              upperLike(QStringLiteral("o.OtherRevenueID")) + QStringLiteral(" OR ") +
              upperLike(QStringLiteral("o.Description")) +
              QStringLiteral(") ORDER BY UPPER(o.Description), o.OtherRevenueID");
    } else {
        // A revenue centre's own items are classified under the item's code, the others
        // under the list's revenue code.
        const bool centers = source_ == Source::RevenueCenters;
        sql = QStringLiteral(
                  "SELECT i.ItemCode AS ItemCode, i.Description AS Description, "
                  "c.Compensable, c.ChargeType, c.Category "
                  "FROM Build_File.tbCoChargeItem i "
                  "LEFT JOIN Davrelon.tbMedItemClass c ON c.RevenueCode = ") +
              (centers ? QStringLiteral("RTRIM(i.ItemCode)")
                       : QStringLiteral("RTRIM(i.RevenueCode)")) +
              QStringLiteral(" AND c.ItemCode = RTRIM(i.ItemCode) WHERE (") +
              upperLike(QStringLiteral("i.ItemCode")) + QStringLiteral(" OR ") +
              upperLike(QStringLiteral("i.Description")) + QStringLiteral(") AND ");
        if (centers) {
            // Items of no fixed centre are the revenue centres' own.
            QStringList marks;
            for (const QString& code : MasterFileStore::chargeItemCodes()) {
                marks.append(QStringLiteral("?"));
                params.append(code);
            }
            sql += QStringLiteral("RTRIM(i.RevenueCode) NOT IN (%1)").arg(marks.join(u','));
        } else {
            sql += QStringLiteral("RTRIM(i.RevenueCode) = ?");
            params.append(revenueCode_);
        }
        sql += QStringLiteral(" ORDER BY UPPER(i.Description), i.ItemCode");
    }

    data::RecordSet found = data::connection().open(sql, params);
    data::RecordSet rows(markColumns(ncColumn));
    for (; !found.eof(); found.moveNext()) {
        const QString compensable = blankTrimmed(found.text(QStringLiteral("Compensable")));
        const QString chargeType = blankTrimmed(found.text(QStringLiteral("ChargeType")));
        const QString category = blankTrimmed(found.text(QStringLiteral("Category")));
        QString last = mark(category == QLatin1String("D"));
        if (ncColumn) {
            last = source_ == Source::OtherRevenues
                       ? blankTrimmed(found.text(QStringLiteral("NM_Compensable")))
                       : QStringLiteral("");
        }
        rows.addRow({rtrimmed(found.text(QStringLiteral("ItemCode"))),
                     rtrimmed(found.text(QStringLiteral("Description"))),
                     mark(compensable == QLatin1String("M")),
                     mark(compensable == QLatin1String("N")),
                     mark(chargeType == QLatin1String("1")), mark(chargeType == QLatin1String("2")),
                     mark(chargeType == QLatin1String("3")), mark(chargeType == QLatin1String("4")),
                     mark(category == QLatin1String("A")), mark(category == QLatin1String("B")),
                     mark(category == QLatin1String("C")), last});
    }
    return rows;
}

QString ItemList::classRevenueCode(const QString& itemCode) const {
    switch (source_) {
        case Source::ChargeItems:
            return revenueCode_;
        case Source::RevenueCenters:
            return itemCode;
        case Source::OtherRevenues:
            break;
    }
    data::RecordSet rs =
        data::connection().open(QStringLiteral("SELECT SectionID FROM Build_File.tbCoOtherRevenue "
                                               "WHERE RTRIM(OtherRevenueID) = ?"),
                                {itemCode});
    if (rs.eof()) {
        throw OutsideError(QStringLiteral("There is no other revenue item %1.").arg(itemCode));
    }
    return rtrimmed(rs.text(QStringLiteral("SectionID")));
}

void ItemList::UpdateClassification(const QString& itemCode, const QString& value) {
    const QString code = rtrimmed(itemCode);
    if (code.isEmpty()) {
        throw OutsideError(QStringLiteral("No item code was given to classify."));
    }
    static const QString chargeTypes = QStringLiteral("1234");
    static const QString categories = QStringLiteral("ABCD");
    QString column;
    if (value.size() == 1 && chargeTypes.contains(value)) {
        column = QStringLiteral("ChargeType");
    } else if (value.size() == 1 && categories.contains(value)) {
        column = QStringLiteral("Category");
    } else if (!value.isEmpty()) {
        throw OutsideError(QStringLiteral("\"%1\" is not a charge type or a category.").arg(value));
    }

    data::Db& db = data::connection();
    const QString revenueCode = classRevenueCode(code);
    const QString counted = QStringLiteral("M");
    data::Transaction tx(db);
    int changed = 0;
    if (column.isEmpty()) {
        changed = db.execute(QStringLiteral("UPDATE Davrelon.tbMedItemClass SET Compensable = ? "
                                            "WHERE RevenueCode = ? AND ItemCode = ?"),
                             {counted, revenueCode, code});
    } else {
        changed = db.execute(QStringLiteral("UPDATE Davrelon.tbMedItemClass SET Compensable = ?, "
                                            "%1 = ? WHERE RevenueCode = ? AND ItemCode = ?")
                                 .arg(column),
                             {counted, value, revenueCode, code});
    }
    if (changed == 0) {
        const bool isType = column == QLatin1String("ChargeType");
        const bool isCategory = column == QLatin1String("Category");
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedItemClass "
                                  "(RevenueCode, ItemCode, Compensable, ChargeType, Category) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {revenueCode, code, counted, isType ? value : QStringLiteral(""),
                    isCategory ? value : QStringLiteral("")});
    }
    tx.commit();
}

}  // namespace outside
