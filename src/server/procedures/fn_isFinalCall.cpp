#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> isFinalCall (1 or 0). Inferred: a claim has had its final call when it is
// transmitted or its Claim Form 2 was printed with an eClaims tracking number; 0 for an
// unknown claim.
DAVRELON_PROCEDURE(fn_isFinalCall) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum = ? AND "
                               "(TransDate IS NOT NULL OR (COALESCE(isForm2Printed, 0) <> 0 AND "
                               "COALESCE(TrackingNumber, '') <> ''))"),
                {data::args::text(args, 0)});
    return server::proc::oneRow({QStringLiteral("isFinalCall")}, {rs.recordCount() > 0 ? 1 : 0});
}
