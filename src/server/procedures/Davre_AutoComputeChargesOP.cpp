// Davre_AutoComputeChargesOP (IdNum, userCode): as Davre_AutoComputeCharges for an out-patient
// visit, which has no room and board row. Returns nothing.
#include "data/Procedures.h"
#include "server/procedures/ChargeLines.h"

DAVRELON_PROCEDURE(Davre_AutoComputeChargesOP) {
    server::charges::totalLines(db, data::args::text(args, 0), data::args::text(args, 1), true);
    return {};
}
