// Davre_CreateTempTable (IdNum, userCode): rebuilds the user's work rows of the admission's
// billed lines (davre_dumptable) and clears the user's category totals (tbMedRepClaimParts).
// Other users' rows are not touched. Returns nothing.
#include "data/Procedures.h"
#include "server/procedures/ChargeLines.h"

DAVRELON_PROCEDURE(Davre_CreateTempTable) {
    server::charges::prepareLines(db, data::args::text(args, 0), data::args::text(args, 1));
    return {};
}
