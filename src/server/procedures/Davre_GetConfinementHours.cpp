#include "computation/CaseRateEligibility.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> hours: the whole hours from admission to discharge (to the server's now while
// the patient is not discharged); no row when the admission is unknown or has no admission
// date.
DAVRELON_PROCEDURE(Davre_GetConfinementHours) {
    const QString id = data::args::text(args, 0);
    const QString table = server::proc::admissionTable(id);
    const data::RecordSet rs = db.open(QStringLiteral("SELECT AdmDate, DcrDate FROM ") + table +
                                           QStringLiteral(" WHERE IDNum = ?"),
                                       {id});
    data::RecordSet result({QStringLiteral("hours")});
    if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("AdmDate"))) {
        const QDateTime dcr = rs.isNull(QStringLiteral("DcrDate"))
                                  ? QDateTime()
                                  : rs.toDateTime(QStringLiteral("DcrDate"));
        result.addRow({computation::confinementHours(rs.toDateTime(QStringLiteral("AdmDate")), dcr,
                                                     db.serverNow())});
    }
    return result;
}
