/*
 * Turns the slashing work rows of Davre_DumpCompensable into a claim's rows in Davre_Compensable.
 * rebuild drives it: workLines reduces the work rows to one Line per bill line, taking quantity
 * and amount from claimedFigures, and insert stores each. No transaction is opened here, so
 * grouping the writes with the preceding delete is up to the caller.
 */
#include "server/procedures/CompensableLines.h"

#include <QSet>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace server::compensable {

// isCompensable holds 1 for a slashed line, the reverse of what the column name suggests;
// workLines reads it the same way. A share that was not set is stored as 0, not null.
void insert(data::Db& db, const QString& idNum, const Line& line) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_Compensable (IDNum, Code, RevenueID, "
                              "Description, Quantity, Amount, isCompensable, Position, "
                              "isDistribute, PHICAmount, LineNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?)"),
               {idNum, line.code, line.revenueId, line.description, line.quantity, line.amount,
                line.slashed ? 1 : 0, line.position, line.distributed ? 1 : 0,
                line.share.isValid() ? line.share : QVariant(0), line.lineNo});
}

Figures claimedFigures(bool slashed, const Figures& billed, const Figures& allowed,
                       Amounts amounts) {
    // Billed 10 for 500 and allowed 6 for 300: under Allowed a claimed row gives 6 and 300, a
    // slashed one 10 and 500; under Billed both give 10 and 500.
    return slashed || amounts == Amounts::Billed ? billed : allowed;
}

std::vector<Line> workLines(data::Db& db, const QString& idNum, const QVariant& user,
                            Amounts amounts) {
    // A line's slashed row first: the line is slashed when any user's row of it is.
    QString sql = QStringLiteral(
        "SELECT LineNo, Code, RevenueID, Description, Quantity, Amount, QtyAllowed, "
        "AmountAllowed, isCompensable, Position FROM Davrelon.Davre_DumpCompensable WHERE IDNum = "
        "? AND isCompensable IS NOT NULL AND LineNo IS NOT NULL");
    QVariantList params{idNum};
    if (user.isValid()) {
        sql += QStringLiteral(" AND UserID = ?");
        params << user.toString();
    }
    sql += QStringLiteral(" ORDER BY LineNo, isCompensable DESC, UserID");
    const data::RecordSet rs = db.open(sql, params);
    std::vector<Line> lines;
    QSet<int> seen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        Line l;
        l.lineNo = rs.at(r, 0).toInt();
        if (seen.contains(l.lineNo)) {
            continue;
        }
        seen.insert(l.lineNo);
        l.code = rs.at(r, 1).toString();
        l.revenueId = rs.at(r, 2).toString();
        l.description = rs.at(r, 3).toString();
        l.slashed = rs.at(r, 8).toInt() == 1;
        const Figures claimed =
            claimedFigures(l.slashed, {rs.at(r, 4).toDouble(), rs.at(r, 5).toDouble()},
                           {rs.at(r, 6).toDouble(), rs.at(r, 7).toDouble()}, amounts);
        l.quantity = claimed.quantity;
        l.amount = claimed.amount;
        l.position = rs.at(r, 9).toString();
        lines.push_back(std::move(l));
    }
    return lines;
}

void rebuild(data::Db& db, const QString& idNum, const QVariant& user, Amounts amounts) {
    // workLines sets neither share nor distributed, so rebuilt rows start with PHICAmount and
    // isDistribute at 0.
    for (const Line& l : workLines(db, idNum, user, amounts)) {
        insert(db, idNum, l);
    }
}

}  // namespace server::compensable
