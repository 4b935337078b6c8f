#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> TotalDavrelon, TotalPF: the insurer's share of the hospital charges (room and
// board, drugs, other charges and operating room of the saved computation) and of the
// professional fees (the doctors of the computation; when it has none, the doctor rows of the
// claim form). One row for a computed claim, no row when the claim has no saved computation.
DAVRELON_PROCEDURE(Davre_GetDeductionAndPF) {
    const QString id = data::args::text(args, 0).trimmed();
    return db.open(
        QStringLiteral(
            "SELECT COALESCE(A.MedRoomBoard, 0) + COALESCE(A.MedDrug, 0) + "
            "COALESCE(A.MedOthers, 0) + COALESCE(A.MedOR, 0) AS TotalDavrelon, "
            "COALESCE((SELECT SUM(D.DavrelonPF) FROM Davrelon.tbMedActualDoctor D "
            "WHERE D.IDNum = A.IDNum), (SELECT SUM(M.DavrelonPF) FROM Davrelon.tbMedDoctors M "
            "WHERE M.IDNum = A.IDNum), 0) AS TotalPF "
            "FROM Davrelon.tbMedActual A WHERE A.IDNum = ?"),
        {id});
}
