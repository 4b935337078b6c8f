// Davre_GetTempActualMedAmounts (category "1"-"4", IdNum, userCode) -- the category comes
// first. Returns Total: the category's amount as the user prepared it for a computation, after
// slashing when the user has slashing rows of the admission.
#include "data/Procedures.h"
#include "server/procedures/ChargeLines.h"

DAVRELON_PROCEDURE(Davre_GetTempActualMedAmounts) {
    const ui::Money total = server::charges::categoryTotal(
        db, data::argText(args, 0), data::argText(args, 1), data::argText(args, 2));
    return data::RecordSet({QStringLiteral("Total")}, {{total.toVariant()}});
}
