#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> FooterRemarks of the claim ('' when it has none); no row without a claim.
DAVRELON_PROCEDURE(Davre_SearchFooterRemarks) {
    return db.open(QStringLiteral("SELECT COALESCE(FooterRemarks, '') AS FooterRemarks "
                                  "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                   {data::args::trimmed(args, 0)});
}

// ('IdNum', 'remarks') -> nothing: stores the claim's footer remarks, trimmed.
DAVRELON_PROCEDURE(Davre_SaveFooterRemarks) {
    // No remarks over a claim that has none leave it none.
    const QString remarks = data::args::trimmed(args, 1);
    db.execute(remarks.isEmpty() ? QStringLiteral("UPDATE Davrelon.tbMedPatient SET FooterRemarks "
                                                  "= ? WHERE IDNum = ? AND FooterRemarks IS NOT "
                                                  "NULL")
                                 : QStringLiteral("UPDATE Davrelon.tbMedPatient SET FooterRemarks "
                                                  "= ? WHERE IDNum = ?"),
               {remarks, data::args::trimmed(args, 0)});
    return {};
}
