#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', flag 1|0) -> nothing: marks the claim filed or not filed.
DAVRELON_PROCEDURE(Davre_UpdatePatientFiledStatus) {
    const int filed = data::args::number(args, 1) != 0 ? 1 : 0;
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET isFiled = ? WHERE IDNum = ?"),
               {filed, data::args::trimmed(args, 0)});
    return {};
}
