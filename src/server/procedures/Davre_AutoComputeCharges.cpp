// Davre_AutoComputeCharges (IdNum, userCode): totals the user's billed lines of an in-patient
// admission, prepared by Davre_CreateTempTable, into the user's category rows of
// tbMedRepClaimParts (room and board, drugs, others, O.R.), which the claim-form reports and
// the claim record's computation read. Returns nothing.
#include "data/Procedures.h"
#include "server/procedures/ChargeLines.h"

DAVRELON_PROCEDURE(Davre_AutoComputeCharges) {
    server::charges::totalLines(db, data::args::text(args, 0), data::args::text(args, 1), false);
    return {};
}
