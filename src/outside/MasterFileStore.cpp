/*
 * Lists the items of each revenue centre with their classification marks and records a new
 * classification for one item. The three public searches share the private search() and differ
 * only in the flags they pass: one swaps the last mark column, the other adds the row version. A
 * list's Source decides which table is read and under which revenue code an item is classified.
 * search() and classRevenueCode() must agree on that code, or a saved mark would not show in the
 * next search.
 */
#include "outside/MasterFileStore.h"

#include "data/Db.h"
#include "data/DbError.h"
#include "data/ItemClass.h"
#include "data/Session.h"
#include "outside/Lookup.h"
#include "outside/OutsideError.h"

namespace outside {

const QStringList& MasterFileStore::chargeItemCodes() {
    return data::itemclass::chargeItemCodes();
}

// Each list takes its code by position, so the order of chargeItemCodes() must match these
// members. It needs at least nine codes, since at() must not be given an index past the end. The
// last two lists have no fixed code.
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
    return search(text, false, false);
}

data::RecordSet ItemList::SearchItems(const QString& text) const {
    return search(text, true, false);
}

// The older window's rows are the ones with the NC column, so `older` is passed on as ncColumn.
data::RecordSet ItemList::SearchVersioned(const QString& text, bool older) const {
    return search(text, older, true);
}

data::RecordSet ItemList::search(const QString& text, bool ncColumn, bool versions) const {
    const QString pattern = likeContains(text);
    QString sql;
    // These two values serve the code and description conditions, which both branches put first;
    // values added later must follow the order of their placeholders.
    QVariantList params{pattern, pattern};
    if (source_ == Source::OtherRevenues) {
        // The left join keeps items that have no classification row; their version then reads as
        // 0.
        sql = QStringLiteral(
                  "SELECT o.OtherRevenueID AS ItemCode, o.Description AS Description, "
                  "c.Compensable, c.ChargeType, c.Category, o.NM_Compensable, "
                  "COALESCE(c.RowVersion, 0) AS RowVersion "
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
                  "c.Compensable, c.ChargeType, c.Category, COALESCE(c.RowVersion, 0) AS "
                  "RowVersion FROM Build_File.tbCoChargeItem i "
                  "LEFT JOIN Davrelon.tbMedItemClass c ON c.RevenueCode = ") +
              (centers ? QStringLiteral("RTRIM(i.ItemCode)")
                       : QStringLiteral("RTRIM(i.RevenueCode)")) +
              QStringLiteral(" AND c.ItemCode = RTRIM(i.ItemCode) WHERE (") +
              upperLike(QStringLiteral("i.ItemCode")) + QStringLiteral(" OR ") +
              upperLike(QStringLiteral("i.Description")) + QStringLiteral(") AND ");
        if (centers) {
            // Items of no fixed centre are the revenue centres' own.
            QStringList marks;
            // One placeholder per code, joined by commas: three codes would give NOT IN (?,?,?).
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
    // The headings depend on the same two flags as the rows built below, so both must change
    // together.
    data::RecordSet rows(versions ? data::itemclass::listColumns(ncColumn)
                                  : data::itemclass::markColumns(ncColumn));
    for (; !found.eof(); found.moveNext()) {
        std::optional<QString> nc;  // none: the D mark
        if (ncColumn) {
            // An empty string still counts as a value here: it selects the NC column and leaves it
            // blank, whereas no value would give the D mark.
            nc = source_ == Source::OtherRevenues
                     ? blankTrimmed(found.text(QStringLiteral("NM_Compensable")))
                     : QString();
        }
        QVariantList row = data::itemclass::markRow(
            found.text(QStringLiteral("ItemCode")), found.text(QStringLiteral("Description")),
            found.text(QStringLiteral("Compensable")), found.text(QStringLiteral("ChargeType")),
            found.text(QStringLiteral("Category")), nc);
        if (versions) {
            row << found.value(QStringLiteral("RowVersion")).toLongLong();
        }
        rows.addRow(row);
    }
    return rows;
}

// Only the other revenues need a query. It compares the item code with a right-trimmed column, so
// the code must come without trailing blanks, as UpdateClassification passes it.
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
    // columnOf() is called only for the exception it throws on a value it does not take; its
    // result is dropped. The check comes before save(), and the caller gets the failure as an
    // OutsideError.
    try {
        data::itemclass::columnOf(value);
    } catch (const data::DbError& e) {
        throw OutsideError(e.description());
    }
    // classRevenueCode() runs before save() is entered, so a missing other revenue item throws
    // with nothing written.
    data::itemclass::save(data::connection(), classRevenueCode(code), code, QStringLiteral("M"),
                          value);
}

}  // namespace outside
