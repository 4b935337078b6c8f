#include "data/Db.h"
#include "data/Procedures.h"
#include "server/procedures/ChargesWork.h"

// ('IdNum', 'user'): empties the user's charges work rows of an admission.
DAVRELON_PROCEDURE(Davre_ChargesClearTable) {
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.tbMedRepCharges WHERE IDNum = ? AND UserID = ?"),
        {data::args::text(args, 0), data::args::text(args, 1)});
    return data::RecordSet();
}
