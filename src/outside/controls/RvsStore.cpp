/*
 * Lets the clerk pick a relative value code and keeps it with its points until the next opening.
 * PickList runs the window from the query described here and returns the chosen row, empty when
 * there was no choice.
 */
#include "outside/controls/RvsStore.h"

#include "outside/controls/PickList.h"

namespace outside {

bool RvsStore::ShowPicker() {
    // Each opening answers its own choice: nothing of an earlier pick (another claim's) is left.
    code_.clear();
    points_ = 0.0;
    PickQuery query;
    query.select = QStringLiteral("SELECT Node_Key, Description, Unit FROM Davrelon.tbMedRVS");
    query.codeColumns = {QStringLiteral("Node_Key")};
    query.nameColumns = {QStringLiteral("Description")};
    // A null IsCategory counts as 0, so such a row is listed as a code.
    query.condition = QStringLiteral("COALESCE(IsCategory, 0) = 0");
    query.orderBy = QStringLiteral("Node_Key");
    const QVariantList row = PickList::choose(
        QStringLiteral("frmRvsPicker"), QStringLiteral("Relative Value Scale"),
        {QStringLiteral("RVS Code"), QStringLiteral("Description"), QStringLiteral("RUV")},
        PickList::fromQuery(query), QStringLiteral(""));
    if (row.isEmpty()) {
        return false;
    }
    code_ = row.value(0).toString();
    points_ = row.value(2).toDouble();
    return true;
}

}  // namespace outside
