#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'doctorCode') -> Amount: the insurer's share of the doctor's fee on the admission.
// Inferred: the share of the saved computation; when the doctor is not in it, the share on the
// doctor's row of the claim form; no row when neither is known.
DAVRELON_PROCEDURE(Davre_GetDavrelonPF) {
    const QString id = data::args::text(args, 0);
    const QString doctor = data::args::text(args, 1);
    data::RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(DavrelonPF, 0) AS Amount "
                                                "FROM Davrelon.tbMedActualDoctor "
                                                "WHERE IDNum = ? AND DoctorID = ? LIMIT 1"),
                                 {id, doctor});
    if (rs.recordCount() > 0) {
        return rs;
    }
    return db.open(QStringLiteral("SELECT COALESCE(DavrelonPF, 0) AS Amount "
                                  "FROM Davrelon.tbMedDoctors "
                                  "WHERE IDNum = ? AND DocCode = ? LIMIT 1"),
                   {id, doctor});
}
