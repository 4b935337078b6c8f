#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> a row when the confinement is a hemodialysis or chemotherapy case. Inferred:
// an out-patient visit flagged for hemodialysis or carrying a hemodialysis number, or an
// admission or visit tagged for chemotherapy.
DAVRELON_PROCEDURE(Davre_CheckIfHemoChemo) {
    const QString id = data::args::text(args, 0);
    return db.open(
        QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE IDNum = ? AND "
                       "(ishemodialysis = 1 OR COALESCE(HemoNum, '') <> '' OR IsChemo = 1) "
                       "UNION ALL SELECT IDNum FROM Patient_Data.tbPatient "
                       "WHERE IDNum = ? AND IsChemo = 1"),
        {id, id});
}
