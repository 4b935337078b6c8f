#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('category', 'IdNum', 'userCode') -> Total: the amount allocated by hand to the category.
// Inferred: the claim's manual-allocation rows (slashing work rows without an isCompensable
// mark, of any user) of that position, room and board ('RA') left out; a row saved without a
// position counts under the position of the same item among the claim's charge lines.
DAVRELON_PROCEDURE(Davre_GetAllocatedMedAmounts) {
    const QString category = data::args::text(args, 0);
    const QString id = data::args::text(args, 1);
    const data::RecordSet rs = db.open(
        QStringLiteral(
            "SELECT COALESCE(SUM(D.Amount), 0) AS Total FROM Davrelon.Davre_DumpCompensable D "
            "WHERE D.IDNum = ? AND D.isCompensable IS NULL AND COALESCE(D.RevenueID, '') <> 'RA' "
            "AND (D.Position = ? OR (COALESCE(D.Position, '') = '' AND EXISTS ("
            "SELECT T.idnum FROM Davrelon.davre_dumptable T WHERE T.idnum = D.IDNum "
            "AND T.Code = D.Code AND T.RevenueID = D.RevenueID AND T.Position = ?)))"),
        {id, category, category});
    return server::proc::oneRow({QStringLiteral("Total")}, {rs.toDouble(QStringLiteral("Total"))});
}
