#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> LateSubmission: the claim's late-submission mark (1 late), as stored (null when
// never set); no row for an admission without a claim.
DAVRELON_PROCEDURE(Davre_LateSubmissionInfo) {
    return db.open(QStringLiteral("SELECT LateSubmission FROM Davrelon.tbMedPatient "
                                  "WHERE IDNum = ?"),
                   {data::args::trimmed(args, 0)});
}
