#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> CF4Verified: the state of the claim's Claim Form 4 (1 or 2 verified), 0 when
// the claim has none.
DAVRELON_PROCEDURE(fn_isCF4Verified) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(Status, 0) AS Status FROM Davrelon.tbMedCF4 "
                               "WHERE IDNum = ?"),
                {data::args::text(args, 0)});
    return server::proc::oneRow({QStringLiteral("CF4Verified")},
                                {rs.recordCount() > 0 ? rs.toInt(QStringLiteral("Status")) : 0});
}
