#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> TransDate: the claim's transmittal date (null while it is not transmitted); no
// row when there is no claim.
DAVRELON_PROCEDURE(Davre_PatientTagForTransmittal) {
    return db.open(QStringLiteral("SELECT TransDate FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                   {server::proc::keyArg(args, 0)});
}
