#include "data/Db.h"
#include "data/Procedures.h"

// ('code') -> Description of the ICD-10 code ('' when it has none); no row for an unknown code.
DAVRELON_PROCEDURE(Davre_GetICDDescription) {
    return db.open(QStringLiteral("SELECT COALESCE(Description, '') AS Description "
                                  "FROM Build_File.tbIcdDiagMain WHERE Code = ?"),
                   {data::args::trimmed(args, 0)});
}
