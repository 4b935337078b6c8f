#include <QDateTime>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('MM/dd/yyyy') -> "No. PrevMonth": the insurer's in-patients still confined when the date's
// month began (admitted before its first day, not discharged before it); 0 for no date.
// Inferred.
DAVRELON_PROCEDURE(Davre_GetRemainingPreviousMonth) {
    const QDate date = data::args::date(args, 0);
    int remaining = 0;
    if (date.isValid()) {
        const QDateTime first(QDate(date.year(), date.month(), 1), QTime(0, 0));
        remaining = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P "
                                             "JOIN Davrelon.tbMedPatient M ON M.IDNum = P.IDNum "
                                             "WHERE P.AdmDate < ? AND (P.DcrDate IS NULL OR "
                                             "P.DcrDate >= ?)"),
                              {first, first})
                        .toInt();
    }
    return server::proc::oneRow({QStringLiteral("No. PrevMonth")}, {remaining});
}
