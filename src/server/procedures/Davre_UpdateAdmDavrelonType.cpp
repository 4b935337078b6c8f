#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum', 'code') -> stores the admitting insurer category code of the admission: on the
// in-patient admission (number ending in a digit), on the claim of a direct filer ("D"), else
// on the out-patient visit. The code is not checked.
DAVRELON_PROCEDURE(Davre_UpdateAdmDavrelonType) {
    const QString id = data::args::text(args, 0);
    const QString table = server::proc::admissionTable(id);
    db.execute(
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET DavrelonType = ? WHERE IDNum = ?"),
        {data::args::text(args, 1), id});
    return {};
}
