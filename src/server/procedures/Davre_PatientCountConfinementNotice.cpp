#include "data/Procedures.h"
#include "server/ConfinementCount.h"

// ('HospNum', 'startDate') -> CountPeriod: confinement days already counted for the patient.
// Which claims and period count: see countConfinementDays (inferred).
DAVRELON_PROCEDURE(Davre_PatientCountConfinementNotice) {
    return server::proc::countConfinementDays(db, server::proc::CountedFor::Patient, args);
}
