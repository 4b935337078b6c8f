/*
 * Copies charges into credit memos with a single INSERT ... SELECT, numbering each memo from its
 * claim, so claim 1007 gets CM-1007; amounts that are NULL go in as 0.
 */
#include "server/DemoMainWindow.h"

#include "data/Db.h"

namespace server {

void loadDemoCreditMemos(data::Db& db) {
    db.execute(QStringLiteral(
                   "INSERT INTO Davrelon.tbMedCM (IdNum, CMNumber, CMRoomBoard, CMDrugs, "
                   "CMOthers, CMOR, UserID) SELECT IDNum, ? || IDNum, COALESCE(MedRoomBoard, 0), "
                   "COALESCE(MedDrug, 0), COALESCE(MedOthers, 0), COALESCE(MedOR, 0), UserID "
                   "FROM Davrelon.tbMedActual WHERE IDNum LIKE ?"),
               {QStringLiteral("CM-"), QStringLiteral("%7")});
}

}  // namespace server
