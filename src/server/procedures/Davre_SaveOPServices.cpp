#include "data/Db.h"
#include "data/DbError.h"
#include "data/Procedures.h"

// ('IdNum', 'date', 'orderNumber', 'doctorCode', 'groupNumber' 1-3): stores one service date of
// a doctor on the admission at its place in the doctor's list, replacing the date already
// there. An empty date stores no date; a text that is not a date is refused (DbError).
DAVRELON_PROCEDURE(Davre_SaveOPServices) {
    const QString id = data::args::text(args, 0);
    const QString dateText = data::args::trimmed(args, 1);
    const QDate date = data::args::date(args, 1);
    if (!dateText.isEmpty() && !date.isValid()) {
        throw data::DbError(QStringLiteral("'") + dateText + QStringLiteral("' is not a date."));
    }
    const int order = static_cast<int>(data::args::number(args, 2));
    const QString doctor = data::args::text(args, 3);
    const int group = static_cast<int>(data::args::number(args, 4));
    const QVariant stored = date.isValid() ? QVariant(date) : QVariant();
    data::Transaction tx(db);
    const int changed =
        db.execute(QStringLiteral("UPDATE Davrelon.tbDavreOutDischarges SET DateDischarges = ?, "
                                  "GroupNum = ? WHERE IDNum = ? AND DocID = ? AND OrderNum = ?"),
                   {stored, group, id, doctor, order});
    if (changed == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbDavreOutDischarges "
                                  "(IDNum, DocID, OrderNum, DateDischarges, GroupNum) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {id, doctor, order, stored, group});
    }
    tx.commit();
    return {};
}
