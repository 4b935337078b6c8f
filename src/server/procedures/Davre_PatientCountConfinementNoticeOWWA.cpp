#include "data/Procedures.h"
#include "server/ConfinementCount.h"

// ('HospNum', 'startDate') -> CountPeriod: the patient's confinement days under OWWA membership.
// Which claims and period count: see countConfinementDays (inferred).
DAVRELON_PROCEDURE(Davre_PatientCountConfinementNoticeOWWA) {
    return server::proc::countConfinementDays(db, server::proc::CountedFor::PatientOWWA, args);
}
