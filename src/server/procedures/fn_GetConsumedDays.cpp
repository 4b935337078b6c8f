#include "data/Procedures.h"
#include "server/ConsumedDays.h"

// ('HospNum', 'True'|'False', 'memberNumber', 'IdNum') -> Consumed: the confinement days
// already consumed in the year by the other computed claims (see consumedDays; inferred).
DAVRELON_PROCEDURE(fn_GetConsumedDays) {
    return server::proc::consumedDays(db, server::proc::ConsumedBy::PatientDays, args);
}
