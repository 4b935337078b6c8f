#include <QSet>

#include "data/Db.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"

// What the insurer is asked to pay of each claimed item: the allowed quantity and amount of the
// work rows (over-medication) and the insurer's share of each compensable line (distribution).

namespace {

QString allowanceCategoryText(const QString& position) {
    const QString p = position.trimmed();
    if (p == QLatin1String("2")) {
        return QStringLiteral("DRUGS");
    }
    if (p == QLatin1String("3")) {
        return QStringLiteral("XLO");
    }
    if (p == QLatin1String("4")) {
        return QStringLiteral("OR");
    }
    return p;
}

}  // namespace

// ('IdNum') -> the claimed work rows of the claim, one per bill line of every user's rows:
// Revenue, Item ID, Description, Quantity, Amount, Med Type, Med Qty, Med Amount, Location, HM
// ("Y"/"N"), LineNo (the row's bill line, server/procedures/CompensableLines.h).
// ('IdNum', 'user', '0' all | '1' to '4' one position) -> the user's claimed work rows with the
// first nine of these columns and LineNo.
DAVRELON_PROCEDURE(Davre_LoadCompensable) {
    namespace a = data::args;
    const bool ofUser = args.size() > 1;
    QString sql = QStringLiteral(
        "SELECT RevenueID, Code, Description, Quantity, Amount, ItemType, QtyAllowed, "
        "AmountAllowed, LocationID, isHMO, LineNo FROM Davrelon.Davre_DumpCompensable WHERE "
        "IDNum = ? AND isCompensable = 0 AND LineNo IS NOT NULL");
    QVariantList params{a::text(args, 0)};
    if (ofUser) {
        sql += QStringLiteral(" AND UserID = ?");
        params << a::text(args, 1);
        const QString position = a::trimmed(args, 2);
        if (!position.isEmpty() && position != QLatin1String("0")) {
            sql += QStringLiteral(" AND Position = ?");
            params << position;
        }
    }
    sql += QStringLiteral(" ORDER BY Position, Description, Code, LineNo, UserID");
    const data::RecordSet rows = db.open(sql, params);
    QStringList columns{
        QStringLiteral("Revenue"),  QStringLiteral("ItemID"),    QStringLiteral("Description"),
        QStringLiteral("Quantity"), QStringLiteral("Amount"),    QStringLiteral("MedType"),
        QStringLiteral("MedQty"),   QStringLiteral("MedAmount"), QStringLiteral("Location")};
    if (!ofUser) {
        columns << QStringLiteral("HM");
    }
    columns << QStringLiteral("LineNo");
    data::RecordSet out(columns);
    QSet<int> seen;
    for (int r = 0; r < rows.recordCount(); ++r) {
        // Another user's row of the same bill line is listed once.
        const int lineNo = rows.at(r, 10).toInt();
        if (seen.contains(lineNo)) {
            continue;
        }
        seen.insert(lineNo);
        QVariantList row{
            rows.at(r, 0).toString(), rows.at(r, 1).toString(), rows.at(r, 2).toString(),
            rows.at(r, 3).toDouble(), rows.at(r, 4).toDouble(), rows.at(r, 5).toString(),
            rows.at(r, 6).toDouble(), rows.at(r, 7).toDouble(), rows.at(r, 8).toString()};
        if (!ofUser) {
            row << (rows.at(r, 9).toInt() == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        row << lineNo;
        out.addRow(std::move(row));
    }
    return out;
}

// ('IdNum', category '' | '2' to '4', mode '1' all | the category) -> the claimed compensable
// lines of the claim, one row per bill line: Revenue, Item ID, Description, Quantity, Amount,
// LineNo (the line's bill line, server/procedures/CompensableLines.h), Category, PHIC, Type
// ("DRUGS", "XLO", "OR", else the category).
DAVRELON_PROCEDURE(Davre_GetCompensablePHIC) {
    namespace a = data::args;
    QString sql = QStringLiteral(
        "SELECT RevenueID, Code, Description, Quantity, Amount, Position, PHICAmount, LineNo FROM "
        "Davrelon.Davre_Compensable WHERE IDNum = ? AND isCompensable = 0 AND LineNo IS NOT "
        "NULL");
    QVariantList params{a::text(args, 0)};
    if (a::trimmed(args, 2) != QLatin1String("1")) {
        sql += QStringLiteral(" AND Position = ?");
        params << a::trimmed(args, 1);
    }
    sql += QStringLiteral(" ORDER BY Position, Description, Code, RevenueID, LineNo");
    const data::RecordSet rows = db.open(sql, params);
    data::RecordSet out(
        {QStringLiteral("Revenue"), QStringLiteral("ItemID"), QStringLiteral("Description"),
         QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("LineNo"),
         QStringLiteral("Category"), QStringLiteral("PHIC"), QStringLiteral("Type")});
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString position = rows.at(r, 5).toString().trimmed();
        out.addRow({rows.at(r, 0).toString(), rows.at(r, 1).toString(), rows.at(r, 2).toString(),
                    rows.at(r, 3).toDouble(), rows.at(r, 4).toDouble(), rows.at(r, 7).toInt(),
                    position,
                    rows.at(r, 6).isNull() ? QVariant(0.0) : QVariant(rows.at(r, 6).toDouble()),
                    allowanceCategoryText(position)});
    }
    return out;
}
