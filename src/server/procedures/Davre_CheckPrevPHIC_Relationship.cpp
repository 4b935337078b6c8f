#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('HospNum', 'memberPin') -> Relationship: the relationship recorded on the person's latest
// claim under that member number (dashes ignored); no row when none was recorded. Inferred.
DAVRELON_PROCEDURE(Davre_CheckPrevPHIC_Relationship) {
    const QString hospNum = data::args::text(args, 0);
    const QString pin = server::proc::withoutDashes(data::args::text(args, 1));
    return db.open(QStringLiteral("SELECT COALESCE(R.Relationship, '') AS Relationship "
                                  "FROM Davrelon.tbMedRelationship R "
                                  "JOIN Davrelon.tbMedPatient P ON P.IDNum = R.IDNum "
                                  "WHERE P.HospNum = ? AND REPLACE(R.Membernumber, '-', '') = ? "
                                  "ORDER BY P.AdmDate DESC LIMIT 1"),
                   {hospNum, pin});
}
