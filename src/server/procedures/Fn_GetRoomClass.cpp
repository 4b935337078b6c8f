#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum') -> RoomClass. Inferred: the accommodation recorded with the claim's confinement
// information, "PRIVATE" (P) or "WARD" (N); "" when none is recorded and for out-patients.
DAVRELON_PROCEDURE(Fn_GetRoomClass) {
    const QString id = data::args::text(args, 0);
    QString roomClass;
    if (server::proc::isInPatient(id)) {
        const data::RecordSet rs =
            db.open(QStringLiteral("SELECT AccomodationType FROM Davrelon.tbMedConfinementInfo "
                                   "WHERE IDNum = ?"),
                    {id});
        const QString type = rs.recordCount() > 0
                                 ? rs.text(QStringLiteral("AccomodationType")).trimmed()
                                 : QString();
        if (type.compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0) {
            roomClass = QStringLiteral("PRIVATE");
        } else if (type.compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0) {
            roomClass = QStringLiteral("WARD");
        }
    }
    return server::proc::oneRow({QStringLiteral("RoomClass")}, {roomClass});
}
