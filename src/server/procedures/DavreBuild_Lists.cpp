#include "data/Db.h"
#include "data/ItemClass.h"
#include "data/Procedures.h"
#include "server/ListSearch.h"

// The Operating Room and Supplies tabs of the build-file windows: ('search'[, 1]) -> the items
// whose code or description begins with the text (letter case ignored), ordered by description,
// in twelve columns: Code, Description and the marks M, NM, RB, PH, OT, OR, A, B, C, D ("X" or
// ""); with a second argument 1, then the version of the item's classification (RowVersion).
namespace {

data::RecordSet buildListRows(data::Db& db, const QString& select, const QString& code,
                              const QString& description, const QString& where, QVariantList params,
                              const QVariantList& args) {
    const QString text = data::args::text(args, 0).toUpper();
    const server::lists::Condition byCode =
        server::lists::startsWith(QStringLiteral("UPPER(%1)").arg(code), text);
    const server::lists::Condition byName =
        server::lists::startsWith(QStringLiteral("UPPER(%1)").arg(description), text);
    params += byCode.params;
    params += byName.params;
    data::RecordSet found =
        db.open(select + QStringLiteral(" WHERE ") + where + QStringLiteral(" AND (") + byCode.sql +
                    QStringLiteral(" OR ") + byName.sql +
                    QStringLiteral(") ORDER BY UPPER(%1), %2").arg(description, code),
                params);
    const bool versions = args.size() > 1 && data::args::number(args, 1) == 1;
    data::RecordSet rows(versions ? data::itemclass::listColumns(false)
                                  : data::itemclass::markColumns(false));
    for (; !found.eof(); found.moveNext()) {
        QVariantList row = data::itemclass::markRow(
            found.text(QStringLiteral("ItemCode")), found.text(QStringLiteral("Description")),
            found.text(QStringLiteral("Compensable")), found.text(QStringLiteral("ChargeType")),
            found.text(QStringLiteral("Category")));
        if (versions) {
            row << found.value(QStringLiteral("RowVersion")).toLongLong();
        }
        rows.addRow(row);
    }
    return rows;
}

}  // namespace

// The operating-room items: the other revenues of section "OR", classified as the Others tab
// saves them (under the item's own section).
DAVRELON_PROCEDURE(DavreBuild_OR) {
    return buildListRows(
        db,
        QStringLiteral("SELECT o.OtherRevenueID AS ItemCode, o.Description AS Description, "
                       "c.Compensable, c.ChargeType, c.Category, COALESCE(c.RowVersion, 0) AS "
                       "RowVersion FROM Build_File.tbCoOtherRevenue o "
                       "LEFT JOIN Davrelon.tbMedItemClass c ON c.RevenueCode = RTRIM(o.SectionID) "
                       "AND c.ItemCode = RTRIM(o.OtherRevenueID)"),
        QStringLiteral("o.OtherRevenueID"), QStringLiteral("o.Description"),
        QStringLiteral("RTRIM(o.OtherSectionID) = ?"), {QStringLiteral("OR")}, args);
}

// The supplies: the drug-and-supply items of section "SUP", classified under "INV".
DAVRELON_PROCEDURE(DavreBuild_Supplies) {
    return buildListRows(
        db,
        QStringLiteral("SELECT i.ItemCode AS ItemCode, i.Description AS Description, "
                       "c.Compensable, c.ChargeType, c.Category, COALESCE(c.RowVersion, 0) AS "
                       "RowVersion FROM Build_File.tbCoChargeItem i "
                       "LEFT JOIN Davrelon.tbMedItemClass c ON c.RevenueCode = i.RevenueCode "
                       "AND c.ItemCode = RTRIM(i.ItemCode)"),
        QStringLiteral("i.ItemCode"), QStringLiteral("i.Description"),
        QStringLiteral("i.RevenueCode = ? AND RTRIM(i.SectionID) = ?"),
        {QStringLiteral("INV"), QStringLiteral("SUP")}, args);
}
