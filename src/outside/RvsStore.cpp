/*
 * Lets the user pick a code from the relative value scale and keeps its code and unit. The pick
 * list gets loadCodes as its search function, and the chosen row comes back in the column order of
 * the headings.
 */
#include "outside/RvsStore.h"

#include "app/Globals.h"
#include "data/Db.h"
#include "outside/Lookup.h"
#include "outside/PickList.h"

namespace outside {

namespace {

QStringList headings() {
    return {QStringLiteral("RVS Code"), QStringLiteral("Description"), QStringLiteral("RUV")};
}

// Rows must be filled in the order of headings(), because ShowPicker takes the code from column 0
// and the unit from column 2.
data::RecordSet loadCodes(const QString& text, int limit) {
    // A null IsCategory counts as no category. The parentheses keep the category test in force for
    // both matches; without them a category with a matching description would be listed.
    const QString sql = QStringLiteral(
                            "SELECT Node_Key, Description, Unit FROM Davrelon.tbMedRVS "
                            "WHERE COALESCE(IsCategory, 0) = 0 AND (") +
                        upperLike(QStringLiteral("Node_Key")) + QStringLiteral(" OR ") +
                        upperLike(QStringLiteral("Description")) +
                        QStringLiteral(") ORDER BY Node_Key LIMIT ?");
    data::RecordSet found =
        app::sqlConnection().open(sql, {likeStartsWith(text), likeContains(text), limit});
    data::RecordSet rows(headings());
    for (; !found.eof(); found.moveNext()) {
        rows.addRow({rtrimmed(found.text(QStringLiteral("Node_Key"))),
                     rtrimmed(found.text(QStringLiteral("Description"))),
                     found.toDouble(QStringLiteral("Unit"))});
    }
    return rows;
}

}  // namespace

void RvsStore::ShowPicker() {
    const QVariantList row =
        PickList::choose(QStringLiteral("frmRvsPicker"), QStringLiteral("Relative Value Scale"),
                         headings(), loadCodes, QStringLiteral(""));
    // Without a choice, the code and points picked earlier stay as they are.
    if (row.isEmpty()) {
        return;
    }
    code_ = row.value(0).toString();
    points_ = row.value(2).toDouble();
}

}  // namespace outside
