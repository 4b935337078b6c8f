#include <QDateTime>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('MM/dd/yyyy') -> "No. PrevMonth": the insurer's in-patients still confined when the date's
// month began (admitted before its first day, not discharged before it); 0 for no date.
// Inferred. Counted on the server in two reads of the index of the discharge and admission
// dates (the stays discharged from the month on, then those still confined, each admitted
// before the month), each a range of that index alone with the claim found by its number.
DAVRELON_PROCEDURE(Davre_GetRemainingPreviousMonth) {
    const QDate date = data::args::date(args, 0);
    qint64 remaining = 0;
    if (date.isValid()) {
        const QDateTime first(QDate(date.year(), date.month(), 1), QTime(0, 0));
        const QString count = QStringLiteral(
            "SELECT COUNT(*) FROM Patient_Data.tbPatient p JOIN Davrelon.tbMedPatient c ON "
            "c.IDNum = p.IDNum WHERE %1 AND p.AdmDate < ?");
        remaining =
            db.scalar(count.arg(QStringLiteral("p.DcrDate >= ?")), {first, first}).toLongLong() +
            db.scalar(count.arg(QStringLiteral("p.DcrDate IS NULL")), {first}).toLongLong();
    }
    return server::proc::oneRow({QStringLiteral("No. PrevMonth")}, {remaining});
}
