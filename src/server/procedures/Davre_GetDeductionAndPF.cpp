#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> TotalDavrelon, TotalPF: the insurer's share of the hospital charges (room and
// board, drugs, other charges and operating room of the saved computation) and of the
// professional fees (the doctors' insurer fees of the claim as data::claimMoney counts them, the
// figure of Claim Form 2, the eClaims file and the lists; the computation's doctors follow them).
// One row for a computed claim, no row when the claim has no saved computation.
DAVRELON_PROCEDURE(Davre_GetDeductionAndPF) {
    const QString id = data::args::text(args, 0).trimmed();
    const data::SqlName claim("A.IDNum");
    return db.open(QStringLiteral("SELECT %1 AS TotalDavrelon, %2 AS TotalPF FROM "
                                  "Davrelon.tbMedActual A WHERE A.IDNum = ?")
                       .arg(data::claimMoney::hospitalClaimSql(claim),
                            data::claimMoney::doctorsClaimSql(claim)),
                   {id});
}
