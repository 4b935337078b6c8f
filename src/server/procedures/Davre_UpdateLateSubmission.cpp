#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', '1' or '0'): stores the claim's late-submission mark; nothing for an admission
// without a claim.
DAVRELON_PROCEDURE(Davre_UpdateLateSubmission) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET LateSubmission = ? "
                              "WHERE IDNum = ?"),
               {data::args::number(args, 1) != 0.0 ? 1 : 0, data::args::trimmed(args, 0)});
    return {};
}
