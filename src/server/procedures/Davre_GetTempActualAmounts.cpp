#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"

// ('5', 'IdNum', 'encoderUserID') -> Total: as Davre_GetTempActualMedAmounts, read with the
// rows of the user who saved the computation (category "5", outside purchases, has no billing
// lines of its own).
DAVRELON_PROCEDURE(Davre_GetTempActualAmounts) {
    return server::proc::tempActualTotal(db, data::args::text(args, 0), data::args::text(args, 1),
                                         data::args::text(args, 2));
}
