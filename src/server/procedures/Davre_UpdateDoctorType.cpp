#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'doctorCode', 'roleCode', 'order'): gives the doctor of the admission's
// computation its role and order (an empty order stores none); a doctor the computation does
// not hold yet is added with them.
DAVRELON_PROCEDURE(Davre_UpdateDoctorType) {
    const QString id = data::args::text(args, 0);
    const QString doctor = data::args::trimmed(args, 1);
    const QString role = data::args::trimmed(args, 2);
    const QString orderText = data::args::trimmed(args, 3);
    const QVariant order = orderText.isEmpty() ? QVariant() : QVariant(orderText.toInt());
    data::Transaction tx(db);
    const int changed = db.execute(QStringLiteral("UPDATE Davrelon.tbMedActualDoctor SET "
                                                  "DocType = ?, OrderNum = ? "
                                                  "WHERE IDNum = ? AND DoctorID = ?"),
                                   {role, order, id, doctor});
    if (changed == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActualDoctor "
                                  "(IDNum, DoctorID, DocType, OrderNum) VALUES (?, ?, ?, ?)"),
                   {id, doctor, role, order});
    }
    tx.commit();
    return {};
}
