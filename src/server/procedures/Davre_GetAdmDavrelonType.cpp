#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> code, Description: the admission's admitting insurer category (in-patient
// admission, direct-filer claim or out-patient visit, as Davre_UpdateAdmDavrelonType stores
// it) with its description; no row when the admission has no known category.
DAVRELON_PROCEDURE(Davre_GetAdmDavrelonType) {
    const QString id = data::args::text(args, 0);
    const QString table = server::proc::admissionTable(id);
    return db.open(QStringLiteral("SELECT C.PHICCode AS code, C.PHICDescription AS Description "
                                  "FROM ") +
                       table +
                       QStringLiteral(" A JOIN Davrelon.tbAdmPHICTable C ON C.PHICCode = "
                                      "A.DavrelonType WHERE A.IDNum = ?"),
                   {id});
}
