// Davre_GetTempActualAmounts (category, IdNum, encoder's userCode) -- Claim Form 2 asks it for
// category "5" with the encoder of the saved computation. Returns Total, computed as
// Davre_GetTempActualMedAmounts computes it, from the encoder's rows.
#include "data/Procedures.h"
#include "server/procedures/ChargeLines.h"

DAVRELON_PROCEDURE(Davre_GetTempActualAmounts) {
    const ui::Money total = server::charges::categoryTotal(
        db, data::argText(args, 0), data::argText(args, 1), data::argText(args, 2));
    return data::RecordSet({QStringLiteral("Total")}, {{total.toVariant()}});
}
