#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> Category: the description of the admission's admitting insurer category
// (the in-patient admission, the out-patient visit, or for a direct filer the claim);
// no row when the admission is unknown. Inferred.
DAVRELON_PROCEDURE(Davre_GetDavrelonCategory) {
    const QString id = data::args::text(args, 0);
    return db.open(QStringLiteral("SELECT C.PHICDescription AS Category FROM ") +
                       server::proc::admissionTable(id) +
                       QStringLiteral(" A LEFT JOIN Davrelon.tbAdmPHICTable C "
                                      "ON C.PHICCode = A.DavrelonType WHERE A.IDNum = ?"),
                   {id});
}
