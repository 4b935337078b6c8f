#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> DocType, DoctorID: the doctors of the admission, from the saved computation's
// doctor list ordered by role (physicians, surgeons, cardiologists, anesthesiologists) and
// order; when that has none, the doctors billed to the admission (fee lines, revenue 'MD'), each
// once as a physician "P", in billing order.
DAVRELON_PROCEDURE(Davre_ListActualDoctor) {
    const QString id = data::args::text(args, 0);
    data::RecordSet saved = db.open(
        QStringLiteral("SELECT DocType, DoctorID FROM Davrelon.tbMedActualDoctor WHERE IDNum = ? "
                       "ORDER BY CASE SUBSTR(COALESCE(DocType, 'P'), 1, 1) WHEN 'S' THEN 2 "
                       "WHEN 'C' THEN 3 WHEN 'A' THEN 4 ELSE 1 END, OrderNum, DocType"),
        {id});
    if (saved.recordCount() > 0)
        return saved;
    return db.open(QStringLiteral("SELECT 'P' AS DocType, ItemID AS DoctorID FROM ") +
                       server::proc::billTable(id) +
                       QStringLiteral(" WHERE IDNum = ? AND RevenueID = 'MD' GROUP BY ItemID "
                                      "ORDER BY MIN(TransDate), ItemID"),
                   {id});
}
