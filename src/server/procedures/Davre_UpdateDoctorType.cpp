#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'doctorCode', 'roleCode', 'order'[, 'currentRole']): gives a row of the doctor in
// the admission's computation its role and order (an empty order stores none); a doctor the
// computation does not hold yet is added with them. The computation holds a row per role of a
// doctor, each with its own fees: the row is the doctor's row of the current role given (the
// role the order window listed it with); the doctor's row already in the new role, if any,
// takes the current role in the same statement (the two rows trade roles, each keeping its
// fees and its order), so that a doctor never holds one role twice. Without a current role the
// row is the doctor's only one. A current role the doctor holds no row of (changed since the
// window listed it), or a doctor of several rows named without one, is an error: which of the
// doctor's fees takes the role cannot be told.
DAVRELON_PROCEDURE(Davre_UpdateDoctorType) {
    const QString id = data::args::text(args, 0);
    const QString doctor = data::args::trimmed(args, 1);
    const QString role = data::args::trimmed(args, 2);
    const QString orderText = data::args::trimmed(args, 3);
    const bool byRow = args.size() > 4;
    const QString current = data::args::trimmed(args, 4);
    const QVariant order = orderText.isEmpty() ? QVariant() : QVariant(orderText.toInt());
    data::Transaction tx(db);
    const data::RecordSet rows =
        db.open(QStringLiteral("SELECT TRIM(COALESCE(DocType, '')) AS DocType FROM "
                               "Davrelon.tbMedActualDoctor WHERE IDNum = ? AND DoctorID = ?"),
                {id, doctor});
    if (rows.recordCount() == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActualDoctor "
                                  "(IDNum, DoctorID, DocType, OrderNum) VALUES (?, ?, ?, ?)"),
                   {id, doctor, role, order});
        tx.commit();
        return {};
    }
    if (!byRow) {
        if (rows.recordCount() > 1) {
            throw data::DbError(
                QStringLiteral("Davre_UpdateDoctorType: doctor %1 holds %2 roles of %3; the "
                               "row's role is needed")
                    .arg(doctor)
                    .arg(rows.recordCount())
                    .arg(id));
        }
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActualDoctor SET DocType = ?, "
                                  "OrderNum = ? WHERE IDNum = ? AND DoctorID = ?"),
                   {role, order, id, doctor});
        tx.commit();
        return {};
    }
    bool held = false;
    for (int r = 0; r < rows.recordCount() && !held; ++r) {
        held = rows.at(r, QStringLiteral("DocType")).toString() == current;
    }
    if (!held) {
        throw data::DbError(
            QStringLiteral("Davre_UpdateDoctorType: doctor %1 of %2 holds no role '%3'")
                .arg(doctor, id, current));
    }
    db.execute(QStringLiteral(
                   "UPDATE Davrelon.tbMedActualDoctor SET "
                   "DocType = CASE WHEN TRIM(COALESCE(DocType, '')) = ? THEN ? ELSE ? END, "
                   "OrderNum = CASE WHEN TRIM(COALESCE(DocType, '')) = ? THEN ? ELSE OrderNum END "
                   "WHERE IDNum = ? AND DoctorID = ? AND TRIM(COALESCE(DocType, '')) IN (?, ?)"),
               {current, role, current, current, order, id, doctor, current, role});
    tx.commit();
    return {};
}
