#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> one row per confinement of the claim's member (its Claim Form 1 member number,
// dashes ignored) in another hospital, in their order: Member #, Confinement Period, Hospital
// Name, Room and Board, Drugs, Others, OR Fee. No rows for a claim without Claim Form 1.
DAVRELON_PROCEDURE(Davre_ConfinementinOtherHospital) {
    return db.open(
        QStringLiteral(
            "SELECT O.MemberNumber AS \"Member #\", O.ConfinementPeriod AS \"Confinement Period\", "
            "O.HospitalName AS \"Hospital Name\", O.RoomAndBoard AS \"Room and Board\", "
            "O.Drugs AS \"Drugs\", O.Others AS \"Others\", O.ORFee AS \"OR Fee\" "
            "FROM Davrelon.tbPHICOtherHospital O JOIN Davrelon.tbMedForm1 F "
            "ON REPLACE(O.MemberNumber, '-', '') = REPLACE(F.MemberNumber, '-', '') "
            "WHERE F.IDNum = ? AND COALESCE(F.MemberNumber, '') <> '' ORDER BY O.OrderNum"),
        {data::args::text(args, 0)});
}
