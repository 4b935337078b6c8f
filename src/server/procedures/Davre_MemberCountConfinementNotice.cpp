#include "data/Procedures.h"
#include "server/ConfinementCount.h"

// ('memberNumber', 'startDate') -> CountPeriod: confinement days already counted for the member.
// Which claims and period count: see countConfinementDays (inferred).
DAVRELON_PROCEDURE(Davre_MemberCountConfinementNotice) {
    return server::proc::countConfinementDays(db, server::proc::CountedFor::Member, args);
}
