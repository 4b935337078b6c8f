#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"

// ('category', 'IdNum', 'userCode') -> Total: the total of one charge category of the
// admission as the user prepared it for a computation (see tempActualTotal; inferred).
DAVRELON_PROCEDURE(Davre_GetTempActualMedAmounts) {
    return server::proc::tempActualTotal(db, server::proc::trimmedArg(args, 0),
                                         server::proc::keyArg(args, 1),
                                         server::proc::keyArg(args, 2));
}
