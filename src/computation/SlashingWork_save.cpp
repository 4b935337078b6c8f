/*
 * Reads and rewrites the rows that a user's slashing of one claim keeps in
 * Davrelon.Davre_DumpCompensable. The item lists come from routines named in the database, while
 * the slashing date is read straight from the table. Tagging and deleting both run inside rewrite,
 * calling checkSeen ahead of their own statements, and touch the rows of that claim and user
 * alone.
 */
#include "computation/SlashingWork.h"

#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Conversions.h"

namespace computation {

data::RecordSet SlashingWork::positionItems(const QString& workUser, const QString& option) const {
    return shownItems(QStringLiteral("Davrelon..Davre_SearchCompensable"),
                      {idNum_.trimmed(), workUser.trimmed(), option});
}

data::RecordSet SlashingWork::lateCharges(const QString& workUser,
                                          const QDateTime& slashedDate) const {
    return db_.call(QStringLiteral("Davrelon..Davre_GetLateCompensable"),
                    {idNum_.trimmed(), workUser.trimmed(), slashedDate});
}

std::optional<QDateTime> SlashingWork::slashedDate(const QString& workUser) const {
    // SlashedDate IS NULL sorts as 0 for a dated row and 1 for an undated one, so the earliest
    // date wins and a null comes first only when no row has a date.
    const data::RecordSet rs = db_.open(
        QStringLiteral("SELECT SlashedDate FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? "
                       "AND UserID = ? ORDER BY (SlashedDate IS NULL), SlashedDate LIMIT 1"),
        {idNum_, workUser});
    // No rows at all is answered apart from rows without a date, which take the server's present
    // time.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    const QVariant v = rs.at(0, 0);
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) {
        return db_.serverNow();
    }
    return ui::CDate(v);
}

void SlashingWork::saveTags(const std::vector<SlashingItem>& items, const QString& loginUser) {
    rewrite(true, false, loginUser, [&] {
        checkSeen();
        // A claimed line allows at most its stored amount and quantity (the bill's as the
        // activation brought them), whatever the window showed.
        for (const SlashingItem& item : items) {
            // Only the flag "0" counts as claimed; with any other, both allowances become 0 and
            // isCompensable is stored as 1.
            const bool claimed = item.slashedFlag == QLatin1String("0");
            const double quantity = claimed ? ui::Val(item.quantity) : 0.0;
            const double amount = claimed ? ui::Val(item.amount) : 0.0;
            // The cap is taken from the stored columns, a null one counting as 0: with a stored
            // Quantity of 10, a shown 12 is allowed as 10 and a shown 7 stays 7.
            db_.execute(QStringLiteral(
                            "UPDATE Davrelon.Davre_DumpCompensable SET isCompensable = ?, "
                            "QtyAllowed = CASE WHEN ? > COALESCE(Quantity, 0) THEN "
                            "COALESCE(Quantity, 0) ELSE ? END, AmountAllowed = CASE WHEN ? > "
                            "COALESCE(Amount, 0) THEN COALESCE(Amount, 0) ELSE ? END WHERE IDNum "
                            "= ? AND UserID = ? AND LineNo = ?"),
                        {claimed ? 0 : 1, quantity, quantity, amount, amount, idNum_, loginUser,
                         item.lineNo});
        }
    });
}

void SlashingWork::deleteUserRows(const QString& loginUser) {
    rewrite(true, false, loginUser, [&] {
        checkSeen();
        db_.execute(
            QStringLiteral(
                "DELETE FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND UserID = ?"),
            {idNum_, loginUser});
    });
}

}  // namespace computation
