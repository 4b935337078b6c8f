#include "data/Procedures.h"
#include "server/ConsumedDays.h"

// ('HospNum', 1|0, 'memberNumber', 'IdNum') -> Consumed: the days from admission to discharge
// of the year's other claims, as member (1) or of the member's other dependents (0) (see
// consumedDays; inferred).
DAVRELON_PROCEDURE(fn_GetConsumedDays_ByAdmDateDcrdate) {
    return server::proc::consumedDays(db, server::proc::ConsumedBy::Dates, args);
}
