#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> TransDate: the claim's transmittal date (null while it is not transmitted); no
// row when there is no claim.
DAVRELON_PROCEDURE(Davre_PatientTagForTransmittal) {
    return db.open(QStringLiteral("SELECT TransDate FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                   {data::args::text(args, 0)});
}
