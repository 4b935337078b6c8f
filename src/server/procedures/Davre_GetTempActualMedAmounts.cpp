#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"

// ('category', 'IdNum', 'userCode') -> Total: the total of one charge category of the
// admission as the user prepared it for a computation (see tempActualTotal; inferred).
DAVRELON_PROCEDURE(Davre_GetTempActualMedAmounts) {
    return server::proc::tempActualTotal(db, data::args::text(args, 0), data::args::text(args, 1),
                                         data::args::text(args, 2));
}
